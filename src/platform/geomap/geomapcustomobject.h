// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapobject.h"

#include <QGeoCoordinate>
#include <QPoint>

class QGraphicsItem;

/// A graphics item of fixed pixel size (with its child items) whose origin lies `offset`
/// pixels from a geographic point. The item is not owned and must outlive the object or be
/// taken away first; when it changes, call `update()`. Hit inside its bounding rectangle.
class GeoMapCustomObject : public GeoMapObject
{
    Q_OBJECT
public:
    explicit GeoMapCustomObject(QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QPoint offset() const { return m_offset; }
    void setOffset(const QPoint &offset);
    QGraphicsItem *graphicsItem() const { return m_item; }
    void setGraphicsItem(QGraphicsItem *item);

    QRectF worldBounds(double worldSize) const override;
    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;

private:
    /// Where the item's origin lies, on whole world pixels.
    QPointF worldOrigin(double worldSize) const;
    QRectF itemRect() const;

    QGeoCoordinate m_coordinate;
    QPointF m_point; ///< normalised
    QPoint m_offset;
    QGraphicsItem *m_item = nullptr;
};
