// Copyright (c) Vistrel developers
#include "records/numberlistrecord.h"

#include <QTest>

// Checks a bar-separated record whose last two fields are comma-separated number lists. Reading
// filters the list items and returns 1 on success, 0 for too few fields and -1 for an empty text;
// refused texts leave the record alone.
class tst_NumberListRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsPositiveListItems();
    void writesWhatItReads();
};

void tst_NumberListRecord::readsPositiveListItems()
{
    NumberListRecord record;
    record.addToList2(9);
    // Of 3,0,x,5 just the positive numbers 3 and 5 are kept. The empty last field leaves the 9
    // already in list 2.
    QCOMPARE(NumberListRecord::fromText(record, QStringLiteral("1|a|b|c|2|3,0,x,5|")), 1);
    QCOMPARE(record.list1(), std::vector<int>({3, 5}));
    QCOMPARE(record.list2(), std::vector<int>({9}));
    QCOMPARE(record.text3(), std::string("c"));
    QCOMPARE(record.value(), 2);

    QCOMPARE(NumberListRecord::fromText(record, QStringLiteral("4|a|b|c|2|3")), 0);
    QCOMPARE(NumberListRecord::fromText(record, QString()), -1);
    QCOMPARE(record.number(), 1);
}

void tst_NumberListRecord::writesWhatItReads()
{
    NumberListRecord record;
    record.setNumber(1);
    record.setText2("b");
    record.setValue(-2);
    record.addToList1(3);
    record.addToList1(5);
    record.addToList2(7);
    // Unset texts are written as empty fields, so later fields keep their positions.
    QCOMPARE(NumberListRecord::toText(record), std::string("1||b||-2|3,5|7"));
    record.setText1("a|b");
    QVERIFY(NumberListRecord::toText(record).empty());
}

QTEST_GUILESS_MAIN(tst_NumberListRecord)
#include "tst_numberlistrecord.moc"
