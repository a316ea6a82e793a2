// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svganimatecolor.h"

#include "pictures/svg/engine/svgnode.h"

#include <QPainter>

#include <cmath>

namespace vsvg {

// Blends between neighbouring key colours and puts the result into the painter's brush or pen.
// setArgs supplies the keys, apply saves the painter's brush and pen before changing one of them,
// and revert puts the saved one back, so each revert must follow its own apply.
QSvgAnimateColor::QSvgAnimateColor(int startMs, int endMs, int)
    : QSvgTimedAnimation(startMs, endMs)
{
}

void QSvgAnimateColor::setArgs(bool animatesFill, const QList<QColor> &colors)
{
    m_animatesFill = animatesFill;
    m_colors = colors;
}

void QSvgAnimateColor::apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &)
{
    // Saved on every apply, so that the revert of a paint that changed nothing restores
    // what this paint found rather than what an earlier one did.
    m_oldBrush = painter->brush();
    m_oldPen = painter->pen();

    double p = 0;
    if (!repeatShare(node ? node->animationElapsed() : 0, &p) || m_colors.isEmpty())
        return;
    const int last = m_colors.size() - 1;
    // The whole part picks the key pair and the rest is the blend. With five colours and a share
    // of 0.6 the position is 2.4, so keys 2 and 3 are mixed at 0.4. On a whole position both keys
    // are the same.
    double position = p * last;
    const QColor &start = m_colors.at(qBound(0, int(std::floor(position)), last));
    const QColor &end = m_colors.at(qBound(0, int(std::ceil(position)), last));
    if (position > 1)
        position -= int(position);
    const auto mix = [position](int from, int to) { return int(from + (to - from) * position); };
    const QColor color(mix(start.red(), end.red()), mix(start.green(), end.green()),
                       mix(start.blue(), end.blue()), mix(start.alpha(), end.alpha()));

    if (m_animatesFill) {
        // Changing a copy keeps the brush's style.
        QBrush brush = painter->brush();
        brush.setColor(color);
        painter->setBrush(brush);
    } else {
        QPen pen = painter->pen();
        pen.setColor(color);
        painter->setPen(pen);
    }
}

void QSvgAnimateColor::revert(QPainter *painter, QSvgDrawStates &)
{
    if (m_animatesFill)
        painter->setBrush(m_oldBrush);
    else
        painter->setPen(m_oldPen);
}

} // namespace vsvg
