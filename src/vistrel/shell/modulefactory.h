// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class DBMemory;
class MainWindow;
class QDialog;
class QWidget;

/// The module windows the main window opens in its MDI area. The comment names the class that
/// a module's creator builds and which fields of `ModuleRequest` it reads.
enum class Module {
    AlarmList,              ///< SmartAlarmWidget: `text` station filter text ("" all stations)
    EventList,              ///< SmartEventWidget: `text` station filter, `extra` type filter
    SmartTrend,             ///< SmartTrendWidget: `text` trend item ("" a new, empty trend)
    Trend,                  ///< TrendWidget: `text` trend item ("" a new, empty trend)
    ChannelList,            ///< ChannelWidget: `station`
    AlarmPriorities,        ///< AlarmPrioWidget: `station`
    AlarmSuspension,        ///< AlarmSuspendWidget: `station` (0 all stations)
    Block,                  ///< BlockWidget: `text` station keys joined by ";"
    CommunicationAnalysis,  ///< CommunicatieWidget
    MonitoringService,      ///< NorloMonitorWidget
    AlarmMonitor,           ///< AlarmMonitorWidget: `text` tag name, `extra` time stamp
    DutyRosterCalendar,     ///< DutyRosterCalendar
    DutyRosterTable,        ///< DutyRosterWidget
    AnalysisDesign,         ///< AnalyseToolDesignWidget
    AnalysisPlayer,         ///< AnalyseToolWidget: `run`
    ReportTemplates,        ///< ReportTemplateWidget: `advanced` shows its advanced panel
    ReportModule,           ///< ReportModuleWidget: `text` station number text
    MaintenanceService,     ///< FeltrixWidget
    MaintenanceSettings,    ///< OpvolgTijdWidget
    ExportApplication,      ///< LumaExportWebWidget
    WeatherInformation,     ///< WeatherInfoWidget
    Validation,             ///< ValidationWidget: `station` (0 none)
    ExpectedValueRules,     ///< BluePrintConfigWidget: `station` (0 none)
    ExpectedValueAnomalies, ///< BluePrintWidget: `station`
    PortalPage,             ///< LumaDataWebWidget: `station` (-1 none), `extra` bag id
    StationDocuments,       ///< LumaDataWidget: `station`
    SmsFunction,            ///< the SMS function; a placeholder tab until one is registered
    Dashboard,              ///< the dashboard; a placeholder tab until one is registered
    SvgPicture,             ///< SvgWidget: `station` (-1 none), `text` picture name, `openedFrom`
    TofPicture,             ///< tofWidget: `station` (-1 none), `text` picture name
    Count
};

/// The modal dialogs the main window runs for its actions.
enum class ModuleDialog {
    Options,      ///< Options; it applies what the operator accepts
    UserSettings, ///< UserSettings
    UserRoles,    ///< UserRoles
    Count
};

/// The modal dialogs that windows run for one station.
enum class StationDialog {
    ActiveAlarms, ///< ActAlarmWidget
    Count
};

/// What the analysis player plays: an analysis over a period, in steps (seconds).
struct AnalysisRun
{
    QString analysis;
    QDateTime begin;
    QDateTime end;
    int stepSize = 0;
    int interval = 0;
};

/// A station placed in an analysis composed for an alarm (degrees).
struct AnalysisStation
{
    int number = 0;
    double latitude = 0.0;
    double longitude = 0.0;
};

/// What a creator needs to build a module window. The window is built with `window` as its
/// parent and takes the link, the store, the settings and the icon size from it.
struct ModuleRequest
{
    explicit ModuleRequest(MainWindow &mainWindow)
        : window(mainWindow)
    {}

    MainWindow &window;
    int station = 0;
    QString text;
    QString extra;
    bool advanced = false;
    AnalysisRun run;
    /// The picture window that asked for a sub-picture; null otherwise.
    QWidget *openedFrom = nullptr;
};

/// The table from which the main window builds its module windows. The shell does not know the
/// module classes: each area registers a creator per module at start, and a module without one
/// opens nothing.
class ModuleFactory
{
public:
    using WindowCreator = std::function<QWidget *(const ModuleRequest &)>;
    using DialogCreator = std::function<std::unique_ptr<QDialog>(MainWindow &)>;
    using StationDialogCreator = std::function<std::unique_ptr<QDialog>(MainWindow &, int station)>;
    /// The title that a trend window opened for the item gives itself.
    using TrendTitle = std::function<QString(const QString &trendItem, DBMemory &dataStore)>;
    /// Runs the analysis period dialog; false when the operator cancels.
    using AnalysisChooser = std::function<bool(MainWindow &window, AnalysisRun *run)>;
    /// The analysis file text that shows the stations around an alarm.
    using AlarmAnalysisWriter = std::function<QByteArray(const QVector<AnalysisStation> &)>;

    void add(Module module, WindowCreator creator);
    void add(ModuleDialog dialog, DialogCreator creator);
    void add(StationDialog dialog, StationDialogCreator creator);
    void setTrendTitle(TrendTitle title) { m_trendTitle = std::move(title); }
    void setAnalysisChooser(AnalysisChooser chooser) { m_analysisChooser = std::move(chooser); }
    void setAlarmAnalysisWriter(AlarmAnalysisWriter writer) { m_alarmAnalysis = std::move(writer); }

    bool has(Module module) const { return bool(m_windows[size_t(module)]); }
    bool has(ModuleDialog dialog) const { return bool(m_dialogs[size_t(dialog)]); }
    bool has(StationDialog dialog) const { return bool(m_stationDialogs[size_t(dialog)]); }
    /// The new window, or null when the module has no creator.
    QWidget *create(Module module, const ModuleRequest &request) const;
    /// The new dialog, or null when it has no creator.
    std::unique_ptr<QDialog> create(ModuleDialog dialog, MainWindow &window) const;
    /// The new dialog for the station, or null when it has no creator.
    std::unique_ptr<QDialog> create(StationDialog dialog, MainWindow &window, int station) const;
    const TrendTitle &trendTitle() const { return m_trendTitle; }
    const AnalysisChooser &analysisChooser() const { return m_analysisChooser; }
    const AlarmAnalysisWriter &alarmAnalysisWriter() const { return m_alarmAnalysis; }

    /// The name of the module's window class, for the log.
    static const char *name(Module module);
    static const char *name(ModuleDialog dialog);

private:
    std::array<WindowCreator, size_t(Module::Count)> m_windows;
    std::array<DialogCreator, size_t(ModuleDialog::Count)> m_dialogs;
    std::array<StationDialogCreator, size_t(StationDialog::Count)> m_stationDialogs;
    TrendTitle m_trendTitle;
    AnalysisChooser m_analysisChooser;
    AlarmAnalysisWriter m_alarmAnalysis;
};
