// Copyright (c) Vistrel developers
#include "alarms/alarmlistparser.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Each call builds a new parser, so no stamp or count carries over from one test text to the next.
// Its tables are small on purpose of the rows: stations 7 and 12 and priority A have names, while
// 99, B and Z do not.
AlarmListAnswer parse(const QByteArray &text)
{
    // The keys are numbers, not texts, which is how a padded "012" in a record still ends up as
    // Noorderpolder.
    const QHash<int, QString> stations{{12, QStringLiteral("Noorderpolder")},
                                       {7, QStringLiteral("Havenweg")}};
    const QHash<QString, QString> priorities{{QStringLiteral("A"), QStringLiteral("High")}};
    return AlarmListParser(stations, priorities).parse(text);
}

/// The rows as "stamp station id description state reference priority recipients group", one
/// text each, fields joined by "/".
QStringList rowTexts(const AlarmListAnswer &answer)
{
    // Empty fields stay visible as neighbouring slashes: "High//" is priority High, no recipients,
    // no group. The suspended flag is not part of the text; marksSuspendedAlarms checks it.
    QStringList texts;
    for (const AlarmRow &row : answer.rows)
        texts.append(QStringList{row.stamp.displayText(), row.station, row.alarmId, row.description,
                                 row.stateText, row.reference, row.priority, row.recipients,
                                 row.group}
                         .join(QLatin1Char('/')));
    return texts;
}

} // namespace

// Qt Test pairs each function with the one of the same name ending in _data and runs it once per
// row. survivesArbitraryText has no such partner and runs once.
class tst_AlarmListParser : public QObject
{
    Q_OBJECT
private slots:
    void readsRecords_data();
    void readsRecords();
    void readsThePageFigures_data();
    void readsThePageFigures();
    void marksSuspendedAlarms_data();
    void marksSuspendedAlarms();
    void survivesArbitraryText();
};

void tst_AlarmListParser::readsRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows");
    // The text ends in a slash because the group is its last field and empty; the row with a group
    // appends it here.
    const QString first = QStringLiteral("12-03-2024 10:15:00/Noorderpolder/LVL/Level high/1/501/"
                                         "High/Duty North/");
    QTest::newRow("whole stamp, known station, known priority, 8 fields")
        << QByteArray("0;1;12|20240312101500|LVL|Level high|1|501|A|Duty North")
        << QStringList{first};
    // From the ninth field on, the rest of the record is one group, bars included:
    // "Polders|Noord".
    QTest::newRow("10 fields: the group keeps its levels")
        << QByteArray("0;1;12|20240312101500|LVL|Level high|1|501|A|Duty North|Polders|Noord")
        << QStringList{first + QStringLiteral("Polders|Noord")};
    QTest::newRow("9 fields: an empty group")
        << QByteArray("0;1;12|20240312101500|LVL|Level high|1|501|A|Duty North|")
        << QStringList{first};
    // The closing bar matters: it makes an empty eighth field, without which a record is too short
    // to be read.
    QTest::newRow("unknown station, padded number, unknown priority as sent")
        << QByteArray("0;2;99|20240312101500|X|d|2|1|Z|;012|20240312101500|X|d|3|2|B|")
        << QStringList{QStringLiteral("12-03-2024 10:15:00/99/X/d/2/1/Z//"),
                       QStringLiteral("12-03-2024 10:15:00/Noorderpolder/X/d/3/2/B//")};
    // A short stamp replaces the tail of the stamp before it: 59 turns 20240312101500 into
    // 20240312101559, and 0311235959 then gives 20240311235959. The 15 characters of the last one
    // fit no form, so that row repeats the previous stamp.
    QTest::newRow("delta stamps: seconds, ten digits, whole, 15 characters keep")
        << QByteArray("0;4;7|20240312101500|a|d|1|1|A|;7|59|b|d|1|2|A|;7|0311235959|c|d|1|3|A|"
                      ";7|202403121016001|e|d|1|4|A|")
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Havenweg/a/d/1/1/High//"),
                       QStringLiteral("12-03-2024 10:15:59/Havenweg/b/d/1/2/High//"),
                       QStringLiteral("11-03-2024 23:59:59/Havenweg/c/d/1/3/High//"),
                       QStringLiteral("11-03-2024 23:59:59/Havenweg/e/d/1/4/High//")};
    // 1600 has no earlier stamp to complete, so its row is dropped, although the header announces
    // two.
    QTest::newRow("a first shortened stamp is skipped, the next whole one shown")
        << QByteArray("0;2;7|1600|a|d|1|1|A|;7|20240312101600|b|d|1|2|A|")
        << QStringList{QStringLiteral("12-03-2024 10:16:00/Havenweg/b/d/1/2/High//")};
    // In turn: seven fields, 30 February, and hour 24 with minute 60. The fourth record has a
    // whole stamp, so it needs nothing from the three skipped ones.
    QTest::newRow("fewer than 8 fields and impossible dates are skipped")
        << QByteArray("0;3;7|20240312101500|a|d|1|1|A;7|20240230101500|b|d|1|2|A|;"
                      "7|20240312246000|c|d|1|3|A|;7|20240312101500|e|d|1|4|A|")
        << QStringList{QStringLiteral("12-03-2024 10:15:00/Havenweg/e/d/1/4/High//")};
    // The clock skips 02:00 to 03:00 on this day where the users are: still a time the
    // server wrote, and shown as written.
    QTest::newRow("the hour the spring change skips")
        << QByteArray("0;1;7|20240331023000|a|d|1|1|A|")
        << QStringList{QStringLiteral("31-03-2024 02:30:00/Havenweg/a/d/1/1/High//")};
    // The byte e4 stands alone, which is not valid UTF-8, so decoding the answer as UTF-8 would
    // lose the letter.
    QTest::newRow("Latin-1 text") << QByteArray("0;1;7|20240312101500|a|Gem\xe4l|1|1|A|")
                                  << QStringList{QStringLiteral("12-03-2024 10:15:00/Havenweg/a/") +
                                                 QString::fromLatin1("Gem\xe4l") +
                                                 QStringLiteral("/1/1/High//")};
}

void tst_AlarmListParser::readsRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    QCOMPARE(rowTexts(parse(text)), rows);
}

void tst_AlarmListParser::readsThePageFigures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("totalLines");
    QTest::newRow("no alarms") << QByteArray("0;0") << 0 << 0;
    // The two figures are not checked against each other or clamped.
    QTest::newRow("start beyond the total, as sent") << QByteArray("60;45") << 60 << 45;
    QTest::newRow("no numbers") << QByteArray("x;y;") << 0 << 0;
    QTest::newRow("start only") << QByteArray("20") << 20 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
}

void tst_AlarmListParser::readsThePageFigures()
{
    QFETCH(QByteArray, text);
    QFETCH(int, startLine);
    QFETCH(int, totalLines);
    const AlarmListAnswer answer = parse(text);
    QCOMPARE(answer.startLine, startLine);
    QCOMPARE(answer.totalLines, totalLines);
    // "x;y;" ends in an empty record, which must not become a row either.
    QVERIFY(answer.rows.isEmpty());
}

void tst_AlarmListParser::marksSuspendedAlarms_data()
{
    QTest::addColumn<QByteArray>("priority");
    QTest::addColumn<bool>("suspended");
    QTest::newRow("~1") << QByteArray("A~1") << true;
    QTest::newRow("~0") << QByteArray("A~0") << false;
    QTest::newRow("code alone") << QByteArray("A") << false;
}

void tst_AlarmListParser::marksSuspendedAlarms()
{
    QFETCH(QByteArray, priority);
    QFETCH(bool, suspended);
    // The priority is the seventh field, and the bar after it supplies the eighth.
    const AlarmListAnswer answer = parse("0;1;7|20240312101500|a|d|1|1|" + priority + "|");
    // A failed QCOMPARE leaves the function, so first() is not reached on an empty list.
    QCOMPARE(answer.rows.size(), 1);
    QCOMPARE(answer.rows.first().suspended, suspended);
    // The name is looked up by the part before the tilde: "A~1" still gives High.
    QCOMPARE(answer.rows.first().priority, QStringLiteral("High"));
}

void tst_AlarmListParser::survivesArbitraryText()
{
    // Texts made of the answer's own characters, cut anywhere: every row read has a stamp.
    const char alphabet[] = "0123456789;|~ABxyz\xe4-";
    // The fixed seed gives the same 2000 texts in each run, so a failure can be repeated.
    QRandomGenerator random(287);
    for (int round = 0; round < 2000; ++round) {
        QByteArray text = "0;5;7|20240312101500|a|d|1|1|A~1|x|y";
        const int length = random.bounded(200);
        // sizeof counts the closing zero of the array, hence the minus one; bounded() leaves out
        // its upper limit.
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(int(sizeof alphabet) - 1)];
        // The plus one lets the cut fall at the very end too, so lengths from 0 to the full size
        // can occur.
        text.truncate(random.bounded(text.size() + 1));
        const AlarmListAnswer answer = parse(text);
        for (const AlarmRow &row : answer.rows)
            QVERIFY(row.stamp.isValid());
    }
}

QTEST_GUILESS_MAIN(tst_AlarmListParser)
#include "tst_alarmlistparser.moc"
