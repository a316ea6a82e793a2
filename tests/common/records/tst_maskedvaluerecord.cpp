// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/maskedvaluerecord.h"

#include <QTest>

namespace {

// Numbers n1 to n10 and texts t1 to t9, so that the order of a text shows.
MaskedValueRecord namedRecord(int mask)
{
    // The mask is set last, so the record carries exactly the caller's mask whatever the setters
    // did before.
    MaskedValueRecord record;
    record.setKey(5);
    for (int index = 1; index <= MaskedValueRecord::numberCount; ++index)
        record.setNumber(index, index * 10, false);
    for (int index = 1; index <= MaskedValueRecord::textCount; ++index)
        record.setText(index, "t" + std::to_string(index), false);
    record.setMask(mask);
    return record;
}

} // namespace

// The text form is key, mask and then the fields the mask selects, joined by bars. Fields follow
// the order of their mask bits, lowest first, not their numbers.
class tst_MaskedValueRecord : public QObject
{
    Q_OBJECT
private slots:
    void writesTheSelectedFields_data();
    void writesTheSelectedFields();
    void readsWhileFieldsLast();
    void settersMarkTheirBits();
};

void tst_MaskedValueRecord::writesTheSelectedFields_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("text");
    // 0x81 is 129, that is 0x1 for number1 plus 0x80 for text1.
    QTest::newRow("number1 and text1") << 0x81 << "5|129|10|t1";
    // Mask 0 selects every field and is written as -1. The values show the order: number7 (70)
    // comes after number10 (100), and text8 before both.
    QTest::newRow("all, mask 0")
        << 0 << "5|-1|10|20|30|40|50|60|80|t1|90|t2|t3|t4|t5|t8|100|70|t7|t6|t9";
    // 163840 is 0x8000 for number7 plus 0x20000 for text6.
    QTest::newRow("number7 and text6") << 0x28000 << "5|163840|70|t6";
}

void tst_MaskedValueRecord::writesTheSelectedFields()
{
    QFETCH(int, mask);
    QFETCH(QString, text);
    const MaskedValueRecord record = namedRecord(mask);
    QCOMPARE(q(MaskedValueRecord::toText(record)), text);

    // Reading into a fresh record and writing it again shows that the mask survives along with the
    // selected fields.
    MaskedValueRecord read;
    QCOMPARE(MaskedValueRecord::fromText(read, text), 1);
    QCOMPARE(q(MaskedValueRecord::toText(read)), text);
}

void tst_MaskedValueRecord::readsWhileFieldsLast()
{
    MaskedValueRecord record = namedRecord(0);
    // Mask 3 selects number1 and number2, but the text ends after one value. That still counts as
    // read, and number2 keeps its 20.
    QCOMPARE(MaskedValueRecord::fromText(record, QStringLiteral("5|3|7")), 1);
    QCOMPARE(record.number(1), 7);
    QCOMPARE(record.number(2), 20);
    QCOMPARE(record.mask(), 3);
    // A text without a mask field is refused before the key is stored, so the key stays 5.
    QCOMPARE(MaskedValueRecord::fromText(record, QStringLiteral("6")), 0);
    QCOMPARE(record.key(), 5);
    QCOMPARE(MaskedValueRecord::fromText(record, QStringLiteral("6|0")), 1);
    QCOMPARE(record.mask(), -1);

    // Mask 0x200 selects text2, whose bar would split the field, so the whole record is refused.
    MaskedValueRecord piped = namedRecord(0x200);
    piped.setText(2, "a|b", false);
    QString error;
    QVERIFY(MaskedValueRecord::toText(piped, &error).empty());
    piped.setMask(0x1);
    QVERIFY(!MaskedValueRecord::toText(piped).empty()); // text2 is not selected
}

void tst_MaskedValueRecord::settersMarkTheirBits()
{
    MaskedValueRecord record;
    record.setNumber(7, 1, true);
    record.setNumber(10, 1, true);
    record.setNumber(1, 1, false);
    // Text1 leaves no bit even when marking is asked for: its 0x80 is absent from the expected
    // mask.
    record.setText(1, "never marked", true);
    record.setText(6, "t6", true);
    QCOMPARE(record.mask(), 0x8000 | 0x4000 | 0x20000);

    record.setMask(0);
    record.setText(2, "same", false);
    // setText() reports whether the text changed. An equal text leaves the mask alone, even with
    // marking on.
    QCOMPARE(record.setText(2, "same", true), false);
    QCOMPARE(record.mask(), 0);
    QCOMPARE(record.setText(2, "new", true), true);
    QCOMPARE(record.mask(), 0x200);
    QCOMPARE(record.text(2), std::string("new"));
}

QTEST_GUILESS_MAIN(tst_MaskedValueRecord)
#include "tst_maskedvaluerecord.moc"
