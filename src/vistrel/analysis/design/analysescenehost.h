// Copyright (c) Vistrel developers
#pragma once
#include <QPointF>
#include <QString>
#include <QStringList>

class QIcon;

/// What the designer scene asks of the window that owns it while an operator places objects:
/// the station choice, the station positions on the map and the mini pictures at a scale.
class AnalyseSceneHost
{
public:
    /// The properties of a station object as the properties dialog shows and returns them.
    struct ObjectProperties
    {
        QString stationText;          ///< a station entry text, empty for none chosen
        int scale = 100;              ///< percent
        bool offerOwnCoordinates = false;
        bool ownCoordinates = false;  ///< place the object at the station's own position
    };

    virtual ~AnalyseSceneHost() = default;

    virtual QStringList stationEntries() const = 0;
    /// 0 for a text that names no station.
    virtual int stationNumber(const QString &stationText) const = 0;
    /// The station's point in scene coordinates; false without coordinates or map.
    virtual bool getStationPosition(int iLokRef, QPointF &qpf) = 0;
    virtual bool miniPictureIcon(const QString &name, int scale, QIcon &icon, int &width,
                                 int &height) = 0;
    /// Runs the properties dialog; true when the operator accepted it.
    virtual bool runObjectProperties(ObjectProperties &properties) = 0;
};
