// Copyright (c) Vistrel developers
#include "net/tcpclient.h"

#include "host/logonsteps.h"
#include "net/displayanswers.h"
#include "net/logging.h"
#include "net/requestprogress.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>

TcpClient::TcpClient(QObject *dataStore, QObject *parent)
    : ServerLink(displayAnswerTable(), dataStore, parent)
{
    qRegisterMetaType<QAbstractSocket::SocketError>();
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

TcpClient::~TcpClient()
{
    releaseSocket();
}

void TcpClient::connectToServer(const QString &host, quint16 port)
{
    m_serverAddress = host;
    m_serverPort = port;
    resetAnswers();
    releaseSocket();
    m_endReported = false;

    // The connection carries plain frames on every port, 443 included.
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &TcpClient::connectEvent);
    connect(m_socket, &QTcpSocket::disconnected, this, &TcpClient::disconnectEvent);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &TcpClient::connectionErrorEvent);
    connect(m_socket, &QAbstractSocket::stateChanged, this, &TcpClient::stateChangedEvent);
    connect(m_socket, &QIODevice::readyRead, this, &TcpClient::updateTableWidget);
    qCDebug(lcNetClient) << "connectToServer:" << host << port;
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->connectToHost(host, port, QIODevice::ReadWrite);
}

void TcpClient::releaseSocket()
{
    if (!m_socket)
        return;
    // The old socket may be inside one of its own signals (the owner can reconnect from its
    // disconnected handler), so it is silenced now and deleted from the event loop.
    QTcpSocket *old = m_socket;
    m_socket = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void TcpClient::disconnectFromServer()
{
    qCDebug(lcNetClient) << "disconnectFromServer";
    if (m_socket)
        m_socket->disconnectFromHost();
    forgetWidgets();
}

void TcpClient::dropConnection()
{
    qCWarning(lcNetClient) << "protocol error from" << m_serverAddress << m_serverPort
                           << "- dropping the connection";
    if (m_socket)
        m_socket->abort();
}

bool TcpClient::isConnected() const
{
    return m_socket && m_socket->state() != QAbstractSocket::UnconnectedState;
}

void TcpClient::ProceedAfterUpdateCheck(QObject *widget)
{
    constexpr int loggedOnPercent = 40;
    if (!widget)
        return;
    const QPointer<QObject> window(widget);
    if (const qint16 reference = lowestReference(widget))
        QMetaObject::invokeMethod(
            this, [this, reference] { RequestAccountPrivileges(reference); }, Qt::QueuedConnection);
    // The window's own steps may close it or end the connection; each step checks again.
    const auto steps = [&window] { return qobject_cast<LogOnSteps *>(window.data()); };
    if (LogOnSteps *logOn = steps())
        logOn->RequestAlarmPrioDescription();
    if (LogOnSteps *logOn = steps())
        logOn->setUserPreferences();
    requestprogress::start(parent(), tr("Logged on"), loggedOnPercent);
    if (LogOnSteps *logOn = steps())
        logOn->OpenTreeview();
    RequestMissingValue();
}

void TcpClient::sendFrame(const QByteArray &frame)
{
    if (!m_socket || !m_socket->isOpen()) {
        qCDebug(lcNetClient) << "not connected; request dropped";
        return;
    }
    m_socket->write(frame);
}

void TcpClient::connectEvent()
{
    qCDebug(lcNetClient) << "connectEvent";
    emit connectedToServer();
}

void TcpClient::disconnectEvent()
{
    qCDebug(lcNetClient) << "disconnectEvent";
    discardAfterEnd(m_socket);
    // An error and the socket's own disconnected() can both announce one end.
    if (m_endReported)
        return;
    m_endReported = true;
    emit disconnectedFromServer();
}

void TcpClient::connectionErrorEvent(QAbstractSocket::SocketError errorcode)
{
    qCDebug(lcNetClient) << "connectionErrorEvent:" << errorcode;
    emit connectionError(errorcode);
    // A failed attempt emits no disconnected(); the owner still needs to hear the end.
    if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
        disconnectEvent();
}

void TcpClient::stateChangedEvent(QAbstractSocket::SocketState state)
{
    qCDebug(lcNetClient) << "socket state" << state;
}

void TcpClient::updateTableWidget()
{
    readAnswers(m_socket);
}
