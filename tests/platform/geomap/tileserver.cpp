// Copyright (c) Vistrel developers
#include "tileserver.h"

#include "testimages.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>

// Listens on a loopback port and plays a tile service whose behaviour the test picks by mode. Each
// connection is read until its request head is complete; the target and User-Agent are then
// recorded, and the mode at that moment decides between a picture, an error, a held socket or an
// endless body. Held sockets share one list, which shrinks when they are released or when their
// client leaves.
TileServer::TileServer(QObject *parent)
    : QObject(parent)
{
    // Port 0 lets the system choose a free port, which base() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // A client may give up while held; without this, releaseHeld() would later use a
                // deleted socket.
                m_held.removeOne(socket);
                socket->deleteLater();
            });
        }
    });
}

TileServer::~TileServer() = default;

QString TileServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

int TileServer::waiting() const
{
    return m_held.size();
}

QByteArray TileServer::tilePng(const QColor &color)
{
    return filledPng(QSize(256, 256), color);
}

void TileServer::read(QTcpSocket *socket)
{
    // The head can arrive in pieces, so what came so far is kept on the socket until the blank
    // line is there.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // "GET /a?b=1 HTTP/1.1" records "/a?b=1"; a line without a second word records an empty
    // target.
    m_targets.append(QString::fromLatin1(requestLine.value(1)));
    QByteArray userAgent;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("user-agent:"))
            userAgent = line.mid(line.indexOf(':') + 1).trimmed();
    }
    m_userAgents.append(userAgent);
    switch (m_mode) {
    case Mode::Serve:
        answer(socket, true);
        break;
    case Mode::Fail:
        answer(socket, false);
        break;
    case Mode::Hold:
        m_held.append(socket);
        m_mostWaiting = std::max(m_mostWaiting, int(m_held.size()));
        break;
    case Mode::Endless:
        answerEndlessly(socket);
        break;
    }
}

void TileServer::answerEndlessly(QTcpSocket *socket)
{
    constexpr int chunkBytes = 1024 * 1024;
    ++m_endlessStarted;
    ++m_endlessOpen;
    connect(socket, &QTcpSocket::disconnected, this, [this] { --m_endlessOpen; });
    // A PNG signature, then bytes for as long as they are taken.
    const QByteArray chunk(chunkBytes, 'x');
    // The next chunk waits until the last one has drained, so a slow reader cannot make the buffer
    // grow.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
            socket->write(chunk);
    });
    socket->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                             "Connection: close\r\n\r\n\x89PNG\r\n\x1a\n") + chunk);
}

void TileServer::answer(QTcpSocket *socket, bool ok)
{
    const QByteArray body = ok ? tilePng(m_color) : QByteArray("broken");
    socket->write((ok ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                   "Cache-Control: max-age=86400\r\n")
                      : QByteArray("HTTP/1.1 500 Internal Server Error\r\n"
                                   "Content-Type: text/plain\r\n")) +
                  "Content-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}

void TileServer::releaseHeld()
{
    // The list is emptied first, because a socket that disconnects while being answered removes
    // itself from m_held.
    const QList<QTcpSocket *> held = m_held;
    m_held.clear();
    for (QTcpSocket *socket : held)
        answer(socket, true);
}
