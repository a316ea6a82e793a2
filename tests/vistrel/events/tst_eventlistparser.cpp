// Copyright (c) Vistrel developers
#include "events/eventlistparser.h"

#include <QTest>

namespace {

/// The rows as "stamp/station/group/type/description/item/subitem/value/user/comment/id".
QStringList shownRows(const EventListAnswer &answer)
{
    // A row without a group shows as two slashes in a row, as in "Noorderpolder//Alarm", so a lost
    // or shifted field changes the text.
    QStringList rows;
    for (const EventRow &row : answer.rows)
        rows.append(QStringList{row.stamp.displayText(), row.station, row.group, row.type,
                                row.description, row.item, row.subitem, row.value, row.user,
                                row.comment, row.recordId}
                        .join(QLatin1Char('/')));
    return rows;
}

} // namespace

class tst_EventListParser : public QObject
{
    Q_OBJECT
private slots:
    void readsTheAnswer_data();
    void readsTheAnswer();
    void survivesArbitraryText();
};

// The expected texts show the layout of an answer: two header numbers, then records split at ";"
// with their fields split at "|". The fields come as id, station, item, subitem, description,
// stamp, type, value, user, comment and then the optional group path, which is a different order
// from the one shownRows() prints.
void tst_EventListParser::readsTheAnswer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("totalLines");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no events") << QByteArray("0;0") << 0 << 0 << QStringList();
    QTest::newRow("empty text") << QByteArray() << 0 << 0 << QStringList();
    QTest::newRow("header items that are no numbers")
        << QByteArray("x;-;") << 0 << 0 << QStringList();
    QTest::newRow("a known station by name, the rest trimmed")
        << QByteArray("40;25; 77 | 12 |P1 |run| Pump on |20240312101500|Alarm|1| op | note ") << 40
        << 25
        << QStringList{QStringLiteral(
               "12-03-2024 10:15:00/Noorderpolder//Alarm/Pump on/P1/run/1/op/note/77")};
    QTest::newRow("unknown station number and a text as sent")
        << QByteArray("0;2;1|99|i|s|d|20240312101500|T|v|u|c;2|Los|i|s|d|20240312101500|T|v|u|c")
        << 0 << 2
        << QStringList{QStringLiteral("12-03-2024 10:15:00/99//T/d/i/s/v/u/c/1"),
                       QStringLiteral("12-03-2024 10:15:00/Los//T/d/i/s/v/u/c/2")};
    QTest::newRow("group path of two fields, kept as sent")
        << QByteArray("0;1;1|12|i|s|d|20240312101500|T|v|u|c| Polders|Noord") << 0 << 1
        << QStringList{
               QStringLiteral("12-03-2024 10:15:00/Noorderpolder/ Polders|Noord/T/d/i/s/v/u/c/1")};
    // The first record has nine fields and gives no row, while the second ends in "|" and so has
    // ten, the last one empty. The total stays 2 because it comes from the header and not from the
    // rows kept.
    QTest::newRow("too few fields skipped, ten fields without group")
        << QByteArray("0;2;1|12|i|s|d|20240312101500|T|v|u;2|12|i|s|d|20240312101500|T|v|u|") << 0
        << 2 << QStringList{QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/d/i/s/v/u//2")};
    // A short stamp replaces the tail of the stamp before it: "1600" over 20240312101500 gives
    // 20240312101600. The third stamp has a space inside and its record gives no row.
    QTest::newRow("shortened stamps carry the leading part")
        << QByteArray("0;3;1|12|||a|20240312101500|T||||;2|12|||b|1600|T||||;"
                      "3|12|||c|1123595 9|T||||")
        << 0 << 3
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/a//////1"),
                       QStringLiteral("12-03-2024 10:16:00/Noorderpolder//T/b//////2")};
    // Ten digits leave just the year standing: 2024 followed by 0311235959 is 11 March, earlier
    // than the row above it.
    QTest::newRow("the example: ten digits move to the day before")
        << QByteArray("0;3;1|12|||a|20240312101500|T||||;2|12|||b|1600|T||||;"
                      "3|12|||c|0311235959|T||||")
        << 0 << 3
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/a//////1"),
                       QStringLiteral("12-03-2024 10:16:00/Noorderpolder//T/b//////2"),
                       QStringLiteral("11-03-2024 23:59:59/Noorderpolder//T/c//////3")};
    // The 15-character stamp is not cut to fit: row 2 repeats 10:15:00. The "01" after it then
    // builds on that same stamp and gives 10:15:01.
    QTest::newRow("15 characters keep the stamp, 2 digits set the seconds")
        << QByteArray("0;3;1|12|||a|20240312101500|T||||;2|12|||b|202403121016001|T||||;"
                      "3|12|||c|01|T||||")
        << 0 << 3
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/a//////1"),
                       QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/b//////2"),
                       QStringLiteral("12-03-2024 10:15:01/Noorderpolder//T/c//////3")};
    // With no whole stamp before it, "1600" has nothing to complete, so its record is dropped,
    // while the header total stays 2.
    QTest::newRow("a first shortened stamp names no time")
        << QByteArray("0;2;1|12|||a|1600|T||||;2|12|||b|20240312101500|T||||") << 0 << 2
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Noorderpolder//T/b//////2")};
    // The spring clock change skips 02:00-03:00 here; the server writes wall-clock times.
    QTest::newRow("a stamp in the skipped hour shown as sent")
        << QByteArray("0;1;1|12|||a|20240331023000|T||||") << 0 << 1
        << QStringList{QStringLiteral("31-03-2024 02:30:00/Noorderpolder//T/a//////1")};
}

void tst_EventListParser::readsTheAnswer()
{
    QFETCH(QByteArray, text);
    QFETCH(int, startLine);
    QFETCH(int, totalLines);
    QFETCH(QStringList, rows);

    // Station 12 is the one number with a name here, which is why 99 comes back as the number
    // itself.
    const EventListAnswer answer =
        EventListParser({{12, QStringLiteral("Noorderpolder")}}).parse(text);

    QCOMPARE(answer.startLine, startLine);
    QCOMPARE(answer.totalLines, totalLines);
    QCOMPARE(shownRows(answer), rows);
}

void tst_EventListParser::survivesArbitraryText()
{
    // Cut at every length and with every byte: nothing is read outside the text.
    const QByteArray text("7;9;1|12|i|s|d|20240312101500|T|v|u|c|A|B;2|12|||x|05|T|||;\xff|\x00|");
    for (int length = 0; length <= text.size(); ++length) {
        const EventListAnswer answer = EventListParser({}).parse(text.left(length));
        // Two records of this text reach ten fields, so no cut can give more than two rows, even
        // though the header announces nine.
        QVERIFY(answer.rows.size() <= 2);
    }
}

// The parser needs no windows, so the test runs on a plain core application without a display.
QTEST_GUILESS_MAIN(tst_EventListParser)
#include "tst_eventlistparser.moc"
