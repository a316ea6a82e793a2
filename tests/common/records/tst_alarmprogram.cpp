// Copyright (c) Vistrel developers
#include "records/alarmprogram.h"

#include <QTest>

namespace {

// Monday 6 May 2024 and the days around it.
const QDate monday(2024, 5, 6);

// The time needs two digits for hour and minute, as in 07:00, or QTime does not read it. The
// result is in local time.
QDateTime at(const QDate &date, const char *time)
{
    return QDateTime(date, QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm")));
}

// The one calendar behind every letter condition in these tests. Its hours and dates are chosen so
// that the data rows can sit exactly on a limit or one minute or day past it; changing one here
// means changing those rows.
AlarmCodeCalendar calendar101()
{
    AlarmCodeCalendar calendar;
    calendar.setText(AlarmCodeCalendar::KeyText, QStringLiteral("101"));
    // Monday to Friday from 08:00 up to and including 17:00: condition A holds at 17:00 and fails
    // at 17:01, and it fails on Saturday.
    calendar.setText(AlarmCodeCalendar::WorkingWeekStartText, QStringLiteral("08:00"));
    calendar.setText(AlarmCodeCalendar::WorkingWeekStartText + 1, QStringLiteral("17:00"));
    // Saturday's office hours; the other days have none.
    calendar.setText(AlarmCodeCalendar::OfficeHoursText + 10, QStringLiteral("09:00"));
    // Each day has two texts, start and then end, counted from Monday as day 0. Saturday is day 5,
    // so 2 * 5 gives 10 and 11; Tuesday is day 1 and gives 2 and 3.
    calendar.setText(AlarmCodeCalendar::OfficeHoursText + 11, QStringLiteral("12:00"));
    // Tuesday's start does not read: its hours run from midnight.
    calendar.setText(AlarmCodeCalendar::OfficeHoursText + 2, QStringLiteral("xx:xx"));
    // With the unreadable start above, Tuesday runs from 00:00 to 10:00, so B holds at midnight
    // and fails at 10:01.
    calendar.setText(AlarmCodeCalendar::OfficeHoursText + 3, QStringLiteral("10:00"));
    // First and last day both count in full: D holds from 1 May 00:00 to 3 May 23:59 and fails at
    // 4 May 00:00.
    calendar.setText(AlarmCodeCalendar::PeriodFirstDayText, QStringLiteral("20240501"));
    calendar.setText(AlarmCodeCalendar::PeriodFirstDayText + 1, QStringLiteral("20240503"));
    // The nine holiday places before this one stay unset, so a search that stopped at the first
    // unset place would miss 9 May.
    calendar.setText(AlarmCodeCalendar::FirstHolidayText + 9, QStringLiteral("20240509"));
    // These hours apply on Sunday as well, unlike the working week, and 07:00 itself is inside.
    calendar.setText(AlarmCodeCalendar::ReportingStartText, QStringLiteral("07:00"));
    calendar.setText(AlarmCodeCalendar::ReportingStartText + 1, QStringLiteral("19:00"));
    return calendar;
}

// Goes through the entry's own text form: a leading 1, the number as the first of the texts, and
// empty fields up to textCount + 2 in all. group(1001) reads "1;1001;" followed by the empty rest.
// The padding gives the reader a complete set of fields.
DutyRosterEntry group(int number)
{
    DutyRosterEntry entry;
    QStringList fields(QStringLiteral("1"));
    fields.append(QString::number(number));
    while (fields.size() < DutyRosterEntry::textCount + 2)
        fields.append(QString());
    entry.fromString(fields.join(QLatin1Char(';')));
    return entry;
}

// The first text is the number that group() put there. Order and duplicates are kept, so comparing
// the lists also checks the order in which groups were found.
QStringList groupNumbers(const std::vector<DutyRosterEntry> &groups)
{
    QStringList numbers;
    for (const DutyRosterEntry &entry : groups)
        numbers.append(entry.texts().at(0));
    return numbers;
}

// list("1001 1003") gives two numbers. Empty parts are skipped, so an empty text gives an empty
// list and not a list with one empty number.
QStringList list(const char *numbers)
{
    return QString::fromLatin1(numbers).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The second constructor argument stays empty because no test here depends on it. In the rows
// below the true and false values hold a group, a code to jump to, or 0 for neither.
AlarmProgramRow row(const char *code, const char *condition, const char *trueValue,
                    const char *falseValue)
{
    return AlarmProgramRow(QString::fromLatin1(code), QString(), QString::fromLatin1(condition),
                           QString::fromLatin1(trueValue), QString::fromLatin1(falseValue));
}

} // namespace

// Works from small to large: a single condition, the walk of one alarm through the rows, the
// choice of rows for a code, and finally the search for all groups a code could reach, which looks
// at both values of a row without an alarm or a moment.
class tst_AlarmProgram : public QObject
{
    Q_OBJECT
private slots:
    void conditions_data();
    void conditions();
    void routesThroughTheProgram_data();
    void routesThroughTheProgram();
    void rowsForCodeKeepProgramOrder();
    void reachableGroupsAndRegions();
};

void tst_AlarmProgram::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("urgency");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("holds");
    const QDateTime mondayNoon = at(monday, "12:00");
    const QDate saturday = monday.addDays(-2);
    const QDate tuesday = monday.addDays(1);

    // URGn holds for the urgency 2 to the power n - 1: URG4 for 8, URG1 for 1.
    QTest::newRow("URG4, urgency 8") << "URG4"
                                     << "8" << mondayNoon << true;
    QTest::newRow("urg4 in lower case") << "urg4"
                                        << "8" << mondayNoon << true;
    // 12 is 8 + 4. The urgency is compared as a whole and not bit by bit, so the 8 in it does not
    // make URG4 hold.
    QTest::newRow("URG4, urgency 12") << "URG4"
                                      << "12" << mondayNoon << false;
    QTest::newRow("URG1, urgency 1") << "URG1"
                                     << "1" << mondayNoon << true;
    // 16 would fit the pattern for n = 5, but the levels stop at URG4.
    QTest::newRow("URG5") << "URG5"
                          << "16" << mondayNoon << false;
    QTest::newRow("A at the end of the day") << "A101"
                                             << "" << at(monday, "17:00") << true;
    QTest::newRow("A a minute late") << "A101"
                                     << "" << at(monday, "17:01") << false;
    QTest::newRow("A on Saturday") << "a101"
                                   << "" << at(saturday, "12:00") << false;
    QTest::newRow("B on Saturday") << "B101"
                                   << "" << at(saturday, "09:00") << true;
    QTest::newRow("B without office hours") << "B101"
                                            << "" << mondayNoon << false;
    QTest::newRow("B from midnight") << "B101"
                                     << "" << at(tuesday, "00:00") << true;
    QTest::newRow("B after the end") << "B101"
                                     << "" << at(tuesday, "10:01") << false;
    QTest::newRow("C holiday") << "C101"
                               << "" << at(QDate(2024, 5, 9), "03:00") << true;
    QTest::newRow("C other day") << "C101"
                                 << "" << mondayNoon << false;
    QTest::newRow("D first day") << "D101"
                                 << "" << at(QDate(2024, 5, 1), "00:00") << true;
    QTest::newRow("D last day") << "D101"
                                << "" << at(QDate(2024, 5, 3), "23:59") << true;
    QTest::newRow("D day after") << "D101"
                                 << "" << at(QDate(2024, 5, 4), "00:00") << false;
    QTest::newRow("E on Sunday") << "E101"
                                 << "" << at(saturday.addDays(1), "07:00") << true;
    // Calendar 102 is not in the map. A missing calendar, a missing number, an empty condition and
    // an unknown letter all count as not holding, so the false value is taken.
    QTest::newRow("unknown key") << "A102"
                                 << "" << mondayNoon << false;
    QTest::newRow("letter only") << "A"
                                 << "" << mondayNoon << false;
    QTest::newRow("empty") << ""
                           << "" << mondayNoon << false;
    QTest::newRow("other letter") << "X101"
                                  << "" << mondayNoon << false;
}

// evaluateCondition() hands back one of the two values given last and not a bool, so "yes" and
// "no" stand in for the outcome.
void tst_AlarmProgram::conditions()
{
    QFETCH(QString, condition);
    QFETCH(QString, urgency);
    QFETCH(QDateTime, moment);
    QFETCH(bool, holds);
    QMap<QString, AlarmCodeCalendar> calendars;
    calendars.insert(QStringLiteral("101"), calendar101());
    const QString value =
        records::evaluateCondition(urgency, moment, calendars, QString(), condition,
                                   QStringLiteral("yes"), QStringLiteral("no"));
    QCOMPARE(value, holds ? QStringLiteral("yes") : QStringLiteral("no"));
}

void tst_AlarmProgram::routesThroughTheProgram_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("urgency");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("in the working week") << "101"
                                         << "2" << at(monday, "12:00") << list("1001");
    // At 20:00 A101 fails and leads to 102. There E101 has ended and gives 1003, while URG2 holds
    // and gives 0, which adds nothing.
    QTest::newRow("outside it, jump to 102") << "101"
                                             << "2" << at(monday, "20:00") << list("1001 1003");
    // URG2 fails in 101, so 1001 is not added, and in 102 it leads back to 101. The walk must not
    // enter a code again, or this row would never finish.
    QTest::newRow("jump back ends") << "101"
                                    << "1" << at(monday, "20:00") << list("1003");
    QTest::newRow("code 0 starts at 1") << "0"
                                        << "2" << at(monday, "12:00") << list("1002");
    QTest::newRow("code x starts at 1") << "x"
                                        << "2" << at(monday, "12:00") << list("1002");
    // Only 0 and text that is no number fall back to code 1; an ordinary number without rows gives
    // no groups.
    QTest::newRow("no rows") << "555"
                             << "2" << at(monday, "12:00") << QStringList();
}

void tst_AlarmProgram::routesThroughTheProgram()
{
    QFETCH(QString, code);
    QFETCH(QString, urgency);
    QFETCH(QDateTime, moment);
    QFETCH(QStringList, groups);

    const std::vector<AlarmProgramRow> rows = {
        row("1", "URG2", "1002", "0"), row("101", "URG2", "1001", "0"),
        row("101", "A101", "0", "102"),
        // Reporting times end at 19:00; the rows below jump back to 101 and to 102 itself.
        row("102", "E101", "1002", "1003"), row("102", "URG2", "0", "101"),
        row("102", "URG1", "102", "0"), row("102", "URG1", "9999", "0"), // no such group
    };
    const std::vector<DutyRosterEntry> known = {group(1001), group(1002), group(1003)};
    // Starts with a group already present, to show that routeAlarm() appends to the list and that
    // its count covers just the groups it added. That is why 42 is put in front of the expected
    // list only after the count is compared.
    std::vector<DutyRosterEntry> found{group(42)};
    // The calendar goes in without a key beside it, unlike in conditions(), so A101 and E101 can
    // find it only by its own key text.
    const int count =
        records::routeAlarm(found, known, {calendar101()}, rows, code, urgency, moment);
    QCOMPARE(count, groups.size());
    groups.prepend(QStringLiteral("42"));
    QCOMPARE(groupNumbers(found), groups);
}

void tst_AlarmProgram::rowsForCodeKeepProgramOrder()
{
    std::multimap<QString, AlarmProgramRow> byCode;
    // A multimap keeps entries with equal keys in the order they were inserted, and the order of
    // the rows rests on that.
    for (const char *value : {"1", "2", "3"})
        byCode.emplace(QStringLiteral("101"), row("101", "", value, ""));
    // This code begins with 101 too, so it would turn up if codes were matched by their start.
    byCode.emplace(QStringLiteral("1010"), row("1010", "", "4", ""));
    std::vector<AlarmProgramRow> rows;
    QCOMPARE(records::rowsForCode(byCode, QStringLiteral("101"), rows), 3);
    QCOMPARE(rows.at(0).trueValue() + rows.at(1).trueValue() + rows.at(2).trueValue(),
             QStringLiteral("123"));
}

// From 5 the search finds 1005 directly, then goes by 101 to 102 and finds 1002. 1005 comes up
// again there and is not added twice. Group 1100 stays out, since 100 is not followed.
void tst_AlarmProgram::reachableGroupsAndRegions()
{
    const std::vector<AlarmProgramRow> rows = {
        row("5", "URG1", "1005", "101"),
        row("101", "A101", "100", "102"), // 100 is a region, not a
                                          // jump
        row("102", "", "1002", "1005"),
        row("100", "", "1100", "0"),
        row("7", "", "102", "0"),
        row("5", "", "0", "0"),
    };
    QStringList groups(QStringLiteral("earlier"));
    // The result is 0 although two groups were added, so it is a status and not a count. The group
    // already in the list stays in front.
    QCOMPARE(records::reachableGroups(rows, QStringLiteral("5"), groups), 0);
    QCOMPARE(groups, list("earlier 1005 1002"));

    QMultiMap<QString, QString> regions;
    QCOMPARE(records::groupsByRegion(rows, regions), 1);
    // Region 5 has two rows and so its pairs twice.
    QCOMPARE(regions.values(QStringLiteral("5")).size(), 4);
    QCOMPARE(regions.count(QStringLiteral("5"), QStringLiteral("1002")), 2);
    // Region 7 has one row, which leads by 102 to 1002 and 1005.
    QCOMPARE(regions.values(QStringLiteral("7")).size(), 2);
    QCOMPARE(regions.count(QStringLiteral("7"), QStringLiteral("1005")), 1);
    // Code 100 has a row with group 1100 of its own and still gets no entry.
    QVERIFY(!regions.contains(QStringLiteral("100")));
}

QTEST_GUILESS_MAIN(tst_AlarmProgram)
#include "tst_alarmprogram.moc"
