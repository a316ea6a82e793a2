// Copyright (c) Vistrel developers
#include "records/dutyrosterentry.h"

#include <QTest>

namespace {

// The entry number, the 15 texts "t1" to "t15", then the given slot values.
QString entryText(int number, int slotFields)
{
    // The list starts with one element, the number, so the texts take indexes 1 to 15 and the
    // slots start at 16. With slotFields 3 the text has 1 + 15 + 3 = 19 fields.
    QStringList fields(QString::number(number));
    for (int i = 1; i <= DutyRosterEntry::textCount; ++i)
        fields << QStringLiteral("t%1").arg(i);
    for (int i = 0; i < slotFields; ++i)
        fields << QString::number(100 + i);
    return fields.join(QLatin1Char(';'));
}

} // namespace

// Checks how an entry reads its semicolon text, changes slots and writes the text back. Most cases
// build their input with entryText, whose slot values 100, 101 and so on show which slot a value
// came from.
class tst_DutyRosterEntry : public QObject
{
    Q_OBJECT
private slots:
    void newEntryIsBlank();
    void readsSlotsTheTextHolds_data();
    void readsSlotsTheTextHolds();
    void refusesShortTextUntouched();
    void setSlotIgnoresIndexesOutsideTheSlots();
    void writesTheTextItReads_data();
    void writesTheTextItReads();
};

void tst_DutyRosterEntry::newEntryIsBlank()
{
    const DutyRosterEntry entry;
    QCOMPARE(entry.number(), 0);
    QCOMPARE(entry.texts().size(), DutyRosterEntry::textCount);
    QVERIFY(entry.texts().join(QString()).isEmpty());
    QCOMPARE(entry.slotValues(), QVector<int>(DutyRosterEntry::slotCount, 0));
}

void tst_DutyRosterEntry::readsSlotsTheTextHolds_data()
{
    QTest::addColumn<int>("slotFields");
    QTest::addColumn<int>("slotsRead");

    QTest::newRow("17 fields: first slot only") << 1 << 1;
    QTest::newRow("19 fields") << 3 << 3;
    QTest::newRow("40 fields: every slot") << 24 << 24;
    // The text has 16 + 28 fields, but an entry holds 24 slots, so values 124 to 127 have no
    // place.
    QTest::newRow("44 fields: last 4 ignored") << 28 << 24;
}

void tst_DutyRosterEntry::readsSlotsTheTextHolds()
{
    QFETCH(int, slotFields);
    QFETCH(int, slotsRead);

    DutyRosterEntry entry;
    // Reading leaves slots alone that the text doesn't reach. The value -1 marks them, since
    // entryText doesn't produce it: with 3 slot fields, slots 0 to 2 become 100 to 102 and slot 3
    // stays -1.
    for (int i = 0; i < DutyRosterEntry::slotCount; ++i)
        entry.setSlot(i, -1);

    QVERIFY(entry.fromString(entryText(9, slotFields)));
    QCOMPARE(entry.number(), 9);
    QCOMPARE(entry.texts().first(), QStringLiteral("t1"));
    QCOMPARE(entry.texts().last(), QStringLiteral("t15"));
    for (int i = 0; i < DutyRosterEntry::slotCount; ++i)
        QCOMPARE(entry.slotValues().at(i), i < slotsRead ? 100 + i : -1);
}

void tst_DutyRosterEntry::refusesShortTextUntouched()
{
    DutyRosterEntry entry;
    entry.fromString(entryText(3, 2));
    const DutyRosterEntry before = entry;

    // Dropping the last of 16 fields leaves 15, so the final text is missing and the read must
    // fail before it changes anything.
    QStringList sixteen = entryText(9, 0).split(QLatin1Char(';'));
    sixteen.removeLast();
    QVERIFY(!entry.fromString(sixteen.join(QLatin1Char(';'))));
    QVERIFY(!entry.fromString(QString()));
    QCOMPARE(entry, before);
}

void tst_DutyRosterEntry::setSlotIgnoresIndexesOutsideTheSlots()
{
    DutyRosterEntry entry;
    // Index 23 is the last slot; 24 and -1 lie just outside and must change nothing.
    entry.setSlot(23, 7);
    entry.setSlot(24, 8);
    entry.setSlot(-1, 9);
    QVector<int> expected(DutyRosterEntry::slotCount, 0);
    expected[23] = 7;
    QCOMPARE(entry.slotValues(), expected);
}

void tst_DutyRosterEntry::writesTheTextItReads_data()
{
    QTest::addColumn<QString>("text");
    const QString full = entryText(1004, DutyRosterEntry::slotCount);
    QTest::newRow("every slot") << full;
    QTest::newRow("two slots") << entryText(7, 2);
    QTest::newRow("fields after the slots") << full + QStringLiteral(";x;9");
    // Number fields such as 0042, 007 and x would change if written from their integer values, so
    // this row shows that the text as read is kept.
    QTest::newRow("leading zeros, no numbers, negatives, non-Latin-1")
        << QStringLiteral("0042;Zoë Đorđević;t2;;;;;;;;;;;;;t15;007;x;-3");
}

void tst_DutyRosterEntry::writesTheTextItReads()
{
    QFETCH(QString, text);
    DutyRosterEntry entry;
    QVERIFY(entry.fromString(text));
    QCOMPARE(entry.toText(), text);
    // A slot set since is written anew.
    entry.setSlot(5, 55);
    QStringList fields = text.split(QLatin1Char(';'));
    // Slot 5 is field 21, so 22 fields are needed. A text with two slots gets zeros for slots 2 to
    // 4, as the entry must write them to reach slot 5.
    while (fields.size() < 16 + 6)
        fields.append(QStringLiteral("0"));
    fields[16 + 5] = QStringLiteral("55");
    // Only fields up to the changed slot are compared. Those before it must keep their spelling,
    // so 007 doesn't turn into 7.
    QCOMPARE(entry.toText().split(QLatin1Char(';')).mid(0, 22), fields.mid(0, 22));
}

QTEST_GUILESS_MAIN(tst_DutyRosterEntry)
#include "tst_dutyrosterentry.moc"
