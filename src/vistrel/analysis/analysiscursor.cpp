// Copyright (c) Vistrel developers
#include "analysis/analysiscursor.h"

#include "core/timeunits.h"

namespace {

using timeunits::secondsPerMinute;

// Integer division rounds down within the hour and drops the seconds: with step 15, 10:47:20
// becomes 10:45. A step of 60 or more gives the full hour. The step must not be 0, which setPeriod
// ensures.
QDateTime roundedToStep(const QDateTime &moment, int step)
{
    if (!moment.isValid())
        return moment;
    QDateTime rounded = moment;
    rounded.setTime(QTime(moment.time().hour(), moment.time().minute() / step * step));
    return rounded;
}

} // namespace

void AnalysisCursor::setPeriod(const QDateTime &begin, const QDateTime &end, int step)
{
    m_step = step < 1 ? 1 : step;
    m_begin = roundedToStep(begin, m_step);
    m_end = roundedToStep(end, m_step);
    m_current = m_begin;
    m_position = 0;
}

int AnalysisCursor::range() const
{
    return m_begin.isValid() && m_end.isValid() ? int(m_begin.secsTo(m_end) / secondsPerMinute) : 0;
}

bool AnalysisCursor::moveBy(int steps)
{
    const int last = range();
    if ((steps > 0 && m_position >= last) || (steps < 0 && m_position <= 0))
        return false;
    // With a range of 45, step 15 and position 30, two steps give 60, which is cut back to 45 and
    // the end.
    m_position += steps * m_step;
    if (m_position > last) {
        m_position = last;
        m_current = m_end;
    } else if (m_position < 0) {
        m_position = 0;
        m_current = m_begin;
    } else {
        // Widened to 64 bits before multiplying, so that a large jump does not overflow.
        m_current = m_current.addSecs(qint64(steps) * m_step * secondsPerMinute);
    }
    return true;
}

// The value is not clamped here, so the caller must keep it between 0 and range(); it need not be
// a multiple of the step.
void AnalysisCursor::moveTo(int minutes)
{
    m_position = minutes;
    if (minutes == 0)
        m_current = m_begin;
    else if (minutes == range())
        m_current = m_end;
    else
        m_current = m_begin.addSecs(qint64(minutes) * secondsPerMinute);
}
