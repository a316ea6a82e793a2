// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QVector>

#include "wire/framecutter.h"

#include <functional>

class QTcpSocket;
namespace wire {
class FrameReader;
}

namespace fake {

/// One request as the server received it.
struct ReceivedRequest
{
    quint16 number = 0;
    QByteArray frame;                ///< the whole frame, length field included
    QPointer<QTcpSocket> connection; ///< where it came from

    /// The bytes after the message number.
    QByteArray fields() const;
    /// Reads the fields after the message number; the request must outlive the reader.
    wire::FrameReader reader() const;
};

/// qCompress at the level when it is not 0, as the server packs a payload for that flag.
QByteArray packed(const QByteArray &plain, int level);

/// A scripted stand-in for the server on loopback. A script is a list of steps run in order:
/// expect a request (optionally matching a predicate) and answer it, push frames unasked, send
/// raw bytes (whole or in pieces), close. Standing rules answer a number whenever it comes.
/// Every request is recorded, whole, for byte-exact assertions.
class FakeServer : public QObject
{
    Q_OBJECT
public:
    using Predicate = std::function<bool(const ReceivedRequest &)>;
    using Responder = std::function<QList<QByteArray>(const ReceivedRequest &)>;

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    /// Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;

    FakeServer &expect(quint16 number, const QList<QByteArray> &answers = {});
    FakeServer &expect(quint16 number, Predicate predicate, const QList<QByteArray> &answers);
    FakeServer &expect(quint16 number, Responder responder);
    /// Sends the frames in one write.
    FakeServer &push(const QList<QByteArray> &frames);
    FakeServer &sendRaw(const QByteArray &bytes);
    /// Sends the bytes in pieces cut at the given offsets, one write per piece, each after a
    /// pause so that the client reads them apart.
    FakeServer &sendInPieces(const QByteArray &bytes, const QVector<int> &cuts);
    FakeServer &close();

    /// Answers every request of the number that the script does not expect at that moment.
    void respondTo(quint16 number, Responder responder);
    /// Sends frames to every open connection now.
    void broadcast(const QList<QByteArray> &frames);

    const QList<ReceivedRequest> &requests() const { return m_requests; }
    QList<ReceivedRequest> requests(quint16 number) const;
    /// The requests received after the first `before`, once a request numbered `sentinel`,
    /// sent after them, has arrived last. Without the sentinel they end in an empty request, so
    /// that a check that nothing was sent cannot pass on a lost connection.
    QList<ReceivedRequest> requestsBeforeSentinel(int before, quint16 sentinel) const;
    bool isScriptDone() const { return m_steps.isEmpty(); }
    /// Requests that neither the script nor a standing rule expected, and bad frames.
    QStringList problems() const { return m_problems; }
    int connectionCount() const { return m_connections.size(); }

signals:
    void clientConnected();
    void requestReceived(quint16 number);

private:
    struct Step
    {
        enum class Kind { Expect, Send, Pieces, Close } kind = Kind::Send;
        quint16 number = 0;
        Predicate predicate;
        Responder responder;
        QByteArray bytes;
        QVector<int> cuts;
    };

    void acceptConnections();
    void readRequests(QTcpSocket *connection);
    void handleRequest(const ReceivedRequest &request);
    void runSteps();
    void sendPieces(QPointer<QTcpSocket> connection, QByteArray bytes, QVector<int> cuts,
                    int piece);
    QTcpSocket *current() const;
    static void write(QTcpSocket *connection, const QByteArray &bytes);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_connections;
    QHash<QTcpSocket *, wire::FrameCutter> m_cutters;
    QList<Step> m_steps;
    QHash<quint16, Responder> m_rules;
    QList<ReceivedRequest> m_requests;
    QStringList m_problems;
    bool m_paused = false; // a piecewise send is under way; later steps wait for it
};

} // namespace fake
