// Copyright (c) Vistrel developers
#include "geomap/geomap.h"

#include "geomap/geomapobject.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geotilekey.h"
#include "geomap/webmercator.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qreal defaultMinimumZoom = 0;
constexpr qreal defaultMaximumZoom = 18;

// Rounds to the nearest whole pixel; a value a hair's breadth below a half (from sums of
// pans) rounds as the half would, so that whole-pixel pans stay whole.
double wholePixel(double value)
{
    // A value of 10.49999999 becomes floor(11.00000009) = 11, just as 10.5 does. Halves go up for
    // negative values too: -2.5 gives -2.
    constexpr double tolerance = 1e-7;
    return std::floor(value + 0.5 + tolerance);
}

QPointF clampedNormalised(const QPointF &point)
{
    return QPointF(std::clamp(point.x(), 0.0, 1.0), std::clamp(point.y(), 0.0, 1.0));
}

} // namespace

GeoMap::GeoMap(GeoMappingManager *manager, QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , m_manager(manager)
{
    // Without this flag Qt passes the whole bounding rectangle as exposedRect, and paint() would
    // redraw the entire map for every small update.
    setFlag(ItemUsesExtendedStyleOption);
    if (m_manager) {
        m_zoom = m_manager->minimumZoomLevel();
        connect(m_manager, &GeoMappingManager::tileReady, this, &GeoMap::tileReady);
    }
}

GeoMap::~GeoMap()
{
    // The map does not own its objects, so they may outlive it: their link back and their index
    // marks are cleared, or they would point to a destroyed map.
    for (GeoMapObject *object : qAsConst(m_objects)) {
        object->m_map = nullptr;
        object->m_indexed = false;
        object->m_filed = false;
    }
    if (m_manager)
        m_manager->forgetRequester(this);
}

GeoMappingManager *GeoMap::mappingManager() const
{
    return m_manager;
}

void GeoMap::releaseMemory()
{
    m_renderer.reset();
    if (!m_manager)
        return;
    m_manager->releaseMemory();
    // Only noted here: the next paint() asks for the tiles again, so a map that is not being drawn
    // does not fetch back what was just released.
    m_tilesReleased = true;
}

qreal GeoMap::minimumZoomLevel() const
{
    return m_manager ? m_manager->minimumZoomLevel() : defaultMinimumZoom;
}

qreal GeoMap::maximumZoomLevel() const
{
    return m_manager ? m_manager->maximumZoomLevel() : defaultMaximumZoom;
}

double GeoMap::worldSize() const
{
    return webmercator::worldSize(m_zoom);
}

// The world pixel at the item's top left corner. In a world of 1024 pixels, centre 0.5 and width
// 301 give 512 - 150.5 = 361.5, rounded to 362. Screen positions, painting and tile choice all go
// through this value, so they shift together by whole pixels.
QPointF GeoMap::origin() const
{
    const double world = worldSize();
    return QPointF(wholePixel(m_center.x() * world - size().width() / 2),
                   wholePixel(m_center.y() * world - size().height() / 2));
}

QGeoCoordinate GeoMap::center() const
{
    return webmercator::unproject(m_center);
}

void GeoMap::setCenter(const QGeoCoordinate &center)
{
    if (center.isValid())
        setCenterNormalised(webmercator::project(center));
}

// Takes the centre as fractions of the world, 0 to 1 on both axes, and holds it at the edge beyond
// that. An unchanged centre causes neither a repaint nor a signal.
void GeoMap::setCenterNormalised(const QPointF &normalised)
{
    const QPointF clamped = clampedNormalised(normalised);
    if (clamped == m_center)
        return;
    m_center = clamped;
    viewChanged();
    emit centerChanged(center());
}

void GeoMap::setZoomLevel(qreal zoomLevel)
{
    // NaN would pass through the clamp and never equal the present zoom, so it has to be stopped
    // before both.
    if (!std::isfinite(zoomLevel))
        return;
    const qreal clamped = std::clamp(zoomLevel, minimumZoomLevel(), maximumZoomLevel());
    if (clamped == m_zoom)
        return;
    m_zoom = clamped;
    // Every object lies elsewhere in world pixels now.
    m_indexCurrent = false;
    m_renderer.reset();
    viewChanged();
    emit zoomLevelChanged(m_zoom);
}

void GeoMap::setMapType(MapType mapType)
{
    if (mapType == m_mapType)
        return;
    m_mapType = mapType;
    // Only the renderer's state depends on the map type; object positions do not, so the index
    // stays current.
    m_renderer.reset();
    viewChanged();
}

void GeoMap::pan(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The offset is in pixels at the present zoom: in a world of 1024, dx = 256 moves the centre
    // by 0.25. Positive values move the view right and down, so the content moves left and up.
    setCenterNormalised(m_center + QPointF(dx, dy) / worldSize());
}

QGeoRectangle GeoMap::viewport() const
{
    const double world = worldSize();
    const QPointF topLeft = origin();
    const QPointF bottomRight = topLeft + QPointF(size().width(), size().height());
    // Where the widget reaches past the edge of the world, the corner is held at that edge, since
    // nothing beyond it has a coordinate.
    return QGeoRectangle(webmercator::unproject(clampedNormalised(topLeft / world)),
                         webmercator::unproject(clampedNormalised(bottomRight / world)));
}

void GeoMap::fitInViewport(const QGeoRectangle &bounds, bool preserveViewportCenter)
{
    if (!bounds.isValid())
        return;
    const QPointF topLeft = webmercator::project(bounds.topLeft());
    QPointF bottomRight = webmercator::project(bounds.bottomRight());
    if (bottomRight.x() < topLeft.x())
        bottomRight.rx() += 1; // the box crosses the date line
    // For a box over the date line, with left 0.9 and right 0.2, the right side has become 1.2:
    // the width is 0.3 and the centre 1.05, which is brought back to 0.05 below.
    QPointF centre = (topLeft + bottomRight) / 2;
    QSizeF extent(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
    if (preserveViewportCenter) {
        centre = m_center;
        // With the centre fixed, the farther side decides: if the box runs from 0.4 to 0.7 around
        // 0.5, the extent needed is 2 * 0.2 = 0.4.
        extent = QSizeF(2 * std::max(std::abs(topLeft.x() - centre.x()),
                                     std::abs(bottomRight.x() - centre.x())),
                        2 * std::max(std::abs(topLeft.y() - centre.y()),
                                     std::abs(bottomRight.y() - centre.y())));
    } else if (centre.x() > 1) {
        centre.rx() -= 1;
    }
    const int lowest = int(std::ceil(minimumZoomLevel()));
    int level = lowest;
    // Tries whole levels from the highest down, so the first that fits is the closest view. If
    // none fits, the lowest level stays chosen.
    for (int candidate = int(std::floor(maximumZoomLevel())); candidate >= lowest; --candidate) {
        const double world = webmercator::worldSize(candidate);
        if (extent.width() * world <= size().width() &&
            extent.height() * world <= size().height()) {
            level = candidate;
            break;
        }
    }
    setZoomLevel(level);
    if (!preserveViewportCenter)
        setCenterNormalised(centre);
}

QPointF GeoMap::coordinateToScreenPosition(const QGeoCoordinate &coordinate) const
{
    // NaN marks an invalid coordinate; a valid one outside the view still gets a position, which
    // may be negative or beyond the size.
    if (!coordinate.isValid())
        return QPointF(qQNaN(), qQNaN());
    return webmercator::project(coordinate) * worldSize() - origin();
}

QGeoCoordinate GeoMap::screenPositionToCoordinate(const QPointF &screenPosition) const
{
    const QPointF normalised = (screenPosition + origin()) / worldSize();
    // The world is not repeated sideways: a position beside it gives an invalid coordinate.
    if (normalised.x() < 0 || normalised.x() > 1 || normalised.y() < 0 || normalised.y() > 1)
        return {};
    return webmercator::unproject(normalised);
}

void GeoMap::addMapObject(GeoMapObject *object)
{
    // Adding an object twice changes nothing, so the list holds no duplicates. An object on
    // another map is taken off that one first, which also removes it from that map's index.
    if (!object || object->m_map == this)
        return;
    if (object->m_map)
        object->m_map->removeMapObject(object);
    object->m_map = this;
    object->m_sequence = m_nextSequence++;
    m_objects.append(object);
    if (!m_indexCurrent) {
        update(); // the index is built, and the object placed, when the map is drawn
        return;
    }
    m_index.insert(object);
    repaintWorld(object->m_indexedBounds);
}

void GeoMap::removeMapObject(GeoMapObject *object)
{
    if (!object || object->m_map != this)
        return;
    // The object may be in its destructor: only what the base class holds is used here.
    object->m_map = nullptr;
    m_objects.removeOne(object);
    if (!m_indexCurrent) {
        object->m_indexed = false; // filed, if at all, in an index that is gone
        object->m_filed = false;
        update();
        return;
    }
    // Copied before the index lets go of the object, so that the place it occupied can still be
    // repainted.
    const QRectF bounds = object->m_indexedBounds;
    m_index.remove(object);
    repaintWorld(bounds);
}

void GeoMap::clearMapObjects()
{
    for (GeoMapObject *object : qAsConst(m_objects)) {
        object->m_map = nullptr;
        object->m_indexed = false;
        object->m_filed = false;
    }
    m_objects.clear();
    // Marking the index as outdated is enough: the next call of index() resets it and fills it
    // from the now empty list.
    m_indexCurrent = false;
    m_renderer.reset();
    update();
}

QList<GeoMapObject *> GeoMap::mapObjects() const
{
    return QList<GeoMapObject *>(m_objects.cbegin(), m_objects.cend());
}

QList<GeoMapObject *> GeoMap::mapObjectsAtScreenPosition(const QPointF &screenPosition) const
{
    // The index works in world pixels, hence the added origin. The call may first rebuild the
    // index if the zoom has changed since the last use.
    return index().objectsAt(screenPosition + origin());
}

// Builds the index on demand. Several changes between two uses, such as zoom steps or a series of
// additions while it is outdated, therefore cost one rebuild.
const GeoMapObjectIndex &GeoMap::index() const
{
    if (!m_indexCurrent) {
        m_index.reset(worldSize());
        for (GeoMapObject *object : m_objects)
            m_index.insert(object);
        m_indexCurrent = true;
    }
    return m_index;
}

void GeoMap::objectChanged(GeoMapObject *object, bool geometry)
{
    if (!m_indexCurrent) {
        update();
        return;
    }
    // The order matters: m_indexedBounds still holds the old place here, and filing the object
    // anew replaces it. Repainting before and after clears the old picture and draws the new one.
    // A change without geometry needs only the first repaint.
    repaintWorld(object->m_indexedBounds);
    if (!geometry)
        return;
    m_index.remove(object);
    m_index.insert(object);
    repaintWorld(object->m_indexedBounds);
}

void GeoMap::repaintWorld(const QRectF &worldRect)
{
    if (worldRect.isNull())
        return;
    // Done before clipping to the screen, so that parts outside the view are also drawn afresh
    // when a pan brings them in.
    m_renderer.invalidate(worldRect);
    const QRectF onScreen = worldRect.translated(-origin()).intersected(rect());
    if (!onScreen.isEmpty())
        update(onScreen);
}

void GeoMap::viewChanged()
{
    update();
    if (m_tileRequestQueued || !m_manager)
        return;
    // Pans come in bursts: the tiles are asked for once the burst is over.
    m_tileRequestQueued = true;
    // The zero timer fires once control is back in the event loop, and the flag keeps further view
    // changes from queueing another. With this map as context, the call is dropped if the map is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_tileRequestQueued = false;
        requestTiles();
    });
}

void GeoMap::requestTiles()
{
    if (!m_manager)
        return;
    // Between whole levels the lower one is used and its tiles cover more pixels: zoom 3.5 takes
    // level 3, with 8 tiles across, each an eighth of the present world size.
    const int level = int(std::floor(m_zoom));
    const int tilesAcross = 1 << level;
    const double tileWorld = worldSize() / tilesAcross;
    const QPointF topLeft = origin();
    const int last = tilesAcross - 1;
    const int left = std::clamp(int(std::floor(topLeft.x() / tileWorld)), 0, last);
    const int top = std::clamp(int(std::floor(topLeft.y() / tileWorld)), 0, last);
    // Ceiling minus one leaves out a tile that is merely touched at its edge: with tiles of 256
    // pixels, a view from 0 to 512 gives tiles 0 and 1, not 2.
    const int right =
        std::clamp(int(std::ceil((topLeft.x() + size().width()) / tileWorld)) - 1, 0, last);
    const int bottom =
        std::clamp(int(std::ceil((topLeft.y() + size().height()) / tileWorld)) - 1, 0, last);
    QVector<GeoTileKey> keys;
    // The clamps above yield an edge tile even for a view that shows none of the world, so that
    // case and an empty widget are handled separately with an empty list.
    if (size().isEmpty() || topLeft.x() + size().width() <= 0 ||
        topLeft.y() + size().height() <= 0 || topLeft.x() >= worldSize() ||
        topLeft.y() >= worldSize()) {
        m_manager->setWantedTiles(this, keys);
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            keys.append(GeoTileKey{m_mapType, level, x, y});
    }
    // Nearest the centre first: that is where the operator looks.
    const QPointF centre = m_center * tilesAcross;
    std::sort(keys.begin(), keys.end(), [&centre](const GeoTileKey &a, const GeoTileKey &b) {
        const auto distance = [&centre](const GeoTileKey &key) {
            const QPointF middle(key.x + 0.5, key.y + 0.5);
            return QPointF::dotProduct(middle - centre, middle - centre);
        };
        return distance(a) < distance(b);
    });
    m_manager->setWantedTiles(this, keys);
}

void GeoMap::tileReady(const GeoTileKey &key)
{
    if (key.mapType != m_mapType)
        return;
    // The tile's own level sets its size, as it may differ from the level now wanted. In a world
    // of 2048 pixels a level 2 tile spans 512, and column 3 starts at 1536.
    const double tileWorld = worldSize() / std::exp2(key.zoom);
    repaintWorld(QRectF(key.x * tileWorld, key.y * tileWorld, tileWorld, tileWorld));
}

void GeoMap::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    QGraphicsWidget::resizeEvent(event);
    // The origin is derived from the centre and half the size, so a resize shifts the view and may
    // uncover new tiles.
    viewChanged();
}

void GeoMap::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // The exchange clears the mark, so one release leads to one request. If a request is already
    // queued, that one serves.
    if (std::exchange(m_tilesReleased, false) && !m_tileRequestQueued) {
        m_tileRequestQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_tileRequestQueued = false;
            requestTiles();
        });
    }
    QRectF exposed = rect();
    if (option)
        exposed = exposed.intersected(option->exposedRect);
    if (exposed.isEmpty())
        return;
    const QPointF topLeft = origin();
    const double world = worldSize();
    const QRectF worldSquare(0, 0, world, world);
    const QRectF wanted = exposed.translated(topLeft);
    // Fills the whole exposed part, since the world is then drawn over it; a view entirely within
    // the world skips this.
    if (!worldSquare.contains(wanted))
        painter->fillRect(exposed, GeoMapRenderer::backgroundColor());
    QRectF shown = wanted.intersected(worldSquare);
    if (shown.isEmpty())
        return;
    // Widened to whole pixels, so 10.3 to 20.2 becomes 10 to 21, then cut again because rounding
    // up can pass the edge of a world of fractional size.
    shown = QRectF(QPointF(std::floor(shown.left()), std::floor(shown.top())),
                   QPointF(std::ceil(shown.right()), std::ceil(shown.bottom())))
                .intersected(worldSquare);

    GeoMapRenderer::View view;
    view.zoom = m_zoom;
    view.worldSize = world;
    view.mapType = m_mapType;
    view.manager = m_manager;
    // Brings the index up to date before the renderer reads it; the pointer refers to this map's
    // own member.
    view.index = &index();
    m_renderer.paint(painter, shown, topLeft, view);
}
