// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geogridkey.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>

class GeoMapObjectIndex;
class GeoMappingManager;
class QPainter;

/// Draws a map as cells of 256 x 256 world pixels, each holding its tiles and the objects
/// over them, and keeps the cells it drew: panning then only copies cells, and only cells that
/// come into view, or whose tiles or objects changed, are drawn anew. Where a tile is still
/// missing, a tile of a lower level stands in, enlarged.
class GeoMapRenderer
{
public:
    static constexpr int cellSize = 256; ///< world pixels
    /// Drawn where there is no world or no tile.
    static QColor backgroundColor() { return QColor(224, 224, 220); }

    /// What the cells show.
    struct View
    {
        double zoom = 0;
        double worldSize = 0;
        int mapType = 0;
        GeoMappingManager *manager = nullptr;
        const GeoMapObjectIndex *index = nullptr;
    };

    /// Forgets every cell (another zoom level, map type or service).
    void reset();
    /// Forgets the cells that show any part of the world rectangle.
    void invalidate(const QRectF &worldRect);
    /// Draws the world pixels of `worldRect` (whole pixels inside the world) on the painter,
    /// world pixel `origin` on the painter's (0, 0).
    void paint(QPainter *painter, const QRectF &worldRect, const QPointF &origin, const View &view);
    int cellCount() const { return m_cells.size(); }

private:
    struct Cell
    {
        QImage image;
        quint64 lastUse = 0;
    };

    QImage drawCell(int column, int row, const View &view) const;
    void drawTiles(QPainter &painter, const QRectF &cellRect, const View &view) const;
    void dropOldCells(int keep);

    QHash<GeoGridKey, Cell> m_cells;
    quint64 m_useCount = 0;
};
