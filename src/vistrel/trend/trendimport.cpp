// Copyright (c) Vistrel developers
// Filling the sample store from trend data answers and validation samples.
#include "trend/trend.h"

#include "core/timeunits.h"
#include "quality/shortstampreader.h"
#include "quality/validationsample.h"
#include "trend/textnumber.h"
#include "trend/trendrequestplanner.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

// Fills the sample store from trend answers and validation samples, and keeps the held stamps, the
// received value range and the newest sample in step with it. Either import copies the trend's
// stamps into a state of plain numbers, passes its samples one by one through the same storing
// step, and writes the changes back at the end, so date-times are not rebuilt for each sample.
// Starting the import must come first, because it carries out a pending reset that empties the
// store. Finishing it must come last, because only then are the days at the old borders sorted
// again.
struct Trend::ImportState
{
    // The days of the first and last stamp as they were before the import; samples added to them
    // may have come out of order.
    int firstDay = 0;
    // Stays 0 without a valid stamp, which no yyyyMMdd key equals, so no day is then marked for
    // sorting.
    int lastDay = 0;
    bool resortFirstDay = false;
    bool resortLastDay = false;
    bool hasMissing = false;
    float missing = 0.0F;
    // Set by the first sample the store accepts; duplicates before it do not count.
    bool storedAny = false;
    bool firstValid = false;
    bool lastValid = false;
    bool stampsChanged = false;
    qint64 firstMs = 0;
    qint64 lastMs = 0;
    // The lowest possible time, so that without an earlier newest sample any stored one is newer.
    qint64 newestMs = std::numeric_limits<qint64>::min();
    bool newestChanged = false;
    float newestValue = 0.0F;
    int newestSecond = 0;
};

namespace {

using Sample = TrendSampleStore::Sample;

constexpr int longestPlainNumber = 40;
constexpr int clockHour = 10000;
constexpr int clockMinute = 100;

QDateTime invalidStamp()
{
    // A null date makes the stamp invalid although its time is set.
    return QDateTime(QDate(), QTime(0, 0));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number of an answer body, as QByteArray::toFloat reads it in the C locale. Plain decimals
// ("-12.5") take a fast road with the same result; anything else goes to Qt.
float answerNumber(const char *begin, const char *end)
{
    const char *p = begin;
    if (p != end && *p == '-')
        ++p;
    const char *digits = p;
    while (p != end && isDigit(*p))
        ++p;
    const bool leadingDigits = p != digits;
    if (leadingDigits && p != end && *p == '.') {
        ++p;
        while (p != end && isDigit(*p))
            ++p;
    }
    // Only digits with an optional minus and point get here, so ".5", "1e5" or "nan" are left to
    // Qt.
    if (leadingDigits && p == end && end - begin <= longestPlainNumber) {
        double value = 0.0;
        const auto result = std::from_chars(begin, end, value);
        // A number beyond the float range also goes to Qt, which decides its result.
        if (result.ec == std::errc() && result.ptr == end && std::fabs(value) <= FLT_MAX)
            return float(value);
    }
    return QByteArray::fromRawData(begin, int(end - begin)).toFloat();
}

int answerInteger(const char *begin, const char *end)
{
    constexpr int longestPlainInteger = 9;
    int value = 0;
    const char *p = begin;
    // Nine digits at most reach 999999999, which fits an int, so the sum cannot overflow. Longer,
    // signed or empty fields go to Qt, which returns 0 for what it cannot read.
    while (p != end && isDigit(*p) && p - begin < longestPlainInteger)
        value = value * 10 + (*p++ - '0');
    if (p == end && p != begin)
        return value;
    return QByteArray::fromRawData(begin, int(end - begin)).toInt(nullptr, 10);
}

// Returning `end` when nothing is found lets callers use the result as the end of a field without
// a null test.
const char *findOr(const char *begin, const char *end, char wanted)
{
    const void *found = std::memchr(begin, wanted, size_t(end - begin));
    return found ? static_cast<const char *>(found) : end;
}

// The records of a trend data body in order: "stamp|value[|milliseconds]", separated by ";".
// Records with fewer than two fields, or whose stamp names no moment, are skipped.
void parseTrendBody(const QByteArray &body, std::vector<Sample> &samples)
{
    ShortStampReader stamps;
    LocalStamps local;
    const char *p = body.constData();
    const char *const end = p + body.size();
    for (bool more = true; more;) {
        // The last record needs no ';' after it. An empty body, or the empty piece after a final
        // ';', has no '|' and adds nothing.
        const char *recordEnd = findOr(p, end, ';');
        more = recordEnd != end;
        const char *bar = findOr(p, recordEnd, '|');
        if (bar != recordEnd) {
            stamps.read(p, int(bar - p));
            const char *value = bar + 1;
            const char *valueEnd = findOr(value, recordEnd, '|');
            if (valueEnd != recordEnd) {
                const char *millis = valueEnd + 1;
                // Must follow read(), since it completes the parts of the stamp just read. A
                // further '|' ends the milliseconds, and later fields are ignored.
                stamps.setMillisecond(answerInteger(millis, findOr(millis, recordEnd, '|')));
            }
            LocalStamps::Stamp stamp;
            if (local.convert(stamps.parts(), &stamp)) {
                samples.push_back({stamp.msecs, stamp.dayKey, stamp.secondOfDay,
                                   answerNumber(value, valueEnd), 0});
            }
        }
        p = recordEnd + (more ? 1 : 0);
    }
}

QString timeText(int secondOfDay)
{
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds: 10000 + 200 + 3 = 10203, padded to
    // "010203".
    const int number =
        secondOfDay / timeunits::secondsPerHour * clockHour +
        secondOfDay % timeunits::secondsPerHour / timeunits::secondsPerMinute * clockMinute +
        secondOfDay % timeunits::secondsPerMinute;
    return QString::number(number).rightJustified(6, QLatin1Char('0'));
}

} // namespace

void Trend::processTrendData(const QByteArray &body)
{
    ImportState state;
    // Has to precede the reserve() calls, because a pending reset clears the store here.
    beginImport(state);
    std::vector<Sample> samples;
    parseTrendBody(body, samples);
    // Each day grows once, to its size.
    std::map<int, int> perDay;
    for (const Sample &sample : samples)
        ++perDay[sample.dayKey];
    for (const auto &day : perDay)
        samplesByDay.reserve(day.first, day.second);
    for (const Sample &sample : samples)
        storeImported(sample, 0.0F, false, state);
    endImport(state);
}

void Trend::processValidationData(const QMap<QDateTime, ValidationSample> &samples)
{
    ImportState state;
    beginImport(state);
    for (auto it = samples.constBegin(); it != samples.constEnd(); ++it) {
        const ValidationSample &validation = it.value();
        // Without a valid stamp there is no day key to store the sample under.
        if (!validation.stamp.isValid())
            continue;
        const TrendSample sample(validation);
        const QDateTime local = sample.stamp.toLocalTime();
        const QTime time = local.time();
        Sample compact;
        compact.msecs = sample.stamp.toMSecsSinceEpoch();
        compact.dayKey = TrendSampleStore::dayKey(local.date());
        compact.secondOfDay = time.msecsSinceStartOfDay() / timeunits::msPerSecond;
        compact.value = sample.value;
        // Has to follow beginImport(), whose reset would otherwise clear the store after the
        // extras were added.
        compact.extras = samplesByDay.addExtras(sample);
        const bool corrected = !sample.correctedValue.isEmpty();
        storeImported(compact, corrected ? sample.effectiveValue(true) : 0.0F, corrected, state);
    }
    endImport(state);
}

void Trend::beginImport(ImportState &state)
{
    // The old samples stay until the next import begins; then they go together with their stamps,
    // even if that import brings nothing. The newest sample in lastSample is kept.
    if (resetPending) {
        resetPending = false;
        firstStamp = invalidStamp();
        lastStamp = invalidStamp();
        samplesByDay.clear();
    }
    // A marker that is no number ("-") marks no sample: read as 0 it would take every zero out
    // of the statistics.
    if (!missingValue.isEmpty())
        state.missing = textToFloat(missingValue, &state.hasMissing);
    state.firstValid = firstStamp.isValid();
    state.lastValid = lastStamp.isValid();
    if (state.firstValid) {
        state.firstMs = firstStamp.toMSecsSinceEpoch();
        state.firstDay = TrendSampleStore::dayKey(firstStamp.toLocalTime().date());
    }
    if (state.lastValid) {
        state.lastMs = lastStamp.toMSecsSinceEpoch();
        state.lastDay = TrendSampleStore::dayKey(lastStamp.toLocalTime().date());
    }
    if (lastSample.stamp.isValid())
        state.newestMs = lastSample.stamp.toMSecsSinceEpoch();
}

void Trend::storeImported(const TrendSampleStore::Sample &sample, float correctedValue,
                          bool hasCorrection, ImportState &state)
{
    // Read before the insert, after which the store is no longer empty; includeReceived() is told
    // whether this is the first sample.
    const bool wasEmpty = samplesByDay.isEmpty();
    // A rejected sample changes neither the stamps nor the range nor the newest sample.
    if (!samplesByDay.insertFrontIfNew(sample))
        return; // a sample of that second is held already
    state.resortFirstDay = state.resortFirstDay || sample.dayKey == state.firstDay;
    state.resortLastDay = state.resortLastDay || sample.dayKey == state.lastDay;

    // The first sample of a body may move the first stamp, the later ones the last stamp.
    if (!state.storedAny) {
        state.storedAny = true;
        if (!state.firstValid || state.firstMs > sample.msecs) {
            state.firstValid = true;
            state.firstMs = sample.msecs;
            state.stampsChanged = true;
        }
    } else if (!state.lastValid || state.lastMs < sample.msecs) {
        state.lastValid = true;
        state.lastMs = sample.msecs;
        state.stampsChanged = true;
    }

    // A sample equal to the missing marker is still stored and can move the stamps; it only stays
    // out of the range, as does its correction. With the marker "-999", a value of -999 is left
    // out.
    if (!(state.hasMissing && sample.value == state.missing)) {
        includeReceived(sample.value, wasEmpty);
        if (hasCorrection)
            includeReceived(correctedValue, wasEmpty);
    }

    // A sample with the same time as the newest one does not replace it.
    if (state.newestMs < sample.msecs) {
        state.newestMs = sample.msecs;
        state.newestValue = sample.value;
        state.newestChanged = true;
        state.newestSecond = sample.secondOfDay;
    }
}

void Trend::endImport(const ImportState &state)
{
    // A stamp that already names the same moment is left alone.
    const auto update = [](QDateTime &stamp, bool valid, qint64 msecs) {
        if (valid && (!stamp.isValid() || stamp.toMSecsSinceEpoch() != msecs))
            stamp = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
    };
    if (state.stampsChanged) {
        update(firstStamp, state.firstValid, state.firstMs);
        update(lastStamp, state.lastValid, state.lastMs);
    }
    if (state.newestChanged) {
        lastSample.stamp = QDateTime::fromMSecsSinceEpoch(state.newestMs, Qt::LocalTime);
        lastSample.timeText = timeText(state.newestSecond);
        lastSample.value = state.newestValue;
    }
    // Sorting waits until all samples are in, so a border day is sorted once, not for each sample.
    if (state.resortFirstDay)
        samplesByDay.sortDay(state.firstDay);
    // If both stamps lay on the same day, the call above has already sorted it.
    if (state.resortLastDay && state.lastDay != state.firstDay)
        samplesByDay.sortDay(state.lastDay);
}

bool Trend::heldRange(QDateTime &first, QDateTime &last) const
{
    // Tested before the stamps, because clearSamples() empties the store and leaves them as they
    // were.
    if (samplesByDay.isEmpty())
        return false;
    if (firstStamp.isValid())
        first = firstStamp;
    if (lastStamp.isValid())
        last = lastStamp;
    // Either stamp may already have been written to its parameter when this returns false, so
    // callers must go by the result.
    return firstStamp.isValid() && lastStamp.isValid();
}

trendrequests::Curve Trend::requestCurve(const QString &reference) const
{
    trendrequests::Curve held;
    held.trendRef = reference;
    held.digital = digital;
    held.holdsRange = heldRange(held.first, held.last);
    return held;
}

void Trend::clearSamples()
{
    // The store is emptied at once, so a reset still pending would only throw away what the next
    // import finds.
    resetPending = false;
    samplesByDay.clear();
}
