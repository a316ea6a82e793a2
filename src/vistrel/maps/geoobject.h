// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

#include <QGeoCoordinate>
#include <QPoint>
#include <QString>

class GeoMapObject;
class QDataStream;

/// A picture object that lives on a map: it carries geographic coordinates and builds the map
/// object the map draws, while the data store evaluates it like any picture object. It writes
/// itself as a text block of the analysis files. The plain object is the view settings of an
/// analysis (centre, zoom level as scale, provider line as text, actions) and has no map
/// object; the shapes, mini pictures and markers derive from it.
class geoObject : public tofObject
{
public:
    /// What `mapKind()` answers.
    enum MapKind { PlainMapKind = 0, MarkerMapKind = 1, TofMapKind = 2, DataGroupMapKind = 3 };

    explicit geoObject(QObject *owner = nullptr);
    ~geoObject() override;

    /// Clears the map object pointer; the plain object builds none.
    void initialize() override;

    /// The map object, built first when there is none.
    virtual GeoMapObject *mapObject();
    virtual int mapKind() const { return m_mapKind; }
    /// Only stores the pointer: a previous map object now belongs to the caller.
    virtual void setMapObject(GeoMapObject *object);
    /// The text block as Latin-1 bytes (one byte a character, "?" for others), no length or
    /// terminator.
    virtual void write(QDataStream &stream) const;
    /// The common block: rectangle, centre, scale, text, the fixed lines and the actions.
    virtual QString toText() const;
    virtual void setScale(float scale);
    /// The picture a mini picture shows; null for the others.
    virtual QGraphicsItem *pictureItem() const { return nullptr; }

    /// Extent of the station objects' graphics item; the shapes leave it 0.
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    /// Given to the map object as its object name when not empty (station key, " ", name).
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate) { m_coordinate = coordinate; }
    void setLatitude(double latitude) { m_coordinate.setLatitude(latitude); }
    void setLongitude(double longitude) { m_coordinate.setLongitude(longitude); }
    QGeoCoordinate topLeft() const { return m_topLeft; }
    void setTopLeft(const QGeoCoordinate &coordinate) { m_topLeft = coordinate; }
    void setTopLeftLatitude(double latitude) { m_topLeft.setLatitude(latitude); }
    void setTopLeftLongitude(double longitude) { m_topLeft.setLongitude(longitude); }
    QGeoCoordinate bottomRight() const { return m_bottomRight; }
    void setBottomRight(const QGeoCoordinate &coordinate) { m_bottomRight = coordinate; }
    void setBottomRightLatitude(double latitude) { m_bottomRight.setLatitude(latitude); }
    void setBottomRightLongitude(double longitude) { m_bottomRight.setLongitude(longitude); }

protected:
    void setMapKind(int kind) { m_mapKind = kind; }

    /// "   KEY=value" and CR LF.
    static QString keyLine(const char *key, const QString &value);
    /// Degrees in fixed notation with 6 decimals.
    static QString coordinateText(double degrees);
    /// The general notation with at most 6 significant digits (1.0 is written 1).
    static QString scaleText(float scale);
    /// "red,green,blue".
    static QString colorText(const QColor &color);
    /// A block's opening or closing line, "<NAME>" or "<\NAME>", and CR LF.
    static QString blockLine(const char *name, bool closing);
    /// Minus half the object rectangle, truncated: centres a picture of that size on its point.
    QPoint centringOffset() const
    {
        return QPoint(truncated(-(double(xr) - xl) / 2), truncated(-(double(yr) - yl) / 2));
    }
    /// LAYER of the blocks with a start line.
    static constexpr int blockLayer = 32768;

    GeoMapObject *m_mapObject = nullptr;

private:
    int m_size = 0;
    QGeoCoordinate m_coordinate;
    QGeoCoordinate m_topLeft;
    QGeoCoordinate m_bottomRight;
    QString m_name;
    int m_mapKind = PlainMapKind;
};
