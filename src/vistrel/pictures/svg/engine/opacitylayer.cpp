// Copyright (c) Vistrel developers
#include "pictures/svg/engine/opacitylayer.h"

#include "pictures/svg/engine/svgopacitystyle.h"

#include <QPaintEngine>

namespace vsvg {

namespace {

constexpr double metresPerInch = 0.0254;

bool drawsOneShape(const QSvgNode *content)
{
    return content && !QSvgNode::isStructure(content) && content->kind() != QSvgNode::Kind::Use;
}

} // namespace

bool OpacityLayer::isNeeded(const QSvgNode &node, const QSvgNode *content, bool several)
{
    const QSvgOpacityStyle *opacity = node.styleSet().opacity.get();
    if (!opacity || opacity->opacity() >= 1 || opacity->opacity() <= 0)
        return false;
    // One shape faded is the same whether the layer or the shape takes the opacity.
    return several || (content && !drawsOneShape(content));
}

OpacityLayer::OpacityLayer(QPainter *outer, const QRect &area)
    : m_area(area)
{
    const QPaintDevice *device = outer->device();
    const double ratio = device ? device->devicePixelRatioF() : 1;
    m_image = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    if (device) {
        // Text is measured on the layer as it would be on the device.
        m_image.setDotsPerMeterX(qRound(device->logicalDpiX() / metresPerInch));
        m_image.setDotsPerMeterY(qRound(device->logicalDpiY() / metresPerInch));
    }
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    // The window keeps the world transforms of the device: nodes record where they painted in
    // the device's pixels, for hit tests and repaints.
    m_painter.setWindow(area);
    m_painter.setViewport(QRect(QPoint(0, 0), area.size()));
    m_painter.setWorldTransform(outer->worldTransform());
    m_painter.setRenderHints(outer->renderHints());
    m_painter.setPen(outer->pen());
    m_painter.setBrush(outer->brush());
    m_painter.setFont(outer->font());
}

void OpacityLayer::composite(QPainter *outer)
{
    m_painter.end();
    const QTransform world = outer->worldTransform();
    outer->setWorldTransform(QTransform());
    outer->drawImage(m_area.topLeft(), m_image);
    outer->setWorldTransform(world);
}

QRect OpacityLayer::layerArea(QPainter *painter, const QRectF &reach)
{
    // The window is the device in the coordinates world transforms map to (a layer's painter
    // maps it onto its image); on a high-density image it is larger, which costs no more.
    QRectF area = reach & QRectF(painter->window());
    if (painter->hasClipping())
        area &= painter->worldTransform().mapRect(painter->clipBoundingRect());
    // A widget repaints only part of itself: the system clip, in the engine's pixels.
    const QPaintEngine *engine = painter->paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    if (!system.isEmpty()) {
        bool worldInvertible = false;
        bool engineInvertible = false;
        const QTransform worldToEngine =
            painter->worldTransform().inverted(&worldInvertible) * painter->deviceTransform();
        const QTransform engineToWorld = worldToEngine.inverted(&engineInvertible);
        if (worldInvertible && engineInvertible)
            area &= engineToWorld.mapRect(QRectF(system.boundingRect()));
    }
    return area.isEmpty() ? QRect() : area.toAlignedRect();
}

bool OpacityLayer::isTooLarge(const QPainter *painter, const QRect &area)
{
    const QPaintDevice *device = painter->device();
    const double ratio = device ? device->devicePixelRatioF() : 1;
    return double(area.width()) * area.height() * ratio * ratio > double(maximumPixels);
}

} // namespace vsvg
