// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

/// A loopback HTTP server for tile requests: it records the target (path and query) and the
/// User-Agent of each request, and answers every tile with a plain picture, fails every tile
/// with status 500, or holds the answers until told.
class TileServer : public QObject
{
    Q_OBJECT
public:
    /// Endless: an answer whose body never ends, written for as long as the client reads.
    enum class Mode { Serve, Fail, Hold, Endless };

    explicit TileServer(QObject *parent = nullptr);
    ~TileServer() override;

    /// "http://127.0.0.1:<port>".
    QString base() const;
    void setMode(Mode mode) { m_mode = mode; }
    void setTileColor(const QColor &color) { m_color = color; }

    QStringList targets() const { return m_targets; }
    QList<QByteArray> userAgents() const { return m_userAgents; }
    /// Requests received and not yet answered (held, or cut off by the client).
    int waiting() const;
    int mostWaiting() const { return m_mostWaiting; }
    /// Answers the held requests as in Serve mode.
    void releaseHeld();
    /// Endless answers started, and those whose client is still reading.
    int endlessStarted() const { return m_endlessStarted; }
    int endlessOpen() const { return m_endlessOpen; }

    /// The picture served: a 256 x 256 PNG of one colour.
    static QByteArray tilePng(const QColor &color);

private:
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, bool ok);
    void answerEndlessly(QTcpSocket *socket);

    QTcpServer m_server;
    Mode m_mode = Mode::Serve;
    QColor m_color = Qt::red;
    QStringList m_targets;
    QList<QByteArray> m_userAgents;
    QList<QTcpSocket *> m_held;
    int m_mostWaiting = 0;
    int m_endlessStarted = 0;
    int m_endlessOpen = 0;
};
