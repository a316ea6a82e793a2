// Copyright (c) Vistrel developers
// The smart trend view's saved graphs: the configuration text written and read, the stations'
// trend lists, the settings of a station graph, and the curve list of a CSV export.
#include "smarttrend/smarttrendview.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "smarttrend/logging.h"
#include "smarttrend/smarttrendwidget.h"
#include "trend/fixedvaluetrend.h"
#include "trend/gmtrendsettings.h"
#include "trend/stationtrendlists.h"
#include "trend/trendtablecells.h"
#include "trend/trend.h"
#include "trend/trendconfigtext.h"
#include "ui/prompter.h"

#include <QLineSeries>
#include <QSet>

namespace {

// Moves a graph between its saved text and the live curves. Text arriving in addFile is split into
// records, and each one becomes a curve through addCurveRecord or addFixedValueRecord. The raw
// records stay in m_configRecords, and m_configShown is derived from them once the curves exist,
// so saving and the settings dialog can start from the stored text. launchTrendSettings puts the
// dialog's answers on the chart with applySetting and sends the resulting text. The station lists
// have to be read before a graph is requested, as descriptions and decimals are looked up in them.
constexpr int lastCurveNumber = 8;
// These positions are valid only in a list that listedFields found, so the caller checks for an
// empty list first.
constexpr int listDescriptionField = 1;
constexpr int listDecimalsField = 5;
// Pads with zeros but never cuts: station 7 is written as 007, station 1234 as 1234.
constexpr int stationDigits = 3;

// The old layout has no axis fields.
void defaultSides(trendconfigtext::AxisSlots &sides, bool &showLeft, bool &showRight)
{
    // Taken once and compared twice: a second take() could hand out a different slot. A side that
    // is neither Left nor Right leaves both axes off.
    const trendconfigtext::AxisSlots::Side side = sides.take();
    showLeft = side == trendconfigtext::AxisSlots::Side::Left;
    showRight = side == trendconfigtext::AxisSlots::Side::Right;
}

} // namespace

// A failed send is logged and not returned, so callers carry on the same way in both cases.
void SmartTrendView::sendConfiguration(const QString &fileName, const QString &text)
{
    if (!trendconfigtext::send(client(), widgetRef(), fileName, text))
        qCDebug(lcSmartTrend) << "graph" << fileName << "not saved: no server link";
}

// Joins the parts as header;title|record|record, with one record for each live curve. Without a
// title the semicolon is left out too.
void SmartTrendView::saveTrends(const QString &fileName, double period)
{
    const QString title = trendconfigtext::headerTitle(m_title);
    QString text =
        trendconfigtext::periodHeader(QString::number(period, 'g', 6), m_viewBegin, m_viewEnd);
    if (!title.isEmpty())
        text += QLatin1Char(';') + title;
    // savedRecord gets the stored and the shown records beside the live curve, so both maps must
    // still belong to the graph on screen.
    for (const Trend *curve : qAsConst(m_trends))
        text +=
            QLatin1Char('|') + trendconfigtext::savedRecord(*curve, m_configRecords, m_configShown);
    sendConfiguration(fileName, text);
}

void SmartTrendView::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    m_owner.responseSaveTrendConfiguration(fileName, iStatus);
}

void SmartTrendView::requestTrendConfiguration(const QString &fileName)
{
    trendconfigtext::request(client(), widgetRef(), fileName);
}

// Replaces the whole graph. The old records and curves go before the result of the read is
// checked, so unreadable text leaves an empty chart instead of the previous graph.
void SmartTrendView::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    trendconfigtext::SplitConfig split;
    const bool read = trendconfigtext::read(iCompressie, ba, split);
    resetRequestCounters();
    m_owner.updateProgressBar(tr("Receiving trenddata"), 0);
    // Both maps are emptied first because the record methods only insert: a number missing from
    // the new text would otherwise keep its old record.
    m_configRecords.clear();
    m_configShown.clear();
    if (!m_chart->series().isEmpty() || !m_trends.isEmpty())
        clear();
    if (!read) {
        qCWarning(lcSmartTrend) << "graph" << fileName << "holds no header and records;"
                                << ba.size() << "bytes ignored";
        return;
    }
    m_title = split.header.value(trendconfigtext::TitleField);
    m_refreshDays = trendconfigtext::days(split.header);

    // A moving graph without a station runs to the end of today, any other to the start of the
    // current minute. Opened at 14:35:42 with 7 days, a station graph ends at 14:35:00 and begins
    // at that time seven days earlier.
    QDateTime end = now();
    if (m_stationNumber.isEmpty() && m_movingGraph)
        end.setTime(QTime(23, 59, 59));
    else
        end.setTime(QTime(end.time().hour(), end.time().minute()));
    m_viewEnd = end;
    m_viewBegin = end.addDays(-m_refreshDays);
    setDataWindow(m_viewBegin, m_viewEnd);
    setNewDates(m_viewBegin, m_viewEnd);

    // Both callbacks get the same kind of AxisSlots, from which records in the old layout take
    // their sides; the newer flag tells them whether the record brings its own.
    trendconfigtext::readRecords(
        split.records,
        [this](const QString &record, bool newer, trendconfigtext::AxisSlots &sides) {
            addCurveRecord(record, newer, sides);
        },
        [this](const QString &record, bool newer, trendconfigtext::AxisSlots &sides) {
            addFixedValueRecord(record, newer, sides);
        },
        lcSmartTrend);
    // Has to follow the reading of the records, because the lookup goes to the live curves. It
    // gives null for a record that produced no curve.
    m_configShown = trendconfigtext::shownRecords(
        m_configRecords, [this](int nr) { return static_cast<const Trend *>(trend(nr)); });
    if (m_stationNumber.isEmpty())
        m_owner.setupTrendsFromTrendArea(fileName, m_viewBegin, m_viewEnd, Qt::DirectConnection);
}

// Parses the record into a temporary Trend, lets addTrend make the live curve and then sets on
// that curve what addTrend does not take: decimals, line following, axis sides and visibility.
void SmartTrendView::addCurveRecord(const QString &record, bool newer,
                                    trendconfigtext::AxisSlots &sides)
{
    Trend read;
    read.fromConfigString(record);
    // Kept even when the record names no trend, so its text is not lost although no curve is made
    // for the number.
    m_configRecords.insert(read.nr, record);
    if (read.trendRef().isEmpty())
        return;
    int decimals = 0;
    QString description = read.description();
    const QStringList listed = trendconfigtext::listedFields(
        m_dbMemory, read.lokRef(), read.trendRef(), trendconfigtext::Match::First);
    // The station's list wins over the record for the description. Without an entry the stored
    // description is used with 0 decimals.
    if (!listed.isEmpty()) {
        description = listed.at(listDescriptionField);
        decimals = listed.at(listDecimalsField).toInt(nullptr, 10);
    }
    addTrend(read.trendRef(), read.lokRef(), read.nr, description,
             trendconfigtext::rangeText(read.min, 'g', 6),
             trendconfigtext::rangeText(read.max, 'g', 6), read.color(), read.autoNominal,
             read.digital, read.metaTag());
    // addTrend returns nothing, so a lookup is the way to learn whether the curve was made.
    Trend *curve = trend(read.nr);
    if (!curve)
        return;
    curve->setDecimals(decimals);
    bool showLeft = read.showLeft;
    bool showRight = read.showRight;
    if (newer)
        curve->followLine = read.followLine;
    else
        defaultSides(sides, showLeft, showRight);
    setTrendAxisSides(read.nr, showLeft, showRight);
    // Needs the curve in place: setTrendVisible does nothing for a number it cannot find.
    setTrendVisible(read.nr, read.visible);
}

// Takes everything from the record: unlike addCurveRecord it does not consult the station lists
// and sets no decimals.
void SmartTrendView::addFixedValueRecord(const QString &record, bool newer,
                                         trendconfigtext::AxisSlots &sides)
{
    FixedValueTrend read;
    read.fromFixedValueConfigString(record);
    m_configRecords.insert(read.nr, record);
    // The qreal as first argument selects the addTrend overload for a fixed value, which takes no
    // references; they are set separately below.
    addTrend(qreal(read.value()), read.nr, trendconfigtext::rangeText(read.min, 'g', 6),
             trendconfigtext::rangeText(read.max, 'g', 6), read.color(), read.autoNominal,
             read.metaTag());
    if (!hasTrend(read.nr))
        return;
    bool showLeft = read.showLeft;
    bool showRight = read.showRight;
    if (newer) {
        setTrendRecordValue(read.nr, read.followLine);
        setTrendDescription(read.nr, read.description());
    } else {
        defaultSides(sides, showLeft, showRight);
    }
    setTrendAxisSides(read.nr, showLeft, showRight);
    setTrendRef(read.nr, read.trendRef());
    setTrendLokRef(read.nr, read.lokRef());
    setTrendVisible(read.nr, read.visible);
}

// The stations' trend lists.

void SmartTrendView::getTrendRefsAndInfo()
{
    TcpClient *link = client();
    if (!link)
        return;
    // Without a database memory the request goes out with user id 0.
    link->requestTrendRefsAndInfo(widgetRef(), trendconfigtext::compression,
                                  m_dbMemory ? m_dbMemory->userId() : quint16(0));
}

// The lists are stored before the graph is requested, because addCurveRecord looks up descriptions
// and decimals in them. Without a configuration name it ends with the lists.
void SmartTrendView::responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc)
{
    if (!m_dbMemory)
        return;
    stationtrendlists::read(iCompressie, baDesc, *m_dbMemory);
    if (!m_configurationName.isEmpty())
        requestTrendConfiguration(m_configurationName);
}

// The settings of a station graph.

void SmartTrendView::launchTrendSettings(int iLokNr)
{
    // daysTo counts dates, not spans of 24 hours: from the 1st at 10:00 to the 8th at 09:00 gives
    // 7. An empty or reversed period gives 1.
    const int days = m_viewBegin < m_viewEnd ? int(m_viewBegin.daysTo(m_viewEnd)) : 1;
    QList<Trend *> current;
    for (Trend *curve : qAsConst(m_trends)) {
        const QString record = m_configRecords.value(curve->nr);
        if (!record.isEmpty()) {
            // The dialog shows the stored range, not a zoomed one.
            Trend stored;
            stored.fromConfigString(record);
            curve->setMinMax(stored.min, stored.max);
        }
        current.append(curve);
    }
    GMTrendSettings dialog(m_dbMemory, iLokNr, current, days, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    // The period is moved to end now. The header text and setNewDates below use the same two
    // times, so the saved graph and the chart agree.
    m_refreshDays = dialog.numberOfDays();
    m_viewEnd = now();
    m_viewBegin = m_viewEnd.addDays(-m_refreshDays);
    QString text =
        trendconfigtext::periodHeader(QString::number(m_refreshDays), m_viewBegin, m_viewEnd);

    // These objects live only until this method returns, so applySetting copies their values to
    // the chart's curves and keeps no pointer to them.
    const std::vector<std::unique_ptr<Trend>> settings = dialog.createTrends();
    const QSet<int> kept = trendconfigtext::settingNumbers(settings);
    // keys() returns a separate list, so removeTrend can take entries out of m_trends while the
    // loop runs.
    for (const int nr : m_trends.keys()) {
        if (!kept.contains(nr))
            removeTrend(nr);
    }
    // A curve whose page the user left untouched stays as it is, with its record as stored.
    const QMap<int, QString> stored = m_configRecords;
    // The first callback reads the copy, as m_configRecords itself is handed to applySettings. It
    // returns an empty string for a new or edited curve; the second callback puts a setting on the
    // chart.
    text += trendconfigtext::applySettings(
        settings, m_configRecords,
        [this, &dialog, &stored](const Trend &setting) {
            const Trend *curve = trend(setting.nr);
            if (!curve || dialog.isEdited(setting.nr))
                return QString();
            // An untouched curve that never had a record is written from its present state.
            return stored.value(setting.nr, curve->toConfigString());
        },
        [this](Trend &setting) { applySetting(setting); });
    // Worked out again only now, since the curves have just been added, changed or removed.
    m_configShown = trendconfigtext::shownRecords(
        m_configRecords, [this](int nr) { return static_cast<const Trend *>(trend(nr)); });
    setNewDates(m_viewBegin, m_viewEnd);
    // Saved under the name the graph was opened with, which is the name it is loaded by.
    const QString name = m_configurationName.isEmpty()
                             ? QStringLiteral("GRAPHMODULE %1").arg(iLokNr)
                             : m_configurationName;
    // For station 12 opened without a configuration name, the text is sent as GRAPHMODULE 12.
    sendConfiguration(name, text);
}

// Brings one dialog setting to the chart in one of three ways: an existing curve is changed in
// place, a missing fixed value is added, or a missing data curve is added.
void SmartTrendView::applySetting(const Trend &setting)
{
    const int nr = setting.nr;
    float min = 0;
    float max = 0;
    setting.getMinMax(min, max);
    // kind() is 1 for a fixed value, and the cast relies on that. A null pointer marks a data
    // curve from here on.
    const auto *givenLine =
        setting.kind() == 1 ? static_cast<const FixedValueTrend *>(&setting) : nullptr;
    // A station reference that is not a number becomes 0 in this lookup.
    const int decimals = trendDecimals(setting.lokRef().toInt(nullptr, 10), setting.trendRef());

    if (Trend *curve = trend(nr)) {
        setTrendMinMax(nr, qreal(min), qreal(max));
        setTrendColor(nr, setting.color());
        curve->digital = setting.digital;
        updateTrend(nr);
        setTrendLokRef(nr, setting.lokRef());
        // The left axis has no control in the dialog: a curve keeps it.
        setTrendAxisSides(nr, setting.showLeft, setting.showRight);
        // Value, line following and a changed description are taken over only for numbers from 9
        // up. Curves 1 to 8 get a new description only along with a new trend reference.
        if (nr > lastCurveNumber) {
            // Both sides must be fixed values: a data curve under this number has no value to set.
            if (givenLine && curve->kind() == 1) {
                static_cast<FixedValueTrend *>(curve)->setValue(givenLine->value());
                updateTrend(nr);
            }
            curve->followLine = setting.followLine;
            setTrendDescription(nr, setting.description());
        }
        // Compared before the reference is replaced, since description and decimals go with the
        // trend and must change together with it.
        if (setting.trendRef() != curve->trendRef()) {
            setTrendRef(nr, setting.trendRef());
            setTrendDescription(nr, setting.description());
            curve->setDecimals(decimals);
        }
        return;
    }
    if (nr > lastCurveNumber && givenLine) {
        addTrend(qreal(givenLine->value()), nr, trendconfigtext::rangeText(min, 'f', 2),
                 trendconfigtext::rangeText(max, 'f', 2), setting.color(), setting.autoNominal,
                 setting.metaTag());
        // A new curve starts without a left axis, as it has no earlier choice to keep.
        setTrendAxisSides(nr, false, setting.showRight);
        setTrendLokRef(nr, setting.lokRef());
        setTrendRef(nr, setting.trendRef());
        setTrendDescription(nr, setting.description());
        setTrendRecordValue(nr, setting.followLine);
        return;
    }
    // Also reached by numbers above 8 when the setting is not a fixed value.
    addTrend(setting.trendRef(), setting.lokRef(), nr, setting.description(),
             trendconfigtext::rangeText(min, 'f', 2), trendconfigtext::rangeText(max, 'f', 2),
             setting.color(), setting.autoNominal, setting.digital, setting.metaTag());
    setTrendAxisSides(nr, false, setting.showRight);
    setTrendDecimals(nr, decimals);
}

int SmartTrendView::trendDecimals(int lokNr, const QString &trendRef) const
{
    return trendtablecells::entryDecimals(m_dbMemory, lokNr, trendRef);
}

// Options.

void SmartTrendView::setShowReducedValues(bool b)
{
    m_showReducedValues = b;
    m_requestWidth = 0; // every curve is asked again, whole
    // The period is copied now, so the queued call asks for the dates valid at the switch, even if
    // the view moves first. With this as context, the call is dropped if the view is destroyed
    // before it runs.
    const QDateTime begin = m_viewBegin;
    const QDateTime end = m_viewEnd;
    QMetaObject::invokeMethod(
        this, [this, begin, end] { setNewDates(begin, end); }, Qt::QueuedConnection);
}

void SmartTrendView::setShowDataPoints(bool b)
{
    m_showDataPoints = b;
    for (QtCharts::QLineSeries *line : qAsConst(m_seriesMap))
        line->setPointsVisible(b);
}

// The curve list of a CSV export.

QString SmartTrendView::trendExportList() const
{
    // Without a valid view end and data begin there is nothing to export, and the list is empty.
    if (!m_viewEnd.isValid() || !m_dataBegin.isValid())
        return QString();
    QString list;
    // Entries are separated by semicolons. A loose fixed value gives Fixed Value|12.50, and a
    // curve of station 7 named North gives &007 North - Level|m|reference.
    for (const Trend *curve : qAsConst(m_trends)) {
        if (!list.isEmpty())
            list += QLatin1Char(';');
        const bool fixed = curve->kind() == 1;
        const QString value =
            fixed ? QString::number(double(static_cast<const FixedValueTrend *>(curve)->value()),
                                    'f', curve->decimals())
                  : QString();
        // The order matters: the memory is tested before it is used, and station() is asked only
        // after hasStation() agrees. A station without a name counts as unknown.
        const bool known = m_dbMemory && !curve->lokRef().isEmpty() &&
                           m_dbMemory->hasStation(curve->lokRef()) &&
                           !m_dbMemory->station(curve->lokRef()).name().isEmpty();
        const QString station =
            known ? QStringLiteral("%1 %2")
                        .arg(m_dbMemory->station(curve->lokRef()).number().toInt(nullptr, 10),
                             stationDigits, 10, QLatin1Char('0'))
                        .arg(m_dbMemory->station(curve->lokRef()).name())
                  : QString();
        if (fixed && curve->lokRef().isEmpty() && curve->trendRef().isEmpty()) {
            // Takes data curves, described or not, and those fixed values that have a description.
            list += tr("Fixed Value") + QLatin1Char('|') + value;
        } else if (known && (!curve->description().isEmpty() || !fixed)) {
            // A data curve without description still names its unit and reference.
            list += QLatin1Char('&') + station + QStringLiteral(" - ") + curve->description() +
                    QLatin1Char('|') + curve->unit() + QLatin1Char('|') + curve->trendRef();
        } else if (known && fixed && curve->nr > 0) {
            // Only the trend window knows the texts of its trend selectors.
            const auto *window = qobject_cast<const SmartTrendWidget *>(m_owner.object());
            // When the owner is not a SmartTrendWidget the cast gives null and the text stays
            // empty.
            const QString trendText = window ? window->trendText(curve->nr) : QString();
            list += station + QStringLiteral(" - ") + trendText + QLatin1Char('|') + value;
        } else {
            // Without a known station the bare reference is what remains to identify the curve.
            list += curve->trendRef();
        }
    }
    return list;
}
