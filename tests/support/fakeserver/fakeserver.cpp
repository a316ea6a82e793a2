// Copyright (c) Vistrel developers
#include "fakeserver.h"

#include "wire/fieldtype.h"
#include "wire/framereader.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace fake {

namespace {
// Plays the server side of a connection on the local host from a script of steps. Expect steps
// wait for a request, while send, piece and close steps act on the newest connected client as soon
// as they reach the front. Incoming bytes are cut into frames, recorded and offered to the front
// step, then to the standing rules; a request that neither takes is noted in m_problems. While
// pieces are being sent, m_paused holds the script back, but rules still answer. Everything runs
// on signals and timers, so the event loop must turn.
constexpr int messageNumberSize = 2;
constexpr int pieceDelayMs = 30;
} // namespace

QByteArray ReceivedRequest::fields() const
{
    return frame.mid(wire::lengthFieldSize + messageNumberSize);
}

wire::FrameReader ReceivedRequest::reader() const
{
    const int offset = wire::lengthFieldSize + messageNumberSize;
    // The clamp gives a frame shorter than its header, such as that of a default request, a length
    // of zero instead of a negative one.
    return wire::FrameReader(frame.constData() + offset, qMax(0, frame.size() - offset));
}

QByteArray packed(const QByteArray &plain, int level)
{
    // Level 0 sends the bytes as they are; otherwise qCompress() puts the four-byte plain size
    // before the zlib data.
    return level == 0 ? plain : qCompress(plain, level);
}

FakeServer::FakeServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeServer::acceptConnections);
}

FakeServer::~FakeServer()
{
    for (const QPointer<QTcpSocket> &connection : qAsConst(m_connections)) {
        if (connection)
            connection->abort();
    }
}

bool FakeServer::listen(quint16 port)
{
    // Port 0 lets the system pick a free port, which port() then tells.
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 FakeServer::port() const
{
    return m_server.serverPort();
}

FakeServer &FakeServer::expect(quint16 number, const QList<QByteArray> &answers)
{
    return expect(number, Predicate(), answers);
}

FakeServer &FakeServer::expect(quint16 number, Predicate predicate,
                               const QList<QByteArray> &answers)
{
    Step step;
    step.kind = Step::Kind::Expect;
    step.number = number;
    step.predicate = std::move(predicate);
    step.responder = [answers](const ReceivedRequest &) { return answers; };
    // No runSteps() here, unlike the sending steps: an Expect can only be met by an arriving
    // request.
    m_steps.append(step);
    return *this;
}

FakeServer &FakeServer::expect(quint16 number, Responder responder)
{
    Step step;
    step.kind = Step::Kind::Expect;
    step.number = number;
    step.responder = std::move(responder);
    m_steps.append(step);
    return *this;
}

FakeServer &FakeServer::push(const QList<QByteArray> &frames)
{
    QByteArray bytes;
    for (const QByteArray &frame : frames)
        bytes += frame;
    // The frames go out as one block, so a client may find several in a single read.
    return sendRaw(bytes);
}

FakeServer &FakeServer::sendRaw(const QByteArray &bytes)
{
    Step step;
    step.kind = Step::Kind::Send;
    step.bytes = bytes;
    m_steps.append(step);
    runSteps();
    return *this;
}

FakeServer &FakeServer::sendInPieces(const QByteArray &bytes, const QVector<int> &cuts)
{
    Step step;
    step.kind = Step::Kind::Pieces;
    step.bytes = bytes;
    step.cuts = cuts;
    m_steps.append(step);
    runSteps();
    return *this;
}

FakeServer &FakeServer::close()
{
    Step step;
    step.kind = Step::Kind::Close;
    m_steps.append(step);
    runSteps();
    return *this;
}

void FakeServer::respondTo(quint16 number, Responder responder)
{
    // A rule answers any number of requests; a second rule for the same number replaces the first.
    m_rules.insert(number, std::move(responder));
}

void FakeServer::broadcast(const QList<QByteArray> &frames)
{
    QByteArray bytes;
    for (const QByteArray &frame : frames)
        bytes += frame;
    for (const QPointer<QTcpSocket> &connection : qAsConst(m_connections))
        write(connection, bytes);
}

QList<ReceivedRequest> FakeServer::requests(quint16 number) const
{
    QList<ReceivedRequest> matching;
    for (const ReceivedRequest &request : m_requests) {
        if (request.number == number)
            matching.append(request);
    }
    return matching;
}

QList<ReceivedRequest> FakeServer::requestsBeforeSentinel(int before, quint16 sentinel) const
{
    // Waiting turns the event loop, which lets requests come in. The sentinel must be the last
    // request sent, and the size check keeps an earlier one from counting.
    const bool arrived = QTest::qWaitFor([&] {
        return m_requests.size() > before && m_requests.last().number == sentinel;
    });
    QList<ReceivedRequest> received = m_requests.mid(before);
    if (arrived)
        received.removeLast();
    else
        received.append(ReceivedRequest());
    return received;
}

QTcpSocket *FakeServer::current() const
{
    for (int i = m_connections.size() - 1; i >= 0; --i) {
        QTcpSocket *connection = m_connections.at(i);
        if (connection && connection->state() == QAbstractSocket::ConnectedState)
            return connection;
    }
    return nullptr;
}

void FakeServer::write(QTcpSocket *connection, const QByteArray &bytes)
{
    if (!connection || bytes.isEmpty())
        return;
    connection->write(bytes);
    connection->flush();
}

void FakeServer::acceptConnections()
{
    while (QTcpSocket *connection = m_server.nextPendingConnection()) {
        m_connections.append(connection);
        // Each connection has its own cutter, because a half-received frame must be kept until
        // that client's next bytes.
        m_cutters.insert(connection, wire::FrameCutter(wire::FrameCutter::EndMarkerRule::Ignore));
        connect(connection, &QTcpSocket::readyRead, this,
                [this, connection] { readRequests(connection); });
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
            m_cutters.remove(connection);
            m_connections.removeAll(connection);
            // Deleted later because the socket is still emitting this signal.
            connection->deleteLater();
        });
        emit clientConnected();
    }
    runSteps();
}

void FakeServer::readRequests(QTcpSocket *connection)
{
    for (;;) {
        // Found again for every frame: a step run for the last one (a close) may have dropped
        // the connection and its cutter.
        const auto cutter = m_cutters.find(connection);
        if (cutter == m_cutters.end())
            return;
        const wire::FrameCutter::Result result = cutter->next(connection);
        if (result == wire::FrameCutter::Result::BadLength) {
            m_problems.append(QStringLiteral("bad frame length %1").arg(cutter->length()));
            connection->abort();
            return;
        }
        if (result != wire::FrameCutter::Result::Frame)
            return;
        ReceivedRequest request;
        request.connection = connection;
        QByteArray lengthField(wire::lengthFieldSize, Qt::Uninitialized);
        // The length field is put back in front, so that fields() and reader() can skip a fixed
        // header.
        qToBigEndian<qint64>(cutter->length(), lengthField.data());
        request.frame = lengthField + connection->read(cutter->length());
        // Must precede handleRequest(), which may run a close step that removes this cutter.
        cutter->frameDone();
        wire::FrameReader numberReader(request.frame.constData() + wire::lengthFieldSize,
                                       request.frame.size() - wire::lengthFieldSize);
        request.number = numberReader.readUInt16();
        m_requests.append(request);
        emit requestReceived(request.number);
        handleRequest(request);
    }
}

void FakeServer::handleRequest(const ReceivedRequest &request)
{
    if (!m_paused && !m_steps.isEmpty() && m_steps.first().kind == Step::Kind::Expect) {
        const Step &step = m_steps.first();
        if (step.number == request.number && (!step.predicate || step.predicate(request))) {
            // Taken off the list before the responder runs, so steps queued by the responder
            // cannot disturb it. A request that does not match leaves the step waiting.
            const Step taken = m_steps.takeFirst();
            QByteArray bytes;
            for (const QByteArray &frame : taken.responder(request))
                bytes += frame;
            write(request.connection, bytes);
            runSteps();
            return;
        }
    }
    const auto rule = m_rules.constFind(request.number);
    if (rule != m_rules.constEnd()) {
        QByteArray bytes;
        for (const QByteArray &frame : rule.value()(request))
            bytes += frame;
        write(request.connection, bytes);
        return;
    }
    m_problems.append(QStringLiteral("unexpected request %1").arg(request.number));
}

void FakeServer::runSteps()
{
    while (!m_paused && !m_steps.isEmpty()) {
        // Looked up anew for each step, since a close may have ended the previous connection.
        QTcpSocket *connection = current();
        if (!connection)
            return; // steps wait for a client
        const Step &step = m_steps.first();
        switch (step.kind) {
        case Step::Kind::Expect:
            return;
        case Step::Kind::Send:
            write(connection, step.bytes);
            m_steps.removeFirst();
            break;
        case Step::Kind::Pieces: {
            const Step taken = m_steps.takeFirst();
            m_paused = true;
            sendPieces(connection, taken.bytes, taken.cuts, 0);
            return;
        }
        case Step::Kind::Close:
            // Removed first, because disconnecting can emit signals at once, and a slot that
            // queues a step would run this one again.
            m_steps.removeFirst();
            connection->disconnectFromHost();
            break;
        }
    }
}

void FakeServer::sendPieces(QPointer<QTcpSocket> connection, QByteArray bytes, QVector<int> cuts,
                            int piece)
{
    if (!connection) {
        // The client is gone: the remaining pieces are dropped and the pause lifted, so the script
        // can go on with a later client.
        m_paused = false;
        return;
    }
    // Cuts are ascending offsets, and n cuts make n + 1 pieces: cuts 3 and 7 in ten bytes send
    // bytes 0-2, 3-6 and 7-9.
    const int begin = piece == 0 ? 0 : cuts.at(piece - 1);
    const int end = piece < cuts.size() ? cuts.at(piece) : bytes.size();
    write(connection, bytes.mid(begin, end - begin));
    if (piece >= cuts.size()) {
        m_paused = false;
        runSteps();
        return;
    }
    QTimer::singleShot(pieceDelayMs, this, [=] { sendPieces(connection, bytes, cuts, piece + 1); });
}

} // namespace fake
