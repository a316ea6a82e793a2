// Copyright (c) Vistrel developers
#include "roster/dutygrouprecord.h"

#include <QTest>

namespace {

// Drops the result of fromText, so a text that is refused comes back as a default record; tests
// that care about the refusal call fromText themselves.
DutyGroupRecord read(const QString &text)
{
    DutyGroupRecord record;
    record.fromText(text);
    return record;
}

// Gives the fields other than the three arguments fixed, mostly distinct values, so a swapped
// field shows up in the text. A member is written as entry, user, group, spare, position,
// interval, attempts, channels: groupMember(-2, 9, 1) becomes "-2|9|4|77|1|5|3|17", where 17 is
// Sms and Voice together.
DutyGroupMember groupMember(int entryId, int userId, int position)
{
    DutyGroupMember member;
    member.entryId = entryId;
    member.userId = userId;
    member.groupId = 4;
    member.spare = 77;
    member.position = position;
    member.interval = 5;
    member.attempts = 3;
    member.channels = DutyGroupMember::Sms | DutyGroupMember::Voice;
    return member;
}

// Sections are split by "$": the group's own fields, the notify times, then one section per
// member. Within a field "#" splits the list. The times section opens with "#" and holds fourteen
// numbers, start and end for days 1 to 7.
const QString groupText =
    QStringLiteral("4|A17#P2|0,128,255|Noord|3#5|12|1$#420|1020|0|0|0|0|0|0|0|0|0|0|60|1380"
                   "$-2|9|4|77|1|5|3|17$6|8|4|77|0|5|3|17");

} // namespace

class tst_DutyGroupRecord : public QObject
{
    Q_OBJECT

private slots:
    void writesEverySection();
    void roundTrips();
    void sanitisesTheName();
    void refusesSeparatorsInCodesAndColour_data();
    void refusesSeparatorsInCodesAndColour();
    void readsShortFirstSections();
    void refusesTooFewFields();
    void readingRules();
    void notifyTimesFields();
};

void tst_DutyGroupRecord::writesEverySection()
{
    DutyGroupRecord record;
    record.id = 4;
    // The empty code, and below it the regions 0 and -2, are left out on writing, which is why the
    // text holds just "A17#P2" and "3#5".
    record.alarmCodes = {"A17", "", "P2"};
    record.colorText = QStringLiteral("0,128,255");
    record.name = QStringLiteral("Noord");
    record.regions = {3, 0, -2, 5};
    record.urgencies = DutyGroupRecord::UrgencyA | DutyGroupRecord::UrgencyB;
    record.standBy = true;
    // The times section has no place for this number: 99 is not written, and on reading the times
    // take the record's own id, 4.
    record.notifyTimes.setGroupId(99);
    record.notifyTimes.setStart(1, 420);
    record.notifyTimes.setEnd(1, 1020);
    record.notifyTimes.setStart(7, 60);
    record.notifyTimes.setEnd(7, 1380);
    // Inserted in the reverse of the expected order: the text follows the entry numbers, so -2
    // precedes 6.
    record.members.insert(6, groupMember(6, 8, 0));
    record.members.insert(-2, groupMember(-2, 9, 1));
    QCOMPARE(record.toText(), groupText);

    DutyGroupRecord empty;
    // Without members the text ends after the times, with no trailing "$", while the fourteen
    // zeros are still written.
    QCOMPARE(empty.toText(), QStringLiteral("0|||||0|0$#0|0|0|0|0|0|0|0|0|0|0|0|0|0"));
}

void tst_DutyGroupRecord::roundTrips()
{
    const DutyGroupRecord record = read(groupText);
    QCOMPARE(record.id, 4);
    QCOMPARE(record.alarmCodes, (QList<QByteArray>{"A17", "P2"}));
    QCOMPARE(record.regions, (QVector<int>{3, 5}));
    QCOMPARE(record.urgencies, qint16(12));
    QVERIFY(record.standBy);
    QCOMPARE(record.notifyTimes.groupId(), 4);
    QCOMPARE(record.notifyTimes.start(1), 420);
    QCOMPARE(record.notifyTimes.end(7), 1380);
    QCOMPARE(record.members.keys(), (QList<int>{-2, 6}));
    QCOMPARE(record.members.value(-2), groupMember(-2, 9, 1));
    QCOMPARE(record.toText(), groupText);

    // Urgencies of -1 come back as all sixteen bits; Latin-1 codes survive.
    DutyGroupRecord odd;
    odd.urgencies = -1;
    // The bytes outside ASCII would change length in a UTF-8 round trip. T is no hex digit, so it
    // ends the first escape.
    odd.alarmCodes = {QByteArray("\xc9T\xe9", 3)};
    const DutyGroupRecord back = read(odd.toText());
    QCOMPARE(quint16(back.urgencies), quint16(0xffff));
    QCOMPARE(back.alarmCodes, odd.alarmCodes);
}

void tst_DutyGroupRecord::sanitisesTheName()
{
    DutyGroupRecord record;
    // A name is free text, so its separators are replaced by underscores instead of making the
    // write fail as they do for codes and colour. The ";" counts too, because it splits the
    // records of a group list.
    record.name = QStringLiteral("a|b;c$d#e");
    const QString text = record.toText();
    QVERIFY(text.startsWith(QStringLiteral("0|||a_b_c_d_e||0|0$")));
    QCOMPARE(read(text).name, QStringLiteral("a_b_c_d_e"));
}

void tst_DutyGroupRecord::refusesSeparatorsInCodesAndColour_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("named");
    // Every separator is tried once in a code and once in the colour, with the other field valid,
    // so the error can be pinned to one field.
    for (const char *separator : {"$", "#", "|", ";"}) {
        QTest::addRow("code with %s", separator)
            << QByteArray("A") + separator << QStringLiteral("1,2,3")
            << QStringLiteral("alarm code");
        QTest::addRow("colour with %s", separator)
            << QByteArray("A1") << QStringLiteral("1,2") + QLatin1String(separator)
            << QStringLiteral("colour");
    }
}

void tst_DutyGroupRecord::refusesSeparatorsInCodesAndColour()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, colour);
    QFETCH(QString, named);
    DutyGroupRecord record;
    record.alarmCodes = {code};
    record.colorText = colour;
    QString error;
    // Refusal is an empty text plus an error that names the field. The error must not repeat the
    // offending code itself.
    QVERIFY(record.toText(&error).isEmpty());
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY(!error.contains(QLatin1String(code)));
}

void tst_DutyGroupRecord::readsShortFirstSections()
{
    // Four fields are enough; the fields and sections after the name keep their defaults.
    const DutyGroupRecord record = read(QStringLiteral("9|K1#K2|10,20,30|West"));
    QCOMPARE(record.id, 9);
    QCOMPARE(record.alarmCodes, (QList<QByteArray>{"K1", "K2"}));
    QCOMPARE(record.colorText, QStringLiteral("10,20,30"));
    QCOMPARE(record.name, QStringLiteral("West"));
    QCOMPARE(record.urgencies, qint16(0));
    QVERIFY(!record.standBy);
    QVERIFY(record.regions.isEmpty());
    QCOMPARE(record.notifyTimes, NotifyTimesRecord());
}

void tst_DutyGroupRecord::refusesTooFewFields()
{
    // Starts from a filled record to show that a refused text, here one of three fields and an
    // empty one, is turned down before anything is stored: the record still writes out as before.
    DutyGroupRecord record = read(groupText);
    QCOMPARE(record.fromText(QStringLiteral("9|K1|10,20,30")), -1);
    QCOMPARE(record.fromText(QString()), -1);
    QCOMPARE(record.toText(), groupText);
}

void tst_DutyGroupRecord::readingRules()
{
    // A later member section of the same entry number wins; short member sections and time
    // items are skipped; the last full time item wins.
    const DutyGroupRecord record = read(
        QStringLiteral("3||||||0$#1|2|3|4|5|6|7|8|9|10|11|12|13|14#5|5|5|5|5|5|5|5|5|5|5|5|5|5#1|2"
                       "$7|1|3|0|0|5|1|1$7|2|3|0|1|5|1|65535$8|1|2"));
    QCOMPARE(record.notifyTimes.value(1), 5);
    QCOMPARE(record.members.size(), 1);
    QCOMPARE(record.members.value(7).userId, 2);
    QCOMPARE(record.members.value(7).channels, qint16(-1));

    // Lists are appended to, so a reader starts from a fresh record.
    DutyGroupRecord twice;
    twice.fromText(QStringLiteral("1|A|||2|0|0"));
    twice.fromText(QStringLiteral("1|B|||3|0|0"));
    QCOMPARE(twice.alarmCodes, (QList<QByteArray>{"A", "B"}));
    QCOMPARE(twice.regions, (QVector<int>{2, 3}));
}

void tst_DutyGroupRecord::notifyTimesFields()
{
    NotifyTimesRecord times;
    // Valid positions end at 14. Writes to 15 and -1 are ignored, and so is the start of day 8,
    // which would land on 2 * 8 - 1 = 15.
    times.setValue(15, 7);
    times.setValue(-1, 7);
    times.setStart(8, 7);
    QCOMPARE(times, NotifyTimesRecord());
    times.setStart(3, 600);
    // The start of day n sits at 2n - 1 and its end at 2n, so day 3 starts at 5. Reading past the
    // end gives 0.
    QCOMPARE(times.value(5), 600);
    QCOMPARE(times.value(15), 0);
}

// The record needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_DutyGroupRecord)
#include "tst_dutygrouprecord.moc"
