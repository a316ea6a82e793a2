// Copyright (c) Vistrel developers
#include "data/dbmemory.h"

#include <QTest>

using konfex::DBMemory;

namespace {

QString text(const char *value)
{
    return QString::fromLatin1(value);
}

StationRecord namedStation(const char *name, const char *scadaId, const char *plantNumber)
{
    StationRecord record;
    record.setName(text(name));
    record.setScadaId(text(scadaId));
    record.setPlantNumber(text(plantNumber));
    return record;
}

void logOn(DBMemory &store, int level)
{
    store.user().setName(text("admin"));
    store.user().setUserLevel(level);
    store.user().setPrivilege(3, 3);
    store.user().setPrivilege(5, 2);
    store.user().setPrivilege(7, 0);
    store.user().setPrivilege(9, 1);
}

} // namespace

class tst_KonfexDBMemory : public QObject
{
    Q_OBJECT
private slots:
    void privileges_data();
    void privileges();
    void stationReferencesAreDecimalNumbers_data();
    void stationReferencesAreDecimalNumbers();
    void listsStationsInNumberOrder();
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
    QTest::newRow("logged off, level 0") << 0 << 42 << 0 << false;
    QTest::newRow("logged off, held right") << 0 << 3 << 1 << false;
    QTest::newRow("negative level") << -1 << 3 << 1 << false;
    QTest::newRow("absent, level 0") << 2 << 42 << 0 << true;
    QTest::newRow("absent, read") << 2 << 42 << 1 << false;
    QTest::newRow("absent, write") << 2 << 42 << 2 << false;
    QTest::newRow("3, read") << 2 << 3 << 1 << true;
    QTest::newRow("3, write") << 2 << 3 << 2 << true;
    QTest::newRow("3, both") << 2 << 3 << 3 << true;
    QTest::newRow("write only, read") << 2 << 5 << 1 << false;
    QTest::newRow("0, level 0") << 2 << 7 << 0 << true;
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
    QTest::newRow("12") << text("12") << true;
    QTest::newRow("leading zero") << text("012") << true;
    QTest::newRow("letters after") << text("12a") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("decimal point") << text("12.0") << false;
}

void tst_KonfexDBMemory::stationReferencesAreDecimalNumbers()
{
    QFETCH(QString, reference);
    QFETCH(bool, number);
    DBMemory store;
    store.setStation(reference, namedStation("Pump", "1", "1"));
    QCOMPARE(store.hasStation(reference), number);
    QCOMPARE(store.hasStation(text("12")), number);
    QCOMPARE(store.station(reference).name(), number ? text("Pump") : QString());
    QCOMPARE(store.removeStation(reference), number);
    QVERIFY(store.stations().isEmpty());
}

void tst_KonfexDBMemory::listsStationsInNumberOrder()
{
    DBMemory store;
    for (const char *reference : {"100", "2", "10"})
        store.setStation(text(reference), {});
    QCOMPARE(store.stationRefs(), (QStringList{text("2"), text("10"), text("100")}));
    QVERIFY(!store.removeStation(text("3")));
}

void tst_KonfexDBMemory::scadaIdsFallBackToThePlantNumber()
{
    DBMemory store;
    store.setStation(text("1"), namedStation("a", "21", "31"));
    store.setStation(text("2"), namedStation("b", "0", "32"));
    store.setStation(text("3"), namedStation("c", "x", "y"));
    store.setStation(text("0"), namedStation("d", "24", "34"));
    QCOMPARE(store.stationScadaIds(), (QMap<int, int>{{1, 21}, {2, 32}, {3, 0}}));
}

void tst_KonfexDBMemory::configurations()
{
    DBMemory store;
    const StationConfiguration &empty = store.configStation(5);
    QCOMPARE(&store.configStation(6), &empty);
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
    store.processSubscription(text("#X"), text("L5"), text("7"));
    store.processSubscription(text("X"), text("L6"), text("8"));
    QCOMPARE(store.tag(text("L5")).history(), text("7"));
    QVERIFY(store.tag(text("L5")).actual().isEmpty());
    QCOMPARE(store.tag(text("L6")).actual(), text("8"));
    QCOMPARE(store.tag(text("L6")).tagRef(), text("L6"));
    QCOMPARE(store.tagRef(text("X")), text("L5"));
}

void tst_KonfexDBMemory::tagUpdatesChangeOnlyKnownTagsOutsideXmlMode()
{
    DBMemory store;
    store.processSubscription(text("X"), text("L5"), text("1"));
    store.updateTagRef(text("L5"), text("raw"), text("act"), text("hist"));
    store.updateTagRef(text("L9"), text("raw"), text("act"), text("hist"));
    QCOMPARE(store.tag(text("L5")).raw(), text("raw"));
    QCOMPARE(store.tag(text("L5")).actual(), text("act"));
    QCOMPARE(store.tag(text("L5")).history(), text("hist"));
    QVERIFY(!store.hasTag(text("L9")));

    store.setXmlMode(true);
    store.updateTagRef(text("L5"), text("2"), text("2"), text("2"));
    QCOMPARE(store.tag(text("L5")).actual(), text("act"));
}

void tst_KonfexDBMemory::publishesTheUserAsSystemTags()
{
    DBMemory store;
    // Before the first log-on the level tag reads "0", the name tag nothing.
    QCOMPARE(store.resolveTagName(text("SYSTEM.INLOGNIVO")), text("SYSTEM.INLOGNIVO"));
    QCOMPARE(store.tag(text("SYSTEM.INLOGNIVO")).actual(), text("0"));
    QCOMPARE(store.resolveTagName(text("SYSTEM.MENU.EDIT")), text("SYSTEM.MENU"));
    QCOMPARE(store.tag(text("SYSTEM.MENU")).namePart2(), text("EDIT"));
    QCOMPARE(store.resolveTagName(text("SYSTEM.MENU.EDIT")), text("SYSTEM.MENU"));

    logOn(store, 3);
    store.setUser();
    const TagValueEntry name = store.tag(text("SYSTEM.INLOGNAAM"));
    QCOMPARE(name.actual(), text("admin"));
    QCOMPARE(name.raw(), text("admin"));
    QCOMPARE(name.history(), text("admin"));
    QCOMPARE(name.updateCount(), 1);
    QCOMPARE(store.tag(text("SYSTEM.INLOGNIVO")).actual(), text("3"));
    QCOMPARE(store.tagRef(text("SYSTEM.INLOGNAAM")), text("SYSTEM.INLOGNAAM"));

    // A log-off empties the tags, so the next log-on counts from 1 again.
    store.clear();
    store.setUser();
    QCOMPARE(store.tag(text("SYSTEM.INLOGNAAM")).updateCount(), 1);
}

void tst_KonfexDBMemory::logOffEmptiesEverything()
{
    DBMemory store;
    store.setStation(text("12"), namedStation("Pump", "1", "1"));
    store.setConfigStation(12, StationConfiguration());
    store.setTemplates({{text("LUMA"), {text("A")}}});
    store.setXmlMode(true);
    store.processSubscription(text("X"), text("L5"), text("1"));
    store.clear();
    QVERIFY(!store.hasStation(text("12")));
    QVERIFY(!store.removeConfigStation(12));
    QVERIFY(store.templates().isEmpty());
    QVERIFY(!store.xmlMode());
    QVERIFY(!store.hasTag(text("L5")));
    QVERIFY(store.tagRef(text("X")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_KonfexDBMemory)
#include "tst_konfexdbmemory.moc"
