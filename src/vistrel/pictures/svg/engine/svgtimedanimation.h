// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

namespace vsvg {

/// A style property that follows the document's animation clock: from its start, for its
/// duration, repeated `repeatCount` times (below 0: for ever).
class QSvgTimedAnimation : public QSvgStyleProperty
{
public:
    void setFreeze(bool freeze) { m_freeze = freeze; }
    void setRepeatCount(double repeatCount) { m_repeatCount = repeatCount; }
    bool isFinished() const { return m_finished; }
    /// Whether the animation counts at `elapsedMs` of the clock.
    bool isActive(double elapsedMs) const;

protected:
    /// Start and end in milliseconds of the animation clock.
    QSvgTimedAnimation(int startMs, int endMs);

    /// The share 0 to 1 of the current repeat at `elapsedMs`: false before the start and once
    /// finished. Passing the end of the last repeat finishes the animation at that share.
    bool repeatShare(double elapsedMs, double *share);

private:
    double m_begin;
    double m_end;
    double m_totalTime;
    bool m_finished = false;
    bool m_freeze = false;
    double m_repeatCount = 1;
};

} // namespace vsvg
