// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "host/useridsource.h"

#include "answerslots.h"
#include "core/clock.h"
#include "process/instancecounter.h"
#include "storedoubles.h"

#include <QTest>

// Takes a DBMemory store through a session: a fresh store, clock ticks, the user's tags, recorded
// configurations and log-off. Calls to windows are queued, so a test that watches a window lets
// the event loop run before it reads the log. Where a result depends on the time or on the number
// of running programs, a fixed clock or counter takes over, and it is set up before the store
// because the store already uses it while starting.
class tst_DBMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void newStoreHoldsOnlyTheClockTags();
    void clockTicksTheDateOnChangeAndTheTimeEverySecond();
    void clockTickRunsFromItsTimer();
    void setUserPublishesTheUserTags_data();
    void setUserPublishesTheUserTags();
    void offersTheSlotsTheServerLinkCalls();
    void textsFallBackWhenUnknown();
    void defaultReportName_data();
    void defaultReportName();
    void recordsSharedAndOwnConfigurations();
    void logOffEmptiesTheSession();
};

void tst_DBMemory::initTestCase()
{
    useTestCacheLocation();
}

void tst_DBMemory::newStoreHoldsOnlyTheClockTags()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    DBMemory store;
    // No tick has run yet, so both tags and their values come from the constructor.
    QCOMPARE(store.tagCount(), 2);
    const struct
    {
        QString name;
        QString value;
    } expected[] = {{QStringLiteral("SYSTEM.DATUM"), QStringLiteral("05-03-2024")},
                    {QStringLiteral("SYSTEM.TIJD"), QStringLiteral("14:07:09")}};
    for (const auto &tag : expected) {
        const TagEntry entry = store.tagEntry(tag.name);
        QCOMPARE(entry.actualValue(), tag.value);
        QCOMPARE(entry.rawValue(), tag.value);
        QCOMPARE(entry.historyValue(), tag.value);
        // The store itself counts as one user of its clock tags, and each tag serves as its own
        // reference until a server names another.
        QCOMPARE(entry.refCount(), 1);
        QCOMPARE(entry.tagRef(), tag.name);
        QCOMPARE(store.tagForTagRef(tag.name), tag.name);
    }
    QCOMPARE(store.userLevel(), 0);
    QVERIFY(!store.showTreeview());
}

void tst_DBMemory::clockTicksTheDateOnChangeAndTheTimeEverySecond()
{
    // Two seconds before midnight: the first tick changes the time alone, the second changes the
    // date as well.
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
    CallLog log;
    DBMemory store;
    UpdateRecorder window(QStringLiteral("w"), &log);
    store.registerWidgetTags(QStringLiteral("clock"), &window,
                             {QStringLiteral("SYSTEM.DATUM"), QStringLiteral("SYSTEM.TIJD")});

    clock.advanceSeconds(1);
    store.UpdateSeconds();
    clock.advanceSeconds(1);
    store.UpdateSeconds();
    // The window's slots are called through the event queue, so the log stays empty until the
    // events are processed.
    QCoreApplication::processEvents();
    // Three lines for two ticks. The date is missing from the first because it did not change, and
    // at midnight it is sent before the time.
    QCOMPARE(log, (CallLog{QStringLiteral("w tag:SYSTEM.TIJD=23:59:59"),
                           QStringLiteral("w tag:SYSTEM.DATUM=06-03-2024"),
                           QStringLiteral("w tag:SYSTEM.TIJD=00:00:00")}));
    QCOMPARE(store.tagEntry(QStringLiteral("SYSTEM.DATUM")).rawValue(),
             QStringLiteral("06-03-2024"));

    // Emptied at log-off, the clock tags stay away until someone names them again.
    log.clear();
    store.logOff();
    store.UpdateSeconds();
    // The tick after log-off must not bring the clock tags back, so the count is 0 and not 2.
    QCOMPARE(store.tagCount(), 0);
    // Processing the events first makes a call that was queued by mistake show up before the log
    // is checked.
    QCoreApplication::processEvents();
    QVERIFY(log.isEmpty());
}

void tst_DBMemory::clockTickRunsFromItsTimer()
{
    CallLog log;
    DBMemory store;
    UpdateRecorder window(QStringLiteral("w"), &log);
    store.registerWidgetTags(QStringLiteral("clock"), &window, {QStringLiteral("SYSTEM.TIJD")});
    // Nothing calls UpdateSeconds here, so two lines prove that the store's own timer runs and
    // repeats. The window takes the time tag alone, which gives one line a tick.
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), 2, 5000);
}

void tst_DBMemory::setUserPublishesTheUserTags_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QStringList>("groupReferences");
    QTest::addColumn<QStringList>("memberAreas");

    QStringList everyArea;
    for (int area = 1; area <= 60; ++area)
        everyArea.append(QString::number(area));
    // Area 0 needs no group references: all 60 area tags are expected to be 1.
    QTest::newRow("area 0 sees every area") << 0 << QStringList{} << everyArea;
    // Reference 61 lies beyond the last area tag and is dropped. The user's own area 3 is not
    // among the references, so its tag stays 0 too.
    QTest::newRow("area 3 sees its groups")
        << 3 << QStringList{QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("61")}
        << QStringList{QStringLiteral("2"), QStringLiteral("17")};
}

void tst_DBMemory::setUserPublishesTheUserTags()
{
    QFETCH(int, area);
    QFETCH(QStringList, groupReferences);
    QFETCH(QStringList, memberAreas);

    DBMemory store;
    store.user().setName(QStringLiteral("jansen"));
    store.user().setUserLevel(4);
    store.user().setArea(area);
    store.user().addGroupReferences(groupReferences);
    // The user has to be filled in before this call, which copies the name, level, area and
    // memberships into tags.
    store.setUser();

    QCOMPARE(store.tagEntry(QStringLiteral("SYSTEM.INLOGNAAM")).actualValue(),
             QStringLiteral("jansen"));
    QCOMPARE(store.tagEntry(QStringLiteral("SYSTEM.INLOGNIVO")).rawValue(), QStringLiteral("4"));
    QCOMPARE(store.tagEntry(QStringLiteral("SYSTEM.GEBIED")).historyValue(), QString::number(area));
    for (int number = 1; number <= 60; ++number) {
        // Each area number has a tag whether or not the user belongs to it, so a picture can test
        // for "0" as well as "1".
        const TagEntry entry = store.tagEntry(QStringLiteral("SYSTEM.GEBIEDNR%1").arg(number));
        const QString expected = memberAreas.contains(QString::number(number))
                                     ? QStringLiteral("1")
                                     : QStringLiteral("0");
        QCOMPARE(entry.actualValue(), expected);
        QCOMPARE(entry.refCount(), 1);
    }
    QVERIFY(!store.hasTag(QStringLiteral("SYSTEM.GEBIEDNR61")));
    // The two clock tags, then the name, level and area tags and 60 numbered area tags.
    QCOMPARE(store.tagCount(), 2 + 63);

    // Publishing again takes the tags once more instead of replacing them, so the reference count
    // goes from 1 to 2.
    store.setUser();
    QCOMPARE(store.tagEntry(QStringLiteral("SYSTEM.GEBIEDNR60")).refCount(), 2);
}

void tst_DBMemory::offersTheSlotsTheServerLinkCalls()
{
    // An empty list means that none of the slots expected for these numbers is missing. Slots
    // called by name are not checked by the compiler, so a renamed one would show only at run
    // time.
    QCOMPARE(
        missingAnswerSlots(DBMemory::staticMetaObject, {104, 106, 259}, AnswerReceiver::DataStore),
        QStringList());
    const QMetaObject &meta = DBMemory::staticMetaObject;
    // The lookup compares normalised signatures, which is why the parameters are written without
    // const, reference signs or blanks.
    for (const char *signature : {"setUser()", "setAlarmPrioDescription(QString,QString)"})
        QVERIFY2(meta.indexOfMethod(signature) >= 0, signature);

    // The link asks the store for the user's number through its typed face.
    DBMemory store;
    store.user().setId(17);
    // The cast goes through the meta-object system and gives null if the store does not declare
    // this interface there.
    const auto *users = qobject_cast<UserIdSource *>(&store);
    QVERIFY(users);
    QCOMPARE(users->userId(), quint16(17));
    // Called by name, so this also fails if the function is no longer a slot or otherwise
    // invokable.
    QVERIFY(
        QMetaObject::invokeMethod(&store, "setMissingValue", Q_ARG(QString, QStringLiteral("?"))));
    QCOMPARE(store.missingValue(), QStringLiteral("?"));
}

void tst_DBMemory::textsFallBackWhenUnknown()
{
    DBMemory store;
    // An unknown priority is shown as its own key, so a caller always has a text to display.
    QCOMPARE(store.alarmPrioDescription(QStringLiteral("A1")), QStringLiteral("A1"));
    store.setAlarmPrioDescription(QStringLiteral("A1"), QStringLiteral("Urgent"));
    // A second description for the same key replaces the first.
    store.setAlarmPrioDescription(QStringLiteral("A1"), QStringLiteral("Very urgent"));
    QCOMPARE(store.alarmPrioDescription(QStringLiteral("A1")), QStringLiteral("Very urgent"));
    store.clearAlarmPrioDescriptions();
    QCOMPARE(store.alarmPrioDescription(QStringLiteral("A1")), QStringLiteral("A1"));

    // Unlike a priority, an unknown map key gives an empty text and not the key itself.
    QCOMPARE(store.mapInfo(QStringLiteral("k")), QString());
    store.setMapInfo(QStringLiteral("k"), QStringLiteral("text"));
    QCOMPARE(store.mapInfo(QStringLiteral("k")), QStringLiteral("text"));
}

void tst_DBMemory::defaultReportName_data()
{
    QTest::addColumn<QStringList>("personal");
    QTest::addColumn<QStringList>("shared");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasDefault");

    const QString shared = QStringLiteral("*005_Standaard Rapport");
    // Even without a stored report a name comes back: the shared default with a bar at its end.
    // hasDefaultReport tells this case from a real one.
    QTest::newRow("neither") << QStringList{} << QStringList{} << shared + QLatin1Char('|')
                             << false;
    QTest::newRow("shared") << QStringList{} << QStringList{shared} << shared << true;
    // The user's own report wins over the shared one. It is found as a part of the stored name,
    // ignoring case, and the answer is the standard name without the star, not the stored
    // "x_005_standaard rapport".
    QTest::newRow("personal first")
        << QStringList{QStringLiteral("x_005_standaard rapport")} << QStringList{shared}
        << QStringLiteral("005_Standaard Rapport") << true;
}

void tst_DBMemory::defaultReportName()
{
    QFETCH(QStringList, personal);
    QFETCH(QStringList, shared);
    QFETCH(QString, name);
    QFETCH(bool, hasDefault);

    DBMemory store;
    store.user().addReportConfigurations(personal);
    store.reportConfigurations().add(shared);
    QCOMPARE(store.defaultReportName(5), name);
    QCOMPARE(store.hasDefaultReport(5), hasDefault);
}

void tst_DBMemory::recordsSharedAndOwnConfigurations()
{
    DBMemory store;
    using Kind = ConfigurationNames::Kind;
    // The leading star decides where a name goes: with it to the store's shared list, without it
    // to the user's own list.
    store.recordConfiguration(Kind::Trend, QStringLiteral("*012_Flow"));
    store.recordConfiguration(Kind::Trend, QStringLiteral("012_Level"));
    store.recordConfiguration(Kind::Report, QStringLiteral("*012_Daily|p=1"));
    store.recordConfiguration(Kind::Report, QStringLiteral("012_Week"));
    // A name without a station part is not recorded.
    store.recordConfiguration(Kind::Trend, QStringLiteral("Weekrapport"));
    // A star alone in front of the separator names no station either.
    store.recordConfiguration(Kind::Report, QStringLiteral("*_Month"));

    QCOMPARE(store.trendConfigurations().names(), QStringList{QStringLiteral("*012_Flow")});
    QCOMPARE(store.user().trendConfigurations(), QStringList{QStringLiteral("012_Level")});
    // The part after the bar is kept in the list, although a search does not need it.
    QCOMPARE(store.reportConfigurations().names(), QStringList{QStringLiteral("*012_Daily|p=1")});
    QCOMPARE(store.user().reportConfigurations(), QStringList{QStringLiteral("012_Week")});
    QVERIFY(store.configurationExists(Kind::Trend, QStringLiteral("*012_FLOW")));
    QVERIFY(store.configurationExists(Kind::Trend, QStringLiteral("012_level")));
    // The star takes part in the comparison, so the user's own "012_Level" does not make a shared
    // "*012_Level" exist.
    QVERIFY(!store.configurationExists(Kind::Trend, QStringLiteral("*012_Level")));
    QVERIFY(store.configurationExists(Kind::Report, QStringLiteral("*012_Daily")));
    QVERIFY(store.configurationExists(Kind::Report, QStringLiteral("012_WEEK")));
    // The searched text has to be a part of the recorded name, not the other way round: "012_Week"
    // does not contain the star.
    QVERIFY(!store.configurationExists(Kind::Report, QStringLiteral("*012_Week")));
}

void tst_DBMemory::logOffEmptiesTheSession()
{
    // With two instances counted, the first log-off has to leave the shared cache alone.
    FixedInstanceCounter instances(2);
    DBMemory store;
    QVERIFY(store.writeCachedFile(QStringLiteral("kept.tof"), true, "x"));
    // From here on the session state gets values that differ from those of a new store, so that
    // the checks after log-off can tell a reset from a value that was never set.
    store.user().setUserLevel(3);
    store.setVersionConflict(true);
    store.setTarnelDllServer(true);
    store.setStationGroupRights(true);
    store.setStation(QStringLiteral("7"), StationEntry());
    store.trendConfigurations().add(QStringLiteral("t"));
    store.reportConfigurations().add(QStringLiteral("r"));
    store.setMissingValue(QStringLiteral("?"));
    store.setMapInfo(QStringLiteral("k"), QStringLiteral("v"));
    store.setAlarmPrioDescription(QStringLiteral("1"), QStringLiteral("d"));
    store.setAccountTypes({{1, UserAccountType()}});
    store.setGroupMap({{1, GroupRecord()}});
    CallLog log;
    UpdateRecorder window(QStringLiteral("w"), &log);
    // Registering the window also makes the store hold tag X, so log-off has both a tag and a
    // subscription to clear.
    store.registerWidgetTags(QStringLiteral("c"), &window, {QStringLiteral("X")});

    store.logOff();
    QCOMPARE(store.userLevel(), 0);
    // This test never sets the map position or the zoom level; these are the values a user has
    // after log-off.
    QCOMPARE(store.user().latitude(), 51.774346);
    QCOMPARE(store.user().longitude(), 4.630651);
    QCOMPARE(store.user().zoomLevel(), 7);
    QVERIFY(!store.versionConflict() && !store.tarnelDllServer() && !store.stationGroupRights());
    QVERIFY(store.stations().isEmpty() && store.groups().isEmpty());
    QVERIFY(store.accountTypes().isEmpty());
    QVERIFY(store.trendConfigurations().names().isEmpty());
    QVERIFY(store.reportConfigurations().names().isEmpty());
    QCOMPARE(store.missingValue(), QString());
    QCOMPARE(store.mapInfo(QStringLiteral("k")), QString());
    QCOMPARE(store.alarmPrioDescription(QStringLiteral("1")), QStringLiteral("1"));
    // The clock tags go as well, so the store ends emptier than a new one, which holds two.
    QCOMPARE(store.tagCount(), 0);
    QVERIFY(!store.hasTagRef(QStringLiteral("SYSTEM.TIJD")));
    QVERIFY(store.windowsForTag(QStringLiteral("X")).isEmpty());
    QVERIFY2(store.isFileCached(QStringLiteral("kept.tof")), "another instance runs");

    // Now this program counts as the only one, and a second log-off, on an already empty session,
    // clears the cached files.
    instances.setCount(1);
    store.logOff();
    QVERIFY(!store.isFileCached(QStringLiteral("kept.tof")));
}

QTEST_GUILESS_MAIN(tst_DBMemory)
#include "tst_dbmemory.moc"
