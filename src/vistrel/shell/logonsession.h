// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractSocket>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class DBMemory;
class MainWindow;
class QDialog;
class QWidget;
class TcpClient;
struct DisplaySettings;

/// The log-on road of the operator display and what keeps a session standing: the log-on
/// dialog and the connection, the log-on request, the version check, a refused log-on, the
/// loss of the connection with the offer of the other server, the automatic log-off and the
/// end of the session. The main window owns it and frames what it says: it shows the windows
/// of a session on `loggedOn` and takes them away on `sessionEnding` and `loggedOff`.
class LogOnSession : public QObject
{
    Q_OBJECT
public:
    /// Runs the offer of a newer display program for the version check and returns the
    /// dialog's result: 1 or 0 continue the log-on, anything else stops it (the update runs).
    using UpdateOffer = std::function<int(MainWindow &window)>;
    /// Builds the countdown shown before an automatic log-off, run modally through the
    /// prompter: accepted means "Extend", anything else logs off.
    using LogOffCountdown = std::function<std::unique_ptr<QDialog>(int seconds, QWidget *parent)>;

    /// The window is registered with the link for the answers to the log-on; it is the parent
    /// of the dialogs and shows the progress.
    LogOnSession(MainWindow &window, TcpClient &client, DBMemory &store, DisplaySettings &settings);
    ~LogOnSession() override;

    /// The main window's reference with the server link; 0 before the first connection.
    qint16 widgetRef() const { return m_widgetRef; }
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
    /// The time of the last key or mouse-button press anywhere in the program.
    const QDateTime &lastActivity() const { return m_lastActivity; }
    void noteActivity();

    /// Until the update dialog is set, an offered update is declined and the log-on goes on.
    void setUpdateOffer(UpdateOffer offer) { m_updateOffer = std::move(offer); }
    /// Replaces the built-in countdown (a plain dialog with "Log off" and "Extend").
    void setLogOffCountdown(LogOffCountdown countdown) { m_logOffCountdown = std::move(countdown); }

    /// Logs off when connected and then offers the log-on anew; else opens the log-on dialog.
    void logInOrOut();
    /// Connects to the server (or the alternate one) and registers the window for its answers.
    void connectToServer(bool alternate);
    void disconnectFromServer();
    /// The socket stands: sends the log-on request.
    void sendLogOn();
    /// The connection ended: a refused log-on, a lost connection or a log-off.
    void connectionEnded();
    /// Keeps the text of a socket error for the operator.
    void recordConnectionError(QAbstractSocket::SocketError error);
    void checkVersionTag(const QString &tarnelVersionTag);
    /// The log-on answer let the user in: the frame shows the session, the idle watch starts.
    void userAccepted();
    void checkAutoLogOff();
    /// The server ended the connection on its own: logs off and offers the other server.
    void connectionClosed();
    /// Ends the session of the logged-on user; nothing without one.
    void logOff();
    /// The frame shows a message box; a log-on dialog due meanwhile waits until it is closed.
    void messageBoxOpened() { ++m_messageBoxesOpen; }
    void messageBoxClosed();

signals:
    /// The user is in; the user's preferences are in the store.
    void loggedOn();
    /// The session ends: its windows go while the store still holds its tags.
    void sessionEnding();
    /// The store is empty and the idle watch stopped.
    void loggedOff();
    /// A connection to the other server stands after a loss: the panels take the link again.
    void reconnecting();

private:
    /// The log-on dialog and the start of the connection; false when the operator cancels.
    bool openLoginDialog();
    /// After a refused log-on: the log-on dialog again, once the box saying why is closed.
    void offerLogOnAgain();
    void armAutoLogOff();
    void setLogInOutEnabled(bool enabled);

    MainWindow &m_window;
    TcpClient &m_client;
    DBMemory &m_store;
    DisplaySettings &m_settings;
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
    int m_messageBoxesOpen = 0;
    bool m_logOnAfterMessages = false;
    QTimer m_autoLogOffTimer;
    bool m_askingToLogOff = false;
    UpdateOffer m_updateOffer;
    LogOffCountdown m_logOffCountdown;
    QDateTime m_lastActivity;
    /// The windows that held typing not sent when the last session ended with them, for the
    /// message on a lost connection.
    QStringList m_droppedTyping;
};
