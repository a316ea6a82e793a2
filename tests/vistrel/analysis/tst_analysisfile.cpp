// Copyright (c) Vistrel developers
// The analysis file: its name, its provider line, the text the writer produces byte for byte
// and the reader's objects, compared as data.
#include "analysis/analysisfile.h"
#include "analysis/analysisreader.h"
#include "data/dbmemory.h"
#include "maps/geoobject.h"
#include "maps/geotof.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "testtext.h"

#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// Each entry gets its own "\r\n", the last one included, so a fixture ends in a line break just as
// the writer's output does. An empty list gives empty bytes.
QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// QGeoCoordinate calls a point invalid when either half is unset or out of range, so a point with
// only a latitude also becomes "-". Numbers use the default formatting of arg(), six significant
// digits: 51.774346 shows as 51.7743. Tests that need more precision have to compare the
// coordinates themselves.
QString coordinate(const QGeoCoordinate &point)
{
    return point.isValid() ? QStringLiteral("%1/%2").arg(point.latitude()).arg(point.longitude())
                           : QStringLiteral("-");
}

/// The fields the reader sets, as one line per object.
QString describedObject(const geoObject &object)
{
    // The three texts are filled in last and by a single arg() call, so a "%1" inside a text is
    // not taken for a placeholder. The second half is a string of its own and starts again at %1.
    // The three font flags follow the size without separators: "font=14,111" is size 14 with bold,
    // italic and underlined all 1, and "font=0,000" is a font that no line has set.
    return QStringLiteral("%1#%2 c=%3 a=%4 b=%5 s=%6 t=%7 f=%8 n=%9")
               .arg(object.kind)
               .arg(object.size())
               .arg(coordinate(object.coordinate()), coordinate(object.topLeft()),
                    coordinate(object.bottomRight()))
               .arg(double(object.scale))
               .arg(object.text, object.fileName, object.fontName) +
           QStringLiteral(" col=%1/%2/%3 font=%4,%5%6%7 pen=%8,%9")
               .arg(object.lineColor.name(), object.fillColor.name(),
                    object.backgroundColor.name())
               .arg(object.fontSize)
               .arg(object.bold)
               .arg(object.italic)
               .arg(object.underlined)
               .arg(object.lineStyle)
               .arg(object.lineWidth);
}
} // namespace

// QTest runs the private slots in the order they are declared and calls a function once for each
// row of its "_data" companion. init() and cleanup() wrap each of those calls, so no row sees the
// store or the tags of an earlier one. The reader tests go through read(), which hands the reader
// both members; the tests for names, provider lines and equal signs call their functions directly.
class tst_AnalysisFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void composesFileNames_data();
    void composesFileNames();
    void recognisesNames();
    void writesProviderLines_data();
    void writesProviderLines();
    void parsesProviderLines_data();
    void parsesProviderLines();
    void writesTheGoldenText();
    void writesLineBreaksAsBlanksInLatin1();
    void readsEveryBlockWithAbbreviatedKeys();
    void readsOddKeysAndValues();
    void holdsNumbersToWhatTheirReadersTake_data();
    void holdsNumbersToWhatTheirReadersTake();
    void keepsOnlyClosedBlocksAndTheViewAtTheEnd();
    void resolvesAndRegistersExpressions();
    void loadsStationPicturesFromTheCache();
    void keepsUnsetCoordinatesUnset_data();
    void keepsUnsetCoordinatesUnset();
    void readsWhatItWroteAndWritesItAgain_data();
    void readsWhatItWroteAndWritesItAgain();
    void keepsThePictureNumberOnSavingAgain_data();
    void keepsThePictureNumberOnSavingAgain();
    void doublesEqualSigns();

private:
    AnalysisContents read(const QByteArray &bytes);

    // Replaced by init() for each row. The AnalysisContents of a test are locals of the test
    // function, so they are gone before cleanup() destroys the store they were read with; keep it
    // that way when adding tests.
    std::unique_ptr<DBMemory> m_store;
    // Filled by the reader through the pointer read() passes: the tags of the expressions, without
    // their "@" and in the order the file names them.
    QStringList m_tags;
};

void tst_AnalysisFile::initTestCase()
{
    // QStandardPaths returns its test locations only from this call on, so it has to come before
    // init() creates the first store.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AnalysisFile::init()
{
    // QTest calls this before each data row too, not just once per function. Without it the tag
    // lists that tests compare as a whole would hold the tags of earlier rows.
    m_store = std::make_unique<DBMemory>(true);
    m_tags.clear();
}

void tst_AnalysisFile::cleanup()
{
    // The cache is cleared through the store, so this must precede reset(), which leaves the
    // pointer null. QTest calls cleanup() after a failed check as well, so a test that stops
    // halfway leaves nothing for the next one to inherit.
    m_store->clearCache();
    m_store.reset();
}

// The name handed over is the same for every fixture, so what differs between two results comes
// from the bytes and from what a test has put in the store beforehand.
AnalysisContents tst_AnalysisFile::read(const QByteArray &bytes)
{
    return readAnalysis(bytes, s("stored\\g_a.ana"), 0, &m_tags, m_store.get(), nullptr);
}

// The rows fix three rules. Group and name are joined by "_", and the "_" goes when the group is
// empty. The name is kept up to its ".", so "x.y" in group "g" gives g_x.ana. The cut is made on
// the name before joining, which leaves a "." in the group alone.
void tst_AnalysisFile::composesFileNames_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("group and name") << s("Polders{}Noord") << s("Storm") << s("stored\\Polders{}Noord_Storm.ana");
    QTest::newRow("no group") << QString() << s("Storm") << s("stored\\Storm.ana");
    QTest::newRow("dot in the name cuts it") << s("g") << s("x.y") << s("stored\\g_x.ana");
    // Cutting at the group's "." would save this one as stored\a.ana, over another analysis.
    QTest::newRow("dot in the group stays") << s("a.b") << s("c") << s("stored\\a.b_c.ana");
}

void tst_AnalysisFile::composesFileNames()
{
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(analysisfile::fileName(group, name), expected);
}

void tst_AnalysisFile::recognisesNames()
{
    // The two analysis checks differ in strictness. The listed form needs the "stored\" prefix as
    // well as the extension, both in any case, so a bare "g_a.ana" fails. The plain name check
    // does without the prefix and also accepts a "#2" after the extension, so it cannot be a
    // simple test of how the name ends.
    QVERIFY(analysisfile::isListedAnalysis(s("STORED\\g_a.ANA")));
    QVERIFY(!analysisfile::isListedAnalysis(s("g_a.ana")));
    QVERIFY(!analysisfile::isListedAnalysis(s("stored\\g_a.tof")));
    QVERIFY(analysisfile::isAnalysisName(s("x.Ana#2")));
    QVERIFY(analysisfile::isPictureName(s("pomp.tof")));
    QVERIFY(!analysisfile::isPictureName(s("pomp.svg")));
}

void tst_AnalysisFile::writesProviderLines_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("mapType");
    QTest::addColumn<QString>("tiledLayer");
    QTest::addColumn<QStringList>("wmsLayers");
    QTest::addColumn<QString>("expected");
    // For nokia the map type alone decides: 2 gives SatelliteDay, 4 gives Terrain, and the other
    // numbers tried here, 1 and 3, give Street. A type the line has no word for therefore comes
    // back as Street after saving.
    QTest::newRow("nokia street") << s("nokia") << 1 << QString() << QStringList() << s("nokia,Street");
    QTest::newRow("nokia other type") << s("nokia") << 3 << QString() << QStringList() << s("nokia,Street");
    QTest::newRow("nokia satellite") << s("nokia") << 2 << QString() << QStringList() << s("nokia,SatelliteDay");
    QTest::newRow("nokia terrain") << s("nokia") << 4 << QString() << QStringList() << s("nokia,Terrain");
    // The comma belongs to the parameter: with an empty layer the line is the bare key, with no
    // trailing comma.
    QTest::newRow("tiled with layer") << s("wmsTiled") << 0 << s("top") << QStringList() << s("wmsTiled,top");
    QTest::newRow("tiled without layer") << s("wmsTiled") << 0 << QString() << QStringList() << s("wmsTiled");
    // Layers are joined by "&", and a comma inside a layer name becomes "&" too, so the only comma
    // left is the one after the key. The three layers "a", "b,c" and "d" thus give "a&b&c&d", from
    // which the original grouping can no longer be told.
    QTest::newRow("wms layers, comma in a name")
        << s("wms") << 0 << QString() << QStringList{s("a"), s("b,c"), s("d")} << s("wms,a&b&c&d");
    QTest::newRow("wms without layers") << s("wms") << 0 << QString() << QStringList() << s("wms");
    // Both layer arguments are filled here on purpose: a key other than nokia, wmsTiled and wms is
    // written alone and ignores them.
    QTest::newRow("other key") << s("openstreetmap") << 1 << s("x") << QStringList{s("y")} << s("openstreetmap");
}

void tst_AnalysisFile::writesProviderLines()
{
    QFETCH(QString, key);
    QFETCH(int, mapType);
    QFETCH(QString, tiledLayer);
    QFETCH(QStringList, wmsLayers);
    QFETCH(QString, expected);
    QCOMPARE(analysisfile::providerLine(key, mapType, tiledLayer, wmsLayers), expected);
}

void tst_AnalysisFile::parsesProviderLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("mapType");
    // A fresh provider is empty with map type 1; unknown names leave it so.
    QTest::newRow("NOKIA street") << s("NOKIA,Street") << s("nokia") << QString() << 1;
    // The word after "nokia" ends up in the map type and not in the parameter, which stays empty.
    // Both words match in any case, and the stored name takes the spelling the program uses, here
    // "nokia" and further down "wmsTiled" for "WMSTILED".
    QTest::newRow("satellite any case") << s("nokia,SATELLITEday") << s("nokia") << QString() << 2;
    QTest::newRow("terrain") << s("Nokia,terrain") << s("nokia") << QString() << 4;
    // Here only the second word is unknown: the provider is still accepted and the type stays at
    // its initial 1.
    QTest::newRow("nokia, unknown type") << s("nokia,Hybrid") << s("nokia") << QString() << 1;
    QTest::newRow("tiled alone") << s("wmsTiled") << s("wmsTiled") << QString() << 1;
    // A layer parameter sets the map type to 0, whereas the row above, without one, keeps the
    // initial 1.
    QTest::newRow("tiled layer") << s("WMSTILED,top") << s("wmsTiled") << s("top") << 0;
    QTest::newRow("wms layers") << s("wms,a&b&c") << s("wms") << s("a&b&c") << 0;
    QTest::newRow("openstreetmap alone") << s("openstreetmap") << s("openstreetmap") << QString() << 1;
    QTest::newRow("openstreetmap, rest ignored") << s("openstreetmap,x") << s("openstreetmap") << QString() << 1;
    // A comma in first place does not split the line, so all of it becomes the name although no
    // provider is called that. In "bing,x" the comma does split, "bing" is not recognised, and
    // nothing is set.
    QTest::newRow("leading comma is all name") << s(",x") << s(",x") << QString() << 1;
    QTest::newRow("unknown with comma") << s("bing,x") << QString() << QString() << 1;
}

void tst_AnalysisFile::parsesProviderLines()
{
    QFETCH(QString, line);
    QFETCH(QString, provider);
    QFETCH(QString, parameter);
    QFETCH(int, mapType);
    // Each row needs a fresh object: parse() leaves fields untouched for what it does not
    // recognise, so a reused one would still show the previous row's values.
    analysisfile::Provider parsed;
    parsed.parse(line);
    QCOMPARE(parsed.name, provider);
    QCOMPARE(parsed.parameter, parameter);
    QCOMPARE(parsed.mapType, mapType);
}

void tst_AnalysisFile::writesTheGoldenText()
{
    // These values come out as the untagged block at the top of the text. Mind the key names:
    // GEOXC carries the latitude and GEOYC the longitude, and the other coordinate keys follow the
    // same order. The zoom 12.25 is exact in binary, so a float prints it without stray digits.
    analysisfile::View view;
    view.centre = QGeoCoordinate(51.774346, 4.630651);
    view.zoom = 12.25f;
    view.providerLine = s("nokia,Terrain");
    view.showAlarmList = true;
    analysisfile::Writer writer(view);
    // The two stations cover both forms of the file name: picture number 12 is written as
    // "Gemaal.tof#12", number 0 as plain "Pomp.tof" without "#0". The writer adds the extension
    // itself, so the name is passed without it.
    writer.addStation({QGeoCoordinate(52.1, 4.5), s("Gemaal"), 12, 75});
    writer.addStation({QGeoCoordinate(-1.5, -0.25), s("Pomp"), 0, 100});
    // One text sets all three font flags and the next sets none, so both values of BOLD, ITALIC
    // and UNDERLINED are seen. The second text is also empty, and for that the writer leaves out
    // the TEKST line altogether.
    QFont font(s("DejaVu Sans"), 11);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    writer.addText({QGeoCoordinate(52, 4), QColor(10, 20, 30), font, s("Noord")});
    writer.addText({QGeoCoordinate(52, 4), Qt::black, QFont(s("Liberation Sans"), 8), QString()});
    writer.addLine({QGeoCoordinate(52, 4), QGeoCoordinate(52.5, 4.25), QColor(255, 0, 0),
                    Qt::DashLine, 3});
    // The list is laid out two entries to a row, yet each entry is one line of the file and they
    // read from left to right. Tags stand at the margin, keys are indented by three blanks, and a
    // closing tag carries a backslash. Order, blanks and number of decimals all count, because the
    // comparison is by bytes.
    const QByteArray expected = crlf({
        "VERSIE=2",                 "   XL=0",
        "   YL=0",                  "   YR=0",
        "   XR=0",                  "   GEOXC=51.774346",
        "   GEOYC=4.630651",        "   SCHAAL=12.25",
        "   TEKST=nokia,Terrain",   "   ACHTERGROND=0,0,0",
        "   VULKLEUR=192,192,192",  "   VULSTIJL=1",
        "   LAYER=0",               "   ACTION=SHOWALARMLIST",
        "<MINITOF>",                "   GEOXC=52.100000",
        "   GEOYC=4.500000",        "   FILENAME=Gemaal.tof#12",
        "   LAYER=32768",           "   SCHAAL=75",
        "<\\MINITOF>",              "<MINITOF>",
        "   GEOXC=-1.500000",       "   GEOYC=-0.250000",
        "   FILENAME=Pomp.tof",     "   LAYER=32768",
        "   SCHAAL=100",            "<\\MINITOF>",
        "<GEOTEXT>",                "   GEOTX=52.000000",
        "   GEOTY=4.000000",        "   KLEUR=10,20,30",
        "   FONTNAME=DejaVu Sans",  "   FONTSIZE=11",
        "   BOLD=1",                "   ITALIC=1",
        "   UNDERLINED=1",          "   TEKST=Noord",
        "   LAYER=32768",           "<\\GEOTEXT>",
        "<GEOTEXT>",                "   GEOTX=52.000000",
        "   GEOTY=4.000000",        "   KLEUR=0,0,0",
        "   FONTNAME=Liberation Sans", "   FONTSIZE=8",
        "   BOLD=0",                "   ITALIC=0",
        "   UNDERLINED=0",          "   LAYER=32768",
        "<\\GEOTEXT>",              "<GEOLINE>",
        "   GEOTX=52.000000",       "   GEOTY=4.000000",
        "   GEOBX=52.500000",       "   GEOBY=4.250000",
        "   KLEUR=255,0,0",         "   LIJNSTIJL=2",
        "   LIJNDIKTE=3",           "   LAYER=32768",
        "<\\GEOLINE>",
    });
    QCOMPARE(writer.bytes(), expected);

    // ACTION is the last line of the view block and is written only for an alarm list. With that
    // off and no objects added, the text must therefore end right after LAYER=0.
    const QByteArray withoutObjects = analysisfile::Writer({QGeoCoordinate(1, 2), 8, s("wms"), false}).bytes();
    QVERIFY(withoutObjects.endsWith("   LAYER=0\r\n"));
    QVERIFY(!withoutObjects.contains("ACTION"));
}

void tst_AnalysisFile::writesLineBreaksAsBlanksInLatin1()
{
    // The file is line based, so a line break inside a text would cut it in two. The writer puts
    // one blank for each character, which makes two for "\r\n". The euro sign does not exist in
    // Latin-1 and becomes "?".
    analysisfile::Writer writer({QGeoCoordinate(1, 2), 8, s("osm"), false});
    writer.addText({QGeoCoordinate(1, 2), Qt::black, QFont(), s("Gemaal\r\nNoord €")});
    // Only this line is looked for, since the default QFont() has a family and size that depend on
    // the platform.
    QVERIFY(writer.bytes().contains("   TEKST=Gemaal  Noord ?\r\n"));
    // Read back, the text is whole again instead of losing its second line.
    const AnalysisContents contents = read(writer.bytes());
    // A failing QCOMPARE returns from the test, so checking the count first keeps front() from
    // being called on an empty list. The same guard opens several tests below.
    QCOMPARE(contents.objects.size(), size_t(1));
    QCOMPARE(contents.objects.front()->text, s("Gemaal  Noord ?"));
}

void tst_AnalysisFile::readsEveryBlockWithAbbreviatedKeys()
{
    // Keys need not be complete or exact: "VULK" and even "VUKK" set the fill colour, "G12TX" sets
    // what GEOTX does, and "FONTSIZEX" sets the font size. The indentation the writer produces is
    // missing here as well. A change to key matching has to keep all these spellings working,
    // alongside the full ones the writer uses.
    const QByteArray fixture = crlf({
        "VERSIE=2", "GEOXC=51.5", "GEOYC=4.25", "SCHAAL=9", "TEKST=wms,a&b", "LAYER=0",
        "<RECT>", "GEOTX=1.5", "GEOTY=2.5", "GEOBX=3.5", "GEOBY=4.5", "KLEUR=1,2,3",
        "VULK=4,5,6", "ACHT=7,8,9", "LIJNS=2", "LIJND=4", "<\\RECT>",
        "<CIRCLE>", "GEOXC=5", "GEOYC=6", "SC=250", "VUKK=9,9,9", "<\\CIRCLE>",
        "<MINITOF>", "GEOX=52", "GEOY=4", "FILENAME=Gemaal.tof#12", "SCHAAL=75", "<\\MINITOF>",
        "<GEOTEXT>", "G12TX=1", "GEOTY=2", "FONTN=Arial", "FONTSIZEX=14", "B=1", "I=1", "U=1",
        "TEKST=Hallo", "<\\GEOTEXT>",
        "<BITMAP>", "FILENAME=logo.wmf", "<\\BITMAP>",
        "<EMF>", "FILENAME=kaart.EMF", "<\\EMF>",
        "<POLY>", "PUNTXO=2,51,4,52,5", "<\\POLY>",
        "<POLYLINE>", "POINTE=3,1,2", "<\\POLYLINE>",
        "<GEOPOLYLINE>", "LIJNSTIJL=3", "<\\GEOPOLYLINE>",
        "<GEOLINE>", "GEOTX=1", "GEOTY=2", "GEOBX=3", "GEOBY=4", "<\\GEOLINE>",
    });
    const AnalysisContents contents = read(fixture);
    // Each line opens with kind and number, so "2#1" is kind 2, the first block of the file; the
    // view is not counted. Other results fixed here: picture names ending in .wmf or .EMF get the
    // extension .SVG, and a block of points keeps its raw list in the file name.
    QStringList described;
    for (const auto &object : contents.objects)
        described.append(describedObject(*object));
    // The end of the line for an object whose block sets no colour, font or pen: black colours,
    // font size 0, line style 0 and line width 1.
    const QString plain = s(" col=#000000/#000000/#000000 font=0,000 pen=0,1");
    const QStringList expected = {
        s("2#1 c=- a=1.5/2.5 b=3.5/4.5 s=1 t= f= n= col=#010203/#040506/#070809 font=0,000 pen=2,4"),
        s("3#2 c=5/6 a=- b=- s=250 t= f= n= col=#000000/#090909/#000000 font=0,000 pen=0,1"),
        s("15#3 c=52/4 a=- b=- s=75 t= f=Gemaal.tof n=") + plain,
        s("5#4 c=- a=1/2 b=- s=1 t=Hallo f= n=Arial col=#000000/#000000/#000000 font=14,111 pen=0,1"),
        s("8#5 c=- a=- b=- s=1 t= f=logo.SVG n=") + plain,
        s("8#6 c=- a=- b=- s=1 t= f=kaart.SVG n=") + plain,
        s("9#7 c=- a=- b=- s=1 t= f=2,51,4,52,5 n=") + plain,
        s("14#8 c=- a=- b=- s=1 t= f=3,1,2 n=") + plain,
        s("14#9 c=- a=- b=- s=1 t= f= n= col=#000000/#000000/#000000 font=0,000 pen=3,1"),
        s("1#10 c=- a=1/2 b=3/4 s=1 t= f= n=") + plain,
    };
    QCOMPARE(described, expected);
    // The cast is valid only because the comparison above has established that the third object is
    // kind 15, the station block; had it failed, the test would have returned.
    QCOMPARE(static_cast<geoTof &>(*contents.objects.at(2)).pictureNumber(), 12);
    // The first number is the count, the rest are pairs: "2,51,4,52,5" gives two points, (51,4)
    // and (52,5). The POLYLINE block with "3,1,2" keeps the count 3 but stores no points, so
    // pointCount must not be used as the size of points.
    QCOMPARE(contents.objects.at(6)->points, (QVector<QPoint>{{51, 4}, {52, 5}}));
    QCOMPARE(contents.objects.at(7)->pointCount, 3);
    QVERIFY(contents.objects.at(7)->points.isEmpty());
    QCOMPARE(contents.objectsByNumber.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The map holds plain pointers into the list that owns the objects, so its entries are valid
    // only as long as the contents are. Number 3 is index 2 here because no block was dropped.
    QCOMPARE(contents.objectsByNumber.value(3), contents.objects.at(2).get());
    QCOMPARE(contents.view->kind, 0);
    QCOMPARE(contents.view->coordinate(), QGeoCoordinate(51.5, 4.25));
    QCOMPARE(contents.view->scale, 9.0f);
    QCOMPARE(contents.view->text, s("wms,a&b"));
    QVERIFY(!contents.showAlarmList);
}

void tst_AnalysisFile::readsOddKeysAndValues()
{
    const QByteArray fixture = crlf({
        "<RECT>", "ACHTERGROND=300,x", "AXN=12", "AXP=2", "AXI=3", "DEC=4", "GRAD=5",
        "VISIBLE=1", "VISIBLEW=>", "VISIBLEV=2.5", "FILL=TB", "FILLMIN=1", "FILLMAX=9",
        "OPTABLE=kader.dvt", "STTABLE=tekst.dvt", "NAAM=001.NIVEAU", "XL=1.5", "XR=7", "YL=2",
        "YR=8", "XE=1", "XF=2", "XT=3", "YE=4", "YF=5", "YT=6", "TEKST=   ", "lijnstijl=4",
        "ME=9", "LAYER=32768", "FONTX=ignored", "V=1", "<\\RECT>",
        "<RECT>", "VISIBLEW=!", "<\\RECT>",
    });
    const AnalysisContents contents = read(fixture);
    QCOMPARE(contents.objects.size(), size_t(2));
    const geoObject &object = *contents.objects.front();
    // Colour parts are repaired one by one: 300 is limited to 255, "x" counts as 0, and the
    // missing third part is 0 too.
    QCOMPARE(object.backgroundColor, QColor(255, 0, 0));
    QCOMPARE(object.characters, 12);
    QCOMPARE(object.alfanumeric, 2);
    QCOMPARE(object.alignment, 3);
    QCOMPARE(object.decimals, 4);
    QCOMPARE(object.gradient, 5);
    QCOMPARE(object.visibleEnabled, 1);
    QCOMPARE(object.visibleWhen, '>');
    QCOMPARE(object.visibleValue, 2.5);
    QCOMPARE(object.fillStyle, s("TB"));
    QCOMPARE(object.fillMinValue, 1.0);
    QCOMPARE(object.fillMaxValue, 9.0);
    // Names of tables are turned into upper case, while the tag name below is kept as written.
    QCOMPARE(object.colorTable, s("KADER.DVT"));
    QVERIFY(object.hasColorTable);
    QCOMPARE(object.stringTable, s("TEKST.DVT"));
    QCOMPARE(object.tagName, s("001.NIVEAU"));
    QCOMPARE((QVector<float>{object.xl, object.xr, object.yl, object.yr, object.xe, object.moveFromX,
                             object.moveToX, object.ye, object.moveFromY, object.moveToY}),
             (QVector<float>{1.5f, 7, 2, 8, 1, 2, 3, 4, 5, 6}));
    // A TEKST of blanks only reads as an empty text.
    QVERIFY(object.text.isEmpty());
    // The fixture spells this key in lower case, "lijnstijl=4", and keys are case sensitive, so
    // the line style keeps its 0.
    QCOMPARE(object.lineStyle, 0);
    // "!" is not taken as a comparison sign; the field reads as a blank instead.
    QCOMPARE(contents.objects.back()->visibleWhen, ' ');
}

void tst_AnalysisFile::holdsNumbersToWhatTheirReadersTake_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<float>("stationScale");
    QTest::addColumn<float>("number"); // the view's scale and a corner, read as floats
    // The number has 4 + 75 + 1 = 80 digits, about 7.5e79. That fits a double but lies far beyond
    // the float maximum of about 3.4e38, so it tests the step from double to float. "1e999"
    // further down exceeds even a double.
    const QByteArray huge = "7522" + QByteArray(75, '0') + "2";
    const float largest = std::numeric_limits<float>::max();
    QTest::newRow("80 digits") << huge << 800.0f << largest;
    QTest::newRow("80 digits below 0") << "-" + huge << 100.0f << -largest;
    QTest::newRow("beyond double") << QByteArray("1e999") << 100.0f << 0.0f;
    QTest::newRow("infinity") << QByteArray("inf") << 100.0f << 0.0f;
    QTest::newRow("no number at all") << QByteArray("nan") << 100.0f << 0.0f;
    // A station's scale treats 0, negative numbers and unreadable text alike, as 100. A positive
    // number is held between 1 and 800, so 0.5 becomes 1 and 1000 becomes 800. The other column
    // has no such range: 0.5 and 1000 come through unchanged.
    QTest::newRow("zero: the natural size") << QByteArray("0") << 100.0f << 0.0f;
    QTest::newRow("half a percent") << QByteArray("0.5") << 1.0f << 0.5f;
    QTest::newRow("75") << QByteArray("75") << 75.0f << 75.0f;
    QTest::newRow("12.5") << QByteArray("12.5") << 12.5f << 12.5f;
    QTest::newRow("the largest offered") << QByteArray("800") << 800.0f << 800.0f;
    QTest::newRow("beyond it") << QByteArray("1000") << 800.0f << 1000.0f;
}

/// Every number of the file is finite when read; a field kept as a float stays within single
/// precision, and a station's scale within the percentages the designer offers, so that no
/// caller converts a number beyond what its type holds.
void tst_AnalysisFile::holdsNumbersToWhatTheirReadersTake()
{
    QFETCH(QByteArray, value);
    QFETCH(float, stationScale);
    QFETCH(float, number);
    // One value goes into six places: three keys of the view, two of the station and the scale of
    // the circle. The circle uses the same SCHAAL key as the station but gets the plain number,
    // which shows that the percentage limits apply to stations only.
    const AnalysisContents contents = read(
        "SCHAAL=" + value + "\r\nXL=" + value + "\r\nGEOXC=" + value +
        "\r\n<MINITOF>\r\n   FILENAME=a.tof\r\n   SCHAAL=" + value + "\r\n   VISIBLEV=" + value +
        "\r\n<\\MINITOF>\r\n<CIRCLE>\r\n   SCHAAL=" + value + "\r\n<\\CIRCLE>\r\n");
    QCOMPARE(contents.objects.size(), size_t(2));
    QCOMPARE(contents.objects.front()->scale, stationScale);
    QCOMPARE(contents.objects.back()->scale, number);
    QCOMPARE(contents.view->scale, number);
    QCOMPARE(contents.view->xl, number);
    // This field is a double, so 80 digits are acceptable here and only infinity and "nan" are
    // ruled out.
    QVERIFY(std::isfinite(contents.objects.front()->visibleValue));
    // With "nan" the latitude really is unset, which is allowed as long as the coordinate also
    // reports itself invalid.
    QVERIFY(std::isfinite(contents.view->coordinate().latitude()) ||
            !contents.view->coordinate().isValid());
}

void tst_AnalysisFile::keepsOnlyClosedBlocksAndTheViewAtTheEnd()
{
    // Lines after a closing line and before the next tag belong to nobody; an unclosed block
    // is dropped, also when another block opens.
    AnalysisContents contents = read(crlf({"TEKST=osm", "<GEOLINE>", "LIJNDIKTE=2", "<GEOTEXT>",
                                           "TEKST=a", "<\\GEOTEXT>", "TEKST=stray",
                                           "<CIRCLE>", "SCHAAL=3"}));
    // GEOLINE is dropped when GEOTEXT opens, and CIRCLE never closes, so one object remains. Its
    // number is 2 and not 1: a dropped block still uses up its number, so number and list index
    // may differ. The stray TEKST after the closing tag must not replace the view's "osm".
    QCOMPARE(contents.objects.size(), size_t(1));
    QCOMPARE(contents.objects.front()->text, s("a"));
    QCOMPARE(contents.objects.front()->size(), 2);
    QCOMPARE(contents.view->text, s("osm"));

    // Only a view block: it still names the map.
    contents = read(crlf({"VERSIE=2", "GEOXC=51", "GEOYC=4", "TEKST=nokia,Terrain"}));
    QVERIFY(contents.objects.empty());
    QCOMPARE(contents.view->text, s("nokia,Terrain"));
    QCOMPARE(contents.view->coordinate(), QGeoCoordinate(51, 4));

    // Even without any bytes there is a view, so callers may use it without a null check.
    contents = read(QByteArray());
    QVERIFY(contents.objects.empty());
    QVERIFY(contents.view);
}

void tst_AnalysisFile::resolvesAndRegistersExpressions()
{
    // The first "=" of a line separates key and value, the later ones belong to the expression.
    // "KLIK=@001.P1=0" thus has the value "@001.P1=0", stored with its equal sign doubled, whereas
    // a KLIK of plain 0 leaves the source empty.
    const QByteArray fixture = crlf({
        "ACTION=SHOWALARMLIST",
        "<MINITOF>", "KLIK=0", "<\\MINITOF>",
        "<RECT>", "KLIK=@001.P1=0", "SO=@001.NIVEAU", "ONCLICK=OPEN @002.P1", "TOOLTIP=@003.P1",
        "ACTION=SETVAL @004.P1 1", "TEXTX=@005.P1", "<\\RECT>",
        "<GEOTEXT>", "ACTION=SHOWALARMLIST", "<\\GEOTEXT>",
    });
    const AnalysisContents contents = read(fixture);
    QVERIFY(contents.showAlarmList);
    QCOMPARE(contents.objects.size(), size_t(3));
    QVERIFY(contents.objects.at(0)->enableSource.isEmpty());
    const geoObject &rect = *contents.objects.at(1);
    QCOMPARE(rect.enableSource, s("@001.P1==0"));
    QCOMPARE(rect.colorSource, s("@001.NIVEAU"));
    // ONCLICK and ACTION lines share one list, in file order. SHOWALARMLIST is the exception:
    // inside an object's block it adds no action, as the last object shows.
    QCOMPARE(rect.actions, (QStringList{s("OPEN @002.P1"), s("SETVAL @004.P1 1")}));
    QCOMPARE(rect.stringSource, s("@005.P1"));
    QVERIFY(rect.toolTip().contains(s("0")));
    QVERIFY(contents.objects.at(2)->actions.isEmpty());
    // All six tags are reported, those of the click action and the tooltip included, in contrast
    // to the registration checked next.
    QCOMPARE(m_tags, (QStringList{s("001.P1"), s("001.NIVEAU"), s("002.P1"), s("003.P1"),
                                  s("004.P1"), s("005.P1")}));
    for (const char *registered : {"001.P1", "001.NIVEAU", "004.P1", "005.P1"})
        QVERIFY2(PictureObjectEvaluator::of(*m_store)
                     .objectsForTag(s(registered))
                     .contains(contents.objects.at(1).get()),
                 registered);
    // The tags of ONCLICK and TOOLTIP are reported but have no object registered with the
    // evaluator. That ONCLICK shares a list with ACTION makes no difference: 004.P1 is registered,
    // 002.P1 is not.
    for (const char *unregistered : {"002.P1", "003.P1"})
        QVERIFY2(PictureObjectEvaluator::of(*m_store).objectsForTag(s(unregistered)).isEmpty(),
                 unregistered);
}

void tst_AnalysisFile::loadsStationPicturesFromTheCache()
{
    // The picture is cached under an upper case name while the fixture asks for "Gemaal.tof" and
    // "gemaal.tof", so both finds depend on case being ignored. Its lines end in a bare line feed,
    // which the picture's reader must accept too.
    QVERIFY(m_store->writeCachedFile(s("GEMAAL.TOF"), true,
                                     "<RECT>\nXL=0\nXR=10\nYL=0\nYR=10\nSO=@XXX.NIVEAU\n<\\RECT>\n"));
    const AnalysisContents contents =
        read(crlf({"<MINITOF>", "FILENAME=Gemaal.tof#12", "<\\MINITOF>", "<MINITOF>",
                   "FILENAME=gemaal.tof", "<\\MINITOF>", "<MINITOF>", "FILENAME=#5",
                   "<\\MINITOF>", "<MINITOF>", "FILENAME=Leeg.tof#0", "<\\MINITOF>"}));
    QCOMPARE(contents.objects.size(), size_t(4));
    auto *first = static_cast<geoTof *>(contents.objects.at(0).get());
    auto *second = static_cast<geoTof *>(contents.objects.at(1).get());
    auto *hashOnly = static_cast<geoTof *>(contents.objects.at(2).get());
    auto *missing = static_cast<geoTof *>(contents.objects.at(3).get());
    QVERIFY(first->pictureItem());
    QVERIFY(second->pictureItem());
    // A "#" in first place does not start a number: "#5" is the whole name and the number stays 0.
    // A picture that is not in the cache, as for "Leeg.tof", still gives a station object, only
    // without a picture item.
    QCOMPARE(hashOnly->fileName, s("#5"));
    QCOMPARE(hashOnly->pictureNumber(), 0);
    QVERIFY(!missing->pictureItem());
    QCOMPARE(missing->fileName, s("Leeg.tof"));
    // "XXX" in the picture stands for the station's number in three digits: 12 gives 012.NIVEAU,
    // and the station without a number gives 000.NIVEAU.
    QCOMPARE(m_tags, (QStringList{s("012.NIVEAU"), s("000.NIVEAU")}));
    // The station object is registered, not its picture's objects.
    QCOMPARE(PictureObjectEvaluator::of(*m_store).objectsForTag(s("012.NIVEAU")),
             QVector<tofObject *>{first});
}

void tst_AnalysisFile::keepsUnsetCoordinatesUnset_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("degrees"); // no number: the coordinate is unset
    // NaN marks the rows that expect an unset coordinate. It does not equal itself, so the check
    // has to ask isnan() and cannot rely on comparing.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("unset, as written") << QByteArray("nan") << unset;
    QTest::newRow("unset, other case and sign") << QByteArray("-NaN") << unset;
    QTest::newRow("infinity") << QByteArray("inf") << 0.0;
    QTest::newRow("below minus infinity") << QByteArray("-inf") << 0.0;
    QTest::newRow("beyond double") << QByteArray("1e999") << 0.0;
    // The whole value has to be "nan", apart from case and sign; merely starting with it is not
    // enough.
    QTest::newRow("no number at all") << QByteArray("nanny") << 0.0;
    QTest::newRow("beyond the poles, as stored") << QByteArray("95.5") << 95.5;
    QTest::newRow("a plain coordinate") << QByteArray("-4.630651") << -4.630651;
}

/// "nan", which the writer makes of an unset coordinate, reads as unset in every coordinate
/// key; infinite numbers and texts that are no number stay 0, any other number is kept.
void tst_AnalysisFile::keepsUnsetCoordinatesUnset()
{
    QFETCH(QByteArray, value);
    QFETCH(double, degrees);
    QByteArray fixture = "GEOXC=" + value + "\r\nGEOYC=" + value + "\r\n";
    fixture += crlf({"<MINITOF>"}) + "GEOXC=" + value + "\r\nGEOYC=" + value + "\r\n" +
               crlf({"<\\MINITOF>", "<GEOLINE>"});
    for (const char *key : {"GEOTX=", "GEOTY=", "GEOBX=", "GEOBY="})
        fixture += key + value + "\r\n";
    fixture += crlf({"<\\GEOLINE>"});
    const AnalysisContents contents = read(fixture);
    QCOMPARE(contents.objects.size(), size_t(2));
    const geoObject &line = *contents.objects.back();
    // From here on "read" names this list and hides the member function, so the file has to be
    // read before this line. The list takes both halves of four points: the view's centre, the
    // station's place and the two ends of the line.
    const QVector<double> read{contents.view->coordinate().latitude(),
                               contents.view->coordinate().longitude(),
                               contents.objects.front()->coordinate().latitude(),
                               contents.objects.front()->coordinate().longitude(),
                               line.topLeft().latitude(),
                               line.topLeft().longitude(),
                               line.bottomRight().latitude(),
                               line.bottomRight().longitude()};
    for (const double degreesRead : read) {
        if (std::isnan(degrees))
            QVERIFY2(std::isnan(degreesRead), qPrintable(QString::number(degreesRead)));
        else
            QCOMPARE(degreesRead, degrees);
    }
    // The player and the designer open an unset centre at 0, as it read before.
    const QGeoCoordinate opened = viewCentre(*contents.view);
    // viewCentre() replaces an unset half by 0 and passes on anything else, so 95.5 stays 95.5
    // even though it is no valid latitude.
    QCOMPARE(opened.latitude(), std::isnan(degrees) ? 0.0 : degrees);
    QCOMPARE(opened.longitude(), std::isnan(degrees) ? 0.0 : degrees);
}

void tst_AnalysisFile::readsWhatItWroteAndWritesItAgain_data()
{
    QTest::addColumn<QGeoCoordinate>("centre");
    QTest::addColumn<QGeoCoordinate>("place"); // of the station, the text and the line's end
    // A new QGeoCoordinate has NaN in both halves. Setting only the latitude leaves the longitude
    // unset, which tests that the halves are written and read separately.
    QGeoCoordinate latitudeOnly;
    latitudeOnly.setLatitude(52.25);
    QTest::newRow("placed") << QGeoCoordinate(51.774346, 4.630651) << QGeoCoordinate(52.1, 4.5);
    // The designer writes a place off the map as "nan"; saved again it is "nan" again.
    QTest::newRow("unset") << QGeoCoordinate() << QGeoCoordinate();
    QTest::newRow("half unset") << latitudeOnly << latitudeOnly;
}

// An analysis saved, read and saved again gives the same bytes.
void tst_AnalysisFile::readsWhatItWroteAndWritesItAgain()
{
    QFETCH(QGeoCoordinate, centre);
    QFETCH(QGeoCoordinate, place);
    // Only values that the file can hold exactly are used, such as a zoom of 12.5; a rounded one
    // could make the second text differ for reasons that have nothing to do with the reader.
    analysisfile::Writer writer({centre, 12.5f, s("wms,a&b"), true});
    writer.addStation({place, s("Gemaal"), 12, 75});
    QFont font(s("DejaVu Sans"), 11);
    font.setItalic(true);
    writer.addText({place, QColor(10, 20, 30), font, s("Noord")});
    writer.addLine({QGeoCoordinate(52, 4), place, Qt::red, Qt::DotLine, 2});

    const AnalysisContents first = read(writer.bytes());
    QVERIFY(first.showAlarmList);
    analysisfile::Writer again({first.view->coordinate(), first.view->scale, first.view->text,
                                first.showAlarmList});
    for (const auto &object : first.objects) {
        switch (object->kind) {
        case tofObject::MapPictureKind:
            // addStation() appends ".tof" itself, so the extension read from the file has to come
            // off, or the second text would say "Gemaal.tof.tof".
            again.addStation({object->coordinate(), object->fileName.section(QLatin1Char('.'), 0, 0),
                              static_cast<geoTof &>(*object).pictureNumber(),
                              int(object->scale)});
            break;
        case tofObject::TextKind: {
            // The reader keeps the font as separate numbers, so it is rebuilt here. The text
            // colour is found in lineColor, because texts and lines share the KLEUR key.
            QFont readFont(object->fontName, object->fontSize);
            readFont.setWeight(object->bold > 0 ? QFont::Bold : QFont::Normal);
            readFont.setItalic(object->italic > 0);
            readFont.setUnderline(object->underlined > 0);
            again.addText({object->topLeft(), object->lineColor, readFont, object->text});
            break;
        }
        // This branch takes the lines. The writer above was given only stations, texts and a line,
        // so a fourth kind added there needs its own case here.
        default:
            again.addLine({object->topLeft(), object->bottomRight(), object->lineColor,
                           object->lineStyle, object->lineWidth});
        }
    }
    // This is the exact check. The comparison of described objects below is coarser, since it
    // shows coordinates in six digits and an incomplete one as "-".
    QCOMPARE(again.text(), writer.text());
    const AnalysisContents second = read(again.bytes());
    QCOMPARE(second.objects.size(), first.objects.size());
    for (size_t i = 0; i < first.objects.size(); ++i)
        QCOMPARE(describedObject(*second.objects.at(i)), describedObject(*first.objects.at(i)));
}

// A later FILENAME in the same block replaces the name, but the number only when it brings one:
// after "Gemaal.tof#12", "Pomp.tof" keeps 12 and "Pomp.tof#7" changes it to 7. "#5" is a name
// without a number, so 12 stays.
void tst_AnalysisFile::keepsThePictureNumberOnSavingAgain_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("number");
    QTest::newRow("second name starts with #")
        << crlf({"<MINITOF>", "FILENAME=Gemaal.tof#12", "FILENAME=#5", "<\\MINITOF>"})
        << s("#5") << 12;
    QTest::newRow("second name without number")
        << crlf({"<MINITOF>", "FILENAME=Gemaal.tof#12", "FILENAME=Pomp.tof", "<\\MINITOF>"})
        << s("Pomp") << 12;
    QTest::newRow("second name with its own number")
        << crlf({"<MINITOF>", "FILENAME=Gemaal.tof#12", "FILENAME=Pomp.tof#7", "<\\MINITOF>"})
        << s("Pomp") << 7;
    // The number follows the extension; a "#" before it belongs to the name, with or without
    // a number after the extension.
    const struct
    {
        const char *row;
        const char *line;
        const char *picture;
        int number;
    } named[] = {
        {"# inside the name", "FILENAME=a#b.tof#9", "a#b", 9},
        {"# inside the name, number 0", "FILENAME=a#b.tof#0", "a#b", 0},
        {"# inside the name, no number", "FILENAME=a#b.tof", "a#b", 0},
        {"two # inside the name", "FILENAME=a#b#c.tof#4", "a#b#c", 4},
        {"digits after # inside the name", "FILENAME=a#12.tof", "a#12", 0},
        {"name ending in #", "FILENAME=a#.tof#0", "a#", 0},
        {"no # at all, number 0", "FILENAME=Gemaal.tof#0", "Gemaal", 0},
    };
    for (const auto &name : named)
        QTest::newRow(name.row) << crlf({"<MINITOF>", name.line, "<\\MINITOF>"})
                                << s(name.picture) << name.number;
}

// The designer's round trip: read, strip the extension, write, read again.
void tst_AnalysisFile::keepsThePictureNumberOnSavingAgain()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, picture);
    QFETCH(int, number);
    QByteArray bytes = block;
    // The first round reads the block as given, the second reads what the writer made of it, with
    // the same expectations. For the first row "#5" with number 12 is written as "#5.tof#12",
    // which must again read as name "#5" and number 12, not as number 5.
    for (int round = 0; round < 2; ++round) {
        const AnalysisContents contents = read(bytes);
        QCOMPARE(contents.objects.size(), size_t(1));
        const auto &station = static_cast<const geoTof &>(*contents.objects.front());
        QCOMPARE(station.fileName.section(QLatin1Char('.'), 0, 0), picture);
        QCOMPARE(station.pictureNumber(), number);
        analysisfile::Writer writer({QGeoCoordinate(52, 4), 12, s("openstreetmap"), false});
        writer.addStation({QGeoCoordinate(52.1, 4.5), picture, station.pictureNumber(), 100});
        bytes = writer.bytes();
    }
}

void tst_AnalysisFile::doublesEqualSigns()
{
    // Each "=" is doubled without looking at its neighbours, so "==" becomes "====". The function
    // must therefore be applied once only, to the expression as it stands in the file.
    QCOMPARE(doubleEqualSigns(s("a=1")), s("a==1"));
    QCOMPARE(doubleEqualSigns(s("a==1")), s("a====1"));
    QCOMPARE(doubleEqualSigns(s("a<1")), s("a<1"));
}

// The tests create QFont objects, which need a GUI application, so the variant of this macro
// without one will not do. The include below it is needed because a class with Q_OBJECT is defined
// in this source file.
QTEST_MAIN(tst_AnalysisFile)
#include "tst_analysisfile.moc"
