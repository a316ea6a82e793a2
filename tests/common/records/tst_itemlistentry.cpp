// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/itemlistentry.h"

#include <QTest>

namespace {

// Gives an entry with distinct numbers and texts, so a field read into the wrong place shows up.
// The low and high values are exact with two decimals and in binary, which lets them be compared
// after a trip through text. The extra text stays unset, because it selects the longer layout and
// each test adds it when needed.
ItemListEntry sampleListEntry()
{
    ItemListEntry entry;
    entry.setName(QStringLiteral("Level"));
    entry.setNumber(4);
    entry.setSecondNumber(5);
    entry.setThirdNumber(6);
    entry.setFirstText(QStringLiteral("first"));
    entry.setSecondText(QStringLiteral("second"));
    entry.setThirdText(QStringLiteral("third"));
    entry.setFourthText(QStringLiteral("fourth"));
    entry.setLowValue(-1.5f);
    entry.setHighValue(12.25f);
    entry.setFirstFlag(true);
    entry.setThirdFlag(true);
    entry.setFifthFlag(false);
    return entry;
}

// Leaves out the second number and the third text, which not every layout carries; the callers
// check them where it matters. A failed QCOMPARE returns from this function only, so the test is
// marked as failed but the caller goes on.
void compareWritten(const ItemListEntry &read, const ItemListEntry &written)
{
    QCOMPARE(read.name(), written.name());
    QCOMPARE(read.number(), written.number());
    QCOMPARE(read.thirdNumber(), written.thirdNumber());
    QCOMPARE(read.firstText(), written.firstText());
    QCOMPARE(read.secondText(), written.secondText());
    QCOMPARE(read.fourthText(), written.fourthText());
    QCOMPARE(read.lowValue(), written.lowValue());
    QCOMPARE(read.highValue(), written.highValue());
    QCOMPARE(read.extraText(), written.extraText());
    QCOMPARE(read.firstFlag(), written.firstFlag());
    QCOMPARE(read.secondFlag(), written.secondFlag());
    QCOMPARE(read.thirdFlag(), written.thirdFlag());
    QCOMPARE(read.fourthFlag(), written.fourthFlag());
    QCOMPARE(read.fifthFlag(), written.fifthFlag());
}

} // namespace

// Checks the two layouts of an entry: its own text and the shorter one used inside a list. Both
// grow by two fields when there is an extra text, so the reader has to tell the layouts apart by
// the field count.
class tst_ItemListEntry : public QObject
{
    Q_OBJECT
private slots:
    void ownTextWithAndWithoutExtraText();
    void listTextWithAndWithoutExtraText();
    void readsOlderOwnTexts();
};

void tst_ItemListEntry::ownTextWithAndWithoutExtraText()
{
    ItemListEntry entry = sampleListEntry();
    const QString text = q(ItemListEntry::toText(entry));
    // Flags stand between the texts: field 5 is the first flag, 7 the second, 9 the third, 10 the
    // fourth and 13 the fifth.
    QCOMPARE(text, QStringLiteral("Level;4;fourth;-1.50;12.25;1;first;0;second;1;0;5;6;0"));
    ItemListEntry read;
    QCOMPARE(ItemListEntry::fromText(read, text), 1);
    compareWritten(read, entry);
    QCOMPARE(read.secondNumber(), 5);
    QVERIFY(read.thirdText().isEmpty()); // carried only with an extra text

    entry.setExtraText("x");
    entry.setThirdText(QString());
    const QStringList fields = q(ItemListEntry::toText(entry)).split(QLatin1Char(';'));
    // The extra text and the third text go in at fields 13 and 14, which turns 14 fields into 16.
    // An empty third text still takes its place, or the count would no longer show the layout.
    QCOMPARE(fields.size(), 16);
    QCOMPARE(fields.at(13), QStringLiteral("x"));
    QCOMPARE(fields.at(14), QString());
    entry.setThirdText(QStringLiteral("third"));
    ItemListEntry readExtra;
    QCOMPARE(ItemListEntry::fromText(readExtra, q(ItemListEntry::toText(entry))), 1);
    compareWritten(readExtra, entry);
    QCOMPARE(readExtra.thirdText(), QStringLiteral("third"));
}

void tst_ItemListEntry::listTextWithAndWithoutExtraText()
{
    ItemListEntry entry = sampleListEntry();
    const QString text = q(ItemListEntry::toListText(entry));
    // This is one field less than the entry's own text, as the second number is left out.
    QCOMPARE(text.split(QLatin1Char(';')).size(), 13);
    ItemListEntry read;
    ItemListEntry::fromListText(read, text);
    compareWritten(read, entry);
    QCOMPARE(read.secondNumber(), 0); // not in the list layout

    entry.setExtraText("x");
    QCOMPARE(q(ItemListEntry::toListText(entry)).split(QLatin1Char(';')).size(), 15);
    ItemListEntry readExtra;
    ItemListEntry::fromListText(readExtra, q(ItemListEntry::toListText(entry)));
    compareWritten(readExtra, entry);
    QCOMPARE(readExtra.thirdText(), QStringLiteral("third"));

    entry.setFirstText(QStringLiteral("a|b"));
    QString error;
    // Bars separate entries in a list, so one inside a text would cut this entry in two.
    QVERIFY(ItemListEntry::toListText(entry, &error).empty());
    QVERIFY(!ItemListEntry::toText(entry).empty()); // its own text may hold "|"
}

void tst_ItemListEntry::readsOlderOwnTexts()
{
    ItemListEntry entry;
    // Eight fields are too few; the number stays 0 although the text has a 1 in its place.
    QCOMPARE(ItemListEntry::fromText(entry, QStringLiteral("a;1;b;0;0;0;c;0")), -1);
    QCOMPARE(entry.number(), 0);

    // Ten fields: the last is the extra text.
    QCOMPARE(ItemListEntry::fromText(entry, QStringLiteral("a;1;b;2.5;3;1;c;2;d;extra")), 1);
    QCOMPARE(entry.extraText(), std::string("extra"));
    QCOMPARE(entry.lowValue(), 2.5f);
    // The flag field holds 2, and any of the nonzero values tried here counts as set.
    QCOMPARE(entry.secondFlag(), true);
    QCOMPARE(entry.fifthFlag(), true);

    // Empty flag fields keep their flags; the flag field reads its first item.
    entry.setThirdFlag(true);
    QCOMPARE(ItemListEntry::fromText(entry, QStringLiteral("a;1;b;0;0;0;c;0;d;;-3;;;0,1")), 1);
    QCOMPARE(entry.thirdFlag(), true);
    QCOMPARE(entry.fourthFlag(), true);
    QCOMPARE(entry.fifthFlag(), false);
}

QTEST_GUILESS_MAIN(tst_ItemListEntry)
#include "tst_itemlistentry.moc"
