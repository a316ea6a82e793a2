// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtimedanimation.h"

namespace vsvg {

// One operand is widened to double before the subtraction, so int times that lie far apart cannot
// overflow.
QSvgTimedAnimation::QSvgTimedAnimation(int startMs, int endMs)
    : m_begin(startMs)
    , m_end(endMs)
    , m_totalTime(double(endMs) - startMs)
{
}

bool QSvgTimedAnimation::isActive(double elapsedMs) const
{
    if (elapsedMs < m_begin)
        return false;
    // From 1000 to 3000 ms with a count of 2, 5000 gives 4000 / 2000 = 2 and still counts; 5001
    // does not, unless frozen.
    return m_freeze || m_repeatCount < 0
           || (m_totalTime != 0 && (elapsedMs - m_begin) / m_totalTime <= m_repeatCount);
}

bool QSvgTimedAnimation::repeatShare(double elapsedMs, double *share)
{
    if (elapsedMs < m_begin || m_finished)
        return false;
    double frame = m_totalTime == 0 ? 0 : (elapsedMs - m_begin) / m_totalTime;
    // With a count of 1.5, a frame of 1.75 is cut to 1.5, share 0.5. This call still returns true;
    // later ones return false.
    if (m_repeatCount >= 0 && frame > m_repeatCount) {
        m_finished = true;
        frame = m_repeatCount;
    }
    *share = frame > 1 ? frame - int(frame) : frame;
    return true;
}

} // namespace vsvg
