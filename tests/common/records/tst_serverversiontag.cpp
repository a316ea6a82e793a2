// Copyright (c) Vistrel developers
#include "records/serverversiontag.h"

#include "testtext.h"

#include <QTest>

/// The version tag of the log-on answer as both programs read it.
class tst_ServerVersionTag : public QObject
{
    Q_OBJECT
private slots:
    void readsTheTag_data();
    void readsTheTag();
    void offersTheUpdateOnlyToAUserWhoMayInstallItAtTheOwnLogOn();
};

void tst_ServerVersionTag::readsTheTag_data()
{
    // A tag is version, update flag and server kind, separated by bars; the last two may be
    // missing.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("conflict"); // with "Release 7.2.1"
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("tarnelDll");
    QTest::newRow("version alone")
        << s("Release 7.2.1") << s("Release 7.2.1") << false << false << false;
    // Letter case does not matter for the conflict, but version() returns the text as it was sent.
    QTest::newRow("version in other letters")
        << s("release 7.2.1") << s("release 7.2.1") << false << false << false;
    QTest::newRow("other version")
        << s("Release 7.3.0||") << s("Release 7.3.0") << true << false << false;
    // The kind counts in the third place alone. Without bars the whole tag is the version, which
    // then conflicts.
    QTest::newRow("kind alone is a version")
        << s("TARNELDLL") << s("TARNELDLL") << true << false << false;
    QTest::newRow("all three") << s("Release 7.3.0|1|TARNELDLL") << s("Release 7.3.0") << true
                               << true << true;
    QTest::newRow("kind in other letters")
        << s("Release 7.2.1||tarneldll") << s("Release 7.2.1") << false << false << true;
    QTest::newRow("two parts") << s("Release 7.2.1|1") << s("Release 7.2.1") << false << true
                               << false;
    // The flag is compared as a number, so 01 and +1 both equal 1.
    QTest::newRow("flag as a decimal number")
        << s("Release 7.2.1|01|") << s("Release 7.2.1") << false << true << false;
    QTest::newRow("flag with its sign")
        << s("Release 7.2.1|+1|") << s("Release 7.2.1") << false << true << false;
    // A flag other than 1 offers nothing: 2 is not taken as a general yes, and a word is no
    // number.
    QTest::newRow("flag 2") << s("Release 7.2.1|2|") << s("Release 7.2.1") << false << false
                            << false;
    QTest::newRow("flag not a number")
        << s("Release 7.2.1|yes|") << s("Release 7.2.1") << false << false << false;
    // The kind must match as a whole, apart from letter case; a beginning of it is not enough.
    QTest::newRow("other kind") << s("Release 7.2.1||TARNEL") << s("Release 7.2.1") << false
                                << false << false;
    // A fourth part is ignored and does not spoil the third.
    QTest::newRow("parts beyond the third")
        << s("Release 7.2.1|1|TARNELDLL|x") << s("Release 7.2.1") << false << true << true;
    // An empty version is still compared, so it conflicts, and the flag after it is read as usual.
    QTest::newRow("empty version") << s("|1|") << QString() << true << true << false;
}

void tst_ServerVersionTag::readsTheTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, version);
    QFETCH(bool, conflict);
    QFETCH(bool, update);
    QFETCH(bool, tarnelDll);
    // The constructor gets the whole tag; the four questions below are put to the same object, so
    // one row covers all parts together.
    const ServerVersionTag read(tag);
    QCOMPARE(read.version(), version);
    QCOMPARE(read.conflictsWith(s("Release 7.2.1")), conflict);
    QCOMPARE(read.offersUpdate(), update);
    QCOMPARE(read.isTarnelDllServer(), tarnelDll);
}

void tst_ServerVersionTag::offersTheUpdateOnlyToAUserWhoMayInstallItAtTheOwnLogOn()
{
    // The flag in the tag is necessary but not sufficient: both arguments must be true as well.
    // The next checks switch off one condition at a time, the last of them the flag.
    const ServerVersionTag offered(s("Release 7.3.0|1|"));
    QVERIFY(offered.offersUpdateTo(true, true));
    QVERIFY(!offered.offersUpdateTo(false, true));
    QVERIFY(!offered.offersUpdateTo(true, false));
    QVERIFY(!ServerVersionTag(s("Release 7.3.0|0|")).offersUpdateTo(true, true));
}

// No application object is created, as these tests need neither an event loop nor a GUI.
QTEST_APPLESS_MAIN(tst_ServerVersionTag)
#include "tst_serverversiontag.moc"
