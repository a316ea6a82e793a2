// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QImage>
#include <QRectF>

namespace vsvg {

/// An `image`, scaled into its bounds.
class QSvgImage : public QSvgNode
{
public:
    /// A bounds width or height of 0 takes the image's own.
    QSvgImage(QSvgNode *parent, const QImage &image, const QRectF &bounds);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Image; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return m_bounds; }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    QRectF m_bounds; // user units, fractions kept
};

} // namespace vsvg
