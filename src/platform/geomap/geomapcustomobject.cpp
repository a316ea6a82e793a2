// Copyright (c) Vistrel developers
#include "geomap/geomapcustomobject.h"

#include "geomap/geomapgeometry.h"
#include "geomap/webmercator.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// Items outside a scene are drawn by hand: each with its own transform, then its children in
// stacking order, as a scene would.
void paintTree(QPainter *painter, QGraphicsItem *item, const QTransform &base)
{
    // Returning here skips the children too, so hiding an item hides everything below it.
    if (!item->isVisible())
        return;
    painter->save();
    // The scene transform already includes those of the item's parents, so each level starts from
    // the same base; passing on the combined transform would apply the parents' twice.
    painter->setTransform(item->sceneTransform() * base);
    QStyleOptionGraphicsItem option;
    option.rect = item->boundingRect().toAlignedRect();
    option.exposedRect = item->boundingRect();
    item->paint(painter, &option, nullptr);
    // Restored before the children are drawn, so that a pen, clip or transform the item set does
    // not reach them.
    painter->restore();
    for (QGraphicsItem *child : item->childItems())
        paintTree(painter, child, base);
}

} // namespace

GeoMapCustomObject::GeoMapCustomObject(QObject *parent)
    : GeoMapObject(Type::Custom, parent)
{}

void GeoMapCustomObject::setCoordinate(const QGeoCoordinate &coordinate)
{
    m_coordinate = coordinate;
    // An invalid coordinate is stored as well; the methods that use the point check the coordinate
    // first.
    m_point = webmercator::project(coordinate);
    geometryChanged();
}

void GeoMapCustomObject::setOffset(const QPoint &offset)
{
    m_offset = offset;
    geometryChanged();
}

void GeoMapCustomObject::setGraphicsItem(QGraphicsItem *item)
{
    m_item = item;
    geometryChanged();
}

QPointF GeoMapCustomObject::worldOrigin(double worldSize) const
{
    const QPointF anchor = m_point * worldSize;
    // The anchor is rounded to the nearest whole pixel before the offset is added: 100.4 with an
    // offset of -8 gives 92, and 100.5 gives 93. The item thus keeps its exact distance from the
    // rounded anchor at every zoom level.
    return QPointF(std::floor(anchor.x() + 0.5) + m_offset.x(),
                   std::floor(anchor.y() + 0.5) + m_offset.y());
}

// Needs an item: the callers test the pointer before they come here.
QRectF GeoMapCustomObject::itemRect() const
{
    // sceneTransform() of an item outside a scene is its own position and transform.
    return m_item->sceneTransform().mapRect(m_item->boundingRect() |
                                            m_item->childrenBoundingRect());
}

QRectF GeoMapCustomObject::worldBounds(double worldSize) const
{
    if (!m_item || !m_coordinate.isValid())
        return {};
    // One pixel wider on each side than the rectangle contains() tests, so lying within these
    // bounds is not yet a hit.
    return itemRect().translated(worldOrigin(worldSize)).adjusted(-1, -1, 1, 1);
}

void GeoMapCustomObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    if (!m_item || !m_coordinate.isValid())
        return;
    const QPointF origin = worldOrigin(frame.worldSize) - frame.origin;
    // The painter's present transform is applied last, so whatever scaling or shift it already
    // carries holds for the item too.
    paintTree(painter, m_item,
              QTransform::fromTranslate(origin.x(), origin.y()) * painter->transform());
}

bool GeoMapCustomObject::contains(const QPointF &worldPoint, double worldSize) const
{
    return m_item && m_coordinate.isValid() &&
           geomapgeometry::holds(itemRect().translated(worldOrigin(worldSize)), worldPoint);
}
