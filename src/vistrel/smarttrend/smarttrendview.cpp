// Copyright (c) Vistrel developers
// The smart trend view: construction, curves, data requests in batches, the answers and drawing.
#include "smarttrend/smarttrendview.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "smarttrend/callout.h"
#include "smarttrend/logging.h"
#include "smarttrend/smarttrendmath.h"
#include "smarttrend/smartruler.h"
#include "smarttrend/smartrulerinfo.h"
#include "trend/fixedvaluetrend.h"
#include "trend/nicenumbers.h"
#include "trend/trend.h"
#include "trend/trendrequestplanner.h"
#include "wire/compression.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTimer>
#include <QScopedValueRollback>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace {

// Shows trend curves on a Qt chart and fetches their samples from a server in batches. Adding a
// curve or changing the period sends counted data requests followed by an end marker; answers are
// routed to a curve by the reference text in front of them, and the answer to the marker closes
// the batch, which redraws the curves and then the rulers. A curve number is the shared key of the
// model, the chart series, the unthinned points and the info box entry, so these have to be added
// and removed together. Work that depends on the chart's layout, such as ruler placement and tick
// fitting, is queued to the event loop.
const QLatin1String stationGraphPrefix("GRAPHMODULE");
constexpr int stationKeyStart = 12; // behind "GRAPHMODULE" and one separator
constexpr int defaultTickCount = 8;
// Dynamic property on a value axis that holds the tick count asked for, apart from the count that
// fits the plot at the moment.
const char *const wantedTicksKey = "wantedTicks";
// Text lines a station graph needs besides its top margin: two of time labels with their
// padding, two of legend, four of plot and four of the chart's own padding.
constexpr int stationGraphLines = 14;
constexpr int maxLegendSeriesOnSide = 6;
constexpr qreal rulerZ = 98;
constexpr qreal rulerInfoZ = 99;
const QColor firstRulerColor(242, 0, 242);
const QColor secondRulerColor(72, 34, 253);
// The axis labels are rich text: a line break is "<br>".
const QString timeAxisFormat = QStringLiteral("dd-MM-yyyy<br>HH:mm:ss");
constexpr qreal gradientX = 0.44;
constexpr qreal gradientGreyStop = 0.107955;
const QColor gradientGrey(215, 215, 215);
constexpr int rulerLabelGap = 4;

QString rangeText(qreal value)
{
    return QString::asprintf("%.02f", double(value));
}

// The user's station info positions hold at least one station above 0: the station graph sits
// on a picture with a grey floor.
bool wantsGradient(const QString &positions)
{
    // An item that is not a number counts as 0: "0|3|" wants the gradient because of the 3, while
    // an empty text does not.
    const QStringList items = positions.split(QLatin1Char('|'));
    return std::any_of(items.cbegin(), items.cend(),
                       [](const QString &item) { return item.toInt(nullptr, 10) > 0; });
}

} // namespace

SmartTrendView::SmartTrendView(QObject *tcpClient, DBMemory *dbMemory, QString configuration,
                               QWidget *parent)
    // The chart given here: one set later would leave the view's own default chart behind.
    : QChartView(new QChart, parent)
    , m_owner(parent)
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_dbMemory(dbMemory)
{
    m_title = tr("Graph");
    if (auto *link = qobject_cast<TcpClient *>(tcpClient)) {
        // Registering comes before any request, because the requests carry the widget reference
        // that the registration hands out.
        m_registration->reset(link, this);
        // Answers of a batch sent before the link dropped never come.
        connect(link, &TcpClient::connectedToServer, this, &SmartTrendView::resetRequestCounters);
    }

    m_chart = chart();
    connect(m_chart, &QChart::plotAreaChanged, this, &SmartTrendView::fitValueTicksLater);
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setAcceptHoverEvents(true);
    m_chart->setBackgroundBrush(m_backgroundColor);

    connect(m_kinetic.timer(), &QTimer::timeout, this, &SmartTrendView::kineticTimerEvent);

    // A new view starts with the last day, and its data window is set at once so that a curve
    // added before any period change has a range to ask for.
    m_viewEnd = now();
    m_viewBegin = m_viewEnd.addDays(-1);
    setDataWindow(m_viewBegin, m_viewEnd);

    m_timeAxis = new QDateTimeAxis;
    m_timeAxis->setTickCount(defaultTickCount);
    m_timeAxis->setFormat(timeAxisFormat);
    m_timeAxis->setRange(m_viewBegin, m_viewEnd);
    m_timeAxis->setGridLinePen(QPen(m_gridColor));
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    // Move events are then delivered without a pressed button too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    m_firstRuler = new SmartRuler(firstRulerColor, Qt::DashLine, true, false, this, m_chart);
    m_secondRuler = new SmartRuler(secondRulerColor, Qt::DotLine, false, true, this, m_chart);
    m_secondRuler->labelRow = 1;
    m_firstRuler->hide();
    m_secondRuler->hide();
    m_rulerInfo = new SmartRulerInfo(m_chart);
    m_rulerInfo->setViewRect(QRectF(geometry()));
    const QRectF plot = m_chart->plotArea();
    // A provisional place at the right edge of the plot; updateRulerPlotArea() computes the start
    // position from the view while m_rulerInfoUnplaced is set.
    m_rulerInfo->setPosition(QPointF(plot.x() + plot.width(), plot.y()));
    m_rulerInfo->setRulerStyles(m_firstRuler->color(), m_firstRuler->penStyle(),
                                m_secondRuler->color(), m_secondRuler->penStyle());
    m_rulerInfo->hide();
    // Queued, so it runs after the constructor has returned to the event loop and not on the
    // geometry of a half-built view.
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);

    // Room above the plot for the two ruler labels, which would be cut off at a margin of 0.
    const int labelRoom = 2 * QFontMetrics(font()).height() + rulerLabelGap;
    // An ordinary view is complete here. What follows applies to station graphs alone: station
    // lookup, background and auto refresh.
    if (!configuration.startsWith(stationGraphPrefix)) {
        QMargins margins = m_chart->margins();
        margins.setTop(labelRoom);
        margins.setBottom(0);
        m_chart->setMargins(margins);
        return;
    }
    m_configurationName = configuration;
    if (configuration.size() > stationKeyStart - 1) {
        m_stationNumber = configuration.mid(stationKeyStart);
        // Converting to a number and back drops leading zeros, so "007" looks up station "7"; a
        // text that is not a number looks up "0".
        const QString key = QString::number(m_stationNumber.toInt(nullptr, 10));
        if (m_dbMemory && m_dbMemory->hasStation(key) &&
            !m_dbMemory->station(key).name().isEmpty()) {
            // A station with entries in its second list has its configuration requested by name;
            // another one gets its curves through getTrendRefsAndInfo().
            if (m_dbMemory->station(key).secondListCount() > 0)
                requestTrendConfiguration(configuration);
            else
                getTrendRefsAndInfo();
        }
    }
    m_chart->setMargins(QMargins(0, labelRoom, 0, 0));
    if (m_dbMemory && wantsGradient(m_dbMemory->user().stationInfoPositions())) {
        QLinearGradient gradient(QPointF(gradientX, 1), QPointF(gradientX, 0));
        gradient.setSpread(QGradient::PadSpread);
        gradient.setColorAt(gradientGreyStop, gradientGrey);
        gradient.setColorAt(1.0, Qt::white);
        m_chart->setBackgroundBrush(gradient);
    }
    toggleAutoRefresh(true);
}

SmartTrendView::~SmartTrendView()
{
    // The registration goes first, so that no answer is delivered while the curves are being
    // deleted. Series and axes are left to the chart, which owns what was added to it.
    m_registration->reset(); // answers still on their way are dropped by the server link
    qDeleteAll(m_trends);
}

QSize SmartTrendView::minimumSizeHint() const
{
    const QSize base = QChartView::minimumSizeHint();
    if (m_configurationName.isEmpty() || !m_chart || !m_timeAxis)
        return base;
    // Lower than this, the chart elides its axis labels to "..." under a station picture.
    const int line = QFontMetrics(m_timeAxis->labelsFont()).height();
    const QMargins margins = m_chart->margins();
    // With labels 15 pixels high and a top margin of 34, the height is 34 + 0 + 14 * 15 = 244
    // pixels. The hint of the base class wins when it is larger.
    const int height = margins.top() + margins.bottom() + stationGraphLines * line;
    return {base.width(), std::max(base.height(), height)};
}

TcpClient *SmartTrendView::client() const
{
    return m_registration->client();
}

qint16 SmartTrendView::widgetRef() const
{
    // Without a connection the reference is 0, whatever the registration holds.
    return client() ? m_registration->widgetRef() : qint16(0);
}

QDateTime SmartTrendView::now()
{
    return Clock::instance().now();
}

void SmartTrendView::setDataWindow(const QDateTime &begin, const QDateTime &end)
{
    // The data window is what requests and drawing use, while the view period is what the time
    // axis shows. It has to be derived again whenever m_viewBegin or m_viewEnd changes, or curves
    // are read over the old range.
    trendrequests::viewport(begin, end, m_dataBegin, m_dataEnd);
}

bool SmartTrendView::getPeriod(QDateTime &begin, QDateTime &end) const
{
    // This is the period in view; one that still waits for an open batch to close is not reported.
    begin = m_viewBegin;
    end = m_viewEnd;
    return true;
}

QRectF SmartTrendView::plotArea() const
{
    // The empty rectangle has width 0, which in updateTrend() gives a scale of 0 and so no
    // thinning.
    return m_chart ? m_chart->plotArea() : QRectF();
}

QString SmartTrendView::legendText(const QString &lokRef, const QString &description) const
{
    if (lokRef.isEmpty() || !m_dbMemory || !m_dbMemory->hasStation(lokRef))
        return description;
    // Compared as numbers, so "012" and "12" are the same station. A curve of the graph's own
    // station needs no station name in front.
    if (!m_stationNumber.isEmpty() &&
        m_stationNumber.toInt(nullptr, 10) == lokRef.toInt(nullptr, 10))
        return description;
    const QString name = m_dbMemory->station(lokRef).name();
    // A station named "North" and the description "Flow" give "North-Flow".
    return name.isEmpty() ? description : name + QLatin1Char('-') + description;
}

// Curves.

QLineSeries *SmartTrendView::addSeries(int nr, const QColor &color, const QString &name,
                                       const QString &objectName)
{
    auto *series = new QLineSeries;
    series->setObjectName(objectName);
    series->setName(name);
    series->setPointsVisible(m_showDataPoints);
    series->setPen(QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    series->setUseOpenGL(false);
    // The chart takes ownership of the series here, and the series has to be in the chart before
    // an axis can be attached to it.
    m_chart->addSeries(series);
    connect(series, &QLineSeries::hovered, this, &SmartTrendView::tooltip);
    m_seriesMap.insert(nr, series);
    // The entry starts with dashes; updateRulers() fills in the readings once there are points.
    if (m_rulerInfo)
        m_rulerInfo->addTrendEntry(nr, color, QStringLiteral("-"), QStringLiteral("-"),
                                   QStringLiteral("-"), true);
    return series;
}

QValueAxis *SmartTrendView::attachValueAxis(QLineSeries *series, const QColor &color, float min,
                                            float max, Qt::Alignment side, int tickCount)
{
    auto *axis = new QValueAxis;
    axis->setTickCount(tickCount);
    axis->setLabelsBrush(color);
    axis->setLinePenColor(color);
    axis->setGridLinePen(QPen(m_gridColor));
    axis->setRange(qreal(min), qreal(max));
    // The axis joins the chart before the series is attached to it, as attaching works between
    // members of the same chart.
    m_chart->addAxis(axis, side);
    series->attachAxis(axis);
    // Stored before the connection below exists, so the count given by the caller is the first one
    // remembered.
    axis->setProperty(wantedTicksKey, axis->tickCount());
    // A change from outside, such as nice numbers, becomes the new wanted count, but one made by
    // fitValueTicks() does not. Otherwise a count lowered from 8 to 4 in a small plot would stay
    // at 4 after the plot had grown again.
    connect(axis, &QValueAxis::tickCountChanged, this, [this, axis](int count) {
        if (!m_fittingTicks)
            axis->setProperty(wantedTicksKey, count);
        fitValueTicksLater();
    });
    fitValueTicksLater();
    return axis;
}

void SmartTrendView::fitValueTicksLater()
{
    // Many signals in one event, such as plot area changes during a resize, lead to a single
    // queued pass.
    if (m_tickFitPending)
        return;
    m_tickFitPending = true;
    QMetaObject::invokeMethod(this, &SmartTrendView::fitValueTicks, Qt::QueuedConnection);
}

void SmartTrendView::fitValueTicks()
{
    // Cleared before the work, so that a change made during this pass can queue another one. That
    // pass sets the same counts again, which emits no signal, and the chain ends.
    m_tickFitPending = false;
    if (!m_chart)
        return;
    const qreal height = m_chart->plotArea().height();
    for (QAbstractAxis *each : m_chart->axes(Qt::Vertical)) {
        auto *axis = qobject_cast<QValueAxis *>(each);
        if (!axis)
            continue;
        const QVariant wanted = axis->property(wantedTicksKey);
        // An axis that did not come from attachValueAxis() has no wanted count and keeps its
        // ticks.
        if (!wanted.isValid())
            continue;
        const qreal line = QFontMetricsF(axis->labelsFont()).height();
        // The guard restores the flag on leaving the loop body, so tick changes from elsewhere are
        // again taken as wanted counts.
        const QScopedValueRollback<bool> fitting(m_fittingTicks, true);
        // Computed from the wanted count and not from the present one, so ticks come back when the
        // plot gets higher.
        axis->setTickCount(readableTickCount(wanted.toInt(), height, line));
    }
}

void SmartTrendView::finishAddedCurve()
{
    // The new series has brought a new legend marker, which has no click handler yet.
    reconnectMarkers();
    // The box is kept one level above the rulers, so a ruler passing under it does not cover its
    // text.
    m_rulerInfo->setZValue(rulerInfoZ);
    m_firstRuler->setZValue(rulerZ);
    m_secondRuler->setZValue(rulerZ);
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);
}

void SmartTrendView::addTrend(const QString &trendRef, const QString &lokRef, int iNr,
                              const QString &description, const QString &min,
                              const QString &max, const QColor &color, bool bAutoNominal,
                              bool bDigital, const QString &metaTag)
{
    // A number in use would leave the old curve's series and axis in the chart for good.
    removeTrend(iNr);
    auto *curve = new Trend(trendRef, lokRef, iNr, description, min.toFloat(), max.toFloat(),
                            color, bAutoNominal, bDigital, metaTag);
    // An empty text in the database leaves the curve's own default in place.
    if (m_dbMemory && !m_dbMemory->missingValue().isEmpty())
        curve->missingValue = m_dbMemory->missingValue();
    // From here on, answers that start with this reference find the curve; the entry has to exist
    // before the request goes out.
    m_trendNumbers.insert(trendRef, iNr);
    m_trends.insert(iNr, curve);

    QLineSeries *series = addSeries(iNr, color, legendText(lokRef, description), trendRef);
    QValueAxis *axis = attachValueAxis(series, color, min.toFloat(), max.toFloat(),
                                       Qt::AlignLeft, defaultTickCount);
    // A digital curve keeps the default tick count and the exact range it was given.
    if (!bDigital)
        applyTicks(axis, bAutoNominal, min.toFloat(), max.toFloat());

    requestData(trendRef, m_dataBegin, m_dataEnd, bDigital);
    // Remembered for setNewDates(), whose planner compares the last requested span and width with
    // the new ones to decide on a reload.
    m_requestSpan = m_viewBegin.secsTo(m_viewEnd);
    m_requestWidth = int(m_chart->size().width());
    finishAddedCurve();
    // The end marker follows the data request and closes the batch when answered. Without a
    // connection no answer comes, so the idle close does the drawing instead.
    if (client())
        RequestEndTrendMarker();
    else
        closeIdleBatchLater();
}

void SmartTrendView::addTrend(qreal value, int iNr, const QString &min, const QString &max,
                              const QColor &color, bool bAutoNominal, const QString &metaTag)
{
    removeTrend(iNr);
    auto *line = new FixedValueTrend(float(value), iNr, min.toFloat(), max.toFloat(), color,
                                     bAutoNominal, metaTag);
    // Neither a reference nor a request is registered, as the value is known here. The line itself
    // gets its points at the next updateTrend().
    m_trends.insert(iNr, line);
    QLineSeries *series = addSeries(iNr, color, QString(), QString());
    QValueAxis *axis = attachValueAxis(series, color, min.toFloat(), max.toFloat(),
                                       Qt::AlignLeft, defaultTickCount);
    applyTicks(axis, bAutoNominal, min.toFloat(), max.toFloat());
    finishAddedCurve();
}

void SmartTrendView::applyTicks(QValueAxis *axis, bool autoNominal, float min, float max)
{
    // Nice numbers may widen the range as well as change the ticks. The other way keeps the range
    // as given and changes the tick count alone, or nothing when no count above 0 is found.
    if (autoNominal) {
        axis->applyNiceNumbers();
        return;
    }
    const int ticks = niceTickCount(min, max);
    if (ticks > 0)
        axis->setTickCount(ticks);
}

QValueAxis *SmartTrendView::valueAxis(int nr) const
{
    QLineSeries *line = m_seriesMap.value(nr);
    if (!line)
        return nullptr;
    // A drawn series also carries the shared time axis, so the type of the axis decides and not
    // its position in the list.
    for (QAbstractAxis *axis : line->attachedAxes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            return values;
    }
    return nullptr;
}

void SmartTrendView::removeTrend(int nr)
{
    m_curvePoints.remove(nr);
    // Taken out of the map before it is deleted, so that nothing called in between can find a
    // dangling curve. An unknown number gives null and is harmless.
    if (Trend *curve = m_trends.take(nr)) {
        curve->clearSamples();
        delete curve;
    }
    if (QLineSeries *line = m_seriesMap.take(nr)) {
        for (QAbstractAxis *axis : line->attachedAxes()) {
            // The time axis is shared by the curves and has to outlive each of them.
            if (axis == m_timeAxis)
                continue;
            line->detachAxis(axis);
            // Removing an axis or a series from the chart hands ownership back to the caller,
            // hence the deletes here and below.
            m_chart->removeAxis(axis);
            delete axis;
        }
        m_chart->removeSeries(line);
        delete line;
    }
    for (auto it = m_trendNumbers.begin(); it != m_trendNumbers.end(); ++it) {
        if (it.value() == nr) {
            m_trendNumbers.erase(it);
            // Erasing has made the iterator invalid, so the loop must not go on.
            break;
        }
    }
    if (m_rulerInfo)
        m_rulerInfo->removeTrendEntry(nr);
    // The legend goes back below the plot when fewer than six series are left, or in a view
    // without a station number.
    QLegend *legend = m_chart->legend();
    if (legend->alignment() != Qt::AlignBottom &&
        (m_seriesMap.size() < maxLegendSeriesOnSide || m_stationNumber.isEmpty()))
        legend->setAlignment(Qt::AlignBottom);
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);
}

void SmartTrendView::clear()
{
    for (QLegendMarker *marker : m_chart->legend()->markers())
        disconnect(marker, &QLegendMarker::clicked, this, &SmartTrendView::handleMarkerClicked);
    // Copied first, because removeTrend() changes both maps. A number found in both is listed
    // twice, and its second removal finds nothing. Joining the lists also catches a series without
    // a curve and a curve without a series.
    const QList<int> numbers = m_trends.keys() + m_seriesMap.keys();
    for (const int nr : numbers)
        removeTrend(nr);
    m_trendNumbers.clear();
    if (m_rulerInfo)
        m_rulerInfo->clearEntries();
    m_chart->legend()->setAlignment(Qt::AlignBottom);
}

void SmartTrendView::reconnectMarkers()
{
    for (QLegendMarker *marker : m_chart->legend()->markers()) {
        // Disconnecting first keeps one connection per marker. With two, a click would toggle the
        // curve twice and seem to do nothing.
        disconnect(marker, &QLegendMarker::clicked, this, &SmartTrendView::handleMarkerClicked);
        connect(marker, &QLegendMarker::clicked, this, &SmartTrendView::handleMarkerClicked);
    }
}

QLegendMarker *SmartTrendView::markerOf(QLineSeries *series) const
{
    const QList<QLegendMarker *> markers = m_chart->legend()->markers(series);
    return markers.isEmpty() ? nullptr : markers.first();
}

void SmartTrendView::handleMarkerClicked()
{
    // The marker is known through sender() alone, so the slot does nothing when it is called
    // directly.
    auto *marker = qobject_cast<QLegendMarker *>(sender());
    if (!marker || marker->type() != QLegendMarker::LegendMarkerTypeXY)
        return;
    QAbstractSeries *clicked = marker->series();
    clicked->setVisible(!clicked->isVisible());
    // Qt hides the marker together with its series; it is shown again so that the user can click
    // the curve back on.
    marker->setVisible(true);
    setMarkerFaded(marker, clicked->isVisible());
    // The marker knows its series but not the curve number, so the map is searched by value.
    for (auto it = m_seriesMap.cbegin(); it != m_seriesMap.cend(); ++it) {
        if (it.value() != clicked)
            continue;
        if (m_rulerInfo)
            m_rulerInfo->setTrendVisible(it.key(), clicked->isVisible());
        // Kept in the curve as well, so that the state can be read without the chart.
        if (Trend *curve = m_trends.value(it.key()))
            curve->visible = clicked->isVisible();
        return;
    }
}

void SmartTrendView::setTrendAxisSides(int nr, bool showLeft, bool showRight)
{
    Trend *curve = m_trends.value(nr);
    bool autoScale = true;
    float min = 0;
    float max = 1;
    if (curve) {
        curve->showLeft = showLeft;
        curve->showRight = showRight;
        autoScale = curve->autoNominal;
        curve->getMinMax(min, max);
        // An axis needs a range with some length, so equal limits such as 5 and 5 become 0 to 1.
        if (qFuzzyCompare(min, max)) {
            min = 0;
            max = 1;
        }
    }
    QLineSeries *line = m_seriesMap.value(nr);
    QValueAxis *axis = valueAxis(nr);
    if (line && axis) {
        if (!showLeft && !showRight) {
            // Hidden but still attached, so the curve keeps its scale.
            axis->hide();
        } else {
            // The left side wins when both are asked for, as a curve has one value axis.
            const Qt::Alignment side = showLeft ? Qt::AlignLeft : Qt::AlignRight;
            if (axis->alignment() == side) {
                axis->show();
            } else {
                // The wanted count is read before the axis is deleted, so the new one inherits it
                // and not a count lowered for a small plot. A missing property reads as 0 and
                // gives the default.
                const int wanted = axis->property(wantedTicksKey).toInt();
                const int ticks = wanted < 1 ? defaultTickCount : wanted;
                // The side is fixed when an axis is added to the chart, so changing it takes a new
                // axis.
                line->detachAxis(axis);
                m_chart->removeAxis(axis);
                delete axis;
                axis = attachValueAxis(line, line->color(), min, max, side, ticks);
                if (autoScale)
                    fitAxis(nr, axis, min, max);
            }
        }
    }
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);
}

void SmartTrendView::fitAxis(int nr, QValueAxis *axis, float min, float max)
{
    axis->setRange(qreal(min), qreal(max));
    // Rounds the range outwards: starting from 8 ticks, 0.3 to 9.7 becomes 0 to 10.
    axis->applyNiceNumbers();
    // The owner and the curve get the rounded limits read back from the axis and not the ones
    // passed in, so that they agree with what is drawn.
    m_owner.changeTrendMinMax(nr, rangeText(axis->min()), rangeText(axis->max()), true);
    if (Trend *curve = m_trends.value(nr))
        curve->setMinMax(float(axis->min()), float(axis->max()));
}

void SmartTrendView::setTrendAutoScale(int nr, bool on)
{
    Trend *curve = m_trends.value(nr);
    float min = 0;
    float max = 1;
    if (curve) {
        curve->autoNominal = on;
        // The received extremes are used if they differ; before data has come, or for a flat
        // curve, the range is 0 to 1.
        if (!qFuzzyCompare(curve->receivedMin, curve->receivedMax)) {
            min = curve->receivedMin;
            max = curve->receivedMax;
        }
    }
    if (QValueAxis *axis = valueAxis(nr)) {
        // Switching off leaves the axis at its present range.
        if (on) {
            axis->setRange(qreal(min), qreal(max));
            axis->applyNiceNumbers();
            if (curve)
                curve->setMinMax(float(axis->min()), float(axis->max()));
        }
    }
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);
}

void SmartTrendView::setTrendDigital(int nr, bool digital)
{
    if (Trend *curve = m_trends.value(nr)) {
        curve->digital = digital;
        updateTrend(nr);
    }
}

void SmartTrendView::setTrendDescription(int nr, const QString &description)
{
    Trend *curve = m_trends.value(nr);
    if (!curve)
        return;
    curve->setDescription(description);
    // The name is built again by legendText(), so a station prefix survives the new description.
    if (QLineSeries *line = m_seriesMap.value(nr))
        line->setName(legendText(curve->lokRef(), description));
}

void SmartTrendView::setTrendRef(int nr, const QString &trendRef)
{
    Trend *curve = m_trends.value(nr);
    if (!curve)
        return;
    // The old reference is dropped first, or late answers to it would still be added to this
    // curve.
    for (auto it = m_trendNumbers.begin(); it != m_trendNumbers.end(); ++it) {
        if (it.value() == nr) {
            m_trendNumbers.erase(it);
            break;
        }
    }
    // Fixed values stay out of the answer routing.
    if (curve->kind() == 0 && !trendRef.isEmpty())
        m_trendNumbers.insert(trendRef, nr);
    curve->setTrendRef(trendRef);
    // The samples belong to the old reference. No request is sent here, so the curve stays without
    // samples until a later one is answered.
    curve->clearSamples();
    if (QLineSeries *line = m_seriesMap.value(nr))
        line->setObjectName(trendRef);
}

void SmartTrendView::setTrendLokRef(int nr, const QString &lokRef)
{
    if (Trend *curve = m_trends.value(nr))
        curve->setLokRef(lokRef);
}

void SmartTrendView::setTrendUnit(int nr, const QString &unit)
{
    if (Trend *curve = m_trends.value(nr))
        curve->setUnit(unit);
}

void SmartTrendView::setTrendDecimals(int nr, int decimals)
{
    if (Trend *curve = m_trends.value(nr))
        curve->setDecimals(decimals);
}

void SmartTrendView::setTrendRecordValue(int nr, int value)
{
    if (Trend *curve = m_trends.value(nr))
        curve->followLine = value;
}

void SmartTrendView::setTrendMinMax(int iNr, qreal min, qreal max)
{
    if (Trend *curve = m_trends.value(iNr))
        curve->setMinMax(float(min), float(max));
    if (QValueAxis *axis = valueAxis(iNr)) {
        axis->setRange(min, max);
        // Passing false keeps the limits as given and adapts the tick count alone, even for a
        // curve that scales itself.
        applyTicks(axis, false, float(min), float(max));
    }
}

void SmartTrendView::setFixedValue(int nr, float value, bool rescale)
{
    Trend *curve = m_trends.value(nr);
    // The cast below holds for kind 1 alone, so a measured curve is refused.
    if (curve && curve->kind() != 1)
        return;
    if (curve) {
        auto *line = static_cast<FixedValueTrend *>(curve);
        line->setValue(value);
        // The curve works out its scale around the new value first, as updateTrend() below reads
        // its limits.
        if (rescale && line->autoNominal) {
            float min = 0;
            float max = 0;
            int steps = 0;
            line->niceScale(min, max, steps);
            line->setMinMax(min, max);
        }
    }
    updateTrend(nr);
}

int SmartTrendView::leftAxisCount() const
{
    // Counts the side flags of the curves, including curves hidden through the legend.
    return int(std::count_if(m_trends.cbegin(), m_trends.cend(),
                             [](const Trend *curve) { return curve->showLeft; }));
}

int SmartTrendView::rightAxisCount() const
{
    return int(std::count_if(m_trends.cbegin(), m_trends.cend(),
                             [](const Trend *curve) { return curve->showRight; }));
}

bool SmartTrendView::trendAxisSides(int nr, bool &left, bool &right) const
{
    const Trend *curve = m_trends.value(nr);
    // On false the caller's variables keep their values.
    if (!curve)
        return false;
    left = curve->showLeft;
    right = curve->showRight;
    return true;
}

bool SmartTrendView::trendMinMax(int nr, double &min, double &max) const
{
    const Trend *curve = m_trends.value(nr);
    if (!curve)
        return false;
    float low = 0;
    float high = 0;
    curve->getMinMax(low, high);
    min = double(low);
    max = double(high);
    return true;
}

// Requests and answers.

void SmartTrendView::requestData(const QString &trendRef, const QDateTime &begin,
                                 const QDateTime &end, bool digital)
{
    TcpClient *link = client();
    if (!link)
        return; // nothing leaves, and nothing will answer: no count that would freeze the period
    // The grouping depends on the chart's width, so the amount of data asked for follows the space
    // there is to draw it.
    const QString groupBy =
        trendrequests::groupBy(int(m_chart->size().width()), digital, m_showReducedValues);
    sendDataRequest(trendrequests::filter(trendRef, begin, end, groupBy));
}

void SmartTrendView::sendDataRequest(const QStringList &filter)
{
    TcpClient *link = client();
    if (!link)
        return;
    // Read now and captured by value, because the queued call runs later in the link's own thread
    // and must not reach back into this view.
    const qint16 reference = widgetRef();
    // Exactly the four items the server reads for a smart trend request.
    const QStringList items = filter.mid(0, 4);
    QMetaObject::invokeMethod(
        link, [link, reference, items] { link->RequestSmartTrendData(reference, 0, -1, items); },
        Qt::QueuedConnection);
    // Counting opens the batch. It follows the connection check, so a request that was not sent is
    // not waited for.
    m_pacing.countRequest();
}

void SmartTrendView::RequestEndTrendMarker()
{
    TcpClient *link = client();
    if (!link)
        return;
    m_pacing.batch().countMarker();
    const qint16 reference = widgetRef();
    // Queued calls to one receiver run in the order they were posted, which keeps the marker
    // behind the data requests sent before it.
    QMetaObject::invokeMethod(
        link, [link, reference] { link->RequestEndTrendMarker(reference); }, Qt::QueuedConnection);
}

void SmartTrendView::resetRequestCounters()
{
    m_pacing.restart();
}

void SmartTrendView::setNewDates(const QDateTime &newBegin, const QDateTime &newEnd)
{
    // A callout belongs to a point at its old place on the screen, so a moved period hides it.
    // This happens even if the period has to wait.
    if (newBegin != m_viewBegin || newEnd != m_viewEnd)
        hideCallout();
    if (m_pacing.batch().isOpen()) {
        // Applied when the batch closes; a later period replaces this one.
        m_pacing.batch().rememberPeriod(newBegin, newEnd);
        return;
    }
    // The period applied now is newer than a remembered one, which would otherwise replace it when
    // this batch closes.
    m_pacing.batch().forgetPeriod();
    m_viewBegin = newBegin;
    m_viewEnd = newEnd;
    setDataWindow(m_viewBegin, m_viewEnd);
    // Counters start at zero before the requests below are sent, so progress and the end marker
    // refer to this batch alone.
    m_pacing.batch().reset();
    // A reversed period is left off the axis, which keeps its last range; a period of no length
    // passes.
    if (!(m_viewEnd < m_viewBegin)) {
        m_timeAxis->setRange(m_viewBegin, m_viewEnd);
        updateRulers();
    }

    trendrequests::Input input;
    input.periodBegin = m_viewBegin;
    input.periodEnd = m_viewEnd;
    input.width = int(m_chart->size().width());
    input.lastSpan = m_requestSpan;
    input.lastWidth = m_requestWidth;
    input.reducedValues = m_showReducedValues;
    QList<Trend *> curves;
    // Goes through the references and not through the curves, so fixed values, which need no data,
    // do not reach the planner.
    for (auto it = m_trendNumbers.cbegin(); it != m_trendNumbers.cend(); ++it) {
        Trend *curve = m_trends.value(it.value());
        if (!curve)
            continue;
        input.curves.append(curve->requestCurve(it.key()));
        curves.append(curve);
    }
    const trendrequests::Plan plan = trendrequests::plan(input);
    if (plan.reload) {
        // Updated on a reload alone, so that later small changes are still compared with the span
        // that the samples were fetched for.
        m_requestSpan = plan.span;
        m_requestWidth = input.width;
        setDataWindow(m_viewBegin, m_viewEnd);
        // The old samples are marked here and not cleared, so the curves can stay on screen until
        // answers come.
        for (Trend *curve : qAsConst(curves))
            curve->resetPending = true;
    }
    for (const trendrequests::Request &request : plan.requests)
        sendDataRequest(request.filter);
    // Nothing went out, because the plan needed nothing or there is no connection. The curves
    // still have to be drawn for the new period.
    if (!m_pacing.batch().isOpen()) {
        closeIdleBatchLater();
        return;
    }
    RequestEndTrendMarker();
    m_owner.updateProgressBar(tr("Receiving trenddata"), 0);
}

void SmartTrendView::receiveSmartTrendData(qint16 iFunction, qint16 compression,
                                           const QByteArray &trenddata)
{
    Q_UNUSED(iFunction)
    m_pacing.countAnswer();
    // The answer is already counted, so the progress moves on even when its content is dropped
    // below.
    if (m_pacing.batch().requestsSent() > 0)
        m_owner.updateProgressBar(tr("Receiving trenddata"), m_pacing.batch().percentAnswered(),
                                  Qt::DirectConnection);
    bool unpacked = true;
    const QByteArray body =
        wire::unpackPayload(compression, trenddata, wire::defaultUncompressLimit, &unpacked);
    const int head = body.indexOf(';');
    // The body reads "reference;samples". A missing separator gives -1 and an empty reference
    // gives 0; both are dropped, as is a payload that did not unpack.
    if (!unpacked || head <= 0) {
        qCDebug(lcSmartTrend) << "trend data answer of" << trenddata.size() << "bytes dropped";
        return;
    }
    const QString reference = QString::fromLatin1(body.constData(), head);
    Trend *curve = m_trends.value(m_trendNumbers.value(reference, -1));
    // An unknown reference looks up curve -1; the second test keeps such an answer from landing in
    // a curve that has that number.
    if (!curve || !m_trendNumbers.contains(reference))
        return;
    // Adds to the curve's samples without drawing; the line changes when the batch closes.
    curve->processTrendData(body.mid(head + 1));
}

void SmartTrendView::requestEndTrendMarker()
{
    // The last end marker sent is answered after the answers of every request before it.
    if (m_pacing.batch().answerMarker())
        closeBatch();
}

void SmartTrendView::closeBatch()
{
    // The pacing object runs the drawing as part of closing, so the end marker, the idle close and
    // the timeout share one path.
    m_pacing.close([this] {
        m_owner.updateProgressBar(QString(), requestprogress::done);
        drawTrends();
    });
}

void SmartTrendView::closeIdleBatchLater()
{
    // Draws as an end marker would; but a batch opened meanwhile waits for its own end marker,
    // or its answers would be drawn before they came.
    m_pacing.closeIdleLater(this, [this] { closeBatch(); });
}

void SmartTrendView::checkBatchTimeout()
{
    // The way out when an end marker stays unanswered; without it an open batch would hold back
    // later periods.
    if (m_pacing.isOverdue(lcSmartTrend()))
        closeBatch();
}

// Drawing.

void SmartTrendView::drawTrends()
{
    for (const int nr : m_trends.keys())
        updateTrend(nr);
    // Queued so that the rulers are read after the points and axes of the curves have been
    // replaced.
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulers, Qt::QueuedConnection);
}

void SmartTrendView::updateTrend(int iTrendNr)
{
    QLineSeries *line = m_seriesMap.value(iTrendNr);
    if (!line)
        return;
    // A reversed data window leaves the line as it is.
    if (!(m_dataEnd < m_dataBegin)) {
        // A line of more than two points that starts at or before the view's begin and ends at or
        // after its end already fills the plot, so it is kept without reading the samples again.
        if (line->count() > 2) {
            const QDateTime first = QDateTime::fromMSecsSinceEpoch(qint64(line->at(0).x()));
            const QDateTime last =
                QDateTime::fromMSecsSinceEpoch(qint64(line->at(line->count() - 1).x()));
            if (first.isValid() && last.isValid() && !(m_viewBegin < first) &&
                !(last < m_viewEnd))
                return;
        }
        Trend *curve = m_trends.value(iTrendNr);
        bool autoScale = true;
        float min = 0;
        float max = 1;
        QList<QPointF> points;
        // Without a curve the point list stays empty, and the line is cleared below.
        if (curve) {
            autoScale = curve->autoNominal;
            min = curve->receivedMin;
            max = curve->receivedMax;
            curve->chartPoints(points, m_dataBegin, m_dataEnd);
        }
        if (qFuzzyCompare(min, max)) {
            min = 0;
            max = 1;
        }
        QValueAxis *axis = valueAxis(iTrendNr);
        const qint64 spanMs = m_viewBegin.msecsTo(m_viewEnd);
        // A plot 800 pixels wide showing one day (86400000 ms) has one column per 108000 ms. A
        // period of no length gives 0, which reducedPoints() answers with unthinned points.
        const double pixelsPerMs = spanMs > 0 ? plotArea().width() / double(spanMs) : 0.0;
        // Replaced in one call, so the chart redraws once and not for each point.
        line->replace(smarttrendmath::reducedPoints(points, pixelsPerMs));
        // The full set is kept beside the thinned line, for the rulers to read.
        m_curvePoints.insert(iTrendNr, points.toVector());
        // A curve with a fixed scale keeps the axis range the user gave it.
        if (axis && autoScale)
            fitAxis(iTrendNr, axis, min, max);
    }
    // A line without points stays off the time axis until a drawing gives it some; the test keeps
    // it from being attached twice.
    if (m_timeAxis && line->count() > 0 && !line->attachedAxes().contains(m_timeAxis))
        line->attachAxis(m_timeAxis);
}

// Auto refresh and period.

void SmartTrendView::toggleAutoRefresh(bool refresh)
{
    m_pacing.setAutoRefresh(refresh);
}

void SmartTrendView::updateTimer()
{
    // A refresh sets a new period and would break into a kinetic pan that is still running, so it
    // is left out until the view stands still.
    if (!m_kinetic.isMoving())
        m_pacing.refresh(m_refreshDays);
}

void SmartTrendView::setPeriodDays(double period)
{
    constexpr qint64 secondsPerDay = 86400;
    m_viewEnd = now();
    const auto seconds = qint64(period);
    // The argument counts seconds: 90000 goes back one day and 3600 seconds. Fractions of a second
    // are cut off.
    m_viewBegin = m_viewEnd.addDays(-(seconds / secondsPerDay)).addSecs(-(seconds % secondsPerDay));
    m_timeAxis->setRange(m_viewBegin, m_viewEnd);
    // Sets the axis and the data window but sends no request; data for the new range comes with
    // the next request.
    setDataWindow(m_viewBegin, m_viewEnd);
}
