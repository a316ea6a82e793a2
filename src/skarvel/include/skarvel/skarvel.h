// Copyright (c) Vistrel developers
// The dashboard plug-in's interface for its host: the host's station record, the dashboard
// widget that charts alarm statistics, and the metatag configuration panel.
#pragma once
#include "skarvel/skarvel_export.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

namespace QtCharts {
class QBarSet;
class QChart;
class QChartView;
} // namespace QtCharts
namespace Ui {
class DashboardConfiguration;
class DashboardWidget;
} // namespace Ui
class LumaReportRequest;
class QTreeWidgetItem;

/// The host's record of one station, as far as the dashboard reads it. A plain value.
class SKARVEL_EXPORT Station
{
public:
    /// The station number as text; the host's map holds the station under this text.
    QString number() const;
    void setNumber(const QString &number);
    /// The number read as a base-10 integer; 0 when it is not a number.
    int numberValue() const;
    QString name() const;
    void setName(const QString &name);
    /// The group path from the top level down, separated by "|"; empty outside any group.
    QString groups() const;
    void setGroups(const QString &groups);
    /// Shown before the name, zero-padded to three digits.
    int referenceNumber() const;
    void setReferenceNumber(int referenceNumber);

private:
    QString m_number;
    QString m_name;
    QString m_groups;
    int m_referenceNumber = 0;
};

/// The panel on which metatags are to be arranged in groups for the charts. A form only: its
/// lists start empty and its buttons do nothing yet.
class SKARVEL_EXPORT DashboardConfiguration : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardConfiguration(QWidget *parent = nullptr);
    ~DashboardConfiguration() override;

private:
    std::unique_ptr<Ui::DashboardConfiguration> m_ui;
};

/// Alarm statistics of chosen stations over a chosen period as bar charts with drill-down: the
/// alarm overview per group and alarm type, then alarm types per metatag, per station and per
/// day. It has no server link: it asks its host for report XML by invoking the host's slot
/// `RequestReportXML(QString)` (queued, by name) and takes the answers through its slot
/// `ResponseReportXML(QString)`. The host must route each answer to the dashboard that asked.
class SKARVEL_EXPORT DashboardWidget : public QWidget
{
    Q_OBJECT
public:
    /// A report period in days before the end date.
    enum Period { Free = 0, Day = 1, Week = 7, Month = 31, Year = 365 };

    /// `host` becomes the parent and receives the requests; `stations` is read only here, to
    /// build the station tree, and its keys must be the stations' numbers as decimal text.
    /// Neither is owned; either may be null. The first overview request leaves at once.
    DashboardWidget(QMap<QString, Station> *stations, QWidget *host);
    ~DashboardWidget() override;

public slots:
    /// Asks for the alarm overview of the checked stations, period and alarm classes.
    void getXmlData();
    /// One answer of the host: the method name, "|", then the report XML.
    void ResponseReportXML(const QString &reportXML);
    void toggleSettings(bool checked);
    void reportTypeSelected();
    void configurationClicked();
    void previousClicked();
    void alarmBarSeriesClicked(int index, QtCharts::QBarSet *set);
    void alarmTypeBarSeriesClicked(int index, QtCharts::QBarSet *set);
    void alarmTypeBarStationSeriesClicked(int index, QtCharts::QBarSet *set);
    void barSeriesHover(bool isHovering, QtCharts::QBarSet *set);
    /// For a host that connects the legend markers' clicked signal.
    void handleMarkerClicked();
    void dateSelectionChanged();
    void dayPeriodSelected();
    void weekPeriodSelected();
    void monthPeriodSelected();
    void yearPeriodSelected();
    void treeItemChanged(QTreeWidgetItem *node, int col);
    void alarmTypeSelected(bool checked);

private:
    void setupDashboardConfiguration();
    void setupAlarmChart();
    void setupAlarmTypeChart();
    void connectForm();
    void setPeriodCheck(Period period);
    void setPeriodDate(Period period);
    void toggleDashboardConfiguration();
    void requestReportData(const LumaReportRequest &request);
    LumaReportRequest newRequest(int method) const;
    /// Sends a request of the alarm type chart and keeps it, so that new settings can ask again.
    void requestDrillDown(const LumaReportRequest &request);
    void refreshDrillDown();
    QStringList getSelectedAlarms() const;
    QStringList checkedStations() const;
    void loadAlarmTypeChartData();
    void loadAlarmTypeChartStationData();
    void applyAlarmClassClick(QObject *box, bool checked);
    void applyReportTypeClick(QObject *button);
    void setAlarmChartData(const LumaReportRequest &answer);
    void setAlarmTypeChartData(const LumaReportRequest &answer);
    void setAlarmTypeChartStationData(const LumaReportRequest &answer);
    void setAlarmTypeChartStationDetailData(const LumaReportRequest &answer);

    std::unique_ptr<Ui::DashboardWidget> m_ui;
    int m_animationOptions = 0;
    QWidget *m_host = nullptr;
    QtCharts::QChart *m_alarmChart = nullptr;
    QtCharts::QChart *m_alarmTypeChart = nullptr;
    QtCharts::QChartView *m_alarmChartView = nullptr;
    QtCharts::QChartView *m_alarmTypeChartView = nullptr;
    DashboardConfiguration *m_dashboardConfiguration = nullptr;
    int m_alarmTypeChartLevel = 0;
    QString m_selectedAlarmType;
    QMap<QString, Station> *m_stations = nullptr;
    QString m_selectedGroup;
    QString m_selectedMetatag;
    QString m_selectedStation;
    /// The alarm type chart's last request; no method until a bar of the overview is clicked.
    std::unique_ptr<LumaReportRequest> m_drillDown;
    bool m_spreadingChecks = false;
};
