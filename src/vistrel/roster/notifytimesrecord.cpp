// Copyright (c) Vistrel developers
#include "roster/notifytimesrecord.h"

// Keeps reads and writes inside the fifteen fields: a bad index reads as 0 or changes nothing.
int NotifyTimesRecord::value(int index) const
{
    return index >= 0 && index < fieldCount ? m_values.at(std::size_t(index)) : 0;
}

void NotifyTimesRecord::setValue(int index, int value)
{
    if (index >= 0 && index < fieldCount)
        m_values.at(std::size_t(index)) = value;
}

void NotifyTimesRecord::setStart(int day, int minutes)
{
    if (isDay(day))
        setValue(2 * day - 1, minutes);
}

void NotifyTimesRecord::setEnd(int day, int minutes)
{
    // Unchecked, day 0 would give field 0 and overwrite the group number.
    if (isDay(day))
        setValue(2 * day, minutes);
}
