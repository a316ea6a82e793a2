// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgcircle.h"
#include "pictures/svg/engine/svgg.h"
#include "pictures/svg/engine/svgimage.h"
#include "pictures/svg/engine/svgline.h"
#include "pictures/svg/engine/svgpath.h"
#include "pictures/svg/engine/svgpolygon.h"
#include "pictures/svg/engine/svgpolyline.h"
#include "pictures/svg/engine/svgrect.h"

#include <QTest>

#include <functional>

using namespace vsvg;
using svgtest::isWhite;
using svgtest::style;

namespace {

// Builds small SVG documents node by node, without parsing markup, renders them and probes single
// pixels. The four shapes that can show a fill level come from `addShape`, all within the square
// from (50, 50) to (150, 150), so one set of probes fits them all and the data tables can run each
// test over `namedShapes`. Attributes go in through `style`, while levels, moves, rotation and
// stroke progress are set on the node before the document is rendered. Hit areas are checked after
// rendering, in device pixels.
enum class Shape { Rect, Circle, Path, Polygon };

// Each shape covers the probes (100, 60), (100, 140), (60, 100), (140, 100) and (100, 100).
QSvgNode *addShape(QSvgStructureNode *parent, Shape shape, double fraction, int direction)
{
    // The centre is (100, 100), which the level, move and clip tests take as known when they place
    // their probes.
    const QRectF square(50, 50, 100, 100);
    switch (shape) {
    case Shape::Rect: {
        auto *rect = new QSvgRect(parent, square);
        rect->setFillLevel(fraction, direction);
        parent->appendChild(rect, QString());
        return rect;
    }
    case Shape::Circle: {
        auto *circle = new QSvgCircle(parent, square);
        circle->setFillLevel(fraction, direction);
        parent->appendChild(circle, QString());
        return circle;
    }
    case Shape::Path: {
        QPainterPath path;
        // Draws the same square through the path data parser, so the rows for paths exercise that
        // parser as well.
        readPathData(QStringLiteral("M 50 50 H 150 V 150 H 50 Z"), path);
        auto *node = new QSvgPath(parent, path);
        node->setFillLevel(fraction, direction);
        parent->appendChild(node, QString());
        return node;
    }
    case Shape::Polygon: {
        // A diamond whose corners touch the middles of the square's sides. A probe 40 units from
        // the centre along an axis is still inside, while the corners of the square are not.
        auto *polygon = new QSvgPolygon(parent, svgtest::polygon({QPointF(100, 50), QPointF(150, 100),
                                                           QPointF(100, 150), QPointF(50, 100)}));
        polygon->setFillLevel(fraction, direction);
        parent->appendChild(polygon, QString());
        return polygon;
    }
    }
    // Reached only by a value that is none of the enumerators; the switch returns for each of the
    // four.
    return nullptr;
}

// The shapes `addShape` makes, by the names their rows carry.
const std::pair<const char *, Shape> namedShapes[] = {{"rect", Shape::Rect},
                                                      {"circle", Shape::Circle},
                                                      {"path", Shape::Path},
                                                      {"polygon", Shape::Polygon}};

} // namespace

// Lets a `Shape` travel through the test data table. The macro specialises a template of Qt's, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Shape)

class tst_SvgShapes : public QObject
{
    Q_OBJECT
private slots:
    void showsFillLevels_data();
    void showsFillLevels();
    void fillLevelLeavesThePaintersClip_data();
    void fillLevelLeavesThePaintersClip();
    void paintsFillUnderStrokeAtOneOpacityAsInTwoPasses_data();
    void paintsFillUnderStrokeAtOneOpacityAsInTwoPasses();
    void movesAlongTheMove_data();
    void movesAlongTheMove();
    void rotatesOnlyAboveTheThreshold();
    void rotatesAboutTheOffsetPivot();
    void showsStrokeProgress();
    void roundsCornersByRelativeRadii();
    void fillsPolylinesClosedAndStrokesThemOpen();
    void lineWithoutWidthPaintsNothing();
    void rotatesLinesAboutTheirVerticalExtent();
    void drawsImagesIntoTheirBounds();
    void measuresBounds();
};

void tst_SvgShapes::showsFillLevels_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPoint>("shown");

    // Each point lies in the quarter where its direction starts. Bottom up at a level of 0.25
    // shows y from 125 to 150, which holds (100, 140) and none of the other probes.
    const std::tuple<const char *, int, QPoint> directions[] = {
        {"bottom up", QSvgNode::BottomUp, QPoint(100, 140)},
        {"top down", QSvgNode::TopDown, QPoint(100, 60)},
        {"left to right", QSvgNode::LeftRight, QPoint(60, 100)},
        {"right to left", QSvgNode::RightLeft, QPoint(140, 100)},
    };
    for (const auto &shape : namedShapes) {
        for (const auto &direction : directions) {
            QTest::addRow("%s %s", shape.first, std::get<0>(direction))
                << shape.second << std::get<1>(direction) << std::get<2>(direction);
        }
    }
}

void tst_SvgShapes::showsFillLevels()
{
    QFETCH(Shape, shape);
    QFETCH(int, direction);
    QFETCH(QPoint, shown);

    QSvgTinyDocument document;
    // A quarter, so that the centre stays empty too; at half, the edge of the level would run
    // right through it.
    QSvgNode *node = addShape(&document, shape, 0.25, direction);
    const QImage image = svgtest::render(document);
    QVERIFY(!isWhite(image, shown.x(), shown.y()));
    // The three other quarters of the shape stay empty.
    for (const QPoint &hidden : {QPoint(100, 140), QPoint(100, 60), QPoint(60, 100),
                                 QPoint(140, 100), QPoint(100, 100)}) {
        if (hidden != shown)
            QVERIFY2(isWhite(image, hidden.x(), hidden.y()),
                     qPrintable(QStringLiteral("(%1, %2)").arg(hidden.x()).arg(hidden.y())));
    }
    // The hit area is the whole shape.
    QVERIFY(node->contains(QPoint(100, 100)));

    // A full level shows everything.
    QSvgTinyDocument full;
    // A second document, because the first still holds the shape at a quarter. The centre, empty
    // there, has to be painted here.
    addShape(&full, shape, 1.0, direction);
    QVERIFY(!isWhite(svgtest::render(full), 100, 100));
}

void tst_SvgShapes::fillLevelLeavesThePaintersClip_data()
{
    QTest::addColumn<QRect>("callersClip");
    QTest::newRow("a repaint of the left part alone") << QRect(0, 0, 90, 200);
    // A null rectangle tells the test to set no clip at all.
    QTest::newRow("no clip") << QRect();
}

void tst_SvgShapes::fillLevelLeavesThePaintersClip()
{
    QFETCH(QRect, callersClip);
    QSvgTinyDocument document;
    // Shows y from 100 to 150 only, presumably the part that needs a clip; the full circle drawn
    // after it reveals whether that limit was left behind.
    addShape(&document, Shape::Rect, 0.5, QSvgNode::BottomUp);
    addShape(&document, Shape::Circle, 1.0, QSvgNode::BottomUp);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    svgtest::setDefaultPaint(painter);
    if (!callersClip.isNull())
        painter.setClipRect(callersClip);
    const QTransform before = painter.worldTransform();
    document.draw(&painter, document.states());
    QCOMPARE(painter.worldTransform(), before);
    if (callersClip.isNull()) {
        QVERIFY(!painter.hasClipping());
        // The painter had no clip, so it must end up without one. Had the rectangle's level stayed
        // in force, nothing above y = 100 would be painted.
        QVERIFY(!isWhite(image, 100, 60)); // the circle's upper half, above the rect's level
        return;
    }
    QVERIFY(painter.hasClipping());
    // The caller's clip has to come back exactly, neither dropped nor narrowed to the level.
    QCOMPARE(painter.clipBoundingRect(), QRectF(callersClip));
    QVERIFY(!isWhite(image, 80, 100)); // the circle, after the filled rect
    // Inside both shapes but right of the clip's edge at 90, so paint here would mean that the
    // clip was lost while drawing.
    QVERIFY(isWhite(image, 110, 100));
}

void tst_SvgShapes::paintsFillUnderStrokeAtOneOpacityAsInTwoPasses_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("opacity");

    for (const auto &shape : namedShapes) {
        QTest::addRow("%s opaque", shape.first) << shape.second << 1.0 << QStringLiteral("1");
        // Translucency makes the order visible: the stroke's inner half lies over the fill, and
        // both colours mix there.
        QTest::addRow("%s translucent", shape.first)
            << shape.second << 1.0 << QStringLiteral("0.6");
        // Adds a fill level, so that the two ways of painting are also compared where the shape is
        // shown in part.
        QTest::addRow("%s half filled", shape.first)
            << shape.second << 0.5 << QStringLiteral("0.6");
    }
}

// Fill and stroke at one opacity are painted in one call with pen and brush; a stroke opacity a
// hair apart keeps the two passes, and the pixels must not tell the two apart.
void tst_SvgShapes::paintsFillUnderStrokeAtOneOpacityAsInTwoPasses()
{
    QFETCH(Shape, shape);
    QFETCH(double, fraction);
    QFETCH(QString, opacity);

    const auto paint = [&](const QString &strokeOpacity) {
        QSvgHandler handler;
        QSvgTinyDocument document;
        QSvgNode *node = addShape(&document, shape, fraction, QSvgNode::BottomUp);
        // Kept in named variables because the attribute list takes bare pointers into them, which
        // must stay valid until `style` returns.
        const QByteArray fillOpacity = opacity.toLatin1();
        const QByteArray outline = strokeOpacity.toLatin1();
        style(node, handler,
              {{"fill", "#3080c0"},
               {"stroke", "#c04020"},
               {"stroke-width", "7"},
               {"fill-opacity", fillOpacity.constData()},
               {"stroke-opacity", outline.constData()}});
        return svgtest::render(document);
    };
    const QImage once = paint(opacity);
    // From 0.6 this makes 0.60000001: a different number, yet far less than one step of an 8-bit
    // colour channel.
    const QImage twice = paint(opacity + QStringLiteral("0000001"));
    // The leftmost point of all four shapes. Without this check two blank images would compare
    // equal and pass.
    QVERIFY(!isWhite(once, 50, 100)); // the outline is there
    QCOMPARE(once, twice);
}

void tst_SvgShapes::movesAlongTheMove_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("expectedX");

    // `expectedX` is 50 more than the device column of the centre. At 0.5 the move is 60 units,
    // which the group's scale halves to 30 pixels: from column 50 to 80, hence 130.
    QTest::newRow("rect at 0") << Shape::Rect << 0.0 << 100;
    QTest::newRow("rect at 0.5") << Shape::Rect << 0.5 << 130;
    QTest::newRow("rect at 1") << Shape::Rect << 1.0 << 160;
    QTest::newRow("circle at 1") << Shape::Circle << 1.0 << 160;
    QTest::newRow("path at 1") << Shape::Path << 1.0 << 160;
    QTest::newRow("polygon at 0.5") << Shape::Polygon << 0.5 << 130;
}

void tst_SvgShapes::movesAlongTheMove()
{
    QFETCH(Shape, shape);
    QFETCH(double, fraction);
    QFETCH(int, expectedX);

    QSvgHandler handler;
    QSvgTinyDocument document;
    // The scale tells apart a move in the shape's units from one in device pixels; without it both
    // would land in the same place.
    auto *group = svgtest::addStyled<QSvgG>(&document, handler, {{"transform", "scale(0.5)"}});
    QSvgNode *node = addShape(group, shape, 1.0, QSvgNode::BottomUp);
    // From the centre 120 units to the right, in the shape's own units.
    style(node, handler, {{"movefrom", "100,100"}, {"moveto", "220,100"}});
    node->setMoveFraction(fraction);
    const QImage image = svgtest::render(document);
    // The centre (50, 50) in device pixels travels 60 pixels at most.
    QVERIFY(!isWhite(image, expectedX - 50, 50));
    // The shape is 25 pixels from centre to side at this scale, so probes 35 pixels away must be
    // clear on both sides.
    QVERIFY(isWhite(image, expectedX - 50 - 35, 50));
    QVERIFY(isWhite(image, expectedX - 50 + 35, 50));
    // The hit area moves with it (only shapes with a hit area).
    QVERIFY(node->contains(QPoint(expectedX - 50, 50)));
}

void tst_SvgShapes::rotatesOnlyAboveTheThreshold()
{
    // A pivot far to the right makes a tiny angle visible: 0.02 degrees about a point 10000
    // units away lifts the rectangle by 3.5 units; 0.005 degrees is not applied at all.
    const auto drawRotated = [](double degrees) {
        QSvgTinyDocument document;
        auto *rect = svgtest::add<QSvgRect>(&document, QString(), QRectF(50, 50, 100, 20));
        rect->setRotation(degrees);
        rect->setRotationCenter(QPointF(10000, 0));
        return svgtest::render(document);
    };
    const QImage still = drawRotated(0.005);
    QVERIFY(!isWhite(still, 100, 68));
    QVERIFY(isWhite(still, 100, 48));
    // The rows from 50 to 70 move up to about 46.5 to 66.5, so row 68 becomes empty and row 48 is
    // covered.
    const QImage turned = drawRotated(0.02);
    QVERIFY(isWhite(turned, 100, 68));
    QVERIFY(!isWhite(turned, 100, 48));
}

void tst_SvgShapes::rotatesAboutTheOffsetPivot()
{
    // Offset (10, 10): the pivot lies 10 right of and 10 above the centre (10, 10), at
    // (20, 0); a quarter turn there brings the square to (0..20, -20..0).
    QSvgHandler handler;
    QSvgTinyDocument document;
    // Shifts everything by (50, 50); the turned square would otherwise lie above the image, at
    // negative y.
    auto *group =
        svgtest::addStyled<QSvgG>(&document, handler, {{"transform", "translate(50, 50)"}});
    auto *square = svgtest::add<QSvgRect>(group, QString(), QRectF(0, 0, 20, 20));
    square->setRotation(90);
    square->setRotationCenter(QPointF(10, 10));
    const QImage image = svgtest::render(document);
    // After the shift the turned square covers x from 50 to 70 and y from 30 to 50. The second
    // probe is the centre of the place it would have kept without turning.
    QVERIFY(!isWhite(image, 60, 40));
    QVERIFY(isWhite(image, 60, 60));
}

void tst_SvgShapes::showsStrokeProgress()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    QPainterPath line;
    line.moveTo(0, 100);
    line.lineTo(200, 100);
    auto *path = svgtest::addStyled<QSvgPath>(
        &document, handler, {{"stroke", "black"}, {"stroke-width", "4"}, {"fill", "none"}}, line);
    // The line is 200 units long, so 0.3 ends it at x = 60, between the probes at 55 and 65.
    path->setStrokeProgress(0.3);

    svgtest::render(document);                            // the dashes show from the next paint
    QImage image = svgtest::render(document);
    QVERIFY(!isWhite(image, 10, 100));
    QVERIFY(!isWhite(image, 55, 100));
    QVERIFY(isWhite(image, 65, 100));
    QVERIFY(isWhite(image, 190, 100));

    // The extremes get their own checks: at 0 not even the start may show, and at 1 the line must
    // reach its far end. Each change is again followed by two paints, for the reason given above.
    path->setStrokeProgress(0);
    svgtest::render(document);
    image = svgtest::render(document);
    QVERIFY(isWhite(image, 10, 100));
    QVERIFY(isWhite(image, 190, 100));

    path->setStrokeProgress(1);
    svgtest::render(document);
    image = svgtest::render(document);
    QVERIFY(!isWhite(image, 10, 100));
    QVERIFY(!isWhite(image, 190, 100));
}

void tst_SvgShapes::roundsCornersByRelativeRadii()
{
    QSvgTinyDocument document;
    document.appendChild(new QSvgRect(&document, QRectF(20, 20, 100, 100), 20, 40), QString());
    // One radius of 0 is enough to keep the corners square, whatever the other one is.
    document.appendChild(new QSvgRect(&document, QRectF(20, 150, 40, 40), 0, 40), QString());
    const QImage image = svgtest::render(document);
    // One pixel inside the corner is cut away by the rounding, while the middles of the top and
    // left sides still reach the edge.
    QVERIFY(isWhite(image, 21, 21));
    QVERIFY(!isWhite(image, 70, 21));
    QVERIFY(!isWhite(image, 21, 70));
    QVERIFY(!isWhite(image, 21, 151));                    // a radius of 0 keeps corners square
}

void tst_SvgShapes::fillsPolylinesClosedAndStrokesThemOpen()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *polyline = svgtest::addStyled<QSvgPolyline>(
        &document, handler, {{"fill", "yellow"}, {"stroke", "blue"}, {"stroke-width", "4"}},
        svgtest::polygon({QPointF(20, 20), QPointF(180, 20), QPointF(180, 180)}));
    // The closing side would run from (180, 180) back to (20, 20), straight through (100, 100).
    // Blue has no red in it while yellow and white have it in full, so a high red value there
    // rules out a stroke.
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::near(image, 150, 60, Qt::yellow));  // inside the closed triangle
    QVERIFY(svgtest::near(image, 100, 20, Qt::blue));    // an outline side
    QVERIFY(image.pixelColor(100, 100).red() > 200);     // the closing side is not stroked
    // A polyline has no hit area, even where its fill is painted.
    QVERIFY(!polyline->contains(QPoint(150, 60)));
}

void tst_SvgShapes::lineWithoutWidthPaintsNothing()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    // A `QPen` of width 0 draws a line one pixel wide, so a width of 0 must be handled before it
    // gets that far.
    auto *line = svgtest::addStyled<QSvgLine>(
        &document, handler, {{"stroke", "black"}, {"stroke-width", "0"}}, QLineF(0, 50, 200, 50));
    QVERIFY(isWhite(svgtest::render(document), 100, 50));
    // The same node is styled again, which shows that the new width replaces the old one for the
    // next paint.
    style(line, handler, {{"stroke", "black"}, {"stroke-width", "3"}});
    QVERIFY(!isWhite(svgtest::render(document), 100, 50));
    QVERIFY(!line->contains(QPoint(100, 50)));
}

void tst_SvgShapes::rotatesLinesAboutTheirVerticalExtent()
{
    // A line without vertical extent turns about (0, 0), not about its midpoint (60, 10).
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *line = svgtest::addStyled<QSvgLine>(
        &document, handler, {{"stroke", "black"}, {"stroke-width", "4"}}, QLineF(40, 10, 80, 10));
    // No rotation centre is set. About its midpoint the line would still cross (60, 10), the pixel
    // probed below.
    line->setRotation(90);
    const QImage image = svgtest::render(document, QSize(200, 200));
    // (60, 10) turns to (-10, 60), off the image.
    QVERIFY(isWhite(image, 60, 10));
}

void tst_SvgShapes::drawsImagesIntoTheirBounds()
{
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    QSvgTinyDocument document;
    // Stretched to 40 by 20 without keeping the square proportions; a square fit would leave (45,
    // 25) unpainted if it were centred.
    svgtest::add<QSvgImage>(&document, QString(), picture, QRect(10, 10, 40, 20));
    // A width and height of 0 stand for the image's own size, here 4 by 4.
    auto *ownSize = svgtest::add<QSvgImage>(&document, QString(), picture, QRect(100, 100, 0, 0));
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::near(image, 45, 25, Qt::red));
    QVERIFY(isWhite(image, 45, 35));
    QCOMPARE(ownSize->localRect(), QRectF(100, 100, 4, 4));
}

void tst_SvgShapes::measuresBounds()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *rect = svgtest::add<QSvgRect>(&document, QString(), QRectF(10, 10, 20, 20));
    // Runs from lower right to upper left, so its bounds must be put in order: the corner at (10,
    // 0) and a positive size.
    auto *line = svgtest::add<QSvgLine>(&document, QString(), QLineF(30, 40, 10, 0));

    // Just something to hold a painter. The shapes measured reach beyond its 10 by 10 pixels, so
    // bounds must not be cut to the device.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    svgtest::setDefaultPaint(painter);                    // a pen without a brush: no width
    QSvgDrawStates states;
    QCOMPARE(rect->bounds(&painter, states), QRectF(10, 10, 20, 20));
    QCOMPARE(line->bounds(&painter, states), QRectF(10, 0, 20, 40));
    painter.setPen(QPen(Qt::black, 4));
    // Half of the pen's width, 2, is added on each side: 10 - 2 = 8 and 20 + 4 = 24.
    QCOMPARE(rect->bounds(&painter, states), QRectF(8, 8, 24, 24));
    painter.setPen(QPen(Qt::black, 4));
    QPen cosmetic(Qt::black, 4);
    // The width of a cosmetic pen does not follow the painter's scale, and it adds nothing to the
    // bounds.
    cosmetic.setCosmetic(true);
    painter.setPen(cosmetic);
    QCOMPARE(rect->bounds(&painter, states), QRectF(10, 10, 20, 20));
    painter.scale(2, 3);
    // Bounds are given after the painter's transform: x and width are doubled, y and height
    // tripled.
    QCOMPARE(rect->bounds(&painter, states), QRectF(20, 30, 40, 60));
}

QTEST_MAIN(tst_SvgShapes)
#include "tst_svgshapes.moc"
