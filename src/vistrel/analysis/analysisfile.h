// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QFont>
#include <QGeoCoordinate>
#include <QString>
#include <QStringList>

/// The analysis file as the designer writes it: its name on the server, its provider line and
/// its text (a view block and one block per station object, text and line, CR LF, Latin-1).
/// The reader is `AnalysisReader`.
namespace analysisfile {

/// Map types of the provider line.
enum MapType { WmsMapType = 0, StreetMapType = 1, SatelliteMapType = 2, TerrainMapType = 4 };

/// "stored\" + group + "_" + name + ".ana" ("stored\" + name + ".ana" without a group), the
/// name cut before its first "." so that a "." in the group cannot shorten the whole name.
QString fileName(const QString &group, const QString &name);
/// An entry of the server's object list that is an analysis: "stored\" ... ".ana", any case.
bool isListedAnalysis(const QString &name);
/// The group and the name of a stored analysis's file name: the text after the last "\" is
/// split at its first "_" (no "_": no group), the name cut before its last "."; "{}" in the
/// group shown as "|". The group is the translated "Main" for a name without one.
void splitName(const QString &fileName, QString &group, QString &name);
/// The name as operators read it: without a leading "stored\", cut before its last ".", "{}"
/// shown as "|".
QString displayName(const QString &fileName);
/// ".ANA" anywhere in the name, any case.
bool isAnalysisName(const QString &name);
/// ".TOF" anywhere in the name, any case.
bool isPictureName(const QString &name);

/// The provider line of the view block: "nokia,Street" (or ",SatelliteDay", ",Terrain"), a
/// tiled WMS key with ",layer", "wms" with ",a&b&c", any other key alone.
QString providerLine(const QString &providerKey, int mapType, const QString &tiledLayer,
                     const QStringList &wmsLayers);

/// What a provider line names. `parse` leaves the fields as they were for an unknown name.
struct Provider
{
    QString name;
    QString parameter;
    int mapType = StreetMapType;

    void parse(const QString &line);
};

/// The view block's settings.
struct View
{
    QGeoCoordinate centre;
    float zoom = 0;
    QString providerLine;
    bool showAlarmList = false;
};

/// The scale of a station's mini picture in percent: what the designer offers, and what the
/// reader holds a file's scale to, so that nobody meets a picture drawn thousands of times its
/// size, or a scale no number can hold.
constexpr int lowestScalePercent = 1;
constexpr int highestScalePercent = 800;
constexpr int fullScalePercent = 100;

/// A station's mini picture: the picture's name without extension, its station (0: none) and
/// its scale in percent.
struct Station
{
    QGeoCoordinate position;
    QString pictureName;
    int stationNumber = 0;
    int scalePercent = 100;
};

/// A text at its top-left corner.
struct Text
{
    QGeoCoordinate position;
    QColor colour = Qt::black;
    QFont font;
    QString text;
};

/// A straight line between two points, pen style numbered as Qt::PenStyle.
struct Line
{
    QGeoCoordinate from;
    QGeoCoordinate to;
    QColor colour = Qt::black;
    int penStyle = Qt::SolidLine;
    int width = 1;
};

/// Builds the text block by block, in the order the caller adds them.
class Writer
{
public:
    explicit Writer(const View &view);

    void addStation(const Station &station);
    void addText(const Text &text);
    void addLine(const Line &line);

    QString text() const { return m_text; }
    /// One byte a character, "?" for characters outside Latin-1.
    QByteArray bytes() const;

private:
    QString m_text;
};

} // namespace analysisfile
