// Copyright (c) Vistrel developers
#include "shell/logonsession.h"

#include "core/clock.h"
#include "core/timeunits.h"
#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "records/serverversiontag.h"
#include "shell/displaysettings.h"
#include "shell/logging.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "shell/sockettexts.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {
constexpr int connectingPercent = 0;
constexpr int loggingOnPercent = 10;
constexpr int countdownSeconds = 60;
constexpr int checkIntervalMs = 30000;
constexpr int extendedMs = 120000;
// A timer counts in int milliseconds; longer idle limits wait this long.
constexpr int longestIdleMinutes = std::numeric_limits<int>::max() / timeunits::msPerMinute;

/// The countdown shown until the users' own dialog is set: "Log off" or the end of the time
/// reject, "Extend" accepts.
std::unique_ptr<QDialog> plainCountdown(int seconds, QWidget *parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(LogOnSession::tr("Auto Log off"));
    auto *layout = new QVBoxLayout(dialog.get());
    auto *notice = new QLabel(
        LogOnSession::tr("You will be automatically logged off in a few moments"), dialog.get());
    auto *remaining = new QLabel(dialog.get());
    auto *buttons = new QDialogButtonBox(dialog.get());
    buttons->addButton(LogOnSession::tr("Log off"), QDialogButtonBox::RejectRole);
    buttons->addButton(LogOnSession::tr("Extend"), QDialogButtonBox::AcceptRole);
    layout->addWidget(notice);
    layout->addWidget(remaining);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    auto *timer = new QTimer(dialog.get());
    auto left = std::make_shared<int>(qMax(seconds, 0));
    const auto show = [remaining, left] {
        remaining->setText(LogOnSession::tr("%n seconds remaining", nullptr, *left));
    };
    show();
    QDialog *target = dialog.get();
    QObject::connect(timer, &QTimer::timeout, target, [target, left, show] {
        if (*left <= 0) {
            target->reject();
            return;
        }
        --*left;
        show();
    });
    timer->start(timeunits::msPerSecond);
    return dialog;
}
} // namespace

LogOnSession::LogOnSession(MainWindow &window, TcpClient &client, DBMemory &store,
                           DisplaySettings &settings)
    : m_window(window)
    , m_client(client)
    , m_store(store)
    , m_settings(settings)
{
    connect(&m_client, &TcpClient::connectedToServer, this, &LogOnSession::sendLogOn);
    // Queued: the end of a connection can be announced inside the answer dispatcher (a refused
    // log-on, a protocol error), and its handling opens message boxes and the log-on dialog.
    connect(&m_client, &TcpClient::disconnectedFromServer, this, &LogOnSession::connectionEnded,
            Qt::QueuedConnection);
    connect(&m_client, &TcpClient::connectionError, this, &LogOnSession::recordConnectionError);
    connect(&m_autoLogOffTimer, &QTimer::timeout, this, &LogOnSession::checkAutoLogOff);
}

LogOnSession::~LogOnSession() = default;

void LogOnSession::noteActivity()
{
    m_lastActivity = Clock::instance().now();
}

void LogOnSession::setLogInOutEnabled(bool enabled)
{
    m_window.action(MainWindow::Action::LogInOut)->setEnabled(enabled);
}

void LogOnSession::logInOrOut()
{
    if (m_client.isConnected()) {
        m_logOnInProgress = false;
        logOff();
        m_droppedTyping.clear(); // the operator chose to log off
        m_encipheredName.clear();
        m_encipheredPassword.clear();
        m_client.disconnectFromServer();
        // Runs again once the socket is unconnected and then offers a new log-on.
        QMetaObject::invokeMethod(
            this, [this] { logInOrOut(); }, Qt::QueuedConnection);
        return;
    }
    m_password.clear();
    openLoginDialog();
}

bool LogOnSession::openLoginDialog()
{
    Login dialog(&m_window);
    const int result = Prompter::instance().exec(dialog);
    m_logOnRefused = false;
    if (result != QDialog::Accepted) {
        m_password.clear();
        return false;
    }
    m_useAlternateServer = dialog.useAlternateServer();
    // Kept as typed only for the log-on dialog after a lost connection.
    m_password = dialog.password();
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    m_encipheredName = cipher.encryptToString(dialog.userName());
    m_encipheredPassword = cipher.encryptToString(m_password);
    m_settings.tcpipPort = dialog.serverPort();
    m_settings.alternateTcpipPort = dialog.alternatePort();
    m_settings.tcpipAddress = dialog.serverAddress();
    m_settings.alternateTcpipAddress = dialog.alternateAddress();

    requestprogress::start(&m_window, tr("Connecting"), connectingPercent);
    m_logOnInProgress = true;
    connectToServer(m_useAlternateServer);
    setLogInOutEnabled(false);
    return true;
}

void LogOnSession::connectToServer(bool alternate)
{
    m_lastConnectionError.clear();
    // The reference of the previous connection is of no more use.
    if (m_widgetRef > 0)
        m_client.unregisterWidget(m_widgetRef);
    if (alternate)
        m_client.connectToServer(m_settings.alternateTcpipAddress, m_settings.alternateTcpipPort);
    else
        m_client.connectToServer(m_settings.tcpipAddress, m_settings.tcpipPort);
    m_widgetRef = m_client.registerWidget(&m_window);
}

void LogOnSession::disconnectFromServer()
{
    m_client.disconnectFromServer();
}

void LogOnSession::sendLogOn()
{
    requestprogress::start(&m_window, tr("Logging on"), loggingOnPercent);
    m_window.UpdateStatusBar(true);
    // The addresses and ports typed in the log-on dialog are kept.
    m_window.writeSettings();
    QAction *logInOut = m_window.action(MainWindow::Action::LogInOut);
    logInOut->setIcon(QIcon(QStringLiteral(":/uitloggen")));
    logInOut->setEnabled(true);
    m_awaitingLogOnAnswer = true;
    TcpClient *client = &m_client;
    const qint16 reference = m_widgetRef;
    const QString name = m_encipheredName;
    const QString password = m_encipheredPassword;
    QMetaObject::invokeMethod(
        client,
        [client, reference, name, password] {
            client->Login(reference, name, password, QLatin1String(MainWindow::releaseText));
        },
        Qt::QueuedConnection);
}

void LogOnSession::recordConnectionError(QAbstractSocket::SocketError error)
{
    qCDebug(lcShell) << "connection error" << error;
    const QString text = socketErrorText(error);
    if (!text.isEmpty())
        m_lastConnectionError = text;
}

void LogOnSession::connectionEnded()
{
    // Ended without a socket error while the log-on answer was awaited: the server refused
    // the log-on (or sent an answer the link could not read). Its message box says why.
    const bool refused =
        std::exchange(m_awaitingLogOnAnswer, false) && m_lastConnectionError.isEmpty();
    logOff();
    const QStringList dropped = std::exchange(m_droppedTyping, {});
    if (refused) {
        requestprogress::update(&m_window, requestprogress::done);
        m_window.UpdateStatusBar(false);
        setLogInOutEnabled(true);
        m_password.clear();
        offerLogOnAgain();
        return;
    }
    if (m_logOnInProgress)
        requestprogress::start(&m_window, tr("Connection failed"), connectingPercent);
    m_window.UpdateStatusBar(false);
    setLogInOutEnabled(true);
    // Only a lost connection offers the typed password again; any other end needs it no more.
    if (m_lastConnectionError.isEmpty()) {
        m_password.clear();
        return;
    }

    const QString title = tr("Connection to the server was lost");
    // Every window closed with the session; those that held typing not sent are named.
    QString lost = m_lastConnectionError;
    if (!dropped.isEmpty())
        lost += QLatin1String("\n\n") +
                tr("These windows were closed with typing that was not sent:\n%1")
                    .arg(dropped.join(QLatin1Char('\n')));
    if (!m_settings.useRedundancy) {
        QMyMessageBox::critical(&m_window, title, lost);
        requestprogress::update(&m_window, requestprogress::done);
        m_password.clear(); // no re-log-on follows
        return;
    }
    const QString text =
        lost + QLatin1Char('\n') + tr("Do you want to try to connect to the other server?");
    const auto answer =
        QMyMessageBox::critical(&m_window, title, text, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        requestprogress::update(&m_window, requestprogress::done);
        m_lastConnectionError.clear();
        m_password.clear();
        return;
    }
    // The error text stays, so that the dialog offers the previous name and password.
    m_useAlternateServer = !m_useAlternateServer;
    openLoginDialog();
}

void LogOnSession::messageBoxClosed()
{
    if (--m_messageBoxesOpen == 0 && std::exchange(m_logOnAfterMessages, false))
        offerLogOnAgain();
}

void LogOnSession::offerLogOnAgain()
{
    m_logOnRefused = true;
    // This runs inside the event loop of that box when it is still open.
    if (m_messageBoxesOpen > 0) {
        m_logOnAfterMessages = true;
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_logOnRefused && !m_client.isConnected())
                openLoginDialog();
        },
        Qt::QueuedConnection);
}

void LogOnSession::connectionClosed()
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    const UserRecord &user = m_store.user();
    if (!user.name().isEmpty())
        m_encipheredName = cipher.encryptToString(user.name());
    if (!user.password().isEmpty())
        m_encipheredPassword = cipher.encryptToString(user.password());
    logOff();
    if (!m_settings.useRedundancy)
        return;

    const QString text =
        m_useAlternateServer
            ? tr("Connection to the alternate server was lost. Do you want to try to connect to "
                 "the server?")
            : tr("Connection to the server was lost. Do you want to try to connect to the "
                 "alternate server?");
    if (QMyMessageBox::question(&m_window, tr("Vistrel"), text) != QMessageBox::Yes)
        return;
    requestprogress::start(&m_window, tr("Reconnecting"), connectingPercent);
    m_useAlternateServer = !m_useAlternateServer;
    connectToServer(m_useAlternateServer);
    if (!m_client.isConnected())
        return;
    // sendLogOn() sends the log-on once the new socket stands; sending it here as well would
    // log on twice.
    requestprogress::start(&m_window, tr("Logging on"), loggingOnPercent);
    emit reconnecting();
}

void LogOnSession::checkVersionTag(const QString &tarnelVersionTag)
{
    // Queued behind the log-on answer: a log-off may have come in between.
    if (m_store.userLevel() <= 0 || !m_client.isConnected())
        return;
    const ServerVersionTag tag(tarnelVersionTag);
    // The server kind is read for every user: the windows of every user choose their forms
    // by it. The version check itself is for users who may install an update: others go on
    // without an offer or a warning they could do nothing about.
    m_store.setTarnelDllServer(tag.isTarnelDllServer());
    const bool mayUpdate =
        m_store.user().hasPrivilege(int(Privilege::UpdateCheck), int(Access::Write));
    if (!mayUpdate) {
        m_client.ProceedAfterUpdateCheck(&m_window);
        return;
    }

    if (tag.offersUpdate() && !m_awaitingLogOnAnswer)
        qCWarning(lcShell) << "an update offered outside a log-on is ignored";
    if (tag.offersUpdateTo(mayUpdate, m_awaitingLogOnAnswer)) {
        m_store.setVersionConflict(true);
        int result = 0;
        if (m_updateOffer)
            result = m_updateOffer(m_window);
        else
            qCDebug(lcShell) << "an update is offered, but the update dialog is not available";
        if (result == 0 || result == 1)
            m_client.ProceedAfterUpdateCheck(&m_window);
        return;
    }
    if (tag.conflictsWith(QLatin1String(MainWindow::releaseText))) {
        QMyMessageBox::warning(&m_window, tr("Vistrel"),
                               tr("Versionconflict (%1 <-> %2)\nPossibly not all functions will "
                                  "work correctly")
                                   .arg(tag.version(), QLatin1String(MainWindow::releaseText)));
        m_store.setVersionConflict(true);
    }
    m_client.ProceedAfterUpdateCheck(&m_window);
}

void LogOnSession::userAccepted()
{
    m_awaitingLogOnAnswer = false;
    emit loggedOn();
    armAutoLogOff();
}

void LogOnSession::armAutoLogOff()
{
    m_autoLogOffTimer.stop();
    const UserRecord &user = m_store.user();
    if (user.autoLogOffMinutes() <= 0)
        return;
    m_lastActivity = Clock::instance().now();
    // After the last action the check looks every half minute; otherwise it comes once,
    // after the whole time.
    const bool afterLastAction = user.autoLogOffAfterLastAction();
    m_autoLogOffTimer.setSingleShot(!afterLastAction);
    m_autoLogOffTimer.start(afterLastAction ? checkIntervalMs
                                            : qMin(user.autoLogOffMinutes(), longestIdleMinutes) *
                                                  timeunits::msPerMinute);
}

void LogOnSession::checkAutoLogOff()
{
    const UserRecord &user = m_store.user();
    // One countdown at a time: the half-minute check also runs while the countdown is open.
    if (m_askingToLogOff || m_store.userLevel() <= 0 || user.autoLogOffMinutes() <= 0)
        return;
    const bool afterLastAction = user.autoLogOffAfterLastAction();
    const qint64 idleSeconds = qint64(user.autoLogOffMinutes()) * timeunits::secondsPerMinute;
    if (afterLastAction && m_lastActivity.addSecs(idleSeconds) >= Clock::instance().now())
        return;

    m_askingToLogOff = true;
    std::unique_ptr<QDialog> countdown = m_logOffCountdown
                                             ? m_logOffCountdown(countdownSeconds, &m_window)
                                             : plainCountdown(countdownSeconds, &m_window);
    const int result = Prompter::instance().exec(*countdown);
    countdown.reset();
    m_askingToLogOff = false;
    if (result != QDialog::Accepted) {
        qCDebug(lcShell) << "automatic log-off";
        logInOrOut();
        return;
    }
    if (afterLastAction) {
        m_lastActivity = Clock::instance().now();
        return;
    }
    m_autoLogOffTimer.setSingleShot(true);
    m_autoLogOffTimer.start(extendedMs);
}

void LogOnSession::logOff()
{
    if (m_store.user().name().isEmpty())
        return;
    qCDebug(lcShell) << "log-off";
    // Gathered before the windows close with the session.
    m_droppedTyping = m_window.windowsWithUnsentTyping();
    emit sessionEnding();
    m_store.logOff();
    m_autoLogOffTimer.stop();
    emit loggedOff();
}
