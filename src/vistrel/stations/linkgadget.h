// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationgadget.h"

#include <QMap>
#include <QPointer>
#include <QPolygonF>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class LinkGadget;
}
class DBMemory;
class QGraphicsScene;
class TcpClient;
class LiveStatusObjects;

/// The gadget that draws how the station of the active picture window is linked to other
/// stations (345/346): the station in the middle, the stations it feeds on the right and those
/// that feed it on the left, each a box coloured by its live state (green while a pump runs,
/// red with active alarms, grey otherwise).
class LinkGadget : public StationGadget
{
    Q_OBJECT
public:
    /// The bits of a station's status.
    enum StatusBit { PumpRunning = 1, ActiveAlarms = 2 };
    /// The data store's update list of the gadget's station objects.
    static constexpr char updateListName[] = "Linkgadget";

    /// The main window passes its link, its store, an empty station, -1 and itself. Link and
    /// store are not owned; the link may be null.
    LinkGadget(TcpClient *client, DBMemory *memory, const QString &station, qint16 compression,
               QWidget *parent = nullptr);
    ~LinkGadget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// A closed arrow head whose point is the tip and which opens towards smaller x.
    static QPolygonF arrowHead(const QPoint &tip);
    /// The live tags that colour a station's box: its alarm total and its two pumps.
    static QStringList liveTags(int station);
    /// The station's status bits from the store's live values; 0 for a station it lacks.
    int stationStatus(const QString &station) const;

    const QString &currentStation() const { return m_station; }
    const QStringList &leftStations() const { return m_left; }
    const QStringList &rightStations() const { return m_right; }
    QGraphicsScene *scene() const { return m_scene; }

public slots:
    void updateStationInfo(const QString &lokRef) override;
    void clearStationInfo() override;
    /// Forgets the station, so that the next station given is asked for even when it is the
    /// one shown.
    void resetStationNumber() override;
    void responseStationLink(qint16 iCompressie, const QByteArray &baDesc);
    void drawStationInfo();
    /// The store's notice that a live tag of one of the station objects changed.
    void addToUpdateList(const QRectF &r);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestLink(const QString &station);
    /// Makes the station's object (once) and registers its live tags with the store.
    void makeStationObject(const QString &station);
    void addLinkedStations(const QString &part, QStringList &stations);
    void releaseStationObjects();
    void drawNode(int row, int column, const QString &station, int status);
    QString toolTipOf(const QString &station) const;

    std::unique_ptr<Ui::LinkGadget> m_ui;
    QString m_station;
    QStringList m_left;
    QStringList m_right;
    QMap<QString, int> m_status; ///< station key -> status bits
    /// The live tag holder of each station shown, by station key.
    std::unique_ptr<LiveStatusObjects> m_objects;
    QGraphicsScene *m_scene = nullptr;
};
