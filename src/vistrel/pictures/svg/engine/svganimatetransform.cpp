// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svganimatetransform.h"

#include "pictures/svg/engine/svgnode.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace vsvg {

namespace {
// Builds a matrix from key values and multiplies it into the painter's world transform while an
// element is painted. setArgs stores the keys as a flat list, updateTransform computes the matrix
// for the elapsed time, and apply and revert bracket the painting. The matrix is a member, so it
// outlasts a single paint.
constexpr int valuesPerKey = 3;
} // namespace

QSvgAnimateTransform::QSvgAnimateTransform(int startMs, int endMs, int)
    : QSvgTimedAnimation(startMs, endMs)
{
}

void QSvgAnimateTransform::setArgs(TransformType type, Additive additive,
                                   const QVector<double> &values)
{
    m_type = type;
    m_additive = additive;
    m_values = values;
    // Integer division drops an incomplete last key: seven numbers make two keys.
    m_count = values.size() / valuesPerKey;
}

void QSvgAnimateTransform::apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &)
{
    m_oldWorldTransform = painter->worldTransform();
    updateTransform(node ? node->animationElapsed() : 0);
    // The true combines the matrix with the current transform instead of replacing it.
    painter->setWorldTransform(m_animatedTransform, true);
    m_applied = true;
}

void QSvgAnimateTransform::revert(QPainter *painter, QSvgDrawStates &)
{
    painter->setWorldTransform(m_oldWorldTransform);
    m_applied = false;
}

void QSvgAnimateTransform::updateTransform(double elapsedMs)
{
    double p = 0;
    // The matrix of an earlier update is left as it was here, and apply still uses it.
    if (!repeatShare(elapsedMs, &p))
        return;
    // Too few key values to read: the animation shows nothing.
    if (m_count < 1) {
        m_animatedTransform.reset();
        return;
    }
    const double position = p * (m_count - 1);
    // Three keys and a share of 0.75 give position 1.5, hence keys 1 and 2.
    const int startKey = qBound(0, int(std::floor(position)), m_count - 1);
    const int endKey = qBound(0, int(std::ceil(position)), m_count - 1);
    const double *from = m_values.constData() + startKey * valuesPerKey;
    const double *to = m_values.constData() + endKey * valuesPerKey;
    const auto at = [&](int i) { return from[i] + (to[i] - from[i]) * p; };

    QTransform transform;
    switch (m_type) {
    case TransformType::Translate:
        transform.translate(at(0), at(1));
        break;
    case TransformType::Scale: {
        const double x = at(0);
        const double y = at(1);
        // A zero y means one factor for both axes, so 2, 0, 0 scales by 2 each way.
        transform.scale(x, y == 0 ? x : y);
        break;
    }
    case TransformType::Rotate: {
        // The angle grows from 0; the start angle is not added.
        const double angle = (to[0] - from[0]) * p;
        const double cx = at(1);
        const double cy = at(2);
        // Moving to the centre and back makes the rotation turn about (cx, cy) instead of the
        // origin.
        transform.translate(cx, cy);
        transform.rotate(angle);
        transform.translate(-cx, -cy);
        break;
    }
    case TransformType::SkewX:
        transform.shear(std::tan(qDegreesToRadians(at(0))), 0);
        break;
    case TransformType::SkewY:
        transform.shear(0, std::tan(qDegreesToRadians(at(0))));
        break;
    case TransformType::Empty:
        return;
    }
    m_animatedTransform = transform;
}

} // namespace vsvg
