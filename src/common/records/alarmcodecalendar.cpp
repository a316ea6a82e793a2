// Copyright (c) Vistrel developers
#include "records/alarmcodecalendar.h"

#include "core/timeunits.h"
#include "records/fieldjoiner.h"

namespace {

using timeunits::daysPerWeek;
constexpr int textsPerDay = 2; // start and end

} // namespace

const QString &AlarmCodeCalendar::text(int index) const
{
    // The result is a reference, so the empty text must outlive the call.
    static const QString none;
    return index >= 0 && index < textCount ? m_texts[std::size_t(index)] : none;
}

void AlarmCodeCalendar::setText(int index, const QString &value)
{
    // A bad index stops a debug build; with assertions off, it is ignored.
    Q_ASSERT(index >= 0 && index < textCount);
    if (index >= 0 && index < textCount)
        m_texts[std::size_t(index)] = value;
}

const QString &AlarmCodeCalendar::officeHoursStart(int dayOfWeek) const
{
    const bool isDay = dayOfWeek >= 1 && dayOfWeek <= daysPerWeek;
    // Wednesday, day 3, gives 2 + 2 * 2 = 6 for the start and 7 for the end; Sunday ends at 15,
    // just before the working week. For a bad day, textCount is out of range and makes text()
    // return the empty text.
    return text(isDay ? OfficeHoursText + textsPerDay * (dayOfWeek - 1) : textCount);
}

const QString &AlarmCodeCalendar::officeHoursEnd(int dayOfWeek) const
{
    const bool isDay = dayOfWeek >= 1 && dayOfWeek <= daysPerWeek;
    return text(isDay ? OfficeHoursText + textsPerDay * (dayOfWeek - 1) + 1 : textCount);
}

const QString &AlarmCodeCalendar::holiday(int index) const
{
    const bool isHoliday = index >= 0 && index < holidayCount;
    // Holidays 0 to 9 stand at 20 to 29.
    return text(isHoliday ? FirstHolidayText + index : textCount);
}

std::string AlarmCodeCalendar::toText(const AlarmCodeCalendar &calendar, QString *errorMessage)
{
    // The number comes first, then the texts in index order, so moving a TextIndex value changes
    // the format.
    records::FieldJoiner text("alarm code calendar", QStringLiteral(";"));
    text.add(calendar.m_number);
    for (const QString &calendarText : calendar.m_texts)
        text.add(calendarText, "text");
    return text.latin1(errorMessage);
}
