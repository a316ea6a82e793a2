// Copyright (c) Vistrel developers
#include "data/dbmemory.h"

#include "storedoubles.h"
#include "testtext.h"

#include <QTest>

namespace {

// Checks how DBMemory looks up stations and groups and how it decides what a user may do. Each
// test works on a fresh local store, so nothing passes from one test to the next. The station
// tests cover how keys are normalised and sorted and what a failed lookup gives back. The
// privilege tests are mostly table driven: a _data() slot builds the rows, and the slot of the
// same name sets up the user, account types and groups and compares the store's verdict.
StationEntry stationEntry(const char *number, const char *name, int referenceNumber)
{
    StationEntry entry;
    entry.setNumber(s(number));
    entry.setName(s(name));
    entry.setReferenceNumber(referenceNumber);
    return entry;
}

constexpr int userId = 17;
constexpr int privilege = 3;

} // namespace

class tst_DBMemoryStations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void stationKeysAreCanonicalNumbers();
    void looksStationsUp();
    void ordersKeysByReferenceNumber();
    void absentStationGivesAnEmptyEntryThatIsNotKept();
    void findsGroupsByPath();
    void clearingGroupsEndsStationRights();
    void privilegeRule_data();
    void privilegeRule();
    void nobodyLoggedOnHoldsNothing();
    void stationPrivilegeFollowsGroups_data();
    void stationPrivilegeFollowsGroups();

private:
    DBMemory *m_store = nullptr;
};

void tst_DBMemoryStations::initTestCase()
{
    useTestCacheLocation();
}

void tst_DBMemoryStations::stationKeysAreCanonicalNumbers()
{
    // A numeric key loses its leading zeros, so "007" is stored as "7" and can be found as "7",
    // "07" or "0007". "COM1" is no number and stays as it is, even though its entry carries the
    // number "0".
    DBMemory store;
    store.setStation(s("007"), stationEntry("7", "Seven", 1));
    store.setStation(s("COM1"), stationEntry("0", "Text key", 2));
    QCOMPARE(store.stationKeys(), (QStringList{s("7"), s("COM1")}));
    QVERIFY(store.hasStation(s("7")) && store.hasStation(s("0007")));
    QCOMPARE(store.station(s("07")).name(), s("Seven"));
    QCOMPARE(store.stationName(7), s("Seven"));

    // station() returns a reference into the store for a known key, so the address written here
    // must show up in stations().
    store.station(s("7")).setAddress(s("Dijk 1"));
    QCOMPARE(store.stations().value(s("7")).address(), s("Dijk 1"));
    store.setStationFieldTag(s("007"), s("COMSTAT"), s("L70015"));
    store.setStationFieldTag(s("8"), s("COMSTAT"), s("L80015"));
    QCOMPARE(store.station(s("7")).fieldTag(s("COMSTAT")), s("L70015"));
    QVERIFY(!store.hasStation(s("8")));
}

void tst_DBMemoryStations::looksStationsUp()
{
    DBMemory store;
    store.setStation(s("10"), stationEntry("10", "Gemaal", 40));
    store.setStation(s("9"), stationEntry("9", "Gemaal", 41));
    // "10" comes before "9", which is not numeric order. The name shared by both stations yields
    // "10", the first key.
    QCOMPARE(store.stationKeys(), (QStringList{s("10"), s("9")}));
    QCOMPARE(store.stationNumberByName(s("Gemaal")), s("10"));
    QCOMPARE(store.stationNumberByName(s("gemaal")), QString());
    QCOMPARE(store.stationName(11), QString());

    int found = -1;
    QVERIFY(store.findStationByNumber(9, found));
    QCOMPARE(found, 41);
    // Reset to show that a failed search leaves the out parameter alone. The search by second
    // number goes the other way: it takes reference number 40 and gives station number 10.
    found = -1;
    QVERIFY(!store.findStationByNumber(12, found));
    QCOMPARE(found, -1);
    QVERIFY(store.findStationBySecondNumber(40, found));
    QCOMPARE(found, 10);
    QVERIFY(!store.findStationBySecondNumber(99, found));
    QCOMPARE(found, 10);
    QCOMPARE(store.stationNumberMap(), (QMap<int, QString>{{9, s("Gemaal")}, {10, s("Gemaal")}}));
}

void tst_DBMemoryStations::ordersKeysByReferenceNumber()
{
    DBMemory store;
    // The reference numbers 5, 40 and 1200 would sort as 1200, 40, 5 if compared as text, and the
    // keys by themselves as 1, 2, 3. A numeric sort on the reference number gives 3, 1, 2.
    store.setStation(s("3"), stationEntry("3", "a", 5));
    store.setStation(s("1"), stationEntry("1", "b", 40));
    store.setStation(s("2"), stationEntry("2", "c", 1200));
    QCOMPARE(store.stationKeysByReferenceNumber(), (QStringList{s("3"), s("1"), s("2")}));
}

void tst_DBMemoryStations::absentStationGivesAnEmptyEntryThatIsNotKept()
{
    DBMemory store;
    StationEntry &absent = store.station(s("5"));
    QCOMPARE(absent.numberValue(), 0);
    // The reference for an absent station can be written to, but the text must not turn up in the
    // next absent lookup or add a station.
    absent.setName(s("written by mistake"));
    QCOMPARE(store.station(s("6")).name(), QString());
    QVERIFY(store.stations().isEmpty());
}

void tst_DBMemoryStations::findsGroupsByPath()
{
    DBMemory store;
    GroupRecord north;
    north.id = 2;
    north.name = QString::fromLatin1("Noord\xe9");
    GroupRecord other;
    other.id = 1;
    other.name = s("Zuid");
    store.setGroupMap({{1, other}, {2, north}});
    // The name arrives as bytes and has to be matched as Latin-1: a lone 0xe9 is not valid UTF-8.
    QCOMPARE(store.findGroupByName(QByteArray("Noord\xe9")).id, 2);
    GroupRecord &none = store.findGroupByName("Oost");
    QCOMPARE(none.id, 0);
    QCOMPARE(none.name, QString());
}

void tst_DBMemoryStations::clearingGroupsEndsStationRights()
{
    DBMemory store;
    store.setStationGroupRights(true);
    store.clearGroups();
    QVERIFY(!store.stationGroupRights());
}

void tst_DBMemoryStations::privilegeRule_data()
{
    QTest::addColumn<int>("level"); // -1: the user lacks the privilege
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("granted");

    // A non-zero mask needs all of its bits in the level: level 1 with mask 3 is refused because 1
    // & 3 is 1, not 3. Mask 0 is granted just where the user holds nothing, whether the level is 0
    // or was not set.
    const struct
    {
        int level;
        bool byMask[4];
    } table[] = {
        // mask:  0      1      2      3
        {-1, {true, false, false, false}}, {0, {true, false, false, false}},
        {1, {false, true, false, false}},  {2, {false, false, true, false}},
        {3, {false, true, true, true}},
    };
    for (const auto &row : table) {
        for (int mask = 0; mask < 4; ++mask) {
            QTest::addRow("level %d mask %d", row.level, mask)
                << row.level << mask << row.byMask[mask];
        }
    }
}

void tst_DBMemoryStations::privilegeRule()
{
    QFETCH(int, level);
    QFETCH(int, mask);
    QFETCH(bool, granted);

    DBMemory store;
    // A user level marks somebody as logged on; nobodyLoggedOnHoldsNothing() leaves it out and
    // gets refusals for the same privilege.
    store.user().setUserLevel(1);
    if (level >= 0)
        store.user().setPrivilege(privilege, level);
    QCOMPARE(store.hasPrivilege(privilege, mask), granted);
    QCOMPARE(store.hasStationPrivilege(privilege, mask, 0), granted);
    QCOMPARE(store.user().hasPrivilege(privilege, mask), granted);
}

void tst_DBMemoryStations::nobodyLoggedOnHoldsNothing()
{
    DBMemory store;
    store.user().setPrivilege(privilege, 3);
    store.setStationGroupRights(true);
    // Group 1 lists no user, so a lookup that fell back to account type 0 would land on this fully
    // privileged type.
    UserAccountType type;
    type.setPrivilege(privilege, 3);
    store.setAccountTypes({{0, type}});
    GroupRecord group;
    group.stations = {4};
    store.setGroupMap({{1, group}});
    for (int mask = 1; mask < 4; ++mask) {
        QVERIFY(!store.hasPrivilege(privilege, mask));
        QVERIFY(!store.hasStationPrivilege(privilege, mask, 4));
        QVERIFY(!store.hasStationPrivilege(privilege, mask, 0));
    }
    // A deny test denies.
    QVERIFY(store.hasPrivilege(Privilege::Trends, Access::None));
    QVERIFY(store.hasStationPrivilege(Privilege::Trends, Access::None, 4));
}

void tst_DBMemoryStations::stationPrivilegeFollowsGroups_data()
{
    QTest::addColumn<bool>("groupRights");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("granted");

    // The user holds read on their own; account type 5 (write) in group 1 (stations 4, 6),
    // nothing in group 2 (station 7), whose parent group 3 gives account type 5; group 8
    // (station 9) and the looping groups 10 (station 11) and 12 do not know the user, and
    // there is no account type 0.
    QTest::newRow("rights through groups off") << false << 4 << 2 << false;
    QTest::newRow("off: own read") << false << 4 << 1 << true;
    QTest::newRow("station 0: own rights") << true << 0 << 1 << true;
    QTest::newRow("group's account type") << true << 6 << 2 << true;
    // The group's type replaces the user's own rights and is not added to them: the user holds 1,
    // account type 5 holds 2, and read is refused.
    QTest::newRow("group's account type lacks read") << true << 4 << 1 << false;
    QTest::newRow("from the parent group") << true << 7 << 2 << true;
    QTest::newRow("in no group: nothing") << true << 3 << 1 << false;
    QTest::newRow("in no group: deny test denies") << true << 3 << 0 << true;
    QTest::newRow("unknown account type: nothing") << true << 9 << 2 << false;
    QTest::newRow("unknown account type: deny test denies") << true << 9 << 0 << true;
    QTest::newRow("looping parents without the user") << true << 11 << 1 << false;
}

void tst_DBMemoryStations::stationPrivilegeFollowsGroups()
{
    QFETCH(bool, groupRights);
    QFETCH(int, station);
    QFETCH(int, mask);
    QFETCH(bool, granted);

    DBMemory store;
    store.user().setId(userId);
    store.user().setUserLevel(2);
    store.user().setPrivilege(privilege, 1);
    UserAccountType writer;
    writer.setPrivilege(privilege, 2);
    store.setAccountTypes({{5, writer}});

    // QMap nodes stay where they are when more are inserted, so the parent pointers taken below
    // remain good. The map has to live until the check at the end, because those links point into
    // it.
    QMap<int, GroupRecord> groups;
    groups[1].stations = {4, 6};
    groups[1].userAccountTypes = {{userId, 5}};
    groups[2].stations = {7};
    groups[3].userAccountTypes = {{userId, 5}};
    groups[8].stations = {9};
    groups[8].userAccountTypes = {{userId + 1, 5}};
    groups[10].stations = {11};
    // Parent links are set by whoever builds the tree and point at its records.
    groups[2].parent = &groups[3];
    groups[10].parent = &groups[12];
    groups[12].parent = &groups[10]; // a loop must not hang the walk
    store.setGroupMap(groups);

    store.setStationGroupRights(groupRights);
    QCOMPARE(store.hasStationPrivilege(privilege, mask, station), granted);
}

// No widgets are created here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_DBMemoryStations)
#include "tst_dbmemorystations.moc"
