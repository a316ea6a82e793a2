// Copyright (c) Vistrel developers
#include "stations/communicationgadget.h"

#include "answerslots.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QLabel>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

// Checks a panel that asks for the communication figures of one station over a period and shows
// the answer in six labels. The request tests run against a fake server on a bench and compare the
// frames sent or the labels after an answer. The reading tests need no link: they hand answer text
// directly to responseCommunicationInfo() and compare the labels as one list. Durations are tested
// apart, through a static function.
class tst_CommunicationGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksForTheLast31DaysOnEveryStation();
    void showsOnlyTheAnswerToTheLatestRequest();
    void readsPeriodAndFigures_data();
    void readsPeriodAndFigures();
    void writesDurations_data();
    void writesDurations();

private:
    // The texts of the six labels in a fixed order. Expected lists and index 5, the error count,
    // depend on that order.
    static QStringList labels(const CommunicationGadget &gadget);
};

void tst_CommunicationGadget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

QStringList tst_CommunicationGadget::labels(const CommunicationGadget &gadget)
{
    QStringList texts;
    // The labels are found by object name, so renaming one in the panel breaks this lookup.
    for (const char *name : {"lbFrom", "lbTo", "lbConnections", "lbOutgoing", "lbConnectionTime",
                             "lbCommunicationErrors"})
        texts.append(gadget.findChild<QLabel *>(QLatin1String(name))->text());
    return texts;
}

void tst_CommunicationGadget::offersTheAnswerSlotsOfTheCatalogue()
{
    // An empty list means that the slot for answer 356 can be found in the meta-object.
    QCOMPARE(missingAnswerSlots(CommunicationGadget::staticMetaObject, {356}), QStringList());
}

void tst_CommunicationGadget::asksForTheLast31DaysOnEveryStation()
{
    // The period is 31 calendar days with today included: from 5 March back 30 days, through a
    // February of 29 days, is 4 February. It runs from midnight to the last second of today,
    // whatever the time now.
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(8, 15)));
    PanelBench bench;
    QVERIFY(bench.connectLink());
    // Leaves the requests unanswered, since this test looks only at what is sent.
    bench.server.respondTo(355, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    CommunicationGadget gadget(bench.client, &bench.store, QStringLiteral("4"), -1, &bench.host);

    gadget.updateStationInfo(QStringLiteral("4"));

    // Creating the gadget with a station sends one request and the update another, even though the
    // station is the same.
    QTRY_COMPARE(bench.server.requests(355).size(), 2);
    const QByteArray expected = FrameWriter::frame(
        355, bench.client->lowestReference(&gadget), qint16(-1),
        QStringList{QStringLiteral("BeginDate|20240204000000"),
                    QStringLiteral("EndDate|20240305235959"), QStringLiteral("LokRef|4")});
    QCOMPARE(bench.server.requests(355).at(0).frame, expected);
    QCOMPARE(bench.server.requests(355).at(1).frame, expected);
}

void tst_CommunicationGadget::showsOnlyTheAnswerToTheLatestRequest()
{
    PanelBench bench;
    QVERIFY(bench.connectLink());
    bench.server.respondTo(355, [](const ReceivedRequest &request) {
        // The fields have to be read in the order in which they were written: the reference, a
        // second number that is not needed here, then the list of strings.
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16();
        // The third string is "LokRef|12"; dropping its first 7 characters leaves "12". The server
        // sends this back as the error count, so the label tells which request was answered.
        const QByteArray station = reader.readStringList().value(2).mid(7).toLatin1();
        return QList<QByteArray>{
            FrameWriter::frame(356, reference, qint16(0), "ERRORCOUNT|" + station)};
    });
    CommunicationGadget gadget(bench.client, &bench.store, QString(), -1, &bench.host);

    // The event loop does not run between these two calls, so the second request is made before an
    // answer to the first can be handled.
    gadget.updateStationInfo(QStringLiteral("12"));
    gadget.updateStationInfo(QStringLiteral("20"));

    QTRY_COMPARE(labels(gadget).value(5), QStringLiteral("20"));
    // Gives an answer that is still under way the chance to come in, after which the label must
    // still show station 20.
    QVERIFY(bench.sync());
    QCOMPARE(labels(gadget).value(5), QStringLiteral("20"));
}

void tst_CommunicationGadget::readsPeriodAndFigures_data()
{
    // Built with the system locale, because the names of the months depend on the machine that
    // runs the test.
    const QString from = QLocale::system().toString(QDateTime(QDate(2024, 2, 4), QTime(0, 0)),
                                                    QStringLiteral("dd MMMM yyyy\nHH:mm"));
    const QString to = QLocale::system().toString(QDateTime(QDate(2024, 3, 5), QTime(23, 59)),
                                                  QStringLiteral("dd MMMM yyyy\nHH:mm"));
    const QString unknown = QStringLiteral("Unknown");
    const QString none = QStringLiteral("-");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    // The third field, 77, shows up in no label. The connection time is in milliseconds: 3600000
    // becomes 01:00:00.
    QTest::newRow("period, hidden field and figures")
        << QByteArray("20240204000000;20240305235959;77;CONNECTIONCOUNT|12;REQUESTCOUNT|10;"
                      "CONNECTIONTIME|3600000;ERRORCOUNT|3")
        << QStringList{from,
                       to,
                       QStringLiteral("12"),
                       QStringLiteral("10"),
                       QStringLiteral("01:00:00"),
                       QStringLiteral("3")};
    // Europe/Amsterdam skips 02:00 to 03:00 on this day; the stamp is shown as written.
    const QString spring =
        QLocale::system().toString(QDate(2026, 3, 29), QStringLiteral("dd MMMM yyyy"));
    QTest::newRow("period begins in the skipped spring hour")
        << QByteArray("20260329023000;20260329235959;0;ERRORCOUNT|0")
        << QStringList{spring + QStringLiteral("\n02:30"), spring + QStringLiteral("\n23:59"),
                       unknown, unknown, unknown, QStringLiteral("0")};
    // With only two parts there is no room for a period and the hidden field, so both are read as
    // pairs. The stamp has no bar and is dropped, while the error count still arrives.
    QTest::newRow("two parts are both pairs")
        << QByteArray("20240204000000;ERRORCOUNT|1")
        << QStringList{none, none, unknown, unknown, unknown, QStringLiteral("1")};
    // The first three parts take the places of the period and the hidden field and give no dates.
    // Of the two ERRORCOUNT pairs the last one, 2, is shown.
    QTest::newRow("bad stamps, odd parts, later pair wins")
        << QByteArray("yesterday;;x;|5;errorcount|9;ERRORCOUNT|1;ERRORCOUNT|2;NOPAIR")
        << QStringList{none, none, unknown, unknown, unknown, QStringLiteral("2")};
    // A missing date shows a dash and a missing figure "Unknown", so neither can be mistaken for
    // zero.
    QTest::newRow("empty") << QByteArray()
                           << QStringList{none, none, unknown, unknown, unknown, unknown};
}

void tst_CommunicationGadget::readsPeriodAndFigures()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    CommunicationGadget gadget(nullptr, nullptr, QString(), -1);
    // Puts an 8 in the panel first. Rows without an error count then show that each answer
    // replaces the previous figures instead of adding to them.
    gadget.responseCommunicationInfo(0, "ERRORCOUNT|8");

    // With -1 as first argument the data are compressed, with 0 as above they are plain text. Even
    // an empty answer is not empty once compressed, as qCompress() adds a length header.
    gadget.responseCommunicationInfo(-1, qCompress(answer));

    QCOMPARE(labels(gadget), shown);
}

void tst_CommunicationGadget::writesDurations_data()
{
    QTest::addColumn<QString>("milliseconds");
    QTest::addColumn<QString>("text");
    // 90061001 is one day (86400000), one hour (3600000), one minute (60000), one second (1000)
    // and 1 millisecond.
    QTest::newRow("all parts") << QStringLiteral("90061001") << QStringLiteral("1d 01:01:01.001");
    QTest::newRow("one hour") << QStringLiteral("3600000") << QStringLiteral("01:00:00");
    QTest::newRow("one day") << QStringLiteral("86400000") << QStringLiteral("1d 00:00:00");
    // The milliseconds appear only when they are not zero, as do the days.
    QTest::newRow("half a second") << QStringLiteral("500") << QStringLiteral("00:00:00.500");
    // 23 days take 1987200000, and the 12800000 that remain are 3 hours, 33 minutes and 20
    // seconds.
    QTest::newRow("many days") << QStringLiteral("2000000000") << QStringLiteral("23d 03:33:20");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("00:00:00");
    // A negative duration, like a text that is no number, is shown as zero.
    QTest::newRow("negative") << QStringLiteral("-5000") << QStringLiteral("00:00:00");
    QTest::newRow("no number") << QStringLiteral("soon") << QStringLiteral("00:00:00");
}

void tst_CommunicationGadget::writesDurations()
{
    QFETCH(QString, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(CommunicationGadget::durationText(milliseconds), text);
}

QTEST_MAIN(tst_CommunicationGadget)
#include "tst_communicationgadget.moc"
