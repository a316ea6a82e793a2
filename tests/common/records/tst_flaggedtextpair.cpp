// Copyright (c) Vistrel developers
#include "records/flaggedtextpair.h"

#include <QTest>

// Checks a record of a number, two texts and two flags that exclude each other, joined by bars.
// Selecting one flag clears the other, and reading follows the same rule. Text with too few fields
// gives 0 and changes nothing.
class tst_FlaggedTextPair : public QObject
{
    Q_OBJECT
private slots:
    void selectingAFlagClearsTheOther();
    void readsTheFlagFields_data();
    void readsTheFlagFields();
    void writesWhatItReads();
};

void tst_FlaggedTextPair::selectingAFlagClearsTheOther()
{
    FlaggedTextPair pair;
    pair.selectFirstFlag();
    QVERIFY(pair.firstFlag() && !pair.secondFlag());
    pair.selectSecondFlag();
    QVERIFY(!pair.firstFlag() && pair.secondFlag());
}

void tst_FlaggedTextPair::readsTheFlagFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("firstFlag");
    QTest::addColumn<bool>("secondFlag");
    QTest::newRow("both set: the first wins") << "7|a|b|1|1" << 1 << true << false;
    // The fourth field stands for the second flag and the fifth for the first, the reverse of
    // their names; 2 counts as set.
    QTest::newRow("second") << "7|a|b|2|0" << 1 << false << true;
    QTest::newRow("neither: flags kept") << "7|a|b|0|0" << 1 << false << true;
    QTest::newRow("4 fields") << "7|a|b|1" << 0 << false << true;
}

void tst_FlaggedTextPair::readsTheFlagFields()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(bool, firstFlag);
    QFETCH(bool, secondFlag);
    FlaggedTextPair pair;
    // Starting with the second flag selected makes the rows that keep the flags end with it still
    // set.
    pair.selectSecondFlag();
    QCOMPARE(FlaggedTextPair::fromText(pair, text), result);
    QCOMPARE(pair.firstFlag(), firstFlag);
    QCOMPARE(pair.secondFlag(), secondFlag);
    QCOMPARE(pair.number(), result == 1 ? 7 : 0);
}

void tst_FlaggedTextPair::writesWhatItReads()
{
    FlaggedTextPair pair;
    pair.setNumber(7);
    pair.setFirstText("a");
    pair.setSecondText("b");
    pair.selectFirstFlag();
    QCOMPARE(FlaggedTextPair::toText(pair), std::string("7|a|b|0|1"));
    FlaggedTextPair read;
    QCOMPARE(FlaggedTextPair::fromText(read, QStringLiteral("7|a|b|0|1")), 1);
    QVERIFY(read.firstFlag());

    // A bar inside a text would add a field and shift the flags when read, so writing gives an
    // empty string instead.
    pair.setSecondText("b|c");
    QVERIFY(FlaggedTextPair::toText(pair).empty());
}

QTEST_GUILESS_MAIN(tst_FlaggedTextPair)
#include "tst_flaggedtextpair.moc"
