// Copyright (c) Vistrel developers
#include "data/tagsubscription.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "storedoubles.h"
#include "testtext.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using wire::FrameWriter;

namespace {

// Runs tag subscriptions from end to end: a TcpClient and a DBMemory talk over a local socket to a
// fake server with scripted answers. A subscription asks for tags by name in request 104 and gets
// name|reference|value items back; changes arrive in 106 as reference|raw value|actual value and a
// fourth part; tags let go are sent by reference in 113. Windows write each change they are told
// of to a shared log, so the tests compare that log, the store and the requests the server
// received. init() sets all of this up anew for each test.
QByteArray tagList(quint16 number, const QStringList &items)
{
    return FrameWriter::frame(number, items);
}

// A window that holds its tags for as long as it lives.
class SubscribingWindow : public UpdateRecorder
{
    Q_OBJECT
public:
    SubscribingWindow(const QString &name, CallLog *log, DBMemory *store, QObject *client)
        : UpdateRecorder(name, log)
        , subscription(store, client, name)
    {}
    // As a member it is destroyed before the UpdateRecorder base, so its tags are let go while
    // that part of the window still exists.
    TagSubscription subscription;
};

} // namespace

class tst_TagSubscription : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsFollowTagsThroughTheServer();
    void destroyedHolderLetsItsTagsGo();
    void windowsThatKeepSubscriptionsOnlyLetGo();

private:
    QStringList sentLists(quint16 number) const;

    CallLog m_log;
    std::unique_ptr<MainWindowDouble> m_mainWindow;
    std::unique_ptr<DBMemory> m_store;
    // Neither pointer is deleted by the tests: both objects are constructed with the main window,
    // which cleanup() destroys.
    TcpClient *m_client = nullptr;
    fake::FakeServer *m_server = nullptr;
};

void tst_TagSubscription::initTestCase()
{
    useTestCacheLocation();
}

void tst_TagSubscription::init()
{
    m_log.clear();
    m_mainWindow = std::make_unique<MainWindowDouble>(&m_log);
    m_store = std::make_unique<DBMemory>();
    m_client = new TcpClient(m_store.get(), m_mainWindow.get());
    m_server = new fake::FakeServer(m_mainWindow.get());
    QVERIFY(m_server->listen());
    // The server does not answer an unsubscription.
    m_server->respondTo(113, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    // The spy has to exist before the connection starts, or the signal could be missed.
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    // The client can report a connection before the server has taken it, so the server's side is
    // waited for as well.
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

void tst_TagSubscription::cleanup()
{
    // The main window goes first, because the client built on it was given the store's address.
    m_mainWindow.reset();
    m_store.reset();
}

// Each request's string list, joined with "," per request.
QStringList tst_TagSubscription::sentLists(quint16 number) const
{
    QStringList sent;
    for (const fake::ReceivedRequest &request : m_server->requests(number)) {
        wire::FrameReader reader = request.reader();
        sent.append(reader.readStringList().join(QLatin1Char(',')));
    }
    return sent;
}

void tst_TagSubscription::windowsFollowTagsThroughTheServer()
{
    StationEntry station;
    station.setNumber(s("12"));
    // The station must be in the store before the answer comes, so that the reference of 12.NAAM
    // can be kept in its field tags, as checked below.
    m_store->setStation(s("12"), station);
    // The first request is answered and followed by two pushes; the second answer is for the
    // window created later. The item for "unknown" has a reference nobody asked for and must leave
    // no line in the log.
    m_server->expect(104, {tagList(104, {s("P.T.1|R1|5"), s("12.NAAM|L120001|Oost")})})
        .push({tagList(106, {s("R1|a|first|h"), s("L120001|b|Noord|h")}),
               tagList(106, {s("R1|c|second|h"), s("unknown|d|e|f")})})
        .expect(104, {tagList(104, {s("P.T.1|R1|second")})});

    SubscribingWindow first(s("first"), &m_log, m_store.get(), m_client);
    first.subscription.subscribeWindow(&first, {s("P.T.1"), s("12.NAAM")});
    QTRY_COMPARE(m_log.size(), 3);
    QCOMPARE(m_log, (CallLog{s("first tag:P.T.1=first"), s("first tag:12.NAAM=Noord"),
                             s("first tag:P.T.1=second")}));
    QCOMPARE(m_store->tagEntry(s("P.T.1")).rawValue(), s("c"));
    QCOMPARE(m_store->tagEntry(s("L120001")).actualValue(), s("Noord"));
    QCOMPARE(m_store->station(s("12")).fieldTag(s("NAAM")), s("L120001"));

    // A second holder of P.T.1 keeps it subscribed when the first lets go.
    auto second = std::make_unique<SubscribingWindow>(s("second"), &m_log, m_store.get(), m_client);
    second->subscription.subscribeWindow(second.get(), {s("P.T.1")});
    QTRY_VERIFY(m_server->isScriptDone());
    // The second holder's request goes to the server although P.T.1 is already subscribed.
    QCOMPARE(sentLists(104), (QStringList{s("P.T.1,12.NAAM"), s("P.T.1")}));

    const QMap<QString, QString> released = first.subscription.release();
    QCOMPARE(released,
             (QMap<QString, QString>{{s("12.NAAM"), s("Noord")}, {s("P.T.1"), s("second")}}));
    QTRY_COMPARE(m_server->requests(113).size(), 1);
    // Only the tag without another holder is unsubscribed, and by its reference, not its name.
    QCOMPARE(sentLists(113), QStringList{s("L120001")});

    m_log.clear();
    // The first window still exists but has released its tags, so only the second may log this.
    m_server->broadcast({tagList(106, {s("R1|x|third|h")})});
    QTRY_COMPARE(m_log, CallLog{s("second tag:P.T.1=third")});

    second.reset();
    QTRY_COMPARE(m_server->requests(113).size(), 2);
    QCOMPARE(sentLists(113).last(), s("R1"));
    QVERIFY(!m_store->hasTag(s("P.T.1")));
    QVERIFY(m_server->problems().isEmpty());
}

void tst_TagSubscription::destroyedHolderLetsItsTagsGo()
{
    m_server->expect(104, {tagList(104, {s("A.B.C|RA|1"), s("LOCAL.X.P|LOCAL.X.P|0")})});
    auto window = std::make_unique<SubscribingWindow>(s("w"), &m_log, m_store.get(), m_client);
    // A.B.C is named twice and counts two references, yet the window logs one line per push.
    // Destroying the window drops both references and sends RA once.
    window->subscription.subscribeWindow(window.get(), {s("A.B.C"), s("LOCAL.X.P"), s("A.B.C")});
    QTRY_VERIFY(m_server->isScriptDone());
    QTRY_COMPARE(m_store->tagEntry(s("A.B.C")).actualValue(), s("1"));
    QCOMPARE(m_store->tagEntry(s("A.B.C")).refCount(), 2);

    m_server->broadcast({tagList(106, {s("RA|2|2|2")})});
    QTRY_COMPARE(m_log.size(), 1);
    window.reset();
    QTRY_COMPARE(m_server->requests(113).size(), 1);
    // The client's own tags and repeated references are not sent.
    QCOMPARE(sentLists(113), QStringList{s("RA")});
    QVERIFY(m_store->windowsForTag(s("A.B.C")).isEmpty());

    // A push for the tag let go, with a change of a tag still held behind it in the same frame.
    m_store->processSubscription(s("X.Y.Z"), s("RX"), s("0"));
    m_server->broadcast({tagList(106, {s("RA|3|3|3"), s("RX|5|5|5")})});
    // Items of a frame are handled in order, so once this 5 is in the store the RA item has been
    // dealt with too, and the checks below are not made too early.
    QTRY_COMPARE(m_store->tagEntry(s("X.Y.Z")).actualValue(), s("5"));
    QCOMPARE(m_log.size(), 1);
    QVERIFY(!m_store->hasTag(s("A.B.C")));
}

void tst_TagSubscription::windowsThatKeepSubscriptionsOnlyLetGo()
{
    m_server->expect(104, {tagList(104, {s("A.B.C|RA|1")})});
    {
        // The inner scope destroys the subscription before the checks that follow it.
        TagSubscription subscription(m_store.get(), m_client, s("tree"),
                                     TagSubscription::OnRelease::KeepSubscribed);
        subscription.subscribe({s("A.B.C"), QString()});
        // The empty name is dropped instead of being requested.
        QCOMPARE(subscription.tags(), QStringList{s("A.B.C")});
        QTRY_VERIFY(m_server->isScriptDone());
        // A finished script only shows that the server has answered. Waiting for RA makes sure the
        // client has taken the answer in before the subscription goes.
        QTRY_VERIFY(m_store->hasTagRef(s("RA")));
    }
    QVERIFY(!m_store->hasTag(s("A.B.C")));
    // A request sent after the release arrives after anything the release sent.
    TcpClient *client = m_client;
    // Queued, so that it runs after calls that the release may have queued for the client earlier.
    QMetaObject::invokeMethod(
        client, [client] { client->RequestStatusInfo(0); }, Qt::QueuedConnection);
    QTRY_COMPARE(m_server->requests(112).size(), 1);
    QVERIFY(m_server->requests(113).isEmpty());
}

QTEST_MAIN(tst_TagSubscription)
#include "tst_tagsubscription.moc"
