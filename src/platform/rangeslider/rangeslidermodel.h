// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

/// The numbers of a two-handle slider, without painting: a range (minimum to maximum), two
/// values and two handle positions. With tracking on the values follow the positions at once;
/// with tracking off the handles move while dragged and the values follow on `release()`.
/// `valuesChanged` reports every change of the values, made by the program or by the user.
class RangeSliderModel : public QObject
{
    Q_OBJECT
public:
    enum class Handle { None, Minimum, Maximum };

    explicit RangeSliderModel(QObject *parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double minimumValue() const { return m_minimumValue; }
    double maximumValue() const { return m_maximumValue; }
    double minimumPosition() const { return m_minimumPosition; }
    double maximumPosition() const { return m_maximumPosition; }
    bool hasTracking() const { return m_tracking; }
    void setTracking(bool tracking) { m_tracking = tracking; }

    /// Values and positions are clamped into the new range.
    void setRange(double minimum, double maximum);
    void setMinimum(double minimum) { setRange(minimum, qMax(minimum, m_maximum)); }
    void setMaximum(double maximum) { setRange(qMin(m_minimum, maximum), maximum); }
    /// Sets both values (ordered and clamped) and moves the handles to them.
    void setValues(double minimumValue, double maximumValue);
    void setMinimumValue(double value) { setValues(value, qMax(value, m_maximumValue)); }
    void setMaximumValue(double value) { setValues(qMin(m_minimumValue, value), value); }
    /// Moves the handles only (clamped, the lower never above the upper); with tracking on the
    /// values follow.
    void setPositions(double minimumPosition, double maximumPosition);
    void setMinimumPosition(double position);
    void setMaximumPosition(double position);

    /// The user let go of a handle: with tracking off the values take the positions.
    void release();

signals:
    void valuesChanged(double minimumValue, double maximumValue);
    void positionsChanged(double minimumPosition, double maximumPosition);
    void rangeChanged(double minimum, double maximum);
    void sliderReleased();

private:
    double clamped(double value) const { return qBound(m_minimum, value, m_maximum); }

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_minimumValue = 0.0;
    double m_maximumValue = 100.0;
    double m_minimumPosition = 0.0;
    double m_maximumPosition = 100.0;
    bool m_tracking = true;
};
