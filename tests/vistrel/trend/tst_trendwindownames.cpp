// Copyright (c) Vistrel developers
// The graph names both trend windows read and make: station numbers, titles, saved names and
// the graph list of the slide show.
#include "trend/trendwindownames.h"

#include "data/dbmemory.h"
#include "testtext.h"

#include <QTest>

namespace {
/// Stations 7 (reference 7, "North") and 12 (reference 3, "Gemaal Noord") in group "G1",
/// station 20 in group "G2".
void fillNameStore(DBMemory &store)
{
    // Station 12 has reference number 3, so a mix-up of the two numbers shows in the results;
    // stations 7 and 20 have equal numbers and would hide it.
    const struct
    {
        const char *key;
        int reference;
        const char *name;
        const char *group;
    } stations[] = {{"7", 7, "North", "G1"}, {"12", 3, "Gemaal Noord", "G1"},
                    {"20", 20, "Zuid", "G2"}};
    for (const auto &item : stations) {
        StationEntry station;
        station.setNumber(s(item.key));
        station.setReferenceNumber(item.reference);
        station.setName(s(item.name));
        station.setGroups(s(item.group));
        // The store key is the plain number, "7" or "12", while graph names carry three digits,
        // "007" or "012". A lookup from a graph name must therefore drop the zeros first.
        store.setStation(s(item.key), station);
    }
}
} // namespace

// Tests the static functions of TrendWindowNames. They keep no state: what they need comes in as
// names and, for titles, prefixes and lists, a DBMemory that fillNameStore() has filled.
class tst_TrendWindowNames : public QObject
{
    Q_OBJECT
private slots:
    void stationNumberOfName_data();
    void stationNumberOfName();
    void title_data();
    void title();
    void savedName_data();
    void savedName();
    void stationPrefixOfAnUnknownNameIsZero();
    void graphListPutsDefaultGraphsFirstInReferenceOrder();
    void graphListOfAnUnknownStationIsEmpty();
};

void tst_TrendWindowNames::stationNumberOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("station");
    QTest::newRow("personal") << s("012_Pumps") << 12;
    // The star marks a graph shared by all users and is skipped before the number is read, so both
    // forms give 12.
    QTest::newRow("shared") << s("*012_Pumps") << 12;
    // The text before the separator is not a number; 0 is the answer for a name without a station.
    QTest::newRow("no number before the separator") << s("Pumps_1") << 0;
    QTest::newRow("separator first") << s("_oper") << 0;
    QTest::newRow("shared without prefix") << s("*_oper") << 0;
    QTest::newRow("group") << s("North{}West_oper") << 0;
    QTest::newRow("no separator") << s("Pumps") << 0;
}

void tst_TrendWindowNames::stationNumberOfName()
{
    QFETCH(QString, name);
    QFETCH(int, station);
    QCOMPARE(TrendWindowNames::stationNumber(name), station);
}

void tst_TrendWindowNames::title_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << QString() << s("Trends");
    QTest::newRow("station") << s("*007_Pumps") << s("Trends - 007 North [Pumps]");
    // 012 finds station 12, and the title then shows its reference number 3 as 003.
    QTest::newRow("reference number, not station number") << s("012_Levels")
                                                           << s("Trends - 003 Gemaal Noord [Levels]");
    // A group graph joins its levels with "{}" in the name, which the title shows as "|"; no
    // station is looked up for it.
    QTest::newRow("group") << s("*North{}East_Levels") << s("Trends - North|East [Levels]");
    QTest::newRow("no prefix") << s("Pumps") << s("Trends - Pumps");
    QTest::newRow("separator first") << s("_Pumps") << s("Trends - _Pumps");
    // The station part comes out empty but the blanks around it stay, hence two blanks before the
    // bracket.
    QTest::newRow("unknown station") << s("099_Pumps") << s("Trends -  [Pumps]");
}

void tst_TrendWindowNames::title()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    DBMemory store;
    fillNameStore(store);
    QCOMPARE(TrendWindowNames::title(name, store), title);
}

void tst_TrendWindowNames::savedName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allUsers");
    QTest::addColumn<bool>("graphModule");
    QTest::addColumn<QString>("name");
    // The flag for all users adds the star in front: 007 and Pumps become *007_Pumps.
    QTest::newRow("shared station graph") << s("007") << s("Pumps") << true << false
                                          << s("*007_Pumps");
    // This is the reverse of the title: "|" in the prefix is stored as "{}".
    QTest::newRow("personal group graph") << s("North|East") << s("Levels") << false << false
                                          << s("North{}East_Levels");
    // The fixed name gets no star, although the graph is meant for all users.
    QTest::newRow("graph module ignores the typed name") << s("007") << s("Pumps") << true << true
                                                         << s("GRAPHMODULE 007");
    // If the prefix or the typed name is missing the answer is empty, so a caller can tell that
    // there is nothing to save.
    QTest::newRow("no prefix") << QString() << s("Pumps") << true << false << QString();
    QTest::newRow("no name") << s("007") << QString() << true << false << QString();
}

void tst_TrendWindowNames::savedName()
{
    QFETCH(QString, prefix);
    QFETCH(QString, typed);
    QFETCH(bool, allUsers);
    QFETCH(bool, graphModule);
    QFETCH(QString, name);
    QCOMPARE(TrendWindowNames::graphName(prefix, typed, allUsers, graphModule), name);
}

void tst_TrendWindowNames::stationPrefixOfAnUnknownNameIsZero()
{
    DBMemory store;
    fillNameStore(store);
    // The prefix is the station number 12 in three digits, not the reference number 3. A name that
    // is not in the store gives 000, and an empty name gives an empty prefix.
    QCOMPARE(TrendWindowNames::stationPrefix(s("012 Gemaal Noord"), store), s("012"));
    QCOMPARE(TrendWindowNames::stationPrefix(s("044 Elsewhere"), store), s("000"));
    QCOMPARE(TrendWindowNames::stationPrefix(QString(), store), QString());
}

void tst_TrendWindowNames::graphListPutsDefaultGraphsFirstInReferenceOrder()
{
    DBMemory store;
    fillNameStore(store);
    // "Both" is saved as a personal and as a shared graph of station 7. The expected list has it
    // once, in the personal form without the star.
    store.user().addTrendConfigurations({s("007_Zeta"), s("012_Mine"), s("007_Both")});
    store.trendConfigurations().add({s("*007_Alpha"), s("*007_Both"), s("*020_Other"),
                                     s("*012_Default trend")});
    // Station 12 has reference 3, so its graphs come before station 7's; station 7's default
    // graph is not saved and is added ahead of its others; station 20 lies in another group.
    QCOMPARE(TrendWindowNames::graphList(s("*007_Alpha"), store),
             (QStringList{s("*012_Default trend"), s("012_Mine"), s("*007_Default trend"),
                          s("*007_Alpha"), s("007_Both"), s("007_Zeta")}));
}

void tst_TrendWindowNames::graphListOfAnUnknownStationIsEmpty()
{
    DBMemory store;
    fillNameStore(store);
    // A saved graph is present, so the empty lists below come from the name asked for and not from
    // an empty store.
    store.trendConfigurations().add(s("*007_Alpha"));
    QCOMPARE(TrendWindowNames::graphList(s("099_Pumps"), store), QStringList());
    QCOMPARE(TrendWindowNames::graphList(QString(), store), QStringList());
}

QTEST_GUILESS_MAIN(tst_TrendWindowNames)
#include "tst_trendwindownames.moc"
