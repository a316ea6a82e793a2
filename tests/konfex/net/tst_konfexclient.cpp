// Copyright (c) Vistrel developers
// The life of the configuration program's link: connecting as it is made, holding what is
// requested meanwhile, the end of the connection and requests made after it.
#include "net/tcpclient.h"

#include "fakeserver.h"
#include "answerrecorder.h"
#include "requestcheck.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// The recorder made in init() is named "main", so its log lines start with that name, followed by
// the call and its arguments. The link's start and end differ only in the argument, true or false.
const QString connected = QStringLiteral("main:UpdateStatusBar(true)");
const QString ended = QStringLiteral("main:UpdateStatusBar(false)");

// Builds the whole log line for a lost request, with 3 as the second argument after the comma.
// notSent(124) gives "main:Messagebox(Request 124 was not sent: ...,3)".
QString notSent(int number)
{
    return QStringLiteral("main:Messagebox(Request %1 was not sent: there is no connection to the "
                          "server.,3)")
        .arg(number);
}

/// A port on which nobody listens.
quint16 closedPort()
{
    // With no port given, the system picks a free one. The probe stops listening when it is
    // destroyed on return, so a later connection to that number is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class tst_KonfexClient : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void connectsAsItIsMadeAndSendsWhatWasRequestedMeanwhile();
    void serverClosingEndsTheLinkOnce();
    void requestsAfterTheEndAreReportedNotSent();
    void refusedConnectionReportsWhatItHeld();
    void windowsStayRegisteredAfterTheEnd();
    void afterTheEndMarkerTheSocketHoldsLittle();
    void deletingTheLinkSaysNothingMore();

private:
    konfex::TcpClient *makeClient(quint16 port);

    // Declared before the recorder that keeps its address, so it is destroyed after it.
    CallLog m_log;
    std::unique_ptr<AnswerRecorder> m_mainWindow;
    fake::FakeServer *m_server = nullptr;
};

void tst_KonfexClient::init()
{
    // One test object serves all test functions, and they compare the log as a whole, so lines
    // from an earlier test would break them.
    m_log.clear();
    m_mainWindow = std::make_unique<AnswerRecorder>(&m_log, QStringLiteral("main"));
    m_server = new fake::FakeServer(m_mainWindow.get());
    QVERIFY(m_server->listen());
}

void tst_KonfexClient::cleanup()
{
    m_mainWindow.reset();
}

konfex::TcpClient *tst_KonfexClient::makeClient(quint16 port)
{
    return new konfex::TcpClient(nullptr, port, QStringLiteral("127.0.0.1"), m_mainWindow.get());
}

void tst_KonfexClient::connectsAsItIsMadeAndSendsWhatWasRequestedMeanwhile()
{
    konfex::TcpClient *client = makeClient(m_server->port());
    // No event loop has run since construction, so the link must count as connected while its
    // socket may still be connecting.
    QVERIFY(client->isConnected());
    // The log-on sends its request right after making the link, before it has connected.
    client->Login(7, QStringLiteral("AwName"), QStringLiteral("AwPassword"),
                  QStringLiteral("Release 7.2.1"));
    client->RequestStationList(7, -1);
    // Waiting for both requests also makes the at(0) and at(1) below valid.
    QTRY_COMPARE(m_server->requests().size(), 2);
    // compareFrame() gives an empty string when the frames agree. Request 101 must carry its
    // fields in this order: 7, name, password, release.
    QCOMPARE(fake::compareFrame(m_server->requests().at(0).frame,
                                {101,
                                 {fake::i16(7), fake::str(QStringLiteral("AwName")),
                                  fake::str(QStringLiteral("AwPassword")),
                                  fake::str(QStringLiteral("Release 7.2.1"))}}),
             QString());
    QCOMPARE(m_server->requests().at(1).number, quint16(124));
    QTRY_COMPARE(m_log, QStringList{connected});
}

void tst_KonfexClient::serverClosingEndsTheLinkOnce()
{
    konfex::TcpClient *client = makeClient(m_server->port());
    QTRY_COMPARE(m_log, QStringList{connected});
    // The client can see the connection before the server has accepted it. Without this wait
    // close() might have nothing to close.
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_server->close();
    QTRY_COMPARE(m_log, (QStringList{connected, ended}));
    // Delivers whatever is still queued, so a second report of the end would show in the log.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_log, (QStringList{connected, ended}));
    QVERIFY(!client->isConnected());
}

void tst_KonfexClient::requestsAfterTheEndAreReportedNotSent()
{
    konfex::TcpClient *client = makeClient(m_server->port());
    QTRY_COMPARE(m_log, QStringList{connected});
    client->closeConnection();
    // Must be set up before the call that warns. The test fails if the warning doesn't come.
    QTest::ignoreMessage(QtWarningMsg, "request 124 not sent: the connection has ended");
    client->RequestStationList(7, -1);
    QTRY_COMPARE(m_log, (QStringList{connected, ended, notSent(124)}));
    QVERIFY(m_server->requests().isEmpty());
}

void tst_KonfexClient::refusedConnectionReportsWhatItHeld()
{
    konfex::TcpClient *client = makeClient(closedPort());
    client->Login(7, QStringLiteral("AwName"), QStringLiteral("AwPassword"), QString());
    QTest::ignoreMessage(QtWarningMsg, "request 101 not sent: the connection has ended");
    // Here the held request is reported before the end, the reverse of a request made after the
    // end. The connected line never appears.
    QTRY_COMPARE(m_log, (QStringList{notSent(101), ended}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_log.size(), 2);
}

void tst_KonfexClient::windowsStayRegisteredAfterTheEnd()
{
    konfex::TcpClient *client = makeClient(m_server->port());
    QObject window;
    const qint16 ref = client->registerWidget(&window);
    QVERIFY(ref >= 1);
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_server->close();
    QTRY_COMPARE(m_log.size(), 2);
    // The link lives until the log-off deletes it; its windows deregister themselves.
    QCOMPARE(client->widget(ref), &window);
}

void tst_KonfexClient::afterTheEndMarkerTheSocketHoldsLittle()
{
    // The flood is 128 times the bound (8388608 against 65536 bytes), so a socket that kept the
    // incoming data would clearly exceed it.
    constexpr qint64 bound = 64 * 1024;
    constexpr int flood = 8 * 1024 * 1024;
    konfex::TcpClient *client = makeClient(m_server->port());
    QTRY_COMPARE(m_server->connectionCount(), 1);
    QTcpSocket *socket = client->findChild<QTcpSocket *>();
    QVERIFY(socket);
    // Connected after the link's own handler: sees what the socket still holds after it.
    qint64 mostHeld = 0;
    connect(socket, &QIODevice::readyRead, this,
            [socket, &mostHeld] { mostHeld = qMax(mostHeld, socket->bytesAvailable()); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));

    m_server->sendRaw(QByteArray::fromHex("000000000000ffff") + QByteArray(flood, 'x'));
    m_server->close();

    QTRY_VERIFY(m_log.contains(ended));
    QVERIFY2(mostHeld <= bound, qPrintable(QString::number(mostHeld)));
    // A read buffer size of 0 means unlimited in Qt, so the upper bound alone would accept an
    // unbounded socket.
    QVERIFY(socket->readBufferSize() > 0 && socket->readBufferSize() <= bound);
    QCOMPARE(socket->bytesAvailable(), 0);
}

void tst_KonfexClient::deletingTheLinkSaysNothingMore()
{
    konfex::TcpClient *client = makeClient(m_server->port());
    QTRY_COMPARE(m_server->connectionCount(), 1);
    QTRY_COMPARE(m_log, QStringList{connected});
    // The connection is still open here, so a link that reported its end while being destroyed
    // would add a second line.
    delete client;
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_log, QStringList{connected});
}

// Runs with a QCoreApplication, so no test here may create a QWidget.
QTEST_GUILESS_MAIN(tst_KonfexClient)
#include "tst_konfexclient.moc"
