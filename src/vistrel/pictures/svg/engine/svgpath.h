// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QPainterPath>

namespace vsvg {

/// A `path`; shows a fill level, stroke progress, moves and rotates.
class QSvgPath : public QSvgNode
{
public:
    QSvgPath(QSvgNode *parent, const QPainterPath &path);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Path; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;
    QRectF localRect() const override { return m_referenceRect; }

    void setFillLevel(double fraction, int direction);
    double fillFraction() const { return m_fillFraction; }
    int fillDirection() const { return m_fillDirection; }
    const QPainterPath &path() const { return m_path; }

private:
    QPainterPath m_path;
    QRectF m_referenceRect;
    double m_fillFraction = 1.0;
    int m_fillDirection = BottomUp;
};

} // namespace vsvg
