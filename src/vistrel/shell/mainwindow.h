// Copyright (c) Vistrel developers
#pragma once
#include "host/displayhost.h"
#include "host/logonsteps.h"

#include <QAbstractSocket>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class DataStoreLogOnUser;
class DBMemory;
class GadgetPanel;
class HelpLauncher;
class LogOnSession;
class ModuleFactory;
class ModuleOpener;
class QDockWidget;
class QLabel;
class QMdiArea;
class QTimer;
class QMdiSubWindow;
class QProgressBar;
class QTranslator;
class QVBoxLayout;
class SetpointSender;
class StoreAnswers;
class TcpClient;
struct DisplaySettings;

/// The operator display's one top-level window: a frame. It owns the server link, the live
/// data store and the settings for the program's life, and frames every module in a tabbed
/// MDI area with menus, tool bars, docks and a status bar. The work is done by the parts it
/// owns: the log-on session, the module opener, the setpoint sender, the gadget panel and the
/// store's answers. Windows reach it typed, as their `DisplayHost`, and the server link ends a
/// log-on on it as its `LogOnSteps`; by slot name only the answer table and the dashboard
/// plug-in reach it: those slot names and argument types are a contract that fails silently
/// at run time when broken, and each slot hands its call to the part that does the work.
class MainWindow : public QMainWindow, public DisplayHost, public LogOnSteps
{
    Q_OBJECT
    Q_INTERFACES(DisplayHost LogOnSteps)
    /// The server link reads the compression setting of its parent under this name.
    Q_PROPERTY(qint16 Compressie READ compressionLevel)
public:
    /// Whether the constructor opens the log-on at once; the program says Later, registers the
    /// areas' parts and then calls `startLogOn`.
    enum class LogOn { AtStart, Later };

    /// Every command of the window. One action each, shared by menus and tool bars.
    enum class Action {
        Options,
        LogInOut,
        LumaExport,
        Exit,
        Close,
        CloseAll,
        Tile,
        Cascade,
        WindowSeparator,
        AlarmList,
        EventList,
        Reports,
        Trends,
        Log,
        Home,
        Next,
        Previous,
        AnalysisTool,
        MaintenanceTool,
        CommunicationAnalysis,
        DutyRoster,
        UsersAndGroups,
        UserRoles,
        SmsSettings,
        MaintenanceSettings,
        Toolbars,
        About,
        NewsFlash,
        NorloMonitor,
        AlarmMonitor,
        AnalysisDesign,
        SuspendAlarm,
        Dashboard,
        WeatherInformation,
        Validation,
        BluePrintConfiguration,
        Help,
        AlarmBar,
        Overview,
        Count
    };
    enum class ToolBar { Main, Window, Tools, Settings, Navigation, Info, Count };
    enum class Menu { File, Edit, View, Tools, Window, Help, Count };
    enum class Dock { Treeview, StatusInfo, StationInformation, Count };
    /// The release this program is: sent with every log-on, compared with the server's version
    /// and shown in the about box.
    static constexpr char releaseText[] = "Release 7.2.1";
    /// The release number alone, as the application's version.
    static constexpr char releaseNumber[] = "7.2.1";

    /// `arguments`: the command line, program first ("-f:<file>.ini", "-design").
    explicit MainWindow(const QStringList &arguments, LogOn logOn = LogOn::AtStart,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Makes the resources of the window (icons, style sheet) available; `main` calls it before
    /// it sets the application icon.
    static void initResources();
    /// Opens the log-on dialog, once the areas have registered their creators, docks and gadgets.
    void startLogOn();

    // The parts of the frame.
    TcpClient &client() { return *m_client; }
    DBMemory &dataStore() { return *m_dataStore; }
    const DBMemory &dataStore() const { return *m_dataStore; }
    /// The values of the ini file in use, changed by the log-on and Options dialogs.
    DisplaySettings &settings() { return *m_settings; }
    const DisplaySettings &settings() const { return *m_settings; }
    /// The creators of the module windows; the areas below the shell register theirs at start.
    ModuleFactory &modules() { return *m_modules; }
    LogOnSession &logOnSession() { return *m_session; }
    ModuleOpener &moduleOpener() { return *m_opener; }
    /// The gadgets beside a station picture; the areas register their creators at start.
    GadgetPanel &gadgets() { return *m_gadgets; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QAction *action(Action which) const { return m_actions[size_t(which)]; }
    QToolBar *toolBar(ToolBar which) const { return m_toolBars[size_t(which)]; }
    QMenu *menu(Menu which) const { return m_menus[size_t(which)]; }
    QDockWidget *dock(Dock which) const { return m_docks[size_t(which)]; }
    /// The overview map; it outlives its sub-window.
    QWidget *overviewMap() const { return m_overviewMap; }
    /// Puts the map window of the maps area in the Overview tab in place of what it held; the
    /// window becomes its owner.
    void setOverviewMap(QWidget *map);
    /// The overview map's centre and zoom level cut to a whole level; false without a map.
    bool currentMapCoords(double *latitude, double *longitude, int *zoomLevel) const;
    /// Gives the overview map the default view and the station icon style of the settings
    /// (queued).
    void applyMapSettings();
    QWidget *alarmBar() const { return m_alarmBar; }
    /// Puts the alarm bar below the MDI area, hidden until it is asked for.
    void setAlarmBar(QWidget *alarmBar);

    const QString &iniFileName() const { return m_iniFile; }
    /// Switches to another ini file and reads it; the connection and windows stay as they are.
    void setConfiguration(const QString &path);
    bool isDesignMode() const { return m_designMode; }
    /// The language of the texts in lower case ("en" before any translator is set).
    const QString &language() const { return m_language; }
    /// Makes `translator` (may be null) the application's translator and the window its owner;
    /// the one held before is removed and deleted. `language` is stored in lower case.
    void setTranslator(std::unique_ptr<QTranslator> translator, const QString &language);

    /// Records a configuration just saved ("<station>_<rest>", shared when the station part
    /// begins with "*") and refreshes the tree's details of its station.
    void addReportConfiguration(const QString &name);

    /// Writes the settings and the window's place into the ini file.
    void writeSettings();
    /// Shows the connection state in the status bar.
    void UpdateStatusBar(bool connected);
    /// Opens a page of the help collection in the help viewer.
    void showDocumentation(const QString &page);
    /// Stores the overview map's layer list in the user's record and sends the record.
    void saveUserWmsLayers(const QString &layers);
    /// Empties the shared file cache unless another display still runs on it.
    void clearCache();
    /// The open windows that hold typing not sent (`unsentedits`), by the titles the user
    /// sees: a tab's title for a window in the work area.
    QStringList windowsWithUnsentTyping() const;
    /// Moves the overview map's centre (degrees); zoom 65535 keeps the map's zoom level.
    void moveMapCoords(qreal x, qreal y, quint16 zoom);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // The frame's own commands, also behind menu actions.
    void closeAllSubWindows();
    void closeActiveSubWindow();
    /// Brings the overview map's tab forward, making it when missing; false takes it away.
    void showMap(bool bShow);
    void toggleAlarmBalk(bool b);
    void updateWindowMenu();
    void closeTab(int i);

signals:
    /// The settings were read anew from another ini file.
    void configurationChanged();

private slots:
    // Reached by name: the answer table's slots and the dashboard's report request.
    // Progress of long requests: any percentage outside 0..100 ends the display.
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    /// iSoort 2 warning, 3 critical, 4 question, else information; one Ok button.
    void Messagebox(const QString &melding, int iSoort);
    void CheckVersionTag(const QString &tarnelVersionTag);
    void RequestReportXML(const QString &reportParameters);
    void responseAccountPrivileges(const QString &privileges);
    void responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc);
    void ResponseUpdateUser(quint16 iAction, const QString &user, qint16 iStatus);
    void ResponseReportXML(qint16 iCompressie, const QByteArray &reportData);
    void OpenNewsFlash(const QString &fileName, qint16 iCompressie, const QByteArray &qbaData);
    /// Logs off and on again at the other server; nothing invokes it but by name.
    void TCPIPConnectionClosed();

    // The menu actions. Each module window comes to the front when open, else it is built in a
    // new tab; a module without a registered creator opens nothing (a debug line says so).
    void options();
    void loginPressed();
    void OpenEventList();
    void OpenAlarmList();
    void OpenSuspendAlarm();
    void OpenTrendModule();
    void OpenRapportModule();
    void OpenLogboek();
    void OpenDienstRooster();
    void OpenCommAnalyse();
    void OpenAnalyseTool();
    void OpenAnalyseToolDesign();
    void OpenNorloMonitor();
    void OpenAlarmMonitor();
    void OpenSMSFunction();
    void OpenValidation();
    void OpenBluePrintConfig();
    void OpenDashboard();
    void OpenFeltrix();
    void OpenMaintenanceSettings();
    void OpenLumaExportWeb();
    void OpenWeatherInfo();
    void OpenUserSettings();
    void OpenUserRoles();
    void OpenNewsFlash();
    void OpenAboutBox();
    void showDocument();
    void loadStyleSheet();

    void SubWindowActivated(QMdiSubWindow *msw);
    void setActiveSubWindow(QWidget *window);

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the windows ask of the program (mainwindowhost.cpp).
    void showMessage(const QString &text, int kind) override;
    void startProgress(const QString &text, int percent) override;
    void updateProgress(int percent) override;
    void openForStation(StationModule module, int station) override;
    void openAlarmList() override;
    void openTrend(const QString &trendItem) override;
    void openReport(const QString &reportItem) override;
    void openBlock(const QString &stations) override;
    void openPicture(const QString &picture) override;
    void openExtraPicture(const QString &nameToPresent, const QString &nameToRequest) override;
    void openSubPicture(const QString &picture, QWidget *parent) override;
    void closePictures(PictureKind kind, const QString &picture) override;
    void runCommand(const QString &keyword, const QString &param) override;
    void stepStation(int station, bool forward) override;
    void openPortal(const QString &bagId, const QString &name) override;
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station) override;
    void sendSetpoints(const QStringList &items, int privilege, int station) override;
    void askSetpoint(const QString &sendTo, const QString &formulaToAppend) override;
    void resetConnection(quint16 user, qint16 station) override;
    void treeBuilt() override;
    void showStationInfo(const QString &station) override;
    void pinPointStation(qint16 station) override;
    void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon) override;
    void addTrendConfiguration(const QString &name) override;

    // The server link's steps after an accepted log-on.
    void RequestAlarmPrioDescription() override;
    void setUserPreferences() override;
    void OpenTreeview() override;

    void TreeviewDone();
    void updateStationInfo(const QString &s);
    /// The status bar's connection icon, the same in every state.
    static constexpr int connectionIconWidth = 20;

    qint16 compressionLevel() const;
    void readSettings();
    void applyTitle();
    void createMdiArea();
    void createActions();
    void createMenus();
    void createStatusBar();
    void createToolBars();
    void createDockWindows();
    void createOverviewMap();
    // The overview map's part of a session and of the settings (mainwindowmap.cpp).
    void showMapSession();
    void clearMapSession();
    void handLinkToMap(TcpClient *link);
    /// Frames the stations when the user has no map position of their own.
    void fitMapAroundStations();
    void showOnWholeScreen();
    void connectSession();
    void retranslate();
    QDockWidget *createDock(Dock which, Qt::DockWidgetAreas allowed, const char *icon);
    QToolBar *addTopToolBar(ToolBar which);
    /// Takes the overview map out of the sub-window (the map lives on); false when the
    /// sub-window does not hold it.
    bool takeOverviewMapOut(QMdiSubWindow *subWindow);
    void releaseOverviewMapMemory();
    void closeSubWindow(QMdiSubWindow *subWindow);
    void setLogInOutState(bool loggedOn);
    /// Enables what the logged-on user may use and fills the user labels (after log-on).
    void applyLoggedOnState();
    /// Disables everything but log-on, help and the Info tool bar (before log-on, at log-off).
    void applyLoggedOffState();
    /// Shows the session of the user just logged on: language, map, docks, alarm bar, the
    /// picture to open, the enabled actions and the gadgets.
    void showSession();
    /// Closes the windows of the session that ends, while the store still holds their tags.
    void closeSessionWindows();
    /// Takes the session's state out of the frame once the store is empty.
    void clearSession();
    /// The user's language, else the system's; the translator stays when there is none.
    void applyUserLanguage(const QString &language);
    void resetLanguageToSystem();
    /// Hands the server link (or none) to the panels that keep one.
    void handLinkToPanels(TcpClient *link);
    void fillUserLabels();
    /// The tree's details of the configuration's station show a name just saved.
    void refreshTreeDetails(const QString &configuration);

    // The store comes first: the link keeps a guarded pointer to it from its construction on.
    std::unique_ptr<DBMemory> m_dataStore;
    std::unique_ptr<DataStoreLogOnUser> m_logOnUser;
    std::unique_ptr<TcpClient> m_client;
    std::unique_ptr<DisplaySettings> m_settings;
    std::unique_ptr<ModuleFactory> m_modules;
    std::unique_ptr<LogOnSession> m_session;
    std::unique_ptr<ModuleOpener> m_opener;
    std::unique_ptr<SetpointSender> m_setpoints;
    std::unique_ptr<GadgetPanel> m_gadgets;
    std::unique_ptr<StoreAnswers> m_answers;
    QString m_iniFile;
    bool m_designMode = false;
    QString m_language = QStringLiteral("en");
    std::unique_ptr<QTranslator> m_translator;

    QMdiArea *m_mdiArea = nullptr;
    /// Gives the heap back a while after the last window closed, once its parts are deleted.
    QTimer *m_giveBackTimer = nullptr;
    QVBoxLayout *m_centralLayout = nullptr;
    std::array<QAction *, size_t(Action::Count)> m_actions{};
    std::array<QMenu *, size_t(Menu::Count)> m_menus{};
    std::array<QToolBar *, size_t(ToolBar::Count)> m_toolBars{};
    std::array<QDockWidget *, size_t(Dock::Count)> m_docks{};
    QLabel *m_userLabel = nullptr;
    QLabel *m_authorisationLabel = nullptr;
    QLabel *m_connectionLabel = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPointer<QWidget> m_alarmBar;
    QPointer<QWidget> m_overviewMap;
    std::unique_ptr<HelpLauncher> m_helpLauncher;
};
