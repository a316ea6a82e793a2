// Copyright (c) Vistrel developers
#include "roster/appointmentdata.h"
#include "roster/recurrencenames.h"

#include <QTest>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

// The result is in local time, so which moment it stands for depends on the zone that initTestCase
// sets. Leaving out hour and minute gives midnight.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The answer of the read is dropped. A text with fewer than 29 fields therefore comes back as a
// default record, not as a failed test, so callers must pass a complete text.
AppointmentData fromText(const QString &text)
{
    AppointmentData data;
    data.fromText(text);
    return data;
}

// Every field distinct, so that a swapped field shows; interval (4) stands before day (15).
const QString fullText = QStringLiteral(
    "7|3|1|20260310080000|20260510083000|0|2|0|3|21|1|4|15|2|16|6|1|5|14|3|5|64|10|1|2|1|12|9|"
    "65535");

using Setter = std::function<int(AppointmentData &)>;

} // namespace

// QTest::addColumn and QFETCH can carry a type in a data row only once it is declared to the
// meta-type system. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Setter)

class tst_AppointmentData : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, before the tests. A slot ending in _data is no test of its own:
    // it fills the rows for the slot named without the suffix, which then runs once per row.
    void initTestCase();
    void readsEveryFieldInItsPlace();
    void textRoundTrips_data();
    void textRoundTrips();
    void keepsMomentsOfEmptyOrBadFields();
    void refusesShortTexts();
    void readsOddNumbers();
    void seriesSetters_data();
    void seriesSetters();
    void setTimesNeverEndsBeforeStart();
    void clearRecurrenceLeavesASingleAppointment();
    void recurrenceText_data();
    void recurrenceText();
    void names();
};

void tst_AppointmentData::initTestCase()
{
    // The spring-forward cases need a zone with summer time, whoever runs the test.
    qputenv("TZ", "Europe/Amsterdam");
    // The C library rereads TZ here, so the call must come after qputenv and before a test
    // converts a local time.
    tzset();
}

// Pins the order of the 29 fields from both sides: the getters check the reading, and the final
// toText comparison checks that writing uses the same order.
void tst_AppointmentData::readsEveryFieldInItsPlace()
{
    AppointmentData data;
    QVERIFY(data.fromText(fullText));
    QCOMPARE(data.id(), 7);
    QCOMPARE(data.groupId(), 3);
    QVERIFY(data.isAllDay());
    QCOMPARE(data.start(), at(2026, 3, 10, 8, 0));
    QCOMPARE(data.end(), at(2026, 5, 10, 8, 30));
    QVERIFY(!data.noEndDate());
    QCOMPARE(data.dailyInterval(), 2);
    QVERIFY(!data.everyWeekday());
    QCOMPARE(data.weeklyInterval(), 3);
    // Weekdays are a bit mask with Monday as 1 and Sunday as 64, so 21 = 1 + 4 + 16 means Monday,
    // Wednesday and Friday.
    QCOMPARE(data.weeklyDays(), 21);
    QVERIFY(data.monthlyOnDay());
    QCOMPARE(data.monthlyInterval(), 4);
    QCOMPARE(data.monthlyDay(), 15);
    QCOMPARE(data.monthlyOrdinal(), 2);
    QCOMPARE(data.monthlyWeekDays(), 16);
    QCOMPARE(data.monthlyOrdinalInterval(), 6);
    QVERIFY(data.yearlyOnDate());
    QCOMPARE(data.yearlyInterval(), 5);
    QCOMPARE(data.yearlyDay(), 14);
    QCOMPARE(data.yearlyMonth(), 3);
    QCOMPARE(data.yearlyOrdinal(), 5);
    QCOMPARE(data.yearlyWeekDays(), 64);
    QCOMPARE(data.yearlyOrdinalMonth(), 10);
    QVERIFY(data.isRecurring());
    QCOMPARE(data.recurrenceType(), 2);
    QCOMPARE(data.rangeType(), 1);
    QCOMPARE(data.occurrences(), 12);
    QCOMPARE(data.personId(), 9);
    // QCOMPARE wants the same type on both sides, hence the cast. 65535 has all 16 bits set, so a
    // field read into a signed or narrower type would show.
    QCOMPARE(data.notifyFlags(), quint16(65535));
    QCOMPARE(data.toText(), fullText);
}

// Each row must come back character for character, including spellings that a plain conversion to
// numbers and back would lose.
void tst_AppointmentData::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("every field") << fullText;
    QTest::newRow("default record")
        << QStringLiteral("0|0|0|||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    // 32768 sets just the top one of the 16 flag bits. Handled as a signed 16-bit number it would
    // be written as -32768.
    QTest::newRow("negative numbers")
        << QStringLiteral("-4|-1|0|20261231235959|20270101000000|1|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                          "0|0|1|1|0|0|-2|32768");
    // The spring-forward hour: Qt 5 calls such a local QDateTime invalid, yet it is a start.
    QTest::newRow("leading zeros and flags above 1")
        << QStringLiteral("007|03|2|20261231235959|20270101000000|1|01|2|0|0|0|0|0|0|0|0|0|0|0|0|"
                          "0|0|0|5|1|0|0|-02|0032");
    // Empty fields and the "x" count as 0 when read, yet they must be written back as they stood
    // and not as "0".
    QTest::newRow("empty and unreadable numbers")
        << QStringLiteral("12|4|0|20261231235959|20270101000000|||x|||||||||||||||||||||");
    // Fields past the 29th have no getter here, but they must survive the trip, including letters
    // outside ASCII.
    QTest::newRow("fields after the last known")
        << QStringLiteral("13|4|0|20261231235959|20270101000000|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                          "0|0|0|0|0|0|0|1|later|\u0142\u00f3d\u017a|-7");
    // On 31 March 2024 the clocks in the test's zone go from 02:00 straight to 03:00, so 02:30
    // does not exist. The text must still return 02:30, neither emptied nor moved to 03:30.
    QTest::newRow("start in the spring-forward hour")
        << QStringLiteral("5|1|0|20240331023000|20240331033000|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                          "0|1|1|0|0|0|1");
}

void tst_AppointmentData::textRoundTrips()
{
    QFETCH(QString, text);
    AppointmentData data;
    QVERIFY(data.fromText(text));
    QCOMPARE(data.toText(), text);
    QCOMPARE(fromText(data.toText()).toText(), text);
}

// Reads a second text into a record that is already filled. A start or end that cannot be read
// does not fail the read: the other fields are replaced and that moment keeps its old value.
void tst_AppointmentData::keepsMomentsOfEmptyOrBadFields()
{
    AppointmentData data = fromText(fullText);
    // The start is empty and the end has seven digits instead of fourteen. The new id of 8 shows
    // that the rest of the text was taken over.
    QVERIFY(data.fromText(
        QStringLiteral("8|3|0||2026031|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0")));
    QCOMPARE(data.id(), 8);
    QCOMPARE(data.start(), at(2026, 3, 10, 8, 0));
    QCOMPARE(data.end(), at(2026, 5, 10, 8, 30));

    // A new record has no earlier moment to keep, so the same empty fields leave start and end
    // null.
    AppointmentData fresh;
    QVERIFY(
        fresh.fromText(QStringLiteral("8|3|0|||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0")));
    QVERIFY(fresh.start().isNull());
    QVERIFY(fresh.end().isNull());
    QCOMPARE(fresh.groupId(), 3);

    // A moment that reads as no date (30 February) keeps the previous one too.
    QVERIFY(data.fromText(
        QStringLiteral("8|3|0|20260230080000||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0")));
    QCOMPARE(data.start(), at(2026, 3, 10, 8, 0));
}

void tst_AppointmentData::refusesShortTexts()
{
    AppointmentData data;
    // This text has 28 fields, ending with the person; just the notify flags are absent. It marks
    // the border, since 29 fields are enough.
    QVERIFY(!data.fromText(QStringLiteral("1|2|0|20260310080000|20260310083000|0|1|0|0|0|0|0|0|0|"
                                          "0|0|0|0|0|0|0|0|0|1|1|0|0|3")));
    QCOMPARE(data.toText(), AppointmentData().toText());
    QVERIFY(!data.fromText(QString()));

    // A refusal must leave a filled record untouched. Storing fields before counting them would
    // show here as id 1 and group 2.
    AppointmentData filled = fromText(fullText);
    QVERIFY(!filled.fromText(QStringLiteral("1|2|3")));
    QCOMPARE(filled.toText(), fullText);
}

void tst_AppointmentData::readsOddNumbers()
{
    // Texts that are no number read as 0, flags count when above 0, the flags of the planned
    // member keep their low 16 bits, fields after the 29th are ignored.
    const AppointmentData data = fromText(
        QStringLiteral("x|3|2|20260310080000|20260310083000|-1|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                       "1|1|0|0|4|65537|extra|fields"));
    QCOMPARE(data.id(), 0);
    QVERIFY(data.isAllDay());
    QVERIFY(!data.noEndDate());
    // 65537 is 65536 + 1, and the low 16 bits leave 1. In the next case -1 has all its bits set,
    // so its low 16 bits give 65535.
    QCOMPARE(data.notifyFlags(), quint16(1));
    QCOMPARE(data.personId(), 4);
    QCOMPARE(fromText(QStringLiteral("0|0|0|||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-1"))
                 .notifyFlags(),
             quint16(65535));
}

// Each row runs one setter on the same record and compares the whole text, so a change to a field
// the setter does not own shows as well. A refused pattern answers -1, a refused range type 0.
void tst_AppointmentData::seriesSetters_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<int>("answer");
    // The text after the setter, from "fullText" with recurring cleared: recurring, type and
    // the fields a setter writes change; -1 and 0 change nothing.
    QTest::addColumn<QString>("expected");

    const QString unchanged = QStringLiteral("7|3|1|20260310080000|20260510083000|0|2|0|3|21|1|4|"
                                             "15|2|16|6|1|5|14|3|5|64|10|0|2|1|12|9|65535");
    // Puts fields 5 to 26, the ones that describe the series, between a fixed head and tail. Rows
    // that change the end moment cannot use it and spell out the full text.
    const auto text = [](const char *series) {
        return QStringLiteral("7|3|1|20260310080000|20260510083000|") + QLatin1String(series) +
               QStringLiteral("|9|65535");
    };

    // An interval above 0 wins over the weekday flag: 3 is stored and the flag is written as 0,
    // although true was passed. The flag counts when the interval is 0, as in the next row.
    QTest::newRow("daily every 3 days")
        << Setter([](AppointmentData &a) { return a.setDaily(3, true); }) << 1
        << text("0|3|0|3|21|1|4|15|2|16|6|1|5|14|3|5|64|10|1|1|1|12");
    QTest::newRow("daily every weekday")
        << Setter([](AppointmentData &a) { return a.setDaily(0, true); }) << 1
        << text("0|0|1|3|21|1|4|15|2|16|6|1|5|14|3|5|64|10|1|1|1|12");
    QTest::newRow("daily refused")
        << Setter([](AppointmentData &a) { return a.setDaily(0, false); }) << -1 << unchanged;
    // 17 = 1 + 16 stands for Monday and Friday. The daily and monthly fields keep their values;
    // the type field tells which group applies.
    QTest::newRow("weekly") << Setter([](AppointmentData &a) { return a.setWeekly(2, 17); }) << 1
                            << text("0|2|0|2|17|1|4|15|2|16|6|1|5|14|3|5|64|10|1|2|1|12");
    QTest::newRow("weekly without days refused")
        << Setter([](AppointmentData &a) { return a.setWeekly(2, 0); }) << -1 << unchanged;
    QTest::newRow("weekly without interval refused")
        << Setter([](AppointmentData &a) { return a.setWeekly(0, 1); }) << -1 << unchanged;
    // The setter takes the day before the interval, while the text holds the interval first, so 31
    // and 2 appear as "2|31". The ordinal arguments 3, 4 and 5 are written as 0, because the two
    // monthly forms exclude each other.
    QTest::newRow("monthly on a day")
        << Setter([](AppointmentData &a) { return a.setMonthly(true, 31, 2, 3, 4, 5); }) << 1
        << text("0|2|0|3|21|1|2|31|0|0|0|1|5|14|3|5|64|10|1|3|1|12");
    // The reverse case: the interval of 9 belongs to the day form and is dropped. A day of 0 marks
    // the ordinal form.
    QTest::newRow("monthly on an ordinal weekday")
        << Setter([](AppointmentData &a) { return a.setMonthly(false, 0, 9, 5, 16, 1); }) << 1
        << text("0|2|0|3|21|0|0|0|5|16|1|1|5|14|3|5|64|10|1|3|1|12");
    QTest::newRow("monthly day without interval refused")
        << Setter([](AppointmentData &a) { return a.setMonthly(true, 5, 0, 0, 0, 0); }) << -1
        << unchanged;
    QTest::newRow("monthly ordinal without weekdays refused")
        << Setter([](AppointmentData &a) { return a.setMonthly(false, 0, 0, 2, 0, 1); }) << -1
        << unchanged;
    QTest::newRow("yearly on a date")
        << Setter([](AppointmentData &a) { return a.setYearly(true, 1, 29, 2, 3, 4, 5); }) << 1
        << text("0|2|0|3|21|1|4|15|2|16|6|1|1|29|2|0|0|0|1|4|1|12");
    // Both yearly forms share one interval, so the 2 stays while day 29 and month 2 are written as
    // 0.
    QTest::newRow("yearly on an ordinal weekday")
        << Setter([](AppointmentData &a) { return a.setYearly(false, 2, 29, 2, 2, 1, 10); }) << 1
        << text("0|2|0|3|21|1|4|15|2|16|6|0|2|0|0|2|1|10|1|4|1|12");
    QTest::newRow("yearly without interval refused")
        << Setter([](AppointmentData &a) { return a.setYearly(true, 0, 1, 1, 0, 0, 0); }) << -1
        << unchanged;
    // The count of 7 and the date are ignored: the no-end flag becomes 1, the count 0, and the end
    // moment stays. A range setter does not turn recurring on.
    QTest::newRow("range without end")
        << Setter([](AppointmentData &a) { return a.setRange(0, 7, QDate(2030, 1, 1)); }) << 1
        << QStringLiteral("7|3|1|20260310080000|20260510083000|1|2|0|3|21|1|4|15|2|16|6|1|5|14|3|"
                          "5|64|10|0|2|0|0|9|65535");
    QTest::newRow("range of a count")
        << Setter([](AppointmentData &a) { return a.setRange(1, 5, QDate(2030, 1, 1)); }) << 1
        << QStringLiteral("7|3|1|20260310080000|20260510083000|0|2|0|3|21|1|4|15|2|16|6|1|5|14|3|"
                          "5|64|10|0|2|1|5|9|65535");
    // Only the date part of the end moves, from 10 May to 31 December; 08:30 stays as the time at
    // which an occurrence ends. The stored count remains 12 and the 5 is ignored.
    QTest::newRow("range to a date keeps the end's time")
        << Setter([](AppointmentData &a) { return a.setRange(2, 5, QDate(2026, 12, 31)); }) << 1
        << QStringLiteral("7|3|1|20260310080000|20261231083000|0|2|0|3|21|1|4|15|2|16|6|1|5|14|3|"
                          "5|64|10|0|2|2|12|9|65535");
    QTest::newRow("range type 3 refused")
        << Setter([](AppointmentData &a) { return a.setRange(3, 5, QDate(2030, 1, 1)); }) << 0
        << unchanged;
    QTest::newRow("negative range type refused")
        << Setter([](AppointmentData &a) { return a.setRange(-1, 5, QDate(2030, 1, 1)); }) << 0
        << unchanged;
}

void tst_AppointmentData::seriesSetters()
{
    QFETCH(Setter, setter);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    // Recurring starts as 0, so a 1 in the expected text can only come from the setter under test.
    AppointmentData data = fromText(QStringLiteral("7|3|1|20260310080000|20260510083000|0|2|0|3|"
                                                   "21|1|4|15|2|16|6|1|5|14|3|5|64|10|0|2|1|12|9|"
                                                   "65535"));
    QCOMPARE(setter(data), answer);
    QCOMPARE(data.toText(), expected);
}

void tst_AppointmentData::setTimesNeverEndsBeforeStart()
{
    AppointmentData data;
    // An end before the start is raised to the start, giving a length of zero. It is neither
    // swapped with the start nor moved to the next day.
    data.setTimes(at(2026, 3, 10, 9, 0), at(2026, 3, 10, 8, 0));
    QCOMPARE(data.start(), at(2026, 3, 10, 9, 0));
    QCOMPARE(data.end(), at(2026, 3, 10, 9, 0));
    data.setTimes(at(2026, 3, 10, 22, 0), at(2026, 3, 11, 6, 0));
    QCOMPARE(data.end(), at(2026, 3, 11, 6, 0));
    // Ordering and comparing by date and time of day holds in the spring-forward hour.
    data.setTimes(at(2026, 3, 29, 2, 30), at(2026, 3, 29, 2, 15));
    QCOMPARE(data.end().time(), QTime(2, 30));
    // 02:30 does not exist on this date. If it were turned into a real moment by adding the
    // skipped hour, it would be 03:30 and sort after 03:00; compared as written, it comes first.
    AppointmentData later;
    later.setStart(at(2026, 3, 29, 3, 0));
    QVERIFY(data.startsBefore(later));
    QVERIFY(!later.startsBefore(data));
}

void tst_AppointmentData::clearRecurrenceLeavesASingleAppointment()
{
    AppointmentData data = fromText(fullText);
    // Fields 5 to 26 all become 0. Id, group, all-day flag, both moments, person and notify flags
    // stay, so the end is still 10 May.
    data.clearRecurrence();
    QCOMPARE(data.toText(), QStringLiteral("7|3|1|20260310080000|20260510083000|0|0|0|0|0|0|0|0|"
                                           "0|0|0|0|0|0|0|0|0|0|0|0|0|0|9|65535"));
}

void tst_AppointmentData::recurrenceText_data()
{
    QTest::addColumn<QString>("series"); // fields 5 to 26 of the text
    QTest::addColumn<QString>("sentence");
    // The weekday flag decides the sentence even with an interval of 7 beside it. In setDaily it
    // is the other way round: there a positive interval clears the flag.
    QTest::newRow("every weekday") << "0|7|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|1|0|0"
                                   << "Every weekday";
    QTest::newRow("every day") << "0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|1|0|0"
                               << "Every day";
    QTest::newRow("every 3 days") << "0|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|1|0|0"
                                  << "Every 3 day(s)";
    QTest::newRow("weekly on two days") << "0|0|0|1|17|0|0|0|0|0|0|0|0|0|0|0|0|0|1|2|0|0"
                                        << "Every week on monday, friday";
    QTest::newRow("every 2 weeks on sunday") << "0|0|0|2|64|0|0|0|0|0|0|0|0|0|0|0|0|0|1|2|0|0"
                                             << "Every 2 weeks on sunday";
    // Without a weekday there is nothing to name, so the whole sentence is empty rather than cut
    // short.
    QTest::newRow("weekly without days") << "0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|2|0|0"
                                         << "";
    QTest::newRow("day 15 of every month") << "0|0|0|0|0|1|1|15|0|0|0|0|0|0|0|0|0|0|1|3|0|0"
                                           << "Every day 15 of every month";
    QTest::newRow("day 15 of every 3 months") << "0|0|0|0|0|1|3|15|0|0|0|0|0|0|0|0|0|0|1|3|0|0"
                                              << "Every day 15 of every 3 months";
    QTest::newRow("last friday of every 2 months") << "0|0|0|0|0|0|0|0|5|16|2|0|0|0|0|0|0|0|1|3|0|0"
                                                   << "Every last friday of every 2 months";
    // The mask 3 is Monday plus Tuesday, and weekdayName answers an empty text for more than one
    // bit. The gap it leaves explains the two spaces.
    QTest::newRow("two weekdays have no name") << "0|0|0|0|0|0|0|0|1|3|1|0|0|0|0|0|0|0|1|3|0|0"
                                               << "Every first  of every month";
    QTest::newRow("every year on 15 march") << "0|0|0|0|0|0|0|0|0|0|0|1|1|15|3|0|0|0|1|4|0|0"
                                            << "Every year on 15 march";
    QTest::newRow("every 2 years on the second monday of october")
        << "0|0|0|0|0|0|0|0|0|0|0|0|2|0|0|2|1|10|1|4|0|0"
        << "Every 2 years on the second monday of october";
    QTest::newRow("no recurrence type") << "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
                                        << "";
}

void tst_AppointmentData::recurrenceText()
{
    QFETCH(QString, series);
    QFETCH(QString, sentence);
    // Five fields in front, 22 from the row and two behind make exactly 29. A row that is one
    // value short would be refused, and the sentence would then come from a default record.
    const AppointmentData data = fromText(QStringLiteral("1|1|0|20260310080000|20260310083000|") +
                                          series + QStringLiteral("|0|0"));
    QCOMPARE(data.recurrenceText(), sentence);
}

// weekdayName takes a mask value with a single bit from 1 to 64, not a day number; months run from
// 1 to 12 and ordinals from 1 to 5, where 5 is "last". Anything outside gives an empty text, not
// an error.
void tst_AppointmentData::names()
{
    QCOMPARE(weekdayName(1), QStringLiteral("monday"));
    QCOMPARE(weekdayName(64), QStringLiteral("sunday"));
    QCOMPARE(weekdayName(3), QString());
    QCOMPARE(weekdayName(0), QString());
    QCOMPARE(weekdayName(128), QString());
    QCOMPARE(monthName(1), QStringLiteral("january"));
    QCOMPARE(monthName(12), QStringLiteral("december"));
    QCOMPARE(monthName(13), QString());
    QCOMPARE(ordinalName(5), QStringLiteral("last"));
    QCOMPARE(ordinalName(0), QString());
    QCOMPARE(ordinalName(6), QString());
}

// Supplies a main function with a QCoreApplication, so the test runs without a display. The moc
// file is included below it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_AppointmentData)
#include "tst_appointmentdata.moc"
