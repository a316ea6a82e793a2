// Copyright (c) Vistrel developers
#include "data/stationentry.h"

#include <QTest>

// Checks the starting values of a station entry, how its number text is read as an integer, and
// which of its lists accept repeats. Each test builds its own entry, so no state passes between
// them.
class tst_StationEntry : public QObject
{
    Q_OBJECT
private slots:
    void newEntryIsBlank();
    void numberValueReadsTheNumberText_data();
    void numberValueReadsTheNumberText();
    void listsKeepOrAddAsTheyShould();
};

void tst_StationEntry::newEntryIsBlank()
{
    const StationEntry entry;
    QVERIFY(entry.number().isEmpty());
    QVERIFY(entry.name().isEmpty());
    QCOMPARE(entry.numberValue(), 0);
    QCOMPARE(entry.referenceNumber(), 0);
    QCOMPARE(entry.thirdNumber(), 0);
    QCOMPARE(entry.fourthNumber(), 0);
    QCOMPARE(entry.fifthNumber(), 0);
    // Unlike the other numbers checked here, this one starts at 1.
    QCOMPARE(entry.extraInfoNumber(), 1);
    QCOMPARE(entry.latitude(), 0.0);
    QCOMPARE(entry.longitude(), 0.0);
    QCOMPARE(entry.firstListCount(), 0);
    QCOMPARE(entry.secondListCount(), 0);
    QVERIFY(entry.thirdList().isEmpty());
    QVERIFY(entry.fieldTags().isEmpty());
    // Asking for a field that was never set gives an empty text.
    QCOMPARE(entry.fieldTag(QStringLiteral("COMSTAT")), QString());
    QVERIFY(entry.photo().isEmpty());
    QVERIFY(entry.address().isEmpty());
    QVERIFY(entry.properties().isEmpty());
}

void tst_StationEntry::numberValueReadsTheNumberText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("value");

    QTest::newRow("number") << QStringLiteral("12") << 12;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    // The text must be a number as a whole: "12a" gives 0, not the leading 12. A result of 0
    // therefore does not tell a bad or empty text from a real zero.
    QTest::newRow("not a number") << QStringLiteral("12a") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_StationEntry::numberValueReadsTheNumberText()
{
    QFETCH(QString, number);
    QFETCH(int, value);

    StationEntry entry;
    entry.setNumber(number);
    QCOMPARE(entry.numberValue(), value);
}

void tst_StationEntry::listsKeepOrAddAsTheyShould()
{
    StationEntry entry;
    const QString picture = QStringLiteral("station.svg|Overview");
    // The first list keeps repeats: the same text added twice counts as two.
    entry.appendToFirstList(picture);
    entry.appendToFirstList(picture);
    QCOMPARE(entry.firstListCount(), 2);

    entry.appendToSecondList(QStringLiteral("001.LEVEL|Level"));
    entry.clearSecondList();
    QCOMPARE(entry.secondListCount(), 0);

    // The third list skips an empty text and one it already holds, and it tells upper from lower
    // case. Of these four calls the first and the last add something.
    entry.addToThirdList(QStringLiteral("Pump"));
    entry.addToThirdList(QStringLiteral("Pump"));
    entry.addToThirdList(QString());
    entry.addToThirdList(QStringLiteral("pump"));
    QCOMPARE(entry.thirdList(), QStringList({QStringLiteral("Pump"), QStringLiteral("pump")}));
}

QTEST_GUILESS_MAIN(tst_StationEntry)
#include "tst_stationentry.moc"
