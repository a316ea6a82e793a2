// Copyright (c) Vistrel developers
#include "data/expressionengine.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(ExpressionEngine::Status)

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

ExpressionEngine::Result run(ExpressionEngine &engine, const QString &expression,
                             const QStringList &values = {})
{
    return engine.run(*engine.prepare(expression), values);
}

} // namespace

class tst_ExpressionEngine : public QObject
{
    Q_OBJECT
private slots:
    void runsWithTagValuesAsValues_data();
    void runsWithTagValuesAsValues();
    void refusesWhatCannotRun_data();
    void refusesWhatCannotRun();
    void interruptsARunawayAndNeverRunsItAgain();
    void syntaxCheckRunsNothing();
    void expressionsShareOneGlobalObject();
    void offersNoHostObjects();
};

void tst_ExpressionEngine::runsWithTagValuesAsValues_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("result");

    QTest::newRow("comparison is 1 or 0")
        << s("@A>5 && @B<3") << QStringList{s("7"), s("1")} << s("1");
    QTest::newRow("arithmetic") << s("(@A+@B)*@C") << QStringList{s("1.5"), s("2"), s("-2")}
                                << s("-7");
    QTest::newRow("code in a value is text")
        << s("@A+1") << QStringList{s("1);while(1){}")} << s("1);while(1){}1");
    QTest::newRow("quotes in a value are text")
        << s("\"@A\"") << QStringList{s("\"); x = 1; (\"")} << s("\"); x = 1; (\"");
    QTest::newRow("reference inside a quoted text")
        << s("\"@A\" == 'ON' ? 'pump @B on' : 'off'") << QStringList{s("ON"), s("P1")}
        << s("pump P1 on");
    QTest::newRow("quoted number stays text") << s("\"@A\" + 1") << QStringList{s("2")} << s("21");
    QTest::newRow("time of day is text")
        << s("typeof @A") << QStringList{s("12:30:00")} << s("string");
    QTest::newRow("boolean texts are booleans")
        << s("@A === true") << QStringList{s("true")} << s("1");
    QTest::newRow("negative value after a minus")
        << s("@A-@B") << QStringList{s("3"), s("-5")} << s("8");
    QTest::newRow("trailing line comment") << s("@A*2 // doubled") << QStringList{s("4")} << s("8");
    QTest::newRow("statements give the last value")
        << s("var doubled = @A * 2; doubled + 1;") << QStringList{s("4")} << s("9");
    QTest::newRow("runtime error is its text")
        << s("nothingHere + 1") << QStringList{} << s("ReferenceError: nothingHere is not defined");
    QTest::newRow("not a number") << s("0/0") << QStringList{} << s("NaN");
}

void tst_ExpressionEngine::runsWithTagValuesAsValues()
{
    QFETCH(QString, expression);
    QFETCH(QStringList, values);
    QFETCH(QString, result);

    ExpressionEngine engine;
    const ExpressionEngine::Result outcome = run(engine, expression, values);
    QCOMPARE(outcome.status, ExpressionEngine::Status::Done);
    QCOMPARE(outcome.text, result);
    QCOMPARE(run(engine, s("typeof x")).text, s("undefined")); // no value ran as code
}

void tst_ExpressionEngine::refusesWhatCannotRun_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<ExpressionEngine::Status>("status");

    QTest::newRow("syntax error") << s("1 +") << ExpressionEngine::Status::SyntaxError;
    QTest::newRow("closing a wrapper early")
        << s("1); ran = 1; (1") << ExpressionEngine::Status::SyntaxError;
    QTest::newRow("escaping a function body")
        << s("1};ran=1;function f(){") << ExpressionEngine::Status::SyntaxError;
    QTest::newRow("over the length cap")
        << s("ran = 1 + 2 + 3 + 4 + 5 + 6") << ExpressionEngine::Status::TooLong;
}

void tst_ExpressionEngine::refusesWhatCannotRun()
{
    QFETCH(QString, expression);
    QFETCH(ExpressionEngine::Status, status);

    ExpressionEngine engine;
    engine.setMaximumLength(24);
    QCOMPARE(run(engine, expression).status, status);
    QCOMPARE(run(engine, s("typeof ran")).text, s("undefined"));
}

void tst_ExpressionEngine::interruptsARunawayAndNeverRunsItAgain()
{
    constexpr int limitMs = 50;
    constexpr int slackMs = 2000; // a loaded machine may start the watchdog late
    ExpressionEngine engine;
    engine.setTimeLimit(limitMs);
    const auto runaway = engine.prepare(s("while (@A > 0) {}"));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(engine.run(*runaway, {s("1")}).status, ExpressionEngine::Status::Interrupted);
    QVERIFY(clock.elapsed() >= limitMs - 1);
    QVERIFY(clock.elapsed() < slackMs);

    QCOMPARE(run(engine, s("@A + 1"), {s("1")}).text, s("2"));
    clock.restart();
    QCOMPARE(engine.run(*runaway, {s("0")}).status, ExpressionEngine::Status::Interrupted);
    QVERIFY(clock.elapsed() < limitMs);

    // A result whose text form loops is stopped as well.
    const ExpressionEngine::Result looping =
        run(engine, s("({ toString: function () { for (;;) {} } })"));
    QCOMPARE(looping.status, ExpressionEngine::Status::Interrupted);
}

void tst_ExpressionEngine::syntaxCheckRunsNothing()
{
    ExpressionEngine engine;
    QString reason;
    QVERIFY(engine.checkSyntax(s("ran = 1, @A * 2")));
    QVERIFY(engine.checkSyntax(s("ran = 1; if (@A) { 2 } else { 3 }")));
    QVERIFY(!engine.checkSyntax(s("ran = 1; )"), &reason));
    QVERIFY2(reason.contains(s("SyntaxError")), qPrintable(reason));
    engine.setMaximumLength(4);
    QVERIFY(!engine.checkSyntax(s("ran = 1"), &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(run(engine, s("ran")).text, s("ReferenceError: ran is not defined"));
}

void tst_ExpressionEngine::expressionsShareOneGlobalObject()
{
    ExpressionEngine engine;
    QCOMPARE(run(engine, s("total = @A"), {s("4")}).text, s("4"));
    QCOMPARE(run(engine, s("var other = 2;")).text, s("undefined"));
    QCOMPARE(run(engine, s("total * other")).text, s("8"));
    engine.clear(); // forgets compiled expressions, not the script's state
    QCOMPARE(run(engine, s("total")).text, s("4"));
}

void tst_ExpressionEngine::offersNoHostObjects()
{
    ExpressionEngine engine;
    const QString probe = s("[typeof console, typeof print, typeof Qt, typeof XMLHttpRequest, "
                            "typeof require, typeof gc, typeof qsTr, typeof importScripts]"
                            ".join(' ')");
    QCOMPARE(run(engine, probe).text, s("undefined").repeated(8).replace(s("du"), s("d u")));
}

QTEST_GUILESS_MAIN(tst_ExpressionEngine)
#include "tst_expressionengine.moc"
