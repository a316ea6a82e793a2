// Copyright (c) Vistrel developers
#pragma once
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
/// store's answers. Other windows reach it mostly by slot name: the slot names and argument
/// types below are a contract that fails silently at run time when broken, and each slot
/// hands its call to the part that does the work.
class MainWindow : public QMainWindow
{
    Q_OBJECT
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
    void addTrendConfiguration(const QString &name);
    void addReportConfiguration(const QString &name);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    /// The settings were read anew from another ini file.
    void configurationChanged();
    /// Open TOF pictures re-evaluate their objects.
    void updateWidgets1();

public slots:
    void writeSettings();

    // Progress of long requests: any percentage outside 0..100 ends the display.
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    /// iSoort 2 warning, 3 critical, 4 question, else information; one Ok button.
    void Messagebox(const QString &melding, int iSoort);

    void OpenAboutBox();
    /// Has the open TOF pictures re-evaluate their objects (signal `updateWidgets1`).
    void updateTofWidgets();
    // Kept for the windows that still call them; they have nothing to do.
    void OpenCalendar();
    void OpenSmartCalendar();
    void showDocument();
    void showDocumentation(const QString &page);
    void loadStyleSheet();

    // Frame and sub-windows.
    void updateWindowMenu();
    void closeTab(int i);
    void SubWindowActivated(QMdiSubWindow *msw);
    void SetGadgetsVisible(bool bVisible);
    void TreeviewDone();
    void closeAllSubWindows();
    void closeActiveSubWindow();
    void setActiveSubWindow(QWidget *window);
    void showMap(bool bShow);

    // Docks and panels.
    void OpenTreeview();
    void showTreeview(bool bShow);
    void toggleAlarmBalk(bool b);
    void UpdateGadgets(int iLokRef);
    void updateStationInfo(const QString &s);

    // The overview map.
    void moveMapCoords(qreal x, qreal y, quint16 zoom);
    void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon);
    void pinPointStation(qint16 lokRef);

    // Log-on and connection.
    void loginPressed();
    void Connecttcpip(bool bConnectToAlternateServer);
    void Connecttcpip();
    void disConnecttcpip();
    void connectedToServer();
    void disconnectedFromServer();
    void connectionError(QAbstractSocket::SocketError errorcode);
    void CheckVersionTag(const QString &tarnelVersionTag);
    void setUserPreferences();
    void checkAutoLogOff();
    void TCPIPConnectionClosed();
    void UpdateStatusBar(bool connected);
    void RequestAlarmPrioDescription();
    void RequestReportXML(const QString &reportParameters);
    /// Stores the overview map's layer list in the user's record and sends the record.
    void saveUserWmsLayers(const QString &layers);
    void commandResetConnection(quint16 userref, qint16 stationref);
    void clearCache();

    // Answers to the main window's own requests.
    void responseAccountPrivileges(const QString &privileges);
    void responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc);
    void ResponseUpdateUser(quint16 iAction, const QString &user, qint16 iStatus);
    void ResponseReportXML(qint16 iCompressie, const QByteArray &reportData);

    // Module windows: each brings an open window of its title to the front or builds one in a
    // new tab. A module without a registered creator opens nothing (a debug line says so).
    void options();
    void OpenEventList();
    void OpenEventList(int iLokNr);
    void OpenAlarmList();
    void OpenAlarmList(int iLokRef);
    void OpenSuspendAlarm();
    void OpenSuspendAlarm(int iLokNr);
    void OpenTrendModule();
    void OpenTrendModule(const QString &trendItem);
    void OpenRapportModule();
    void OpenRapportModule(const QString &ReportItem);
    void OpenStdRapportModule(const QString &ReportItem);
    void OpenLogboek();
    void OpenLogboek(const QString &category);
    void OpenDienstRooster();
    void OpenCommAnalyse();
    void OpenAnalyseTool();
    void OpenAnalyseToolDesign();
    void OpenNorloMonitor();
    void OpenAlarmMonitor();
    void OpenAlarmMonitor(qint16 iLokRef, const QString &stamp, const QString &metaTag);
    void OpenAlarmAnalysis(qint16 iLokRef, const QString &stamp, const QString &metaTag);
    void OpenAlarmPriorities(int iLokNr);
    void OpenChannelList(int iLokNr);
    void OpenBlockWidget(const QString &stations);
    void OpenSMSFunction();
    void OpenValidation();
    void OpenBluePrintConfig();
    void OpenBluePrint(int iLokRef);
    void OpenDashboard();
    void OpenPicture(const QString &picture);
    void OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest);
    void OpenSubPicture(const QString &q, QWidget *parent);
    void closeTofWidget(const QString &toClose);
    void closeSvgWidget(const QString &toClose);
    void findNextStation(int iLokRef);
    void findPrevStation(int iLokRef);
    void OpenFeltrix();
    void OpenMaintenanceSettings();
    void OpenLumaExportWeb();
    void OpenWeatherInfo();
    void OpenLumaData(int iLokRef);
    void OpenLumaData(const QString &bagId, const QString &name);
    void OpenUserSettings();
    void OpenUserRoles();
    void OpenNewsFlash();
    void OpenNewsFlash(const QString &fileName, qint16 iCompressie, const QByteArray &qbaData);
    void processMenuItem(const QString &command, const QString &param);
    // Setpoints. The forms without a right check the setpoint right (privilege 7, write);
    // callers that change a tag under another right name it, with the station it concerns
    // (0: the user's own rights). Values outside a given minimum and maximum are refused.
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station);
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max);
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min);
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText);
    void sendSetpoint(const QString &tagRef, const QString &value);
    void sendSetpoint(const QStringList &sendList, int privilege, int station);
    void sendSetpoint(const QStringList &sendList);
    void askvalSetpoint(const QString &sendTo, const QString &formulaToAppend);

protected:
    void changeEvent(QEvent *event) override;

private:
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
