// Copyright (c) Vistrel developers
#include "analysis/analysisfile.h"

#include "maps/geoline.h"
#include "maps/geotext.h"
#include "maps/geotof.h"

#include <QCoreApplication>

namespace analysisfile {

namespace {
const QLatin1String storedPrefix("stored\\");
const QLatin1String analysisExtension(".ana");
// Stands between the levels of a group in a file name; splitName and displayName turn it into "|"
// for showing.
const QLatin1String groupLevelSeparator("{}");
// A millionth of a degree of latitude is about 0.11 metre, fine enough to put an object back where
// it was drawn.
constexpr int coordinateDecimals = 6;
constexpr int scaleDigits = 6;

// A value holds one line of the file: a line break would end it early.
QString oneLine(QString text)
{
    // Each character is replaced separately, so a CR LF pair leaves two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Gives one indented line of a block, such as "   XL=0" with CR LF. The value is not checked for
// line breaks; free text has to pass through oneLine first.
QString keyLine(const char *key, const QString &value)
{
    return QLatin1String("   ") + QLatin1String(key) + QLatin1Char('=') + value +
           QLatin1String("\r\n");
}

// A dot in first place does not count, so ".ana" stays whole, while "a.b.ana" becomes "a.b".
QString beforeLastDot(const QString &text)
{
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? text.left(dot) : text;
}

// Fixed notation keeps small values out of exponent form, and QString::number writes a point
// whatever the locale.
QString coordinateText(double degrees)
{
    return QString::number(degrees, 'f', coordinateDecimals);
}
} // namespace

// Group "a.b" with name "pump.v2" gives "stored\a.b_pump.ana": the dot in the group stays, the one
// in the name cuts it.
QString fileName(const QString &group, const QString &name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString shortName = dot >= 0 ? name.left(dot) : name;
    QString composed = storedPrefix;
    if (!group.isEmpty())
        composed += group + QLatin1Char('_');
    return composed + shortName + analysisExtension;
}

// Stricter than isAnalysisName, which accepts the extension anywhere in the name and needs no
// prefix.
bool isListedAnalysis(const QString &name)
{
    return name.startsWith(storedPrefix, Qt::CaseInsensitive) &&
           name.endsWith(analysisExtension, Qt::CaseInsensitive);
}

// For "stored\north{}east_pump_2.ana" the group becomes "north|east" and the name "pump_2": later
// underscores stay in the name.
void splitName(const QString &fileName, QString &group, QString &name)
{
    const int slash = fileName.lastIndexOf(QLatin1Char('\\'));
    const QString base = slash > 0 ? fileName.mid(slash + 1) : fileName;
    const int underscore = base.indexOf(QLatin1Char('_'));
    group = underscore > 0 ? base.left(underscore) : QString();
    name = beforeLastDot(underscore > 0 ? base.mid(underscore + 1) : base);
    if (group.isEmpty())
        group = QCoreApplication::translate("AnalysisFile", "Main");
    group.replace(groupLevelSeparator, QLatin1String("|"));
}

// The group is not split off here: "stored\north{}east_pump.ana" reads as "north|east_pump".
QString displayName(const QString &fileName)
{
    const QString base = fileName.startsWith(storedPrefix, Qt::CaseInsensitive)
                             ? fileName.mid(storedPrefix.size())
                             : fileName;
    return beforeLastDot(base).replace(groupLevelSeparator, QLatin1String("|"));
}

bool isAnalysisName(const QString &name)
{
    return name.contains(QLatin1String(".ANA"), Qt::CaseInsensitive);
}

bool isPictureName(const QString &name)
{
    return name.contains(QLatin1String(".TOF"), Qt::CaseInsensitive);
}

// Writes the line that Provider::parse reads back; the two must change together.
QString providerLine(const QString &providerKey, int mapType, const QString &tiledLayer,
                     const QStringList &wmsLayers)
{
    if (providerKey == QLatin1String("nokia")) {
        switch (mapType) {
        case TerrainMapType:
            return QStringLiteral("nokia,Terrain");
        case SatelliteMapType:
            return QStringLiteral("nokia,SatelliteDay");
        default:
            return QStringLiteral("nokia,Street");
        }
    }
    // The key "wmsTiled" contains "wmst" when case is ignored, so it is handled here and does not
    // reach the plain "wms" case.
    if (providerKey.contains(QLatin1String("wmst"), Qt::CaseInsensitive))
        return tiledLayer.isEmpty() ? providerKey : providerKey + QLatin1Char(',') + tiledLayer;
    if (providerKey == QLatin1String("wms") && !wmsLayers.isEmpty()) {
        QString layers = wmsLayers.join(QLatin1Char(','));
        // Commas inside a layer entry are replaced too: the entries "a,b" and "c" give "a&b&c".
        // setUpMap turns them back into commas.
        layers.replace(QLatin1Char(','), QLatin1Char('&'));
        return providerKey + QLatin1Char(',') + layers;
    }
    return providerKey;
}

void Provider::parse(const QString &line)
{
    if (line.isEmpty())
        return;
    const int comma = line.indexOf(QLatin1Char(','));
    // Without a comma the whole line is taken as the name, exactly as written and without a check
    // against the known ones.
    if (comma <= 0) {
        name = line;
        parameter.clear();
        mapType = StreetMapType;
        return;
    }
    const QString head = line.left(comma);
    const QString rest = line.mid(comma + 1);
    const auto is = [&head](const char *text) {
        return head.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    if (is("nokia")) {
        // Case is ignored when reading, but the name is stored in one fixed spelling because
        // setUpMap compares it exactly.
        name = QStringLiteral("nokia");
        const auto restIs = [&rest](const char *text) {
            return rest.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
        };
        // Any other text after the comma leaves the map type as it was.
        if (restIs("Street"))
            mapType = StreetMapType;
        else if (restIs("SatelliteDay"))
            mapType = SatelliteMapType;
        else if (restIs("Terrain"))
            mapType = TerrainMapType;
    } else if (is("openstreetmap")) {
        name = QStringLiteral("openstreetmap");
        mapType = StreetMapType;
    } else if (is("wmsTiled") || is("wms")) {
        // "WMS,a&b" gives the name "wms" and the parameter "a&b", with the "&" still in it.
        name = is("wms") ? QStringLiteral("wms") : QStringLiteral("wmsTiled");
        parameter = rest;
        mapType = WmsMapType;
    }
}

// Writes the version line and the view block, so these come before any object the caller adds.
Writer::Writer(const View &view)
{
    m_text = QStringLiteral("VERSIE=2\r\n");
    const QString zero = QStringLiteral("0");
    // GEOXC takes the latitude and GEOYC the longitude; swapping them would move the centre. The
    // provider line goes into TEKST.
    m_text += keyLine("XL", zero) + keyLine("YL", zero) + keyLine("YR", zero) +
              keyLine("XR", zero) + keyLine("GEOXC", coordinateText(view.centre.latitude())) +
              keyLine("GEOYC", coordinateText(view.centre.longitude())) +
              keyLine("SCHAAL", QString::number(double(view.zoom), 'g', scaleDigits)) +
              keyLine("TEKST", oneLine(view.providerLine)) +
              keyLine("ACHTERGROND", QStringLiteral("0,0,0")) +
              keyLine("VULKLEUR", QStringLiteral("192,192,192")) +
              keyLine("VULSTIJL", QStringLiteral("1")) + keyLine("LAYER", zero);
    // The line is left out altogether when the list is off.
    if (view.showAlarmList)
        m_text += keyLine("ACTION", QStringLiteral("SHOWALARMLIST"));
}

// The block's text comes from the map shape itself, through toText, so its format is kept in one
// place; the same holds for texts and lines.
void Writer::addStation(const Station &station)
{
    geoTof object;
    object.setCoordinate(station.position);
    object.fileName = oneLine(station.pictureName);
    object.setPictureNumber(station.stationNumber);
    // Taken over without a check against the lowest and highest percentages.
    object.scale = float(station.scalePercent);
    m_text += object.toText();
}

void Writer::addText(const Text &text)
{
    geoText object;
    object.setTopLeft(text.position);
    object.lineColor = text.colour;
    object.fontName = oneLine(text.font.family());
    // pointSize is -1 for a font sized in pixels, so the caller should pass one sized in points.
    object.fontSize = text.font.pointSize();
    // Exactly Bold counts: a DemiBold font is written as not bold. Oblique, on the other hand,
    // counts as italic.
    object.bold = text.font.weight() == QFont::Bold ? 1 : 0;
    object.italic = text.font.style() != QFont::StyleNormal ? 1 : 0;
    object.underlined = text.font.underline() ? 1 : 0;
    object.text = oneLine(text.text);
    m_text += object.toText();
}

void Writer::addLine(const Line &line)
{
    // The corners take the ends as given, without sorting them, so the line keeps its direction
    // even when it runs upward or to the left.
    geoLine object;
    object.setTopLeft(line.from);
    object.setBottomRight(line.to);
    object.lineColor = line.colour;
    object.lineStyle = line.penStyle;
    object.lineWidth = line.width;
    m_text += object.toText();
}

// Converts a copy and leaves the text intact, so more blocks can be added afterwards.
QByteArray Writer::bytes() const
{
    return m_text.toLatin1();
}

} // namespace analysisfile
