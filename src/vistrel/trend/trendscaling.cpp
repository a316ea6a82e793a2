// Copyright (c) Vistrel developers
// Scaling and plot mapping of a trend curve.
#include "trend/trend.h"

#include "trend/autoscale.h"

#include <cmath>

namespace {

constexpr double fallbackUnitsPerPixel = 1.0;
constexpr float thousand = 1000.0F;
constexpr float half = 0.5F;
constexpr float thousandth = 0.001F;
constexpr float stepsPerScale = 10.0F;
// How far beyond the plot rectangle a drawn value may lie (pixels): far enough that the visible
// part of a line to it keeps its slope, near enough for any device coordinate.
constexpr double offPlotMargin = 1.0e5;

} // namespace

void Trend::setPlotRect(const QRect &rect)
{
    plotRect = rect;
    const int height = rect.bottom() - rect.top() + 1;
    // A rectangle without height maps nothing; 1 unit per pixel keeps every position finite.
    const float range = max - min;
    unitsPerPixel = height > 0 ? double(range / float(height)) : fallbackUnitsPerPixel;
    if (!(unitsPerPixel > 0.0))
        unitsPerPixel = fallbackUnitsPerPixel;
}

double Trend::valueToY(float value) const
{
    return plotRect.bottom() + 1 - double(value - min) / unitsPerPixel;
}

double Trend::plotY(float value) const
{
    if (std::isnan(value))
        return value;
    const double top = plotRect.top() - offPlotMargin;
    const double bottom = plotRect.bottom() + 1 + offPlotMargin;
    const double y = valueToY(value);
    if (std::isnan(y)) // an infinite value on a scale of no size
        return value > 0 ? top : bottom;
    return qBound(top, y, bottom);
}

double Trend::timeToX(const QDateTime &moment) const
{
    if (!moment.isValid() || !(secsPerPixel > 0.0) || dataEnd < dataBegin)
        return 0.0;
    return plotRect.left() + double(dataBegin.secsTo(moment)) / secsPerPixel;
}

QDateTime Trend::xToTime(double x) const
{
    if (!dataBegin.isValid() || !dataEnd.isValid())
        return {};
    const qint64 span = dataBegin.secsTo(dataEnd);
    const int width = plotRect.right() - plotRect.left() + 1;
    if (span <= 0 || width <= 0 || x < 0.0)
        return {};
    const float secondsPerPixel = float(span) / float(width);
    const float seconds = float(x - plotRect.left()) * secondsPerPixel;
    if (!std::isfinite(seconds))
        return {};
    const QDateTime moment = dataBegin.addSecs(qint64(seconds));
    return moment.isValid() ? moment : QDateTime();
}

void Trend::niceScale(float &minimum, float &maximum, int &steps)
{
    // A range beyond a float (or a value that is none) gives no step: the scale stays.
    const auto keepScale = [&] {
        minimum = min;
        maximum = max;
    };
    if (!std::isfinite(receivedMin) || !std::isfinite(receivedMax)) {
        keepScale();
        return;
    }
    float low = 0.0F;
    float high = 0.0F;
    if (receivedMin > 0.0F && receivedMin < 1.0F && receivedMax > 0.0F && receivedMax < 1.0F) {
        low = std::floor(receivedMin * thousand - half) * thousandth;
        high = std::ceil(receivedMax * thousand + half) * thousandth;
    } else {
        low = std::floor(receivedMin);
        high = std::ceil(receivedMax);
    }
    if (high - low == 0.0F)
        high = low + 1.0F;
    const float span = high - low;
    const float raw = span / stepsPerScale;
    const float magnitude = std::pow(10.0F, std::floor(std::log10(raw)));
    const float fraction = raw / magnitude;
    float step = 10.0F * magnitude;
    if (fraction < std::sqrt(2.0F))
        step = magnitude;
    else if (fraction < std::sqrt(10.0F))
        step = 2.0F * magnitude;
    else if (fraction < std::sqrt(50.0F))
        step = 5.0F * magnitude;
    if (!std::isfinite(span) || !std::isfinite(step)) {
        keepScale();
        return;
    }
    if (step != 0.0F) {
        minimum = step * std::floor(low / step);
        maximum = step * std::ceil(high / step);
        steps = int(span / step); // about ten: the step is a tenth of the span, rounded
    }
    min = minimum;
    max = maximum;
}

void Trend::autoScale(float &minimum, float &maximum, unsigned steps, double step)
{
    if (receivedMax == receivedMin ||
        !applyAutoScale(receivedMin, receivedMax, steps, step, minimum, maximum)) {
        minimum = min;
        maximum = max;
    }
}

bool Trend::applyAutoScale(double low, double high, unsigned steps, double step, float &minimum,
                           float &maximum)
{
    double lower = 0.0;
    double upper = 0.0;
    if (!autoScaleRange(low, high, steps, step, lower, upper))
        return false;
    min = float(lower);
    max = float(upper);
    minimum = min;
    maximum = max;
    return true;
}

void Trend::digitalLane(float &minimum, float &maximum, unsigned lanes, float gap)
{
    const float number = float(nr);
    const float laneCount = float(lanes);
    minimum = (number - laneCount) - (laneCount - number + 1.0F) * gap;
    maximum = (1.0F + gap) * number;
    min = minimum;
    max = maximum;
}
