// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

/// A repeating duty of one member laid over a date range, written into a group's month texts.
struct SchedulePattern
{
    enum class Mode { Daily, Always, Period, Recurrence, Clear };
    Mode mode = Mode::Daily;
    QDate firstDay;
    QDate lastDay;
    int startHour = 0;
    bool startHalf = false; ///< start at ":30"
    int endHour = 0;
    bool endHalf = false; ///< end at ":30"
    /// Always: the weekdays written, index 1 Monday .. 7 Sunday.
    std::array<bool, 8> weekdays{};
    int offsetDays = 0; ///< Recurrence: days between repetitions (0: none)
    int repetitions = 0; ///< Recurrence: further repetitions
    int member = 0;
    int slot = 0; ///< the group's slot

    /// Whether the pattern ends before it starts: its last day before its first, or an end time
    /// before the start time on a day where both fall (every day of Daily and Always, the only
    /// day of a one-day period). An end of 00:00 is midnight at the end of the day.
    bool endsBeforeStart() const;

    /// Writes the pattern into the month texts (an absent or short text is first lengthened
    /// with zero bytes to its month) and returns the months it touched, "yyyyMM", each once,
    /// in the order their last written day came, so each is uploaded once with all its changes.
    QStringList apply(QMap<QString, QByteArray> &monthTexts) const;

    /// The members (numbers, each once, in the order met) whose half hours `apply` would give
    /// to another or empty: what laying the pattern takes from others.
    QList<int> displacedMembers(const QMap<QString, QByteArray> &monthTexts) const;

private:
    int startSlot() const; ///< the half hour the day's duty starts in
    int endSlot() const;   ///< the half hour after the day's duty, 48 for midnight
};
