// Copyright (c) Vistrel developers
#include "data/configurationnames.h"

#include <QTest>

// Checks how configuration names are formed, compared and split. When searching, a trend list
// compares whole names while a report list accepts a part of a name, and both ignore case. Adding
// and removing follow rules of their own, so the tests also count the names that are left.
class tst_ConfigurationNames : public QObject
{
    Q_OBJECT
private slots:
    void trendNamesMatchWholeIgnoringCase();
    void reportNamesMatchAPartIgnoringCaseAndTheirBar();
    void namesHaveAStationPart_data();
    void namesHaveAStationPart();
};

void tst_ConfigurationNames::trendNamesMatchWholeIgnoringCase()
{
    // The station number is padded to three digits, so 5 becomes 005, while 1234 keeps all four.
    QCOMPARE(ConfigurationNames::defaultTrendName(5), QStringLiteral("*005_Default trend"));
    QCOMPARE(ConfigurationNames::defaultTrendName(1234), QStringLiteral("*1234_Default trend"));

    ConfigurationNames names(ConfigurationNames::Kind::Trend);
    names.add({QStringLiteral("*005_Default trend"), QStringLiteral("a"), QStringLiteral("A"),
               QString(), QString()});
    // Five texts went in and three stay: "A" equals "a" when case is ignored and the second empty
    // text repeats the first. The spelling that came first is kept.
    QCOMPARE(names.names(),
             (QStringList{QStringLiteral("*005_Default trend"), QStringLiteral("a"), QString()}));
    QVERIFY(names.contains(QStringLiteral("*005_DEFAULT TREND")));
    QVERIFY(!names.contains(QStringLiteral("*005_Default")));
    // Taking one away compares exactly.
    names.remove(QStringLiteral("A"));
    // Still three, because "A" is not exactly the stored "a".
    QCOMPARE(names.names().size(), 3);
    names.remove(QStringLiteral("a"));
    QCOMPARE(names.names().size(), 2);
}

void tst_ConfigurationNames::reportNamesMatchAPartIgnoringCaseAndTheirBar()
{
    ConfigurationNames names(ConfigurationNames::Kind::Report);
    names.add(QStringLiteral("*005_Standaard Rapport|p=1"));
    // The bar of the searched text is left out of the comparison. Taken literally,
    // "005_Standaard|" would not occur in the stored name, where " Rapport" stands before the bar.
    QVERIFY(names.contains(QStringLiteral("005_Standaard|")));
    QVERIFY(!names.contains(QStringLiteral("006_Standaard")));
    // Adding compares whole names exactly.
    names.add(QStringLiteral("005_standaard"));
    names.add(QStringLiteral("005_standaard"));
    // The lower-case name is added although a search would already find it inside the first one;
    // only its exact repeat is dropped.
    QCOMPARE(names.names().size(), 2);
    QCOMPARE(names.find(QStringLiteral("STANDAARD|")), names.names());
    QVERIFY(ConfigurationNames::anyContains({QStringLiteral("012_Week")}, QStringLiteral("WEEK")));
}

void tst_ConfigurationNames::namesHaveAStationPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("station");
    QTest::addColumn<bool>("shared");
    QTest::newRow("shared") << "*012_Flow"
                            << "*012" << true;
    QTest::newRow("own") << "012_Flow"
                         << "012" << false;
    QTest::newRow("of a group") << "*North{}Pumps_Levels"
                                << "*North{}Pumps" << true;
    // Without a separator there is no station part, and the same holds when the separator comes
    // first, as in the next row.
    QTest::newRow("no separator") << "Weekrapport"
                                  << "" << false;
    QTest::newRow("separator first") << "_Flow"
                                     << "" << false;
}

void tst_ConfigurationNames::namesHaveAStationPart()
{
    QFETCH(QString, name);
    QFETCH(QString, station);
    QFETCH(bool, shared);
    QCOMPARE(ConfigurationNames::stationPart(name), station);
    QCOMPARE(ConfigurationNames::isShared(name), shared);
}

QTEST_GUILESS_MAIN(tst_ConfigurationNames)
#include "tst_configurationnames.moc"
