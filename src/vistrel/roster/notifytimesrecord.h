// Copyright (c) Vistrel developers
#pragma once
#include <array>

/// When a duty group is notified on each day of the week: fifteen numbers, the group's number
/// and then a start and an end for Monday to Sunday, each in minutes after midnight.
class NotifyTimesRecord
{
public:
    static constexpr int fieldCount = 15;
    static constexpr int timeCount = fieldCount - 1;

    /// Field 0 is the group number; fields 1 and 2 are Monday's start and end, 13 and 14
    /// Sunday's. 0 for any other index.
    int value(int index) const;
    /// Sets field 0 to 14; any other index changes nothing.
    void setValue(int index, int value);

    int groupId() const { return m_values[0]; }
    void setGroupId(int groupId) { m_values[0] = groupId; }
    /// Minutes after midnight on ISO weekday `day` (Monday 1 to Sunday 7); 0 for another day.
    int start(int day) const { return value(2 * day - 1); }
    int end(int day) const { return value(2 * day); }
    void setStart(int day, int minutes);
    void setEnd(int day, int minutes);

    bool operator==(const NotifyTimesRecord &other) const { return m_values == other.m_values; }
    bool operator!=(const NotifyTimesRecord &other) const { return !(*this == other); }

private:
    static bool isDay(int day) { return day >= 1 && day <= 7; }

    std::array<int, fieldCount> m_values{};
};
