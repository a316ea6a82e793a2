// Copyright (c) Vistrel developers
#include "shell/logonsession.h"

#include "data/messagekind.h"
#include "data/privileges.h"

#include "shell/event.h"
#include "shell/konfex.h"
#include "shell/logging.h"
#include "shell/login.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "records/serverversiontag.h"
#include "ui/prompter.h"
#include "ui/updatedialog.h"

#include <utility>

namespace konfex {

namespace {
constexpr int stationConfigurationsMessage = 371;
} // namespace

// Only references are kept, so the window, store, relay and both areas must outlive this object;
// even the destructor still uses the relay.
LogOnSession::LogOnSession(Konfex &window, DBMemory &store, RequestRelay &relay,
                           MainAreaHandler &workArea, TreeViewHandler &tree)
    : m_window(window)
    , m_store(store)
    , m_relay(relay)
    , m_workArea(workArea)
    , m_tree(tree)
{}

LogOnSession::~LogOnSession()
{
    deleteLink();
}

void LogOnSession::setServer(const QString &address, quint16 port)
{
    m_serverAddress = address;
    m_serverPort = port;
}

// On a cancel it returns false and leaves both outputs untouched. A runner that was set replaces
// the dialog completely, including the saving of the server settings to the ini file.
bool LogOnSession::runLoginDialog(QString *name, QString *password)
{
    if (m_loginRunner)
        return m_loginRunner(m_window, name, password);
    Login dialog(m_window.lastUser(), &m_window);
    dialog.setIniFile(m_window.iniFile());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return false;
    *name = dialog.userName();
    *password = dialog.takePassword();
    return true;
}

void LogOnSession::logInOrOut()
{
    // A user level of 1 or more counts as logged on, so the same command then logs off and does
    // not go on to a new log-on.
    if (m_store.userLevel() >= 1) {
        logOff();
        return;
    }
    QString message;
    QString name;
    QString password;
    if (runLoginDialog(&name, &password)) {
        // The dialog saved the typed server before it closed, so reading the file again picks up
        // changes made there. A missing port reads as 0, and a missing last user keeps the name
        // the window already has.
        const IniFile file(m_window.iniFile());
        setServer(file.text(QStringLiteral("TCPIPAddress")),
                  quint16(file.value(QStringLiteral("TCPIPPort"), 0).toUInt()));
        m_window.setLastUser(file.text(QStringLiteral("Logon/LastUser"), m_window.lastUser()));
        // A failed link gives only a message; loggingOn is emitted in both cases, because it tells
        // that the dialog was accepted, not that the log-on worked.
        if (!logOn(name, password))
            message = Konfex::tr("Konfex is not connected to the Tarnel");
        password.fill(QLatin1Char(' '));
        emit loggingOn();
    } else {
        message = QStringLiteral("Cancel of user validation");
    }
    if (!message.isEmpty() && m_window.eventPanel())
        m_window.eventPanel()->addInfo(message);
}

// The relay lets go of the link before it is destroyed, so it never holds a pointer to a deleted
// client. The receivers are passed back unchanged.
void LogOnSession::deleteLink()
{
    m_relay.setLink(nullptr, m_relay.receivers());
    m_link.reset();
}

// Starts from a clean state: windows close without keeping unsent edits, and the old link goes
// before the new one is made. True means that the request was queued, not that the user was
// accepted. After false the unopened link stays in place until the next deleteLink.
bool LogOnSession::logOn(const QString &name, const QString &password)
{
    m_workArea.closeAllWindows(MainAreaHandler::UnsentEdits::Discard);
    deleteLink();
    m_link = std::make_unique<TcpClient>(&m_store, m_serverPort, m_serverAddress, &m_window);
    TcpClient *client = m_link.get();
    m_relay.setLink(client, m_relay.receivers());
    if (!client->isConnected())
        return false;
    m_widgetRef = client->registerWidget(&m_window);
    m_treeWidgetRef = client->registerWidget(&m_tree);
    m_workAreaWidgetRef = client->registerWidget(&m_workArea);
    // The references exist only after registration, so the relay is given the link a second time,
    // now with the new receivers.
    m_relay.setLink(client, {m_widgetRef, m_treeWidgetRef, m_workAreaWidgetRef});
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    const QString cipheredName = cipher.encryptToString(name);
    const QString cipheredPassword = cipher.encryptToString(password);
    const qint16 widgetRef = m_widgetRef;
    // The call runs later from the event loop of the client's thread, so everything is captured by
    // value and nothing refers to this object. Only the ciphered name and password travel along.
    // If the client is destroyed first, Qt drops the call.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, cipheredName, cipheredPassword] {
            client->Login(widgetRef, cipheredName, cipheredPassword,
                          QLatin1String(Konfex::versionTag));
        },
        Qt::QueuedConnection);
    m_logOnAnswerAwaited = true;
    qCInfo(lcKonfexShell) << "log-on sent to port" << m_serverPort;
    if (m_window.eventPanel())
        m_window.eventPanel()->addInfo(Konfex::tr("User validation"));
    return true;
}

// The XML mode is set first, because rights and requestTree depend on it. The exchange uses up the
// awaited flag: the first tag after logOn sees true, a second one sees false and cannot open the
// update dialog.
void LogOnSession::checkVersionTag(const QString &tarnelVersionTag)
{
    const ServerVersionTag tag(tarnelVersionTag);
    m_store.setXmlMode(tag.isTarnelDllServer());
    const bool ownLogOn = std::exchange(m_logOnAnswerAwaited, false);
    const bool mayUpdate = m_store.hasPrivilege(privilege::update, privilege::levelWrite);
    if (tag.offersUpdate() && mayUpdate && !ownLogOn)
        qCWarning(lcKonfexShell) << "an update offered outside a log-on is ignored";
    if (tag.offersUpdateTo(mayUpdate, ownLogOn) && m_link) {
        const IniFile file(m_window.iniFile());
        UpdateDialog dialog(UpdateDialog::Program::Konfex, UpdateDialog::ServerLink::of(m_link.get()),
                            quint16(m_store.userId()),
                            file.text(QStringLiteral("Update/ClientSHA256")), &m_window);
        Prompter::instance().exec(dialog);
    }
    // A conflict is only a warning; the session goes on.
    if (tag.conflictsWith(QLatin1String(Konfex::versionTag)))
        m_window.Messagebox(Konfex::tr("Versionconflict (%1 <-> %2)\nPossibly not all functions "
                                       "will work correctly")
                                .arg(tag.version(), QLatin1String(Konfex::versionTag)),
                            messagekind::warning);
}

void LogOnSession::userAccepted()
{
    // The log-on answer has been taken, with or without a version tag.
    m_logOnAnswerAwaited = false;
    // The request is queued under the work area's reference. The frame is told through loggedOn
    // before the relay announces the rights.
    if (TcpClient *client = m_link.get()) {
        const qint16 ref = m_workAreaWidgetRef;
        QMetaObject::invokeMethod(
            client, [client, ref] { client->RequestTemplateList(ref, 0); },
            Qt::QueuedConnection);
    }
    emit loggedOn();
    m_relay.announceRights();
}

// A snapshot of the store at the time of the call, so it must be read again after the user or the
// XML mode changes. Two tests are used: "can" asks for a given level, while "any" accepts whatever
// is not the none level. Station import shows the difference in levels: reading is enough for the
// overview, but importing needs the write level and a user without an area.
LogOnSession::Rights LogOnSession::rights() const
{
    const auto can = [this](int privilege, int level) {
        return m_store.hasPrivilege(privilege, level);
    };
    const auto any = [this](int privilege) {
        return !m_store.hasPrivilege(privilege, konfex::privilege::levelNone);
    };
    const UserRecord &user = m_store.user();
    Rights rights;
    rights.uploadTemplate = can(privilege::uploadTemplate, privilege::levelWrite);
    rights.importStations =
        user.hasNoArea() && can(privilege::stationImport, privilege::levelWrite);
    rights.iniConfigurator = can(privilege::iniConfigurator, privilege::levelRead);
    rights.trendSettings = can(privilege::trendSettings, privilege::levelWrite);
    rights.userSettings = can(privilege::userSettings, privilege::levelWrite);
    rights.overview = can(privilege::stationImport, privilege::levelRead);
    rights.stationList = any(privilege::stationList);
    rights.ciwEditor = any(privilege::ciw);
    rights.userEditor = can(privilege::ciw, privilege::levelWrite);
    rights.autoReport = any(privilege::autoReport);
    rights.blockSettings = can(privilege::blockSettings, privilege::levelWrite);
    rights.newStationVisible = !m_store.xmlMode();
    rights.newStationWrite = can(privilege::stations, privilege::levelWrite);
    rights.allAreas = user.area() == 0;
    return rights;
}

// Does nothing without a link. Both requests carry the tree's reference, not the window's, and the
// mode set by checkVersionTag picks which one is sent.
void LogOnSession::requestTree()
{
    TcpClient *client = m_link.get();
    if (!client)
        return;
    const qint16 ref = m_treeWidgetRef;
    const qint16 compression = m_relay.compression();
    if (m_store.xmlMode()) {
        QMetaObject::invokeMethod(
            client,
            [client, ref, compression] {
                client->request3QInts(stationConfigurationsMessage, ref, 0, 0, compression);
            },
            Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        client, [client, ref, compression] { client->RequestStationList(ref, compression); },
        Qt::QueuedConnection);
}

// Unlike logOff this leaves the store alone and emits no signal; it also closes the windows
// without asking for unsent edits to be discarded.
void LogOnSession::connectionLost()
{
    m_workArea.closeAllWindows();
    deleteLink();
    m_tree.clearTree();
}

// The store is emptied first and the link removed before loggedOff, as that signal promises. The
// rights and pending actions are announced last, when the user's data are already gone.
void LogOnSession::logOff()
{
    m_store.clear();
    m_store.user().clear();
    m_workArea.closeAllWindows(MainAreaHandler::UnsentEdits::Discard);
    m_workArea.clearStationData();
    deleteLink();
    m_tree.clearTree();
    emit loggedOff();
    m_relay.announceRights();
    m_relay.announcePendingActions();
}

} // namespace konfex
