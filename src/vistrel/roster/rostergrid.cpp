// Copyright (c) Vistrel developers
// The duty roster's time grid: columns, headers and the days each column reads.
#include "roster/rostergrid.h"

#include "roster/rostertables.h"

#include <QCoreApplication>

#include <array>

namespace {

// Maps a scale and a date to a table layout: how many columns there are, what their headers say
// and which half hours of the month texts each column reads. `columnHeaders` takes its size from
// `columnCount`, but `gridDays` numbers its columns separately, so a change to one scale must be
// made in both. `headerClick` goes the other way, from a column to the date behind it. No state is
// kept between calls.
constexpr int gridWeekDays = 7;
// Must stay 1440 divided by `roster::slotsPerDay`, or the Day headers drift from the half hours
// below them.
constexpr int gridSlotMinutes = 30;
constexpr int lastDecember = 31;
constexpr int christmasEve = 24;
constexpr int december = 12;
constexpr int gridMonths = 12;
/// January days of a week above this lie in the last week of the year before.
constexpr int januaryWeekLimit = 10;

QString gridText(const char *text)
{
    return QCoreApplication::translate("DutyRosterWidget", text);
}

QString longDayName(int weekday)
{
    // The text with its trailing spaces is the translation key. `weekday` runs from 1 for Monday
    // to 7; `at` throws for anything else.
    static const std::array<const char *, gridWeekDays> names = {
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Monday    "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Tuesday   "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Wednesday "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Thursday  "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Friday    "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Saterday  "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Sunday    ")};
    return gridText(names.at(size_t(weekday - 1)));
}

QString shortDayName(int weekday)
{
    static const std::array<const char *, gridWeekDays> names = {
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Mo  "), QT_TRANSLATE_NOOP("DutyRosterWidget", "Tu  "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "We  "), QT_TRANSLATE_NOOP("DutyRosterWidget", "Th  "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Fr  "), QT_TRANSLATE_NOOP("DutyRosterWidget", "Sa  "),
        QT_TRANSLATE_NOOP("DutyRosterWidget", "Su  ")};
    return gridText(names.at(size_t(weekday - 1)));
}

QString monthOf(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMM"));
}

} // namespace

namespace rostergrid {

int weeksInYear(int year)
{
    // Late December can belong to week 1 of the next ISO year: 31 December 2024 does, so 24
    // December gives 52, while 31 December 2020 gives 53 directly.
    const int last = QDate(year, december, lastDecember).weekNumber();
    return last == 1 ? QDate(year, december, christmasEve).weekNumber() : last;
}

int columnCount(Scale scale, const QDate &date)
{
    switch (scale) {
    case Scale::Day:
        return roster::slotsPerDay + 1;
    case Scale::Week:
        return gridWeekDays + 1;
    case Scale::Month:
        return date.daysInMonth() + 1;
    case Scale::Year:
        return weeksInYear(date.year()) + 1;
    }
    return 1;
}

QStringList columnHeaders(Scale scale, const QDate &date)
{
    QStringList headers;
    const int columns = columnCount(scale, date);
    // Stops one short of the count because the blank header follows the loop.
    for (int c = 0; c + 1 < columns; ++c) {
        switch (scale) {
        case Scale::Day:
            headers << QTime(0, 0).addSecs(c * gridSlotMinutes * 60).toString(QStringLiteral("hh:mm"));
            break;
        case Scale::Week:
            headers << longDayName(c + 1);
            break;
        case Scale::Month: {
            // The weekday needs the real date: 1 May 2024 is a Wednesday, so column 0 reads "We
            // 1" when untranslated.
            const QDate day(date.year(), date.month(), c + 1);
            headers << shortDayName(day.dayOfWeek()) + QString::number(c + 1);
            break;
        }
        case Scale::Year:
            headers << QString::number(c + 1);
            break;
        }
    }
    headers << QStringLiteral(" ");
    return headers;
}

QDate weekMonday(const QDate &date)
{
    return date.addDays(1 - date.dayOfWeek());
}

QVector<GridDay> gridDays(Scale scale, const QDate &date)
{
    QVector<GridDay> days;
    switch (scale) {
    case Scale::Day:
        days.append({monthOf(date), (date.day() - 1) * roster::slotsPerDay, 0, true});
        break;
    case Scale::Week: {
        const QDate monday = weekMonday(date);
        for (int c = 0; c < gridWeekDays; ++c) {
            const QDate day = monday.addDays(c);
            // Month and slot come from the day itself, as a week can cross a month end: for 1 May
            // 2024, column 0 is 29 April, "202404" from slot 28 * 48 = 1344, and column 2 is
            // "202405" from slot 0.
            days.append({monthOf(day), (day.day() - 1) * roster::slotsPerDay, c, false});
        }
        break;
    }
    case Scale::Month:
        for (int d = 1; d <= date.daysInMonth(); ++d)
            days.append({monthOf(date), (d - 1) * roster::slotsPerDay, d - 1, false});
        break;
    case Scale::Year:
        for (int m = 1; m <= gridMonths; ++m) {
            const QDate first(date.year(), m, 1);
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                const int week = QDate(date.year(), m, d).weekNumber();
                // Skips days whose week belongs to a neighbouring ISO year. Otherwise 1 January
                // 2021, in week 53, would land in the blank column 52, and 31 December 2024, in
                // week 1, in column 0 beside the first days of January.
                if ((m == 1 && week > januaryWeekLimit) || (m == december && week == 1))
                    continue;
                days.append({monthOf(first), (d - 1) * roster::slotsPerDay, week - 1, false});
            }
        }
        break;
    }
    return days;
}

HeaderTarget headerClick(Scale scale, const QDate &date, int section)
{
    switch (scale) {
    case Scale::Week:
        return {weekMonday(date).addDays(section), Scale::Day};
    case Scale::Month:
        return {QDate(date.year(), date.month(), section + 1), Scale::Day};
    case Scale::Year: {
        const QDate january(date.year(), 1, 1);
        const int weekday = january.dayOfWeek();
        // Leads to the Monday of week 1, which can lie in the old year: section 0 gives 30
        // December 2019 for 2020 (Wednesday, -3 + 1) and 4 January for 2021 (Friday, -5 + 8).
        const int shift = january.weekNumber() == 1 ? 1 : gridWeekDays + 1;
        return {january.addDays(qint64(gridWeekDays) * section - weekday + shift), Scale::Week};
    }
    case Scale::Day:
        break;
    }
    // A half-hour column leads nowhere further down: the Day scale only rebuilds.
    return {QDate(), Scale::Day};
}

QColor groupColour(int slot)
{
    static const std::array<QRgb, 24> colours = {
        qRgb(255, 0, 0),     qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
        qRgb(0, 255, 255),   qRgb(255, 0, 255),   qRgb(125, 0, 0),     qRgb(0, 0, 125),
        qRgb(0, 125, 0),     qRgb(125, 125, 0),   qRgb(0, 125, 125),   qRgb(125, 0, 125),
        qRgb(255, 55, 0),    qRgb(0, 55, 255),    qRgb(0, 255, 55),    qRgb(255, 255, 55),
        qRgb(55, 255, 255),  qRgb(255, 55, 255),  qRgb(125, 55, 0),    qRgb(0, 55, 125),
        qRgb(0, 125, 55),    qRgb(125, 125, 155), qRgb(155, 125, 125), qRgb(125, 55, 125)};
    // Slots 1 to 24 have their own colour; slot 0 and those from 25 up share the one below.
    if (slot >= 1 && slot <= int(colours.size()))
        return QColor(colours.at(size_t(slot - 1)));
    return QColor(125, 155, 125);
}

} // namespace rostergrid
