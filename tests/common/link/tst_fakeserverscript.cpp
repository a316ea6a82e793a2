// Copyright (c) Vistrel developers
// The scripted server that the link tests lean on: a script that closes the connection right
// after an expected request must not touch that connection's reader afterwards.
#include "fakeserver.h"
#include "wire/framewriter.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

class tst_FakeServerScript : public QObject
{
    Q_OBJECT
private slots:
    void closesAfterAnExpectedRequestReadTogetherWithAnother();
};

void tst_FakeServerScript::closesAfterAnExpectedRequestReadTogetherWithAnother()
{
    fake::FakeServer server;
    QVERIFY(server.listen());
    server.expect(170).close();
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    QVERIFY(client.waitForConnected(5000));
    // Both frames arrive in one read: the close runs while the second is still unread.
    client.write(wire::FrameWriter::frame(170, qint16(1)) + wire::FrameWriter::frame(171, qint16(2)));
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().number, quint16(170));
}

QTEST_MAIN(tst_FakeServerScript)
#include "tst_fakeserverscript.moc"
