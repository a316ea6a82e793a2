// Copyright (c) Vistrel developers
#include "data/expressionengine.h"
#include "testtext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

// Runs script expressions through ExpressionEngine and checks the status and result text that come
// back. Most tests go through the run() helper, which prepares an expression and runs it with a
// list of tag values, while the runaway test keeps one prepared expression for two runs. Each test
// function, and each row of a data table, builds its own engine, so state passes only between runs
// inside one function. Two tests compare a shortcut with the full script, others check that a run
// leaves no trace, ends in time and sees no host objects. The metatype declaration lets Status be
// a column of a data table.
Q_DECLARE_METATYPE(ExpressionEngine::Status)

namespace {

// Dereferences what prepare() returns without a check, so prepare() must return an object even for
// an expression that is too long or does not parse; the refusal then shows as the status of run().
// Values go in by position. Surplus values do no harm: the leak probes pass one even where there
// is no reference.
ExpressionEngine::Result run(ExpressionEngine &engine, const QString &expression,
                             const QStringList &values = {})
{
    return engine.run(*engine.prepare(expression), values);
}

} // namespace

// Qt Test pairs a slot with its table by name: the slot ending in _data fills the rows, then the
// slot without the suffix runs once per row. Rename both together, or the test finds no data.
class tst_ExpressionEngine : public QObject
{
    Q_OBJECT
private slots:
    void runsWithTagValuesAsValues_data();
    void runsWithTagValuesAsValues();
    void aBareReferenceGivesWhatTheScriptGives();
    void arithmeticAndLogicGiveWhatTheScriptGives();
    void refusesWhatCannotRun_data();
    void refusesWhatCannotRun();
    void interruptsARunawayAndNeverRunsItAgain();
    void syntaxCheckRunsNothing();
    void noExpressionChangesWhatTheNextSees_data();
    void noExpressionChangesWhatTheNextSees();
    void unboundedBuiltInsEndWithinTheLimit_data();
    void unboundedBuiltInsEndWithinTheLimit();
    void offersNoHostObjects();
};

void tst_ExpressionEngine::runsWithTagValuesAsValues_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("result");

    // 7>5 and 1<3 both hold, and the resulting true is reported as the text 1.
    QTest::newRow("comparison is 1 or 0")
        << s("@A>5 && @B<3") << QStringList{s("7"), s("1")} << s("1");
    QTest::newRow("arithmetic") << s("(@A+@B)*@C") << QStringList{s("1.5"), s("2"), s("-2")}
                                << s("-7");
    // The value is no number, so + joins texts and the result is the value followed by 1. Pasted
    // into the source, it would start an endless loop.
    QTest::newRow("code in a value is text")
        << s("@A+1") << QStringList{s("1);while(1){}")} << s("1);while(1){}1");
    QTest::newRow("quotes in a value are text")
        << s("\"@A\"") << QStringList{s("\"); x = 1; (\"")} << s("\"); x = 1; (\"");
    // References are also filled in inside quotes, of either kind: "ON" equals 'ON', so the first
    // branch is taken and P1 lands in the middle of its text.
    QTest::newRow("reference inside a quoted text")
        << s("\"@A\" == 'ON' ? 'pump @B on' : 'off'") << QStringList{s("ON"), s("P1")}
        << s("pump P1 on");
    // Quotes around a reference make it text even if the value looks like a number, so "2" + 1
    // joins to 21 instead of adding up to 3.
    QTest::newRow("quoted number stays text") << s("\"@A\" + 1") << QStringList{s("2")} << s("21");
    QTest::newRow("time of day is text")
        << s("typeof @A") << QStringList{s("12:30:00")} << s("string");
    // A value with a group separator is no number: it stays the text it is.
    QTest::newRow("group separator is text")
        << s("typeof @A + (@B + 1)") << QStringList{s("1,500"), s("1e3")} << s("string1001");
    QTest::newRow("boolean texts are booleans")
        << s("@A === true") << QStringList{s("true")} << s("1");
    // 3 minus -5 is 8. Pasting the values as text would give 3--5, which is a syntax error.
    QTest::newRow("negative value after a minus")
        << s("@A-@B") << QStringList{s("3"), s("-5")} << s("8");
    // Anything put behind the expression on the same line would become part of its comment, a
    // closing bracket for instance.
    QTest::newRow("trailing line comment") << s("@A*2 // doubled") << QStringList{s("4")} << s("8");
    QTest::newRow("statements give the last value")
        << s("var doubled = @A * 2; doubled + 1;") << QStringList{s("4")} << s("9");
    // An error thrown while running still counts as Done; only the text tells it from a result.
    // Syntax errors have a status of their own.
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
    // typeof gives "undefined" for an unknown name where a plain x would throw. The row with
    // quotes in its value carries x = 1.
    QCOMPARE(run(engine, s("typeof x")).text, s("undefined")); // no value ran as code
}

void tst_ExpressionEngine::aBareReferenceGivesWhatTheScriptGives()
{
    // "@A" alone is answered without a script call; "(@A)" runs the script.
    ExpressionEngine engine;
    // The values sit where a number's script text departs from its spelling: 42.50 prints as 42.5,
    // -0 as 0, 1e21 is the first power of ten written with an exponent, 0.000001 is still written
    // out while 0.0000001 becomes 1e-7, and 9007199254740993 has no exact double. Others only
    // resemble numbers and show where the shortcut has to agree that a value is text.
    const QStringList values{s("42"),   s("42.50"), s("-0"),    s("1e21"),  s(" 7 "),
                             s("0.1"),  s("true"),  s("false"), s("abc"),   s(""),
                             s("0x10"), s("1,5"),   s("inf"),   s("nan"),   s("12:30:00"),
                             s("1e400"), s("-1e-7"), s("\"q\""), s("123456789012345678901"),
                             s("No data"), s("0.000001"), s("1.2345678901234567e-7"),
                             s("-Infinity"), s("+5"), s("5."), s(".5"), s("0"),
                             s("-0.5"), s("000"), s("01"), s("10.0"), s("-12.25"),
                             s("123456789012345"), s("1234567890123456"), s("9007199254740993"),
                             s("0.0000001"), s("-0.000001"), s("0.10"), s("-"), s("-.5"),
                             s("12345678901234.5"), s("0.123456789012345"),
                             s("0.1234567890123456"), s("1e5"), s("-0.0"), s("100")};
    for (const QString &value : values) {
        const ExpressionEngine::Result bare = run(engine, s(" @A "), {value});
        const ExpressionEngine::Result script = run(engine, s("(@A)"), {value});
        QCOMPARE(bare.status, ExpressionEngine::Status::Done);
        QVERIFY2(bare.text == script.text, qPrintable(value + s(" gives ") + bare.text +
                                                       s(" against ") + script.text));
    }
    // A quoted reference keeps its spelling: 1.50 must not be shortened to 1.5 on the way.
    QCOMPARE(run(engine, s("\"@A\""), {s("1.50")}).text, s("1.50"));
}

void tst_ExpressionEngine::arithmeticAndLogicGiveWhatTheScriptGives()
{
    // Expressions of numbers and booleans are worked out without a script call; a leading
    // "void 0," makes the script run. Both must give the same text for every value.
    ExpressionEngine engine;
    // Besides plain arithmetic the list holds forms that a small parser easily misreads: 010 is
    // octal 8, <!-- starts a comment in a script, ?.5 is a condition followed by .5 and no
    // optional chaining, and 1..5 and 5e are syntax errors. For these too, both ways must agree.
    const QStringList expressions{
        s("@A+@B"), s("@A-@B*2"), s("(@A+@B)/3"), s("@A/@B"), s("@A%@B"), s("-@A%3"),
        s("@A*1e21"), s("@A/1e7"), s("@A*0.1+0.2"), s("1/3*@A"), s(".5*@A+5.*@B-1e-3"),
        s("-@A"), s("+@A"), s("!@A"), s("!!@B"), s("- -@A"), s("@A+-@B"),
        s("@A>@B"), s("@A<@B"), s("@A>=@B"), s("@A<=@B"), s("@A==@B"), s("@A!=@B"),
        s("@A===@B"), s("@A!==@B"), s("@A==true"), s("@A===true"), s("@A==1"),
        s("@A&&@B"), s("@A||@B"), s("@A>1 && @B<3 || !@A"), s("@A ? @B : -@B"),
        s("@A>5 ? 1 : @B>5 ? 2 : 3"), s("(@A+@B+@A)/3<10"), s("true+@A"), s("false||@B"),
        s("0/0"), s("@A\n*\n2"), s("010+@A"), s("@A<!--@B"), s("@A-- >@B"), s("@A**2"),
        s("@A<<1"), s("@A|1"), s("@A=1"), s("typeof @A"), s("@A+'x'"), s("1..5"), s("5e"),
        s("(@A)(@B)"), s("0x10*@A"), s("@A?.5:1")};
    // Each expression runs with all 225 ordered pairs of these 15 values. Both zeros are needed,
    // since 7/0 is Infinity in script and 7/-0 is -Infinity.
    const QStringList values{s("7"),    s("1.5"),   s("-2"),  s("0"),   s("-0"),
                             s("true"), s("false"), s("1e21"), s("3e-7"), s("0.1"),
                             s("abc"),  s(""),      s("inf"), s("nan"), s("123456789012")};
    for (const QString &expression : expressions) {
        for (const QString &a : values) {
            for (const QString &b : values) {
                const ExpressionEngine::Result direct = run(engine, expression, {a, b});
                // The comma operator binds weakest, so the prefix leaves the meaning of the
                // expression alone: void 0 is evaluated and dropped, and the value of the rest is
                // the result.
                const ExpressionEngine::Result script =
                    run(engine, s("void 0, ") + expression, {a, b});
                // A syntax error tells where it lies, which the prefix moves.
                const bool same = direct.status == script.status &&
                                  (direct.status != ExpressionEngine::Status::Done ||
                                   direct.text == script.text);
                QVERIFY2(same,
                         qPrintable(expression + s(" with ") + a + s(", ") + b + s(" gives ") +
                                    direct.text + s(" against ") + script.text));
            }
        }
    }
}

void tst_ExpressionEngine::refusesWhatCannotRun_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<ExpressionEngine::Status>("status");

    QTest::newRow("syntax error") << s("1 +") << ExpressionEngine::Status::SyntaxError;
    // Between plain brackets this would become (1); ran = 1; (1) and parse. The expression must
    // therefore be valid by itself, not just once it is wrapped.
    QTest::newRow("closing a wrapper early")
        << s("1); ran = 1; (1") << ExpressionEngine::Status::SyntaxError;
    // The same trick with braces: placed in a function body, the first } would end that function
    // and the last { would pair with the wrapper's own closing brace.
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
    // The cap must lie between the rows: the longest one meant to fail on syntax has 22
    // characters, the one meant to be too long has 27. A cap below 22 would turn a SyntaxError row
    // into TooLong.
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
    // Prepared once and kept, because the second run below must use the same object. The value
    // decides whether the loop ends: with 1 it never does, with 0 it ends at once.
    const auto runaway = engine.prepare(s("while (@A > 0) {}"));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(engine.run(*runaway, {s("1")}).status, ExpressionEngine::Status::Interrupted);
    // elapsed() counts whole milliseconds, hence the tolerance of one.
    QVERIFY(clock.elapsed() >= limitMs - 1);
    QVERIFY(clock.elapsed() < slackMs);

    // The interrupt must stop only that run; another expression on the same engine works straight
    // after it.
    QCOMPARE(run(engine, s("@A + 1"), {s("1")}).text, s("2"));
    clock.restart();
    // With 0 the loop would finish and give Done, so Interrupted can only come from the engine
    // remembering the first run. Returning in less than the limit shows that it did not start the
    // script again.
    QCOMPARE(engine.run(*runaway, {s("0")}).status, ExpressionEngine::Status::Interrupted);
    QVERIFY(clock.elapsed() < limitMs);

    // A result whose text form loops is stopped as well.
    const ExpressionEngine::Result looping =
        run(engine, s("({ toString: function () { for (;;) {} } })"));
    QCOMPARE(looping.status, ExpressionEngine::Status::Interrupted);
}

// checkSyntax() takes the expression with its references still in it and needs no values. Each
// checked source starts by assigning ran, so a check that executed anything could be noticed at
// the end.
void tst_ExpressionEngine::syntaxCheckRunsNothing()
{
    ExpressionEngine engine;
    QString reason;
    QVERIFY(engine.checkSyntax(s("ran = 1, @A * 2")));
    QVERIFY(engine.checkSyntax(s("ran = 1; if (@A) { 2 } else { 3 }")));
    QVERIFY(!engine.checkSyntax(s("ran = 1; )"), &reason));
    QVERIFY2(reason.contains(s("SyntaxError")), qPrintable(reason));
    // Four characters refuse "ran = 1" with its seven, yet leave room for the three of "ran" in
    // the last line.
    engine.setMaximumLength(4);
    QVERIFY(!engine.checkSyntax(s("ran = 1"), &reason));
    QVERIFY(!reason.isEmpty());
    // The ReferenceError is the proof wanted here: the name was never assigned.
    QCOMPARE(run(engine, s("ran")).text, s("ReferenceError: ran is not defined"));
}

namespace {

/// Expressions that read what an earlier one could have changed, with the value of @A.
const QStringList leakProbes = {
    s("typeof leaked"),
    s("({}).leaked"),
    s("[1, 2].join() + String([3]) + ({}) + Math.max(1, 2) + parseInt('7')"),
    s("@A + 1"),
    s("var local = @A; local + 1"),
    s("typeof RegExp.$1 + 'ab'.replace(/a/, 'x')"),
    s("typeof Object.prototype.__tag0 + typeof this.__tag0"),
};

// The results keep the order of leakProbes, and the test below picks entries 0 and 3 by index. Add
// new probes at the end or adapt those indexes.
QStringList probeResults(ExpressionEngine &engine)
{
    QStringList results;
    for (const QString &probe : leakProbes)
        results.append(run(engine, probe, {s("1")}).text);
    return results;
}

} // namespace

void tst_ExpressionEngine::noExpressionChangesWhatTheNextSees_data()
{
    QTest::addColumn<QString>("expression");

    QTest::newRow("assigned global") << s("leaked = 5");
    QTest::newRow("declared variable") << s("var leaked = 5; leaked");
    QTest::newRow("property of the global object") << s("this.leaked = 5");
    // If a later run stored its tag value by plain assignment to this name, the setter would take
    // the call and loop until the time limit.
    QTest::newRow("setter on a parameter name")
        << s("Object.defineProperty(this, '__tag0', { set: function () { for (;;) {} } }); 1");
    // Assigning to a name that an object does not own looks for a setter along its prototypes, so
    // the same trap works from one step further away.
    QTest::newRow("setter inherited by the global object")
        << s("Object.prototype.__defineSetter__('__tag0', function () { for (;;) {} }); 1");
    // Caught by the probe ({}).leaked, which would enter the getter and be interrupted instead of
    // giving undefined.
    QTest::newRow("getter on every object")
        << s("Object.defineProperty(Object.prototype, 'leaked', { get: function () { "
             "for (;;) {} } }); 1");
    // The third probe joins an array and would show the word poisoned. It also turns an object
    // into text and calls Math.max and parseInt, which covers the two replacement rows after this
    // one.
    QTest::newRow("replaced array method") << s("Array.prototype.join = function () { "
                                                "return 'poisoned'; }; 1");
    QTest::newRow("replaced text form") << s("Object.prototype.toString = function () { "
                                             "for (;;) {} }; 1");
    QTest::newRow("replaced globals") << s("Math.max = null; parseInt = null; String = null; 1");
    QTest::newRow("replaced prototype")
        << s("Object.setPrototypeOf(Array.prototype, { join: function () { return 'x'; } }); 1");
    QTest::newRow("last match of a pattern") << s("/(secret)/.exec('a secret')[1]");
    QTest::newRow("from inside a statement list")
        << s("var x = 1; Array.prototype.join = null; leaked = x; x");
    QTest::newRow("names around a statement list")
        << s("var x = 1; __sandboxSource = 'while (true) {}'; __sandboxEval = null; "
             "eval = null; x");
}

// The order matters: the probes run on the fresh engine first, then the expression, then the
// probes again on the same engine. The expression's own first result is not looked at.
void tst_ExpressionEngine::noExpressionChangesWhatTheNextSees()
{
    QFETCH(QString, expression);

    ExpressionEngine engine;
    const QStringList before = probeResults(engine);
    run(engine, expression);
    QCOMPARE(probeResults(engine), before);
    // Nor the next run of itself.
    const ExpressionEngine::Result again = run(engine, expression);
    // An expression that fell into its own trap, a looping setter for example, would come back as
    // Interrupted here.
    QCOMPARE(again.status, ExpressionEngine::Status::Done);
    QCOMPARE(again.text, run(engine, expression).text);
    // Equal results before and after would also come from probes that always fail, so two of them
    // are pinned to known values.
    QCOMPARE(before.at(0), s("undefined"));
    QCOMPARE(before.at(3), s("2"));
}

void tst_ExpressionEngine::unboundedBuiltInsEndWithinTheLimit_data()
{
    QTest::addColumn<QString>("expression");

    QTest::newRow("repeat") << s("'x'.repeat(1e9).length");
    QTest::newRow("padStart") << s("'x'.padStart(1e9).length");
    QTest::newRow("padEnd") << s("'x'.padEnd(1e9, 'ab').length");
    QTest::newRow("fill") << s("new Array(1e9).fill(0).length");
    QTest::newRow("join") << s("new Array(1e9).join('-').length");
    QTest::newRow("includes") << s("new Array(1e9).includes(1)");
    // The array has a length but no elements, so the callback is never called; all the time goes
    // into walking the empty indexes inside the built-in.
    QTest::newRow("forEach on holes") << s("new Array(1e9).forEach(function () {})");
    QTest::newRow("array-like") << s("Array.prototype.fill.call({ length: 1e9 }, 0).length");
    // The getter gives 1 on its first read and 1e9 on each later one, so looking at the length
    // before the call does not tell how far fill will go.
    QTest::newRow("array-like with a computed length")
        << s("var n = 0; Array.prototype.fill.call({ get length() { return n++ ? 1e9 : 1; } }, "
             "0).length");
    QTest::newRow("Array.from") << s("Array.from({ length: 1e9 }).length");
    QTest::newRow("concat") << s("[].concat(new Array(1e9), [1]).length");
    QTest::newRow("String.raw") << s("String.raw({ raw: { length: 1e9 } })");
    QTest::newRow("JSON.stringify") << s("JSON.stringify(new Array(1e9)).length");
    QTest::newRow("typed array") << s("new Float64Array(1e9).fill(1).length");
    QTest::newRow("Reflect.apply") << s("Reflect.apply(Math.max, null, { length: 1e9 })");
    // 60000 texts of 8000 characters make 480 million characters, although no single piece is
    // large.
    QTest::newRow("concat of many texts")
        << s("''.concat.apply('', new Array(60000).fill('x'.repeat(8000))).length");
    QTest::newRow("replace with a long text")
        << s("'a'.repeat(5000).replace(/a/g, 'b'.repeat(5000)).length");
    QTest::newRow("replace by a function")
        << s("'a'.repeat(20).replace(/a/g, function () { return 'b'.repeat(100000); }).length");
    // Twenty doublings turn 2 characters into 2097152, which split would cut into 1048577 pieces.
    QTest::newRow("search in a doubled text")
        << s("var t = 'ab'; for (var i = 0; i < 20; ++i) t += t; t.split('b').length");
    // The text is 65536 times a, with no c in it, so the pattern scans to the end and fails from
    // every start position.
    QTest::newRow("pattern on a doubled text")
        << s("var t = 'a'; for (var i = 0; i < 16; ++i) t += t; /(a|b)*c/.test(t)");
    QTest::newRow("compiling a doubled source")
        << s("var t = '1+'; for (var i = 0; i < 20; ++i) t += t; eval(t + '1')");
    // The script itself ends at once; the loop sits in a job that is due only afterwards.
    QTest::newRow("job after the run") << s("Promise.resolve().then(function () { for (;;) {} })");
}

void tst_ExpressionEngine::unboundedBuiltInsEndWithinTheLimit()
{
    QFETCH(QString, expression);

    ExpressionEngine engine;
    const ExpressionEngine::Result result = run(engine, expression);
    // A refused call is a thrown error, which arrives as Done with the error's name in front. Any
    // other Done means that the built-in ran to its end, and fails the row.
    const bool refused = result.status == ExpressionEngine::Status::Done &&
                         QRegularExpression(s("^(RangeError|ReferenceError|TypeError): "))
                             .match(result.text)
                             .hasMatch();
    QVERIFY2(result.status == ExpressionEngine::Status::Interrupted || refused,
             qPrintable(result.text));
    QCoreApplication::processEvents(); // no job left behind runs now
    QCOMPARE(run(engine, s("@A + 1"), {s("1")}).text, s("2"));
}

void tst_ExpressionEngine::offersNoHostObjects()
{
    ExpressionEngine engine;
    const QString probe = s("[typeof console, typeof print, typeof Qt, typeof XMLHttpRequest, "
                            "typeof require, typeof gc, typeof qsTr, typeof importScripts]"
                            ".join(' ')");
    // Eight times "undefined" in a row contains "du" only at the seven joints, so the replacement
    // puts a blank between the words, as join(' ') does.
    QCOMPARE(run(engine, probe).text, s("undefined").repeated(8).replace(s("du"), s("d u")));
}

// The guiless main creates the QCoreApplication that processEvents() needs, without a display.
QTEST_GUILESS_MAIN(tst_ExpressionEngine)
#include "tst_expressionengine.moc"
