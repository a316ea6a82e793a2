// Copyright (c) Vistrel developers
#include "smarttrend/smarttrendmath.h"

#include "trend/columnreducer.h"
#include "trend/plotpanning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace smarttrendmath {

// Converts pixels to times, and times to curve values, for a trend plot, working on plain values
// and keeping no state. Input that cannot be computed gets a defined result instead of an error: a
// time falls back to the begin of the period, a reading returns false, and a scale that is not
// usable leaves the points unthinned. Ruler readings need samples sorted by time.
QDateTime timeAtX(const QDateTime &begin, qint64 span, qint64 width, double x)
{
    if (span <= 0 || width <= 0 || !(x >= 0.0))
        return begin;
    const auto secondsPerPixel = float(double(span) / double(width));
    const float offset = float(x) * secondsPerPixel;
    // An infinite x, or a product beyond the float range, ends here before the conversion to an
    // integer.
    if (!std::isfinite(offset))
        return begin;
    const QDateTime result = begin.addSecs(qint64(offset));
    return result.isValid() ? result : begin;
}

void shiftPeriod(QDateTime &begin, QDateTime &end, int viewWidth, int pixels, bool onlyWhenEmpty)
{
    const auto repair = [&] {
        if (onlyWhenEmpty ? begin == end : !(begin < end))
            end = begin.addDays(1);
    };
    double secondsPerPixel = double(defaultSecondsPerPixel);
    if (begin.isValid() && end.isValid()) {
        repair();
        if (!plotpanning::timeRatio(begin.secsTo(end), viewWidth, false, secondsPerPixel))
            secondsPerPixel = 0.0;
        if (!onlyWhenEmpty)
            repair();
    }
    // Both ends get the same whole number of seconds, so the length stays: 10 pixels at the
    // default 300 move the period by 3000 seconds.
    const auto shift = qint64(double(pixels) * secondsPerPixel);
    begin = begin.addSecs(shift);
    end = end.addSecs(shift);
}

bool rulerValue(const QVector<QPointF> &samples, qint64 ms, bool digital, double &value)
{
    const auto x = double(ms);
    // The first sample at or after the moment.
    const auto later = std::lower_bound(samples.cbegin(), samples.cend(), x,
                                        [](const QPointF &p, double t) { return p.x() < t; });
    if (!digital && later != samples.cend() && later->x() == x) {
        value = later->y();
        return true;
    }
    if (later == samples.cbegin())
        return false; // none before: nothing is known yet at the ruler's time
    const QPointF &before = *(later - 1);
    if (digital || later == samples.cend()) {
        value = before.y();
        return true;
    }
    // With samples at 1000 and 2000, a ruler at 1600 takes the later one (400 against 600); at
    // 1500 the strict comparison keeps the earlier.
    value = (later->x() - x < x - before.x()) ? later->y() : before.y();
    return true;
}

namespace {

// An infinite value lies beyond any scale: at the largest float, which the chart clips.
QPointF drawnPoint(const QPointF &point)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isinf(point.y()))
        return QPointF(point.x(), point.y() > 0 ? largest : -largest);
    return point;
}

} // namespace

QVector<QPointF> reducedPoints(const QList<QPointF> &points, double pixelsPerMs)
{
    QVector<QPointF> out;
    // Written as a negated comparison so that NaN also comes here, where the points are copied
    // without thinning.
    if (!(pixelsPerMs > 0.0) || !std::isfinite(pixelsPerMs)) {
        out.reserve(points.size());
        for (const QPointF &point : points) {
            if (std::isfinite(point.x()) && !std::isnan(point.y()))
                out.append(drawnPoint(point));
        }
        return out;
    }
    ColumnReducer reducer(&out, pixelsPerMs);
    for (const QPointF &point : points)
        reducer.add(drawnPoint(point));
    reducer.finish();
    return out;
}

} // namespace smarttrendmath
