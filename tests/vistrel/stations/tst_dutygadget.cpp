// Copyright (c) Vistrel developers
#include "stations/dutygadget.h"

#include "answerslots.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

// Exercises DutyGadget in two ways: linked to a scripted server, and without client or store by
// calling its answer slot directly. The first way checks the frames of request 353 and the group
// label that answer 354 leads to. The second feeds packed text to the slot and reads the labels
// back. The year asked for comes from a fixed clock, which has to stand before the gadget is made.
class tst_DutyGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksForThisYearOnEveryStationAndShowsTheGroups();
    void readsTheGroupsOfTheFirstRecord_data();
    void readsTheGroupsOfTheFirstRecord();
};

void tst_DutyGadget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DutyGadget::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(DutyGadget::staticMetaObject, {354}), QStringList());
}

void tst_DutyGadget::asksForThisYearOnEveryStationAndShowsTheGroups()
{
    // The gadget asks for the whole year of this date: 10 May 2024 gives 20240101000000 to
    // 20241231235959, whatever day the test runs.
    FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    PanelBench bench;
    QVERIFY(bench.connectLink());
    // The answer repeats the reference of its request and names the station asked for. The third
    // string is "LokRef|12", and mid(7) leaves "12"; for "LokRef|" nothing is left. The record
    // after the semicolon must not reach the label.
    bench.server.respondTo(353, [](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // Read only to get past it: the fields have to be taken in the order they were written.
        reader.readInt16();
        const QString station = reader.readStringList().value(2).mid(7);
        return QList<QByteArray>{FrameWriter::frame(
            354, reference, qint16(0), QByteArray("7:Duty ") + station.toLatin1() + ";more")};
    });

    DutyGadget gadget(bench.client, &bench.store, QString(), -1, &bench.host);
    gadget.updateStationInfo(QStringLiteral("12"));
    // A repeated station is asked for again. With the request for no station that comes first,
    // this makes the three awaited below.
    gadget.updateStationInfo(QStringLiteral("12"));

    QTRY_COMPARE(bench.server.requests(353).size(), 3);
    const qint16 reference = bench.client->lowestReference(&gadget);
    const QStringList period = {QStringLiteral("BeginDate|20240101000000"),
                                QStringLiteral("EndDate|20241231235959")};
    QCOMPARE(bench.server.requests(353).at(0).frame,
             FrameWriter::frame(353, reference, qint16(-1),
                                period + QStringList{QStringLiteral("LokRef|")}));
    QCOMPARE(bench.server.requests(353).at(2).frame,
             FrameWriter::frame(353, reference, qint16(-1),
                                period + QStringList{QStringLiteral("LokRef|12")}));
    // Only the answer to the last request is shown: the earlier ones concern another station
    // or come too late.
    const QLabel *group = gadget.findChild<QLabel *>(QStringLiteral("lbGroupName"));
    QTRY_COMPARE(group->text(), QStringLiteral("Duty 12"));
}

void tst_DutyGadget::readsTheGroupsOfTheFirstRecord_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("groups");
    QTest::newRow("one group") << QByteArray("3:Noord;4:Zuid") << QStringLiteral("Noord");
    // The second 3 replaces the name of the first, 4 has no name and gets the fallback text, "x"
    // has no colon and ":y" no key, so both are skipped.
    QTest::newRow("several, one unnamed, one repeated")
        << QByteArray("3:Noord|4:|3:Noordoost|x|:y") << QStringLiteral("Noordoost, No groupname");
    QTest::newRow("no pairs") << QByteArray("Noord|:x") << QStringLiteral("None");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("None");
}

void tst_DutyGadget::readsTheGroupsOfTheFirstRecord()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, groups);
    DutyGadget gadget(nullptr, nullptr, QString(), -1);

    // The -1 goes with text packed by qCompress().
    gadget.responseDutyRosterSchedule(-1, qCompress(answer));

    QCOMPARE(gadget.findChild<QLabel *>(QStringLiteral("lbGroupName"))->text(), groups);
    QCOMPARE(gadget.findChild<QLabel *>(QStringLiteral("lbUser"))->text(), QStringLiteral("-"));
}

QTEST_MAIN(tst_DutyGadget)
#include "tst_dutygadget.moc"
