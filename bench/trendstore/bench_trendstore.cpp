// Copyright (c) Vistrel developers
// Measures what a trend curve costs: reading a trend data answer of 1,000,000 samples (one a
// second, the first stamp whole, the rest shortened as the server writes them) against merely
// splitting that text into its fields, and the heap each stored sample takes, at one sample a
// second and at one a minute (23 months).
#include "trend/trend.h"

#include "besttime.h"
#include "verdict.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// With the stamp and value this gives 2,000,000 fields in the one-a-second text.
constexpr int samples = 1000000;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;
// An upper bound for both spacings, so sparse data gets no extra allowance for each day it spans.
constexpr double allowedBytesPerSample = 24.0;
constexpr int minutesIn23Months = 700 * 24 * 60; // 1,008,000

// The stamp writer of the server: every part from the first that differs from the previous
// stamp down to the seconds.
class ShortStampWriter
{
public:
    // Appends one stamp to `text`. From midnight on 5 January 2024 at one a second, the first call
    // writes 20240105000000, the second 01, the one at 00:01:00 writes 0100, and the first of the
    // next day 06000000.
    void write(QByteArray &text, const QDate &date, int secondOfDay)
    {
        const int parts[] = {date.year(),        date.month(),          date.day(),
                             secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
        // The search stops at 5, the index of the seconds, so a stamp is never empty: even when
        // the five larger parts are unchanged, two digits are written.
        int first = 0;
        while (first < 5 && parts[first] == m_kept[first])
            ++first;
        // The seconds are not kept, since they are written whether or not they changed.
        for (int i = 0; i < 5; ++i)
            m_kept[i] = parts[i];
        char digits[16];
        // The year is the one part of four digits. When it is unchanged the length is 0 and the
        // append below adds nothing.
        const int length = first == 0 ? std::snprintf(digits, sizeof digits, "%04d", parts[0]) : 0;
        text.append(digits, length);
        // Starts at 1 at the earliest, because a changed year has already been written above.
        for (int i = std::max(first, 1); i < 6; ++i) {
            std::snprintf(digits, sizeof digits, "%02d", parts[i]);
            text.append(digits, 2);
        }
    }

private:
    // Year to minute of the previous stamp. The zero year differs from any date used here, which
    // is what makes the first stamp come out whole.
    int m_kept[5] = {};
};

// `count` samples from midnight of `first`, `secondsApart` seconds apart.
QByteArray body(const QDate &first, int count, int secondsApart)
{
    constexpr int secondsPerDay = 86400;
    ShortStampWriter writer;
    QByteArray text;
    // A typical record takes 8 bytes at one a second ("01|1.50;") and 10 at one a minute, so 12
    // each covers the few longer stamps without the text being moved as it grows.
    text.reserve(count * 12);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ';';
        // Split into whole days and the rest: at one a second, i = 90061 is day 1 and second 3661,
        // so 01:01:01 on the second day.
        const qint64 seconds = qint64(i) * secondsApart;
        writer.write(text, first.addDays(seconds / secondsPerDay), int(seconds % secondsPerDay));
        text += '|';
        // The sine, the offset and the small step keep values between 0.70 and 2.36, so each takes
        // four characters and the record length varies with the stamp alone.
        text += QByteArray::number(1.5 + std::sin(i / 900.0) * 0.8 + (i % 7) * 0.01, 'f', 2);
    }
    return text;
}

// glibc counts large blocks that it maps separately in hblkhd and not in uordblks. Both are
// needed, or a big sample array would be missed.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap growth per stored sample, and the number stored.
std::pair<double, int> bytesPerSample(const QByteArray &text)
{
    // Constructed before the first reading and still alive at the second, so the difference holds
    // what reading the text left allocated, not what the empty curve had.
    Trend curve;
    const size_t before = heapInUse();
    curve.processTrendData(text);
    const size_t after = heapInUse();
    const int stored = curve.samplesByDay.size();
    return {double(after - before) / stored, stored};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QDate start(2024, 1, 5);

    const QByteArray perSecond = body(start, samples, 1);
    int fields = 0;
    int stored = 0;
    const std::vector<double> times =
        bestTimesInTurnMs(rounds, {[&] {
                                       fields = 0;
                                       const QList<QByteArray> records = perSecond.split(';');
                                       for (const QByteArray &record : records)
                                           fields += record.split('|').size();
                                   },
                                   [&] {
                                       // A new curve each round, so no round stores into samples
                                       // of an earlier one. Its destruction falls inside the timed
                                       // work too.
                                       Trend curve;
                                       curve.processTrendData(perSecond);
                                       stored = curve.samplesByDay.size();
                                   }});
    const double split = times[0];
    const double read = times[1];
    const double ratio = read / split;
    out << QStringLiteral("%1 samples (%2 MB of text, %3 fields): split %4 ms, read %5 ms, "
                          "ratio %6 (allowed %7) %8\n")
               .arg(stored)
               .arg(perSecond.size() / 1e6, 0, 'f', 1)
               .arg(fields)
               .arg(split, 0, 'f', 1)
               .arg(read, 0, 'f', 1)
               .arg(ratio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
    // The stream has its own buffer, which verdict() does not flush; without this the verdict line
    // could come out ahead of the figures.
    out.flush();
    int exitCode = verdict(QStringLiteral("read / split"), ratio, "<=", allowedRatio);

    const auto perSecondHeap = bytesPerSample(perSecond);
    // The temporary text lives until the call returns, so it is in both heap readings and cancels
    // out.
    const auto perMinuteHeap = bytesPerSample(body(start, minutesIn23Months, 60));
    for (const auto &[label, heap] :
         {std::pair<const char *, std::pair<double, int>>{"a second", perSecondHeap},
          {"a minute (23 months)", perMinuteHeap}}) {
        const bool ok = heap.first <= allowedBytesPerSample;
        out << QStringLiteral("heap per stored sample, one %1 (%2 samples): %3 bytes (allowed %4) "
                              "%5\n")
                   .arg(QString::fromLatin1(label))
                   .arg(heap.second)
                   .arg(heap.first, 0, 'f', 1)
                   .arg(allowedBytesPerSample, 0, 'f', 0)
                   .arg(ok ? QStringLiteral("ok") : QStringLiteral("OVER"));
        out.flush();
        // Or-ing keeps an earlier failure while the remaining figures are still measured and
        // printed.
        exitCode |= verdict(QStringLiteral("heap per stored sample, one %1")
                                .arg(QString::fromLatin1(label)),
                            heap.first, "<=", allowedBytesPerSample, "B", 1);
    }
    return exitCode;
}
