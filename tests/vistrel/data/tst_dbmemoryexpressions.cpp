// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "data/expressionengine.h"

#include "storedoubles.h"
#include "testtext.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

namespace {

// Follows an expression from its text to its result. References marked with @ are first completed
// for a station, a picture instance and the logged-in user, then replaced by tag values, and the
// outcome is run as a script or returned as text. The tests cover each stage alone and then the
// whole, including tags that change between two evaluations and a script that does not end. The id
// set here appears in completed names as U5.
constexpr int loggedInUserId = 5;

} // namespace

class tst_DBMemoryExpressions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void expandsReferencesForOneStationAndInstance_data();
    void expandsReferencesForOneStationAndInstance();
    void readsActualAndHistoryValues();
    void evaluatesExpressions_data();
    void evaluatesExpressions();
    void laterEvaluationsFollowTheTagsThatComeAndGo();
    void runawayExpressionLetsTheDisplayGoOn();
};

void tst_DBMemoryExpressions::initTestCase()
{
    useTestCacheLocation();
}

void tst_DBMemoryExpressions::expandsReferencesForOneStationAndInstance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<QStringList>("listed");

    // XXX stands for the station, here 012.
    QTest::newRow("station placeholder")
        << s("@COM.XXX.AVB>0") << s("@COM.012.AVB>0") << QStringList{s("COM.012.AVB")};
    // The instance P1 is added behind the name, so two instances of one picture do not share a
    // local tag.
    QTest::newRow("local name gets the instance")
        << s("@LOCAL.X+1") << s("@LOCAL.X.P1+1") << QStringList{s("LOCAL.X.P1")};
    QTest::newRow("user, any case, at the end")
        << s("@user.A") << s("@U5.A") << QStringList{s("U5.A")};
    QTest::newRow("user, mixed case, within the text")
        << s("@uSeR.A+1") << s("@U5.A+1") << QStringList{s("U5.A")};
    // USE and US are only the beginning of the user mark and stay ordinary names.
    QTest::newRow("part of the user mark is no mark")
        << s("@A.USE+@US") << s("@A.USE+@US") << QStringList{s("A.USE"), s("US")};
    // An @ directly behind a name is dropped and the name goes on, so "@A@B" becomes the single
    // tag AB. The dollar sign belongs to the name.
    QTest::newRow("several, with $ and a dropped @")
        << s("@A@B*@$C/2") << s("@AB*@$C/2") << QStringList{s("AB"), s("$C")};
    // The blank ends the name within the text, and there only the upper-case XXX is replaced. The
    // next row has the same name at the very end, where case does not matter.
    QTest::newRow("placeholder in the text matches its case only")
        << s("@COM.xxx.AVB ") << s("@COM.xxx.AVB ") << QStringList{s("COM.xxx.AVB")};
    QTest::newRow("placeholder at the end matches any case")
        << s("@COM.xxx.AVB") << s("@COM.012.AVB") << QStringList{s("COM.012.AVB")};
    // At the end of the text this name is left out of the list but still registered, which the
    // test checks separately.
    QTest::newRow("login name at the end is not listed")
        << s("@SYSTEM.INLOGNAAM") << s("@SYSTEM.INLOGNAAM") << QStringList{};
    QTest::newRow("login name followed by a blank is listed")
        << s("@SYSTEM.INLOGNAAM ") << s("@SYSTEM.INLOGNAAM ") << QStringList{s("SYSTEM.INLOGNAAM")};
    QTest::newRow("date at the end is listed")
        << s("@SYSTEM.DATUM") << s("@SYSTEM.DATUM") << QStringList{s("SYSTEM.DATUM")};
    // With no name behind it the sign disappears from the text, while "@ +1" in the next row keeps
    // it and lists an empty name.
    QTest::newRow("lone @ at the end is lost") << s("x@") << s("x") << QStringList{};
    QTest::newRow("empty name in the text is kept")
        << s("@ +1") << s("@ +1") << QStringList{QString()};
}

void tst_DBMemoryExpressions::expandsReferencesForOneStationAndInstance()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    QFETCH(QStringList, listed);

    DBMemory store;
    store.user().setId(loggedInUserId);
    QCOMPARE(store.expandTagReferences(text, s("012"), s("P1")), expanded);
    // Asking without a list has to come first: the later call registers tags, and this count could
    // no longer show that the first one did not.
    QCOMPARE(store.tagCount(), 2); // without a list nothing is registered: the clock tags only

    QStringList names;
    QCOMPARE(store.expandTagReferences(text, s("012"), s("P1"), &names), expanded);
    QCOMPARE(names, listed);
    for (const QString &name : names)
        QVERIFY2(store.tagEntry(name).refCount() >= 1, qPrintable(name));
    if (text == s("@SYSTEM.INLOGNAAM"))
        QVERIFY2(store.hasTag(s("SYSTEM.INLOGNAAM")), "registered though not listed");

    // Completing alone takes nothing and says what would be taken.
    DBMemory completing;
    completing.user().setId(loggedInUserId);
    QStringList taken;
    QStringList completedListed;
    QCOMPARE(completing.completeTagReferences(text, s("012"), s("P1"), taken, completedListed),
             expanded);
    QCOMPARE(completedListed, listed);
    QCOMPARE(completing.tagCount(), 2);
    // The set visits a name once even if it was taken several times, and count then gives how
    // often. The clock already holds SYSTEM.DATUM once, so taking it once must give 2 in the first
    // store against 1 here.
    for (const QString &name : QSet<QString>(taken.cbegin(), taken.cend()))
        QCOMPARE(store.tagEntry(name).refCount(),
                 completing.tagEntry(name).refCount() + taken.count(name));
}

void tst_DBMemoryExpressions::readsActualAndHistoryValues()
{
    DBMemory store;
    // Each entry reads tag, reference and value, separated by bars.
    store.processSubscription(QStringList{s("X|R1|7"), s("#H|R2|3"), s("A.B.C|A.B.C|9")});
    TagEntry held = store.tagEntry(s("X"));
    bool valid = false;
    QCOMPARE(store.getTagValue(s("@X"), &valid), s("7"));
    QVERIFY(valid);
    // No tag is held as "#X", so the history value of X is given.
    QCOMPARE(store.getTagValue(s("#X")), held.historyValue());
    QCOMPARE(store.getTagValue(s("#H"), &valid), s("3")); // held only under its "#" name
    QCOMPARE(store.getTagValue(s("A.B.C"), &valid), s("9"));
    QVERIFY2(!valid, "the server named the reference after the tag: unknown to it");
    // An unknown tag gives this text and not an empty one, which is why it also turns up in the
    // results of expressions below.
    QCOMPARE(store.getTagValue(s("Y"), &valid), s("No data"));
    QVERIFY(!valid);
}

void tst_DBMemoryExpressions::evaluatesExpressions_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("error");

    const QStringList sevenA{s("A=7")};
    // A comparison gives "1" or "0", not true or false.
    QTest::newRow("comparison holds") << sevenA << s("@A>5") << 0 << s("1") << false;
    QTest::newRow("missing tag") << QStringList{} << s("@A>5") << 0 << s("0") << true;
    QTest::newRow("empty value counts as 0")
        << QStringList{s("A=")} << s("@A>5") << 0 << s("0") << false;
    // Mode 1 stops after the values are filled in, so "4*2" is not worked out to 8.
    QTest::newRow("substitution only")
        << QStringList{s("A=4")} << s("@A*2") << 1 << s("4*2") << false;
    QTest::newRow("substitution of a missing tag")
        << QStringList{} << s("@A kW") << 1 << s("No data kW") << true;
    QTest::newRow("empty value substituted as 0")
        << QStringList{s("A=")} << s("[@A]") << 1 << s("[0]") << false;
    QTest::newRow("number") << QStringList{} << s("5/2") << 0 << s("2.5") << false;
    // A result that is not a number becomes "0" and is not reported as an error.
    QTest::newRow("not a number") << QStringList{} << s("0/0") << 0 << s("0") << false;
    QTest::newRow("syntax error") << sevenA << s("@A >") << 0 << s("0") << true;
    // The expression itself is well formed and the syntax error arises while it runs, yet it gives
    // the same "0" and error as the row above.
    QTest::newRow("syntax error the script builds")
        << QStringList{} << s("eval('1 +')") << 0 << s("0") << true;
    // Here the error flag stays false, so a caller sees the failure only in the text.
    QTest::newRow("other script errors are their text")
        << QStringList{} << s("nothing") << 0 << s("ReferenceError: nothing is not defined")
        << false;
    // The value takes part as a text, so the plus sign joins it with 1. Pasted into the script as
    // code, it would start an endless loop.
    QTest::newRow("a value that looks like code stays a value")
        << QStringList{s("A=1);while(1){}")} << s("@A+1") << 0 << s("1);while(1){}1") << false;
    QTest::newRow("history value") << QStringList{s("#H=12")} << s("@#H/4") << 0 << s("3") << false;
}

void tst_DBMemoryExpressions::evaluatesExpressions()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, expression);
    QFETCH(int, mode);
    QFETCH(QString, result);
    QFETCH(bool, error);

    DBMemory store;
    holdTags(store, tags);
    // Starts as the opposite of the expected flag, so the test fails if the evaluation leaves it
    // untouched.
    bool failed = !error;
    QCOMPARE(store.evaluateExpression(expression, mode, &failed), result);
    QCOMPARE(failed, error);
}

void tst_DBMemoryExpressions::laterEvaluationsFollowTheTagsThatComeAndGo()
{
    // The same text evaluated again after its tag came, changed, went and another tag took the
    // place it was held in.
    DBMemory store;
    const QString expression = s("@X+1");
    bool failed = false;
    // The missing tag counts as the text "No data", and the plus sign joins the 1 to it.
    QCOMPARE(store.evaluateExpression(expression, 0, &failed), s("No data1"));
    QVERIFY(failed);
    store.processSubscription(QStringList{s("X|R1|7")});
    // The value 7 counts as a number now, so the same plus sign adds.
    QCOMPARE(store.evaluateExpression(expression, 0, &failed), s("8"));
    QVERIFY(!failed);
    // Updates name the server's reference, R1, and not the tag X.
    store.updateTags({s("R1|20|20|20")});
    QCOMPARE(store.evaluateExpression(expression, 0, &failed), s("21"));
    QString tag = s("X");
    QString tagRef;
    QVERIFY(store.releaseTag(tag, tagRef));
    store.processSubscription(QStringList{s("Y|R2|100")});
    // Y holds 100 by now. A result of 101 would mean that the expression still reads the place X
    // once had.
    QCOMPARE(store.evaluateExpression(expression, 0, &failed), s("No data1"));
    QVERIFY(failed);
    QCOMPARE(store.evaluateExpression(s("@Y+1"), 0, &failed), s("101"));
    // X itself is gone, so this reads the tag held under the name with the #, which gives 5 times
    // 2.
    store.processSubscription(QStringList{s("#X|R3|5")});
    QCOMPARE(store.evaluateExpression(s("@#X*2"), 0, &failed), s("10"));
    QVERIFY(!failed);
}

void tst_DBMemoryExpressions::runawayExpressionLetsTheDisplayGoOn()
{
    // The script may run for 50 ms, while the test allows 2 seconds in all, so that a slow machine
    // does not make it fail.
    constexpr int limitMs = 50;
    constexpr int slackMs = 2000;
    DBMemory store;
    store.expressionEngine().setTimeLimit(limitMs);
    holdTags(store, {s("A=1")});

    QElapsedTimer clock;
    clock.start();
    bool error = false;
    // A is 1 and nothing in the loop changes it, so only the time limit can end the script. The
    // result is then "0" with the error flag set.
    QCOMPARE(store.evaluateExpression(s("while (@A > 0) {} 1"), 0, &error), s("0"));
    QVERIFY(error);
    QVERIFY(clock.elapsed() < slackMs);
    // The interruption must not stick to the engine: the next expression runs normally and clears
    // the flag.
    QCOMPARE(store.evaluateExpression(s("@A + 1"), 0, &error), s("2"));
    QVERIFY(!error);
}

QTEST_GUILESS_MAIN(tst_DBMemoryExpressions)
#include "tst_dbmemoryexpressions.moc"
