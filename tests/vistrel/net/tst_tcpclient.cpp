// Copyright (c) Vistrel developers
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "wire/framewriter.h"

#include "clientdoubles.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using wire::FrameWriter;

namespace {
/// A request no test sends otherwise, which tells that the ones before it have been written.
constexpr quint16 sentinelMessage = 998;
} // namespace

// Each test gets its own client and its own listening fake server from init(). What the client
// reads shows up as text in m_log, where a 259 frame holding "a" leaves "missing:a". Network
// results need a turn of the event loop, hence the wait() and QTRY_ calls; a plain QCOMPARE serves
// where the result must be there at once.
class tst_TcpClient : public QObject, ClientDoubles
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesGenericRequestsByteForByte();
    void requestsWithoutAConnectionAreDropped();
    void refusedConnectionSignalsErrorThenEndOnce();
    void countsAsConnectedFromTheFirstAttempt();
    void serverClosingEndsTheConnectionOnce();
    void readsAnswersSplitAcrossPackets();
    void endMarkerStopsReadingUntilTheNextConnection();
    void afterTheEndMarkerTheSocketHoldsLittle();
    void impossibleLengthDropsTheConnection();
    void referencesAreDistinctAndNeverZero();
    void disconnectingForgetsEveryWindow();
    void registrationOutlivingTheClientIsHarmless();
    void compressionLevelComesFromTheMainWindow_data();
    void compressionLevelComesFromTheMainWindow();

private:
    void connectClient();
    /// Connects the client to a second server and waits until a request arrives there; by then
    /// the client has delivered every signal it had queued from its earlier connection.
    void roundTripElsewhere();

    fake::FakeServer *m_server = nullptr;
};

void tst_TcpClient::init()
{
    makeClient();
    m_server = new fake::FakeServer(m_mainWindow);
    QVERIFY(m_server->listen());
}

void tst_TcpClient::cleanup()
{
    delete m_mainWindow;
}

void tst_TcpClient::connectClient()
{
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    // The client may see its connection before the server has accepted it, and tests that send
    // from the server next need the server's end to exist too.
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

// Uses a server of its own, so the requests m_server has recorded stay as they were. Callers
// compare their signal counts right after it returns.
void tst_TcpClient::roundTripElsewhere()
{
    fake::FakeServer other;
    QVERIFY(other.listen());
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), other.port());
    QVERIFY(connected.wait());
    m_client->requestNoParams(sentinelMessage, 0);
    QTRY_COMPARE(other.requests().size(), 1);
}

void tst_TcpClient::writesGenericRequestsByteForByte()
{
    connectClient();
    m_client->requestNoParams(170, 1234);
    m_client->requestQInt(999, 7, -1);
    m_client->sendQIntQString(12, 7, 3, QStringLiteral("x"));
    m_client->sendQIntQByteArray(13, 7, 0, QByteArray("\xff", 1));
    m_client->requestQIntQIntQStringList(14, 7, 9, {QStringLiteral("a")});
    QTRY_COMPARE(m_server->requests().size(), 5);

    const QList<fake::ReceivedRequest> requests = m_server->requests();
    // A frame is an eight-byte big-endian length that does not count itself, then the message
    // number and the fields. Here the length is 4, 00aa is 170 and 04d2 is 1234.
    QCOMPARE(requests.at(0).frame.toHex(), QByteArray("000000000000000400aa04d2"));
    // Length 6: 03e7 is 999, 0007 the reference, and -1 goes out as ffff.
    QCOMPARE(requests.at(1).frame.toHex(), QByteArray("000000000000000603e70007ffff"));
    QCOMPARE(requests.at(2).frame,
             FrameWriter::frame(12, qint16(7), qint16(3), QStringLiteral("x")));
    // Length 11: two bytes each for 13, 7 and 0, then a four-byte count of 1 and the single byte
    // ff.
    QCOMPARE(requests.at(3).frame.toHex(), QByteArray("000000000000000b000d00070000"
                                                      "00000001ff"));
    QCOMPARE(requests.at(4).frame,
             FrameWriter::frame(14, qint16(7), qint16(9), QStringList{QStringLiteral("a")}));
}

void tst_TcpClient::requestsWithoutAConnectionAreDropped()
{
    m_client->requestNoParams(170, 1);
    connectClient();
    m_client->disconnectFromServer();
    QTRY_VERIFY(!m_client->isConnected());
    m_client->requestNoParams(170, 2);

    // Had either been kept for later, it would arrive before the request of the new connection.
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    m_client->requestNoParams(sentinelMessage, 0);
    QTRY_COMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().number, sentinelMessage);
}

void tst_TcpClient::refusedConnectionSignalsErrorThenEndOnce()
{
    // Listening without a given port lets the system choose a free one. Once the probe is closed
    // nothing listens there, so an attempt to connect is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    // One list for both signals keeps their order, which two separate spies would lose.
    QStringList order;
    connect(m_client, &TcpClient::connectionError, this,
            [&order](QAbstractSocket::SocketError error) {
                order.append(QStringLiteral("error:%1").arg(int(error)));
            });
    connect(m_client, &TcpClient::disconnectedFromServer, this,
            [&order] { order.append(QStringLiteral("end")); });
    m_client->connectToServer(QStringLiteral("127.0.0.1"), closedPort);
    QTRY_COMPARE(order.size(), 2);
    QVERIFY(!m_client->isConnected());
    // QTRY_COMPARE stops as soon as two entries are in, so a third could still be queued. The
    // round trip lets it arrive before the final comparison, which expects "error:0" and then
    // "end".
    roundTripElsewhere();
    QCOMPARE(
        order,
        (QStringList{QStringLiteral("error:%1").arg(int(QAbstractSocket::ConnectionRefusedError)),
                     QStringLiteral("end")}));
}

void tst_TcpClient::countsAsConnectedFromTheFirstAttempt()
{
    QVERIFY(!m_client->isConnected());
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    // No event loop has run since the call, so this has to hold while the attempt is still under
    // way.
    QVERIFY(m_client->isConnected());
}

void tst_TcpClient::serverClosingEndsTheConnectionOnce()
{
    connectClient();
    QSignalSpy ended(m_client, &TcpClient::disconnectedFromServer);
    m_server->close();
    QVERIFY(ended.wait());
    QVERIFY(!m_client->isConnected());
    // wait() returns at the first signal. The count is compared only after this round trip, so a
    // second signal for the same closing would be caught.
    roundTripElsewhere();
    QCOMPARE(ended.count(), 1);
}

void tst_TcpClient::readsAnswersSplitAcrossPackets()
{
    connectClient();
    // Two frames of equal length in one buffer. The first piece has 3 bytes, fewer than the eight
    // of the length field, so the client has to keep a partial frame until the rest arrives.
    const QByteArray frames =
        FrameWriter::frame(259, QStringLiteral("a")) + FrameWriter::frame(259, QStringLiteral("b"));
    m_server->sendInPieces(frames, {3, 9, 14, frames.size() / 2 + 1});
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("missing:a"), QStringLiteral("missing:b")}));
}

void tst_TcpClient::endMarkerStopsReadingUntilTheNextConnection()
{
    connectClient();
    // Qt Test also fails a test when an ignored message never comes, so this line checks that the
    // client warns.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));
    // The marker has the size of a length field and stands between two whole frames. The second
    // may already have reached the client when the marker is met, and must stay unread even so.
    m_server->sendRaw(FrameWriter::frame(259, QStringLiteral("before")) +
                      QByteArray::fromHex("000000000000ffff") +
                      FrameWriter::frame(259, QStringLiteral("held back")));
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("missing:before")});
    // Never read: the next connection's answer comes first in the log, with nothing between.
    m_server->sendRaw(FrameWriter::frame(259, QStringLiteral("ignored")));

    m_server->sendRaw(QByteArray()); // nothing queued for the old connection any more
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    QTRY_COMPARE(m_server->connectionCount(), 1);
    // The marker's effect ends with its connection: this frame must be read, and bytes left over
    // from the old connection must not be taken for its start.
    m_server->sendRaw(FrameWriter::frame(259, QStringLiteral("again")));
    QTRY_COMPARE(m_log.size(), 2);
    QCOMPARE(m_log, (QStringList{QStringLiteral("missing:before"), QStringLiteral("missing:again")}));
}

void tst_TcpClient::afterTheEndMarkerTheSocketHoldsLittle()
{
    constexpr qint64 bound = 64 * 1024;
    constexpr int flood = 8 * 1024 * 1024;
    connectClient();
    QTcpSocket *socket = m_client->findChild<QTcpSocket *>();
    QVERIFY(socket);
    // Connected after the client's own handler: sees what the socket still holds after it.
    qint64 mostHeld = 0;
    connect(socket, &QIODevice::readyRead, this,
            [socket, &mostHeld] { mostHeld = qMax(mostHeld, socket->bytesAvailable()); });
    QSignalSpy ended(m_client, &TcpClient::disconnectedFromServer);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));

    // The flood is 8 MiB, 128 times the bound. Closing at once also checks that the end is still
    // signalled: a socket whose limited buffer is full stops reading and does not notice the
    // close, so the client has to keep discarding.
    m_server->sendRaw(QByteArray::fromHex("000000000000ffff") + QByteArray(flood, 'x'));
    m_server->close();

    QVERIFY(ended.wait());
    QVERIFY2(mostHeld <= bound, qPrintable(QString::number(mostHeld)));
    // A read buffer size of 0 means unlimited in Qt, hence the lower limit.
    QVERIFY(socket->readBufferSize() > 0 && socket->readBufferSize() <= bound);
    QCOMPARE(socket->bytesAvailable(), 0);
}

void tst_TcpClient::impossibleLengthDropsTheConnection()
{
    connectClient();
    QSignalSpy ended(m_client, &TcpClient::disconnectedFromServer);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("out of range")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("protocol error")));
    // As a signed 64-bit number this length is -16, as an unsigned one close to 2^64. The test
    // never closes the server's end, so the client has to end the connection itself.
    m_server->sendRaw(QByteArray::fromHex("fffffffffffffff0") + QByteArray(16, 'x'));
    QVERIFY(ended.wait());
    QVERIFY(!m_client->isConnected());
}

void tst_TcpClient::referencesAreDistinctAndNeverZero()
{
    QList<QObject *> windows;
    QSet<qint16> references;
    for (int i = 0; i < 2000; ++i) {
        windows.append(new QObject(m_mainWindow));
        const qint16 ref = m_client->registerWidget(windows.last());
        QVERIFY(ref >= 1);
        references.insert(ref);
    }
    // A set drops duplicates, so 2000 entries mean that no reference was given twice.
    QCOMPARE(references.size(), 2000);
    QCOMPARE(m_client->widget(*references.begin()) != nullptr, true);

    m_client->unregisterWidget(0); // not registered: nothing happens
    QCOMPARE(m_client->registeredCount(), 2000);
}

void tst_TcpClient::disconnectingForgetsEveryWindow()
{
    connectClient();
    QObject window;
    const qint16 ref = m_client->registerWidget(&window);
    QCOMPARE(m_client->widget(ref), &window);
    m_client->disconnectFromServer();
    // Checked without a turn of the event loop: the registrations have to be gone when
    // disconnectFromServer() returns.
    QCOMPARE(m_client->widget(ref), nullptr);
    QCOMPARE(m_client->registeredCount(), 0);
}

void tst_TcpClient::registrationOutlivingTheClientIsHarmless()
{
    QObject window;
    WidgetRegistration registration(m_client, &window);
    QVERIFY(registration.widgetRef() >= 1);
    QCOMPARE(m_client->widget(registration.widgetRef()), &window);

    // The same window registered twice counts as two, and resetting one leaves the other: 2
    // becomes 1.
    WidgetRegistration second(m_client, &window);
    second.reset();
    QCOMPARE(m_client->registeredCount(), 1);

    delete m_client; // windows are often torn down after the client
    m_client = nullptr;
    // Both registrations are destroyed after this, with the client already gone. They are declared
    // after window, so it outlives them.
    QVERIFY(!registration.client());
}

// Levels from -1 to 9 come back as stored; 10, -2, a text, a missing property and a missing main
// window give the fallback. The 3 in these rows is the constant passed in the test below, so the
// two change together.
void tst_TcpClient::compressionLevelComesFromTheMainWindow_data()
{
    QTest::addColumn<bool>("withMainWindow");
    QTest::addColumn<QVariant>("property");
    QTest::addColumn<int>("level");
    QTest::newRow("no main window") << false << QVariant() << 3;
    QTest::newRow("no property") << true << QVariant() << 3;
    QTest::newRow("zlib default") << true << QVariant(-1) << -1;
    QTest::newRow("none") << true << QVariant(0) << 0;
    QTest::newRow("highest") << true << QVariant(9) << 9;
    QTest::newRow("above range") << true << QVariant(10) << 3;
    QTest::newRow("below range") << true << QVariant(-2) << 3;
    QTest::newRow("text") << true << QVariant(QStringLiteral("x")) << 3;
}

void tst_TcpClient::compressionLevelComesFromTheMainWindow()
{
    QFETCH(bool, withMainWindow);
    QFETCH(QVariant, property);
    QFETCH(int, level);
    QObject mainWindow;
    if (property.isValid())
        mainWindow.setProperty("Compressie", property);
    constexpr qint16 fallback = 3;
    QCOMPARE(int(compressionsetting::of(withMainWindow ? &mainWindow : nullptr, fallback)), level);
}

QTEST_MAIN(tst_TcpClient)
#include "tst_tcpclient.moc"
