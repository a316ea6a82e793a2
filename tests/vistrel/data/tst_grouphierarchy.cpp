// Copyright (c) Vistrel developers
#include "data/grouphierarchy.h"

#include <QTest>

namespace {

/// One group of the server's list: "id|name|type|parent|stations|user:level,...||".
QString group(int id, const char *name, int parent, const char *levels = "",
              const char *stations = "")
{
    // Levels come before stations in the parameters but after them in the record, because few
    // tests need stations. group(4, "Noord", 0, "10:1", "1,2") gives "4|Noord|1|0|1,2|10:1||". The
    // last two texts go into one arg() call, which fills both places in a single pass.
    return QStringLiteral("%1|%2|1|%3|%4|%5||")
        .arg(id)
        .arg(QLatin1String(name))
        .arg(parent)
        .arg(QLatin1String(stations), QLatin1String(levels));
}

// Reduces the child pointers to numbers in the order in which they are stored, so a comparison
// checks the order of the children as well as their presence.
QList<int> childIds(const GroupRecord &record)
{
    QList<int> ids;
    for (const GroupRecord *child : record.children)
        ids.append(child->id);
    return ids;
}

using Levels = QMap<int, int>;

} // namespace

// Each slot fills a hierarchy of its own, so no test depends on what another one loaded.
class tst_GroupHierarchy : public QObject
{
    Q_OBJECT

private slots:
    void linksGroupsUnderTheirParents();
    void unknownParentsHangUnderTheRoot();
    void mergesRecordsOfOneNumber();
    void collectsLevels();
    void directLevelsWinOverInherited();
    void endsOnParentLoops();
    void refillingLeavesNoStaleLinks();
    void lookupsOfUnknownGroups();
};

// Links must not depend on the order of the list: group 2 names parent 9 before the record of 9
// has been read. The record with number 0 and the one with too few fields must vanish without
// disturbing their neighbours.
void tst_GroupHierarchy::linksGroupsUnderTheirParents()
{
    GroupHierarchy hierarchy;
    // The parent has a higher number than its child, and comes later in the list.
    hierarchy.load(group(2, "Noord", 9) + QLatin1Char(';') + group(9, "Polders", 0) +
                   QLatin1Char(';') + group(3, "Zuid", 9) + QLatin1Char(';') +
                   group(0, "no number", 0) + QLatin1Char(';') + QStringLiteral("5|short"));
    QCOMPARE(hierarchy.root().name, QStringLiteral("Root"));
    QCOMPARE(hierarchy.root().id, 0);
    QCOMPARE(childIds(hierarchy.root()), QList<int>{9});
    QCOMPARE(childIds(hierarchy.groupOrSpare(9)), (QList<int>{2, 3}));
    // Compares addresses, not contents: the parent link has to point at the very record that a
    // lookup of 9 returns.
    QCOMPARE(hierarchy.groupOrSpare(2).parent, &hierarchy.groupOrSpare(9));
    QCOMPARE(hierarchy.groupOrSpare(9).parent, &hierarchy.root());
    // The path runs from the top group down to the group itself, joined by "|", and leaves out the
    // name of the root.
    QCOMPARE(hierarchy.groupOrSpare(2).path(), QStringLiteral("Polders|Noord"));
    // Five records went in; the one numbered 0 and the short one were dropped, and the root is not
    // counted among the groups.
    QCOMPARE(int(hierarchy.groups().size()), 3);
}

void tst_GroupHierarchy::unknownParentsHangUnderTheRoot()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(7, "Gemaal", 12) + QLatin1Char(';') + group(8, "Kade", 3) +
                   QLatin1Char(';') + group(6, "Los", -1));
    // No record describes 12 or 3. Being named as a parent is enough to give them a record, and
    // that record hangs under the root.
    QCOMPARE(hierarchy.groupOrSpare(12).id, 12);
    QCOMPARE(childIds(hierarchy.groupOrSpare(12)), QList<int>{7});
    QCOMPARE(childIds(hierarchy.groupOrSpare(3)), QList<int>{8});
    // Lower and higher numbers alike: neither inserted parent is left unlinked.
    QCOMPARE(childIds(hierarchy.root()), (QList<int>{3, 12}));
    // A negative parent is not an unknown one: group 6 gets neither an inserted parent nor a place
    // under the root.
    QCOMPARE(hierarchy.groupOrSpare(6).parent, nullptr);
}

void tst_GroupHierarchy::mergesRecordsOfOneNumber()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(4, "Noord", 0, "10:1", "1,2") + QLatin1Char(';') +
                   group(4, "Noord-Oost", 0, "11:2", "3"));
    // For a repeated number the later name replaces the earlier one, while stations and user
    // levels are added to those already there.
    const GroupRecord &merged = hierarchy.groupOrSpare(4);
    QCOMPARE(merged.name, QStringLiteral("Noord-Oost"));
    QCOMPARE(merged.stations, (QVector<int>{1, 2, 3}));
    QCOMPARE(merged.userAccountTypes, (Levels{{10, 1}, {11, 2}}));
    // Two records of one number must still give a single link under the root.
    QCOMPARE(childIds(hierarchy.root()), QList<int>{4});
}

void tst_GroupHierarchy::collectsLevels()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(1, "Polders", 0, "10:1") + QLatin1Char(';') +
                   group(2, "Noord", 1, "11:2") + QLatin1Char(';') + group(3, "Gemaal", 2) +
                   QLatin1Char(';') + group(4, "Riolering", 0, "11:1"));
    // Without inheritance only the groups that list the user themselves are returned, as group
    // number to level.
    QCOMPARE(hierarchy.collectGroups(10, false), (Levels{{1, 1}}));
    // Level 1 travels down from group 1 through 2 to 3, although group 2 lists only user 11 and
    // group 3 lists nobody.
    QCOMPARE(hierarchy.collectGroups(10, true), (Levels{{1, 1}, {2, 1}, {3, 1}}));
    // User 11 enters at two places: level 2 in group 2 passes to its child 3, and group 4 adds its
    // own level 1. Group 1 stays out, since levels do not climb to a parent.
    QCOMPARE(hierarchy.collectGroups(11, true), (Levels{{2, 2}, {3, 2}, {4, 1}}));
    // Levels held only in leaf groups gain nothing from descendants.
    GroupHierarchy leaves;
    leaves.load(group(1, "Polders", 0) + QLatin1Char(';') + group(2, "Noord", 1, "12:2"));
    QCOMPARE(leaves.collectGroups(12, true), leaves.collectGroups(12, false));
    QVERIFY(hierarchy.collectGroups(99, true).isEmpty());
}

void tst_GroupHierarchy::directLevelsWinOverInherited()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(3, "Polders", 0, "10:1") + QLatin1Char(';') +
                   group(5, "Noord", 3, "10:2") + QLatin1Char(';') + group(6, "Gemaal", 5));
    // Group 6 could take level 1 from 3 or level 2 from 5. The nearest ancestor decides, so it
    // gets 2, and the direct level of 5 is not overwritten by the one from 3.
    QCOMPARE(hierarchy.collectGroups(10, true), (Levels{{3, 1}, {5, 2}, {6, 2}}));
}

// Groups 1 and 2 are each other's parent and group 3 is its own. A walk up or down that does not
// notice a group it has already visited would never return.
void tst_GroupHierarchy::endsOnParentLoops()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(1, "A", 2, "10:1") + QLatin1Char(';') + group(2, "B", 1) +
                   QLatin1Char(';') + group(3, "Self", 3, "11:2"));
    QCOMPARE(hierarchy.collectGroups(10, true), (Levels{{1, 1}, {2, 1}}));
    QCOMPARE(hierarchy.collectGroups(11, true), (Levels{{3, 2}}));
    // Where the walk up stops inside a loop is left open; it only has to end and give some text.
    QVERIFY(!hierarchy.groupOrSpare(1).path().isEmpty());
    // No group in a loop has the root above it, so the root stays without children.
    QVERIFY(hierarchy.root().children.isEmpty());
}

void tst_GroupHierarchy::refillingLeavesNoStaleLinks()
{
    GroupHierarchy hierarchy;
    hierarchy.load(group(1, "Polders", 0, "10:1"));
    // A second load replaces the first: group 1 and its level for user 10 must be gone, not merged
    // with the new list.
    hierarchy.load(group(2, "Riolering", 0, "11:1"));
    QCOMPARE(childIds(hierarchy.root()), QList<int>{2});
    QVERIFY(hierarchy.collectGroups(10, true).isEmpty());

    // Building again after a further merge lists no child twice.
    GroupRecord child;
    // Only the numbers are set here; the pointers between parent and child are made by build(),
    // which therefore has to follow merge().
    child.id = 4;
    child.parentId = 2;
    hierarchy.merge(child);
    hierarchy.build();
    // Group 2 was linked by load() already, so a build that did not first drop the old links would
    // list it twice.
    QCOMPARE(childIds(hierarchy.root()), QList<int>{2});
    QCOMPARE(childIds(hierarchy.groupOrSpare(2)), QList<int>{4});

    hierarchy.clear();
    QVERIFY(hierarchy.groups().empty());
    QVERIFY(hierarchy.root().children.isEmpty());
}

void tst_GroupHierarchy::lookupsOfUnknownGroups()
{
    GroupHierarchy hierarchy;
    // A lookup through groupOrSpare() must not insert anything: it answers with a record numbered
    // 0 and the hierarchy stays empty.
    QCOMPARE(hierarchy.groupOrSpare(5).id, 0);
    QVERIFY(hierarchy.groups().empty());
    // group() does create the missing record, so the name written through it is found by the next
    // lookup.
    hierarchy.group(5).name = QStringLiteral("Nieuw");
    QCOMPARE(hierarchy.groupOrSpare(5).name, QStringLiteral("Nieuw"));
}

QTEST_GUILESS_MAIN(tst_GroupHierarchy)
#include "tst_grouphierarchy.moc"
