// Copyright (c) Vistrel developers
#include "trend/plotpanning.h"

#include <Qt>

#include <cmath>

namespace plotpanning {

// Stateless arithmetic for panning and zooming: the caller keeps the velocity history and the key
// direction and passes them in. During a drag remember() collects samples, releaseVelocity()
// averages the recent ones at its end, and decayed() slows the result. pressKey() and releaseKey()
// maintain the direction that keyVelocity() turns into a speed.
QPointF decayed(const QPointF &velocity, qint64 elapsedMs)
{
    return velocity * std::pow(0.5, double(elapsedMs) / halfLifeMs);
}

QPointF keyVelocity(const QPoint &direction, bool fast)
{
    double speed = fast ? fastKeySpeed : keySpeed;
    if (direction.x() != 0 && direction.y() != 0)
        speed *= std::sqrt(0.5); // diagonally as fast as along one axis
    return QPointF(direction) * speed;
}

QPointF releaseVelocity(const QVector<VelocitySample> &history, qint64 nowMs)
{
    QPointF sum;
    int count = 0;
    for (const VelocitySample &sample : history) {
        // The limit itself is excluded: a sample exactly 100 ms old no longer counts.
        if (sample.time < 0 || nowMs - sample.time >= restMs)
            continue;
        sum += sample.velocity;
        ++count;
    }
    return count > 0 ? sum / count : QPointF();
}

void remember(QVector<VelocitySample> &history, const VelocitySample &sample)
{
    history.append(sample);
    while (history.size() > historySize)
        history.removeFirst();
}

bool timeRatio(qint64 spanSeconds, int width, bool exact, double &ratio)
{
    const int pixels = width - ratioReserve;
    if (pixels <= 0)
        return false;
    // 3000 seconds over 800 pixels leave 700 to divide by: 4 in whole seconds, about 4.29 when
    // exact. A span with fewer seconds than pixels gives 0 in whole seconds.
    ratio = exact ? double(spanSeconds) / pixels : double(spanSeconds / pixels);
    return true;
}

bool valueShift(float min, float max, int height, int pixels, float &shift)
{
    const int range = height - ratioReserve;
    if (range <= 0)
        return false;
    // A range of 50 in a height of 300 moves by 5 for 20 pixels: 50 / 200 * 20. The sign follows
    // the pixels.
    shift = (max - min) / float(range) * float(pixels);
    return true;
}

bool zoomed(float min, float max, bool in, float &newMin, float &newMax)
{
    const float range = max - min;
    // Written as a negation so that a NaN range is refused too.
    if (!(range > 0.0F))
        return false;
    const float tenth = range / 10.0F;
    // 0 to 100 becomes 5 to 85 zoomed in and -5 to 115 zoomed out. Zooming out again does not
    // restore the range: 5 to 85 becomes 1 to 97.
    if (in) {
        newMin = min + tenth / 2.0F;
        newMax = newMin + (range - 2.0F * tenth);
    } else {
        newMin = min - tenth / 2.0F;
        newMax = newMin + (range + 2.0F * tenth);
    }
    return true;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

void pressKey(int key, QPoint &direction)
{
    // Each axis keeps only the latest key: Right pressed while Left is held turns the pan round,
    // and releasing either of them then stops that axis.
    switch (key) {
    case Qt::Key_Left:
        direction.setX(-1);
        break;
    case Qt::Key_Right:
        direction.setX(1);
        break;
    case Qt::Key_Up:
        direction.setY(-1);
        break;
    case Qt::Key_Down:
        direction.setY(1);
        break;
    default:
        break;
    }
}

bool releaseKey(int key, QPoint &direction)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        direction.setX(0);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        direction.setY(0);
        return true;
    // Shift leaves the direction alone; true only asks the caller to work out the speed again.
    case Qt::Key_Shift:
        return !direction.isNull();
    default:
        return false;
    }
}

} // namespace plotpanning
