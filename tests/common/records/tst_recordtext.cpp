// Copyright (c) Vistrel developers
#include "core/clock.h"
#include "latin1text.h"
#include "records/recordtext.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <climits>

namespace {

// Gives the 8-bit functions their input; the tables hold QString because it prints well in test
// output.
std::string s(const QString &text)
{
    return text.toLatin1().toStdString();
}

} // namespace

// Checks the small text helpers one by one, mostly through data tables. Several helpers edit their
// argument in place and also return the result, so those tests look at both.
class tst_RecordText : public QObject
{
    Q_OBJECT
private slots:
    void intToText_data();
    void intToText();
    void uintToTextOfTheLargest();
    void textToIntAndCIntValue_data();
    void textToIntAndCIntValue();
    void numberFromTextRefusesGroupSeparators_data();
    void numberFromTextRefusesGroupSeparators();
    void doubleToTextInTheCLocale_data();
    void doubleToTextInTheCLocale();
    void currentStampTextIsLocalTimeNow();
    void minutesToClockText_data();
    void minutesToClockText();
    void trimming();
    void stampDigits();
    void unquote_data();
    void unquote();
    void replaceAllNeverSearchesInsertedText_data();
    void replaceAllNeverSearchesInsertedText();
    void mapToKeyValueText();
    void hex_data();
    void hex();
    void hexToBytesRefusesAllOrNothing();
};

void tst_RecordText::intToText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("minus seven") << -7 << "-7";
    QTest::newRow("largest") << INT_MAX << "2147483647";
    // The most negative int has no positive counterpart in int, so code that negates first and
    // then writes digits would overflow here.
    QTest::newRow("most negative") << INT_MIN << "-2147483648";
}

void tst_RecordText::uintToTextOfTheLargest()
{
    QCOMPARE(q(records::uintToText(UINT_MAX)), QStringLiteral("4294967295"));
}

void tst_RecordText::intToText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(q(records::intToText(value)), text);
    // Negative values are left out because the conversion to unsigned would turn -7 into a huge
    // number.
    if (value >= 0)
        QCOMPARE(q(records::uintToText(unsigned(value))), text);
}

void tst_RecordText::textToIntAndCIntValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textToInt");
    QTest::addColumn<int>("cIntValue");
    // Both readers skip leading blanks and stop at the first character that is not a digit, here
    // the a.
    QTest::newRow("blanks, minus, letter") << "  -42a" << -42 << -42;
    QTest::newRow("tab and newline") << "\t\n7" << 7 << 7;
    // The two readers differ here: textToInt() does not know a plus sign and gives 0, cIntValue()
    // gives 5.
    QTest::newRow("plus sign") << "+5" << 0 << 5;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("letters") << "abc" << 0 << 0;
    QTest::newRow("lone minus") << "-" << 0 << 0;
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1.
    QTest::newRow("wraps") << "4294967297" << 1 << 1;
}

void tst_RecordText::textToIntAndCIntValue()
{
    QFETCH(QString, text);
    QFETCH(int, textToInt);
    QFETCH(int, cIntValue);
    const std::string bytes = s(text);
    QCOMPARE(records::textToInt(bytes.c_str()), textToInt);
    QCOMPARE(records::cIntValue(bytes), cIntValue);
    // A null pointer counts as 0, just like a text without digits.
    QCOMPARE(records::textToInt(nullptr), 0);
}

void tst_RecordText::numberFromTextRefusesGroupSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // A comma could be meant as a decimal or a group separator, 1.5 or 1500, so the text is
    // refused instead of guessed.
    QTest::newRow("decimal comma typed by hand") << "1,500" << false << 0.0;
    QTest::newRow("thousands") << "1,000,000" << false << 0.0;
    QTest::newRow("decimal point") << "1.5" << true << 1.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("blanks around") << " 7 " << true << 7.0;
    QTest::newRow("sign") << "-0.25" << true << -0.25;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("blank inside") << "1 500" << false << 0.0;
    // Texts that name or exceed the range of a finite double are refused, so a number that is
    // returned can be calculated with.
    QTest::newRow("not finite") << "inf" << false << 0.0;
    QTest::newRow("too large") << "1e999" << false << 0.0;
}

void tst_RecordText::numberFromTextRefusesGroupSeparators()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> number = records::numberFromText(text);
    QCOMPARE(number.has_value(), isNumber);
    // An empty optional must not be dereferenced, so the value is compared just for texts that are
    // numbers.
    if (isNumber)
        QCOMPARE(*number, value);
}

void tst_RecordText::doubleToTextInTheCLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("third, 2") << 1.0 / 3 << 2 << "0.33";
    // 0.5, 1.5 and -2.25 are exact in binary and lie halfway between two results. Such ties go to
    // the even digit: 0, 2 and -2.2.
    QTest::newRow("half, 0") << 0.5 << 0 << "0";
    QTest::newRow("one and a half, 0") << 1.5 << 0 << "2";
    QTest::newRow("negative") << -2.25 << 1 << "-2.2";
    QTest::newRow("six decimals") << 12.3456789 << 6 << "12.345679";
    // A negative count of decimals acts as 0, so 3.7 is rounded to 4.
    QTest::newRow("negative decimals") << 3.7 << -1 << "4";
    // The result has 41 digits, a point and two decimals, 44 characters in all, and must not be
    // cut. The odd digits are the exact value of the double nearest to 1e40.
    QTest::newRow("beyond 31 characters")
        << 1e40 << 2 << "10000000000000000303786028427003666890752.00";
}

void tst_RecordText::doubleToTextInTheCLocale()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(q(records::doubleToText(value, decimals)), text);
}

void tst_RecordText::currentStampTextIsLocalTimeNow()
{
    // The stamp has whole seconds, so one taken at 12:00:00.700 reads 12:00:00 and would seem
    // older than the time before it. The second of slack on each side allows for that.
    const QDateTime before = Clock::instance().now().addSecs(-1);
    const QString stamp = q(records::currentStampText());
    const QDateTime after = Clock::instance().now().addSecs(1);
    const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(form.match(stamp).hasMatch(), qPrintable(stamp));
    // Qt::ISODate reads a stamp without an offset as local time, which makes it comparable with
    // the clock's times.
    const QDateTime read = QDateTime::fromString(stamp, Qt::ISODate);
    QVERIFY(before <= read && read <= after);
}

void tst_RecordText::minutesToClockText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("90") << 90 << "01:30";
    // Hours run past 24 instead of wrapping into days: 1500 / 60 is 25.
    QTest::newRow("25 hours") << 1500 << "25:00";
    QTest::newRow("zero") << 0 << "00:00";
    // Division and remainder both round toward zero in C++, so -90 gives -1 and -30, and each part
    // shows its own sign.
    QTest::newRow("negative") << -90 << "-1:-30";
}

void tst_RecordText::minutesToClockText()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(q(records::minutesToClockText(minutes)), text);
}

void tst_RecordText::trimming()
{
    QVERIFY(records::isWhitespace('\f'));
    // This differs from std::isspace(), which counts the vertical tab as white space.
    QVERIFY(!records::isWhitespace('\v'));
    QVERIFY(!records::isWhitespace('x'));

    // Arrays give the call writable characters, which a string literal would not.
    char text[] = " \t value \r\n";
    QCOMPARE(QString::fromLatin1(records::trimWhitespace(text)), QStringLiteral("value"));
    char white[] = " \t\n";
    QCOMPARE(QString::fromLatin1(records::trimWhitespace(white)), QString());
    char empty[] = "";
    QCOMPARE(QString::fromLatin1(records::trimWhitespace(empty)), QString());

    // trimSpaces() removes blanks at the ends and nothing else: the inner tab stays, and in the
    // next case so does a leading one.
    std::string blanks = "  a\tb  ";
    records::trimSpaces(blanks);
    QCOMPARE(q(blanks), QStringLiteral("a\tb"));
    std::string tabs = "\ta ";
    records::trimSpaces(tabs);
    QCOMPARE(q(tabs), QStringLiteral("\ta"));
    std::string allBlank = "   ";
    records::trimSpaces(allBlank);
    QVERIFY(allBlank.empty());
}

void tst_RecordText::stampDigits()
{
    // stripStampSeparators() changes its argument as well as returning it, hence the second
    // comparison.
    std::string stamp = "2024-03-31T02:30:15";
    QCOMPARE(q(records::stripStampSeparators(stamp)), QStringLiteral("20240331023015"));
    QCOMPARE(q(stamp), QStringLiteral("20240331023015"));
    // stampDigits() keeps the point and the fraction. stampDigits14() cuts after the seconds: four
    // digits for the year and two for each of the five other parts make 14.
    QCOMPARE(q(records::stampDigits("2024-03-31 02:30:15.250")),
             QStringLiteral("20240331023015.250"));
    QCOMPARE(q(records::stampDigits14("2024-03-31 02:30:15.250")),
             QStringLiteral("20240331023015"));
    // Null pointers are accepted here and give an empty text.
    QCOMPARE(q(records::stampDigits14(nullptr)), QString());
    QCOMPARE(q(records::textOrEmpty(nullptr)), QString());
    QCOMPARE(q(records::textOrEmpty("x")), QStringLiteral("x"));
}

void tst_RecordText::unquote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unquoted");
    QTest::newRow("quoted") << "\"a,b\""
                            << "a,b";
    QTest::newRow("two quotes") << "\"\""
                                << "";
    // One character is both first and last quote here, so removing a quote from each end must not
    // reach beyond the text.
    QTest::newRow("lone quote") << "\""
                                << "";
    // Quotes are removed in pairs; a single one at the start belongs to the text.
    QTest::newRow("quote at the start only") << "\"abc"
                                             << "\"abc";
    QTest::newRow("no quotes") << "abc"
                               << "abc";
}

void tst_RecordText::unquote()
{
    QFETCH(QString, text);
    QFETCH(QString, unquoted);
    QCOMPARE(records::unquote(text), unquoted);
}

void tst_RecordText::replaceAllNeverSearchesInsertedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    // Each of the three letters becomes two, giving six. A search that looked at inserted text
    // again would find a new match every time and not end.
    QTest::newRow("growing") << "aaa"
                             << "a"
                             << "aa"
                             << "aaaaaa";
    QTest::newRow("comma to point") << "5,5,1"
                                    << ","
                                    << "."
                                    << "5.5.1";
    QTest::newRow("removing") << "a--b"
                              << "-"
                              << ""
                              << "ab";
    QTest::newRow("absent") << "abc"
                            << "x"
                            << "y"
                            << "abc";
    // An empty search text would match at every position, so it leaves the text as it is.
    QTest::newRow("empty search text") << "abc"
                                       << ""
                                       << "y"
                                       << "abc";
}

void tst_RecordText::replaceAllNeverSearchesInsertedText()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, result);
    // The replacement happens in this variable, so both the returned text and the variable itself
    // are compared.
    std::string inPlace = s(text);
    QCOMPARE(q(records::replaceAll(inPlace, s(what), s(with))), result);
    QCOMPARE(q(inPlace), result);
}

void tst_RecordText::mapToKeyValueText()
{
    // The entry with the empty key is left out, while an empty value is still written as B=;. The
    // order is the map's own, sorted by key.
    const std::map<std::string, std::string> map = {{"", "x"}, {"A", "1"}, {"B", ""}};
    QCOMPARE(q(records::mapToKeyValueText(map)), QStringLiteral("A=1;B=;"));
    QCOMPARE(q(records::mapToKeyValueText({})), QString());
}

void tst_RecordText::hex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");
    // The length is given because the first byte is zero and would otherwise end the array at
    // once.
    QTest::newRow("two bytes") << QByteArray("\x00\xab", 2) << "00AB";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("every nibble") << QByteArray("\x01\x23\x45\x67\x89\xcd\xef", 7)
                                  << "0123456789CDEF";
}

void tst_RecordText::hex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);
    // Passing the size keeps zero bytes, which a conversion from a plain char pointer would lose.
    const std::string raw(bytes.constData(), std::size_t(bytes.size()));
    QCOMPARE(q(records::bytesToHex(raw)), hex);
    QCOMPARE(records::hexToBytes(s(hex)), raw);
}

void tst_RecordText::hexToBytesRefusesAllOrNothing()
{
    // The cases are lower case, an odd length, the ASCII neighbours of the valid ranges (':' after
    // '9', '@' before 'A', 'G' after 'F') and a byte above 127. In 00A\x80 the first pair is
    // valid, yet no byte of it is returned.
    for (const char *refused : {"00ab", "0AB", "0G", "0:", "@0", "00A\x80"})
        QVERIFY2(records::hexToBytes(refused).empty(), refused);
}

QTEST_GUILESS_MAIN(tst_RecordText)
#include "tst_recordtext.moc"
