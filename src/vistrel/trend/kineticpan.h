// Copyright (c) Vistrel developers
#pragma once
#include "trend/plotpanning.h"

#include <QPoint>
#include <QPointF>
#include <QVector>
#include <Qt>

#include <functional>

class QObject;
class QTimer;

/// The state of panning a plot by the pointer and the arrow keys, apart from what the plot moves:
/// the drag, the speed measured from its steps, the coast after a flick, the held keys and the
/// fractions of a pixel not yet moved. The plot connects `timer()` to its kinetic step, which
/// lets `tick()` move it. Velocities are in pixels per millisecond, times from the
/// clock seam's monotonic clock.
class KineticPan
{
public:
    /// Milliseconds between the steps of a coast or a key pan.
    static constexpr int intervalMs = 30;

    /// The timer is a child of `owner`.
    explicit KineticPan(QObject *owner);
    KineticPan(const KineticPan &) = delete;
    KineticPan &operator=(const KineticPan &) = delete;

    QTimer *timer() const { return m_timer; }
    QPointF velocity() const { return m_velocity; }
    bool isDragging() const { return m_dragging; }
    /// A coast or a key pan runs.
    bool isCoasting() const;
    /// A drag, an arrow key or a coast moves the plot.
    bool isMoving() const { return m_dragging || isCoasting(); }

    /// A press: stops a coast and measures the pointer anew; `dragging` for a pan by the pointer.
    void hold(bool dragging);
    /// Ends a drag without a coast (a double click).
    void cancelDrag() { m_dragging = false; }
    /// A drag step of `delta` pixels: measures its speed.
    void drag(const QPointF &delta);
    /// The end of a drag: true when it coasts on, false when the pointer rested first.
    bool release();
    /// An arrow key, or Shift while one is held, starts or changes the key pan; false for any
    /// other key, which the plot handles itself. An auto-repeated press changes nothing.
    bool pressKey(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    /// A released arrow key stops its axis, Shift slows the pan; the rest coasts out.
    void releaseKey(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    /// One timer step: the plot moves by the step, or, when the pan came to rest (the timer
    /// stops), asks for its period. A step in the same millisecond as the last does neither.
    void tick(const std::function<void(const QPointF &step)> &move,
              const std::function<void()> &rest);
    /// Adds a pan step and takes its whole pixels, keeping the fraction for the next.
    QPoint wholePixels(const QPointF &delta);

private:
    void start(bool coasting);
    void updateKeyVelocity(Qt::KeyboardModifiers modifiers);

    QTimer *m_timer = nullptr;
    bool m_dragging = false;
    /// The speed decays: a coast, or the keys were let go.
    bool m_coasting = false;
    QPointF m_velocity;
    QPointF m_remainder;
    QPoint m_keyDirection;
    qint64 m_lastMoveMs = -1; ///< -1 before the first move
    QVector<plotpanning::VelocitySample> m_history;
};
