// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPen>

namespace vsvg {

/// An `animateColor`: the fill or stroke colour follows the document's animation clock
/// between key colours. Once finished it applies nothing and the element's own colour shows.
class QSvgAnimateColor : public QSvgStyleProperty
{
public:
    /// Start and end in milliseconds of the animation clock.
    QSvgAnimateColor(int startMs, int endMs, int byMs = 0);

    Kind kind() const override { return Kind::AnimateColor; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    void setArgs(bool animatesFill, const QList<QColor> &colors);
    void setFreeze(bool freeze) { m_freeze = freeze; }
    void setRepeatCount(double repeatCount) { m_repeatCount = repeatCount; }
    bool isFinished() const { return m_finished; }

private:
    double m_begin;
    double m_end;
    double m_totalTime;
    QList<QColor> m_colors;
    QBrush m_oldBrush;
    QPen m_oldPen;
    bool m_animatesFill = true;
    bool m_finished = false;
    bool m_freeze = false;                         // plays no part in colour animations
    double m_repeatCount = 1;
};

} // namespace vsvg
