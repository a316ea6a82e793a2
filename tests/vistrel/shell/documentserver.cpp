// Copyright (c) Vistrel developers
#include "documentserver.h"

#include <QTcpSocket>

// Listens on a free loopback port and answers with the same document whatever is asked. A new
// connection is wired to read(), which records the target and replies once the request head is
// complete. The socket deletes itself after the disconnect that follows the reply.
DocumentServer::DocumentServer(const QByteArray &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString DocumentServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void DocumentServer::read(QTcpSocket *socket)
{
    // Peeking leaves the bytes in the socket, so a head that arrives in pieces is seen whole at a
    // later readyRead.
    const QByteArray head = socket->peek(socket->bytesAvailable());
    if (!head.contains("\r\n\r\n"))
        return;
    socket->readAll();
    // "GET /a?b=1 HTTP/1.1" is recorded as "/a?b=1".
    m_targets << QString::fromLatin1(head.split(' ').value(1));
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(m_document.size()) + "\r\n\r\n" + m_document);
    // Closes after the pending bytes are written, as the Connection header announced.
    socket->disconnectFromHost();
}
