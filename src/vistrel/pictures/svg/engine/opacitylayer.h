// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QImage>
#include <QPainter>

namespace vsvg {

/// An element's content drawn apart and put down once at the element's opacity, as SVG
/// composites a group: shapes of a faded group cover each other as in an opaque one. The
/// layer spans only the device pixels the content may reach and that are being painted.
class OpacityLayer
{
public:
    /// Layers larger than this many device pixels are not made; the content is faded shape by
    /// shape instead.
    static constexpr qint64 maximumPixels = qint64(4096) * 4096;

    /// Whether `node`, about to draw `content` (its only drawn child, or what a `use` draws),
    /// needs a layer: its opacity is below 1 and above 0, and the content paints more than one
    /// shape. `several` tells that the node draws more than one child.
    static bool isNeeded(const QSvgNode &node, const QSvgNode *content, bool several);

    /// Draws through `draw(QPainter *)` with the node's style applied to `painter`, into a
    /// layer when one can be had. `reach` is where the content is expected, in the coordinates
    /// of the painter's world transform mapped (device pixels of the picture); it is drawn once
    /// more over a larger layer when it turns out to reach beyond it.
    template<typename Draw>
    static void draw(QPainter *painter, const QSvgNode &node, const QRectF &reach, Draw draw)
    {
        QRect area = layerArea(painter, reach);
        if (area.isEmpty() || isTooLarge(painter, area)) {
            draw(painter);
            return;
        }
        for (bool retried = false;; retried = true) {
            OpacityLayer layer(painter, area);
            if (!layer.m_painter.isActive()) {
                draw(painter);
                return;
            }
            draw(&layer.m_painter);
            const QRect needed = layerArea(painter, node.coveredDeviceRect()) | area;
            if (!retried && needed != area && !isTooLarge(painter, needed)) {
                area = needed;
                continue;
            }
            layer.composite(painter);
            return;
        }
    }

private:
    OpacityLayer(QPainter *outer, const QRect &area);
    void composite(QPainter *outer);
    /// `reach` cut to the device and to the part being painted, in whole pixels.
    static QRect layerArea(QPainter *painter, const QRectF &reach);
    static bool isTooLarge(const QPainter *painter, const QRect &area);

    QRect m_area;
    QImage m_image;
    QPainter m_painter;
};

} // namespace vsvg
