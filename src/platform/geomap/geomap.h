// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapobjectindex.h"
#include "geomap/geomaprenderer.h"

#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QGraphicsWidget>
#include <QList>
#include <QPointer>
#include <QVector>

class GeoMapObject;
class GeoMappingManager;
struct GeoTileKey;

/// A slippy map in Web Mercator as a graphics item: the tiles of a map service at a centre and
/// zoom level, with objects at geographic coordinates drawn over them in the order they were
/// added. A fractional zoom level draws the tiles of the level below, enlarged. Tiles are 256
/// pixels square, latitudes end at +-85.0511 degrees and the world does not repeat east or
/// west. Screen positions are in the item's own coordinates (pixels from its top-left corner).
class GeoMap : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum MapType {
        NoMap = 0,
        StreetMap = 1,
        SatelliteMapDay = 2,
        SatelliteMapNight = 3,
        TerrainMap = 4,
        HybridMap = 5,
        TransitMap = 6,
        GrayStreetMap = 7
    };
    Q_ENUM(MapType)

    /// The manager is not owned; without one (or once it is gone) the map shows no tiles.
    explicit GeoMap(GeoMappingManager *manager, QGraphicsItem *parent = nullptr);
    ~GeoMap() override;

    GeoMappingManager *mappingManager() const;
    /// Drops the drawn cells and the manager's tiles, for a map that is no longer shown.
    void releaseMemory();

    QGeoCoordinate center() const;
    void setCenter(const QGeoCoordinate &center);
    qreal zoomLevel() const { return m_zoom; }
    /// Kept within the minimum and maximum level.
    void setZoomLevel(qreal zoomLevel);
    qreal minimumZoomLevel() const;
    qreal maximumZoomLevel() const;
    /// A map service draws type n as its n-th kind of map (WMS and WMTS: the n-th layer).
    MapType mapType() const { return m_mapType; }
    void setMapType(MapType mapType);

    /// Moves the map by whole pixels: positive x shows what lies east, positive y south.
    void pan(int dx, int dy);
    /// The geographic area the item shows (within the world).
    QGeoRectangle viewport() const;
    /// The highest whole zoom level at which the box fits in the item, centred on the box or,
    /// with `preserveViewportCenter`, on the present centre. A box of one point is centred at
    /// the highest level.
    void fitInViewport(const QGeoRectangle &bounds, bool preserveViewportCenter = false);

    /// (NaN, NaN) for an invalid coordinate.
    QPointF coordinateToScreenPosition(const QGeoCoordinate &coordinate) const;
    /// Invalid for a position outside the world.
    QGeoCoordinate screenPositionToCoordinate(const QPointF &screenPosition) const;

    /// The map shows the object until it is removed or destroyed; it does not own it. An object
    /// on another map moves here; adding it again changes nothing.
    void addMapObject(GeoMapObject *object);
    void removeMapObject(GeoMapObject *object);
    /// Takes every object off the map.
    void clearMapObjects();
    /// In paint order.
    QList<GeoMapObject *> mapObjects() const;
    /// The visible objects hit at the position, in paint order (the topmost last).
    QList<GeoMapObject *> mapObjectsAtScreenPosition(const QPointF &screenPosition) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

signals:
    void zoomLevelChanged(qreal zoomLevel);
    void centerChanged(const QGeoCoordinate &center);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    friend class GeoMapObject;

    double worldSize() const;
    /// The world pixel at the item's top-left corner, on whole pixels so that tiles and
    /// objects are copied, never resampled, and conversions match what is drawn.
    QPointF origin() const;
    void setCenterNormalised(const QPointF &normalised);
    /// The index at the present zoom level, built when needed.
    const GeoMapObjectIndex &index() const;
    void objectChanged(GeoMapObject *object, bool geometry);
    void repaintWorld(const QRectF &worldRect);
    void viewChanged();
    void requestTiles();
    void tileReady(const GeoTileKey &key);

    QPointer<GeoMappingManager> m_manager;
    QPointF m_center{0.5, 0.5}; ///< normalised
    qreal m_zoom = 0;
    MapType m_mapType = StreetMap;
    QVector<GeoMapObject *> m_objects; ///< in paint order
    quint64 m_nextSequence = 1;
    mutable GeoMapObjectIndex m_index;
    mutable bool m_indexCurrent = false;
    GeoMapRenderer m_renderer;
    bool m_tileRequestQueued = false;
    /// The tiles were dropped while the map was not shown: they are asked for again when it is.
    bool m_tilesReleased = false;
};
