// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoobject.h"

#include <QStringList>

#include <memory>

class DBMemory;
class QPixmap;

/// The symbol of one station on the map's status layer: a small picture drawn from the
/// station's status values (connection, alarm total, communication, remote reporting, running
/// pumps) in one of three styles, placed centred on the station's position. The station layer
/// registers it for `statusTags` and calls `refresh` when one of them changes.
class geoMarker : public geoObject
{
public:
    enum IconStyle { DefaultIcon = 0, StatusIcon = 1, BalloonIcon = 2 };
    /// The status values a marker shows; each 0 when it cannot be read.
    struct Status
    {
        int comstat = 0;
        int altvtot = 0;
        int stcom = 0;
        int rm = 0;
        int runningPumps = 0; ///< 0, 1 or 2
    };

    /// The data store is not owned; without one the marker draws nothing. The owner (the map
    /// window) receives the store's update requests.
    geoMarker(DBMemory *dbMemory, QObject *owner);
    ~geoMarker() override;

    /// 0 to 2; any other value is ignored.
    void setIconStyle(int style);
    int iconStyle() const { return m_iconStyle; }
    void setCentered(bool on);
    int stationNumber() const { return m_stationNumber; }
    void setStationNumber(int number) { m_stationNumber = number; }
    /// The tags the style reads: "COM.nnn.STAT" ... and "nnn.P1RUN", "nnn.P2RUN".
    QStringList statusTags() const;
    /// The station's status values as the store holds them now.
    Status readStatus(const QString &stationKey) const;
    /// The picture of the current style for the station; null without a data store.
    std::unique_ptr<QPixmap> statusPixmap(const QString &stationKey) const;

    QRectF boundingRect() const override;
    void initialize() override;
    /// Draws the picture again from the current values.
    void refresh() override;
    /// The MARKER block.
    QString toText() const override;

private:
    QPixmap defaultIcon(const Status &status, bool found) const;
    QPixmap statusIcon(const Status &status, bool found, const QString &labels) const;
    QPixmap balloonIcon(const Status &status) const;

    bool m_centered = false;
    int m_stationNumber = 0;
    DBMemory *m_dbMemory = nullptr;
    int m_iconStyle = DefaultIcon;
};
