// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/datastorelogonuser.h"
#include "shell/displaysettings.h"
#include "shell/modulefactory.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class HelpLauncher;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QTranslator;
class QVBoxLayout;

/// The operator display's one top-level window. It owns the server link and the live data
/// store for the program's life, reads its ini file, and frames every module in a tabbed MDI
/// area with menus, tool bars, docks and a status bar. Other windows reach it mostly by slot
/// name: the slot names and argument types below are a contract that fails silently at run
/// time when broken.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    /// The server link reads the compression setting of its parent under this name.
    Q_PROPERTY(qint16 Compressie READ compressionLevel)
public:
    /// Whether the constructor opens the log-on at once, as the program does; tests say Later.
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
    /// The gadgets beside a station picture, in the order they are updated.
    enum class Gadget { Duty, Photo, Link, Communication, Map, Count };

    /// The release this program is: sent with every log-on, compared with the server's version
    /// and shown in the about box.
    static constexpr char releaseText[] = "Release 7.2.1";

    /// Runs the offer of a newer display program for the version check and returns the
    /// dialog's result: 1 or 0 continue the log-on, anything else stops it (the update runs).
    using UpdateOffer = std::function<int(MainWindow &window)>;
    /// Builds the countdown shown before an automatic log-off, run modally through the
    /// prompter: accepted means "Extend", anything else logs off.
    using LogOffCountdown = std::function<std::unique_ptr<QDialog>(int seconds, QWidget *parent)>;

    /// `arguments`: the command line, program first ("-f:<file>.ini", "-design").
    explicit MainWindow(const QStringList &arguments, LogOn logOn = LogOn::AtStart,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Makes the resources of the window (icons, style sheet) available; `main` calls it before
    /// it sets the application icon.
    static void initResources();

    TcpClient &client() { return m_client; }
    /// The creators of the module windows; the areas below the shell register theirs at start.
    ModuleFactory &modules() { return m_modules; }
    DBMemory &dataStore() { return m_dataStore; }
    const DBMemory &dataStore() const { return m_dataStore; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QAction *action(Action which) const { return m_actions[size_t(which)]; }
    QToolBar *toolBar(ToolBar which) const { return m_toolBars[size_t(which)]; }
    QMenu *menu(Menu which) const { return m_menus[size_t(which)]; }
    QDockWidget *dock(Dock which) const { return m_docks[size_t(which)]; }
    QLabel *userLabel() const { return m_userLabel; }
    QLabel *authorisationLabel() const { return m_authorisationLabel; }
    QLabel *progressLabel() const { return m_progressLabel; }
    QProgressBar *progressBar() const { return m_progressBar; }
    /// The overview map; it outlives its sub-window.
    QWidget *overviewMap() const { return m_overviewMap; }
    /// Gadgets are made at log-on; null before.
    void setGadget(Gadget which, QWidget *gadget) { m_gadgets[size_t(which)] = gadget; }
    /// Builds a gadget at log-on with the window's link and store and the window as parent.
    using GadgetCreator = std::function<QWidget *(MainWindow &window)>;
    /// The area that holds a gadget registers its creator at start; the log-on builds the
    /// gadgets of the user's list that have one.
    void setGadgetCreator(Gadget which, GadgetCreator creator)
    {
        m_gadgetCreators[size_t(which)] = std::move(creator);
    }
    QWidget *gadget(Gadget which) const { return m_gadgets[size_t(which)]; }
    QWidget *alarmBar() const { return m_alarmBar; }
    /// Puts the alarm bar below the MDI area, hidden until it is asked for.
    void setAlarmBar(QWidget *alarmBar);
    qint16 widgetRef() const { return m_widgetRef; }

    // Log-on state, read and written by the log-on dialog.
    bool useAlternateServer() const { return m_useAlternateServer; }
    void setUseAlternateServer(bool use) { m_useAlternateServer = use; }
    /// The password as typed at the last log-on; held only until a re-log-on no longer needs
    /// it, and never logged.
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    /// The text of the last socket error; empty once a connection attempt starts.
    const QString &lastConnectionError() const { return m_lastConnectionError; }
    void setLastConnectionError(const QString &text) { m_lastConnectionError = text; }
    /// Set when the operator starts a log-on; cleared when the operator logs off.
    bool isLogOnInProgress() const { return m_logOnInProgress; }
    /// The server refused the last log-on: the log-on dialog offers the name again.
    bool wasLogOnRefused() const { return m_logOnRefused; }
    /// Runs while a user with an automatic log-off is logged on.
    const QTimer &autoLogOffTimer() const { return m_autoLogOffTimer; }
    QLabel *connectionLabel() const { return m_connectionLabel; }
    // The logged-on user and the station data, as other windows ask for them.
    /// The store's entry of the station key; an empty entry when the store lacks it.
    StationEntry station(const QString &key) { return m_dataStore.station(key); }
    QString userWmsLayers() const { return m_dataStore.user().wmsLayers(); }
    int userLevel() const { return m_dataStore.user().userLevel(); }
    int userId() const { return m_dataStore.user().id(); }
    /// True when every character is a decimal digit, and for an empty text.
    static bool isNumeric(const QString &text);

    // Names of saved trend and report configurations: "<station>_<rest>", shared when the
    // station part begins with "*".
    bool trendConfigurationExists(const QString &name) const;
    bool reportConfigurationExists(const QString &name) const;
    /// Records a configuration just saved and refreshes the tree's details of its station.
    void addTrendConfiguration(const QString &name);
    void addReportConfiguration(const QString &name);

    /// Until the update dialog is set, an offered update is declined and the log-on goes on.
    void setUpdateOffer(UpdateOffer offer) { m_updateOffer = std::move(offer); }
    /// Replaces the built-in countdown (a plain dialog with "Log off" and "Extend").
    void setLogOffCountdown(LogOffCountdown countdown) { m_logOffCountdown = std::move(countdown); }

    bool beingDestroyed() const { return m_beingDestroyed; }
    bool isDesignMode() const { return m_designMode; }
    /// The time of the last key or mouse-button press anywhere in the program.
    const QDateTime &lastActivity() const { return m_lastActivity; }
    /// The language of the texts in lower case ("en" before any translator is set).
    const QString &language() const { return m_language; }

    // Settings: the values of the ini file in use, changed by the log-on and Options dialogs.
    const DisplaySettings &settings() const { return m_settings; }
    DisplaySettings &settings() { return m_settings; }
    const QString &iniFileName() const { return m_iniFile; }
    /// Switches to another ini file and reads it; the connection and windows stay as they are.
    void setConfiguration(const QString &path);
    qint16 compressionLevel() const { return m_settings.compression; }
    int iconSize() const { return m_settings.iconSize; }
    QString tcpipAddress() const { return m_settings.tcpipAddress; }
    QString alternateTcpipAddress() const { return m_settings.alternateTcpipAddress; }
    QString mapProvider() const { return m_settings.mapType; }
    QString wmsBoundingBox() const { return m_settings.wmsBoundingBox; }
    QString wmsHost() const { return m_settings.wmsHost; }
    QString wmsSld() const { return m_settings.wmsSld; }
    QString wmsVersion() const { return m_settings.wmsVersion; }
    QString wmsFormat() const { return m_settings.wmsFormat; }
    QString wmsSrs() const { return m_settings.wmsSrs; }
    QString wmsExceptions() const { return m_settings.wmsExceptions; }
    QString wmsLayers() const { return m_settings.wmsLayers; }
    QString wmsStyle() const { return m_settings.wmsStyle; }
    QString wmsService() const { return m_settings.wmsService; }
    QString wmsDefaultLayer() const { return m_settings.wmsDefaultLayer; }
    QString wmstBoundingBox() const { return m_settings.wmstBoundingBox; }
    QString wmstHost() const { return m_settings.wmstHost; }
    QString wmstSld() const { return m_settings.wmstSld; }
    QString wmstVersion() const { return m_settings.wmstVersion; }
    QString wmstFormat() const { return m_settings.wmstFormat; }
    QString wmstSrs() const { return m_settings.wmstSrs; }
    QString wmstExceptions() const { return m_settings.wmstExceptions; }
    QString wmstLayers() const { return m_settings.wmstLayers; }
    QString wmstStyle() const { return m_settings.wmstStyle; }
    QString wmstService() const { return m_settings.wmstService; }
    QString wmstTileMatrixSet() const { return m_settings.wmstTileMatrixSet; }
    QString mapDefaultLatitude() const { return m_settings.mapDefaultLatitude; }
    QString mapDefaultLongitude() const { return m_settings.mapDefaultLongitude; }
    int mapDefaultZoomLevel() const { return m_settings.mapDefaultZoomLevel; }
    bool proxyEnabled() const { return m_settings.proxyEnabled; }
    QNetworkProxy::ProxyType proxyType() const { return m_settings.proxyType; }
    int proxyPort() const { return m_settings.proxyPort; }
    QString proxyHostName() const { return m_settings.proxyHostName; }
    QString proxyUsername() const { return m_settings.proxyUsername; }
    QString proxyPassword() const { return m_settings.proxyPassword; }

    /// Makes `translator` (may be null) the application's translator and the window its owner;
    /// the one held before is removed and deleted. `language` is stored in lower case.
    void setTranslator(std::unique_ptr<QTranslator> translator, const QString &language);

    /// Enables what the logged-on user may use and fills the user labels (after log-on).
    void applyLoggedOnState();
    /// Disables everything but log-on, help and the Info tool bar (before log-on, at log-off).
    void applyLoggedOffState();

    /// The first sub-window in creation order whose title is exactly `title`; null when none.
    QMdiSubWindow *findSubWindowByTitle(const QString &title) const;
    /// A maximised tab saying that the module is being implemented.
    void openPlaceholder(const QString &name);
    /// Docks a gadget on the right, hidden, without dock features.
    void addGadgetDock(QWidget *gadget, const QString &title);
    /// Centre and zoom level of the overview map; false when there is no map view.
    bool currentMapCoords(double *latitude, double *longitude, int *zoomLevel) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void writeSettings();

    // Progress of long requests: any percentage outside 0..100 ends the display.
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    /// iSoort 2 warning, 3 critical, 4 question, else information; one Ok button.
    void Messagebox(const QString &melding, int iSoort);

    void OpenAboutBox();
    // Kept for the windows that still call them; they have nothing to do.
    void updateTofWidgets();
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
    void readSettings();
    void applyTitle();
    void createMdiArea();
    void createActions();
    void createMenus();
    void createStatusBar();
    void createToolBars();
    void createDockWindows();
    void createOverviewMap();
    void retranslate();
    QDockWidget *createDock(Dock which, Qt::DockWidgetAreas allowed, const char *icon);
    QToolBar *addTopToolBar(ToolBar which);
    /// Takes the overview map out of the sub-window (the map lives on); false when the
    /// sub-window does not hold it.
    bool takeOverviewMapOut(QMdiSubWindow *subWindow);
    void closeSubWindow(QMdiSubWindow *subWindow);
    void setLogInOutState(bool loggedOn);
    /// The log-on dialog and the start of the connection; false when the operator cancels.
    bool openLoginDialog();
    /// After a refused log-on: the log-on dialog again, once the box saying why is closed.
    void offerLogOnAgain();
    /// Ends the session of the logged-on user: windows, store, rights, panels, language.
    void logOff();
    void resetLanguageToSystem();
    void armAutoLogOff();
    /// Builds the gadgets of the user's list (codes joined by "|"), each once, in its dock.
    void createGadgets(const QString &codes);
    /// Hands the server link (or none) to the panels that keep one.
    void handLinkToPanels(TcpClient *link);
    using AddName = void (DBMemory::*)(const QString &name);
    /// Adds a configuration name to the shared or the user's own list of the store.
    void recordConfiguration(const QString &name, AddName shared, AddName own);
    void fillUserLabels();
    /// Debug line of a slot whose window or service comes with a later change.
    void pending(const char *slot) const;

    // Opening module windows.
    /// When a module's progress text shows: before its window is built or once it is.
    enum class ProgressAt { Before, After };
    struct ModuleFrame
    {
        QString title; ///< empty: the window gives itself its title
        const char *icon = nullptr;
        const char *progress = nullptr; ///< a text of this class, translated when shown
        ProgressAt progressAt = ProgressAt::After;
    };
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
    void runDialog(ModuleDialog dialog);
    /// The station tree's current station; 0 without a tree or a station item.
    int currentTreeStation() const;
    void selectStationInTree(int station, const QString &picture);
    /// Hands a report item to the report templates window (see OpenRapportModule).
    void applyReportItem(QWidget *reports, const QString &item, const QString &configuration,
                         const QString &station, const QString &reportTemplate);
    /// True when the user may write the privilege, for the station when it is above 0.
    bool maySet(int privilege, int station) const;

    // The store comes first: the link keeps a guarded pointer to it from its construction on.
    DBMemory m_dataStore;
    DataStoreLogOnUser m_logOnUser{m_dataStore};
    TcpClient m_client;
    DisplaySettings m_settings;
    ModuleFactory m_modules;
    QString m_iniFile;
    bool m_designMode = false;
    qint16 m_widgetRef = 0;
    bool m_useAlternateServer = false;
    QString m_password;
    QString m_encipheredName;
    QString m_encipheredPassword;
    QString m_lastConnectionError;
    bool m_logOnInProgress = false;
    /// The log-on request is out and its answer has not let the user in yet.
    bool m_awaitingLogOnAnswer = false;
    bool m_logOnRefused = false;
    /// Message boxes open through `Messagebox`, and whether the log-on dialog waits for them.
    int m_messageBoxesOpen = 0;
    bool m_logOnAfterMessages = false;
    QTimer m_autoLogOffTimer;
    bool m_askingToLogOff = false;
    UpdateOffer m_updateOffer;
    LogOffCountdown m_logOffCountdown;
    bool m_beingDestroyed = false;
    QString m_language = QStringLiteral("en");
    std::unique_ptr<QTranslator> m_translator;
    QDateTime m_lastActivity;

    QMdiArea *m_mdiArea = nullptr;
    QVBoxLayout *m_centralLayout = nullptr;
    std::array<QAction *, size_t(Action::Count)> m_actions{};
    std::array<QMenu *, size_t(Menu::Count)> m_menus{};
    std::array<QToolBar *, size_t(ToolBar::Count)> m_toolBars{};
    std::array<QDockWidget *, size_t(Dock::Count)> m_docks{};
    std::array<QPointer<QWidget>, size_t(Gadget::Count)> m_gadgets{};
    std::array<GadgetCreator, size_t(Gadget::Count)> m_gadgetCreators{};
    QLabel *m_userLabel = nullptr;
    QLabel *m_authorisationLabel = nullptr;
    QLabel *m_connectionLabel = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPointer<QWidget> m_alarmBar;
    QPointer<QWidget> m_overviewMap;
    std::unique_ptr<HelpLauncher> m_helpLauncher;
};
