// Copyright (c) Vistrel developers
#include "records/groupdefinition.h"

#include <QTest>

// Reads group text of the form reference, name, type and any number of stations, joined by bars,
// and writes it back. Fewer than three fields are refused without a change. Reading adds to the
// stations already held, so a caller that reuses a group must clear them first.
class tst_GroupDefinition : public QObject
{
    Q_OBJECT
private slots:
    void readsGroupText_data();
    void readsGroupText();
    void appendsStationsToThoseItHolds();
    void containsStationReadsTheNumberText();
};

void tst_GroupDefinition::readsGroupText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("written");

    const QString untouched = QStringLiteral("3|Old|1");
    QTest::newRow("with stations")
        << QStringLiteral("12|North|2|5|17") << true << QStringLiteral("12|North|2|5|17");
    QTest::newRow("without stations")
        << QStringLiteral("12|North|2") << true << QStringLiteral("12|North|2");
    QTest::newRow("empty type") << QStringLiteral("12|North|") << true
                                << QStringLiteral("12|North|0");
    // The final bar makes a fourth, empty field, which reads as number 0 and so adds a station,
    // unlike the row without that bar.
    QTest::newRow("trailing bar is station 0")
        << QStringLiteral("12|North|2|") << true << QStringLiteral("12|North|2|0");
    QTest::newRow("two fields") << QStringLiteral("12|North") << false << untouched;
    QTest::newRow("empty") << QString() << false << untouched;
}

void tst_GroupDefinition::readsGroupText()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(QString, written);

    GroupDefinition group;
    // The group first gets known contents, so a refused text can be seen to leave them. It has no
    // stations here, so none mix with those of the row.
    group.fromString(QStringLiteral("3|Old|1"));
    QCOMPARE(group.fromString(text), read);
    QCOMPARE(group.toString(), written);
}

void tst_GroupDefinition::appendsStationsToThoseItHolds()
{
    GroupDefinition group;
    group.addStation(5);
    group.fromString(QStringLiteral("12|North|2|5|17"));
    // Station 5 was held before and comes again in the text; both stay, in the order they were
    // added.
    QCOMPARE(group.stations(), QVector<int>({5, 5, 17}));
    QCOMPARE(group.reference(), QStringLiteral("12"));

    group.clearStations();
    QCOMPARE(group.toString(), QStringLiteral("12|North|2"));
}

void tst_GroupDefinition::containsStationReadsTheNumberText()
{
    GroupDefinition group;
    group.addStation(17);
    QVERIFY(group.containsStation(QStringLiteral("17")));
    QVERIFY(!group.containsStation(QStringLiteral("5")));
    QVERIFY(!group.containsStation(QStringLiteral("x")));

    group.addStation(0);
    // Text that isn't a number reads as 0, so x matches once station 0 is in the group.
    QVERIFY(group.containsStation(QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(tst_GroupDefinition)
#include "tst_groupdefinition.moc"
