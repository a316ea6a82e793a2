// Copyright (c) Vistrel developers
#include "geomap/geomaprenderer.h"

#include "geomap/geomapobject.h"
#include "geomap/geomapobjectindex.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geotilekey.h"
#include "geomap/webmercator.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Levels tried below a missing tile for a stand-in; deeper ones would be too blurred to help.
constexpr int standInLevels = 5;
// Cells kept beyond those in view, so that panning back and forth draws nothing anew.
constexpr int spareCells = 48;
} // namespace

// Each cell is drawn anew when it next comes into view.
void GeoMapRenderer::reset()
{
    m_cells.clear();
}

// Erases the kept cells the rectangle touches; nothing is drawn until paint() next needs them.
void GeoMapRenderer::invalidate(const QRectF &worldRect)
{
    if (m_cells.isEmpty() || worldRect.isNull() || !std::isfinite(worldRect.left()) ||
        !std::isfinite(worldRect.bottom()))
        return;
    const int left = int(std::floor(worldRect.left() / cellSize));
    // The right edge is excluded: a rectangle from 1.0 to 2.0 cells touches only cell 1, as
    // ceil(2.0) - 1 = 1. One without width on a border, at 3.0 cells, would give 2, and the
    // maximum raises it to cell 3.
    const int right = std::max(left, int(std::ceil(worldRect.right() / cellSize)) - 1);
    const int top = int(std::floor(worldRect.top() / cellSize));
    const int bottom = std::max(top, int(std::ceil(worldRect.bottom() / cellSize)) - 1);
    // Counted in 64 bits, since the product of two int spans can overflow an int.
    if ((qint64(right) - left + 1) * (qint64(bottom) - top + 1) > m_cells.size()) {
        // A large area: look at the cells there are, not at every cell it covers.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            const GeoGridKey &key = it.key();
            if (key.column >= left && key.column <= right && key.row >= top && key.row <= bottom)
                it = m_cells.erase(it);
            else
                ++it;
        }
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            m_cells.remove(GeoGridKey{column, row});
    }
}

// Copies the cells under the rectangle to the painter, drawing first those not yet kept. `origin`
// is the world point that falls on the painter's (0, 0).
void GeoMapRenderer::paint(QPainter *painter, const QRectF &worldRect, const QPointF &origin,
                           const View &view)
{
    if (worldRect.isEmpty())
        return;
    const int left = int(std::floor(worldRect.left() / cellSize));
    const int right = int(std::ceil(worldRect.right() / cellSize)) - 1;
    const int top = int(std::floor(worldRect.top() / cellSize));
    const int bottom = int(std::ceil(worldRect.bottom() / cellSize)) - 1;
    painter->save();
    // Border cells reach beyond the rectangle, so they are cut to it; intersecting respects a clip
    // the caller has set.
    painter->setClipRect(worldRect.translated(-origin), Qt::IntersectClip);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // A missing cell is added here with a null image, which the next test finds.
            Cell &cell = m_cells[GeoGridKey{column, row}];
            if (cell.image.isNull())
                cell.image = drawCell(column, row, view);
            // The count rises with each use, so no two cells share a value and dropOldCells() can
            // cut at an exact place.
            cell.lastUse = ++m_useCount;
            painter->drawImage(QPointF(column * double(cellSize), row * double(cellSize)) - origin,
                               cell.image);
        }
    }
    painter->restore();
    // With 5 x 4 cells in view, 68 are kept. Those in view were used last, so they are never among
    // the dropped.
    dropOldCells((right - left + 1) * (bottom - top + 1) + spareCells);
}

void GeoMapRenderer::dropOldCells(int keep)
{
    if (m_cells.size() <= keep)
        return;
    std::vector<quint64> uses;
    uses.reserve(m_cells.size());
    for (const Cell &cell : qAsConst(m_cells))
        uses.push_back(cell.lastUse);
    // With 70 cells and 68 to keep this is position 2: the two smaller counts before it go, and
    // the cell holding this count stays. `keep` must be above zero, or the position would be the
    // end.
    const auto newestDropped = uses.begin() + (uses.size() - keep);
    // Puts just this one position in order, which is cheaper than a full sort.
    std::nth_element(uses.begin(), newestDropped, uses.end());
    const quint64 limit = *newestDropped;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (it->lastUse < limit)
            it = m_cells.erase(it);
        else
            ++it;
    }
}

// Draws one cell from the bottom up: background, tiles, then objects in paint order. An object
// across a border is found for each cell it touches, and each image cuts off its own part.
QImage GeoMapRenderer::drawCell(int column, int row, const View &view) const
{
    QImage image(cellSize, cellSize, QImage::Format_RGB32);
    image.fill(backgroundColor());
    const QRectF cellRect(column * double(cellSize), row * double(cellSize), cellSize, cellSize);
    QPainter painter(&image);
    if (view.manager)
        drawTiles(painter, cellRect, view);
    if (view.index) {
        GeoPaintFrame frame;
        frame.worldSize = view.worldSize;
        frame.origin = cellRect.topLeft();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        for (const GeoMapObject *object : view.index->objectsIn(cellRect))
            object->paint(&painter, frame);
    }
    return image;
}

void GeoMapRenderer::drawTiles(QPainter &painter, const QRectF &cellRect, const View &view) const
{
    const double minimum = view.manager->minimumZoomLevel();
    const double maximum = view.manager->maximumZoomLevel();
    // Zoom 5.6 uses the tiles of level 5, 32 across, each stretched to a 32nd of the world size.
    const int level = int(std::floor(std::clamp(view.zoom, minimum, maximum)));
    const double tilesAcross = std::exp2(level);
    const double tileWorld = view.worldSize / tilesAcross; // a tile's side in world pixels
    const bool scaled = tileWorld != webmercator::tileSize;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);

    // Cells can lie partly or wholly outside the world. Clamping to the tiles that exist leaves an
    // empty range for a cell wholly outside, which then shows only the background.
    const int last = int(tilesAcross) - 1;
    const int left = std::max(0, int(std::floor(cellRect.left() / tileWorld)));
    const int right = std::min(last, int(std::ceil(cellRect.right() / tileWorld)) - 1);
    const int top = std::max(0, int(std::floor(cellRect.top() / tileWorld)));
    const int bottom = std::min(last, int(std::ceil(cellRect.bottom() / tileWorld)) - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const QRectF target(x * tileWorld - cellRect.left(), y * tileWorld - cellRect.top(),
                                tileWorld, tileWorld);
            const GeoTileKey key{view.mapType, level, x, y};
            const QImage tile = view.manager->tile(key);
            if (!tile.isNull()) {
                painter.drawImage(target, tile);
                continue;
            }
            for (int up = 1; up <= standInLevels && up <= level; ++up) {
                const GeoTileKey parent{view.mapType, level - up, x >> up, y >> up};
                const QImage standIn = view.manager->cachedTile(parent);
                if (standIn.isNull())
                    continue;
                // For x = 13 two levels up, the parent is 13 >> 2 = 3 and the low bits give 1: in
                // a picture 256 wide each part is 64, so the source starts at 64.
                const double part = double(standIn.width()) / (1 << up);
                const QRectF source((x & ((1 << up) - 1)) * part, (y & ((1 << up) - 1)) * part,
                                    part, part);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(target, standIn, source);
                // Puts back the setting for the tiles that follow, which are smoothed only when
                // scaled.
                painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
                break;
            }
        }
    }
}
