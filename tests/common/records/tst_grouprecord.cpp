// Copyright (c) Vistrel developers
#include "records/grouprecord.h"

#include <QTest>

namespace {

// A chain of unlinked groups named "A", "B" ... for the caller to link.
QVector<GroupRecord> namedGroups(int count)
{
    QVector<GroupRecord> groups(count);
    // The letter comes from adding the index to the code of A, so index 2 gives C.
    for (int i = 0; i < count; ++i)
        groups[i].name = QChar(QLatin1Char('A').unicode() + i);
    return groups;
}

} // namespace

// Checks a group record in three parts: reading and writing its eight fields split by bars,
// comparing two records, and building a path through parent pointers. Reading fills the members
// but not the pointer, so the path tests link the groups themselves.
class tst_GroupRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsGroupText_data();
    void readsGroupText();
    void refusesShortTextUntouched();
    void appendsToWhatTheGroupHolds();
    void writesEightFields();
    void compares_data();
    void compares();
    void pathLeavesOutTheTopmostAncestor();
    void pathEndsOnParentLoops();
};

void tst_GroupRecord::readsGroupText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    // The server's text comes back as it was sent, also where the group cannot hold it.
    QTest::newRow("full") << QStringLiteral("5|North|1|0|101,102,,103|7:2,9:3,x|a|b")
                          << QStringLiteral("5|North|1|0|101,102,,103|7:2,9:3,x|a|b");
    QTest::newRow("empty lists") << QStringLiteral("5|North|1|0||||")
                                 << QStringLiteral("5|North|1|0||||");
    // Neither x nor 007 would survive a trip through an integer, so unchanged output shows that
    // the text sent is kept beside the values.
    QTest::newRow("bad numbers, leading zeros")
        << QStringLiteral("x|N|y|007|4,q||,c,|") << QStringLiteral("x|N|y|007|4,q||,c,|");
    QTest::newRow("malformed user items") << QStringLiteral("5|N|0|2||:4,7,8:,9:1:2,3:5,3:6||")
                                          << QStringLiteral("5|N|0|2||:4,7,8:,9:1:2,3:5,3:6||");
    QTest::newRow("pieces after the eighth") << QStringLiteral("5|N|0|0|1|2:3|||extra|more")
                                             << QStringLiteral("5|N|0|0|1|2:3|||extra|more");
    QTest::newRow("non-Latin-1 name") << QStringLiteral("5|Noordzeeкан|1|0|1|2:3|a|")
                                      << QStringLiteral("5|Noordzeeкан|1|0|1|2:3|a|");
}

void tst_GroupRecord::readsGroupText()
{
    QFETCH(QString, text);
    QFETCH(QString, written);

    GroupRecord group;
    QCOMPARE(GroupRecord::fromText(group, text), 0);
    QCOMPARE(GroupRecord::toText(group), written);

    // What was changed is written anew; the rest stays as sent.
    group.stations.append(55);
    group.userAccountTypes.insert(2, 4);
    QStringList fields = GroupRecord::toText(group).split(QLatin1Char('|'));
    QStringList sent = text.split(QLatin1Char('|'));
    QVERIFY(fields.at(4).endsWith(QStringLiteral("55")));
    QVERIFY(fields.at(5).contains(QStringLiteral("2:4")));
    // The higher index goes first; removing field 4 first would move field 5 down to its place.
    // What remains includes any pieces after the eighth, which must survive the change too.
    fields.removeAt(5);
    fields.removeAt(4);
    sent.removeAt(5);
    sent.removeAt(4);
    QCOMPARE(fields, sent);
}

void tst_GroupRecord::refusesShortTextUntouched()
{
    GroupRecord group;
    GroupRecord::fromText(group, QStringLiteral("3|South|2|1|8|4:1|a|b"));
    const QString before = GroupRecord::toText(group);

    // This text has six bars and so seven fields, one short of the eight needed.
    QCOMPARE(GroupRecord::fromText(group, QStringLiteral("5|North|1|0|||")), -1);
    QCOMPARE(GroupRecord::fromText(group, QString()), -1);
    QCOMPARE(GroupRecord::toText(group), before);
}

void tst_GroupRecord::appendsToWhatTheGroupHolds()
{
    GroupRecord group;
    GroupRecord::fromText(group, QStringLiteral("3|South|2|1|8,9|4:1,6:2|a|"));
    // The second read adds station 9 again, as stations are a list. The account types are a map,
    // so user 4 changes from 1 to 3 while user 6 stays. The empty seventh field doesn't remove the
    // entry a.
    GroupRecord::fromText(group, QStringLiteral("3|South|2|1|9|4:3||b"));

    QCOMPARE(group.stations, QVector<int>({8, 9, 9}));
    QCOMPARE(group.userAccountTypes, (QMap<int, int>{{4, 3}, {6, 2}}));
    QCOMPARE(group.namedEntries1.keys(), QStringList{QStringLiteral("a")});
    QCOMPARE(group.namedEntries2.value(QStringLiteral("b")).name, QStringLiteral("b"));
}

void tst_GroupRecord::writesEightFields()
{
    GroupRecord group;
    group.id = 5;
    group.name = QStringLiteral("North");
    group.type = 1;
    // Nothing was read into this group, so the text comes from its members alone. The empty lists
    // still leave their bars, which keeps the count at eight.
    QCOMPARE(GroupRecord::toText(group), QStringLiteral("5|North|1|0||||"));

    group.stations = {17, 3};
    group.userAccountTypes = {{9, 3}, {7, 2}};
    // Stations keep the order of the list, 17 before 3, while the users come out sorted by key
    // because they are held in a QMap.
    QCOMPARE(GroupRecord::toText(group), QStringLiteral("5|North|1|0|17,3|7:2,9:3||"));
}

void tst_GroupRecord::compares_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("result");

    const QString base = QStringLiteral("5|North|1|0|1,2|7:2|a|b");
    QTest::newRow("equal") << base << base << 0;
    QTest::newRow("type and entries not compared")
        << base << QStringLiteral("5|North|4|0|1,2|7:2||") << 0;
    // Order and repeats don't count: 2,1,1 and 1,2 hold the same stations.
    QTest::newRow("stations as sets") << base << QStringLiteral("5|North|1|0|2,1,1|7:2||") << 0;
    QTest::newRow("id") << base << QStringLiteral("6|North|1|0|1,2|7:2||") << -1;
    QTest::newRow("name") << base << QStringLiteral("5|north|1|0|1,2|7:2||") << -1;
    QTest::newRow("parent") << base << QStringLiteral("5|North|1|3|1,2|7:2||") << -1;
    QTest::newRow("station missing") << base << QStringLiteral("5|North|1|0|1|7:2||") << -1;
    // This row and the one before it differ in opposite directions, so the comparison must notice
    // a station that only one side has.
    QTest::newRow("station added") << base << QStringLiteral("5|North|1|0|1,2,3|7:2||") << -1;
    QTest::newRow("account type") << base << QStringLiteral("5|North|1|0|1,2|7:3||") << -1;
    QTest::newRow("extra user") << base << QStringLiteral("5|North|1|0|1,2|7:2,8:2||") << -1;
}

void tst_GroupRecord::compares()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, result);

    GroupRecord a;
    GroupRecord b;
    GroupRecord::fromText(a, first);
    GroupRecord::fromText(b, second);
    QCOMPARE(GroupRecord::compare(a, b), result);
    // The result is the same with the arguments swapped: -1 means different, not smaller, so it
    // can't serve as a sort order.
    QCOMPARE(GroupRecord::compare(b, a), result);
}

void tst_GroupRecord::pathLeavesOutTheTopmostAncestor()
{
    QVector<GroupRecord> groups = namedGroups(4);
    // The parents are addresses inside the vector, so it must not grow or be copied and then
    // changed while the links are in use.
    for (int i = 1; i < groups.size(); ++i)
        groups[i].parent = &groups[i - 1];

    // The topmost group shows its own name when asked directly; it is left out only in the paths
    // of its descendants, so D gives B|C|D.
    QCOMPARE(groups.at(0).path(), QStringLiteral("A"));
    QCOMPARE(groups.at(1).path(), QStringLiteral("B"));
    QCOMPARE(groups.at(2).path(), QStringLiteral("B|C"));
    QCOMPARE(groups.at(3).path(), QStringLiteral("B|C|D"));

    GroupRecord unlinked;
    // The parent number 5 is read but no pointer is set, and the path follows pointers only.
    GroupRecord::fromText(unlinked, QStringLiteral("9|Loose|0|5||||"));
    QCOMPARE(unlinked.path(), QStringLiteral("Loose"));
}

void tst_GroupRecord::pathEndsOnParentLoops()
{
    QVector<GroupRecord> groups = namedGroups(3);
    GroupRecord &a = groups[0];
    GroupRecord &b = groups[1];
    GroupRecord &c = groups[2];
    a.parent = &b;
    b.parent = &a;
    c.parent = &b;
    // From A the walk reaches B and then A again, where it ends. A loop has no topmost ancestor to
    // leave out, so both names appear.
    QCOMPARE(a.path(), QStringLiteral("B|A"));
    // The walk goes from C to B to A and stops when B comes up again.
    QCOMPARE(c.path(), QStringLiteral("A|B|C"));

    c.parent = &c;
    QCOMPARE(c.path(), QStringLiteral("C"));
}

QTEST_GUILESS_MAIN(tst_GroupRecord)
#include "tst_grouprecord.moc"
