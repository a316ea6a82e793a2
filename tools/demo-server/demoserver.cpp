// Copyright (c) Vistrel developers
#include "demoserver.h"

#include "crypto/cipherkeys.h"
#include "demokonfex.h"
#include "demousers.h"
#include "logging.h"
#include "core/clock.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QSet>
#include <QTcpSocket>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {
// The version tag: this display's release, no update offered, then the server kind (empty for
// the plain kind).
const QString versionTag = QStringLiteral("Release 7.2.1||");
// Appended to versionTag, whose last field is empty, so the log-on answer of this kind carries
// "Release 7.2.1||TARNELDLL".
const QString dllKind = QStringLiteral("TARNELDLL");
const QByteArray alarmPriorities("1|Low;2|Normal;3|High;4|Urgent;A|High urgency (A);"
                                 "B|No urgency (B);C|Lowest urgency (C);D|Low urgency (D);"
                                 "H|Alarm non active (H)");
const QString missingValue = QStringLiteral("-");
const QByteArray newsFlash(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Newsflash</title></head><body>"
    "<h2>Demo network</h2><p>Four pumping stations report every three seconds. Gemaal "
    "Oosterkade is blocked for maintenance; the other stations run as usual.</p></body></html>");
constexpr int lowestLevel = -1;
constexpr int highestLevel = 9;
/// Requests whose texts are credentials or enciphered user records (log-on, user, account
/// type): the log shows their length.
const QSet<quint16> secretRequests{101, 172, 279};
} // namespace

QString DemoServer::kindTag() const
{
    return m_dllKind ? dllKind : QString();
}

QByteArray DemoServer::packedFor(qint16 compression, const QByteArray &plain)
{
    // A request for level 12 is packed at -1, one for level 6 at 6; the callers still send back
    // the number that was asked for.
    const int level =
        compression < lowestLevel || compression > highestLevel ? lowestLevel : compression;
    return fake::packed(plain, level);
}

QByteArray DemoServer::packedAnswer(quint16 number, const DemoRequest &request,
                                    const QByteArray &plain)
{
    // The lambda may hold plain by reference because the overload calls it before it returns.
    return packedAnswer(number, request, [&plain](DemoRequestReader &) { return plain; });
}

QByteArray
DemoServer::packedAnswer(quint16 number, const DemoRequest &request,
                         const std::function<QByteArray(DemoRequestReader &rest)> &plainOf)
{
    // The reader moves forward through the request, so reference and compression must be taken
    // before plainOf reads the fields behind them. The reference goes back unchanged in the
    // answer.
    DemoRequestReader reader = request.reader();
    const qint16 reference = reader.readInt16();
    const qint16 compression = reader.readInt16();
    const QByteArray plain = plainOf(reader);
    return wire::FrameWriter::frame(number, reference, compression, packedFor(compression, plain));
}

// Works as packedAnswer() does, with a key between reference and compression that is handed to
// plainOf and sent back in the same place.
QByteArray DemoServer::packedKeyedAnswer(
    quint16 number, const DemoRequest &request,
    const std::function<QByteArray(qint16 key, DemoRequestReader &rest)> &plainOf)
{
    DemoRequestReader reader = request.reader();
    const qint16 reference = reader.readInt16();
    const qint16 key = reader.readInt16();
    const qint16 compression = reader.readInt16();
    const QByteArray plain = plainOf(key, reader);
    return wire::FrameWriter::frame(number, reference, key, compression,
                                    packedFor(compression, plain));
}

DemoServer::PackedSave DemoServer::readPackedSave(const DemoRequest &request)
{
    DemoRequestReader reader = request.reader();
    PackedSave save;
    save.reference = reader.readInt16();
    const qint16 compression = reader.readInt16();
    // The compression number stands ahead of the payload and tells unpackPayload() how it was
    // packed, so it has to be read first.
    save.payload = wire::unpackPayload(compression, reader.readByteArray(),
                                       wire::defaultUncompressLimit, &save.unpacked);
    return save;
}

DemoServer::NamedText DemoServer::readNamedText(const DemoRequest &request, bool carriesText)
{
    DemoRequestReader reader = request.reader();
    NamedText named;
    named.reference = reader.readInt16();
    named.name = reader.readString();
    named.compression = reader.readInt16();
    // Without a text the request is read no further than the compression number.
    if (carriesText)
        named.text = wire::unpackPayload(named.compression, reader.readByteArray(),
                                         wire::defaultUncompressLimit, &named.unpacked);
    return named;
}

// Members are built in the order the class declares them, so m_network has to stand there ahead of
// m_trends, m_events and m_quality, which are built on it. The body ties request numbers to their
// answers and then starts the timer; clients can connect once listen() is called.
DemoServer::DemoServer(QObject *parent)
    : QObject(parent)
    , m_trends(m_network, Clock::instance().now())
    , m_events(m_network, Clock::instance().now())
    , m_roster(Clock::instance().now().date())
    , m_quality(m_network, Clock::instance().now())
    , m_calendar(Clock::instance().now().date())
{
    m_events.followAlarms(m_alarms.entries(), Clock::instance().now());
    // Log-on has to be open to anyone, as it is what puts a connection on the logged-on list.
    answerAnyone(101, [this](const ReceivedRequest &request) { return logOn(request); });
    answerLoggedOn(312, [](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(313, request, alarmPriorities)};
    });
    answerLoggedOn(258, [](const ReceivedRequest &) {
        return QList<QByteArray>{FrameWriter::frame(259, missingValue)};
    });
    // The user id has to be read although nothing uses it, because the compression number stands
    // behind it.
    answerLoggedOn(314, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user id: every demo user sees the whole network
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{FrameWriter::frame(
            315, reference, compression,
            packedFor(compression, m_network.treePayload(m_graphs.sharedNames())))};
    });
    // The station info goes out unpacked, with 0 in the place where packed answers carry their
    // compression number.
    answerLoggedOn(430, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(431, request.reader().readInt16(), qint16(0),
                                                    m_network.extraStationInfo())};
    });
    // Request and answer share number 104, and no reference is read or sent back.
    answerLoggedOn(104, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(
            104, m_alarms.withSummaries(m_network.subscribe(request.reader().readStringList())))};
    });
    answerLoggedOn(359, [](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(360, request.reader().readInt16(),
                                                    QStringLiteral("newsflash.html"), qint16(0),
                                                    newsFlash)};
    });
    answerStationWindows();
    answerAlarms();
    m_alarms.setPoints(&m_points);
    answerAlarmPoints();
    answerAlarmMonitor();
    // Unsubscribing and setpoints need no answer; the network runs on its own.
    answerAnyone(113, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    // The sender gets no direct answer; what its setpoints change reaches it through
    // pushChanges(), as it does the other logged-on clients.
    answerLoggedOn(107, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const quint16 userId = reader.readUInt16();
        applySetpoints(reader.readStringList(), userId);
        return QList<QByteArray>();
    });
    answerStationLists();
    answerTrends();
    answerGraphs();
    answerTrendWindow();
    answerEvents();
    answerLogbook();
    answerPictures();
    answerReports();
    answerRoster();
    answerCalendar();
    answerAnalysisDesign();
    answerQuality();
    answerStationLines();
    answerMaps();
    answerUsers();
    answerAnalyses();
    answerUserAccounts();
    answerConfigurationProgram();
    answerKonfexGroups();

    connect(&m_server, &fake::FakeServer::clientConnected, this,
            [] { qCInfo(lcDemo) << "client connected"; });
    connect(&m_steps, &QTimer::timeout, this, &DemoServer::step);
    // Started last, when the answers are registered and m_alarms has its points, so that no step
    // meets a half-built server.
    m_steps.start(stepIntervalMs);
}

bool DemoServer::listen(quint16 port)
{
    return m_server.listen(port);
}

// Reads the reference, the enciphered name and password and the plain release, in that order. The
// account record then decides: an empty one is a refusal, any other puts the connection on the
// list that isLoggedOn() and pushChanges() work from.
QList<QByteArray> DemoServer::logOn(const ReceivedRequest &request)
{
    DemoRequestReader reader = request.reader();
    const qint16 reference = reader.readInt16();
    SimpleCrypt credentials = CipherKeys::cipher(CipherRole::Credentials);
    const QString name = credentials.decryptToString(reader.readString());
    const QString password = credentials.decryptToString(reader.readString());
    const QString release = reader.readString();

    // The accounts follow what either program's user administration changed while the server
    // runs, their account types included.
    const QString record = m_userAccounts.logOnRecord(name, password, m_userAdmin.levels());
    if (record.isEmpty()) {
        qCInfo(lcDemo) << "log-on refused for" << name;
        // A failed attempt also ends an earlier log-on of the same connection.
        m_loggedOn.removeAll(request.connection);
        // An empty record is the server's refusal: the display finds no user level.
        return {FrameWriter::frame(101, reference, QString(), versionTag + kindTag(), QString())};
    }
    qCInfo(lcDemo) << "log-on of" << name << "with" << release;
    // A second log-on over one connection must not list it twice, or pushChanges() would send it
    // each change twice.
    if (!isLoggedOn(request.connection))
        m_loggedOn.append(request.connection);
    return {FrameWriter::frame(101, reference, record, versionTag + kindTag(), QString())};
}

// Rewrites the privileges of the demo accounts to suit the mode: those from demokonfex when on,
// the accounts' own when off, so switching back restores them.
void DemoServer::setConfigurationProgram(bool on)
{
    m_configurationProgram = on;
    for (const DemoUser &user : DemoUsers::all())
        m_userAccounts.setPrivileges(user.name,
                                     on ? demokonfex::privileges(user.name) : user.privileges);
}

bool DemoServer::isLoggedOn(const QTcpSocket *connection) const
{
    for (const QPointer<QTcpSocket> &session : m_loggedOn) {
        // A QPointer turns null when its socket is deleted. Testing session first keeps a null
        // connection from matching such a dead entry.
        if (session && session == connection)
            return true;
    }
    return false;
}

void DemoServer::answerLoggedOn(quint16 number, Answer answer)
{
    answerRequest(number, true, answer);
}

void DemoServer::answerAnyone(quint16 number, Answer answer)
{
    answerRequest(number, false, answer);
}

// Wraps an answer in the log-on check and the logging; answerLoggedOn() and answerAnyone() both
// register through it. The lambda copies answer because it is called after this method has
// returned.
void DemoServer::answerRequest(quint16 number, bool loggedOnOnly, const Answer &answer)
{
    m_server.respondTo(
        number, [this, number, loggedOnOnly, answer](const fake::ReceivedRequest &received) {
            // Every request is logged, in both configuration modes, with what its answer read of
            // it; credentials and enciphered user records only by their length.
            DemoRequestTrace trace(secretRequests.contains(number));
            const QString client =
                received.connection ? QString::number(received.connection->peerPort()) : QString();
            // The answer is not run at all, so an ignored request changes nothing, and the empty
            // list sends nothing back.
            if (loggedOnOnly && !isLoggedOn(received.connection)) {
                qCInfo(lcDemo).noquote()
                    << QStringLiteral("request %1 from client %2 ignored: not logged on")
                           .arg(number)
                           .arg(client);
                return QList<QByteArray>();
            }
            // The trace lives on the stack of this call, so an answer has to read its request
            // before it returns and must not keep a reader for later.
            const QList<QByteArray> frames = answer(DemoRequest(received, &trace));
            // Asked for after the answer, since the trace fills while the answer reads. The size
            // passed here counts only when nothing was read: 12 bytes then give "12 bytes not
            // read".
            const QString fields = trace.text(received.fields().size());
            qCInfo(lcDemo).noquote()
                << QStringLiteral("request %1 from client %2: %3")
                       .arg(number)
                       .arg(client, fields.isEmpty() ? QStringLiteral("no fields") : fields);
            return frames;
        });
}

// One tick of the demo: the network and the points move first, the alarms then follow them, and
// the events follow the alarms. In another order alarms or events would lag a step behind.
void DemoServer::step()
{
    QStringList changes = m_network.step();
    m_points.step();
    changes += m_alarms.follow(Clock::instance().now());
    m_events.followAlarms(m_alarms.entries(), Clock::instance().now());
    m_stationLists.stepChannels();
    // The changes of the network, alarms, lines and ports are joined, so that a step pushes one
    // frame at most.
    pushChanges(changes + m_lines.step() + m_stationLists.stepPorts());
    // Recorded last, after the network and the alarms have moved on.
    m_trends.record(Clock::instance().now());
}

void DemoServer::pushChanges(const QStringList &changes)
{
    // Drops the sessions whose socket was deleted. This must come before the loop, which calls
    // session->state() without a null check.
    m_loggedOn.removeAll(nullptr);
    if (changes.isEmpty())
        return;
    // Built once, as each logged-on client gets the same changes, whatever it subscribed to.
    const QByteArray frame = FrameWriter::frame(106, changes);
    for (const QPointer<QTcpSocket> &session : qAsConst(m_loggedOn)) {
        // A socket that is closing can still be on the list, since its entry turns null only once
        // the object is deleted.
        if (session->state() == QAbstractSocket::ConnectedState)
            session->write(frame);
    }
}

void DemoServer::answerStationLists()
{
    answerLoggedOn(111, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // The station number arrives as text here; toInt() makes 0 of one that is not a number.
        const int station = reader.readString().toInt();
        const QByteArray list = m_stationLists.channelList(station, reader.readString());
        if (list.isEmpty()) // the list is closed
            return QList<QByteArray>();
        return QList<QByteArray>{FrameWriter::frame(111, reference, qint16(0), list)};
    });
    answerLoggedOn(112, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(112, request.reader().readInt16(), qint16(0),
                                                    m_stationLists.ports())};
    });
    // The default values come back as the stored list of their name.
    for (const quint16 number : {quint16(114), quint16(238)}) {
        answerLoggedOn(number, [this, number](const ReceivedRequest &request) {
            DemoRequestReader reader = request.reader();
            const qint16 reference = reader.readInt16();
            const quint16 station = reader.readUInt16();
            const QString name = reader.readString();
            // Requests 114 and 238 carry the same fields and are both answered with 114. For 238
            // the name does not choose the list; it is just sent back with it.
            const QByteArray list = number == 114 ? m_stationLists.storedList(station, name)
                                                  : m_stationLists.defaultList(station);
            return QList<QByteArray>{
                FrameWriter::frame(114, reference, station, name, qint16(0), list)};
        });
    }
    answerLoggedOn(115, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        // The reference is read and dropped, as no answer needs it, to reach the station behind
        // it.
        reader.readInt16();
        const quint16 station = reader.readUInt16();
        // Read in a statement of its own: two readString() calls among the arguments of one call
        // could run in either order and swap name and text.
        const QString name = reader.readString();
        m_stationLists.storeList(station, name, reader.readString());
        return QList<QByteArray>();
    });
    answerLoggedOn(318, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        // One compression number serves both ways: it tells how the asked blocks are packed and
        // how the answer is to be packed.
        const QByteArray asked = wire::unpackPayload(compression, reader.readByteArray());
        const QByteArray data = m_stationLists.blockData(QString::fromLatin1(asked));
        return QList<QByteArray>{
            FrameWriter::frame(319, reference, compression, packedFor(compression, data))};
    });
}

// Offers the same items to the event list, the station lists, the lines, the pumps and the alarms
// in turn. What changes is pushed at once, so clients need not wait for the next step.
void DemoServer::applySetpoints(const QStringList &items, quint16 userId)
{
    const QString user = m_userAccounts.nameOf(userId);
    m_events.addSetpoints(items, user, Clock::instance().now());
    m_stationLists.applySetpoints(items, Clock::instance().now());
    QStringList changes = m_lines.applySetpoints(items);
    changes += m_network.applyPumpSetpoints(items);
    pushChanges(changes + m_alarms.acknowledge(items));
    // Acknowledging can change the alarms, so the events are brought in line here and not only at
    // the next step.
    m_events.followAlarms(m_alarms.entries(), Clock::instance().now());
}
