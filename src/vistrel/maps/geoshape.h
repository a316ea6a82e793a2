// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoobject.h"

#include <QBrush>
#include <QGeoCoordinate>
#include <QList>
#include <QPen>

/// What the geographic shapes (lines, areas, pictures and texts) share: each owns the map
/// object it built, reports (size, size, size, size) as its bounding rectangle, and draws with
/// the picture object's current colours and styles.
class geoShape : public geoObject
{
public:
    /// A point count beyond this is taken as this: the count comes from a file.
    static constexpr int maxPoints = 65536;

    ~geoShape() override;
    QRectF boundingRect() const override;

protected:
    explicit geoShape(QObject *owner);

    /// The outline pen of the current line colour and line style; a line width below 1 is
    /// raised to 1 and kept so.
    QPen outlinePen();
    /// The current fill colour with the fill style, or its gradient over the rectangle.
    QBrush fillBrush() const;
    /// The points of the point text (the file name field: a count, then latitude and
    /// longitude of each point, comma-separated); missing or unreadable numbers give 0.
    QList<QGeoCoordinate> pointPath() const;
    /// Sets the path of a line or area from the point text, when it has points.
    template<class PathObject>
    void setPathFromPointText(PathObject *object) const
    {
        if (pointCount <= 0 || fileName.isEmpty())
            return;
        const QList<QGeoCoordinate> path = pointPath();
        if (!path.isEmpty())
            object->setPath(path);
    }
    /// Names the new map object, deletes the one held before and keeps the new one.
    void adoptMapObject(GeoMapObject *fresh);
    template<class T>
    T *heldMapObject() const
    {
        return qobject_cast<T *>(m_mapObject);
    }
};
