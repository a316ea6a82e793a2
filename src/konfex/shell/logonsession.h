// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Konfex;

namespace konfex {
class DBMemory;
class MainAreaHandler;
class RequestRelay;
class TcpClient;
class TreeViewHandler;

/// The log-on road of the configuration program: the Login dialog, the link of each log-on,
/// the log-on request, the version check, the user's rights on the menus, the tree request and
/// the log-off. The main window owns it, made after the window and its areas; the window frames
/// what it says: it takes the user in on `loggedOn` and shows the logged-off state on
/// `loggedOff`.
class LogOnSession : public QObject
{
    Q_OBJECT
public:
    /// Runs the Login dialog; the log-on road calls it, tests replace it.
    using LoginRunner = std::function<bool(Konfex &window, QString *name, QString *password)>;

    /// What the user's rights allow of the menus and tool bars, read when the user is in.
    struct Rights
    {
        bool uploadTemplate = false;
        bool importStations = false;
        /// The three menus and their entries; a menu is only ever enabled by its right, the
        /// log-off disables it.
        bool iniConfigurator = false;
        bool trendSettings = false;
        bool userSettings = false;
        bool overview = false;
        bool stationList = false;
        bool ciwEditor = false;
        bool userEditor = false;
        bool autoReport = false;
        bool blockSettings = false;
        bool newStationVisible = false;
        /// Without the write right the entry is disabled; with it, it is enabled for a user of
        /// every area and otherwise left as it is.
        bool newStationWrite = false;
        bool allAreas = false;
    };

    /// The window's areas are registered with the link at each log-on; none is owned.
    LogOnSession(Konfex &window, DBMemory &store, RequestRelay &relay, MainAreaHandler &workArea,
                 TreeViewHandler &tree);
    ~LogOnSession() override;

    /// The link of this log-on; null before the first and after the log-off.
    TcpClient *link() const { return m_link.get(); }
    /// The main window's reference on the link.
    qint16 widgetRef() const { return m_widgetRef; }
    QString serverAddress() const { return m_serverAddress; }
    quint16 serverPort() const { return m_serverPort; }
    void setServer(const QString &address, quint16 port);
    void setLoginRunner(LoginRunner runner) { m_loginRunner = std::move(runner); }

    /// Logs off a logged-on user; else runs the Login dialog and logs on.
    void logInOrOut();
    /// Makes a new server link and sends the log-on; false when the link did not open.
    bool logOn(const QString &name, const QString &password);
    void checkVersionTag(const QString &tarnelVersionTag);
    /// The log-on answer let the user in: the template list is asked for and the frame shows
    /// the user and the rights.
    void userAccepted();
    Rights rights() const;
    /// Asks for the stations (or the station configurations in XML mode).
    void requestTree();
    /// The link dropped: the windows and the tree go.
    void connectionLost();
    void logOff();

signals:
    /// The Login dialog was accepted: the tool bars take part again.
    void loggingOn();
    void loggedOn();
    /// The store is empty and the link gone.
    void loggedOff();

private:
    bool runLoginDialog(QString *name, QString *password);
    void deleteLink();

    Konfex &m_window;
    DBMemory &m_store;
    RequestRelay &m_relay;
    MainAreaHandler &m_workArea;
    TreeViewHandler &m_tree;
    std::unique_ptr<TcpClient> m_link;
    LoginRunner m_loginRunner;
    QString m_serverAddress;
    quint16 m_serverPort = 0;
    qint16 m_widgetRef = 0;
    qint16 m_treeWidgetRef = 0;
    qint16 m_workAreaWidgetRef = 0;
    /// Our log-on request is out and its answer not yet taken: only that answer may offer an
    /// update.
    bool m_logOnAnswerAwaited = false;
};

} // namespace konfex
