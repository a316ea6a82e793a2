// Copyright (c) Vistrel developers
#pragma once
#include <QPoint>
#include <QPointF>
#include <QVector>

/// The arithmetic of panning and zooming a plot area, apart from the widget: the kinetic coast,
/// the arrow-key speeds, the pixel-to-seconds and pixel-to-value ratios and the value zoom.
/// Velocities are in pixels per millisecond, times in milliseconds of the monotonic clock.
namespace plotpanning {

/// The coast halves its speed every this many milliseconds.
constexpr double halfLifeMs = 300.0;
/// A coast ends when a step would move less than this (pixels, both axes together).
constexpr double smallestStep = 0.005;
/// A release this long after the last move is a rest: no coast. Drag steps older than this at
/// the release do not count towards the coast's speed.
constexpr qint64 restMs = 100;
/// Drag steps kept for the coast's speed.
constexpr int historySize = 5;
/// Pixels of the widget's width and height that the pan ratios leave out.
constexpr int ratioReserve = 100;
/// Seconds per pixel when the period cannot tell.
constexpr qint64 defaultSecondsPerPixel = 300;
/// Arrow-key speeds.
constexpr double keySpeed = 0.3;
constexpr double fastKeySpeed = 1.0;

/// One drag step's velocity and when it was measured; a negative time: never measured.
struct VelocitySample
{
    QPointF velocity;
    qint64 time = -1;
};

/// The velocity after coasting `elapsedMs`.
QPointF decayed(const QPointF &velocity, qint64 elapsedMs);
/// The velocity of the held arrow keys (`direction` −1, 0 or +1 per axis).
QPointF keyVelocity(const QPoint &direction, bool fast);
/// The coast's starting velocity: the mean of the drag steps measured less than `restMs` before
/// `nowMs`; (0, 0) when there is none.
QPointF releaseVelocity(const QVector<VelocitySample> &history, qint64 nowMs);
/// Adds a step to the history, dropping the oldest so that `historySize` entries remain.
void remember(QVector<VelocitySample> &history, const VelocitySample &sample);

/// Seconds per pixel of a time pan over a `width` pixels wide widget showing `spanSeconds`:
/// rounded down to whole seconds unless `exact`. False for a widget of `ratioReserve` pixels or
/// less, whose time axis does not pan.
bool timeRatio(qint64 spanSeconds, int width, bool exact, double &ratio);
/// The value shift of a range for `pixels` of vertical pan in a widget `height` pixels high
/// (single precision, as ranges are kept); false for a widget of `ratioReserve` pixels or less.
bool valueShift(float min, float max, int height, int pixels, float &shift);
/// The range zoomed in or out by a fifth: the lower edge moves by 5 % of the old range, the
/// upper by 15 %. False, with nothing written, for an empty or inverted range.
bool zoomed(float min, float max, bool in, float &newMin, float &newMax);

/// Whether the key is one of the four arrow keys that pan.
bool isArrowKey(int key);
/// Sets the axis of `direction` that an arrow key pans; other keys leave it.
void pressKey(int key, QPoint &direction);
/// Clears the axis of `direction` of a released arrow key; true when the held keys' velocity
/// changes with the release (an arrow key, or Shift while an arrow key is held).
bool releaseKey(int key, QPoint &direction);

} // namespace plotpanning
