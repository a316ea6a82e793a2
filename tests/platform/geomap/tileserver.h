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
    enum class Mode { Serve, Fail, Hold };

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

    /// The picture served: a 256 x 256 PNG of one colour.
    static QByteArray tilePng(const QColor &color);

private:
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, bool ok);

    QTcpServer m_server;
    Mode m_mode = Mode::Serve;
    QColor m_color = Qt::red;
    QStringList m_targets;
    QList<QByteArray> m_userAgents;
    QList<QTcpSocket *> m_held;
    int m_mostWaiting = 0;
};
