// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QPointF>
#include <QRectF>

class GeoMap;
class QPainter;

/// The device a map object paints on: its pixel (0, 0) is world pixel `origin` of a world
/// `worldSize` pixels wide. World pixels are normalised Web Mercator positions times the size.
struct GeoPaintFrame
{
    double worldSize = 0;
    QPointF origin;

    QPointF toDevice(const QPointF &normalised) const { return normalised * worldSize - origin; }
};

/// Something drawn on a map at geographic coordinates: a line, an area, or a picture, text or
/// item of fixed pixel size. Objects are drawn in the order they were added to the map. The map
/// does not own its objects; an object that is destroyed leaves its map.
class GeoMapObject : public QObject
{
    Q_OBJECT
public:
    enum class Type { Polyline, Polygon, Circle, Rectangle, Pixmap, Text, Custom };

    /// Hit tests accept a line this many pixels beyond half its pen width.
    static constexpr double hitMargin = 3;

    ~GeoMapObject() override;

    Type type() const { return m_type; }
    /// Hidden objects are neither drawn nor hit.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    /// The map showing the object, null when none.
    GeoMap *map() const { return m_map; }
    /// Draws the object anew, for changes the map cannot see (a custom item that changed).
    void update();

    // What the map needs of an object. World pixels at the given world size.

    /// Everything the object draws or answers hits in, pen and hit margin included.
    virtual QRectF worldBounds(double worldSize) const = 0;
    virtual void paint(QPainter *painter, const GeoPaintFrame &frame) const = 0;
    /// True when a click at the world pixel hits the object (visibility aside).
    virtual bool contains(const QPointF &worldPoint, double worldSize) const = 0;

protected:
    GeoMapObject(Type type, QObject *parent);
    /// For kinds whose bounds are exactly where they are hit: the map then needs no more.
    void setBoundsAreHitArea(bool exact) { m_boundsAreHitArea = exact; }
    /// The object looks different where it was.
    void appearanceChanged();
    /// The object moved or changed its extent.
    void geometryChanged();

private:
    friend class GeoMap;
    friend class GeoMapObjectIndex;

    Type m_type;
    bool m_visible = true;
    GeoMap *m_map = nullptr;
    quint64 m_sequence = 0; ///< paint order on its map
    QRectF m_indexedBounds; ///< where the map's index holds it
    bool m_indexed = false; ///< `m_indexedBounds` hold
    bool m_filed = false;   ///< in the index's lists (visible when it was indexed)
    bool m_boundsAreHitArea = false;
    quint64 m_visit = 0; ///< the index's mark while it gathers objects
};
