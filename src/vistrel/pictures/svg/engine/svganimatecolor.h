// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgtimedanimation.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPen>

namespace vsvg {

/// An `animateColor`: the fill or stroke colour follows the document's animation clock
/// between key colours. Once finished it applies nothing and the element's own colour shows;
/// the freeze setting plays no part.
class QSvgAnimateColor : public QSvgTimedAnimation
{
public:
    /// Start and end in milliseconds of the animation clock.
    QSvgAnimateColor(int startMs, int endMs, int byMs = 0);

    Kind kind() const override { return Kind::AnimateColor; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    void setArgs(bool animatesFill, const QList<QColor> &colors);

private:
    QList<QColor> m_colors;
    QBrush m_oldBrush;
    QPen m_oldPen;
    bool m_animatesFill = true;
};

} // namespace vsvg
