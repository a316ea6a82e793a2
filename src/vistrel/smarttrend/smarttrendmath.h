// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QVector>

/// The arithmetic of the smart trend view apart from the widget: the time under a ruler, the
/// period after a horizontal pan, the value a ruler reads from a curve and the thinning of a
/// curve's points to the plot's pixel columns.
namespace smarttrendmath {

/// Seconds per pixel of a pan when the period cannot tell.
constexpr qint64 defaultSecondsPerPixel = 300;

/// The time at `x` pixels into a plot `width` pixels wide that shows `span` seconds from
/// `begin` (seconds per pixel in single precision, the offset truncated to whole seconds);
/// `begin` when it cannot be computed.
QDateTime timeAtX(const QDateTime &begin, qint64 span, qint64 width, double x);

/// Moves the period by `pixels` of horizontal drag in a view `viewWidth` pixels wide: seconds
/// per pixel are the whole-number quotient of the span by the width less 100 (none for a view
/// of 100 pixels or less), 300 when the period is not valid. A period that does not run forward
/// first becomes one day long; with `onlyWhenEmpty` only a period of no length does.
void shiftPeriod(QDateTime &begin, QDateTime &end, int viewWidth, int pixels, bool onlyWhenEmpty);

/// What a ruler at `ms` (milliseconds since the epoch) reads from a curve's samples, sorted by
/// time: a digital curve its last sample strictly before the moment, another curve its sample
/// nearest in time (the earlier of two equally near). A ruler after the last sample reads the
/// last sample; one before the first sample reads nothing (false), as does a curve without
/// samples.
bool rulerValue(const QVector<QPointF> &samples, qint64 ms, bool digital, double &value);

/// Thins points (x: milliseconds since the epoch) to at most four per pixel column of a scale
/// of `pixelsPerMs`: the first, lowest, highest and last point of each column. An infinite
/// value is drawn beyond the scale, at the largest float (the chart clips it); a value that is
/// not a number is left out.
QVector<QPointF> reducedPoints(const QList<QPointF> &points, double pixelsPerMs);

} // namespace smarttrendmath
