// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgtimedanimation.h"

#include <QTransform>
#include <QVector>

namespace vsvg {

/// An `animateTransform`: a translation, scale, rotation or skew that follows the document's
/// animation clock between key values.
class QSvgAnimateTransform : public QSvgTimedAnimation
{
public:
    enum class TransformType { Empty = 0, Translate, Scale, Rotate, SkewX, SkewY };
    enum class Additive { Sum = 0, Replace };

    /// Start and end in milliseconds of the animation clock.
    QSvgAnimateTransform(int startMs, int endMs, int byMs = 0);

    Kind kind() const override { return Kind::AnimateTransform; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    /// `values` holds three numbers per key value.
    void setArgs(TransformType type, Additive additive, const QVector<double> &values);

    Additive additiveType() const { return m_additive; }
    bool isApplied() const { return m_applied; }
    void clearApplied() { m_applied = false; }
    const QTransform &animatedTransform() const { return m_animatedTransform; }

private:
    void updateTransform(double elapsedMs);

    TransformType m_type = TransformType::Empty;
    Additive m_additive = Additive::Replace;
    QVector<double> m_values;
    int m_count = 0;
    QTransform m_animatedTransform;
    QTransform m_oldWorldTransform;
    bool m_applied = false;
};

} // namespace vsvg
