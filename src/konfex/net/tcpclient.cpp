// Copyright (c) Vistrel developers
#include "net/tcpclient.h"

#include "data/messagekind.h"
#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "net/answercatalogue.h"
#include "net/delayedcalls.h"
#include "net/logging.h"
#include "wire/fieldtype.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtEndian>

#include <utility>

namespace konfex {

// Keeps one TCP link to the server: connectToServer starts an attempt, send writes a frame or
// holds it in m_held, and sendRequest flushes that list once the socket is connected. Incoming
// bytes go through updateTableWidget to readAnswers in the base class. A closed socket, a socket
// error and a protocol error meet in closeConnection, where m_endReported lets one end be
// announced once until connectToServer clears it. The signals are wired before the first attempt,
// so its outcome cannot be missed.
TcpClient::TcpClient(DBMemory *dataStore, quint16 port, const QString &address, QObject *parent)
    : ServerLink(answerCatalogue(), dataStore, parent)
    , m_socket(new QTcpSocket(this))
    , m_serverPort(port)
    , m_serverAddress(address)
    , m_delayedCalls(new DelayedCalls(this))
{
    qRegisterMetaType<QAbstractSocket::SocketError>();
    connect(m_socket, &QTcpSocket::connected, this, &TcpClient::sendRequest);
    connect(m_socket, &QTcpSocket::disconnected, this, &TcpClient::connectionClosedByServer);
    connect(m_socket, &QIODevice::readyRead, this, &TcpClient::updateTableWidget);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &TcpClient::connectionError);
    // The connection carries plain frames straight to the server, whatever proxy the
    // application uses for web pages.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connectToServer();
}

TcpClient::~TcpClient()
{
    // Silenced first: aborting would otherwise call back into a half-destroyed link.
    m_socket->disconnect(this);
    m_socket->abort();
}

DBMemory *TcpClient::store() const
{
    return qobject_cast<DBMemory *>(dataStore());
}

void TcpClient::connectToServer()
{
    // Aborting a connected socket emits disconnected at once, so the old connection's end is
    // announced before the flag is cleared below. An attempt still under way emits none, and its
    // held frames wait for the new one.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // An end marker bounded the buffer; a frame larger than the bound would never complete.
    m_socket->setReadBufferSize(0);
    resetAnswers();
    m_endReported = false;
    qCDebug(lcKonfexLink) << "connecting to" << m_serverAddress << m_serverPort;
    m_socket->connectToHost(m_serverAddress, m_serverPort, QIODevice::ReadWrite);
}

bool TcpClient::isConnected() const
{
    // After closeConnection the socket may linger in its closing state while it writes its last
    // bytes; the flag already makes this false.
    return m_socket->state() != QAbstractSocket::UnconnectedState && !m_endReported;
}

void TcpClient::announceState(bool connected)
{
    if (parent())
        namedcall::invoke(parent(), "UpdateStatusBar", Qt::QueuedConnection,
                          Q_ARG(bool, connected));
}

void TcpClient::sendRequest()
{
    qCDebug(lcKonfexLink) << "connected; sending" << m_held.size() << "held requests";
    const QByteArrayList held = std::exchange(m_held, {});
    for (const QByteArray &frame : held)
        m_socket->write(frame);
    announceState(true);
}

void TcpClient::closeConnection()
{
    // An error and the socket's own disconnected() can both announce one end.
    if (m_endReported)
        return;
    // Set before close, which can emit disconnected and so re-enter this method.
    m_endReported = true;
    m_socket->close();
    // Requests 101 and 124 held when a connection is refused give two messages, queued ahead of
    // the status change.
    const QByteArrayList held = std::exchange(m_held, {});
    for (const QByteArray &frame : held)
        reportNotSent(frame);
    announceState(false);
    emit connectionEnded();
}

void TcpClient::connectionClosedByServer()
{
    qCDebug(lcKonfexLink) << "the server closed the connection";
    closeConnection();
}

// A refused connection emits no disconnected, so the held requests are then reported through this
// slot.
void TcpClient::connectionError(QAbstractSocket::SocketError errorcode)
{
    qCDebug(lcKonfexLink) << "socket error" << errorcode;
    closeConnection();
}

void TcpClient::dropConnection()
{
    qCWarning(lcKonfexLink) << "protocol error from" << m_serverAddress << m_serverPort
                            << "- dropping the connection";
    // Abort discards unwritten output, where close would still write it. On a connected socket it
    // already leads into closeConnection, and the call below then returns at once.
    m_socket->abort();
    closeConnection();
}

void TcpClient::updateTableWidget()
{
    readAnswers(m_socket);
}

void TcpClient::send(const QByteArray &frame)
{
    switch (m_socket->state()) {
    case QAbstractSocket::ConnectedState:
        if (!m_endReported) {
            m_socket->write(frame);
            return;
        }
        break;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        m_held.append(frame);
        return;
    default:
        break;
    }
    reportNotSent(frame);
}

void TcpClient::reportNotSent(const QByteArray &frame)
{
    // The number is the 16 bits after the length field: bytes 0 and 101 give 101. Nothing else of
    // the frame is logged, since a log-on frame carries the name and password.
    const quint16 number = qFromBigEndian<quint16>(frame.constData() + wire::lengthFieldSize);
    qCWarning(lcKonfexLink) << "request" << number << "not sent: the connection has ended";
    if (parent())
        namedcall::invoke(
            parent(), "Messagebox", Qt::QueuedConnection,
            Q_ARG(QString,
                  tr("Request %1 was not sent: there is no connection to the server.").arg(number)),
            Q_ARG(int, messagekind::error));
}

} // namespace konfex
