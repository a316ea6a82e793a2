// Copyright (c) Vistrel developers
#include "stations/channelvalue.h"

#include "testtext.h"

#include <QTest>

// Runs the value functions of channelvalue against tables of texts. Qt Test calls each "_data"
// slot first to fill the rows, then the slot of the same name once per row, which fetches its
// columns and compares one result. The column names and types must therefore agree between the two
// slots of a pair. The type letter decides how a text is read and what the maximum means: a bound
// for numbers and times, a length for text, a number of bits for patterns. No state passes from
// one test to the next.
class tst_ChannelValue : public QObject
{
    Q_OBJECT
private slots:
    void formatsByType_data();
    void formatsByType();
    void typedValuesReadByType_data();
    void typedValuesReadByType();
    void comparesByType_data();
    void comparesByType();
    void rawValuesAreWhatTheServerKeeps_data();
    void rawValuesAreWhatTheServerKeeps();
    void namesWhatTheTypeCouldCarry_data();
    void namesWhatTheTypeCouldCarry();
    void refusesValuesOutsideTheChannel_data();
    void refusesValuesOutsideTheChannel();
};

void tst_ChannelValue::formatsByType_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    // The lambda turns plain literals into the four QString columns, in the order the columns were
    // added; a value out of order would land in the wrong column without a type error.
    const auto row = [](const char *name, const char *value, const char *maximum, const char *type,
                        const char *shown) {
        QTest::newRow(name) << QString::fromUtf8(value) << QString::fromUtf8(maximum)
                            << QString::fromUtf8(type) << QString::fromUtf8(shown);
    };
    row("two decimals", "3.14159", "100", "2", "3.14");
    // A text that is no number counts as zero and still gets the decimals of its type.
    row("decimals of no number", "abc", "100", "1", "0.0");
    // A station's value with a group separator is no number either: it reads as 0.
    row("group separator", "1,500", "100", "2", "0.00");
    row("whole with group separator", "1,000", "100", "M", "0");
    row("exponent", "1e3", "100", "2", "1000.00");
    // Whole types round to the nearest number and do not cut: 7.6 gives 8, -2.4 gives -2.
    row("whole M", "7.6", "100", "M", "8");
    row("whole D", "-2.4", "100", "D", "-2");
    row("whole 0", "12", "100", "0", "12");
    // For the text types C and T the maximum is a length, so three characters of six remain.
    row("text cut", "abcdef", "3", "C", "abc");
    row("text kept", "ab ", "3", "T", "ab ");
    // Text of blanks alone is shown as the mark "_", so that the cell does not look empty; the row
    // above keeps its single trailing blank because it holds other characters.
    row("blank text", "  ", "3", "C", "_");
    row("empty text", "", "3", "C", "_");
    // An empty maximum leaves no room for a character. The result is then empty and not the mark
    // "_", which stands for text that was blank to begin with.
    row("text without maximum", "abc", "", "C", "");
    row("text below zero keeps all", "abcdef", "-999999", "C", "abcdef");
    // Type S counts minutes from midnight: 90 is 1 * 60 + 30, shown as 01:30.
    row("minutes", "90", "1440", "S", "01:30");
    row("rounded minutes", "89.6", "1440", "S", "01:30");
    row("time with colon", "8:5", "1440", "S", "08:05");
    // Formatting does not limit the hours: 1800 / 60 gives 30:00. Limiting to one day happens in
    // rawValue, on the way to the server.
    row("hours past a day", "1800", "1440", "S", "30:00");
    row("bits of a number", "5", "4", "I", "0101");
    // Text made of noughts and ones is taken as a pattern, not as a decimal number: "10" becomes
    // 0010, where ten would have been 1010.
    row("binary digits", "10", "4", "I", "0010");
    row("longer pattern keeps its end", "10110", "4", "I", "0110");
    // A width of 17 is out of range and falls back to 16 places; the next row shows that 16 itself
    // gives the same width.
    row("width 16 when out of range", "1", "17", "I", "0000000000000001");
    row("width 16 for a quoted maximum", "3", "16", "I", "0000000000000011");
    // Letters are told apart by case: "m" is handled like the unknown type X, which shows a number
    // without decimals.
    row("lower case is no type", "7.6", "100", "m", "8");
    row("unknown type", "2.4", "100", "X", "2");
}

void tst_ChannelValue::formatsByType()
{
    QFETCH(QString, value);
    QFETCH(QString, maximum);
    QFETCH(QString, type);
    QFETCH(QString, shown);
    // The minimum is fixed at "0" because the table has no column for it; these rows say nothing
    // about its influence.
    QCOMPARE(channelvalue::format(value, QStringLiteral("0"), maximum, type), shown);
}

void tst_ChannelValue::typedValuesReadByType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("reads");
    const auto row = [](const char *typed, const char *maximum, const char *type, bool reads) {
        // The row name is built from the typed text and the type, so a failing row tells both
        // without a label of its own.
        QTest::addRow("%s as %s", typed, type)
            << QString::fromUtf8(typed) << QString::fromUtf8(maximum) << QString::fromUtf8(type)
            << reads;
    };
    // A comma is refused here in each type that reads numbers, also where it could be meant as a
    // decimal sign ("1,5" as a time further down).
    row("1,500", "5000", "2", false);
    row("1.5", "5000", "2", true);
    row("1e3", "5000", "2", true);
    row(" 7 ", "5000", "2", true);
    row("", "5000", "2", false);
    row("abc", "5000", "2", false);
    row("1,500", "5000", "M", false);
    row("7.6", "5000", "M", true);
    row("abcd", "4", "C", true);
    row("abcde", "4", "C", false);
    // Blanks are a valid text value, although they are shown as "_"; an empty number, by contrast,
    // does not read.
    row("  ", "4", "C", true);
    row("abcde", "-999999", "C", true);
    row("8:5", "1440", "S", true);
    row("90", "1440", "S", true);
    row("a:b", "1440", "S", false);
    row("1,5", "1440", "S", false);
    row("0101", "4", "I", true);
    row("10101", "4", "I", false);
    row("00101", "4", "I", true); // zeros in front say nothing
    // The width counts from the first 1: "011" needs two bits and fits, "0111" needs three and
    // does not.
    row("011", "2", "I", true);
    row("0111", "2", "I", false);
    // "15" holds a digit other than 0 and 1, so it is read as a decimal number: binary 1111 fits
    // four bits, while 16 is 10000 and needs five.
    row("15", "4", "I", true);
    row("16", "4", "I", false);
    row("-1", "4", "I", false);
    row("abc", "4", "I", false);
    // What the type would change is kept as typed, to be refused when sent.
    row("1000000.03", "5000", "2", false);
    // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; 2^24 in the
    // next row can be held.
    row("16777217", "5000", "1", false);
    row("16777216", "5000", "1", true);
    // 25:30 is 1530 minutes and lies past the day of 1440 minutes; 24:00 is exactly 1440 and still
    // reads.
    row("25:30", "1440", "S", false);
    row("24:00", "1440", "S", true);
    row("1441", "1440", "S", false);
}

void tst_ChannelValue::namesWhatTheTypeCouldCarry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("carried"); // empty: goes as typed
    // Near one million, neighbouring single-precision numbers lie 0.0625 apart. The .03 is less
    // than half that step, so it falls back to .00.
    QTest::newRow("single precision loses the cents")
        << s("1000000.03") << s("2") << s("1000000.00");
    QTest::newRow("above 2^24") << s("16777217") << s("1") << s("16777216.0");
    QTest::newRow("no decimals type") << s("16777217") << s("X") << s("16777216");
    // Rounding to the type's decimals is no carrying problem: 1.499 goes out as 1.50 and the
    // result stays empty.
    QTest::newRow("rounding to the decimals is the channel's") << s("1.499") << s("2") << QString();
    QTest::newRow("exact in single precision") << s("16777216") << s("1") << QString();
    QTest::newRow("whole numbers") << s("16777217") << s("M") << QString();
    // The comparison is by number and not by spelling, so a sign and leading zeros alone do not
    // count as a loss.
    QTest::newRow("whole numbers with a sign and zeros") << s("-007") << s("D") << QString();
    QTest::newRow("whole number zero with a sign") << s("-0") << s("0") << QString();
    QTest::newRow("whole numbers round as the channel's") << s("7.6") << s("M") << QString();
    // Whole types go through double precision, which holds whole numbers without gaps up to 2^53.
    // This value is 2^53 + 1 and lands on its even neighbour.
    QTest::newRow("whole numbers above 2^53")
        << s("9007199254740993") << s("M") << s("9007199254740992");
    // Times are held within one day at both ends: 1530 minutes become 24:00, and negative minutes
    // become 00:00.
    QTest::newRow("time past midnight") << s("25:30") << s("S") << s("24:00");
    QTest::newRow("negative minutes") << s("-5") << s("S") << s("00:00");
    QTest::newRow("a time of day") << s("23:59") << s("S") << QString();
    QTest::newRow("no number: the range check's") << s("abc") << s("2") << QString();
}

void tst_ChannelValue::namesWhatTheTypeCouldCarry()
{
    QFETCH(QString, typed);
    QFETCH(QString, type);
    QFETCH(QString, carried);
    // The maximum is the same for all rows. The 2^53 row lies far above it and still gets the
    // carrying message, so the range plays no part in this function's answer.
    const QString problem = channelvalue::carryProblem(typed, s("99999999"), type);
    if (carried.isEmpty()) {
        QCOMPARE(problem, QString());
        return;
    }
    QCOMPARE(problem,
             s("the channel cannot carry %1 as typed; it could carry %2").arg(typed, carried));
}

void tst_ChannelValue::typedValuesReadByType()
{
    QFETCH(QString, typed);
    QFETCH(QString, maximum);
    QFETCH(QString, type);
    QFETCH(bool, reads);
    QCOMPARE(channelvalue::readsAs(typed, maximum, type), reads);
}

void tst_ChannelValue::comparesByType_data()
{
    QTest::addColumn<QString>("central");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("same");
    QTest::newRow("numbers") << "1.50"
                             << "1.5"
                             << "2" << true;
    QTest::newRow("different numbers") << "1.51"
                                       << "1.5"
                                       << "2" << false;
    // Blank text is shown as "_", so both spellings must count as the same value; otherwise a
    // blank channel would be marked as different for good.
    QTest::newRow("blank text is the mark") << " "
                                            << "_"
                                            << "C" << true;
    // A trailing blank is part of a text value and makes it different, unlike blanks around a
    // number.
    QTest::newRow("text") << "ab"
                          << "ab "
                          << "T" << false;
    // Times and bit patterns compare as they are sent: minutes, the pattern's number.
    QTest::newRow("times as sent") << "01:30"
                                   << "1:30"
                                   << "S" << true;
    QTest::newRow("different times") << "01:30"
                                     << "01:31"
                                     << "S" << false;
    QTest::newRow("bits as sent") << "011"
                                  << "11"
                                  << "I" << true;
    QTest::newRow("different bits") << "0101"
                                    << "0111"
                                    << "I" << false;
    // Whole numbers are shown from doubles, not from single precision.
    for (const char *type : {"M", "D", "0"}) {
        // 2^24 and 2^24 + 1 become the same number in single precision. Comparing whole types that
        // way would hide a real change.
        QTest::addRow("whole %s above 2^24", type) << "16777216"
                                                   << "16777217" << type << false;
        QTest::addRow("whole %s equal, written another way", type) << "016777217"
                                                                   << "16777217" << type << true;
    }
    // An unknown type does compare in single precision, so the same two numbers count as equal
    // here.
    QTest::newRow("single precision for the others") << "16777216"
                                                     << "16777217"
                                                     << "X" << true;
}

void tst_ChannelValue::comparesByType()
{
    QFETCH(QString, central);
    QFETCH(QString, station);
    QFETCH(QString, type);
    QFETCH(bool, same);
    QCOMPARE(channelvalue::sameValue(central, station, type), same);
}

// rawValue goes the other way from format: it takes the text as shown and gives the text for the
// server. 01:30 becomes 90 and 0101 becomes 5.
void tst_ChannelValue::rawValuesAreWhatTheServerKeeps_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("raw");
    QTest::newRow("time") << "01:30"
                          << "S"
                          << "90";
    // Sent and stored alike: a time of day lies within one day.
    QTest::newRow("time past a day") << "30:00"
                                     << "S"
                                     << "1440";
    // A negative time is limited to the start of the day, as 30:00 above is limited to its end.
    QTest::newRow("negative time") << "-1:30"
                                   << "S"
                                   << "0";
    // Without hours before the colon, the text is no time and comes back unchanged, so that a
    // later check can still show what was typed.
    QTest::newRow("time without hours") << ":30"
                                        << "S"
                                        << ":30";
    QTest::newRow("no time") << "a:b"
                             << "S"
                             << "a:b";
    QTest::newRow("bits") << "0101"
                          << "I"
                          << "5";
    QTest::newRow("other") << "3.14"
                           << "2"
                           << "3.14";
}

void tst_ChannelValue::rawValuesAreWhatTheServerKeeps()
{
    QFETCH(QString, shown);
    QFETCH(QString, type);
    QFETCH(QString, raw);
    QCOMPARE(channelvalue::rawValue(shown, type), raw);
}

void tst_ChannelValue::refusesValuesOutsideTheChannel_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("refused");
    QTest::newRow("within") << "5.5"
                            << "0"
                            << "10"
                            << "1" << false;
    // The bounds themselves belong to the range.
    QTest::newRow("on the bounds") << "10"
                                   << "0"
                                   << "10"
                                   << "M" << false;
    QTest::newRow("above") << "10.5"
                           << "0"
                           << "10"
                           << "1" << true;
    QTest::newRow("below") << "-1"
                           << "0"
                           << "10"
                           << "D" << true;
    QTest::newRow("no number") << "abc"
                               << "0"
                               << "10"
                               << "1" << true;
    // An empty bound sets no limit, so a large number passes.
    QTest::newRow("no bounds") << "123456789"
                               << ""
                               << ""
                               << "1" << false;
    QTest::newRow("minutes above") << "1440"
                                   << "0"
                                   << "1439"
                                   << "S" << true;
    QTest::newRow("text fits") << "abc"
                               << "0"
                               << "3"
                               << "C" << false;
    QTest::newRow("text too long") << "abcd"
                                   << "0"
                                   << "3"
                                   << "T" << true;
    // The text is short enough for the maximum; it is refused because ";" separates the entries of
    // a setpoint list.
    QTest::newRow("text with a separator") << "a;b"
                                           << "0"
                                           << "8"
                                           << "C" << true;
    // Four bytes of UTF-8 cannot make more than the eight characters allowed, so the refusal comes
    // from the character set and not from the length.
    QTest::newRow("text outside Latin-1") << QString::fromUtf8("\xc5\x81\xc3\xb3")
                                          << "0"
                                          << "8"
                                          << "T" << true;
    QTest::newRow("bits fit") << "15"
                              << "0"
                              << "4"
                              << "I" << false;
    QTest::newRow("bits too wide") << "16"
                                   << "0"
                                   << "4"
                                   << "I" << true;
}

void tst_ChannelValue::refusesValuesOutsideTheChannel()
{
    QFETCH(QString, raw);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, type);
    QFETCH(bool, refused);
    // Just whether there is a problem text is compared, so its wording can change without touching
    // this table.
    QCOMPARE(!channelvalue::rangeProblem(raw, minimum, maximum, type).isEmpty(), refused);
}

// The functions need no window, so the program runs without a GUI application. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ChannelValue)
#include "tst_channelvalue.moc"
