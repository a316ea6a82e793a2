// Copyright (c) Vistrel developers
// Logging on, staying connected and logging off: the log-on dialog and the connection, the
// version check, the user's preferences, the loss of the connection and the automatic log-off.
#include "shell/mainwindow.h"

#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/privileges.h"
#include "shell/logging.h"
#include "shell/login.h"
#include "shell/translationfiles.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTranslator>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {
constexpr int connectingPercent = 0;
constexpr int loggingOnPercent = 10;
// Goes to updateProgressBar in place of a percentage once a log-on attempt or a session has ended.
constexpr int hideProgress = -1;
constexpr int countdownSeconds = 60;
constexpr int checkIntervalMs = 30000;
constexpr int extendedMs = 120000;
constexpr int msPerSecond = 1000;
constexpr int secondsPerMinute = 60;
// This is 60,000, so the division below gives 35,791 minutes: 35,791 * 60,000 = 2,147,460,000
// still fits an int, one minute more would not.
constexpr int msPerMinute = msPerSecond * secondsPerMinute;
// A timer counts in int milliseconds; longer idle limits wait this long.
constexpr int longestIdleMinutes = std::numeric_limits<int>::max() / msPerMinute;
const char calendarServerKind[] = "TARNELDLL";

// The signature must be in Qt's normalized form, such as "updateTarnelStatus(QString,int)", or the
// lookup gives -1. A null receiver counts as offering nothing, so callers may pass the widget of
// an empty dock.
bool offers(const QObject *receiver, const char *signature)
{
    return receiver && receiver->metaObject()->indexOfMethod(signature) >= 0;
}

/// Calls a slot without arguments when the receiver offers it: the panels that offer these
/// slots come with their own windows.
void callWhenOffered(QObject *receiver, const char *name,
                     Qt::ConnectionType connection = Qt::DirectConnection)
{
    // The lookup needs the parentheses while invokeMethod needs the bare name, so the signature is
    // built here. A slot of the same name that requires arguments does not match.
    const QByteArray signature = QByteArray(name) + "()";
    if (offers(receiver, signature.constData()))
        QMetaObject::invokeMethod(receiver, name, connection);
}

// A null link takes the connection away from the panel again, which is how logOff uses it.
void handLink(QObject *panel, TcpClient *link)
{
    if (offers(panel, "setTcpClient(TcpClient*)"))
        QMetaObject::invokeMethod(panel, "setTcpClient", Q_ARG(TcpClient *, link));
}

void showServerLine(QObject *statusPanel, const QString &text, int state)
{
    if (offers(statusPanel, "updateTarnelStatus(QString,int)"))
        QMetaObject::invokeMethod(statusPanel, "updateTarnelStatus", Q_ARG(QString, text),
                                  Q_ARG(int, state));
}

/// The countdown shown until the users' own dialog is set: "Log off" or the end of the time
/// reject, "Extend" accepts.
std::unique_ptr<QDialog> plainCountdown(int seconds, QWidget *parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(QCoreApplication::translate("MainWindow", "Auto Log off"));
    auto *layout = new QVBoxLayout(dialog.get());
    auto *notice =
        new QLabel(QCoreApplication::translate(
                       "MainWindow", "You will be automatically logged off in a few moments"),
                   dialog.get());
    auto *remaining = new QLabel(dialog.get());
    auto *buttons = new QDialogButtonBox(dialog.get());
    buttons->addButton(QCoreApplication::translate("MainWindow", "Log off"),
                       QDialogButtonBox::RejectRole);
    buttons->addButton(QCoreApplication::translate("MainWindow", "Extend"),
                       QDialogButtonBox::AcceptRole);
    layout->addWidget(notice);
    layout->addWidget(remaining);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    auto *timer = new QTimer(dialog.get());
    // Shared between the lambdas, because the count has to live on after this function returns. A
    // negative time starts at 0.
    auto left = std::make_shared<int>(qMax(seconds, 0));
    const auto show = [remaining, left] {
        remaining->setText(
            QCoreApplication::translate("MainWindow", "%n seconds remaining", nullptr, *left));
    };
    show();
    QDialog *target = dialog.get();
    // The zero is shown for a full second before the dialog rejects. From 60, the 60th tick shows
    // 0 and the 61st rejects; from 0, the first tick rejects.
    QObject::connect(timer, &QTimer::timeout, target, [target, left, show] {
        if (*left <= 0) {
            target->reject();
            return;
        }
        --*left;
        show();
    });
    // The count starts now and not when the dialog appears, so the caller should show it at once.
    timer->start(msPerSecond);
    return dialog;
}
} // namespace

// One action serves both directions. When connected, it ends the session and queues itself; that
// second run finds the socket unconnected and goes on to the log-on dialog.
void MainWindow::loginPressed()
{
    if (m_client.isConnected()) {
        // Cleared before the disconnect, because disconnectedFromServer would otherwise report
        // this wanted end as a failed connection.
        m_logOnInProgress = false;
        logOff();
        m_encipheredName.clear();
        m_encipheredPassword.clear();
        m_client.disconnectFromServer();
        // Runs again once the socket is unconnected and then offers a new log-on.
        QMetaObject::invokeMethod(this, "loginPressed", Qt::QueuedConnection);
        return;
    }
    m_password.clear();
    openLoginDialog();
}

// True means that a connection attempt was started, not that the user is logged on. The log-on
// itself is sent by connectedToServer, and its outcome shows in setUserPreferences or
// disconnectedFromServer.
bool MainWindow::openLoginDialog()
{
    Login dialog(this);
    const int result = Prompter::instance().exec(dialog);
    // Whichever way the dialog ended, it has dealt with the refusal. An offer still queued by
    // offerLogOnAgain tests this flag and then opens no second dialog.
    m_logOnRefused = false;
    if (result != QDialog::Accepted) {
        m_password.clear();
        return false;
    }
    m_useAlternateServer = dialog.useAlternateServer();
    // Kept as typed only for the log-on dialog after a lost connection.
    m_password = dialog.password();
    // The credentials are needed again when the socket stands, after this dialog is gone, so they
    // wait in members in enciphered form.
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    m_encipheredName = cipher.encryptToString(dialog.userName());
    m_encipheredPassword = cipher.encryptToString(m_password);
    m_settings.tcpipPort = dialog.serverPort();
    m_settings.alternateTcpipPort = dialog.alternatePort();
    m_settings.tcpipAddress = dialog.serverAddress();
    m_settings.alternateTcpipAddress = dialog.alternateAddress();

    initProgressBar(tr("Connecting"), connectingPercent);
    // Set before connecting, since disconnectedFromServer reads it to tell a failed attempt from
    // other ends.
    m_logOnInProgress = true;
    Connecttcpip(m_useAlternateServer);
    // Stays disabled while the attempt runs, so that a second one cannot be started from it;
    // connectedToServer and disconnectedFromServer enable it again.
    action(Action::LogInOut)->setEnabled(false);
    return true;
}

void MainWindow::Connecttcpip(bool bConnectToAlternateServer)
{
    // An error left from an earlier connection would make disconnectedFromServer take a refused
    // log-on for a lost connection.
    m_lastConnectionError.clear();
    // The reference of the previous connection is of no more use.
    if (m_widgetRef > 0)
        m_client.unregisterWidget(m_widgetRef);
    if (bConnectToAlternateServer)
        m_client.connectToServer(m_settings.alternateTcpipAddress, m_settings.alternateTcpipPort);
    else
        m_client.connectToServer(m_settings.tcpipAddress, m_settings.tcpipPort);
    // The reference has to be renewed for each connection, because connectedToServer sends it
    // along with the log-on.
    m_widgetRef = m_client.registerWidget(this);
}

void MainWindow::Connecttcpip()
{
    Connecttcpip(false);
}

void MainWindow::disConnecttcpip()
{
    m_client.disconnectFromServer();
}

// Runs when the socket stands; the user is not logged on yet. The session begins in
// setUserPreferences, once the server has accepted the log-on.
void MainWindow::connectedToServer()
{
    initProgressBar(tr("Logging on"), loggingOnPercent);
    UpdateStatusBar(true);
    // The addresses and ports typed in the log-on dialog are kept.
    writeSettings();
    QAction *logInOut = action(Action::LogInOut);
    logInOut->setIcon(QIcon(QStringLiteral(":/uitloggen")));
    logInOut->setEnabled(true);
    // From here until setUserPreferences clears it, a disconnection without a socket error counts
    // as a refusal.
    m_awaitingLogOnAnswer = true;
    // A queued call copies its arguments, so clearing or changing the credentials afterwards does
    // not affect the log-on already under way.
    QMetaObject::invokeMethod(&m_client, "Login", Qt::QueuedConnection, Q_ARG(qint16, m_widgetRef),
                              Q_ARG(QString, m_encipheredName),
                              Q_ARG(QString, m_encipheredPassword),
                              Q_ARG(QString, QLatin1String(releaseText)));
}

void MainWindow::disconnectedFromServer()
{
    // Ended without a socket error while the log-on answer was awaited: the server refused
    // the log-on (or sent an answer the link could not read). Its message box says why.
    const bool refused =
        std::exchange(m_awaitingLogOnAnswer, false) && m_lastConnectionError.isEmpty();
    // Done before any message box below opens: a box runs its own event loop, and the panels must
    // not go on using the ended link meanwhile.
    logOff();
    // A refusal leads straight back to the log-on dialog, without the lost-connection messages and
    // without the offer of the other server.
    if (refused) {
        updateProgressBar(hideProgress);
        UpdateStatusBar(false);
        action(Action::LogInOut)->setEnabled(true);
        m_password.clear();
        offerLogOnAgain();
        return;
    }
    if (m_logOnInProgress)
        initProgressBar(tr("Connection failed"), connectingPercent);
    UpdateStatusBar(false);
    action(Action::LogInOut)->setEnabled(true);
    // Only a lost connection offers the typed password again; any other end needs it no more.
    if (m_lastConnectionError.isEmpty()) {
        m_password.clear();
        return;
    }

    const QString title = tr("Connection to the server was lost");
    if (!m_settings.useRedundancy) {
        QMyMessageBox::critical(this, title, m_lastConnectionError);
        updateProgressBar(hideProgress);
        m_password.clear(); // no re-log-on follows
        return;
    }
    const QString text = m_lastConnectionError + QLatin1Char('\n') +
                         tr("Do you want to try to connect to the other server?");
    const auto answer =
        QMyMessageBox::critical(this, title, text, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        updateProgressBar(hideProgress);
        // With the error gone, the next log-on dialog does not take this for a lost connection and
        // starts without the previous name and password.
        m_lastConnectionError.clear();
        m_password.clear();
        return;
    }
    // The error text stays, so that the dialog offers the previous name and password.
    m_useAlternateServer = !m_useAlternateServer;
    // The switched server is a proposal: when the dialog is accepted, openLoginDialog replaces the
    // flag with the choice made there.
    openLoginDialog();
}

void MainWindow::offerLogOnAgain()
{
    m_logOnRefused = true;
    // This runs inside the event loop of that box when it is still open.
    if (m_messageBoxesOpen > 0) {
        // Opening the dialog now would put it on top of the box that explains the refusal, so a
        // flag records that it is still due once the boxes are closed.
        m_logOnAfterMessages = true;
        return;
    }
    // Queued so that the disconnect handling finishes first. Both conditions are tested again when
    // the call runs, because the user may have answered a dialog or connected in the meantime.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_logOnRefused && !m_client.isConnected())
                openLoginDialog();
        },
        Qt::QueuedConnection);
}

// Tries to move a running session to the other server without asking for the credentials again,
// which is why they are taken from the data store first.
void MainWindow::TCPIPConnectionClosed()
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    const UserRecord &user = m_dataStore.user();
    // Has to come before logOff, which ends the user's session in the store. An empty name or
    // password leaves the enciphered value from the log-on dialog in place.
    if (!user.name().isEmpty())
        m_encipheredName = cipher.encryptToString(user.name());
    if (!user.password().isEmpty())
        m_encipheredPassword = cipher.encryptToString(user.password());
    logOff();
    if (!m_settings.useRedundancy)
        return;

    // The question names the server that would be tried next, so the flag still has its old value
    // here and is switched only after a Yes.
    const QString text =
        m_useAlternateServer
            ? tr("Connection to the alternate server was lost. Do you want to try to connect to "
                 "the server?")
            : tr("Connection to the server was lost. Do you want to try to connect to the "
                 "alternate server?");
    if (QMyMessageBox::question(this, tr("Vistrel"), text) != QMessageBox::Yes)
        return;
    initProgressBar(tr("Reconnecting"), connectingPercent);
    m_useAlternateServer = !m_useAlternateServer;
    Connecttcpip(m_useAlternateServer);
    // The panels get their link here only if the socket already stands; otherwise
    // setUserPreferences hands it to them after the log-on.
    if (!m_client.isConnected())
        return;
    // connectedToServer sends the log-on once the new socket stands; sending it here as well
    // would log on twice.
    initProgressBar(tr("Logging on"), loggingOnPercent);
    handLinkToPanels(&m_client);
    callWhenOffered(dock(Dock::StatusInfo)->widget(), "FetchAndAddStatusInfo",
                    Qt::QueuedConnection);
}

void MainWindow::CheckVersionTag(const QString &tarnelVersionTag)
{
    // Queued behind the log-on answer: a log-off may have come in between.
    if (m_dataStore.userLevel() <= 0 || !m_client.isConnected())
        return;
    // A tag may hold three parts: "7.2|1|TARNELDLL" gives version "7.2", update flag "1" and the
    // server kind. Without a bar the whole tag is the version. Parts that are absent stay empty,
    // so the flag reads as 0 and the server does not count as a calendar server.
    QString version = tarnelVersionTag;
    QString updateFlag;
    QString kind;
    if (tarnelVersionTag.contains(QLatin1Char('|'))) {
        const QStringList parts = tarnelVersionTag.split(QLatin1Char('|'));
        version = parts.value(0);
        updateFlag = parts.value(1);
        kind = parts.value(2);
    }
    // The server kind is read for every user: the windows of every user choose their forms
    // by it. The version check itself is for users who may install an update: others go on
    // without an offer or a warning they could do nothing about.
    m_dataStore.setTarnelDllServer(kind == QLatin1String(calendarServerKind));
    if (!m_dataStore.user().hasPrivilege(int(Privilege::UpdateCheck), int(Access::Write))) {
        m_client.ProceedAfterUpdateCheck(this);
        return;
    }

    // An offered update takes precedence: the versions are then not compared. Text that is not a
    // number converts to 0 and offers nothing.
    if (updateFlag.toInt() == 1) {
        m_dataStore.setVersionConflict(true);
        int result = 0;
        if (m_updateOffer)
            result = m_updateOffer(*this);
        else
            qCDebug(lcShell) << "an update is offered, but the update dialog is not available";
        // Results 0 and 1 let the log-on go on, and 0 is also what remains when no update dialog
        // is set. With another result the method returns without telling the client to proceed.
        if (result == 0 || result == 1)
            m_client.ProceedAfterUpdateCheck(this);
        return;
    }
    // The texts are compared for equality, so a newer and an older server both give the warning.
    // It does not block: the log-on proceeds afterwards.
    if (version != QLatin1String(releaseText)) {
        QMyMessageBox::warning(this, tr("Vistrel"),
                               tr("Versionconflict (%1 <-> %2)\nPossibly not all functions will "
                                  "work correctly")
                                   .arg(version, QLatin1String(releaseText)));
        m_dataStore.setVersionConflict(true);
    }
    m_client.ProceedAfterUpdateCheck(this);
}

// Turns the frame from logged off to logged on: language first, then the panels with their link,
// then the menus, the idle timer and the gadgets. logOff undoes these steps.
void MainWindow::setUserPreferences()
{
    // The server has accepted the log-on, so a later disconnection is no longer read as a refusal.
    m_awaitingLogOnAnswer = false;
    const UserRecord &user = m_dataStore.user();

    QString language = user.language();
    if (language.isEmpty())
        language = TranslationFiles::languageCode(QLocale::system().name());
    // English needs no translator, because the texts in the source are English.
    if (language.isEmpty() || language == QLatin1String(TranslationFiles::english)) {
        setTranslator(nullptr, language);
    } else {
        std::unique_ptr<QTranslator> translator = TranslationFiles::load(language);
        // If no translation could be loaded, the language already in force stays.
        // resetLanguageToSystem differs here: it falls back to the source texts.
        if (!translator->isEmpty())
            setTranslator(std::move(translator), language);
    }

    if (m_overviewMap) {
        handLink(m_overviewMap, &m_client);
        showMap(user.showStationGraph());
        m_overviewMap->setEnabled(true);
        // The test is inverted: holding the map privilege at level None means no access, and that
        // switches the controls off.
        if (offers(m_overviewMap, "setControlsEnabled(bool)"))
            QMetaObject::invokeMethod(
                m_overviewMap, "setControlsEnabled",
                Q_ARG(bool, !user.hasPrivilege(int(Privilege::OverviewMap), int(Access::None))));
        // A zero in either coordinate counts as no stored position, and the map stays where it is.
        // The move is queued, so it follows the set-up done here.
        if (user.latitude() != 0.0 && user.longitude() != 0.0 &&
            offers(m_overviewMap, "moveMapCoords(qreal,qreal,qreal)"))
            QMetaObject::invokeMethod(m_overviewMap, "moveMapCoords", Qt::QueuedConnection,
                                      Q_ARG(qreal, user.latitude()), Q_ARG(qreal, user.longitude()),
                                      Q_ARG(qreal, user.zoomLevel()));
        action(Action::Overview)->setEnabled(true);
        action(Action::Overview)->setChecked(user.showStationGraph());
        if (m_settings.mapType == QLatin1String("wms") &&
            offers(m_overviewMap, "setMapProvider(QString)"))
            QMetaObject::invokeMethod(m_overviewMap, "setMapProvider",
                                      Q_ARG(QString, m_settings.mapType));
    }

    // The link is handed over before the dock is shown, so that a panel has its connection when it
    // becomes visible.
    const auto openDock = [this](Dock which, bool visible) {
        QDockWidget *panelDock = dock(which);
        handLink(panelDock->widget(), &m_client);
        panelDock->setEnabled(true);
        panelDock->setVisible(visible);
        panelDock->toggleViewAction()->setEnabled(true);
    };
    openDock(Dock::Treeview, user.showTreeview() != 0);
    // The status panel gets its link only in the next statement. That works because the fetch is
    // queued and cannot run before this method has returned to the event loop.
    callWhenOffered(dock(Dock::StatusInfo)->widget(), "FetchAndAddStatusInfo",
                    Qt::QueuedConnection);
    openDock(Dock::StatusInfo, user.showStatusInfo() != 0);

    const bool alarmBarShown = user.showAlarmBar() != 0;
    if (m_alarmBar) {
        handLink(m_alarmBar, &m_client);
        m_alarmBar->setEnabled(alarmBarShown);
        m_alarmBar->setVisible(alarmBarShown);
    }
    action(Action::AlarmBar)->setChecked(alarmBarShown);
    action(Action::AlarmBar)->setEnabled(true);
    // Enabled and linked, but hidden until it is asked for.
    openDock(Dock::StationInformation, false);

    if (!user.autoLoadPicture().isEmpty())
        OpenPicture(user.autoLoadPicture().toUpper());

    applyLoggedOnState();
    armAutoLogOff();
    createGadgets(user.stationInfoPositions());
}

void MainWindow::armAutoLogOff()
{
    // Stopping first matters for a user without a limit: the return below would otherwise leave
    // the previous user's timer running.
    m_autoLogOffTimer.stop();
    const UserRecord &user = m_dataStore.user();
    if (user.autoLogOffMinutes() <= 0)
        return;
    m_lastActivity = Clock::instance().now();
    // After the last action the check looks every half minute; otherwise it comes once,
    // after the whole time.
    const bool afterLastAction = user.autoLogOffAfterLastAction();
    m_autoLogOffTimer.setSingleShot(!afterLastAction);
    // With a limit of 15 minutes, the single shot comes after 900,000 ms, while the check after
    // the last action comes every 30,000 ms and compares the times itself.
    m_autoLogOffTimer.start(afterLastAction
                                ? checkIntervalMs
                                : qMin(user.autoLogOffMinutes(), longestIdleMinutes) * msPerMinute);
}

void MainWindow::checkAutoLogOff()
{
    const UserRecord &user = m_dataStore.user();
    // One countdown at a time: the half-minute check also runs while the countdown is open.
    if (m_askingToLogOff || m_dataStore.userLevel() <= 0 || user.autoLogOffMinutes() <= 0)
        return;
    const bool afterLastAction = user.autoLogOffAfterLastAction();
    // Widened before the multiplication, so that a very large number of minutes cannot overflow an
    // int.
    const qint64 idleSeconds = qint64(user.autoLogOffMinutes()) * secondsPerMinute;
    // The idle time must be exceeded, not just reached. With 10 minutes and a last action at
    // 12:00:00, a check at 12:10:00 returns and the one at 12:10:30 opens the countdown, so it can
    // come up to half a minute late.
    if (afterLastAction && m_lastActivity.addSecs(idleSeconds) >= Clock::instance().now())
        return;

    // Set before the dialog runs, because its event loop keeps delivering the half-minute checks.
    m_askingToLogOff = true;
    // The dialog is dereferenced below, so a countdown function that has been set must return one.
    std::unique_ptr<QDialog> countdown = m_logOffCountdown
                                             ? m_logOffCountdown(countdownSeconds, this)
                                             : plainCountdown(countdownSeconds, this);
    const int result = Prompter::instance().exec(*countdown);
    // Destroyed before loginPressed, so that logOff does not find it among the window's open
    // dialogs.
    countdown.reset();
    m_askingToLogOff = false;
    if (result != QDialog::Accepted) {
        qCDebug(lcShell) << "automatic log-off";
        loginPressed();
        return;
    }
    if (afterLastAction) {
        // The repeating timer is still running, so moving the last activity to now is enough to
        // grant the whole idle time again.
        m_lastActivity = Clock::instance().now();
        return;
    }
    // The single shot has fired and must be started anew. Extending gives two minutes until the
    // next countdown, whatever the user's own limit is.
    m_autoLogOffTimer.setSingleShot(true);
    m_autoLogOffTimer.start(extendedMs);
}

// Leaves out the station information dock, so whoever takes the link away has to deal with that
// panel separately, as logOff does.
void MainWindow::handLinkToPanels(TcpClient *link)
{
    handLink(dock(Dock::Treeview)->widget(), link);
    handLink(m_overviewMap, link);
    handLink(dock(Dock::StatusInfo)->widget(), link);
    handLink(m_alarmBar, link);
}

// Reached from loginPressed and from both handlers of an ended connection, so it can be called
// twice for one session. An empty user name means that nobody is logged on, and the call does
// nothing.
void MainWindow::logOff()
{
    if (m_dataStore.user().name().isEmpty())
        return;
    qCDebug(lcShell) << "log-off";

    pending("logOff: the TOF picture windows outside the tabs");
    // The list is a copy, so deleting windows in the loop does not disturb it. The map's window is
    // spared because the map remains after the log-off.
    const auto subWindows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *subWindow : subWindows) {
        if (subWindow->widget() != m_overviewMap)
            delete subWindow;
    }

    m_dataStore.logOff();
    applyLoggedOffState();
    dock(Dock::Treeview)->setVisible(true);
    dock(Dock::StatusInfo)->setVisible(true);
    dock(Dock::StationInformation)->setVisible(false);
    if (m_alarmBar) {
        callWhenOffered(m_alarmBar, "Clear");
        m_alarmBar->hide();
    }
    action(Action::AlarmBar)->setChecked(false);

    // Dialogs still open belong to the session that ends.
    const auto dialogs = findChildren<QDialog *>();
    // The close is queued, since this may be running inside the event loop of one of these
    // dialogs. The settings dialog loses its link at once and is recognized by class name, which
    // needs no header of its type.
    for (QDialog *dialog : dialogs) {
        if (dialog->inherits("UserSettings"))
            handLink(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "close", Qt::QueuedConnection);
    }

    QWidget *tree = dock(Dock::Treeview)->widget();
    callWhenOffered(tree, "clearTree");
    QWidget *statusPanel = dock(Dock::StatusInfo)->widget();
    showServerLine(statusPanel, tr("Not connected to Tarnel"), 0);
    callWhenOffered(statusPanel, "clearStatusInfo");
    // The null link reaches the tree, the map, the status panel and the alarm bar; the station
    // information panel follows below.
    handLinkToPanels(nullptr);
    QWidget *stationInformation = dock(Dock::StationInformation)->widget();
    callWhenOffered(stationInformation, "clearStationInfo");
    handLink(stationInformation, nullptr);

    m_autoLogOffTimer.stop();

    if (m_overviewMap) {
        callWhenOffered(m_overviewMap, "clearMapObjects");
        showMap(true);
        action(Action::Overview)->setChecked(true);
        // The window is found by its title in the language still in force, so this must come
        // before resetLanguageToSystem changes what tr returns.
        if (QMdiSubWindow *mapWindow = findSubWindowByTitle(tr("Overview")))
            mapWindow->setEnabled(false);
    }

    // Each log-on makes new gadgets in new docks.
    for (QPointer<QWidget> &gadget : m_gadgets) {
        // The pointer is already null when a gadget was destroyed earlier in another way.
        if (!gadget)
            continue;
        // Deleting the dock deletes the gadget inside it as its child. A gadget without a dock is
        // deleted directly.
        QWidget *holder = qobject_cast<QDockWidget *>(gadget->parentWidget());
        delete (holder ? holder : gadget.data());
        gadget.clear();
    }

    // The language must be set before retranslate, which fetches the texts of the frame anew.
    resetLanguageToSystem();
    retranslate();
    updateProgressBar(hideProgress);
}

void MainWindow::resetLanguageToSystem()
{
    const QString language = TranslationFiles::languageCode(QLocale::system().name());
    if (language == QLatin1String(TranslationFiles::english)) {
        setTranslator(nullptr, language);
        return;
    }
    std::unique_ptr<QTranslator> translator = TranslationFiles::load(language);
    // Without a translation for the system language, a null translator is set, so the English
    // source texts replace the previous user's language.
    if (translator->isEmpty())
        translator.reset();
    setTranslator(std::move(translator), language);
}
