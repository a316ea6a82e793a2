// Copyright (c) Vistrel developers
// Pixel probes of the painted kinds, and what texts and buttons show and with which font.
#include "pictures/tof/tofbutton.h"
#include "pictures/tof/tofcircle.h"
#include "pictures/tof/tofline.h"
#include "pictures/tof/tofpoly.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tof/tofroundrect.h"
#include "pictures/tof/toftext.h"
#include "testtext.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace {
// Three opaque colours that differ strongly, so that a probe can be compared exactly and cannot
// mistake outline for fill or background.
const QColor shapeFill(0, 0, 255);
const QColor shapeLine(255, 0, 0);
const QColor canvas(Qt::white);

/// The object painted on a white 120 x 120 image.
QImage painted(tofObject &object)
{
    // A new image has undefined contents, so it has to be filled before anything is painted on it.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(canvas);
    QPainter painter(&image);
    // Style option and widget are null, so the painting code has to manage without them.
    object.paint(&painter, nullptr, nullptr);
    return image;
}

// Fill pattern 1 paints the plain fill colour that the probes look for. The fill style is left
// alone, so an object has no level until a test sets one.
void shape(tofObject &object, float xl, float yl, float xr, float yr)
{
    object.xl = xl;
    object.yl = yl;
    object.xr = xr;
    object.yr = yr;
    object.fillColor = shapeFill;
    object.lineColor = shapeLine;
    object.fillPattern = 1;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

/// Gradients end a step away from their stop colours.
bool closeTo(const QColor &actual, const QColor &expected)
{
    constexpr int tolerance = 3;
    // A channel may be 3 off either way: for an expected 192, values from 189 to 195 pass.
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}
} // namespace

class tst_tofShapes : public QObject
{
    Q_OBJECT
private slots:
    void levelFillsFromItsSide_data();
    void levelFillsFromItsSide();
    void rectangleTruncatesItsCorners();
    void invisibleObjectsDrawNothing();
    void thinLinesAreOnePixel();
    void circleInAWideRectangleIsAnEllipse();
    void polygonFillIsClippedToTheLevel();
    void polygonStarLeavesItsCentreOpen();
    void polygonScalesItsPointsTruncated();
    void buttonIsGreyWithoutColourTable();
    void textFollowsBlinkAndConnection_data();
    void textFollowsBlinkAndConnection();
    void fontSizesAndScaling();
    void resetShowsASampleInItalics();
};

// A quarter of 100 pixels is 25. Top down that is y 10 to 35, so the probe at y 20 is filled and
// the one at y 90 is not; right to left it is x 85 to 110, which holds the probe at x 100.
void tst_tofShapes::levelFillsFromItsSide_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPoint>("filled");
    QTest::addColumn<QPoint>("empty");
    // A 100 x 100 rectangle at (10, 10) filled to a quarter.
    QTest::newRow("top down") << s("TB") << QPoint(50, 20) << QPoint(50, 90);
    QTest::newRow("left to right") << s("LR") << QPoint(20, 50) << QPoint(90, 50);
    QTest::newRow("right to left") << s("RL") << QPoint(100, 50) << QPoint(20, 50);
    QTest::newRow("bottom up") << s("BT") << QPoint(50, 100) << QPoint(50, 20);
    // The style is matched with its case: tb does not count as TB and gives the same result as BT.
    QTest::newRow("lower case tb fills upward") << s("tb") << QPoint(50, 100) << QPoint(50, 20);
}

void tst_tofShapes::levelFillsFromItsSide()
{
    QFETCH(QString, style);
    QFETCH(QPoint, filled);
    QFETCH(QPoint, empty);
    // Both kinds have to pass the same probes; these lie away from the corners, where the two
    // shapes differ.
    for (int kind : {int(tofObject::RectangleKind), int(tofObject::RoundRectKind)}) {
        std::unique_ptr<tofObject> object;
        if (kind == tofObject::RectangleKind)
            object = std::make_unique<tofRectangle>();
        else
            object = std::make_unique<tofRoundRect>();
        shape(*object, 10, 10, 110, 110);
        object->fillStyle = style;
        object->fillMinValue = 0;
        object->fillMaxValue = 4;
        object->fillLevel = 1;
        const QImage image = painted(*object);
        QCOMPARE(at(image, filled.x(), filled.y()), shapeFill);
        QCOMPARE(at(image, empty.x(), empty.y()), canvas);
        // This point lies halfway down the left edge. With the top down style the fill ends near y
        // 35, so red here shows that the outline does not follow the level.
        QCOMPARE(at(image, 10, 60), shapeLine); // the outline goes all round

        object->fillLevel = 0; // an empty level: outline only
        QCOMPARE(at(painted(*object), filled.x(), filled.y()), canvas);
        // The level is still 0 here. With minimum and maximum equal there is no share to work out,
        // and the whole shape is filled instead of left empty.
        object->fillMaxValue = 0; // no range: all filled
        QCOMPARE(at(painted(*object), empty.x(), empty.y()), shapeFill);
    }
}

void tst_tofShapes::rectangleTruncatesItsCorners()
{
    tofRectangle box;
    // The width is 20.2 less 10.9, 9.3, cut to 9. Cutting the corners first would give 20 less 10
    // and put the right outline one column further.
    shape(box, 10.9f, 10, 20.2f, 30);
    const QImage image = painted(box);
    // From x 10, 9 wide: the outline's columns are 10 and 19, nothing at 20.
    QCOMPARE(at(image, 10, 20), shapeLine);
    QCOMPARE(at(image, 19, 20), shapeLine);
    QCOMPARE(at(image, 15, 20), shapeFill);
    QCOMPARE(at(image, 21, 20), canvas);
}

void tst_tofShapes::invisibleObjectsDrawNothing()
{
    tofRectangle box;
    shape(box, 10, 10, 50, 50);
    // Colours and size are set as for a visible box, so the state alone keeps the image white.
    box.visibleState = false;
    const QImage image = painted(box);
    QCOMPARE(at(image, 10, 30), canvas);
    QCOMPARE(at(image, 30, 30), canvas);
}

void tst_tofShapes::thinLinesAreOnePixel()
{
    tofLine line;
    shape(line, 10, 50, 100, 50);
    line.lineWidth = 0;
    const QImage image = painted(line);
    // The line's own row merely has to differ from the background; the rows two above and two
    // below have to stay untouched.
    QVERIFY(at(image, 50, 50) != canvas);
    QCOMPARE(at(image, 50, 52), canvas);
    QCOMPARE(at(image, 50, 48), canvas);
}

void tst_tofShapes::circleInAWideRectangleIsAnEllipse()
{
    tofCircle circle;
    shape(circle, 10, 35, 110, 85);
    const QImage image = painted(circle);
    QCOMPARE(at(image, 60, 60), shapeFill);
    // The point lies 40 left of the centre. The half width of 50 covers it, while a circle fitted
    // into the height of 50 would reach just 25.
    QCOMPARE(at(image, 20, 60), shapeFill); // 100 wide
    QCOMPARE(at(image, 60, 30), canvas);    // 50 high
}

void tst_tofShapes::polygonFillIsClippedToTheLevel()
{
    tofPoly poly;
    shape(poly, 10, 10, 110, 110);
    // The points are in the same coordinates as the object's rectangle, not relative to its
    // corner.
    poly.points = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    poly.pointCount = 4;
    poly.fillStyle = s("TB");
    poly.fillMaxValue = 2;
    // Level 1 of 2 is one half, so the clip ends near y 60: the probe at y 30 is filled and the
    // ones at y 90 are not.
    poly.fillLevel = 1;
    QImage image = painted(poly);
    QCOMPARE(at(image, 60, 30), shapeFill);
    QCOMPARE(at(image, 60, 90), canvas);
    QCOMPARE(at(image, 10, 90), canvas); // only the upper half of the outline

    poly.fillLevel = 0; // nothing at all, not even the outline
    image = painted(poly);
    QCOMPARE(at(image, 10, 20), canvas);

    // Without a range the polygon is clipped to the object rectangle, points outside cut off.
    poly.fillLevel = 2;
    poly.fillMaxValue = 0;
    // The polygon now reaches about 10 pixels beyond the rectangle on each side. The probe at x 5
    // lies inside the polygon but outside the rectangle, so it tells whether the clip is there.
    poly.points = {{0, 0}, {119, 0}, {119, 119}, {0, 119}};
    image = painted(poly);
    QCOMPARE(at(image, 5, 60), canvas);
    QCOMPARE(at(image, 60, 60), shapeFill);
    poly.fillStyle.clear(); // no level: no clipping
    QCOMPARE(at(painted(poly), 5, 60), shapeFill);
}

void tst_tofShapes::polygonStarLeavesItsCentreOpen()
{
    tofPoly star;
    shape(star, 0, 0, 120, 120);
    // The corners are joined every second one, so the sides cross and go round the middle twice.
    // An odd-even fill leaves such a place open; a winding fill would paint it.
    star.points = {{60, 5}, {95, 110}, {5, 45}, {115, 45}, {25, 110}};
    star.pointCount = 5;
    const QImage image = painted(star);
    QCOMPARE(at(image, 60, 65), canvas);    // the pentagon in the middle
    QCOMPARE(at(image, 60, 25), shapeFill); // a point of the star
}

void tst_tofShapes::polygonScalesItsPointsTruncated()
{
    tofPoly poly;
    // Halved, 3 and 5 become 1.5 and 2.5 and are cut to 1 and 2. The -3 becomes -1.5 and is cut
    // towards zero to -1, where rounding down would give -2.
    poly.points = {{3, 5}, {-3, 7}};
    poly.pointCount = 2;
    poly.xr = 10;
    // Scaling leaves the line width alone, while the rectangle's side goes from 10 to 5.
    poly.lineWidth = 4;
    poly.scaleBy(0.5f);
    QCOMPARE(poly.points, (QVector<QPoint>{{1, 2}, {-1, 3}}));
    QCOMPARE(poly.xr, 5.0f);
    QCOMPARE(poly.lineWidth, 4);
    // A polygon without points has to paint nothing and must not fail.
    tofPoly empty;
    QCOMPARE(at(painted(empty), 0, 0), canvas);
}

void tst_tofShapes::buttonIsGreyWithoutColourTable()
{
    tofButton button;
    button.xl = 10;
    button.yl = 10;
    button.xr = 110;
    button.yr = 60;
    // These colours are set so that the grey face and black edge below prove they are ignored.
    button.fillColor = shapeFill;
    button.lineColor = shapeLine;
    QImage image = painted(button);
    QCOMPARE(at(image, 10, 30), QColor(0, 0, 0));
    QVERIFY(closeTo(at(image, 60, 35), QColor(192, 192, 192))); // the face's middle
    QVERIFY(at(image, 60, 12).lightness() > 192);               // lighter towards the edges

    // With the flag set, the two table colours take over for face and edge.
    button.hasColorTable = true;
    button.tableFillColor = shapeFill;
    button.tableLineColor = shapeLine;
    image = painted(button);
    QCOMPARE(at(image, 10, 30), shapeLine);
    QVERIFY(closeTo(at(image, 60, 35), shapeFill));
}

void tst_tofShapes::textFollowsBlinkAndConnection_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("connection");
    QTest::addColumn<bool>("blinkPhase");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("italic");
    QTest::newRow("fixed text upright without connection")
        << false << 0 << false << s("Label") << false;
    // The connection state decides the slant of a live text: 0, 1, 4 and 5 give italics, 2, 3 and
    // 6 upright letters.
    for (int state : {0, 1, 4, 5})
        QTest::addRow("live in italics at %d", state) << true << state << false << s("1.5") << true;
    for (int state : {2, 3, 6})
        QTest::addRow("live upright at %d", state) << true << state << false << s("1.5") << false;
    // In the blink phase the second text is shown instead of the live value, not beside it.
    QTest::newRow("second text in the blink phase") << true << 3 << true << s("Alarm") << false;
}

void tst_tofShapes::textFollowsBlinkAndConnection()
{
    QFETCH(bool, live);
    QFETCH(int, connection);
    QFETCH(bool, blinkPhase);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    tofText text;
    text.text = s("Label");
    // The string source makes the text live; without one the fixed label is shown.
    if (live)
        text.stringSource = s("@A");
    // Set in the fixed row too, which shows that a text without a source does not pick up a value
    // left in it.
    text.valueText = s("1.5");
    text.secondText = s("Alarm");
    text.hasSecondText = true;
    text.setActiveConnection(qint16(connection));
    text.blinkPhase = blinkPhase;
    QCOMPARE(text.shownText(), shown);
    QCOMPARE(text.paintFont().italic(), italic);
}

void tst_tofShapes::fontSizesAndScaling()
{
    tofText text;
    tofButton button;
    text.fontSize = 14;
    button.fontSize = 14;
    // The same font size of 14 gives 10 pixels in a text and 11 in a button, so the two
    // conversions must not be merged.
    QCOMPARE(text.paintFont().pixelSize(), 10);
    QCOMPARE(button.paintFont().pixelSize(), 11);
    text.scaleBy(2);
    QCOMPARE(text.fontSize, 28);
    text.fontSize = 1;
    // Qt does not accept a pixel size of 0, so even the smallest font size must not be reduced to
    // it.
    QVERIFY(text.paintFont().pixelSize() != 0);

    // A text without a second text and without blink never blinks.
    text.hasSecondText = false;
    // The result tells whether there was anything to blink; the phase is switched on by the later
    // call, once a second text exists.
    QVERIFY(!text.toggleBlink());
    text.hasSecondText = true;
    QVERIFY(text.toggleBlink());
    QVERIFY(text.blinkPhase);
}

void tst_tofShapes::resetShowsASampleInItalics()
{
    tofText text;
    text.stringSource = s("@A");
    text.alfanumeric = 1;
    text.characters = 5;
    text.resetDynamicState();
    // The sample is as long as the character count, here five letters.
    QCOMPARE(text.valueText, s("AaBbC"));
    QCOMPARE(text.italic, 1);
    // A count of 0 gives an empty sample; the text must not keep the one from the reset before.
    text.characters = 0;
    text.resetDynamicState();
    QCOMPARE(text.valueText, QString());
    // This setting shows a time pattern, and the negative count does not shorten it.
    text.alfanumeric = 2;
    text.characters = -1;
    text.resetDynamicState();
    QCOMPARE(text.valueText, s("HH:MM:SS"));
}

QTEST_MAIN(tst_tofShapes)
#include "tst_tofshapes.moc"
