// Copyright (c) Vistrel developers
// Samples around a moment, hit tests and the tooltip of a sample.
#include "trend/trend.h"

#include "quality/validationsample.h"

namespace {

// Finds the samples either side of a moment and builds interpolation, pointer hit tests and
// tooltips on them. sampleBefore and sampleAfter first let edgeSample settle moments at or beyond
// the curve's first and last stamps, then search the moment's own day, then the nearest other day
// that holds samples. The interpolation and pointer methods go through these two, the pointer ones
// after turning x into a moment. A day view runs from its latest sample at index 0 to its earliest
// at the back. A lookup that finds nothing leaves the caller's output as it was.
constexpr double hitTolerance = 3.0;  // pixels above and below the curve
constexpr double markTolerance = 2.0; // pixels either side of a validation mark
constexpr int invalidMarkBand = 9;    // pixels at the top of the event strip
constexpr int msPerSecond = 1000;

// Milliseconds are dropped, so the search within a day compares whole seconds: 00:01:30.900 gives
// 90.
int secondOfDay(const QDateTime &moment)
{
    return moment.time().msecsSinceStartOfDay() / msPerSecond;
}

int dayKeyOf(const QDateTime &moment)
{
    return TrendSampleStore::dayKey(moment.date());
}

enum class Edge { NotFound, Found, Inside };

// At or before the first stamp a lookup gives the earliest sample (the back of the first stamp's
// day), at or after the last stamp the latest (the front of the last stamp's day); a moment in
// between is looked up around itself.
Edge edgeSample(const Trend &curve, const QDateTime &moment, TrendSample &sample)
{
    if (!moment.isValid() || !curve.firstStamp.isValid() || !curve.lastStamp.isValid())
        return Edge::NotFound;
    // The first stamp is tested before the last, so on a curve with a single stamp a moment equal
    // to it counts as the first.
    const bool first = moment <= curve.firstStamp;
    if (!first && moment < curve.lastStamp)
        return Edge::Inside;
    const TrendSampleStore::DayView day =
        curve.samplesByDay.day(dayKeyOf(first ? curve.firstStamp : curve.lastStamp));
    if (day.isEmpty())
        return Edge::NotFound;
    sample = day.sample(first ? day.count() - 1 : 0);
    return Edge::Found;
}

// The asterisk takes the precision from the argument: 12.5 with 2 decimals gives "12.50".
QString number(float value, int decimals)
{
    return QString::asprintf("%.*f", decimals, double(value));
}

} // namespace

// A moment earlier than the first stamp succeeds with the first sample, so the result can lie
// after the moment.
int Trend::sampleBefore(const QDateTime &moment, TrendSample &sample) const
{
    const Edge edge = edgeSample(*this, moment, sample);
    if (edge != Edge::Inside)
        return edge == Edge::Found ? 1 : 0;
    const int key = dayKeyOf(moment);
    const TrendSampleStore::DayView day = samplesByDay.day(key);
    // A negative index means that this day has nothing at or before the second, and the search
    // moves to earlier days.
    const int found = day.firstAtOrBefore(secondOfDay(moment));
    if (found >= 0) {
        sample = day.sample(found);
        return 1;
    }
    // Back a day at a time, down to the first day whose moment lies before the first stamp.
    const int daysBack =
        int(firstStamp.date().daysTo(moment.date())) + (moment.time() < firstStamp.time() ? 0 : 1);
    // With a first stamp on 10 May 08:00, a moment on 12 May 09:00 goes back 2 + 1 days to 9 May;
    // at 07:00 it goes back 2 days, to 10 May.
    const int lowest = TrendSampleStore::dayKey(moment.date().addDays(-daysBack));
    // key - 1 leaves out the day already searched; it is only a bound for the store and need not
    // be a real date. A result of 0 means there is no such day.
    const int earlier = samplesByDay.floorDayKey(key - 1);
    if (earlier == 0 || earlier < lowest)
        return 0;
    sample = samplesByDay.day(earlier).sample(0);
    return 1;
}

// The mirror of sampleBefore: a moment past the last stamp succeeds with the last sample, which
// then lies before the moment.
int Trend::sampleAfter(const QDateTime &moment, TrendSample &sample) const
{
    const Edge edge = edgeSample(*this, moment, sample);
    if (edge != Edge::Inside)
        return edge == Edge::Found ? 1 : 0;
    const int key = dayKeyOf(moment);
    const TrendSampleStore::DayView day = samplesByDay.day(key);
    const int taken = day.lastOfFrontAtOrAfter(secondOfDay(moment));
    if (taken >= 0) {
        sample = day.sample(taken);
        return 1;
    }
    // On a day at a time, up to the first day whose moment lies after the last stamp.
    const int daysOn =
        int(moment.date().daysTo(lastStamp.date())) + (moment.time() > lastStamp.time() ? 0 : 1);
    // With a last stamp on 20 May 18:00, a moment on 18 May 09:00 reaches 2 + 1 days on to 21 May;
    // at 19:00 it reaches 2 days, to 20 May.
    const int highest = TrendSampleStore::dayKey(moment.date().addDays(daysOn));
    const int later = samplesByDay.ceilingDayKey(key + 1);
    if (later == 0 || later > highest)
        return 0;
    const TrendSampleStore::DayView next = samplesByDay.day(later);
    // The earliest sample of a later day is the one nearest to the moment.
    sample = next.sample(next.count() - 1);
    return 1;
}

int Trend::valueBefore(const QDateTime &moment, float &value) const
{
    TrendSample sample;
    if (!sampleBefore(moment, sample))
        return 0;
    // A corrected value takes precedence over the measured one, so callers see the curve as
    // corrected.
    value = sample.effectiveValue(true);
    return 1;
}

int Trend::valueAfter(const QDateTime &moment, float &value) const
{
    TrendSample sample;
    if (!sampleAfter(moment, sample))
        return 0;
    value = sample.effectiveValue(true);
    return 1;
}

// Sets only the value and the stamp; the flags and correction texts of the caller's record stay as
// they were.
int Trend::interpolatedSample(const QDateTime &moment, TrendSample &sample) const
{
    TrendSample before;
    TrendSample after;
    if (!sampleBefore(moment, before) || !sampleAfter(moment, after))
        return 0;
    const qint64 span = before.stamp.secsTo(after.stamp);
    // Both lookups give the same sample at or beyond the ends of the curve, so there is no
    // extrapolation; the check also keeps the division below from a zero span.
    if (span == 0)
        return 0;
    const float first = before.effectiveValue(true);
    const float last = after.effectiveValue(true);
    // With 2 at 10:00:00 and 4 at 10:00:10, the moment 10:00:04 gives 4 * (4 - 2) / 10 + 2 = 2.8.
    sample.value = float(before.stamp.secsTo(moment)) * (last - first) / float(span) + first;
    sample.stamp = moment;
    return 1;
}

int Trend::interpolatedValue(const QDateTime &moment, float &value) const
{
    TrendSample sample;
    if (!interpolatedSample(moment, sample))
        return 0;
    value = sample.value;
    return 1;
}

int Trend::nearestSample(QPointF position, TrendSample &sample) const
{
    const QDateTime moment = xToTime(position.x());
    if (!moment.isValid())
        return 0;
    TrendSample before;
    TrendSample after;
    const bool hasBefore = sampleBefore(moment, before);
    const bool hasAfter = sampleAfter(moment, after);
    if (!hasBefore && !hasAfter)
        return 0;
    // A sample 3 s ahead beats one 4 s back; at equal distance the earlier sample is taken.
    if (hasBefore && hasAfter)
        sample = moment.secsTo(after.stamp) < before.stamp.secsTo(moment) ? after : before;
    else
        sample = hasBefore ? before : after;
    return 1;
}

bool Trend::hitTest(QPointF position) const
{
    TrendSample sample;
    // Without a vertical scale no y can be compared, so nothing is hit.
    if (unitsPerPixel == 0.0 || !nearestSample(position, sample))
        return false;
    const double y = valueToY(sample.effectiveValue(true));
    // Only the height is compared: a sample drawn at y 120 is hit from 117 to 123, both included.
    return position.y() >= y - hitTolerance && position.y() <= y + hitTolerance;
}

bool Trend::validationMarkAt(const QRect &strip, const QPointF &position, TrendSample &sample) const
{
    const QDateTime moment = xToTime(position.x());
    if (!moment.isValid())
        return false;
    TrendSample before;
    TrendSample after;
    if (!sampleBefore(moment, before) || !sampleAfter(moment, after) || !before.stamp.isValid() ||
        !after.stamp.isValid())
        return false;
    // At equal distance the later sample is taken here, the reverse of nearestSample.
    const TrendSample &candidate =
        before.stamp.secsTo(moment) < moment.secsTo(after.stamp) ? before : after;
    // With the strip's top at 100, y 108 asks for an invalid sample and y 109 for a corrected one.
    const bool inInvalidBand = position.y() - strip.top() < invalidMarkBand;
    if (inInvalidBand ? candidate.isValid() : candidate.correctedValue.isEmpty())
        return false;
    const double x = timeToX(candidate.stamp);
    // The negated comparison also turns away a NaN position. A mark at x 200 is hit from 198 to
    // 202.
    if (!(x > 0.0) || position.x() < x - markTolerance || position.x() > x + markTolerance)
        return false;
    sample = candidate;
    return true;
}

void Trend::sampleToolTip(const TrendSample &sample, QString &text) const
{
    const int places = decimals();
    const QString value = number(sample.value, places);
    if (!sample.stamp.isValid()) {
        text = QStringLiteral("%1: %2").arg(tr("Value"), value);
        return;
    }
    const QString stamp = sample.stamp.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    if (digital || m_unit.isEmpty())
        text = QStringLiteral("%1\n%2: %3").arg(stamp, tr("Value"), value);
    else
        text = QStringLiteral("%1\n%2: %3 %4").arg(stamp, tr("Value"), value, m_unit);
    // Only the first violated limit is named, in the order below. The last branch needs no test:
    // the sample is invalid and the other three flags are not violated, so the positive delta must
    // be.
    if (!sample.isValid()) {
        const auto violated = &ValidationSample::isViolated;
        QString limit;
        if (violated(sample.belowMin))
            limit = QStringLiteral("%1: %2 < %3").arg(tr("Invalid"), tr("Value"), tr("Min"));
        else if (violated(sample.aboveMax))
            limit = QStringLiteral("%1: %2 > %3").arg(tr("Invalid"), tr("Value"), tr("Max"));
        else if (violated(sample.negativeDelta))
            limit = QStringLiteral("%1: %2").arg(tr("Invalid"), tr("Negative delta"));
        else
            limit = QStringLiteral("%1: %2").arg(tr("Invalid"), tr("Positive delta"));
        text += QLatin1Char('\n') + limit;
    }
    if (!sample.correctedValue.isEmpty()) {
        QString corrected = number(sample.effectiveValue(true), places);
        if (!m_unit.isEmpty())
            corrected += QLatin1Char(' ') + m_unit;
        const QString on =
            sample.correctionStamp.isValid()
                ? sample.correctionStamp.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))
                : QString();
        // Passing all the strings to one arg call fills the markers in a single pass, so a "%1"
        // inside a name or an operation text is not replaced.
        text +=
            QLatin1Char('\n') + QStringLiteral("%1: %2\n%3: %4\n[%5]\n%6: %7")
                                    .arg(tr("Corrected"), corrected, tr("By"), sample.correctedBy,
                                         sample.correctionOperation, tr("On"), on);
    }
    if (!sample.comment.isEmpty())
        text += QLatin1Char('\n') + sample.comment;
}
