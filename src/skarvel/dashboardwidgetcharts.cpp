// Copyright (c) Vistrel developers
// The dashboard's charts: the requests they make, the answers that fill them, the drill-down
// by clicking bars, and the report-type and alarm-class choices.
#include "skarvel/skarvel.h"

#include "alarmchart.h"
#include "logging.h"
#include "lumareportrequest.h"
#include "reporttable.h"
#include "ui_dashboardwidget.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

using namespace QtCharts;

namespace {

// Turns the form's settings and clicks on bars into report requests, and draws the answers in two
// bar charts: the overview, and below it a chart that drills down by metatag, station and sample
// date. A click stores its selection in the m_selected members, sends a request and returns; the
// answer comes later through ResponseReportXML, which picks the chart by the method the answer
// names. Drill-down requests are also kept in m_drillDown, so that getXmlData can repeat them with
// new settings. Both setup methods must run before the first answer, because the answers are drawn
// into the charts they fetch.
constexpr int overviewLabelAngle = 25;
// The levels number the contents of the alarm type chart in drill-down order; the set methods
// store them in m_alarmTypeChartLevel.
constexpr int metatagLevel = 0;
constexpr int stationLevel = 1;
constexpr int sampleDateLevel = 2;
constexpr qreal fadedAlpha = 0.5;
// Serves twice: as the column to read from the answer's rows and as the name of the property that
// a clicked station's bar set is asked for. Both uses must keep the same text.
constexpr char referenceProperty[] = "st_ref_id";
const QString alarmTypeColumn = QStringLiteral("al_type");
const QString groupColumn = QStringLiteral("st_groupname");
const QString metatagColumn = QStringLiteral("tg_metatag");
const QString stationNameColumn = QStringLiteral("st_name");
const QString sampleDateColumn = QStringLiteral("ev_timestamp");

/// The code a level-0 request sends for the alarm type's display name.
QString alarmTypeCode(const QString &displayName)
{
    // The match is exact, case included, and any other label, even an empty one, becomes "A". A
    // click on a "Niveau" set thus puts "customparameter2_LEVEL|" into the request text.
    if (displayName == QLatin1String("Thermisch"))
        return QStringLiteral("THERM");
    if (displayName == QLatin1String("Niveau"))
        return QStringLiteral("LEVEL");
    if (displayName == QLatin1String("Communicatie"))
        return QStringLiteral("COMM");
    return QStringLiteral("A");
}

/// Whether a value taken from an answer can go into a request: the request text has no escape,
/// so a "|" or "," would make the host read another item.
bool isSendable(const QString &value, const char *what)
{
    // An empty value passes; as a custom parameter it is then left out of the request text by
    // toString.
    if (!value.contains(QLatin1Char('|')) && !value.contains(QLatin1Char(',')))
        return true;
    qCWarning(lcDashboard) << "drill-down not sent: the" << what
                           << "holds a separator of the request text";
    return false;
}

/// Rebuilds the chart from the XML of an answer, animated. Empty XML leaves the chart without
/// series (and returns null).
QBarSeries *fillChart(QChart *chart, const QString &xml, const ReportTable::Columns &columns,
                      const alarmchart::Axes &axes, int animationOptions,
                      const char *reference = nullptr)
{
    alarmchart::animateRebuild(chart, animationOptions);
    QBarSeries *series = nullptr;
    // Only empty XML takes the clearing branch. XML that cannot be parsed still goes to show, as a
    // table without keys or categories.
    if (xml.isEmpty())
        alarmchart::clear(chart, axes);
    else
        series = alarmchart::show(chart, ReportTable::read(xml, columns), axes, reference);
    return series;
}

/// A click on a bar goes to `clicked`; the pointer over a bar fades its set.
void connectBars(QBarSeries *series, DashboardWidget *widget,
                 void (DashboardWidget::*clicked)(int, QBarSet *))
{
    if (!series)
        return;
    QObject::connect(series, &QBarSeries::clicked, widget, clicked);
    // The hovered signal also carries the bar's index, which barSeriesHover does not take, so the
    // lambda drops it. The widget as context object ends the connection when the widget is
    // destroyed.
    QObject::connect(
        series, &QBarSeries::hovered, widget,
        [widget](bool status, int, QBarSet *set) { widget->barSeriesHover(status, set); });
}

QString categoryAt(QChart *chart, int index)
{
    // The bar index of a click is also the position of its category, so with the categories
    // "Noord" and "Zuid" index 1 gives "Zuid". A chart without a category axis gives an empty
    // string.
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            return categories->at(index);
    }
    return {};
}

void setAlpha(QBrush &brush, qreal alpha)
{
    // Only the alpha of the colour changes; hue and brush style stay, so a later call with 1.0
    // undoes the fading.
    QColor color = brush.color();
    color.setAlphaF(alpha);
    brush.setColor(color);
}

} // namespace

void DashboardWidget::setupAlarmChart()
{
    m_alarmChartView = alarmchart::createView(QStringLiteral("Alarm overzicht"));
    // The view owns its chart, so this pointer is borrowed and valid only as long as the view
    // lives.
    m_alarmChart = m_alarmChartView->chart();
    m_ui->chartGridLayout->addWidget(m_alarmChartView, 0, 1);
}

void DashboardWidget::setupAlarmTypeChart()
{
    m_alarmTypeChartView = alarmchart::createView(QStringLiteral("Alarmtype overzicht"));
    m_alarmTypeChart = m_alarmTypeChartView->chart();
    m_ui->chartGridLayout->addWidget(m_alarmTypeChartView, 1, 1);
}

LumaReportRequest DashboardWidget::newRequest(int method) const
{
    // Reads the form at the moment of the call and leaves both custom parameters empty for the
    // caller to fill. With no station or alarm class chosen the list is empty, and toString leaves
    // that item out.
    LumaReportRequest request;
    request.setType(method);
    request.setPeriod(m_ui->dateStart->date(), m_ui->dateEnd->date());
    request.setAlarms(getSelectedAlarms());
    request.setStations(checkedStations());
    return request;
}

void DashboardWidget::getXmlData()
{
    // Sent directly and not through requestDrillDown, which would replace the kept drill-down
    // request with the overview's.
    requestReportData(newRequest(LumaReportRequest::AlarmsGroupedByTypeAndGroupname));
    refreshDrillDown();
}

void DashboardWidget::requestDrillDown(const LumaReportRequest &request)
{
    m_drillDown = std::make_unique<LumaReportRequest>(request);
    requestReportData(request);
}

void DashboardWidget::refreshDrillDown()
{
    // The alarm type chart would otherwise go on showing the former period (or stations, or
    // alarm classes) beside an overview of the new ones: it asks again for what it shows.
    if (!m_drillDown)
        return;
    // Must be a copy: requestDrillDown replaces the object m_drillDown owns and uses its argument
    // afterwards, so a reference to the old object would dangle. The copy also carries over the
    // method and custom parameters, which keeps the chart at its level and selection.
    LumaReportRequest request = *m_drillDown;
    request.setPeriod(m_ui->dateStart->date(), m_ui->dateEnd->date());
    request.setAlarms(getSelectedAlarms());
    // The sample dates are those of the one station clicked, whichever stations are checked.
    if (request.type() != LumaReportRequest::AlarmsGroupedBySampleDate)
        request.setStations(checkedStations());
    requestDrillDown(request);
}

void DashboardWidget::loadAlarmTypeChartData()
{
    // The click handler has already set the wait cursor. Without a request there will be no answer
    // to reset it, so it is reset here.
    if (!isSendable(m_selectedGroup, "group")) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    LumaReportRequest request = newRequest(LumaReportRequest::AlarmsGroupedByType);
    request.setCustomParameter1(m_selectedGroup);
    request.setCustomParameter2(alarmTypeCode(m_selectedAlarmType));
    requestDrillDown(request);
}

void DashboardWidget::loadAlarmTypeChartStationData()
{
    if (!isSendable(m_selectedGroup, "group") || !isSendable(m_selectedMetatag, "metatag")) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    LumaReportRequest request = newRequest(LumaReportRequest::AlarmsGroupedByStation);
    request.setCustomParameter1(m_selectedGroup);
    request.setCustomParameter2(m_selectedMetatag);
    requestDrillDown(request);
}

void DashboardWidget::ResponseReportXML(const QString &reportXML)
{
    const LumaReportRequest answer(reportXML);
    // Null XML means the answer had no "|", and no chart is touched. Empty XML, as in
    // "GetAlarmsGroupedByType|", does pass, and clears the chart it belongs to.
    if (!answer.xml().isNull()) {
        switch (answer.type()) {
        case LumaReportRequest::AlarmsGroupedByType:
            setAlarmTypeChartData(answer);
            break;
        case LumaReportRequest::AlarmsGroupedByTypeAndGroupname:
            setAlarmChartData(answer);
            break;
        case LumaReportRequest::AlarmsGroupedByStation:
            setAlarmTypeChartStationData(answer);
            break;
        case LumaReportRequest::AlarmsGroupedBySampleDate:
            setAlarmTypeChartStationDetailData(answer);
            break;
        default:
            qCDebug(lcDashboard) << "answer of no known method ignored";
            break;
        }
    }
    // Every answer brings the charts back into view.
    if (!m_dashboardConfiguration->isHidden())
        toggleDashboardConfiguration();
}

void DashboardWidget::setAlarmChartData(const LumaReportRequest &answer)
{
    const alarmchart::Axes axes{QStringLiteral("Groepen"), overviewLabelAngle};
    // The alarm type is the key and the group the category, so a click finds the type in the set's
    // label and the group on the axis.
    QBarSeries *series = fillChart(m_alarmChart, answer.xml(), {alarmTypeColumn, groupColumn}, axes,
                                   m_animationOptions);
    connectBars(series, this, &DashboardWidget::alarmBarSeriesClicked);
}

void DashboardWidget::setAlarmTypeChartData(const LumaReportRequest &answer)
{
    m_alarmTypeChartLevel = metatagLevel;
    QBarSeries *series = fillChart(m_alarmTypeChart, answer.xml(), {metatagColumn, groupColumn},
                                   {QStringLiteral("Groepen")}, m_animationOptions);
    connectBars(series, this, &DashboardWidget::alarmTypeBarSeriesClicked);
    setCursor(Qt::ArrowCursor);
}

void DashboardWidget::setAlarmTypeChartStationData(const LumaReportRequest &answer)
{
    m_alarmTypeChartLevel = stationLevel;
    // With the station name as both key and category, each station gets a set of its own: rows for
    // A with 3 alarms and B with 5 give A the values 3, 0 and B the values 0, 5. That lets one set
    // stand for one station and hold its reference.
    const ReportTable::Columns columns(stationNameColumn, stationNameColumn,
                                       QLatin1String(referenceProperty));
    QBarSeries *series = fillChart(m_alarmTypeChart, answer.xml(), columns, {m_selectedMetatag},
                                   m_animationOptions, referenceProperty);
    connectBars(series, this, &DashboardWidget::alarmTypeBarStationSeriesClicked);
    setCursor(Qt::ArrowCursor);
}

void DashboardWidget::setAlarmTypeChartStationDetailData(const LumaReportRequest &answer)
{
    // The last level: its bars lead nowhere.
    m_alarmTypeChartLevel = sampleDateLevel;
    fillChart(m_alarmTypeChart, answer.xml(), {sampleDateColumn, sampleDateColumn},
              {m_selectedStation}, m_animationOptions);
    setCursor(Qt::ArrowCursor);
}

void DashboardWidget::alarmBarSeriesClicked(int index, QBarSet *set)
{
    if (!set)
        return;
    setCursor(Qt::WaitCursor);
    m_selectedAlarmType = set->label();
    m_selectedGroup = categoryAt(m_alarmChart, index);
    loadAlarmTypeChartData();
}

void DashboardWidget::alarmTypeBarSeriesClicked(int, QBarSet *set)
{
    if (!set)
        return;
    setCursor(Qt::WaitCursor);
    // The label is enough here, since this chart's sets are keyed by metatag. The group stays the
    // one clicked in the overview.
    m_selectedMetatag = set->label();
    loadAlarmTypeChartStationData();
}

void DashboardWidget::alarmTypeBarStationSeriesClicked(int index, QBarSet *set)
{
    if (!set)
        return;
    setCursor(Qt::WaitCursor);
    // The name only titles the next chart; the request identifies the station by the reference
    // held on the set.
    m_selectedStation = categoryAt(m_alarmTypeChart, index);
    const QString reference = set->property(referenceProperty).toString();
    if (!isSendable(m_selectedMetatag, "metatag") || !isSendable(reference, "station reference")) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    LumaReportRequest request = newRequest(LumaReportRequest::AlarmsGroupedBySampleDate);
    // Replaces the checked stations that newRequest filled in, so the dates cover the clicked
    // station alone.
    request.setStations({reference});
    request.setCustomParameter1(m_selectedMetatag);
    requestDrillDown(request);
}

void DashboardWidget::barSeriesHover(bool isHovering, QBarSet *set)
{
    setCursor(isHovering ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!set)
        return;
    // All bars of the set fade while the pointer is over one of them.
    QBrush brush = set->brush();
    setAlpha(brush, isHovering ? fadedAlpha : 1.0);
    set->setBrush(brush);
}

void DashboardWidget::handleMarkerClicked()
{
    // Works only when invoked by a marker's signal; on a direct call sender() is null and nothing
    // happens.
    auto *marker = qobject_cast<QBarLegendMarker *>(sender());
    if (!marker)
        return;
    // Qt Charts hides a legend marker together with its series. Showing it again keeps it in the
    // legend, where it can be clicked.
    marker->setVisible(true);
    // The series' visibility is only read here, so whoever toggles it must do so before this slot
    // runs.
    const qreal alpha = marker->series() && marker->series()->isVisible() ? 1.0 : fadedAlpha;
    QBrush labelBrush = marker->labelBrush();
    setAlpha(labelBrush, alpha);
    marker->setLabelBrush(labelBrush);
    QBrush brush = marker->brush();
    setAlpha(brush, alpha);
    marker->setBrush(brush);
    QPen pen = marker->pen();
    QColor penColor = pen.color();
    penColor.setAlphaF(alpha);
    pen.setColor(penColor);
    marker->setPen(pen);
    if (QBarSet *set = marker->barset()) {
        QBrush setBrush = set->brush();
        setAlpha(setBrush, alpha);
        set->setBrush(setBrush);
    }
}

void DashboardWidget::reportTypeSelected()
{
    applyReportTypeClick(sender());
}

void DashboardWidget::applyReportTypeClick(QObject *button)
{
    // The report type changes what the panel offers, not what is asked for.
    Ui::DashboardWidget &ui = *m_ui;
    // The clicked button ends up checked even if it was so before, and the other two unchecked. A
    // sender that is none of the three unchecks them all and hides the alarm group.
    for (QAbstractButton *reportType : {ui.butAlarms, ui.butEnergy, ui.butOverflows})
        reportType->setChecked(reportType == button);
    ui.grpAlarms->setVisible(ui.butAlarms->isChecked());
}

void DashboardWidget::alarmTypeSelected(bool checked)
{
    applyAlarmClassClick(sender(), checked);
}

void DashboardWidget::applyAlarmClassClick(QObject *box, bool checked)
{
    Ui::DashboardWidget &ui = *m_ui;
    // Setting the class boxes emits toggled but not clicked. If toggled led here, each class box
    // changed by this loop would count as a single choice and clear chkAlarmsAll again.
    if (box == ui.chkAlarmsAll) {
        for (QCheckBox *alarmClass :
             {ui.chkAlarmsA, ui.chkAlarmsB, ui.chkAlarmsC, ui.chkAlarmsD, ui.chkAlarmsH})
            alarmClass->setChecked(checked);
    } else if (box) {
        // Any change to a single class, ticking included, ends the "all" choice; the other class
        // boxes keep their state.
        ui.chkAlarmsAll->setChecked(false);
    }
}

QStringList DashboardWidget::getSelectedAlarms() const
{
    const Ui::DashboardWidget &ui = *m_ui;
    if (ui.chkAlarmsAll->isChecked())
        return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                QStringLiteral("H")};
    QStringList alarms;
    for (QCheckBox *alarmClass :
         {ui.chkAlarmsA, ui.chkAlarmsB, ui.chkAlarmsC, ui.chkAlarmsD, ui.chkAlarmsH}) {
        // The box's text is itself the code sent to the host, so changing a label in the form
        // changes the request.
        if (alarmClass->isChecked())
            alarms.append(alarmClass->text());
    }
    return alarms;
}
