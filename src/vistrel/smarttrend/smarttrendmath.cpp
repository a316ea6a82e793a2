// Copyright (c) Vistrel developers
#include "smarttrend/smarttrendmath.h"

#include "trend/columnreducer.h"
#include "trend/fixedvaluetrend.h"
#include "trend/plotpanning.h"
#include "trend/trend.h"

#include <cmath>

namespace smarttrendmath {

QDateTime timeAtX(const QDateTime &begin, qint64 span, qint64 width, double x)
{
    if (span <= 0 || width <= 0 || !(x >= 0.0))
        return begin;
    const auto secondsPerPixel = float(double(span) / double(width));
    const float offset = float(x) * secondsPerPixel;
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
    const auto shift = qint64(double(pixels) * secondsPerPixel);
    begin = begin.addSecs(shift);
    end = end.addSecs(shift);
}

bool rulerValue(const Trend &curve, const QDateTime &moment, double &value)
{
    if (curve.kind() == 1) {
        value = double(static_cast<const FixedValueTrend &>(curve).value());
        return true;
    }
    QDateTime first;
    QDateTime last;
    if (!moment.isValid() || curve.samplesByDay.isEmpty() || !curve.heldRange(first, last))
        return false;
    TrendSample sample;
    if (curve.digital) {
        // Only what was switched before the ruler counts; stamps are whole seconds.
        const QDateTime before = moment.addSecs(-1);
        if (before < first || curve.sampleBefore(before, sample) == 0)
            return false;
        value = double(sample.value);
        return true;
    }
    if (moment < first)
        return false;
    if (!(moment < last)) {
        if (curve.sampleBefore(last, sample) == 0)
            return false;
        value = double(sample.value);
        return true;
    }
    TrendSample after;
    const bool hasBefore = curve.sampleBefore(moment, sample) != 0;
    const bool hasAfter = curve.sampleAfter(moment, after) != 0;
    if (!hasBefore && !hasAfter)
        return false;
    if (!hasBefore || (hasAfter && moment.msecsTo(after.stamp) < sample.stamp.msecsTo(moment)))
        sample = after;
    value = double(sample.value);
    return true;
}

QVector<QPointF> reducedPoints(const QList<QPointF> &points, double pixelsPerMs)
{
    QVector<QPointF> out;
    if (!(pixelsPerMs > 0.0) || !std::isfinite(pixelsPerMs)) {
        out.reserve(points.size());
        for (const QPointF &point : points)
            out.append(point);
        return out;
    }
    ColumnReducer reducer(&out, pixelsPerMs);
    for (const QPointF &point : points)
        reducer.add(point);
    reducer.finish();
    return out;
}

} // namespace smarttrendmath
