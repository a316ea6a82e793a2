// Copyright (c) Vistrel developers
#include "users/useradminpayloads.h"

#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "testtext.h"

#include <QTest>

namespace {

/// "reference|name|type|stations" of each group held, stations joined by ",".
QStringList groupLines(const QMap<quint16, GroupDefinition> &groups)
{
    QStringList lines;
    // The map is walked by ascending key, so the lines come in that order whatever the order in
    // the payload. The key stands before the "=" and the group's own reference after it, so a
    // group filed under the wrong number shows.
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        QStringList stations;
        for (const int station : it->stations())
            stations.append(QString::number(station));
        lines.append(QStringLiteral("%1=%2|%3|%4|%5")
                         .arg(it.key())
                         .arg(it->reference(), it->name())
                         .arg(it->type())
                         .arg(stations.join(QLatin1Char(','))));
    }
    return lines;
}

} // namespace

class tst_UserAdminPayloads : public QObject
{
    Q_OBJECT

private slots:
    void readsGroups_data();
    void readsGroups();
    void readsPrivilegeDefinitions_data();
    void readsPrivilegeDefinitions();
    void readsAccountTypesWithoutLevels();
    void mergesAccountPrivilegesAndAppliesThemToHeldTypes();
    void readsStationsGroupTypesAndUsers();
};

void tst_UserAdminPayloads::readsGroups_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("groups");
    // The bar after the 3 closes the type field. In the next row it is missing, and the same 3 is
    // read as a station while the type stays 0.
    QTest::newRow("every field closed") << s("12|East|3|") << QStringList{s("12=12|East|3|")};
    QTest::newRow("type not closed is a station")
        << s("12|East|3") << QStringList{s("12=12|East|0|3")};
    // With an empty name the third field is not taken as the type: 3 joins 5 among the stations
    // and the type is 0.
    QTest::newRow("empty name") << s("12||3|5") << QStringList{s("12=12||0|3,5")};
    // The last station needs no closing bar, unlike the type.
    QTest::newRow("members") << s("7|North|2|15|16") << QStringList{s("7=7|North|2|15,16")};
    // An item without a reference, one without bars and an empty one are passed over, and reading
    // goes on to group 8.
    QTest::newRow("no reference, junk, empty items")
        << s("|West|1|;junk;;8|Zuid|1|") << QStringList{s("8=8|Zuid|1|")};
    // The later item replaces the group as a whole: station 2 of the first is gone and is not
    // merged in.
    QTest::newRow("later item replaces") << s("8|Old|1|2;8|New|2|") << QStringList{s("8=8|New|2|")};
}

void tst_UserAdminPayloads::readsGroups()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, groups);
    QMap<quint16, GroupDefinition> read;
    useradminpayloads::readGroups(payload, read);
    QCOMPARE(groupLines(read), groups);
}

void tst_UserAdminPayloads::readsPrivilegeDefinitions_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("definitions"); // "key=name/description"
    // An item needs both bars to count; the description after the second may be empty, as the next
    // row shows.
    QTest::newRow("no second bar") << s("21|Users") << QStringList();
    QTest::newRow("empty description") << s("21|Users|") << QStringList{s("21=Users/")};
    // Bars after the second belong to the description and are kept in it.
    QTest::newRow("two extra fields")
        << s("21|Users|Accounts|and groups") << QStringList{s("21=Users/Accounts|and groups")};
    QTest::newRow("empty number or name, empty item")
        << s("|Users|x;22||x;;1|Alarms|List") << QStringList{s("1=Alarms/List")};
}

void tst_UserAdminPayloads::readsPrivilegeDefinitions()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, definitions);
    QMap<quint16, PrivilegeDefinition> read;
    useradminpayloads::readPrivilegeDefinitions(payload, read);
    QStringList lines;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        // The number is kept as the key of the map alone; the definition's own number stays 0, so
        // callers have to take it from the key.
        QCOMPARE(it->number(), 0);
        lines.append(QStringLiteral("%1=%2/%3").arg(it.key()).arg(it->name(), it->description()));
    }
    QCOMPARE(lines, definitions);
}

void tst_UserAdminPayloads::readsAccountTypesWithoutLevels()
{
    QMap<quint16, UserAccountType> types;
    // A type that is already held, with a level set, shows what a new payload does to it: the type
    // is replaced and the level goes with it, so levels have to be applied again after the types
    // are read.
    UserAccountType old;
    old.setNumber(4);
    old.setName(s("Old"));
    old.setPrivilege(21, 3);
    types.insert(4, old);
    // Item 4 keeps the bar in its description, "Every|thing". Item 5 lacks the second bar and item
    // 6 has no name, so neither is added.
    useradminpayloads::readAccountTypes(s("4|Administrator|Every|thing;5|Bare;6||x"), types);
    QCOMPARE(types.keys(), (QList<quint16>{4}));
    QCOMPARE(types[4].name(), s("Administrator"));
    QCOMPARE(types[4].description(), s("Every|thing"));
    QVERIFY(types[4].privileges().isEmpty());
}

void tst_UserAdminPayloads::mergesAccountPrivilegesAndAppliesThemToHeldTypes()
{
    useradminpayloads::AccountPrivileges kept;
    useradminpayloads::readAccountPrivileges(s("4|21,3|1,1;9|2,1;junk;|5,1"), kept);
    // Reading again into the same map adds to it: account type 4 holds 21 and 1 from the first
    // payload and gets 2 from this one, while 9 is left as it was.
    useradminpayloads::readAccountPrivileges(s("4|2,2"), kept);
    QCOMPARE(kept[4], (QMap<int, int>{{1, 1}, {2, 2}, {21, 3}}));
    QCOMPARE(kept[9], (QMap<int, int>{{2, 1}}));
    // The item "|5,1" has no number and must not be filed under 0.
    QVERIFY(!kept.contains(0));

    QMap<quint16, UserAccountType> types;
    useradminpayloads::readAccountTypes(s("4|Administrator|x"), types);
    // Levels go to the types that are held: 4 gets its three, and 9, which has levels but no type,
    // is not created.
    useradminpayloads::applyAccountPrivileges(kept, types);
    QCOMPARE(types[4].privileges(), kept[4]);
    QVERIFY(!types.contains(9));
}

void tst_UserAdminPayloads::readsStationsGroupTypesAndUsers()
{
    QMap<int, QString> names;
    // The second item for 3 replaces the first. The x before Zero is not a number and counts as 0,
    // so Zero is found under that key.
    useradminpayloads::readNumberedNames(s("3|Oost|kade;|x;1|Noord;3|Oosterkade;x|Zero"), names);
    QCOMPARE(names, (QMap<int, QString>{{0, s("Zero")}, {1, s("Noord")}, {3, s("Oosterkade")}}));

    // Users come back as a list in payload order. The item without a number and the one without a
    // bar are left out, and whatever follows the first bar is the name, further bars included.
    const auto users = useradminpayloads::readUsers(s("10|admin;|nobody;14;11|two words|x"));
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.at(0), qMakePair(quint16(10), s("admin")));
    QCOMPARE(users.at(1), qMakePair(quint16(11), s("two words|x")));
}

// The readers work on text and maps without widgets, so an application object without a GUI is
// enough and no display is needed.
QTEST_GUILESS_MAIN(tst_UserAdminPayloads)
#include "tst_useradminpayloads.moc"
