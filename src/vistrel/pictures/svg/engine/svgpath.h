// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillableshape.h"

#include <QPainterPath>

namespace vsvg {

/// A `path`; shows a fill level, stroke progress, moves and rotates.
class QSvgPath : public QSvgFillableShape
{
public:
    QSvgPath(QSvgNode *parent, const QPainterPath &path);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Path; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;

    const QPainterPath &path() const { return m_path; }

private:
    QPainterPath m_path;
};

} // namespace vsvg
