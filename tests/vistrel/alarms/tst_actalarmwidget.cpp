// Copyright (c) Vistrel developers
#include "alarms/actalarmwidget.h"

#include "alarmbench.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "wire/framewriter.h"

#include <QListWidget>
#include <QTest>

using wire::FrameWriter;

// Checks a dialog that lists a station's active alarms, against a server that leaves its requests
// open. Some tests hand an answer straight to the dialog; the others send frames over the link,
// addressed by the reference the link gave the dialog. The bench must exist before a dialog is
// made and outlive it, since the dialog works on the bench's client, store and host.
class tst_ActAlarmWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheLastRecordOnTop_data();
    void showsTheLastRecordOnTop();
    void asksForTheStationThenTheEndMarker();
    void answersAfterDeletionChangeNothing();

private:
    ActAlarmWidget *makeDialog(int station);
    QStringList shown() const;

    std::unique_ptr<AlarmBench> m_bench;
    QPointer<ActAlarmWidget> m_dialog;
};

void tst_ActAlarmWidget::init()
{
    m_bench = std::make_unique<AlarmBench>();
    // Neither request gets a reply, so what the list shows comes from the answers the test itself
    // gives.
    for (const quint16 number : {304, 215})
        m_bench->server.respondTo(number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    QVERIFY(m_bench->connectLink());
}

void tst_ActAlarmWidget::cleanup()
{
    // The dialog goes before the bench whose client and store it was given; the QPointer is null
    // if a test has already deleted it.
    delete m_dialog;
    m_bench.reset();
}

ActAlarmWidget *tst_ActAlarmWidget::makeDialog(int station)
{
    // The pointer is overwritten without deleting the dialog it held, so a test that wants a
    // second dialog deletes the first.
    m_dialog = new ActAlarmWidget(m_bench->client, &m_bench->store, station, &m_bench->host);
    return m_dialog;
}

QStringList tst_ActAlarmWidget::shown() const
{
    QStringList texts;
    for (int row = 0; row < m_dialog->listWidget()->count(); ++row)
        texts.append(m_dialog->listWidget()->item(row)->text());
    return texts;
}

void tst_ActAlarmWidget::showsTheLastRecordOnTop_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("three") << QByteArray("A;B;C") << qint16(0)
                           << QStringList{s("C"), s("B"), s("A")};
    // A closing ";" starts one more record: "A;" gives an empty row above "A".
    QTest::newRow("trailing ;") << QByteArray("A;") << qint16(0) << QStringList{QString(), s("A")};
    QTest::newRow("compressed") << qCompress(QByteArray("A;B"), 6) << qint16(6)
                                << QStringList{s("B"), s("A")};
    // No text means no rows, not one empty row.
    QTest::newRow("empty") << QByteArray() << qint16(0) << QStringList();
}

void tst_ActAlarmWidget::showsTheLastRecordOnTop()
{
    QFETCH(QByteArray, answer);
    QFETCH(qint16, compression);
    QFETCH(QStringList, items);
    // The first answer leaves "Old" in the list, so the second has to replace the rows, not add to
    // them.
    makeDialog(7)->responseActAlarms(7, 0, "Old");
    m_dialog->responseActAlarms(7, compression, answer);
    QCOMPARE(shown(), items);
    QCOMPARE(m_bench->log.last(), s("updateProgressBar:-1"));
}

void tst_ActAlarmWidget::asksForTheStationThenTheEndMarker()
{
    // 40000 is beyond the qint16 range, so the frame must carry it as an unsigned 16-bit number.
    makeDialog(40000);
    const qint16 reference = m_bench->client->lowestReference(m_dialog);
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(304).size(), 1);
    QCOMPARE(m_bench->requests(304).first().frame,
             FrameWriter::frame(304, reference, quint16(40000 & 0xFFFF), qint16(0)));
    QCOMPARE(m_bench->requests(215).first().frame, FrameWriter::frame(215, reference));
    QVERIFY(m_bench->log.contains(s("initProgressBar:Requesting Alarm status,25")));
}

void tst_ActAlarmWidget::answersAfterDeletionChangeNothing()
{
    // The link's own progress steps for the answer stay; no dialog is reached, and the one
    // still open keeps its list.
    makeDialog(7);
    // Read while the first dialog lives, as the late frames below are addressed to it.
    const qint16 reference = m_bench->client->lowestReference(m_dialog);
    delete m_dialog;
    makeDialog(8)->responseActAlarms(8, 0, "Kept");
    QVERIFY(m_bench->deliver({FrameWriter::frame(305, reference, qint16(7), qint16(0),
                                                 QByteArray("A;B")),
                              FrameWriter::frame(215, reference)}));
    QCOMPARE(shown(), QStringList{s("Kept")});
}

QTEST_MAIN(tst_ActAlarmWidget)
#include "tst_actalarmwidget.moc"
