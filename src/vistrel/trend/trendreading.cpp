// Copyright (c) Vistrel developers
// Handing the stored samples of a period to charts.
#include "trend/trend.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Copies a curve's stored samples into chart containers, walking the store one day at a time.
// samplesByMSecs and chartPoints keep the samples between two moments, with walkDays choosing the
// days and a millisecond check trimming the outer ones. samplesWithBoundaries also puts a value at
// the period's begin and end, taken from neighbouring samples, so that a line can span the whole
// period. Output containers are added to, not cleared. Days are read from the back, where the
// earliest sample lies, to the front.
constexpr int clockHour = 10000; // hhmmss as a number
constexpr int clockMinute = 100;

using DayView = TrendSampleStore::DayView;

// Gives 140509 for 14:05:09, the form in which the day view's times are compared.
int timeOfDay(const QDateTime &moment)
{
    const QTime time = moment.time();
    return time.hour() * clockHour + time.minute() * clockMinute + time.second();
}

// Calls `visit` for each day that holds samples from the day of `from` to that of `to` (the
// first day also when `to` lies before `from`).
template<typename Visit>
void walkDays(const TrendSampleStore &store, const QDateTime &from, const QDateTime &to,
              const Visit &visit)
{
    const int first = TrendSampleStore::dayKey(from.date());
    const int last = std::max(first, TrendSampleStore::dayKey(to.date()));
    // Jumps from one stored day to the next, so empty days cost nothing; a key of 0 means that no
    // later day is stored.
    for (int key = store.ceilingDayKey(first); key != 0 && key <= last;
         key = store.ceilingDayKey(key + 1))
        visit(store.day(key));
}

} // namespace

void Trend::samplesByMSecs(QMap<double, float> &out, const QDateTime &from,
                           const QDateTime &to) const
{
    if (!from.isValid() || !to.isValid())
        return;
    const qint64 begin = from.toMSecsSinceEpoch();
    const qint64 end = to.toMSecsSinceEpoch();
    walkDays(samplesByDay, from, to, [&](const DayView &day) {
        for (int i = day.count() - 1; i >= 0; --i) {
            const qint64 msecs = day.msecs(i);
            // The walk hands over whole days, so samples outside the period are dropped here; both
            // ends are included.
            if (msecs >= begin && msecs <= end)
                out.insert(double(msecs), day.plottedValue(i));
        }
    });
}

void Trend::chartPoints(QList<QPointF> &out, const QDateTime &from, const QDateTime &to) const
{
    if (!from.isValid() || !to.isValid())
        return;
    const qint64 begin = from.toMSecsSinceEpoch();
    const qint64 end = to.toMSecsSinceEpoch();
    std::vector<std::pair<qint64, float>> points;
    walkDays(samplesByDay, from, to, [&](const DayView &day) {
        // The buffer is shared by all days: it must be emptied for each one, and its memory is
        // used again.
        points.clear();
        points.reserve(size_t(day.count()));
        for (int i = day.count() - 1; i >= 0; --i)
            points.emplace_back(day.msecs(i), day.plottedValue(i));
        const auto earlier = [](const std::pair<qint64, float> &a,
                                const std::pair<qint64, float> &b) { return a.first < b.first; };
        // Sorts only when the day is not in order already; the stable sort keeps samples with
        // equal stamps in reading order.
        if (!std::is_sorted(points.begin(), points.end(), earlier))
            std::stable_sort(points.begin(), points.end(), earlier);
        for (const auto &point : points) {
            if (point.first < begin || point.first > end)
                continue;
            const double x = double(point.first);
            // A digital curve is drawn in steps: after (1000, 0), a sample (4000, 1) adds (4000,
            // 0) and then (4000, 1). Points already in the caller's list count as the previous
            // point.
            if (digital && !out.isEmpty())
                out.append(QPointF(x, out.last().y()));
            out.append(QPointF(x, double(point.second)));
        }
    });
}

void Trend::samplesWithBoundaries(QMap<QDateTime, float> &out, const QDateTime &from,
                                  const QDateTime &to) const
{
    if (samplesByDay.isEmpty() || !from.isValid() || !to.isValid() || to < from)
        return;
    const auto stamp = [](const DayView &day, int index) {
        return QDateTime::fromMSecsSinceEpoch(day.msecs(index), Qt::LocalTime);
    };

    // The value at the begin of the period: the last sample before `from` on its day, else the
    // latest sample of an earlier day of the same month.
    const DayView fromDay = samplesByDay.day(TrendSampleStore::dayKey(from.date()));
    const int fromTime = timeOfDay(from);
    bool needed = true;
    bool found = false;
    float boundary = 0.0F;
    for (int i = 0; i < fromDay.count(); ++i) {
        const int time = fromDay.timeOfDay(i);
        // A sample in the very second of the begin makes a boundary value unnecessary.
        if (time == fromTime) {
            needed = false;
            break;
        }
        // The day is read from its latest sample, so the first one below the begin is the closest:
        // for 100000 among 110000, 093000 and 080000 it is 093000.
        if (time < fromTime) {
            boundary = fromDay.plottedValue(i);
            found = true;
            break;
        }
    }
    // On the first of a month there is no earlier day of that month to look at.
    if (needed && !found && dataBegin.isValid() && dataBegin.date().day() > 1) {
        const QDate begin = dataBegin.date();
        const int monthStart = TrendSampleStore::dayKey(QDate(begin.year(), begin.month(), 1));
        const int earlier = samplesByDay.floorDayKey(TrendSampleStore::dayKey(begin) - 1);
        if (earlier != 0 && earlier >= monthStart) {
            boundary = samplesByDay.day(earlier).plottedValue(0);
            found = true;
        }
    }
    // Inserted before the period's samples, so one stamped exactly dataBegin replaces it under the
    // same key.
    if (found)
        out.insert(dataBegin, boundary);

    // The samples of the period.
    const qint64 begin = dataBegin.isValid() ? dataBegin.toMSecsSinceEpoch() : 0;
    // Without a dataEnd the bound of -1 lies before the epoch, so samples stamped from 1970 on are
    // all left out.
    const qint64 end = dataEnd.isValid() ? dataEnd.toMSecsSinceEpoch() : -1;
    // Starts at the begin, so a period without samples still has a day from which to look for the
    // end value.
    QDateTime lastWritten = from;
    walkDays(samplesByDay, from, to, [&](const DayView &day) {
        for (int i = day.count() - 1; i >= 0; --i) {
            const qint64 msecs = day.msecs(i);
            if (msecs < begin || msecs > end)
                continue;
            lastWritten = stamp(day, i);
            out.insert(lastWritten, day.plottedValue(i));
        }
    });

    // The value at the end of the period: the earliest sample of a later day, at most to the
    // end of the month.
    if (!lastWritten.isValid() || !dataEnd.isValid() || !(lastWritten < dataEnd))
        return;
    // With the last sample and dataEnd both on 10 May, 31 - 10 = 21 days are added and the limit
    // falls on 31 May.
    const QDateTime limit =
        dataEnd.addDays(dataEnd.date().daysInMonth() - lastWritten.date().day());
    const int later = samplesByDay.ceilingDayKey(TrendSampleStore::dayKey(lastWritten.date()) + 1);
    if (later == 0)
        return;
    const QDate laterDate =
        QDate::fromString(TrendSampleStore::dayKeyText(later), QStringLiteral("yyyyMMdd"));
    // The later day is compared at the last sample's time of day, not at the time of its own
    // samples.
    const QDateTime cursor(laterDate, lastWritten.time());
    if (cursor > limit)
        return;
    const DayView next = samplesByDay.day(later);
    // The later sample's value is placed at dataEnd instead of at its own stamp, so the line ends
    // with the period.
    out.insert(dataEnd, next.plottedValue(next.count() - 1));
}
