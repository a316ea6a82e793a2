// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomap.h"

#include <QGeoCoordinate>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <limits>

/// The map of a map window, with its input: a left drag pans and, released while still
/// moving, lets the map glide on and slow down; the arrow keys pan at a steady speed (faster
/// with Shift); the wheel, a double click and the Plus and Minus keys zoom; T steps through
/// street, satellite and terrain maps. A left click on a station object is reported to the
/// owner window (after the event in hand), and the owner gives the tooltip of the station
/// under the mouse, both as its `MapItemOwner`; an owner without it gets neither. Times come from the monotonic clock of the clock seam.
class QRMapWidget : public GeoMap
{
    Q_OBJECT
public:
    /// Sample of a drag: speed in pixels per millisecond and when it was taken.
    struct MouseHistoryEntry
    {
        QPointF speed;
        qint64 time = noTime; ///< monotonic milliseconds
    };
    static constexpr qint64 noTime = std::numeric_limits<qint64>::min();
    static constexpr int kineticIntervalMs = 30;

    /// The owner (the map window) is not owned.
    QRMapWidget(GeoMappingManager *manager, QObject *owner);

    bool isNavigationEnabled() const { return navigationEnabled; }
    bool isCoordQueryMode() const { return coordQueryMode; }
    bool isPanning() const { return panning; }
    bool isDecelerating() const { return decelerating; }
    /// True while the map glides or key-pans.
    bool isKineticActive() const { return kineticTimer.isActive(); }
    /// Pixels per millisecond.
    QPointF currentKineticSpeed() const { return kineticSpeed; }

    /// The station key of an object name: the text before its first blank, when that blank
    /// is not the first character; else the whole name.
    static QString stationKey(const QString &objectName);

    /// Zooms one level in or out within the limits; false at a limit.
    bool zoomStep(bool in);
    /// Pans by whole steps of the navigation buttons, two pixels each.
    void panSteps(int columns, int rows);

signals:
    void coordQueryResult(const QGeoCoordinate &coord);
    /// After the T key, with the map type then in force.
    void mapTypeChanged(int mapType);

public slots:
    void setMouseClickCoordQuery(bool state);
    void enableNavigation(bool bEnable);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private slots:
    void kineticTimerEvent();

private:
    static qint64 now();
    /// Pans by a fraction of pixels, keeping what is left for the next time.
    void panFloatWrapper(const QPointF &offset);
    void computeKeySpeed();

    bool coordQueryMode = false;
    bool panning = false;
    bool decelerating = false;
    bool navigationEnabled = true;
    QPointF panRemainder;
    QPointF kineticSpeed;
    QPoint keyDirection;
    QTimer kineticTimer;
    qint64 lastMoveTime = noTime;
    QPointer<QObject> owner;
    QVector<MouseHistoryEntry> mouseHistory;
    bool shiftHeld = false;
};
