// Copyright (c) Vistrel developers
#include "maps/qrmapwidget.h"

#include "core/clock.h"
#include "geomap/geomapobject.h"
#include "maps/mapitemowner.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <cmath>

namespace {
// Number of recent moves whose speeds a glide is averaged from.
constexpr int historyLength = 5;
constexpr qint64 glideWindowMs = 100; // a release later than this after the last move stops
constexpr double halfLifeMs = 300;    // a glide halves its speed in this time
constexpr double stopSpeed = 0.005;   // pixels per millisecond, x and y together
constexpr double keySpeed = 0.3;      // pixels per millisecond
constexpr double fastKeySpeed = 1.0;  // with Shift
} // namespace

QRMapWidget::QRMapWidget(GeoMappingManager *manager, QObject *owner)
    : GeoMap(manager, nullptr)
    , owner(owner)
    , mouseHistory(historyLength)
{
    kineticTimer.setInterval(kineticIntervalMs);
    connect(&kineticTimer, &QTimer::timeout, this, &QRMapWidget::kineticTimerEvent);
    setAcceptHoverEvents(true);
    setFlag(ItemIsFocusable);
}

qint64 QRMapWidget::now()
{
    return Clock::instance().monotonicMs();
}

// Cuts the name at its first blank: "12 North" gives 12 and "12_3 Pump" gives 12_3. A name without
// a blank, or starting with one, is returned whole.
QString QRMapWidget::stationKey(const QString &objectName)
{
    const int blank = objectName.indexOf(QLatin1Char(' '));
    return blank > 0 ? objectName.left(blank) : objectName;
}

void QRMapWidget::setMouseClickCoordQuery(bool state)
{
    coordQueryMode = state;
}

void QRMapWidget::enableNavigation(bool bEnable)
{
    navigationEnabled = bEnable;
}

void QRMapWidget::panFloatWrapper(const QPointF &offset)
{
    if (!navigationEnabled)
        return;
    panRemainder += offset;
    const QPoint whole = panRemainder.toPoint();
    pan(whole.x(), whole.y());
    panRemainder -= whole;
}

void QRMapWidget::computeKeySpeed()
{
    // With no arrow held the speed is left as it is, and kineticTimerEvent lets it fade.
    if (keyDirection.isNull()) {
        decelerating = true; // glides out at the speed it had
        return;
    }
    double speed = shiftHeld ? fastKeySpeed : keySpeed;
    // Keeps a diagonal as fast as a straight pan: 0.3 becomes about 0.212 on each axis.
    if (keyDirection.x() != 0 && keyDirection.y() != 0)
        speed *= M_SQRT1_2;
    kineticSpeed = QPointF(keyDirection.x() * speed, keyDirection.y() * speed);
}

// Returns false and changes nothing at the end of the zoom range.
bool QRMapWidget::zoomStep(bool in)
{
    if (in ? zoomLevel() >= maximumZoomLevel() : zoomLevel() <= minimumZoomLevel())
        return false;
    setZoomLevel(zoomLevel() + (in ? 1 : -1));
    return true;
}

void QRMapWidget::panSteps(int columns, int rows)
{
    constexpr int stepPixels = 2;
    pan(columns * stepPixels, rows * stepPixels);
}

// Moves the map by speed times the time since the last tick, for held keys and for glides alike;
// only glides slow down.
void QRMapWidget::kineticTimerEvent()
{
    const qint64 time = now();
    // Without an earlier time the first tick moves nothing.
    const qint64 elapsed = lastMoveTime == noTime ? 0 : time - lastMoveTime;
    lastMoveTime = time;
    if (decelerating)
        kineticSpeed *= std::pow(0.5, elapsed / halfLifeMs);
    if (std::abs(kineticSpeed.x()) + std::abs(kineticSpeed.y()) < stopSpeed) {
        kineticTimer.stop();
        return;
    }
    panFloatWrapper(kineticSpeed * double(elapsed));
}

void QRMapWidget::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ControlModifier))
        return;
    // A coordinate query ends here, before panning is set, so moving and releasing the mouse
    // afterwards does nothing.
    if (coordQueryMode) {
        emit coordQueryResult(screenPositionToCoordinate(event->pos()));
        return;
    }
    panning = true;
    // A press catches a running glide, and the new time keeps the first move from counting what
    // went before.
    kineticTimer.stop();
    kineticSpeed = QPointF();
    lastMoveTime = now();

    const QList<GeoMapObject *> hits = mapObjectsAtScreenPosition(event->pos());
    // An owner that is no map window (the analysis designer) is simply not told.
    auto *mapWindow = qobject_cast<MapItemOwner *>(owner.data());
    if (!hits.isEmpty() && mapWindow) {
        const QString key = stationKey(hits.last()->objectName());
        // Queued, so the owner reacts after this event is done and not in the middle of it.
        QMetaObject::invokeMethod(
            owner.data(), [mapWindow, key] { mapWindow->stationClicked(key); },
            Qt::QueuedConnection);
    }
}

void QRMapWidget::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) || !panning)
        return;
    const qint64 time = now();
    const qint64 elapsed = time - lastMoveTime;
    lastMoveTime = time;
    // Last minus current position: dragging 10 pixels right pans by -10, and the map follows the
    // mouse.
    const QPointF offset = event->lastPos() - event->pos();
    // Two moves in the same millisecond still pan but give no speed, which would be a division by
    // zero.
    if (elapsed > 0) {
        kineticSpeed = offset / double(elapsed);
        mouseHistory.append(MouseHistoryEntry{kineticSpeed, time});
        // Dropping the oldest entry for each new one keeps the history at its length.
        mouseHistory.removeFirst();
    }
    panFloatWrapper(offset);
}

void QRMapWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !panning)
        return;
    panning = false;
    const qint64 time = now();
    if (time - lastMoveTime > glideWindowMs)
        return;
    // Averages the speeds of the last 100 ms, so one jerky move does not set the glide: 0.2, 0.4
    // and 0.6 give 0.4. Older entries, as from an earlier drag, are left out; if none remain, the
    // speed is zero and the first tick stops the timer.
    QPointF sum;
    int recent = 0;
    for (const MouseHistoryEntry &entry : qAsConst(mouseHistory)) {
        if (entry.time != noTime && time - entry.time < glideWindowMs) {
            sum += entry.speed;
            ++recent;
        }
    }
    kineticSpeed = recent > 0 ? sum / recent : QPointF();
    lastMoveTime = time;
    kineticTimer.start();
    decelerating = true;
}

void QRMapWidget::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!navigationEnabled)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPointF fromCentre = event->pos() - rect().center();
    pan(int(fromCentre.x()), int(fromCentre.y()));
    zoomStep(true);
}

void QRMapWidget::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!navigationEnabled)
        return;
    // Zooms about the mouse: its point moves to the centre, the zoom, and back again.
    const QPointF fromCentre = event->pos() - rect().center();
    const QPoint offset(int(fromCentre.x()), int(fromCentre.y()));
    pan(offset.x(), offset.y());
    // At the zoom limit the level stays and the two pans cancel each other.
    zoomStep(event->delta() > 0);
    pan(-offset.x(), -offset.y());
    event->accept();
}

void QRMapWidget::keyPressEvent(QKeyEvent *event)
{
    // Arrows act on the first press only, since the timer keeps the map moving while they are
    // held. The zoom keys do repeat.
    const bool steering = navigationEnabled && !event->isAutoRepeat();
    bool startsKeyPan = false;
    switch (event->key()) {
    case Qt::Key_Plus:
        if (navigationEnabled)
            zoomStep(true);
        break;
    case Qt::Key_Minus:
        if (navigationEnabled)
            zoomStep(false);
        break;
    case Qt::Key_T:
        if (navigationEnabled) {
            switch (mapType()) {
            case StreetMap:
                setMapType(SatelliteMapDay);
                break;
            case SatelliteMapDay:
                setMapType(TerrainMap);
                break;
            case TerrainMap:
                setMapType(StreetMap);
                break;
            default:
                break;
            }
            emit mapTypeChanged(mapType());
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (steering) {
            keyDirection.setX(event->key() == Qt::Key_Left ? -1 : 1);
            startsKeyPan = true;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (steering) {
            keyDirection.setY(event->key() == Qt::Key_Up ? -1 : 1);
            startsKeyPan = true;
        }
        break;
    case Qt::Key_Shift:
        shiftHeld = true;
        // Shift alone starts nothing; it only changes the speed of a pan whose arrow is already
        // held.
        startsKeyPan = steering && !keyDirection.isNull();
        break;
    default:
        GeoMap::keyPressEvent(event);
        break;
    }
    if (startsKeyPan) {
        // For an arrow the state comes from the event, which also covers a Shift pressed while
        // another item had the focus.
        if (event->key() != Qt::Key_Shift)
            shiftHeld = event->modifiers() & Qt::ShiftModifier;
        // Starts the clock anew, or the first tick would jump by all the idle time.
        lastMoveTime = now();
        kineticTimer.start();
        decelerating = false;
        computeKeySpeed();
    }
    event->accept();
}

void QRMapWidget::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    // Auto-repeat also sends releases while the key is still down; obeying them would break off
    // the pan.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        keyDirection.setX(0);
        // If another direction is still held, the pan goes on straight at full speed; otherwise it
        // starts to glide out.
        computeKeySpeed();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        keyDirection.setY(0);
        computeKeySpeed();
        break;
    case Qt::Key_Shift:
        shiftHeld = false;
        if (!keyDirection.isNull())
            computeKeySpeed();
        break;
    default:
        break;
    }
}

void QRMapWidget::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // The cast gives null if the owner is gone or is no map window, and then no tooltip is shown.
    const auto *mapWindow = qobject_cast<MapItemOwner *>(owner.data());
    if (!mapWindow)
        return;
    const QList<GeoMapObject *> hits = mapObjectsAtScreenPosition(event->pos());
    if (hits.isEmpty())
        return;
    const QString text = mapWindow->stationToolTip(stationKey(hits.last()->objectName()));
    if (!text.isEmpty())
        QToolTip::showText(event->screenPos(), text);
}
