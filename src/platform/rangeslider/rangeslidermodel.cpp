// Copyright (c) Vistrel developers
#include "rangeslidermodel.h"

// Keeps range, values and handle positions consistent and reports what changed. Values and
// positions drive each other: setValues() moves the handles through setPositions(), which with
// tracking on calls setValues() in turn. setValues() switches tracking off around its own call,
// which ends that circle.
RangeSliderModel::RangeSliderModel(QObject *parent)
    : QObject(parent)
{}

void RangeSliderModel::setRange(double minimum, double maximum)
{
    // A reversed range collapses onto its minimum: 10 to 5 becomes 10 to 10.
    if (maximum < minimum)
        maximum = minimum;
    // qFuzzyCompare is relative and unfit for comparing with 0, hence the 1.0 added to both sides.
    if (qFuzzyCompare(minimum + 1.0, m_minimum + 1.0) &&
        qFuzzyCompare(maximum + 1.0, m_maximum + 1.0))
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    emit rangeChanged(m_minimum, m_maximum);
    const double lower = clamped(m_minimumValue);
    const double upper = clamped(m_maximumValue);
    // Values that had to be clamped take the handles along; otherwise only the positions are
    // fitted to the new range.
    if (lower != m_minimumValue || upper != m_maximumValue)
        setValues(lower, upper);
    else
        setPositions(m_minimumPosition, m_maximumPosition);
}

void RangeSliderModel::setValues(double minimumValue, double maximumValue)
{
    double lower = clamped(qMin(minimumValue, maximumValue));
    double upper = clamped(qMax(minimumValue, maximumValue));
    const bool changed = lower != m_minimumValue || upper != m_maximumValue;
    m_minimumValue = lower;
    m_maximumValue = upper;
    const bool tracking = m_tracking;
    // The handles go where the values are, without the tracking road back to the values.
    m_tracking = false;
    // When setPositions() made this call, the positions already match and no second
    // positionsChanged goes out. The new values are stored by now, so slots of positionsChanged
    // can read them.
    setPositions(lower, upper);
    m_tracking = tracking;
    if (changed)
        emit valuesChanged(m_minimumValue, m_maximumValue);
}

void RangeSliderModel::setPositions(double minimumPosition, double maximumPosition)
{
    const double lower = clamped(qMin(minimumPosition, maximumPosition));
    const double upper = clamped(qMax(minimumPosition, maximumPosition));
    if (lower != m_minimumPosition || upper != m_maximumPosition) {
        m_minimumPosition = lower;
        m_maximumPosition = upper;
        emit positionsChanged(lower, upper);
    }
    if (m_tracking)
        setValues(lower, upper);
}

void RangeSliderModel::setMinimumPosition(double position)
{
    // Stops the handle at the other one. Without this, setPositions() would swap the two: with
    // handles at 20 and 60, dragging the lower to 70 gives 60 and 60, not 60 and 70.
    setPositions(qMin(position, m_maximumPosition), m_maximumPosition);
}

void RangeSliderModel::setMaximumPosition(double position)
{
    setPositions(m_minimumPosition, qMax(position, m_minimumPosition));
}

void RangeSliderModel::release()
{
    if (!m_tracking)
        setValues(m_minimumPosition, m_maximumPosition);
    emit sliderReleased();
}
