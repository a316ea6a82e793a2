// Copyright (c) Vistrel developers
// Laying a member's duty pattern into the half hours of the month texts.
#include "roster/schedulepattern.h"

#include "core/timeunits.h"
#include "roster/rostertables.h"
#include "roster/rostertext.h"

#include <algorithm>

namespace {

using timeunits::hoursPerDay;

/// Writes the half hours [from, to) of one day.
void writeSlots(char *day, int from, int to, char value)
{
    // The limits keep a write inside its own day, and a range whose end is not after its start
    // writes nothing.
    for (int slot = std::max(from, 0); slot < std::min(to, int(roster::slotsPerDay)); ++slot)
        day[slot] = value;
}

} // namespace

int SchedulePattern::startSlot() const
{
    // 07:30 is slot 15.
    return 2 * startHour + (startHalf ? 1 : 0);
}

int SchedulePattern::endSlot() const
{
    // An end of 00:00 means midnight at the end of the day.
    const int endAt = (endHour == 0 && !endHalf) ? hoursPerDay : endHour;
    // 17:30 gives 35, so slot 34 is the last one written. 00:00 gives 48, the whole evening,
    // whereas 00:30 gives 1.
    return 2 * endAt + (endHalf ? 1 : 0);
}

bool SchedulePattern::endsBeforeStart() const
{
    if (lastDay < firstDay)
        return true;
    const bool daily = mode == Mode::Daily || mode == Mode::Always;
    // Over several days an end earlier on the clock is valid outside Daily and Always: 22:00 to
    // 06:00 the next day gives slots 44 and 12.
    return (daily || firstDay == lastDay) && endSlot() < startSlot();
}

QStringList SchedulePattern::apply(QMap<QString, QByteArray> &monthTexts) const
{
    QStringList uploads;
    const bool daily = mode == Mode::Daily || mode == Mode::Always;
    // The month text holds one byte per half hour, and 0 stands for nobody.
    const char value = mode == Mode::Clear ? char(0) : char(member);
    const int startSlot = this->startSlot();
    const int endSlot = this->endSlot();
    // The first laying is not counted as a repetition: 2 repetitions with an offset of 7 start on
    // days 0, 7 and 14. The mode is not consulted, so both numbers must stay 0 where no repetition
    // is wanted.
    for (int repetition = 0; repetition <= repetitions; ++repetition) {
        const QDate first = firstDay.addDays(qint64(repetition) * offsetDays);
        const QDate last = lastDay.addDays(qint64(repetition) * offsetDays);
        const qint64 span = first.daysTo(last);
        // With the last day before the first, span is negative, nothing is written and no month is
        // returned.
        for (qint64 j = 0; j <= span; ++j) {
            const QDate day = first.addDays(j);
            const QString key = rostertext::monthKey(day, slot);
            QByteArray &text = monthTexts[key];
            const int length = rostertext::monthSlots(day);
            if (text.size() < length)
                text.append(QByteArray(length - text.size(), char(0)));
            // Taken only after the text has been lengthened, since append may move the buffer. The
            // 3rd of the month starts at byte 96.
            char *halfHours = text.data() + (day.day() - 1) * roster::slotsPerDay;
            if (daily) {
                const bool wanted = mode == Mode::Daily || weekdays.at(size_t(day.dayOfWeek()));
                if (wanted)
                    writeSlots(halfHours, startSlot, endSlot, value);
            } else if (span == 0) {
                writeSlots(halfHours, startSlot, endSlot, value);
            } else if (j == 0) {
                // Outside Daily and Always the range is one unbroken duty. Friday 18:00 to Monday
                // 06:00 fills Friday from slot 36, all of Saturday and Sunday, and Monday up to
                // slot 11.
                writeSlots(halfHours, startSlot, roster::slotsPerDay, value);
            } else if (j == span) {
                // The end's ":30" counts on the last day, as it does for Daily.
                writeSlots(halfHours, 0, endSlot, value);
            } else {
                writeSlots(halfHours, 0, roster::slotsPerDay, value);
            }
            const QString month = day.toString(QStringLiteral("yyyyMM"));
            // A month is noted on its last day or on the range's last day: 30 January to 2
            // February notes January on the 31st and February on the 2nd. With Always this happens
            // even if that weekday is not chosen.
            if ((day.day() == day.daysInMonth() || j == span) && !uploads.contains(month))
                uploads << month;
        }
    }
    return uploads;
}

QList<int> SchedulePattern::displacedMembers(const QMap<QString, QByteArray> &monthTexts) const
{
    // Laid on a copy, so that the rule of what is written stays in one place.
    QMap<QString, QByteArray> laid = monthTexts;
    apply(laid);
    QList<int> displaced;
    for (auto month = laid.cbegin(); month != laid.cend(); ++month) {
        // A month that apply has just created gives an empty text here, so it displaces nobody.
        const QByteArray before = monthTexts.value(month.key());
        const QByteArray &after = month.value();
        for (int slot = 0; slot < before.size() && slot < after.size(); ++slot) {
            // Read as unsigned, because a member number above 127 would otherwise come out
            // negative where char is signed.
            const int held = quint8(before.at(slot));
            if (held != 0 && held != member && after.at(slot) != before.at(slot) &&
                !displaced.contains(held))
                displaced.append(held);
        }
    }
    return displaced;
}
