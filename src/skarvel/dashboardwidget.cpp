// Copyright (c) Vistrel developers
// The dashboard's frame: the form, the periods and dates, the settings and configuration
// toggles, the station tree's check states and the sending of requests to the host.
#include "skarvel/skarvel.h"

#include "core/clock.h"
#include "core/namedcall.h"
#include "logging.h"
#include "lumareportrequest.h"
#include "stationtree.h"
#include "ui_dashboardwidget.h"

#include <QChartView>

namespace {
constexpr int allAnimations = 3; // grid and axis animations plus series animations
} // namespace

DashboardWidget::DashboardWidget(QMap<QString, Station> *stations, QWidget *host)
    : QWidget(host)
    , m_ui(std::make_unique<Ui::DashboardWidget>())
    , m_host(host)
    , m_stations(stations)
{
    m_ui->setupUi(this);
    setupDashboardConfiguration();
    stationtree::initStationSelection(m_ui->treeStations, m_stations);
    m_ui->treeStations->expandAll(); // the user sees every station to choose from
    m_ui->dateEnd->setDate(Clock::instance().now().date().addDays(-1));
    setPeriodDate(Week); // the first overview request leaves here; its answer comes queued
    setupAlarmChart();
    setupAlarmTypeChart();
    m_animationOptions = allAnimations;
    connectForm();
}

DashboardWidget::~DashboardWidget() = default;

void DashboardWidget::connectForm()
{
    Ui::DashboardWidget &ui = *m_ui;
    connect(ui.butToggleSettings, &QAbstractButton::clicked, this,
            &DashboardWidget::toggleSettings);
    connect(ui.treeStations, &QTreeWidget::itemChanged, this, &DashboardWidget::treeItemChanged);
    connect(ui.dateStart, &QDateEdit::dateChanged, this, &DashboardWidget::dateSelectionChanged);
    connect(ui.dateEnd, &QDateEdit::dateChanged, this, &DashboardWidget::dateSelectionChanged);
    for (QAbstractButton *button : {ui.butAlarms, ui.butEnergy, ui.butOverflows}) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { applyReportTypeClick(button); });
    }
    connect(ui.butConfiguration, &QAbstractButton::clicked, this,
            &DashboardWidget::configurationClicked);
    connect(ui.butPrevious, &QAbstractButton::clicked, this, &DashboardWidget::previousClicked);
    connect(ui.butRefresh, &QAbstractButton::clicked, this, &DashboardWidget::getXmlData);
    connect(ui.butDateCustom, &QAbstractButton::clicked, this,
            &DashboardWidget::dateSelectionChanged);
    connect(ui.butDateDay, &QAbstractButton::clicked, this, &DashboardWidget::dayPeriodSelected);
    connect(ui.butDateWeek, &QAbstractButton::clicked, this, &DashboardWidget::weekPeriodSelected);
    connect(ui.butDateMonth, &QAbstractButton::clicked, this,
            &DashboardWidget::monthPeriodSelected);
    connect(ui.butDateYear, &QAbstractButton::clicked, this, &DashboardWidget::yearPeriodSelected);
    for (QCheckBox *box : {ui.chkAlarmsAll, ui.chkAlarmsA, ui.chkAlarmsB, ui.chkAlarmsC,
                           ui.chkAlarmsD, ui.chkAlarmsH}) {
        connect(box, &QAbstractButton::clicked, this,
                [this, box](bool checked) { applyAlarmClassClick(box, checked); });
    }
}

void DashboardWidget::setupDashboardConfiguration()
{
    m_dashboardConfiguration = new DashboardConfiguration(this);
    m_dashboardConfiguration->hide();
    m_ui->chartGridLayout->addWidget(m_dashboardConfiguration, 0, 0);
}

void DashboardWidget::toggleSettings(bool checked)
{
    m_ui->settingsBox->setVisible(checked);
}

void DashboardWidget::configurationClicked()
{
    toggleDashboardConfiguration();
}

void DashboardWidget::toggleDashboardConfiguration()
{
    // Whether the panel is shown within the dashboard, also while the dashboard itself is not
    // on screen yet. What goes away is hidden first, so that the layout never holds the panel
    // and the charts at once (the window would grow to fit both and stay that wide).
    const bool panelShown = !m_dashboardConfiguration->isHidden();
    QWidget *const charts[] = {m_alarmChartView, m_alarmTypeChartView, m_ui->settingsBox};
    if (panelShown) {
        m_dashboardConfiguration->hide();
        for (QWidget *widget : charts)
            widget->show();
    } else {
        for (QWidget *widget : charts)
            widget->hide();
        m_dashboardConfiguration->show();
    }
    m_ui->butToggleSettings->setChecked(panelShown);
}

void DashboardWidget::previousClicked()
{
    if (m_alarmTypeChartLevel == 2)
        loadAlarmTypeChartStationData();
    else if (m_alarmTypeChartLevel == 1)
        loadAlarmTypeChartData();
}

void DashboardWidget::setPeriodDate(Period period)
{
    m_ui->dateStart->setDate(m_ui->dateEnd->date().addDays(-period));
    m_ui->butDateCustom->setChecked(false);
    setPeriodCheck(period);
    getXmlData();
}

void DashboardWidget::setPeriodCheck(Period period)
{
    Ui::DashboardWidget &ui = *m_ui;
    // The buttons are exclusive: the checked one stays checked until another is checked, so a
    // period without a button leaves them as they were.
    for (QAbstractButton *button :
         {ui.butDateCustom, ui.butDateDay, ui.butDateWeek, ui.butDateMonth, ui.butDateYear})
        button->setChecked(false);
    switch (period) {
    case Free:
        ui.butDateCustom->setChecked(true);
        break;
    case Day:
        ui.butDateDay->setChecked(true);
        break;
    case Week:
        ui.butDateWeek->setChecked(true);
        break;
    case Month:
        ui.butDateMonth->setChecked(true);
        break;
    case Year:
        ui.butDateYear->setChecked(true);
        break;
    }
}

void DashboardWidget::dayPeriodSelected()
{
    setPeriodDate(Day);
}

void DashboardWidget::weekPeriodSelected()
{
    setPeriodDate(Week);
}

void DashboardWidget::monthPeriodSelected()
{
    setPeriodDate(Month);
}

void DashboardWidget::yearPeriodSelected()
{
    setPeriodDate(Year);
}

void DashboardWidget::dateSelectionChanged()
{
    // A date picked by hand is a free period; it is sent with Refresh.
    Ui::DashboardWidget &ui = *m_ui;
    ui.butDateCustom->setChecked(true);
    for (QAbstractButton *button : {ui.butDateDay, ui.butDateWeek, ui.butDateYear, ui.butDateMonth})
        button->setChecked(false);
}

void DashboardWidget::treeItemChanged(QTreeWidgetItem *node, int col)
{
    // The states set below announce themselves again; they already follow the rules, so the
    // nested announcements have nothing left to do.
    if (!node || m_spreadingChecks)
        return;
    m_spreadingChecks = true;
    stationtree::spreadCheckState(node, col);
    m_spreadingChecks = false;
}

QStringList DashboardWidget::checkedStations() const
{
    return stationtree::getTreeNodesByCheckedStatus(m_ui->treeStations->invisibleRootItem(),
                                                    Qt::Checked, false);
}

void DashboardWidget::requestReportData(const LumaReportRequest &request)
{
    if (!m_host)
        return;
    // The host's type is unknown here; a host without the slot gets a warning in the log.
    namedcall::invoke(m_host, "RequestReportXML", Qt::QueuedConnection,
                      Q_ARG(QString, request.toString()));
}
