// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "shell/logonsession.h"
#include "workarea/programhost.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

#include <memory>

class ConfigurationStatus;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QTranslator;
namespace Ui {
class KonfexClass;
}

namespace konfex {
class Event;
class KonfexAreaHost;
class Login;
class MainAreaHandler;
class RequestRelay;
class ServerFiles;
class TreeViewHandler;
class WorkAreaForwards;
} // namespace konfex

/// The configuration program's main window: the frame with the configuration tree, the work
/// area and the event panel. Nothing connects at start; its log-on session makes a new server
/// link at each log-on and deletes it at the log-off. Slots with capitalised or Dutch names are
/// reached by name from the server link and other windows, so their names and argument types
/// are fixed; those of the log-on pass the answer on to the session.
class Konfex : public QMainWindow, public konfex::ProgramHost
{
    Q_OBJECT
    Q_INTERFACES(konfex::ProgramHost)
public:
    explicit Konfex(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~Konfex() override;

    QString iniFile() const override { return m_iniFile; }
    QString tcpipAddress() const { return m_session->serverAddress(); }
    quint16 tcpipPort() const { return m_session->serverPort(); }
    qint16 compressie() const { return m_compressie; }
    QString tempDir() const override;
    /// The files the user asked the server for and their answers.
    konfex::ServerFiles &serverFiles();
    konfex::DBMemory &dataStore() override { return m_dataStore; }
    konfex::TreeViewHandler *treeViewHandler() const { return m_treeViewHandler.get(); }
    qint16 widgetRef() const override { return m_session ? m_session->widgetRef() : 0; }
    konfex::MainAreaHandler *mainAreaHandler() const { return m_mainAreaHandler.get(); }
    /// Checks, packs and sends the windows' requests over the link of this log-on.
    konfex::RequestRelay &requestRelay() const override { return *m_relay; }
    /// Takes another receiver of the work area's forwards (not owned; outlives the window).
    void setMainAreaReceiver(konfex::WorkAreaForwards *receiver) { m_mainAreaReceiver = receiver; }
    /// The server's report on the configuration actions and the count of open ones.
    ConfigurationStatus &configurationStatus() override;
    /// Makes dir the output folder of fetched files and writes it into the ini file.
    void setTempDir(const QString &dir) override;
    /// Uploads a station backup archive into a station position (message 310); a cancelled or
    /// unusable choice sends nothing.
    void sendStationBackup(const QString &fileName, int position, quint16 whatToImport) override;

    /// Makes path the ini file in use and reads every setting but the geometry from it.
    void setConfiguration(const QString &path);
    /// Takes over translator (may be null) after removing and deleting the one held.
    void setTranslator(QTranslator *translator);
    void setLoginRunner(konfex::LogOnSession::LoginRunner runner)
    {
        m_session->setLoginRunner(std::move(runner));
    }
    /// The ini file that the first argument holding "-f:" and ending in ".ini" names (the text
    /// after the marker); fallback when none does.
    static QString iniFileFromArguments(const QStringList &arguments, const QString &fallback);

public slots:
    void logInLogOut();
    void requestPelgrinParam();
    void importCIWInformation();
    void exportStationToXML(qint16 stationRef, QString fileName, qint16 iWhatToExport);
    // Forwards to the work area.
    void deleteStationWindows(QString stationRef);
    void stationWizard(int itemCnt, bool bNewStation, QString stationRef);

    // Tool windows of the work area, selected in the tree as well.
    void showCIWEditor();
    void showUserEditor();
    void showAutoReportSettings();
    void showBlockSettings();

    // Dialogs that other areas build (workarea/dialogcreators.h).
    void uploadTemplate();
    void requestCommunicatorParam();
    void requestAlarmHandlerParam();
    void requestLogFile();
    void manageUserTypes();
    void manageGroups();
    void userOverview();
    void importStation();
    void importStations();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Reached by name only: the answers the server sends under the main window's reference,
    // and the requests the answer table repeats.
    void setUserPreferences();
    void CheckVersionTag(QString tarnelVersionTag);
    void UpdateStatusBar(bool connected);
    void Messagebox(QString melding, int iSoort);
    void commandSpocStatus(qint16 iCompressie, QByteArray statusList);
    void ResponseExportStationToXML(QString fileName, QByteArray baFile);
    void responseSaveCiwInfo(QString fileName, qint16 iStatus);
    void responseSaveBlokkeer(qint16 iStatus);
    void OpenTreeview();
    void disConnecttcpip();
    void updateProgressBar(int value) override;
    void deleteStation(quint16 stationRef);
    void CommandUpdateStation(QString toSend);
    /// Answer 191 to the main window's own request: the program's list in its dialog, sent back
    /// (192) when it was changed and the user may write it.
    void responseProgramParamList(qint16 iCompressie, QByteArray programList, QString application);
    void RequestTemplateList();
    void responseSaveDgIni(QString dbRef, qint16 iStatus);

    // Files the server hands over, written into the output folder (konfexserverfiles.cpp).
    void responseLogFile(QString fileName, qint16 iCompressie, QByteArray baFile);
    void responseDatabaseFile(qint16 iCompressie, QString fileName, QByteArray baFile);
    void ResponseConfigurationBackup(QString fileName, qint16 iCompressie, QByteArray baFile,
                                     qint16 iStatus);
    void ResponseImportStationBackup(QString fileName, qint16 iLokRef, qint16 iStatus);
    void responseDataDump(qint16 iStatus, QString relFileName);

    // Forwards to the work area.
    void mainScreenFactory(QString stationRef, int infoType, bool bTonen);
    void mainScreenFactory(QString stationRef, int infoType);
    void deleteConfigStationWindows(qint16 iStationRef, QString stationId, QString stationName);
    void deleteConfigStationWindows(qint16 stationRef);
    void requestRequeryStation(QString stationRef);
    void requestAddStation(QString stationRef);
    void responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo);
    void responseBlokkeer(qint16 icompressie, QByteArray baCIWInfo);
    void ResponseTemplateList(qint16 iCompressie, QByteArray templateList);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus);
    void responseDgIni(qint16 icompressie, QString dbRef, QByteArray iniData);

    // Forwards to the configuration tree.
    void addNewStation(QString station);
    void fillStationAddress(qint16 iCompressie, QByteArray toRecv);
    void fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef, QByteArray toRecvPhoto);
    void UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList);
    void ResponseDeleteStation(quint16 iLokRef, qint16 isGelukt);

    void showCSVEditor();
    void OpenAboutBox();

private:
    // The log-on dialog, the log-on session and the adapter of the tree and the work area are
    // the window's own parts.
    friend class konfex::KonfexAreaHost;
    friend class konfex::LogOnSession;
    friend class konfex::Login;

    /// The version tag this program sends with its log-on and compares with the server's.
    static constexpr char versionTag[] = "Release 7.2.1";

    // The program as its areas' windows see it.
    QWidget *dialogParent() override { return this; }
    qint16 compression() const override { return m_compressie; }
    void expectServerFile(konfex::ServerFileRequests::Kind kind, const QString &name) override;
    void message(const QString &text, int kind) override { Messagebox(text, kind); }
    void showStationWindow(const QString &stationRef, int infoType) override;
    void userUpdated(quint16 action, const QString &user, qint16 status) override
    {
        ResponseUpdateUser(action, user, status);
    }
    void userAdminListSaved(konfex::UserAdminList list) override;
    /// True when the logged-on user's area ("USER KIND") is 0.
    bool userKindIsZero() const override;
    /// Open actions or stations whose last action failed.
    bool configurationActionsPending() const override;

    konfex::Event *eventPanel() const { return m_eventPanel; }
    /// Advances the status bar's progress by one step, hidden when that reaches the end.
    void stepProgressBar();

    bool rememberLastUser() const { return m_rememberLastUser; }
    QString lastUser() const { return m_lastUser; }
    void setLastUser(const QString &name) { m_lastUser = name; }
    /// Receives the work area's forwards: the work area, or another receiver set for a test.
    konfex::WorkAreaForwards *mainAreaReceiver() const;
    /// Passes the call on to the work area after the event in hand.
    void toWorkArea(std::function<void(konfex::WorkAreaForwards &)> call);
    /// Opens (or raises) a tool window of the work area and selects its entry in the tree.
    void openToolWindow(const QString &label);
    void retranslate();

    // Menu entries only.
    void convertWVKBigList();
    void newStation();
    void showOverview();
    void defaultTrendSettings();
    void trendMetaTags();

    /// Packs the directory into a zip archive at archivePath with the template name as its
    /// comment and sends it (message 147); the archive file is removed again. False when it
    /// could not be packed.
    bool sendTemplateDirectory(const QString &directory, const QString &archivePath,
                               const QString &templateName);
    /// Asks whether the work area's unsent edits may go; true when there are none.
    bool confirmDiscardUnsentEdits();
    void createActions();
    void createMenus();
    void createStatusBar();
    void createToolBars();
    void createHandlers(QWidget *parent);
    void readSettings(bool withGeometry);
    /// The frame of a logged-on user: language, log-off entry, rights, user and account type.
    void showLoggedOn();
    void showLoggedOff();
    QAction *addAction(QAction **member, const char *icon, void (Konfex::*slot)());

    std::unique_ptr<Ui::KonfexClass> m_ui;
    konfex::DBMemory m_dataStore;
    std::unique_ptr<konfex::RequestRelay> m_relay;
    std::unique_ptr<konfex::ServerFiles> m_serverFiles;
    std::unique_ptr<ConfigurationStatus> m_configurationStatus;
    konfex::Event *m_eventPanel = nullptr;
    std::unique_ptr<konfex::KonfexAreaHost> m_areaHost;
    std::unique_ptr<konfex::TreeViewHandler> m_treeViewHandler;
    std::unique_ptr<konfex::MainAreaHandler> m_mainAreaHandler;
    konfex::WorkAreaForwards *m_mainAreaReceiver = nullptr;
    /// Made after the areas registered; it holds the link of each log-on.
    std::unique_ptr<konfex::LogOnSession> m_session;
    std::unique_ptr<QTranslator> m_translator;

    QAction *loginAction = nullptr;
    QAction *uploadTemplateAction = nullptr;
    QAction *newStationAction = nullptr;
    QAction *stationListAction = nullptr;
    QAction *ciwEditorAction = nullptr;
    QAction *userEditorAction = nullptr;
    QAction *autoReportAction = nullptr;
    QAction *communicatorAction = nullptr;
    QAction *alarmHandlerAction = nullptr;
    QAction *pelgrinAction = nullptr;
    QAction *defaultTrendSettingsAction = nullptr;
    QAction *trendMetaTagsAction = nullptr;
    QAction *manageUserTypesAction = nullptr;
    QAction *manageGroupsAction = nullptr;
    QAction *userOverviewAction = nullptr;
    QAction *blockSettingsAction = nullptr;
    QAction *fetchLogFilesAction = nullptr;
    QAction *importStationAction = nullptr;
    QAction *importStationsAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *showOverviewAction = nullptr;
    QAction *convertBigListAction = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *settingsMenu = nullptr;
    QMenu *toolsMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QMenu *iniConfiguratorMenu = nullptr;
    QMenu *trendSettingsMenu = nullptr;
    QMenu *userSettingsMenu = nullptr;
    QToolBar *editorsToolBar = nullptr;
    QToolBar *informationToolBar = nullptr;
    QToolBar *stationsToolBar = nullptr;
    QLabel *connectionLabel = nullptr;
    QPointer<QLabel> userLabel;
    QPointer<QLabel> authorisationLabel;
    QProgressBar *progressBar = nullptr;

    QString m_iniFile = QStringLiteral("./konfex.ini");
    qint16 m_compressie = 0;
    bool m_rememberLastUser = true;
    QString m_lastUser;
};
