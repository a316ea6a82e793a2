// Copyright (c) Vistrel developers
#include "trend/kineticpan.h"

#include "core/clock.h"

#include <QTimer>

namespace {

// Turns pointer drags and arrow keys into steps for a plot, with one timer and one velocity for
// both. A pointer pan runs through hold(), drag() for each move and release(), which may start the
// timer; pressKey() starts the same timer. While it runs, tick() multiplies the velocity by the
// time passed and hands the step to the caller's callback. All of them share m_lastMoveMs, so a
// new pan sets it before an interval is measured.
qint64 nowMs()
{
    return Clock::instance().monotonicMs();
}

} // namespace

KineticPan::KineticPan(QObject *owner)
    : m_timer(new QTimer(owner))
    , m_history(plotpanning::historySize)
{
    m_timer->setInterval(intervalMs);
}

bool KineticPan::isCoasting() const
{
    return m_timer->isActive();
}

void KineticPan::hold(bool dragging)
{
    m_dragging = dragging;
    m_timer->stop();
    m_velocity = QPointF();
    m_lastMoveMs = nowMs();
}

void KineticPan::drag(const QPointF &delta)
{
    const qint64 now = nowMs();
    const qint64 elapsed = now - m_lastMoveMs;
    m_lastMoveMs = now;
    if (elapsed <= 0)
        return;
    // 12 pixels in 20 ms give 0.6 pixels per ms. A second move in the same millisecond has left
    // above, since it would divide by zero.
    m_velocity = delta / double(elapsed);
    plotpanning::remember(m_history, {m_velocity, now});
}

bool KineticPan::release()
{
    m_dragging = false;
    const qint64 now = nowMs();
    // At exactly 100 ms this still passes, but releaseVelocity() no longer counts the last step,
    // so the coast starts at zero and the next tick that measures time ends it.
    if (now - m_lastMoveMs > plotpanning::restMs)
        return false;
    m_velocity = plotpanning::releaseVelocity(m_history, now);
    start(true);
    return true;
}

bool KineticPan::pressKey(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    if (!plotpanning::isArrowKey(key) && !(key == Qt::Key_Shift && !m_keyDirection.isNull()))
        return false;
    if (autoRepeat)
        return true;
    plotpanning::pressKey(key, m_keyDirection);
    // Starting first moves the time mark to now and ends the decay of an earlier coast; otherwise
    // the first step would span the time before the press.
    start(false);
    updateKeyVelocity(modifiers);
    return true;
}

void KineticPan::releaseKey(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    if (!autoRepeat && plotpanning::releaseKey(key, m_keyDirection))
        updateKeyVelocity(modifiers);
}

void KineticPan::tick(const std::function<void(const QPointF &)> &move,
                      const std::function<void()> &rest)
{
    const qint64 now = nowMs();
    const qint64 elapsed = m_lastMoveMs < 0 ? 0 : now - m_lastMoveMs;
    // A tick in the same millisecond as the last step moves nothing and says nothing about
    // the speed: it must not end the pan.
    if (elapsed <= 0)
        return;
    m_lastMoveMs = now;
    // A held key skips the decay: 0.3 pixels per ms moves 9 pixels in a 30 ms tick. A coast from
    // that speed falls below the smallest step after a little over three seconds.
    if (m_coasting)
        m_velocity = plotpanning::decayed(m_velocity, elapsed);
    const QPointF step = m_velocity * double(elapsed);
    if (step.manhattanLength() < plotpanning::smallestStep) {
        m_timer->stop();
        rest();
        return;
    }
    move(step);
}

QPoint KineticPan::wholePixels(const QPointF &delta)
{
    // Without the remainder, steps of 0.4 pixels would round to nothing for ever. Two steps of 0.6
    // move 1 pixel, leaving -0.4, then 0, leaving 0.2.
    m_remainder += delta;
    const QPoint pixels = m_remainder.toPoint();
    m_remainder -= QPointF(pixels);
    return pixels;
}

void KineticPan::start(bool coasting)
{
    m_lastMoveMs = nowMs();
    m_coasting = coasting;
    m_timer->start();
}

void KineticPan::updateKeyVelocity(Qt::KeyboardModifiers modifiers)
{
    // With the last arrow released the velocity stays as it was and the running timer lets it
    // decay.
    if (m_keyDirection.isNull()) {
        m_coasting = true;
        return;
    }
    m_velocity = plotpanning::keyVelocity(m_keyDirection, modifiers.testFlag(Qt::ShiftModifier));
}
