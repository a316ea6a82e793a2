// Copyright (c) Vistrel developers
#include "core/fieldcheck.h"
#include "fieldinventory.h"
#include "testtext.h"

#include <QTest>

#include <limits>

// Runs the fieldcheck functions against tables of typed text. Each _data slot fills the rows, and
// Qt Test then calls the slot of the same name once per row, where QFETCH picks the values up by
// column name and type. An empty string from a check means the input is accepted; other text is
// the reason for refusal. The first table tests the checks on bare text, the later ones go through
// a Rule, which carries the field name, kind and range. Declaring the metatype lets a Rule be a
// column of its own.
Q_DECLARE_METATYPE(fieldcheck::Rule)

class tst_FieldCheck : public QObject
{
    Q_OBJECT
private slots:
    void refusesWhatWouldBreakARecord_data();
    void refusesWhatWouldBreakARecord();
    void rulesRefuseEveryBadInputOfTheirKindAndTakeAGoodOne_data();
    void rulesRefuseEveryBadInputOfTheirKindAndTakeAGoodOne();
    void numbersAndTimesTravelWithoutTheirBlanks_data();
    void numbersAndTimesTravelWithoutTheirBlanks();
    void valuesCompareAsTheFieldReadsThem_data();
    void valuesCompareAsTheFieldReadsThem();
    void typedDecimalsReadOneWay_data();
    void typedDecimalsReadOneWay();
};

// The rows come in pairs around a limit where there is one, so a shifted bound shows up as one
// failing row. Blanks are not trimmed at this level: " 5" is refused here, while sentText strips
// them before a number travels.
void tst_FieldCheck::refusesWhatWouldBreakARecord_data()
{
    // kind: t text (";|", at most 8), g group text (";" only), i integer 0..65535,
    // s signed integer, d decimal -90..90, h time of day
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    const auto row = [](const char *name, char kind, const QString &text, bool passes) {
        // The value streamed into a row must have exactly the type of its column, so the plain
        // char is turned into a QChar first.
        QTest::newRow(name) << QChar::fromLatin1(kind) << text << passes;
    };
    // U+00E9 lies within Latin-1 and passes; the euro sign, U+20AC, lies outside it and is refused
    // further down.
    row("plain text", 't', QStringLiteral("Gemaal \u00e9"), true);
    row("pipe and semicolon", 't', QStringLiteral("Zuider|dijk;X"), false);
    row("semicolon", 't', QStringLiteral("a;b"), false);
    row("line break", 't', QStringLiteral("a\nb"), false);
    row("carriage return", 't', QStringLiteral("a\rb"), false);
    row("outside Latin-1", 't', QStringLiteral("\u20ac 5"), false);
    row("too long", 't', QStringLiteral("123456789"), false);
    // The limit of 8 is inclusive: eight characters pass and the nine of the row above do not.
    row("longest allowed", 't', QStringLiteral("12345678"), true);
    row("group path keeps its pipe", 'g', QStringLiteral("Polders|Noord"), true);
    row("group path without semicolon", 'g', QStringLiteral("Polders;Noord"), false);
    // Empty text is no problem to the number and time checks; zero is not read into it.
    row("empty number", 'i', QString(), true);
    row("number", 'i', QStringLiteral("19200"), true);
    row("letters", 'i', QStringLiteral("19200a"), false);
    row("word", 'i', QStringLiteral("snel"), false);
    row("blank around", 'i', QStringLiteral(" 5"), false);
    row("group separator", 'i', QStringLiteral("1,000"), false);
    row("decimal in a whole number", 'i', QStringLiteral("1.5"), false);
    row("negative", 'i', QStringLiteral("-1"), false);
    // One past the largest allowed value, 65535.
    row("too large", 'i', QStringLiteral("65536"), false);
    row("signed", 's', QStringLiteral("-60"), true);
    row("decimal", 'd', QStringLiteral("52.51"), true);
    row("decimal comma", 'd', QStringLiteral("52,51"), true);
    row("decimal letters", 'd', QStringLiteral("52.5N"), false);
    row("decimal out of range", 'd', QStringLiteral("91"), false);
    row("infinity", 'd', QStringLiteral("inf"), false);
    row("two commas", 'd', QStringLiteral("5,2,1"), false);
    // Times as the records' reader reads them ("7:5" is 07:05), within a day.
    row("hour of one digit", 'h', QStringLiteral("7:30"), true);
    row("one o'clock", 'h', QStringLiteral("1:00"), true);
    row("minute of one digit", 'h', QStringLiteral("7:5"), true);
    row("two digits each", 'h', QStringLiteral("07:30"), true);
    row("midnight", 'h', QStringLiteral("0:0"), true);
    row("last minute", 'h', QStringLiteral("23:59"), true);
    row("empty time", 'h', QString(), true);
    row("hour 24", 'h', QStringLiteral("24:00"), false);
    row("minute 60", 'h', QStringLiteral("7:60"), false);
    row("no colon", 'h', QStringLiteral("730"), false);
    row("no minutes", 'h', QStringLiteral("7:"), false);
    row("seconds", 'h', QStringLiteral("7:30:00"), false);
    // The number of digits is not limited, only the value: 007:030 reads as 07:30.
    row("leading zeros", 'h', QStringLiteral("007:030"), true);
    // 99999999999 does not fit a 32-bit int; it must be refused, not wrapped into some hour within
    // the day.
    row("hour too long for a number", 'h', QStringLiteral("99999999999:00"), false);
    row("negative hour", 'h', QStringLiteral("-1:30"), false);
    row("time with letters", 'h', QStringLiteral("7:3a"), false);
}

// Turns the kind letter of the row into one call with fixed limits, then compares only whether a
// problem came back. The wording is checked just for times and for the field name put in front.
void tst_FieldCheck::refusesWhatWouldBreakARecord()
{
    QFETCH(QChar, kind);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QString problem;
    // A new kind letter in the table needs a case here: without one the problem stays empty and a
    // row that expects to pass would do so without any check having run.
    switch (kind.toLatin1()) {
    case 't':
        problem = fieldcheck::textProblem(text, fieldcheck::separators(), 8);
        break;
    case 'g':
        // Without a length argument there is no limit in play here, and only the semicolon is
        // named as forbidden, which is why "Polders|Noord" passes.
        problem = fieldcheck::textProblem(text, QStringLiteral(";"));
        break;
    case 'i':
        problem = fieldcheck::integerProblem(text, 0, 65535);
        break;
    case 's':
        problem = fieldcheck::integerProblem(text, -1440, 1440);
        break;
    case 'd':
        problem = fieldcheck::decimalProblem(text, -90, 90, true);
        break;
    case 'h':
        problem = fieldcheck::timeProblem(text);
        if (!passes)
            QVERIFY2(problem.contains(QStringLiteral("is not a time of day")), qPrintable(problem));
        break;
    }
    QCOMPARE(problem.isEmpty(), passes);
    // The checks return the bare reason; refusal() puts the field name and a colon before it, as
    // in "Latitude: ...".
    if (!passes)
        QVERIFY(fieldcheck::refusal(QStringLiteral("Latitude"), problem)
                    .startsWith(QStringLiteral("Latitude: ")));
}

// One rule for each kind of field, with text and its optional form apart. The inputs to try are
// not listed here: the test gets them from fieldinventory by the rule itself.
void tst_FieldCheck::rulesRefuseEveryBadInputOfTheirKindAndTakeAGoodOne_data()
{
    using fieldcheck::Rule;
    QTest::addColumn<Rule>("rule");
    QTest::newRow("text") << Rule::text(QStringLiteral("Name"), 40, true);
    QTest::newRow("optional text") << Rule::text(QStringLiteral("City"), 60);
    QTest::newRow("whole") << Rule::whole(QStringLiteral("SCADA ID"), 1, 9999);
    QTest::newRow("decimal") << Rule::decimal(QStringLiteral("Max"), -1e9, 1e9);
    QTest::newRow("choice") << Rule::choice(QStringLiteral("Kind"), {QStringLiteral("A")});
    QTest::newRow("flag") << Rule::flag(QStringLiteral("Alarm"));
    QTest::newRow("date") << Rule::date(QStringLiteral("From"), QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("time") << Rule::time(QStringLiteral("Connection time 1"), true);
}

void tst_FieldCheck::rulesRefuseEveryBadInputOfTheirKindAndTakeAGoodOne()
{
    QFETCH(fieldcheck::Rule, rule);
    for (const fieldinventory::Input &input : fieldinventory::badInputs(rule)) {
        const QString message = fieldcheck::check(rule, input.text);
        // An accepted bad input gives an empty message, which lacks the "Name: " start and so
        // fails here too; input.what then tells which input it was.
        QVERIFY2(message.startsWith(rule.field + QStringLiteral(": ")), input.what);
    }
    QCOMPARE(fieldcheck::check(rule, fieldinventory::goodInput(rule)), QString());
}

// Pairs of what is typed and what goes out. Numbers and times lose spaces and tabs at both ends,
// while in text a blank is content: " a " stays three characters long.
void tst_FieldCheck::numbersAndTimesTravelWithoutTheirBlanks_data()
{
    using fieldcheck::Rule;
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("whole") << Rule::whole(QStringLiteral("SCADA ID"), 0, 9999)
                           << QStringLiteral(" 5 ") << QStringLiteral("5");
    QTest::newRow("decimal") << Rule::decimal(QStringLiteral("Max"), -1, 1)
                             << QStringLiteral("\t0.5 ") << QStringLiteral("0.5");
    QTest::newRow("time") << Rule::time(QStringLiteral("Time")) << QStringLiteral(" 7:30 ")
                          << QStringLiteral("7:30");
    QTest::newRow("text keeps its blanks")
        << Rule::text(QStringLiteral("Name"), -1) << QStringLiteral(" a ") << QStringLiteral(" a ");
}

void tst_FieldCheck::numbersAndTimesTravelWithoutTheirBlanks()
{
    QFETCH(fieldcheck::Rule, rule);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(fieldcheck::sentText(rule, typed), sent);
    // What sentText returns must itself pass the check, so trimming comes before checking: "5" is
    // accepted where " 5 " as typed would not be a bare number.
    QCOMPARE(fieldcheck::problem(rule, fieldcheck::sentText(rule, typed)), QString());
}

// Two texts are the same when the field reads the same value from them, not when their characters
// match. Text that cannot be read as the field's kind falls back to comparison by characters.
void tst_FieldCheck::valuesCompareAsTheFieldReadsThem_data()
{
    using fieldcheck::Rule;
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    const Rule time = Rule::time(QStringLiteral("Time"));
    const Rule whole = Rule::whole(QStringLiteral("Baudrate"), 0, 100000, false);
    const Rule degrees = Rule::decimal(QStringLiteral("Latitude"), -90, 90, false);
    const Rule text = Rule::text(QStringLiteral("City"), -1);
    QTest::newRow("time, the server's form") << time << s("7:30") << s("07:30") << true;
    QTest::newRow("time, minutes differ") << time << s("7:30") << s("07:31") << false;
    // Unreadable text must not turn into a zero time, or "x" would equal midnight.
    QTest::newRow("time of letters") << time << s("x") << s("00:00") << false;
    QTest::newRow("whole, blanks") << whole << s(" 9600") << s("9600") << true;
    // A leading zero does not mean octal: "030" is thirty, not twenty-four.
    QTest::newRow("whole, leading zero") << whole << s("030") << s("30") << true;
    QTest::newRow("whole differs") << whole << s("9600") << s("19200") << false;
    // A double holds whole numbers only up to 2^53.
    const Rule large = Rule::whole(QStringLiteral("Count"), 0, std::numeric_limits<qint64>::max());
    // 9007199254740993 is 2^53 + 1 and rounds to 2^53 as a double, so a comparison through double
    // would call these two equal.
    QTest::newRow("whole above 2^53 differs")
        << large << s("9007199254740993") << s("9007199254740992") << false;
    QTest::newRow("whole above 2^53 equal")
        << large << s("09007199254740993") << s("9007199254740993") << true;
    QTest::newRow("decimal comma and zeros") << degrees << s("52,1") << s("52.10") << true;
    QTest::newRow("decimal differs") << degrees << s("52.1") << s("52.2") << false;
    QTest::newRow("no number is its text") << whole << s("abc") << s("abc") << true;
    // An empty field holds no value; treating it as 0 would hide the change from nothing to zero.
    QTest::newRow("empty and zero differ") << whole << QString() << s("0") << false;
    QTest::newRow("text as it stands") << text << s("Emmen ") << s("Emmen") << false;
}

void tst_FieldCheck::valuesCompareAsTheFieldReadsThem()
{
    QFETCH(fieldcheck::Rule, rule);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QCOMPARE(fieldcheck::sameValue(rule, first, second), same);
    // The order of the two arguments must not matter, so each row is tried both ways.
    QCOMPARE(fieldcheck::sameValue(rule, second, first), same);
    // Put back untouched, a stored text keeps its blanks; typed anew, a number loses them.
    QCOMPARE(fieldcheck::keptText(rule, first, first), first);
    // The last argument has to differ from the first to take the "typed anew" path. In the "abc"
    // row both are equal, so an empty string stands in; elsewhere the row's second text serves.
    // For " 9600" against "9600" the result is the trimmed "9600".
    QCOMPARE(fieldcheck::keptText(rule, first, second == first ? QString() : second),
             fieldcheck::sentText(rule, first));
}

void tst_FieldCheck::typedDecimalsReadOneWay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // as it travels; empty when refused
    QTest::addColumn<QString>("refusedFor");
    // The typed text doubles as the row name, so it must be unique. Leaving out the third argument
    // marks the row as accepted.
    const auto row = [](const char *typed, const char *sent, const char *refusedFor = "") {
        QTest::newRow(typed) << s(typed) << s(sent) << s(refusedFor);
    };
    row("0.5", "0.5");
    row("0,5", "0.5");
    row("-12,25", "-12.25");
    row("0,500", "0.500"); // no group before the comma: a half only
    // Four digits before the comma cannot be a thousands group, so only the decimal reading is
    // left.
    row("1234,567", "1234.567");
    // A group has three digits; with four after the comma there is again one reading.
    row("12,3456", "12.3456");
    row("1.000", "1.000"); // the point is the decimal sign everywhere
    row("1e3", "1e3");
    // One to three digits, a comma and exactly three digits: the comma could be either sign, so
    // the field refuses instead of choosing.
    row("1,000", "", "reads two ways, as 1.000 or as 1000");
    row("-1,250", "", "reads two ways, as -1.250 or as -1250");
    row("999,999", "", "reads two ways, as 999.999 or as 999999");
    // A comma and a point together are refused in either order, even where one of them could only
    // be a group separator.
    row("1,000.5", "", "is not a number");
    row("1.000,5", "", "is not a number");
    row("5,2,1", "", "is not a number");
    row("0,5x", "", "is not a number");
}

/// Every decimal field reads what is typed the same way, whatever the user's locale (the test
/// runs under a comma-decimal locale too): a comma where the point would be is the decimal sign,
/// what could be a group separator as well is refused with both readings, and what passes
/// travels with a point.
void tst_FieldCheck::typedDecimalsReadOneWay()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, refusedFor);
    // The range holds both readings of every ambiguous row, 999999 included, so a refusal there
    // cannot come from the limits.
    const fieldcheck::Rule rule = fieldcheck::Rule::decimal(s("Max"), -1e6, 1e6);
    const QString refusal = fieldcheck::check(rule, typed);
    if (refusedFor.isEmpty()) {
        QCOMPARE(refusal, QString());
        QCOMPARE(fieldcheck::sentText(rule, typed), sent);
        // The fallback of -1 equals none of the accepted rows, so a missing value fails the
        // comparison. The expected number is read in the C locale because the sent form has a
        // point.
        QCOMPARE(fieldcheck::numberValue(rule, typed).value_or(-1), QLocale::c().toDouble(sent));
        QVERIFY(fieldcheck::sameValue(rule, typed, sent));
        // Blanks around it are no part of it, as it travels.
        QCOMPARE(fieldcheck::sentText(rule, s(" %1 ").arg(typed)), sent);
        return;
    }
    // For "1,000" the message must start with: Max: "1,000" reads two ways, as 1.000 or as 1000.
    QVERIFY2(refusal.startsWith(s("Max: \"%1\" %2").arg(typed, refusedFor)), qPrintable(refusal));
    QVERIFY(!fieldcheck::numberValue(rule, typed));
    // Refused text comes back unchanged: its comma is not rewritten to a point, which would settle
    // the doubt silently.
    QCOMPARE(fieldcheck::sentText(rule, typed), typed);
}

QTEST_GUILESS_MAIN(tst_FieldCheck)
#include "tst_fieldcheck.moc"
