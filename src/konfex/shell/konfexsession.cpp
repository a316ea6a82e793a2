// Copyright (c) Vistrel developers
// The log-on road of the main window: the Login dialog, the link, the version check, the
// user's rights on the actions, the tree request and the log-off.
#include "shell/konfex.h"

#include "shell/event.h"
#include "shell/logging.h"
#include "shell/login.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "core/translationfiles.h"
#include "crypto/cipherkeys.h"
#include "data/configurationstatus.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/updatedialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolBar>
#include <QTranslator>

#include <utility>

namespace {
constexpr int stationConfigurationsMessage = 371;
constexpr int privTrendSettings = 3;
constexpr int privUserSettings = 21;
constexpr int privStationImport = 22;
constexpr int privStationList = 31;
constexpr int privCiw = 32;
constexpr int privNewStation = 33;
constexpr int privAutoReport = 35;
constexpr int privUploadTemplate = 36;
constexpr int privIniConfigurator = 37;
constexpr int privBlockSettings = 40;
constexpr int privUpdate = 42;
// Asked for in negated form: a user for whom hasPrivilege(x, levelNone) is true has no right on x.
// See any in applyRights.
constexpr int levelNone = 0;
constexpr int levelRead = 1;
constexpr int levelWrite = 2;

// Type 0 gives an empty text, which setUserPreferences takes as nothing to show. Numbers outside 0
// to 3, such as 7, are shown as "Custom".
QString accountTypeName(int type)
{
    enum { Administrator = 1, User = 2, Mechanic = 3 };
    switch (type) {
    case 0:
        return {};
    case Administrator:
        return Konfex::tr("Administrator");
    case User:
        return Konfex::tr("User");
    case Mechanic:
        return Konfex::tr("Mechanic");
    }
    return Konfex::tr("Custom");
}

/// A translator of the configuration program for code, or null when its file does not load.
QTranslator *loadedTranslator(const QString &code)
{
    // The caller becomes the owner of the pointer it gets. A translator that came out empty is
    // destroyed here and null returned, so callers have one test to make.
    std::unique_ptr<QTranslator> translator =
        TranslationFiles::load(code, QLatin1String(TranslationFiles::configurationProgram));
    return translator->isEmpty() ? nullptr : translator.release();
}
} // namespace

// Name and password are written when the dialog is accepted; after a cancel they are as the caller
// left them. A runner that has been set replaces the dialog altogether and has to keep to the same
// rule.
bool Konfex::runLoginDialog(QString *name, QString *password)
{
    if (m_loginRunner)
        return m_loginRunner(*this, name, password);
    konfex::Login dialog(m_lastUser, this);
    dialog.setIniFile(m_iniFile);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return false;
    *name = dialog.userName();
    *password = dialog.takePassword();
    return true;
}

// One action for both directions: a user level of 1 or higher means somebody is logged on and
// leads to logOff, a lower one leads to the login dialog. The question about unsent edits comes
// first in both cases, and refusing it leaves everything as it was.
void Konfex::logInLogOut()
{
    if (!confirmDiscardUnsentEdits())
        return;
    if (m_dataStore.userLevel() >= 1) {
        logOff();
        return;
    }
    QString message;
    QString name;
    QString password;
    if (runLoginDialog(&name, &password)) {
        // Read after the dialog has closed, and not before, so that the values the file holds by
        // then are used for the link. A missing port reads as 0; a missing last user keeps the
        // present one.
        const IniFile file(m_iniFile);
        m_tcpipPort = quint16(file.value(QStringLiteral("TCPIPPort"), 0).toUInt());
        m_tcpipAddress = file.text(QStringLiteral("TCPIPAddress"));
        m_lastUser = file.text(QStringLiteral("Logon/LastUser"), m_lastUser);
        if (!logOn(name, password))
            message = tr("Konfex is not connected to the Tarnel");
        // logOn has enciphered the password by the time it returns, and its queued call carries
        // the enciphered text, so the plain one can be overwritten here. Doing this before logOn
        // would send spaces.
        password.fill(QLatin1Char(' '));
        editorsToolBar->setEnabled(true);
        stationsToolBar->setEnabled(true);
    } else {
        message = QStringLiteral("Cancel of user validation");
    }
    if (!message.isEmpty() && m_eventPanel)
        m_eventPanel->addInfo(message);
}

// The relay has to let go of the link before the client is destroyed, or it would be left with a
// dangling pointer. Its receivers are kept; logOn replaces them when a new link is up.
void Konfex::deleteLink()
{
    m_relay->setLink(nullptr, m_relay->receivers());
    m_tcpClient.reset();
}

// True means that the log-on has been posted, not that the server accepted it: the answer arrives
// later, through CheckVersionTag and setUserPreferences. False means no connection; the new client
// then stays in place, unconnected.
bool Konfex::logOn(const QString &name, const QString &password)
{
    // Discards without asking, because logInLogOut has already put the question about unsent
    // edits.
    m_mainAreaHandler->closeAllWindows(konfex::MainAreaHandler::UnsentEdits::Discard);
    deleteLink();
    m_tcpClient =
        std::make_unique<konfex::TcpClient>(&m_dataStore, m_tcpipPort, m_tcpipAddress, this);
    konfex::TcpClient *client = m_tcpClient.get();
    // Set a first time with the old receivers so that the relay knows the client even if the
    // connection failed. The second call, after registration, gives it the references that belong
    // to this client.
    m_relay->setLink(client, m_relay->receivers());
    if (!client->isConnected())
        return false;
    // References are handed out by the client, so those of an earlier link cannot be reused. This
    // window, the tree and the work area each get their own, by which requests name the one that
    // is to have the answer.
    m_widgetRef = client->registerWidget(this);
    m_treeWidgetRef = client->registerWidget(m_treeViewHandler.get());
    m_mainAreaWidgetRef = client->registerWidget(m_mainAreaHandler.get());
    m_relay->setLink(client, {m_widgetRef, m_treeWidgetRef, m_mainAreaWidgetRef});
    m_mainAreaHandler->setServerLink(client, m_mainAreaWidgetRef);
    // Enciphered before posting, so that the queued call holds no readable name or password.
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    const QString cipheredName = cipher.encryptToString(name);
    const QString cipheredPassword = cipher.encryptToString(password);
    const qint16 widgetRef = m_widgetRef;
    // Posted to the client itself: if the link is deleted before delivery, Qt drops the log-on
    // with it.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, cipheredName, cipheredPassword] {
            client->Login(widgetRef, cipheredName, cipheredPassword,
                          QLatin1String(Konfex::versionTag));
        },
        Qt::QueuedConnection);
    // Marks the next version answer as the one to this log-on. CheckVersionTag takes the mark away
    // when it reads it, and setUserPreferences clears it for answers without a version tag.
    m_logOnAnswerAwaited = true;
    qCInfo(lcKonfexShell) << "log-on sent to port" << m_tcpipPort;
    if (m_eventPanel)
        m_eventPanel->addInfo(tr("User validation"));
    return true;
}

// The tag is either a bare version or "version|flag|kind". From "A|1|tarneldll" come version A, an
// update on offer and XML mode; from a plain "A" come no update and record mode. Parts that are
// missing read as empty.
void Konfex::CheckVersionTag(QString tarnelVersionTag)
{
    QString serverVersion = tarnelVersionTag;
    QString updateFlag;
    QString serverKind;
    if (tarnelVersionTag.contains(QLatin1Char('|'))) {
        const QStringList parts = tarnelVersionTag.split(QLatin1Char('|'));
        serverVersion = parts.value(0);
        updateFlag = parts.value(1);
        serverKind = parts.value(2);
    }
    // Set anew at each version answer. OpenTreeview chooses its request by it and applyRights the
    // visibility of the new station action, so this has to come before both.
    m_dataStore.setXmlMode(serverKind.compare(QLatin1String("TARNELDLL"), Qt::CaseInsensitive)
                           == 0);
    // Only the answer to our own log-on offers an update: the server cannot open the dialog
    // by pushing a log-on answer later.
    const bool ownLogOn = std::exchange(m_logOnAnswerAwaited, false);
    // Without write right on updates the flag is dropped before it is looked at, so such a user
    // gets neither the dialog nor the log line below. An empty or non-numeric flag counts as 0.
    if (!hasPrivilege(privUpdate, levelWrite))
        updateFlag.clear();
    if (updateFlag.toInt() == 1 && !ownLogOn) {
        qCWarning(lcKonfexShell) << "an update offered outside a log-on is ignored";
        updateFlag.clear();
    }
    if (updateFlag.toInt() == 1 && m_tcpClient) {
        const IniFile file(m_iniFile);
        UpdateDialog dialog(
            UpdateDialog::Program::Konfex, UpdateDialog::ServerLink::of(m_tcpClient.get()),
            quint16(m_dataStore.userId()), file.text(QStringLiteral("Update/ClientSHA256")), this);
        Prompter::instance().exec(dialog);
    }
    // Letter case does not matter. A difference leads to a warning and no more: the session goes
    // on with the server's version as it is.
    if (serverVersion.compare(QLatin1String(versionTag), Qt::CaseInsensitive) != 0)
        Messagebox(tr("Versionconflict (%1 <-> %2)\nPossibly not all functions will work "
                      "correctly")
                       .arg(serverVersion, QLatin1String(versionTag)),
                   2);
}

void Konfex::setUserPreferences()
{
    // The log-on answer has been taken, with or without a version tag.
    m_logOnAnswerAwaited = false;
    if (!loginAction)
        return;
    const konfex::UserRecord &user = m_dataStore.user();
    QString code = user.language();
    // The user's own language comes first, then that of the system. A system locale without an
    // underscore, such as "C", gives no code, and the program then runs without a translator.
    if (code.isEmpty()) {
        const QString locale = QLocale::system().name();
        if (locale.contains(QLatin1Char('_')))
            code = languageCode(locale);
    }
    if (!code.isEmpty() && code.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0) {
        // When the file does not load, the translator already in place stays; English or no code
        // at all takes it away.
        if (QTranslator *translator = loadedTranslator(code))
            setTranslator(translator);
    } else {
        setTranslator(nullptr);
    }
    // These texts are made after the translator has been changed, so that they appear in the
    // user's language.
    loginAction->setText(tr("&Log out"));
    loginAction->setStatusTip(tr("Log out"));
    loginAction->setIcon(QIcon(QStringLiteral(":/uitloggen")));
    // Asked with the work area's reference, as the templates are meant for it and not for this
    // window.
    if (konfex::TcpClient *client = m_tcpClient.get()) {
        const qint16 ref = m_mainAreaWidgetRef;
        QMetaObject::invokeMethod(
            client, [client, ref] { client->RequestTemplateList(ref, 0); },
            Qt::QueuedConnection);
    }
    applyRights();
    if (userLabel) {
        userLabel->setText(tr("User: ") + user.name());
        // A text carried in the user record goes before the name of the account type, which is
        // looked up when that text is empty.
        QString authorisation = user.carriedTextA();
        if (authorisation.isEmpty())
            authorisation = accountTypeName(user.accountType());
        if (authorisationLabel && !authorisation.isEmpty())
            authorisationLabel->setText(tr("Authorisation: ") + authorisation);
        if (authorisationLabel)
            authorisationLabel->show();
        userLabel->show();
    }
    blockSettingsAction->setVisible(true);
}

void Konfex::applyRights()
{
    const konfex::UserRecord &user = m_dataStore.user();
    auto can = [this](int privilege, int level) { return hasPrivilege(privilege, level); };
    // True for whatever level above none, where can asks for a particular one. The lists that may
    // be opened with any right at all use this.
    auto any = [this](int privilege) { return !hasPrivilege(privilege, levelNone); };
    fetchLogFilesAction->setEnabled(true);
    uploadTemplateAction->setEnabled(can(privUploadTemplate, levelWrite));
    // Both conditions count: a user tied to an area may not import, even with write right.
    const bool mayImport = user.hasNoArea() && can(privStationImport, levelWrite);
    importStationAction->setEnabled(mayImport);
    importStationsAction->setEnabled(mayImport);
    if (can(privIniConfigurator, levelRead))
        iniConfiguratorMenu->setEnabled(true);
    if (can(privTrendSettings, levelWrite))
        trendSettingsMenu->setEnabled(true);
    if (can(privUserSettings, levelWrite))
        userSettingsMenu->setEnabled(true);
    showOverviewAction->setEnabled(can(privStationImport, levelRead));
    stationListAction->setEnabled(any(privStationList));
    ciwEditorAction->setEnabled(any(privCiw));
    userEditorAction->setEnabled(can(privCiw, levelWrite));
    autoReportAction->setEnabled(any(privAutoReport));
    newStationAction->setVisible(!m_dataStore.xmlMode());
    // Three outcomes: without write right the action goes off; with it and area 0 it goes on; with
    // it and another area its state is left alone, which after a log-off is off.
    if (!can(privNewStation, levelWrite))
        newStationAction->setEnabled(false);
    else if (user.area() == 0)
        newStationAction->setEnabled(true);
    defaultTrendSettingsAction->setEnabled(can(privTrendSettings, levelWrite));
    trendMetaTagsAction->setEnabled(can(privTrendSettings, levelWrite));
    for (QAction *action : {manageUserTypesAction, manageGroupsAction, userOverviewAction})
        action->setEnabled(can(privUserSettings, levelWrite));
    blockSettingsAction->setEnabled(can(privBlockSettings, levelWrite));
    // Comes last, so that those who react to the announcement find the actions already set.
    m_relay->announceRights();
}

// Asks for the tree's content in the form the server works with: station configurations in XML
// mode, the station list otherwise. The answer goes to the tree's reference. Without a client
// nothing is asked.
void Konfex::OpenTreeview()
{
    konfex::TcpClient *client = m_tcpClient.get();
    if (!client)
        return;
    // Copied before posting, so the request keeps the reference and compression of this moment
    // even if the members change before it runs.
    const qint16 ref = m_treeWidgetRef;
    const qint16 compression = m_compressie;
    if (m_dataStore.xmlMode()) {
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

// Drops the link but does not log off: the user record, the rights on the actions and the labels
// stay. The windows are closed without the Discard that logOff passes, and before the link goes.
void Konfex::disConnecttcpip()
{
    m_mainAreaHandler->closeAllWindows();
    deleteLink();
    if (m_treeViewHandler)
        m_treeViewHandler->clearTree();
}

void Konfex::logOff()
{
    // Station data and user go first, so that the announcements of rights and pending actions at
    // the end are made with nobody logged on.
    m_dataStore.clear();
    m_dataStore.user().clear();
    loginAction->setIcon(QIcon(QStringLiteral(":/inloggen")));
    loginAction->setToolTip(tr("Log in"));
    loginAction->setText(tr("Log in"));
    m_mainAreaHandler->closeAllWindows(konfex::MainAreaHandler::UnsentEdits::Discard);
    m_mainAreaHandler->clearStationData();
    deleteLink();
    // A link that had already dropped says nothing more; the lamp and the actions that need
    // a connection follow all the same.
    UpdateStatusBar(false);
    if (m_treeViewHandler)
        m_treeViewHandler->clearTree();
    // Either label may be null, hence the test. They are emptied as well as hidden, so the last
    // user's name does not come back when they are shown again.
    for (QLabel *label : {userLabel.data(), authorisationLabel.data()}) {
        if (label) {
            label->clear();
            label->hide();
        }
    }
    editorsToolBar->setEnabled(false);
    stationsToolBar->setEnabled(false);
    // These stay off until applyRights switches them on for the next user.
    for (QAction *action : {newStationAction, stationListAction, ciwEditorAction,
                            userEditorAction, autoReportAction, defaultTrendSettingsAction,
                            trendMetaTagsAction, manageUserTypesAction, manageGroupsAction,
                            userOverviewAction, blockSettingsAction})
        action->setEnabled(false);
    // Cleared before announcePendingActions, so that no actions of the ended session are
    // announced. The call builds the status object if none existed.
    configurationStatus().clear();
    m_relay->announceRights();
    m_relay->announcePendingActions();
    // With no user left the system's language decides. English, or a translation that does not
    // load, gives a null translator and with it the texts as they stand in the code.
    const QString code = languageCode(QLocale::system().name());
    QTranslator *translator = code.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0
                                  ? loadedTranslator(code)
                                  : nullptr;
    setTranslator(translator);
    // Has to follow setTranslator: the log-in texts set further up were still made with the
    // previous translator.
    retranslate();
}
