// Copyright (c) Vistrel developers
#pragma once
#include "shell/commandkeywords.h"
#include "shell/modulefactory.h"

#include <QCoreApplication>
#include <QString>

class DBMemory;
class MainWindow;
class QMdiSubWindow;
class StationTreeHandle;
struct DisplaySettings;
class QWidget;

/// Opens the module windows in the main window's tabs: brings an open window of the title to
/// the front or builds one through the module factory, with the titles, variants, report items
/// and pictures the main window and the command keywords ask for, and runs the modal dialogs of
/// the actions. Windows of other areas are reached by slot name.
class ModuleOpener : private KeywordTarget
{
    Q_DECLARE_TR_FUNCTIONS(ModuleOpener)
public:
    explicit ModuleOpener(MainWindow &window);

    /// The first sub-window in creation order whose title is exactly `title`; null when none.
    QMdiSubWindow *findSubWindowByTitle(const QString &title) const;
    /// A maximised tab saying that the module is being implemented.
    void openPlaceholder(const QString &name);
    void runDialog(ModuleDialog dialog);

    void openEventList();
    void openEventList(int station);
    void openLogbook();
    void openAlarmList();
    void openAlarmList(int station);
    void openChannelList(int station);
    void openAlarmPriorities(int station);
    void openSuspendAlarm(int station);
    void openBlockWidget(const QString &stations);
    void openCommunicationAnalysis();
    void openMonitoringService();
    void openAlarmMonitor();
    void openAlarmMonitor(qint16 station, const QString &stamp, const QString &metaTag);
    void openDutyRoster();
    void openAnalysisDesign();
    void openAnalysisTool();
    void openAlarmAnalysis(qint16 station, const QString &stamp);
    void openTrendModule();
    void openTrendModule(const QString &trendItem);
    void openReports();
    void openReport(const QString &reportItem);
    void openStandardReport(const QString &reportItem);
    void openMaintenanceTool();
    void openMaintenanceSettings();
    void openExportApplication();
    void openWeatherInformation();
    void openValidation();
    void openExpectedValueRules();
    void openExpectedValues(int station);
    void openStationPortal(int station);
    void openStationPortal(const QString &bagId, const QString &name);
    void openSmsFunction();
    void openDashboard();
    void openPicture(const QString &picture);
    void openExtraPicture(const QString &nameToPresent, const QString &nameToRequest);
    void openSubPicture(const QString &picture, QWidget *parent);
    /// Closes every picture window of the class (`tofWidget`, `SvgWidget`) whose name holds
    /// `toClose` before its first "." (any case), embedded ones included.
    void closePictures(const char *kind, const QString &toClose);
    /// Closes the active picture and has the station tree step from the station.
    void stepStation(int station, bool next);
    void openNewsFlash();
    void openNewsFlash(const QString &fileName, qint16 compression, const QByteArray &data);
    /// Hands the dashboard's report XML to an open dashboard.
    void deliverReportXml(qint16 compression, const QByteArray &reportData);
    void processMenuItem(const QString &command, const QString &param);

private:
    /// When a module's progress text shows: before its window is built or once it is.
    enum class ProgressAt { Before, After };
    struct ModuleFrame
    {
        QString title; ///< empty: the window gives itself its title
        const char *icon = nullptr;
        const char *progress = nullptr; ///< a text of this class, translated when shown
        ProgressAt progressAt = ProgressAt::After;
    };
    /// A picture name read for its window: SVG or TOF, the station after "#" (-1 without),
    /// the name with a zero-padded suffix made plain, and the tab title.
    struct PictureTarget
    {
        bool svg = false;
        int station = -1;
        QString name;
        QString title;
    };
    PictureTarget pictureTarget(const QString &picture) const;
    /// The main window's descendants of the class that offer `pictureName()`.
    QList<QWidget *> pictureWindows(const char *kind) const;
    static QString pictureNameOf(QWidget *window);
    QMdiSubWindow *openPictureTab(bool svg, int station, const QString &name,
                                  const QString &title, QWidget *openedFrom);
    DBMemory &store() const;
    const DisplaySettings &settings() const;
    /// Activates the first sub-window titled `title`; false when there is none.
    bool activateSubWindow(const QString &title);
    /// Builds the module in a new tab: delete on close, maximised, titled and with its icon.
    /// Null, with a debug line, when the module has no creator.
    QMdiSubWindow *openModule(Module module, const ModuleRequest &request,
                              const ModuleFrame &frame);
    /// The open window of the title, else a new one.
    void showModule(Module module, const ModuleRequest &request, const ModuleFrame &frame);
    /// A list window preset to one station: the title prefix with the station's name, and the
    /// station's filter text.
    void showStationList(Module module, int station, const QString &titlePrefix, ModuleFrame frame);
    /// A placeholder tab under the title until the module has a creator.
    void showModuleOrPlaceholder(Module module, const QString &title);
    /// The tree in the tree dock; null before the station area puts one there.
    StationTreeHandle *stationTree() const;
    /// The station tree's current station; 0 without a tree or a station item.
    int currentTreeStation() const;
    void selectStationInTree(int station, const QString &picture);
    /// Hands a report item to the report templates window (see openReport), as its
    /// `ReportWindowHandle`.
    void applyReportItem(QWidget *window, const QString &item, const QString &configuration,
                         const QString &station, const QString &reportTemplate);

    // The command keywords' requests.
    void open(KeywordTarget::Window module) override;
    void open(KeywordTarget::Window module, int station) override;
    void open(KeywordTarget::Window module, const QString &text) override;
    void logInOrOut() override;

    MainWindow &m_window;
};
