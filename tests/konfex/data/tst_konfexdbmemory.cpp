// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QTest>

using konfex::DBMemory;

namespace {

// The ids are passed as text because some tests need values that are not numbers.
StationRecord namedStation(const char *name, const char *scadaId, const char *plantNumber)
{
    StationRecord record;
    record.setName(s(name));
    record.setScadaId(s(scadaId));
    record.setPlantNumber(s(plantNumber));
    return record;
}

// Fills in the user only; publishing it as system tags takes a separate setUser(). The four
// privileges are held at 3, 2, 0 and 1, and 42 is left out on purpose for the rows about absent
// ones.
void logOn(DBMemory &store, int level)
{
    store.user().setName(s("admin"));
    store.user().setUserLevel(level);
    store.user().setPrivilege(3, 3);
    store.user().setPrivilege(5, 2);
    store.user().setPrivilege(7, 0);
    store.user().setPrivilege(9, 1);
}

} // namespace

// Tests the konfex store: rights, stations, configurations and tags. Every test works on a
// DBMemory of its own, so nothing is carried over between them.
class tst_KonfexDBMemory : public QObject
{
    Q_OBJECT
private slots:
    void privileges_data();
    void privileges();
    void stationReferencesAreDecimalNumbers_data();
    void stationReferencesAreDecimalNumbers();
    void listsStationsInNumberOrder();
    void knowsTheStationsOfEitherMode();
    void scadaIdsFallBackToThePlantNumber();
    void configurations();
    void subscriptionsKeepTheFirstReferenceOfAName();
    void tagUpdatesChangeOnlyKnownTagsOutsideXmlMode();
    void publishesTheUserAsSystemTags();
    void logOffEmptiesEverything();
};

void tst_KonfexDBMemory::privileges_data()
{
    QTest::addColumn<int>("userLevel");
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("granted");
    // A user level of 0 or below is refused everything, even a right that is held. Otherwise an
    // absent privilege counts as held at 0.
    QTest::newRow("logged off, level 0") << 0 << 42 << 0 << false;
    QTest::newRow("logged off, held right") << 0 << 3 << 1 << false;
    QTest::newRow("negative level") << -1 << 3 << 1 << false;
    QTest::newRow("absent, level 0") << 2 << 42 << 0 << true;
    QTest::newRow("absent, read") << 2 << 42 << 1 << false;
    QTest::newRow("absent, write") << 2 << 42 << 2 << false;
    // Levels are bits: 1 reads, 2 writes, 3 is both. Privilege 5 is held at 2, so reading it is
    // refused.
    QTest::newRow("3, read") << 2 << 3 << 1 << true;
    QTest::newRow("3, write") << 2 << 3 << 2 << true;
    QTest::newRow("3, both") << 2 << 3 << 3 << true;
    QTest::newRow("write only, read") << 2 << 5 << 1 << false;
    QTest::newRow("0, level 0") << 2 << 7 << 0 << true;
    // Level 0 does not mean "no right needed": it matches a privilege held at 0, so 9, held at 1,
    // is refused.
    QTest::newRow("1, level 0") << 2 << 9 << 0 << false;
}

void tst_KonfexDBMemory::privileges()
{
    QFETCH(int, userLevel);
    QFETCH(int, privilege);
    QFETCH(int, level);
    QFETCH(bool, granted);
    DBMemory store;
    logOn(store, userLevel);
    QCOMPARE(store.hasPrivilege(privilege, level), granted);
}

void tst_KonfexDBMemory::stationReferencesAreDecimalNumbers_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("number");
    QTest::newRow("12") << s("12") << true;
    QTest::newRow("leading zero") << s("012") << true;
    QTest::newRow("letters after") << s("12a") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("decimal point") << s("12.0") << false;
}

void tst_KonfexDBMemory::stationReferencesAreDecimalNumbers()
{
    QFETCH(QString, reference);
    QFETCH(bool, number);
    DBMemory store;
    store.setStation(reference, namedStation("Pump", "1", "1"));
    QCOMPARE(store.hasStation(reference), number);
    // Stations are kept by number, so one stored as "012" is found as "12". A reference that is
    // not a number stores nothing.
    QCOMPARE(store.hasStation(s("12")), number);
    // An unknown station gives a record with an empty name, not an error.
    QCOMPARE(store.station(reference).name(), number ? s("Pump") : QString());
    QCOMPARE(store.removeStation(reference), number);
    QVERIFY(store.stations().isEmpty());
}

void tst_KonfexDBMemory::listsStationsInNumberOrder()
{
    DBMemory store;
    for (const char *reference : {"100", "2", "10"})
        store.setStation(s(reference), {});
    // Sorted as text the order would be 10, 100, 2.
    QCOMPARE(store.stationRefs(), (QStringList{s("2"), s("10"), s("100")}));
    QVERIFY(!store.removeStation(s("3")));
}

// What the windows show of a station comes from the map the mode fills, and follows its changes.
void tst_KonfexDBMemory::knowsTheStationsOfEitherMode()
{
    DBMemory store;
    // Without a SCADA id the shown number is the plant number, 31 here. Station 2 below has both,
    // and shows 45 instead of 102.
    StationRecord record = namedStation("Pump", "", "31");
    record.setRecordNumber(7);
    record.setGroup(s("Noord"));
    record.setProtocol(s("COMLI"));
    store.setStation(s("7"), record);
    const konfex::KnownStation pump = store.knownStation(7);
    QCOMPARE((QStringList{QString::number(pump.recordNumber()), pump.name(), pump.plantNumber(),
                          pump.shownNumber(), pump.group(), pump.protocol()}),
             (QStringList{s("7"), s("Pump"), s("31"), s("31"), s("Noord"), s("COMLI")}));

    // XML mode: the configurations, the record map left aside.
    xmlstationstore::fill(store);
    // Stored again after fill(), so that the record map does hold station 7 while the checks below
    // must not see it.
    store.setStation(s("7"), record);
    QCOMPARE(store.knownStations().keys(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!store.knowsStation(7));
    const konfex::KnownStation south = store.knownStation(2);
    QCOMPARE(
        (QStringList{QString::number(south.recordNumber()), south.name(), south.plantNumber(),
                     south.shownNumber(), south.group(), south.protocol()}),
        (QStringList{s("2"), s("Gemaal Zuid"), s("102"), s("45"), s("Polders|Zuid"), s("LUMA")}));
    QCOMPARE(store.stationRefs(), (QStringList{s("1"), s("2"), s("3"), s("4")}));
    QCOMPARE(store.stationScadaIds(), (QMap<int, int>{{1, 101}, {2, 45}, {3, 103}, {4, 104}}));

    // A copy: the new name reaches the store only through setConfigStation().
    StationConfiguration renamed = store.configStation(3);
    renamed.setName(s("Oost"));
    store.setConfigStation(3, renamed);
    QCOMPARE(store.knownStation(3).name(), s("Oost"));
    QVERIFY(store.removeConfigStation(3));
    // Both ways of removing a configuration must also take the station out of the known ones.
    store.eraseConfigStation(4);
    QCOMPARE(store.knownStations().keys(), (QList<int>{1, 2}));
    // An unknown station gives an entry with record number 0.
    QCOMPARE(store.knownStation(4).recordNumber(), 0);
    store.setXmlMode(false);
    // Leaving XML mode brings back the record map, with the station 7 stored during that mode.
    QCOMPARE(store.knownStations().keys(), QList<int>{7});
    QVERIFY(store.removeStation(s("7")));
    QVERIFY(store.knownStations().isEmpty());
}

void tst_KonfexDBMemory::scadaIdsFallBackToThePlantNumber()
{
    DBMemory store;
    store.setStation(s("1"), namedStation("a", "21", "31"));
    store.setStation(s("2"), namedStation("b", "0", "32"));
    store.setStation(s("3"), namedStation("c", "x", "y"));
    store.setStation(s("0"), namedStation("d", "24", "34"));
    // Station 1 uses its SCADA id. For 2 the id "0" counts as none, so the plant number 32 is
    // taken. Neither text of 3 is a number, which gives 0. Station 0 is left out altogether.
    QCOMPARE(store.stationScadaIds(), (QMap<int, int>{{1, 21}, {2, 32}, {3, 0}}));
}

void tst_KonfexDBMemory::configurations()
{
    DBMemory store;
    const StationConfiguration &empty = store.configStation(5);
    // Missing configurations share one empty object, so comparing addresses tells whether a number
    // has an entry.
    QCOMPARE(&store.configStation(6), &empty);
    // eraseConfigStation() reports success even if there was nothing to erase;
    // removeConfigStation() tells whether an entry existed.
    QVERIFY(store.eraseConfigStation(5));
    QVERIFY(!store.removeConfigStation(5));
    QVERIFY(store.setConfigStation(5, StationConfiguration()));
    QVERIFY(&store.configStation(5) != &empty);
    QVERIFY(store.removeConfigStation(5));
    QCOMPARE(&store.configStation(5), &empty);
}

void tst_KonfexDBMemory::subscriptionsKeepTheFirstReferenceOfAName()
{
    DBMemory store;
    store.processSubscription(s("#X"), s("L5"), s("7"));
    store.processSubscription(s("X"), s("L6"), s("8"));
    // The leading '#' sends the value 7 to the history and leaves the actual value empty.
    QCOMPARE(store.tag(s("L5")).history(), s("7"));
    QVERIFY(store.tag(s("L5")).actual().isEmpty());
    QCOMPARE(store.tag(s("L6")).actual(), s("8"));
    QCOMPARE(store.tag(s("L6")).tagRef(), s("L6"));
    // The '#' is not part of the name, so both subscriptions are for X. The first reference, L5,
    // stays; L6 still gets a tag of its own.
    QCOMPARE(store.tagRef(s("X")), s("L5"));
}

void tst_KonfexDBMemory::tagUpdatesChangeOnlyKnownTagsOutsideXmlMode()
{
    DBMemory store;
    store.processSubscription(s("X"), s("L5"), s("1"));
    store.updateTagRef(s("L5"), s("raw"), s("act"), s("hist"));
    store.updateTagRef(s("L9"), s("raw"), s("act"), s("hist"));
    QCOMPARE(store.tag(s("L5")).raw(), s("raw"));
    QCOMPARE(store.tag(s("L5")).actual(), s("act"));
    QCOMPARE(store.tag(s("L5")).history(), s("hist"));
    // An update never creates a tag; L9 was not subscribed and stays unknown.
    QVERIFY(!store.hasTag(s("L9")));

    store.setXmlMode(true);
    // In XML mode even a known tag keeps its values.
    store.updateTagRef(s("L5"), s("2"), s("2"), s("2"));
    QCOMPARE(store.tag(s("L5")).actual(), s("act"));
}

void tst_KonfexDBMemory::publishesTheUserAsSystemTags()
{
    DBMemory store;
    // Before the first log-on the level tag reads "0", the name tag nothing.
    QCOMPARE(store.resolveTagName(s("SYSTEM.INLOGNIVO")), s("SYSTEM.INLOGNIVO"));
    QCOMPARE(store.tag(s("SYSTEM.INLOGNIVO")).actual(), s("0"));
    // The third part is split off: the tag is SYSTEM.MENU and EDIT is kept as its second name
    // part. Resolving the name again below must give the same reference.
    QCOMPARE(store.resolveTagName(s("SYSTEM.MENU.EDIT")), s("SYSTEM.MENU"));
    QCOMPARE(store.tag(s("SYSTEM.MENU")).namePart2(), s("EDIT"));
    QCOMPARE(store.resolveTagName(s("SYSTEM.MENU.EDIT")), s("SYSTEM.MENU"));

    logOn(store, 3);
    // logOn() only changed the user object; this call copies it into the tags.
    store.setUser();
    const TagValueEntry name = store.tag(s("SYSTEM.INLOGNAAM"));
    QCOMPARE(name.actual(), s("admin"));
    QCOMPARE(name.raw(), s("admin"));
    QCOMPARE(name.history(), s("admin"));
    QCOMPARE(name.updateCount(), 1);
    QCOMPARE(store.tag(s("SYSTEM.INLOGNIVO")).actual(), s("3"));
    QCOMPARE(store.tagRef(s("SYSTEM.INLOGNAAM")), s("SYSTEM.INLOGNAAM"));

    // A log-off empties the tags, so the next log-on counts from 1 again.
    store.clear();
    store.setUser();
    // Without the clearing this second publication would count 2.
    QCOMPARE(store.tag(s("SYSTEM.INLOGNAAM")).updateCount(), 1);
}

void tst_KonfexDBMemory::logOffEmptiesEverything()
{
    DBMemory store;
    store.setStation(s("12"), namedStation("Pump", "1", "1"));
    store.setConfigStation(12, StationConfiguration());
    store.setTemplates({{s("LUMA"), {s("A")}}});
    // Every kind of content is filled in before the clear, so each check below would fail if its
    // part were left behind.
    store.setXmlMode(true);
    store.processSubscription(s("X"), s("L5"), s("1"));
    store.clear();
    QVERIFY(!store.hasStation(s("12")));
    // False means that there was no configuration left to remove.
    QVERIFY(!store.removeConfigStation(12));
    QVERIFY(store.templates().isEmpty());
    QVERIFY(!store.xmlMode());
    QVERIFY(!store.hasTag(s("L5")));
    QVERIFY(store.tagRef(s("X")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_KonfexDBMemory)
#include "tst_konfexdbmemory.moc"
