// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapobject.h"

#include <QGeoCoordinate>
#include <QPixmap>
#include <QPoint>

/// A picture of fixed pixel size whose top-left corner lies `offset` pixels from a geographic
/// point (a negative offset of half the size centres it there). Hit inside its rectangle.
class GeoMapPixmapObject : public GeoMapObject
{
    Q_OBJECT
public:
    explicit GeoMapPixmapObject(QObject *parent = nullptr);
    GeoMapPixmapObject(const QGeoCoordinate &coordinate, const QPoint &offset,
                       const QPixmap &pixmap, QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QPoint offset() const { return m_offset; }
    void setOffset(const QPoint &offset);
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

    QRectF worldBounds(double worldSize) const override;
    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;

private:
    /// Where the picture lies, on whole world pixels; null without a valid point or picture.
    QRectF worldRect(double worldSize) const;

    QGeoCoordinate m_coordinate;
    QPointF m_point; ///< normalised
    QPoint m_offset;
    QPixmap m_pixmap;
};
