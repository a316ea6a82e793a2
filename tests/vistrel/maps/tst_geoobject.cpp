// Copyright (c) Vistrel developers
#include "geomap/geomapcircleobject.h"
#include "geomap/geomappixmapobject.h"
#include "geomap/geomappolygonobject.h"
#include "geomap/geomappolylineobject.h"
#include "geomap/geomaprectangleobject.h"
#include "geomap/geomaptextobject.h"
#include "maps/geocircle.h"
#include "maps/geoline.h"
#include "maps/geopixmap.h"
#include "maps/geopolygon.h"
#include "maps/geopolyline.h"
#include "maps/georectangle.h"
#include "maps/geotext.h"
#include "maps/svgpicturepainter.h"
#include "testimages.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray pngOf(const QSize &size, const QColor &color)
{
    return filledPng(size, color, QImage::Format_ARGB32);
}

// The last line gets its CR LF as well, since a block ends with a complete line.
QString lines(const QStringList &all)
{
    return all.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

} // namespace

// The first group of tests compares the text blocks that the map shapes write, the second the map
// objects they build. Shapes are filled through their members, then initialize() builds a map
// object from them and refresh() changes the look of the one in place. As initialize() replaces
// the map object, the tests fetch it again after each call.
class tst_GeoObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void writesTheCommonBlockOfAPlainObject();
    void writesViewSettingsWithActions();
    void writesTheLineBlock();
    void writesTheTextBlock();
    void writesLatin1BytesOnly();

    void plainObjectHasNoMapObject();
    void newLineHasAPathOfTwoPoints();
    void polygonReadsItsPointText_data();
    void polygonReadsItsPointText();
    void polygonIsFilledFromItsFirstRefresh();
    void refreshShowsTheCurrentColours();
    void circleAndRectangleTakeTheirGeometry();
    void textTakesItsFont();
    void initializeReplacesTheMapObject();
    void pixmapPaintsItsImageData();
    void pixmapPaintsSvgThroughTheInstalledPainter();
    void pixmapReadsNoLocalFile();
};

// Dutch writes a decimal comma, so a number formatted with the default locale would show up in the
// expected blocks, and "52,371900" could be mistaken for two fields.
void tst_GeoObject::initTestCase()
{
    // Text blocks are the same in every locale; this makes the point of it.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void tst_GeoObject::writesTheCommonBlockOfAPlainObject()
{
    // A plain object writes its lines without an enclosing tag. The fill lines have fixed
    // contents, and an empty text still gets its TEKST line.
    geoObject object;
    object.setLatitude(52.3719);
    object.setLongitude(4.8936);
    QCOMPARE(object.toText(),
             lines({QStringLiteral("   XL=0"), QStringLiteral("   YL=0"), QStringLiteral("   XR=0"),
                    QStringLiteral("   YR=0"), QStringLiteral("   GEOXC=52.371900"),
                    QStringLiteral("   GEOYC=4.893600"), QStringLiteral("   SCHAAL=1"),
                    QStringLiteral("   TEKST="), QStringLiteral("   ACHTERGROND=0,0,0"),
                    QStringLiteral("   VULKLEUR=192,192,192"), QStringLiteral("   VULSTIJL=1"),
                    QStringLiteral("   LAYER=0")}));
}

void tst_GeoObject::writesViewSettingsWithActions()
{
    geoObject view;
    view.setCoordinate(QGeoCoordinate(-0.123456, 179.5));
    // The scale is written as short as possible, 12.5 here and 1 by default, while coordinates
    // keep six decimals.
    view.setScale(12.5);
    view.text = QStringLiteral("nokia;1");
    // The empty action writes no line, so three entries give two ACTION lines. A comma within an
    // action is kept as it is.
    view.actions =
        QStringList{QStringLiteral("SHOWALARMLIST"), QString(), QStringLiteral("OPEN x,y")};
    // Corners are rounded to whole numbers, halves away from zero: 12.6 gives 13, -2.5 gives -3,
    // and -0.4 gives 0 without a minus sign. A million is written out in digits, not as 1e+06.
    view.xl = 12.6f;
    view.yl = -0.4f;
    view.xr = -2.5f;
    view.yr = 1e6f;
    view.fillColor = Qt::red; // the fixed lines do not follow the object's colours
    QCOMPARE(
        view.toText(),
        lines({QStringLiteral("   XL=13"), QStringLiteral("   YL=0"), QStringLiteral("   XR=-3"),
               QStringLiteral("   YR=1000000"), QStringLiteral("   GEOXC=-0.123456"),
               QStringLiteral("   GEOYC=179.500000"), QStringLiteral("   SCHAAL=12.5"),
               QStringLiteral("   TEKST=nokia;1"), QStringLiteral("   ACHTERGROND=0,0,0"),
               QStringLiteral("   VULKLEUR=192,192,192"), QStringLiteral("   VULSTIJL=1"),
               QStringLiteral("   LAYER=0"), QStringLiteral("   ACTION=SHOWALARMLIST"),
               QStringLiteral("   ACTION=OPEN x,y")}));
}

void tst_GeoObject::writesTheLineBlock()
{
    geoLine line;
    line.setTopLeft(QGeoCoordinate(52.1, 4.25));
    // Rounding to six decimals carries over: 51.9999996 becomes 52.000000.
    line.setBottomRight(QGeoCoordinate(51.9999996, -4.5));
    line.lineColor = QColor(255, 128, 0);
    line.lineStyle = 2;
    line.lineWidth = 3;
    // The line block has no TEKST line, so this text must leave no trace.
    line.text = QStringLiteral("not written");
    QCOMPARE(line.toText(),
             lines({QStringLiteral("<GEOLINE>"), QStringLiteral("   GEOTX=52.100000"),
                    QStringLiteral("   GEOTY=4.250000"), QStringLiteral("   GEOBX=52.000000"),
                    QStringLiteral("   GEOBY=-4.500000"), QStringLiteral("   KLEUR=255,128,0"),
                    QStringLiteral("   LIJNSTIJL=2"), QStringLiteral("   LIJNDIKTE=3"),
                    QStringLiteral("   LAYER=32768"), QStringLiteral("<\\GEOLINE>")}));
}

void tst_GeoObject::writesTheTextBlock()
{
    geoText label;
    label.setTopLeftLatitude(51.5);
    label.setTopLeftLongitude(3.75);
    label.lineColor = QColor(0, 0, 255);
    label.fontName = QStringLiteral("DejaVu Sans");
    label.fontSize = 12;
    label.bold = 1;
    // These lines are the same with and without a text. TEKST comes between them and LAYER, and
    // only when there is a text, unlike the plain object's block.
    const QStringList head{QStringLiteral("<GEOTEXT>"),
                           QStringLiteral("   GEOTX=51.500000"),
                           QStringLiteral("   GEOTY=3.750000"),
                           QStringLiteral("   KLEUR=0,0,255"),
                           QStringLiteral("   FONTNAME=DejaVu Sans"),
                           QStringLiteral("   FONTSIZE=12"),
                           QStringLiteral("   BOLD=1"),
                           QStringLiteral("   ITALIC=0"),
                           QStringLiteral("   UNDERLINED=0")};
    QCOMPARE(label.toText(), lines(head + QStringList{QStringLiteral("   LAYER=32768"),
                                                      QStringLiteral("<\\GEOTEXT>")}));
    label.text = QStringLiteral("Inlaat 2,5 m");
    QCOMPARE(label.toText(), lines(head + QStringList{QStringLiteral("   TEKST=Inlaat 2,5 m"),
                                                      QStringLiteral("   LAYER=32768"),
                                                      QStringLiteral("<\\GEOTEXT>")}));
}

void tst_GeoObject::writesLatin1BytesOnly()
{
    geoObject object;
    object.setCoordinate(QGeoCoordinate(52, 4));
    // The sharp s exists in Latin-1 as the byte 0xdf; the euro sign does not and is written as a
    // question mark.
    object.text = QStringLiteral("Straße € 1");
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        object.write(stream);
    }
    const QString text = object.toText();
    // Latin-1 takes one byte per character, so the sizes agree. UTF-8 would need two bytes for the
    // sharp s and three for the euro sign.
    QCOMPARE(bytes.size(), text.size());
    // The literal is split because a hex escape takes in all hex digits after it, and the "e"
    // would become part of the number.
    QVERIFY(bytes.contains("   TEKST=Stra\xdf"
                           "e ? 1\r\n"));
    QVERIFY(bytes.startsWith("   XL=0\r\n")); // no length before it
}

void tst_GeoObject::plainObjectHasNoMapObject()
{
    geoObject object;
    object.xl = 2;
    object.xr = 12;
    object.yl = 3;
    object.yr = 5;
    QVERIFY(!object.mapObject());
    QCOMPARE(object.mapKind(), int(geoObject::PlainMapKind));
    // The corners give the rectangle: width 12 - 2 = 10 and height 5 - 3 = 2.
    QCOMPARE(object.boundingRect(), QRectF(2, 3, 10, 2));
    QVERIFY(!object.pictureItem());

    geoRectangle shape;
    // A shape takes its bounding rectangle from the size instead of the corners, using it for the
    // position as well as for width and height.
    shape.setSize(7);
    QCOMPARE(shape.boundingRect(), QRectF(7, 7, 7, 7));
}

void tst_GeoObject::newLineHasAPathOfTwoPoints()
{
    geoLine line;
    // initialize() has not been called: asking for the map object is enough to get one. Its two
    // points are there already but hold no valid coordinate.
    auto *polyline = qobject_cast<GeoMapPolylineObject *>(line.mapObject());
    QVERIFY(polyline);
    QCOMPARE(polyline->path().size(), 2);
    QVERIFY(!polyline->path().first().isValid());
    const QPen pen = polyline->pen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.width(), 1);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);

    // A width of 0 is raised to 1 in the shape's own member too, so a later toText() would write
    // the raised value.
    line.lineWidth = 0;
    line.lineStyle = 3;
    line.initialize();
    // The earlier pointer must not be used any more, as initialize() has deleted that map object.
    polyline = qobject_cast<GeoMapPolylineObject *>(line.mapObject());
    QCOMPARE(line.lineWidth, 1); // raised and kept
    QCOMPARE(polyline->pen().width(), 1);
    QCOMPARE(polyline->pen().style(), Qt::DotLine);
}

void tst_GeoObject::polygonReadsItsPointText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QList<QGeoCoordinate>>("path");
    // Field 0 repeats the count, and the latitude and longitude of each point follow.
    const QString three = QStringLiteral("3,52.1,4.3,52.2,4.4,52.3,4.5");
    const QList<QGeoCoordinate> all{QGeoCoordinate(52.1, 4.3), QGeoCoordinate(52.2, 4.4),
                                    QGeoCoordinate(52.3, 4.5)};
    QTest::newRow("three points, latitude first") << 3 << three << all;
    QTest::newRow("field 0 is not read")
        << 3 << QStringLiteral("x,52.1,4.3,52.2,4.4,52.3,4.5") << all;
    // The number of points comes from pointCount, not from the 3 in the text.
    QTest::newRow("count 2 reads two") << 2 << three << all.mid(0, 2);
    // "5;5" is no number, so the second point is (52, 0). The third has no fields left and becomes
    // (0, 0), so the path still has the length asked for.
    QTest::newRow("missing and unreadable numbers give 0")
        << 3 << QStringLiteral("3,52.1,4.3,52,5;5")
        << QList<QGeoCoordinate>{QGeoCoordinate(52.1, 4.3), QGeoCoordinate(52, 0),
                                 QGeoCoordinate(0, 0)};
    QTest::newRow("no count, no path") << 0 << three << QList<QGeoCoordinate>{};
    QTest::newRow("no text, no path") << 3 << QString() << QList<QGeoCoordinate>{};
    // The path given here is not compared: the test handles a count above the maximum in a branch
    // of its own.
    QTest::newRow("a count from a file is capped")
        << 1000000000 << QStringLiteral("1,10,20") << QList<QGeoCoordinate>{};
}

void tst_GeoObject::polygonReadsItsPointText()
{
    QFETCH(int, count);
    QFETCH(QString, points);
    QFETCH(QList<QGeoCoordinate>, path);
    geoPolygon polygon;
    QVERIFY(qobject_cast<GeoMapPolygonObject *>(polygon.mapObject())->path().isEmpty());
    polygon.pointCount = count;
    // For polygons and polylines, fileName holds the text with the points.
    polygon.fileName = points;
    polygon.initialize();
    const QList<QGeoCoordinate> read =
        qobject_cast<GeoMapPolygonObject *>(polygon.mapObject())->path();
    // The path stops at exactly maxPoints points, and the first one still comes from the text. The
    // polyline check below is skipped for this row.
    if (count > geoShape::maxPoints) {
        QCOMPARE(read.size(), geoShape::maxPoints);
        QCOMPARE(read.first(), QGeoCoordinate(10, 20));
        return;
    }
    QCOMPARE(read, path);

    // A polyline reads the same text by the same rules.
    geoPolyline line;
    line.pointCount = count;
    line.fileName = points;
    line.initialize();
    QCOMPARE(qobject_cast<GeoMapPolylineObject *>(line.mapObject())->path(), path);
}

void tst_GeoObject::polygonIsFilledFromItsFirstRefresh()
{
    geoPolygon polygon;
    polygon.fillColor = Qt::yellow;
    polygon.fillPattern = 4;
    polygon.initialize();
    auto *area = qobject_cast<GeoMapPolygonObject *>(polygon.mapObject());
    // initialize() leaves the area unfilled even though a colour and a pattern are set; the brush
    // arrives with refresh().
    QCOMPARE(area->brush().style(), Qt::NoBrush);
    polygon.refresh();
    QCOMPARE(area->brush(), QBrush(Qt::yellow, Qt::DiagCrossPattern));

    // The pattern is still 4, so this also shows that a gradient takes precedence over it. The
    // corners give the gradient an extent to run across.
    polygon.gradient = 2;
    polygon.xr = 40;
    polygon.yr = 20;
    polygon.refresh();
    QCOMPARE(area->brush().style(), Qt::LinearGradientPattern);
}

void tst_GeoObject::refreshShowsTheCurrentColours()
{
    geoCircle circle;
    circle.lineColor = Qt::black;
    // With a colour table, its line and fill colours replace the shape's own, so the black line
    // colour must not show.
    circle.hasColorTable = true;
    circle.tableLineColor = Qt::green;
    circle.tableFillColor = Qt::darkGreen;
    circle.tableBlinkColor = Qt::red;
    circle.blink = true;
    auto *shape = qobject_cast<GeoMapCircleObject *>(circle.mapObject());
    circle.refresh();
    QCOMPARE(shape->pen().color(), QColor(Qt::green));
    QCOMPARE(shape->brush().color(), QColor(Qt::darkGreen));
    // Setting `blink` alone changes nothing visible. toggleBlink() switches to the other phase, in
    // which both pen and brush take the blink colour.
    QVERIFY(circle.toggleBlink());
    circle.refresh();
    QCOMPARE(shape->pen().color(), QColor(Qt::red));
    QCOMPARE(shape->brush().color(), QColor(Qt::red));

    geoPixmap picture; // a picture's refresh changes nothing and needs nothing
    picture.refresh();
    geoLine detached;
    // The caller now owns the map object, and setMapObject(nullptr) makes the line let go of it,
    // so that it is deleted once. refresh() must work without a map object.
    const std::unique_ptr<GeoMapObject> taken(detached.mapObject());
    detached.setMapObject(nullptr);
    detached.refresh();
}

void tst_GeoObject::circleAndRectangleTakeTheirGeometry()
{
    geoCircle circle;
    circle.setCoordinate(QGeoCoordinate(52, 4));
    circle.xl = 10;
    circle.xr = 260;
    circle.initialize();
    auto *round = qobject_cast<GeoMapCircleObject *>(circle.mapObject());
    // The radius is the distance between the corners' x values: 260 - 10 = 250.
    QCOMPARE(round->radius(), 250.0);
    QCOMPARE(round->center(), QGeoCoordinate(52, 4));
    circle.xr = 0;
    circle.initialize();
    // The difference keeps its sign: 0 - 10 gives -10.
    QCOMPARE(qobject_cast<GeoMapCircleObject *>(circle.mapObject())->radius(), -10.0);

    geoRectangle rectangle;
    rectangle.setTopLeft(QGeoCoordinate(53, 4));
    rectangle.setBottomRight(QGeoCoordinate(52, 5));
    rectangle.fillColor = Qt::blue;
    rectangle.fillPattern = 1;
    rectangle.initialize();
    auto *box = qobject_cast<GeoMapRectangleObject *>(rectangle.mapObject());
    QCOMPARE(box->topLeft(), QGeoCoordinate(53, 4));
    QCOMPARE(box->bottomRight(), QGeoCoordinate(52, 5));
    // A rectangle has its fill right after initialize(), whereas a polygon waits for refresh().
    QCOMPARE(box->brush(), QBrush(Qt::blue));
}

void tst_GeoObject::textTakesItsFont()
{
    geoText label;
    label.setTopLeft(QGeoCoordinate(52, 4));
    label.text = QStringLiteral("Gemaal");
    label.fontName = QStringLiteral("DejaVu Sans");
    label.fontSize = 10;
    label.italic = 1;
    label.underlined = 1;
    label.lineColor = Qt::darkGreen;
    label.fillColor = Qt::yellow;
    label.fillPattern = 1;
    label.initialize();
    auto *text = qobject_cast<GeoMapTextObject *>(label.mapObject());
    QCOMPARE(text->text(), QStringLiteral("Gemaal"));
    QCOMPARE(text->coordinate(), QGeoCoordinate(52, 4));
    QCOMPARE(text->font().pixelSize(), 8); // 10 / 1.2, cut
    QCOMPARE(text->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(text->font().weight(), int(QFont::Normal));
    QVERIFY(text->font().italic());
    QVERIFY(text->font().underline());
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(text->pen().color(), QColor(Qt::darkGreen));
    // After initialize() the brush has the line colour. The yellow fill colour appears only with
    // the refresh() below.
    QCOMPARE(text->brush(), QBrush(Qt::darkGreen));

    label.refresh();
    QCOMPARE(text->brush(), QBrush(Qt::yellow));
    // 12 / 1.2 gives 10 pixels with nothing cut off.
    label.fontSize = 12;
    label.bold = 1;
    label.initialize();
    text = qobject_cast<GeoMapTextObject *>(label.mapObject());
    QCOMPARE(text->font().pixelSize(), 10);
    QCOMPARE(text->font().weight(), int(QFont::Bold));
}

void tst_GeoObject::initializeReplacesTheMapObject()
{
    // A QPointer turns null when its object is deleted, which is how the test sees who deletes
    // what.
    QPointer<GeoMapObject> first;
    QPointer<GeoMapObject> kept;
    {
        geoRectangle rectangle;
        rectangle.setName(QStringLiteral("12 Gemaal"));
        first = rectangle.mapObject();
        QCOMPARE(first->objectName(), QString()); // built before the name was set
        rectangle.initialize();
        QVERIFY(!first);
        QCOMPARE(rectangle.mapObject()->objectName(), QStringLiteral("12 Gemaal"));

        // Taken away, the map object belongs to the caller and outlives the shape.
        kept = rectangle.mapObject();
        rectangle.setMapObject(nullptr);
        QVERIFY(rectangle.mapObject() != kept); // a new one is built on request
    }
    // The rectangle is gone and took only its replacement map object with it. The first one has no
    // owner left, so the test deletes it.
    QVERIFY(kept);
    delete kept.data();
}

void tst_GeoObject::pixmapPaintsItsImageData()
{
    geoPixmap picture;
    picture.setTopLeft(QGeoCoordinate(52, 4));
    // The picture is stretched to the rectangle of 20 by 10, whatever the size of the data, so a 4
    // by 4 image must reach the far corner at (19, 9).
    picture.xr = 20;
    picture.yr = 10;
    picture.setImageData(pngOf(QSize(4, 4), Qt::red));
    QVERIFY(!picture.image().isNull());
    picture.initialize();
    auto *shown = qobject_cast<GeoMapPixmapObject *>(picture.mapObject());
    QCOMPARE(shown->pixmap().size(), QSize(20, 10));
    QCOMPARE(shown->pixmap().toImage().pixelColor(19, 9), QColor(Qt::red));
    QCOMPARE(shown->offset(), QPoint(0, 0));
    QCOMPARE(shown->coordinate(), QGeoCoordinate(52, 4));

    // Centring takes effect on the existing map object without another initialize(): half of 20 by
    // 10 gives (-10, -5).
    picture.setCentered(true);
    QCOMPARE(shown->offset(), QPoint(-10, -5));
    // Odd sizes are cut when halved, so 21 by 11 gives the same offset as 20 by 10.
    picture.xr = 21;
    picture.yr = 11;
    picture.initialize();
    QCOMPARE(qobject_cast<GeoMapPixmapObject *>(picture.mapObject())->offset(), QPoint(-10, -5));

    // New data shows at once; data that is no picture leaves an empty one.
    picture.setImageData(pngOf(QSize(2, 2), Qt::blue));
    shown = qobject_cast<GeoMapPixmapObject *>(picture.mapObject());
    QCOMPARE(shown->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // The same map object is emptied in place: the old blue must not remain, hence the check for a
    // transparent pixel.
    picture.setImageData("not a picture");
    QVERIFY(picture.image().isNull());
    QCOMPARE(shown->pixmap().toImage().pixelColor(5, 5).alpha(), 0);

    // A rectangle from a file may be anything; the picture's size is capped.
    picture.xr = 1e9f;
    picture.initialize();
    QCOMPARE(qobject_cast<GeoMapPixmapObject *>(picture.mapObject())->pixmap().width(),
             geoPixmap::maxSide);
}

void tst_GeoObject::pixmapPaintsSvgThroughTheInstalledPainter()
{
    const QByteArray document("<svg xmlns='http://www.w3.org/2000/svg'/>");
    geoPixmap picture;
    // The mixed case shows that the ending is recognised in any case. SVG data is kept as a
    // document, so image() stays null.
    picture.fileName = QStringLiteral("legend.Svg");
    picture.xr = 16;
    picture.yr = 16;
    picture.setImageData(document);
    QVERIFY(picture.hasSvg());
    QVERIFY(picture.image().isNull());
    picture.initialize();
    auto *shown = qobject_cast<GeoMapPixmapObject *>(picture.mapObject());
    // Without an installed painter there is still a picture, but a transparent one.
    QCOMPARE(shown->pixmap().toImage().pixelColor(8, 8).alpha(), 0); // nothing installed

    QByteArray painted;
    // The painter is shared by all pictures rather than set on one. This one records the bytes it
    // is given and fills the whole device, so both the data and the area can be checked.
    svgpicturepainter::install([&painted](const QByteArray &svg, QPainter *painter) {
        painted = svg;
        painter->fillRect(QRect(0, 0, painter->device()->width(), painter->device()->height()),
                          Qt::green);
        return true;
    });
    picture.initialize();
    // An empty function removes the painter. It refers to the local `painted`, so it must not stay
    // installed once this test returns.
    svgpicturepainter::install({});
    shown = qobject_cast<GeoMapPixmapObject *>(picture.mapObject());
    QCOMPARE(painted, document);
    QCOMPARE(shown->pixmap().toImage().pixelColor(15, 15), QColor(Qt::green));
}

void tst_GeoObject::pixmapReadsNoLocalFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("secret.png"));
    // The file really exists and holds a readable PNG. The image can therefore stay empty only if
    // the name is not followed to the disk.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngOf(QSize(4, 4), Qt::red));
    file.close();

    geoPixmap picture;
    picture.fileName = path;
    picture.xr = 4;
    picture.yr = 4;
    // With no data given, both the image and the stored data stay empty; the file name alone
    // brings in nothing.
    picture.setImageData(QByteArray());
    QVERIFY(picture.image().isNull());
    QVERIFY(picture.imageData().isEmpty());
}

QTEST_MAIN(tst_GeoObject)
#include "tst_geoobject.moc"
