// Copyright (c) Vistrel developers
// The plot area: construction, curves, data requests in batches and the answers.
#include "trend/trendarea.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "quality/validationanswer.h"
#include "trend/fixedvaluetrend.h"
#include "trend/logging.h"
#include "trend/plotruler.h"
#include "trend/stationtrendlists.h"
#include "trend/trend.h"
#include "trend/trendconfigtext.h"
#include "trend/trendrequestplanner.h"
#include "trend/valuebox.h"
#include "wire/compression.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

namespace {

// Manages the curves of a graph and their data traffic: it asks the server for the samples a
// period needs and hands each answer to the curves with the same trend reference. A new period
// enters through setNewDates, which parks it while a batch of requests is open and otherwise plans
// and sends the requests. Each data request is followed by an end marker, and the markers coming
// back close the batch and repaint the graph. The pacing object holds the counts that requests and
// answers share, so each thing sent must be counted. The curves are raw pointers owned by m_trends
// and deleted here.
const QLatin1String stationGraphPrefix("GRAPHMODULE");
constexpr int stationKeyStart = 12; // behind "GRAPHMODULE" and one separator
constexpr int stationMarginBottom = 64;
constexpr int stationValueMajorTicks = 6;
constexpr int stationValueMinorTicks = 4;
constexpr qint16 defaultCompression = -1;
constexpr QSize preferredSize(600, 200);
constexpr QSize smallestSize(50, 200);
const QColor ruler1Color(0, 133, 173);
const QColor ruler2Color(229, 114, 0);
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");

// Two decimals with a point in any locale, so 12.3456 becomes "12.35". The rounding affects only
// the text given to the owner; the curve keeps the full value.
QString scaleText(float value)
{
    return QString::asprintf("%.02f", double(value));
}

} // namespace

TrendArea::TrendArea(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_owner(parent)
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_dbMemory(dbMemory)
{
    // The registration comes before the requests further down, since they take the client from it
    // and requestTrendInfo returns at once without one.
    if (tcpClient)
        m_registration->reset(tcpClient, this);
    m_graphTitle = tr("Graph");
    m_backgroundColor = QGuiApplication::palette().color(QPalette::Window);

    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    connect(m_kinetic.timer(), &QTimer::timeout, this, &TrendArea::kineticTimerEvent);

    // The graph starts with the last 24 hours. The viewport is derived straight away because
    // addTrend asks for the viewport's range, not for the period itself.
    m_periodEnd = now();
    m_periodBegin = m_periodEnd.addDays(-1);
    updateViewport();

    m_ruler1 = std::make_unique<PlotRuler>(ruler1Color, Qt::DashLine, true, false);
    m_ruler2 = std::make_unique<PlotRuler>(ruler2Color, Qt::DotLine, false, true);
    m_ruler2->labelRow = 1;
    m_valueBox = std::make_unique<ValueBox>();
    m_eventBox = std::make_unique<ValueBox>();

    if (name.startsWith(stationGraphPrefix)) {
        m_marginBottom = stationMarginBottom;
        // For the prefix, one separator and "012", the key is "012" and the station number 12; a
        // key that is no number gives 0.
        m_stationKey = name.mid(stationKeyStart);
        m_stationGraphName = name;
        m_stationNumber = m_stationKey.toInt(nullptr, 10);
        if (m_dbMemory) {
            // The lookup uses the number, not the key, so leading zeros are gone: key "012" is
            // searched as "12".
            const StationEntry &station = m_dbMemory->station(QString::number(m_stationNumber));
            // The lists are asked for only if the store knows the station and its second list is
            // still empty; a list that is already filled is used as it is.
            if (!station.name().isEmpty() && station.secondListCount() == 0)
                requestTrendInfo();
        }
        toggleAutoRefresh(true);
        m_valueMajorTicks = stationValueMajorTicks;
        m_valueMinorTicks = stationValueMinorTicks;
        requestTrendConfiguration(name);
    } else {
        requestTrendInfo();
    }
    // Only a graph without a station key works in validation mode. The flag decides in
    // doRequestSmartTrendData which kind of data is requested, so it must be set before the first
    // curve is added.
    m_validationMode = m_stationKey.isEmpty();
}

TrendArea::~TrendArea()
{
    m_registration->reset(); // answers still on their way are dropped by the server link
    qDeleteAll(m_trends);
}

QSize TrendArea::sizeHint() const
{
    return preferredSize;
}

QSize TrendArea::minimumSizeHint() const
{
    return smallestSize;
}

qint16 TrendArea::widgetRef() const
{
    return m_registration->client() ? m_registration->widgetRef() : qint16(0);
}

QDateTime TrendArea::now()
{
    return Clock::instance().now();
}

// The result is true in every case, as the constructor has already set a period.
bool TrendArea::getPeriod(QDateTime &begin, QDateTime &end) const
{
    begin = m_periodBegin;
    end = m_periodEnd;
    return true;
}

// The values are only stored; they take effect when autoScaleReceived next scales a digital curve.
void TrendArea::setScaleParameters(int laneCount, float laneGap)
{
    m_laneCount = laneCount;
    m_laneGap = laneGap;
}

Trend *TrendArea::trendByNr(int nr) const
{
    for (Trend *curve : m_trends) {
        if (curve && curve->nr == nr)
            return curve;
    }
    return nullptr;
}

int TrendArea::leftAxisTrendCount() const
{
    return int(std::count_if(m_trends.cbegin(), m_trends.cend(),
                             [](const Trend *curve) { return curve && curve->showLeft; }));
}

int TrendArea::rightAxisTrendCount() const
{
    return int(std::count_if(m_trends.cbegin(), m_trends.cend(),
                             [](const Trend *curve) { return curve && curve->showRight; }));
}

void TrendArea::removeTrend(int nr)
{
    // The loop runs over a copy because removeAll changes m_trends on the way. Every curve with
    // this number goes, not just the first.
    const QList<Trend *> snapshot = m_trends;
    for (Trend *curve : snapshot) {
        if (!curve || curve->nr != nr)
            continue;
        curve->clearSamples();
        // The pointer leaves the list before the curve is deleted, so the list never holds a
        // dangling entry.
        m_trends.removeAll(curve);
        delete curve;
    }
    refreshPixmap();
}

// Nothing is repainted here, and requests already sent stay counted. Their answers still advance
// the batch, but find no curve unless one with the same reference has been added again.
void TrendArea::clear()
{
    for (Trend *curve : qAsConst(m_trends)) {
        if (curve)
            curve->clearSamples();
        delete curve;
    }
    m_trends.clear();
    m_graphTitle = tr("Graph");
    m_settingsRecords.clear();
    m_storedRecords.clear();
    m_storedShown.clear();
}

// Call this after each change of the period; the viewport is not computed on demand, and a stale
// one would make addTrend ask for the wrong range.
void TrendArea::updateViewport()
{
    trendrequests::viewport(m_periodBegin, m_periodEnd, m_viewportStart, m_viewportEnd);
}

// Requests.

void TrendArea::requestTrendInfo()
{
    TcpClient *client = m_registration->client();
    if (!client)
        return;
    const quint16 user = m_dbMemory ? m_dbMemory->userId() : 0;
    client->requestTrendRefsAndInfo(widgetRef(), defaultCompression, user);
}

void TrendArea::requestTrendConfiguration(const QString &fileName)
{
    trendconfigtext::request(m_registration->client(), widgetRef(), fileName);
}

void TrendArea::RequestEndTrendMarker()
{
    TcpClient *client = m_registration->client();
    if (!client)
        return;
    // The marker is counted before the call is queued, so its answer can never arrive ahead of its
    // count.
    m_pacing.batch().countMarker();
    // The reference is copied because the queued call runs later from the client's event loop and
    // must not touch this widget, which may be gone by then.
    const qint16 reference = widgetRef();
    QMetaObject::invokeMethod(
        client, [client, reference] { client->RequestEndTrendMarker(reference); },
        Qt::QueuedConnection);
}

void TrendArea::doRequestSmartTrendData(QStringList parameters)
{
    TcpClient *client = m_registration->client();
    if (client) {
        const qint16 reference = widgetRef();
        if (m_validationMode) {
            // The list was passed by value, so the extra parameter does not reach the caller's
            // copy.
            parameters.append(QStringLiteral("AddValid|1"));
            QMetaObject::invokeMethod(
                client,
                [client, reference, parameters] {
                    client->RequestValidationData(reference, defaultCompression, parameters);
                },
                Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                client,
                [client, reference, parameters] {
                    client->RequestSmartTrendData(reference, 0, defaultCompression, parameters);
                },
                Qt::QueuedConnection);
        }
    }
    // Qt delivers calls queued on the same object in the order they were posted, so the marker
    // goes out behind its data request.
    RequestEndTrendMarker();
}

void TrendArea::requestRange(const QString &trendRef, const QDateTime &begin, const QDateTime &end,
                             const QString &groupBy)
{
    // Sending and counting belong together: the first call queues the data request and counts its
    // marker, the second counts the request itself. setNewDates uses the same pair for its planned
    // requests.
    doRequestSmartTrendData(trendrequests::filter(trendRef, begin, end, groupBy));
    countRequest();
}

void TrendArea::countRequest()
{
    // Without a server link nothing leaves, and nothing will answer: counting such requests
    // would keep the period frozen for good.
    if (!m_registration->client())
        return;
    m_pacing.countRequest();
}

void TrendArea::setNewDates(const QDateTime &newBegin, const QDateTime &newEnd)
{
    // The boxes describe a point of the old period, so they are hidden even if the new period has
    // to wait.
    if (newBegin != m_periodBegin || newEnd != m_periodEnd)
        hideHoverBoxes();
    if (m_pacing.batch().isOpen()) {
        // Asked for when the batch closes; a later period replaces this one.
        m_pacing.batch().rememberPeriod(newBegin, newEnd);
        qCDebug(lcTrendArea) << "period" << newBegin << newEnd << "waits for the open batch";
        return;
    }
    m_pacing.batch().forgetPeriod();
    m_periodBegin = newBegin;
    m_periodEnd = newEnd;
    updateViewport();
    // This is reached only while no batch is open, so the reset cuts off no batch in progress.
    m_pacing.batch().reset();
    // A period whose begin equals its end still moves the rulers; only an inverted one is skipped.
    if (!(m_periodEnd < m_periodBegin))
        updateRulers();

    trendrequests::Input input;
    input.periodBegin = m_periodBegin;
    input.periodEnd = m_periodEnd;
    input.width = width();
    input.lastSpan = m_lastSpan;
    input.lastWidth = m_lastWidth;
    input.reducedValues = m_showReducedValues;
    QList<Trend *> curves;
    for (Trend *curve : qAsConst(m_trends)) {
        if (!curve)
            continue;
        curve->setDataPeriod(m_periodBegin, m_periodEnd);
        // The planner names a curve by its index in input.curves. Null entries are left out of
        // that list, so the index must not be used on m_trends.
        input.curves.append(curve->requestCurve(curve->trendRef()));
        curves.append(curve);
    }
    const trendrequests::Plan plan = trendrequests::plan(input);
    // On a reload the span and width are kept for the planner's next comparison. The curves are
    // only flagged: each empties its store at its next import, so the old samples stay visible
    // until new ones arrive.
    if (plan.reload) {
        m_lastSpan = plan.span;
        m_lastWidth = input.width;
        for (Trend *curve : qAsConst(curves))
            curve->resetPending = true;
    }
    for (const trendrequests::Request &request : plan.requests) {
        const trendrequests::Curve &held = input.curves.at(request.curve);
        qCDebug(lcTrendArea).nospace()
            << "ask " << held.trendRef << " " << request.begin << " .. " << request.end
            << " for the period " << m_periodBegin << " .. " << m_periodEnd << ", held "
            << held.first << " .. " << held.last << ", span " << plan.span << " s, width "
            << input.width << ", viewport " << m_viewportStart << " .. " << m_viewportEnd;
        doRequestSmartTrendData(request.filter);
        countRequest();
    }
    // Progress starts at 0 only if requests went out. Otherwise no marker will come back to close
    // the batch, so the closing is scheduled below instead.
    if (m_pacing.batch().isOpen()) {
        m_owner.updateProgressBar(tr("Receiving trenddata"), 0);
        return;
    }
    m_pacing.closeIdleLater(this, [this] { closeBatch(); });
}

void TrendArea::setNewCacheDates(const QDateTime &newBegin, const QDateTime &newEnd)
{
    m_cacheBegin = newBegin;
    m_cacheEnd = newEnd;
}

void TrendArea::addTrend(const QString &trendRef, const QString &lokRef, int iNr,
                         const QString &description, const QString &min, const QString &max,
                         const QColor &color, bool bAutoNominal, bool bDigital,
                         const QString &metaTag)
{
    // Curve numbers identify curves to the owner, so a number already in use is ignored and
    // nothing is requested.
    if (trendByNr(iNr))
        return;
    // QString::toFloat reads the C locale and gives 0 for text it cannot read, so both limits must
    // come with a decimal point.
    auto *curve = new Trend(trendRef, lokRef, iNr, description, min.toFloat(), max.toFloat(), color,
                            bAutoNominal, bDigital, metaTag);
    // The marker text is set before the request below, so the curve already knows it when the
    // first samples arrive.
    if (m_dbMemory && !m_dbMemory->missingValue().isEmpty())
        curve->missingValue = m_dbMemory->missingValue();
    m_trends.append(curve);

    const int width = this->width();
    requestRange(trendRef, m_viewportStart, m_viewportEnd,
                 trendrequests::groupBy(width, bDigital, m_showReducedValues));

    m_lastSpan = m_periodBegin.secsTo(m_periodEnd);
    // The cache range is the period widened by its own length on both sides and rounded to whole
    // days. For day 10 06:00 to day 11 06:00 it runs from day 9 00:00 to day 12 23:59:59.
    m_cacheBegin = QDateTime(m_periodBegin.addSecs(-m_lastSpan).date(), QTime(0, 0));
    m_cacheEnd = QDateTime(m_periodEnd.addSecs(m_lastSpan).date(), QTime(23, 59, 59));
    m_lastWidth = width;
    updateRulers();
    // requestRange has already sent one marker; this one is counted too, so the batch waits for
    // both.
    RequestEndTrendMarker();
}

void TrendArea::addTrend(qreal value, int iNr, const QString &min, const QString &max,
                         const QColor &color, bool bAutoNominal, const QString &metaTag)
{
    auto *line = new FixedValueTrend(float(value), iNr, min.toFloat(), max.toFloat(), color,
                                     bAutoNominal, metaTag);
    m_trends.append(line);
    float lower = 0.0F;
    float upper = 0.0F;
    // The limits are read back from the line instead of being taken from the texts, so the owner
    // shows what the line really uses. A fixed value needs no request to the server.
    line->getMinMax(lower, upper);
    m_owner.changeTrendMinMax(iNr, QString::fromLatin1("%1").arg(double(lower)),
                              QString::fromLatin1("%1").arg(double(upper)), line->autoNominal);
    updateRulers();
}

// Answers.

void TrendArea::receiveSmartTrendData(qint16, qint16 compression, const QByteArray &trenddata)
{
    // The answer is counted before it is unpacked, so one that cannot be read still moves the
    // batch on.
    m_pacing.countAnswer();
    if (m_pacing.batch().requestsSent() > 0)
        m_owner.updateProgressBar(tr("Receiving trenddata"), m_pacing.batch().percentAnswered(),
                                  Qt::DirectConnection);
    const QByteArray body = wire::unpackPayload(compression, trenddata);
    const int head = body.indexOf(';');
    // The body starts with the trend reference and a ";". If the separator is missing or nothing
    // stands before it, no curve is touched.
    if (head > 0) {
        const QString reference = QString::fromLatin1(body.constData(), head);
        // This wraps the bytes of body without copying them, so it is valid only while body lives
        // and must not be kept by the curve.
        const QByteArray rest =
            QByteArray::fromRawData(body.constData() + head + 1, body.size() - head - 1);
        // Several curves may show the same reference, so the loop does not stop at the first
        // match. It runs over a copy because autoScaleReceived calls the owner, which could change
        // the list.
        const QList<Trend *> snapshot = m_trends;
        for (Trend *curve : snapshot) {
            if (!curve || curve->trendRef() != reference)
                continue;
            curve->processTrendData(rest);
            // Scaling follows the import because it works from the received range that the import
            // has just updated.
            autoScaleReceived(*curve);
            curve->setDataPeriod(m_periodBegin, m_periodEnd);
        }
    }
    refreshPixmap();
}

void TrendArea::receiveValidationData(qint16 iCompressie, const QByteArray &trenddata)
{
    m_pacing.countAnswer();
    if (m_pacing.batch().requestsSent() > 0)
        m_owner.updateProgressBar(tr("Receiving trenddata"), m_pacing.batch().percentAnswered(),
                                  Qt::DirectConnection);
    validationanswer::Samples samples;
    const QString reference = validationanswer::read(iCompressie, trenddata, samples);
    // An empty reference means there is nothing to assign. Returning is harmless to the progress,
    // as the answer has been counted above.
    if (reference.isEmpty())
        return;
    const QList<Trend *> snapshot = m_trends;
    for (Trend *curve : snapshot) {
        if (!curve || curve->trendRef() != reference)
            continue;
        curve->processValidationData(samples);
        autoScaleReceived(*curve);
        curve->setDataPeriod(m_periodBegin, m_periodEnd);
    }
    // The graph is repainted when the batch's end marker comes back.
}

void TrendArea::autoScaleReceived(Trend &curve)
{
    if (!curve.autoNominal)
        return;
    float minimum = 0.0F;
    float maximum = 1.0F;
    if (curve.digital) {
        // A negative lane count is raised to 0 before the conversion; as unsigned, -1 would become
        // more than four billion lanes.
        curve.digitalLane(minimum, maximum, unsigned(qMax(0, m_laneCount)), m_laneGap);
    } else {
        int steps = 0;
        curve.niceScale(minimum, maximum, steps);
    }
    curve.setMinMax(minimum, maximum);
    m_owner.changeTrendMinMax(curve.nr, scaleText(minimum), scaleText(maximum), true);
}

// Runs when a marker comes back from the server. The function that sends one has nearly the same
// name, RequestEndTrendMarker with a capital R.
void TrendArea::requestEndTrendMarker()
{
    // Every request carries an end marker; the answers of the batch's requests came once the
    // last one is back, and until then the progress goes on.
    if (m_pacing.batch().answerMarker())
        closeBatch();
}

// Reached in three ways: the last marker came back, a period needed no request, or the batch took
// too long.
void TrendArea::closeBatch()
{
    m_pacing.close([this] {
        m_owner.updateProgressBar(QString(), requestprogress::done);
        refreshPixmap();
    });
}

void TrendArea::resetRequestCounters()
{
    // The owner starts afresh: a period that waited for the batch is no longer wanted.
    m_pacing.restart();
}

// A marker that never returns would leave the batch open, and each new period would be parked
// behind it; closing an overdue batch ends that wait.
void TrendArea::checkBatchTimeout()
{
    if (m_pacing.isOverdue(lcTrendArea()))
        closeBatch();
}

void TrendArea::responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc)
{
    if (!m_dbMemory)
        return;
    stationtrendlists::read(iCompressie, baDesc, *m_dbMemory);
}

void TrendArea::responseUpdateCorrectionData(const QString &statusText, qint16 iStatus)
{
    Q_UNUSED(statusText)
    Q_UNUSED(iStatus)
}

void TrendArea::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    m_owner.responseSaveTrendConfiguration(fileName, iStatus);
}

bool TrendArea::sendSampleComment(const QString &lokRef, const QString &trendRef,
                                  const TrendSample &sample, const QString &comment)
{
    // The payload has no escape: a separator in the comment would split its record.
    if (comment.contains(QLatin1Char(';')) || comment.contains(QLatin1Char('|'))) {
        qCWarning(lcTrendArea) << "comment on a sample of" << trendRef
                               << "holds a separator; not sent";
        return false;
    }
    const quint16 user = m_dbMemory ? m_dbMemory->userId() : 0;
    // The part before ";" names station, trend, user and correction stamp; the part after it gives
    // the sample's stamp, value and operation. Without a correction stamp its field is empty but
    // the separators stay, as in "S1|T1|7|;stamp|12.5|op".
    QString text =
        lokRef + QLatin1Char('|') + trendRef + QLatin1Char('|') + QString::number(user) +
        QLatin1Char('|') +
        (sample.correctionStamp.isNull() ? QString()
                                         : sample.correctionStamp.toString(stampFormat)) +
        QLatin1Char(';') + sample.stamp.toString(stampFormat) + QLatin1Char('|') +
        sample.correctedValue + QLatin1Char('|') + sample.correctionOperation;
    // An empty comment drops its separator as well, so the record then ends with the operation.
    if (!comment.isEmpty())
        text += QLatin1Char('|') + comment;
    TcpClient *client = m_registration->client();
    if (!client)
        return false;
    client->requestUpdateCorrectionData(widgetRef(), defaultCompression,
                                        qCompress(text.toLatin1(), -1));
    // True says only that the request was handed to the client, not that the server accepted it.
    return true;
}

// Periodic refresh.

void TrendArea::toggleAutoRefresh(bool refresh)
{
    m_pacing.setAutoRefresh(refresh);
}

void TrendArea::updateTimer()
{
    // While kinetic movement is running, it changes the view by itself, so the refresh is left to
    // a later call.
    if (!m_kinetic.isMoving())
        m_pacing.refresh(m_periodDays);
}

// Options.

void TrendArea::setLockPanX(bool lock)
{
    m_lockPanX = lock;
}

void TrendArea::setLockPanY(bool lock)
{
    m_lockPanY = lock;
}

void TrendArea::setRulerVisible(bool bVisible)
{
    m_rulersVisible = bVisible;
    if (bVisible) {
        updateRulers();
    } else {
        // Hiding the rulers also ends a drag, so that no drag state remains for a ruler that
        // cannot be seen.
        m_draggingRuler1 = false;
        m_draggingRuler2 = false;
    }
    refreshPixmap();
}

void TrendArea::setShowEvents(bool b)
{
    m_showEvents = b;
    refreshPixmap();
}

void TrendArea::setShowDataPoints(bool b)
{
    m_showDataPoints = b;
    // Each curve holds its own copy of the switch. No samples are requested, as a repaint is
    // enough.
    for (Trend *curve : qAsConst(m_trends)) {
        if (curve)
            curve->showDataPoints = b;
    }
    refreshPixmap();
}

void TrendArea::setShowInvalidData(bool b)
{
    m_showInvalidData = b;
    for (Trend *curve : qAsConst(m_trends)) {
        if (curve)
            curve->showInvalidData = b;
    }
    refreshPixmap();
}

void TrendArea::setShowReducedValues(bool b)
{
    m_showReducedValues = b;
    m_lastWidth = 0; // every curve is asked again
    const QDateTime begin = m_periodBegin;
    const QDateTime end = m_periodEnd;
    // The period is unchanged, but the planner now gets the new setting and a width of 0. The call
    // is queued, so the setter returns first; if a batch is open by then, setNewDates parks the
    // period until it closes.
    QMetaObject::invokeMethod(
        this, [this, begin, end] { setNewDates(begin, end); }, Qt::QueuedConnection);
}

bool TrendArea::getShowInvalidData()
{
    return m_showInvalidData;
}

bool TrendArea::getShowReducedValues()
{
    return m_showReducedValues;
}

bool TrendArea::getShowDataPoints()
{
    return m_showDataPoints;
}

bool TrendArea::getShowEvents()
{
    return m_showEvents;
}
