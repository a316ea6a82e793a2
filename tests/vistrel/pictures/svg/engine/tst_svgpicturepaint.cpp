// Copyright (c) Vistrel developers
// Small pictures drawn as SVG writes them: gradients, faded groups, the colour a `use` passes
// on, and text outlines and character positions, checked by pixel at known points.
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgrenderer.h"

#include <QTest>
#include <QWidget>

using namespace vsvg;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
// The keyword green in SVG is half as bright as Qt::green, so the value is spelled out.
const QColor green(0, 128, 0);

// Without a view box one unit of the picture is one pixel when it is drawn at its own size, which
// lets the tests name pixels by the coordinates written in the body. The second namespace is
// needed for the links in the bodies.
QByteArray paintPicture(const QByteArray &body, int width = 200, int height = 100)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='" +
           QByteArray::number(width) + "' height='" + QByteArray::number(height) + "'>" + body +
           "</svg>";
}

// The default size equals that of paintPicture(). A test that asks for a picture of another size
// has to pass the same size here, or its points no longer match the coordinates in the SVG.
QImage drawn(const QByteArray &bytes, const QSize &size = QSize(200, 100))
{
    QSvgRenderer renderer(bytes);
    return svgtest::renderPicture(renderer, size);
}

// Between the stops the colour at fraction t is (255 (1 - t), 0, 255 t). The mixed colours
// expected in the tables below follow from that.
const QByteArray redToBlue =
    "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>";

// A square of 100 in the picture's top left corner, filled with the gradient `g`.
QByteArray gradientSquare(const QByteArray &gradients)
{
    // The square is half as wide as the picture, so fractions of its box and fractions of the
    // viewport give different places along x, and a mix-up of the two shows.
    return paintPicture("<defs>" + gradients +
                        "</defs>"
                        "<rect width='100' height='100' fill='url(#g)'/>");
}

// Meant for black on white with soft edges. A pixel covered to 40 % has the value 153 and counts;
// one covered to 30 % has 178 and does not.
bool isInk(QRgb pixel)
{
    return qRed(pixel) < 160 || qGreen(pixel) < 160 || qBlue(pixel) < 160;
}

bool hasInk(const QImage &image, const QRect &area)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence the inclusive
    // comparisons. The area has to lie within the image, as pixel() has no value to give outside
    // it.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

int countReddish(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Red over white keeps its red at 255 while green and blue fall with the coverage.
            // Below 110 means a pixel covered to more than about 57 %, so white paper and faint
            // edges are left out.
            if (pixel.red() > 150 && pixel.green() < 110 && pixel.blue() < 110)
                ++count;
        }
    }
    return count;
}

// A widget that shows a picture the way the picture window's viewer does.
class PictureView : public QWidget
{
public:
    PictureView(const QByteArray &bytes, QWidget *parent)
        : QWidget(parent)
        , renderer(bytes)
    {}
    // Open to the test, which looks up nodes in its document and changes them between two paints.
    QSvgRenderer renderer;

protected:
    // Draws the whole picture whatever part is asked for. Qt clips the painter to the region that
    // is to be repainted.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        renderer.render(&painter);
    }
};

} // namespace

// The slots ending in _data fill a table, and the slot of the same name without the suffix runs
// once for each row. Most checks load a picture, draw it and compare single pixels with the colour
// worked out by hand.
class tst_SvgPicturePaint : public QObject
{
    Q_OBJECT
private slots:
    void gradientsFillAsWritten_data();
    void gradientsFillAsWritten();
    void fadedContentIsCompositedOnce_data();
    void fadedContentIsCompositedOnce();
    void fadedGroupKeepsHitTestsAndRepaintsInPart();
    void useColorReachesCurrentColor_data();
    void useColorReachesCurrentColor();
    void textWithoutFillShowsOnlyItsOutline();
    void textListsPlaceCharacters_data();
    void textListsPlaceCharacters();
};

// Each row holds a picture, a pixel and the colour expected there. The pixels are chosen where a
// wrong reading of the gradient would in most cases give a clearly different colour.
void tst_SvgPicturePaint::gradientsFillAsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");

    // Nothing written: centre and focus in the middle of the box, radius half of it; the same
    // through a gradient that only links to it.
    const QByteArray plain = "<radialGradient id='g'>" + redToBlue + "</radialGradient>";
    const QByteArray linked = "<radialGradient id='base'>" + redToBlue +
                              "</radialGradient><radialGradient id='g' xlink:href='#base'/>";
    for (const auto &[name, gradients] : {std::pair("radial defaults", plain),
                                          std::pair("radial defaults through a link", linked)}) {
        const QByteArray bytes = gradientSquare(gradients);
        // A byte array lets the endings be joined on with a plus. Qt Test copies the finished row
        // name, so the temporary may go at the end of the statement.
        const QByteArray tag(name);
        QTest::newRow(tag + ", centre") << bytes << QPoint(50, 50) << red;
        // The corner is about 68 from the centre and the radius is 50, so the gradient has run out
        // and its last colour goes on.
        QTest::newRow(tag + ", top left") << bytes << QPoint(2, 2) << blue;
        QTest::newRow(tag + ", bottom right") << bytes << QPoint(97, 97) << blue;
        // Half way out the colour is half way too.
        QTest::newRow(tag + ", half way") << bytes << QPoint(75, 50) << QColor(128, 0, 128);
    }

    // Written out, these are the values that the rows above leave to the defaults, so the same
    // points get the same colours.
    const QByteArray percentages = gradientSquare(
        "<radialGradient id='g' cx='50%' cy='50%' r='50%'>" + redToBlue + "</radialGradient>");
    QTest::newRow("radial percentages, centre") << percentages << QPoint(50, 50) << red;
    QTest::newRow("radial percentages, corner") << percentages << QPoint(2, 2) << blue;
    // The centre is left out and stays in the middle. The first stop is found at the focus, here
    // (20, 20), which lies about 42 from the centre and so still inside the circle of 50.
    QTest::newRow("focus in percent")
        << gradientSquare("<radialGradient id='g' r='50%' fx='20%' fy='20%'>" + redToBlue +
                          "</radialGradient>")
        << QPoint(20, 20) << red;
    // Without extent a gradient paints its last stop's colour.
    QTest::newRow("radial r 0") << gradientSquare("<radialGradient id='g' r='0'>" + redToBlue +
                                                  "</radialGradient>")
                                << QPoint(50, 50) << blue;
    // The point lies to the left of the place where both ends meet. Continuing the first stop to
    // that side would give red, so blue shows that the last stop fills the whole square.
    QTest::newRow("linear of no length")
        << gradientSquare("<linearGradient id='g' x1='0.3' x2='0.3'>" + redToBlue +
                          "</linearGradient>")
        << QPoint(10, 50) << blue;

    // What a linking gradient leaves out comes from the one it links to, before or after it.
    const QByteArray vertical =
        "<linearGradient id='base' x1='0' y1='0' x2='0' y2='1'>" + redToBlue + "</linearGradient>";
    // The linked gradient runs from top to bottom. With the default direction, left to right, the
    // point at the top right would be blue; red shows that the direction came along with the
    // stops.
    QTest::newRow("coordinates through a link")
        << gradientSquare(vertical + "<linearGradient id='g' xlink:href='#base'/>") << QPoint(98, 1)
        << red;
    // Here the link names a gradient that has not been read yet when the link is met, so it can be
    // settled only later.
    QTest::newRow("coordinates through a later link")
        << gradientSquare("<linearGradient id='g' xlink:href='#base'/>" + vertical) << QPoint(98, 1)
        << red;
    // The last gradient sets both x values itself and takes y 0 to 1 from two links away. It still
    // runs downwards, now along the right edge, and the colour does not change across, so the
    // bottom is blue.
    QTest::newRow("chained links")
        << gradientSquare(vertical + "<linearGradient id='mid' xlink:href='#base'/>" +
                          "<linearGradient id='g' xlink:href='#mid' x1='1' x2='1'/>")
        << QPoint(50, 98) << blue;
    // Neither of the first two can be settled until the third has been read, and the second
    // depends on the first as well.
    QTest::newRow("chain waiting for a later link")
        << gradientSquare("<linearGradient id='mid' xlink:href='#base'/>"
                          "<linearGradient id='g' xlink:href='#mid'/>" +
                          vertical)
        << QPoint(98, 1) << red;
    // The lengths make sense only with the units they were written for. Taken as fractions of the
    // box, a centre of 20 would lie at 2000, far outside, and (20, 20) would not be red.
    const QByteArray userCentre = "<radialGradient id='base' gradientUnits='userSpaceOnUse' "
                                  "cx='20' cy='20' r='20'>" +
                                  redToBlue + "</radialGradient>";
    QTest::newRow("units through a link, centre")
        << gradientSquare(userCentre + "<radialGradient id='g' xlink:href='#base'/>")
        << QPoint(20, 20) << red;
    // The point is about 56 from the centre with a radius of 20, well past the last stop.
    QTest::newRow("units through a link, far")
        << gradientSquare(userCentre + "<radialGradient id='g' xlink:href='#base'/>")
        << QPoint(60, 60) << blue;
    // Direction and units still come from the link, but the stops are not mixed: with the linked
    // ones the bottom would be blue.
    QTest::newRow("own stops replace linked ones")
        << gradientSquare(vertical + "<linearGradient id='g' xlink:href='#base'>"
                                     "<stop offset='0' stop-color='green'/><stop offset='1' "
                                     "stop-color='green'/></linearGradient>")
        << QPoint(50, 98) << green;
    // Reflected four times across the box: at 0.455 the gradient runs back at 0.18.
    QTest::newRow("spread through a link")
        << gradientSquare("<linearGradient id='base' x2='0.25' spreadMethod='reflect'>" +
                          redToBlue +
                          "</linearGradient>"
                          "<linearGradient id='g' xlink:href='#base'/>")
        << QPoint(45, 50) << QColor(209, 0, 46);

    // In user space, coordinates left out and percentages are of the viewport (200 by 100).
    QTest::newRow("user space defaults")
        << gradientSquare("<linearGradient id='g' gradientUnits='userSpaceOnUse'>" + redToBlue +
                          "</linearGradient>")
        << QPoint(50, 50) << QColor(191, 0, 64);
    // The centre is 25 % of 200 and 50 % of 100, so (50, 50). The radius is neither a quarter of
    // the width, 50, nor of the height, 25, and the rows below are placed to tell: with 50 the
    // point (95, 50) would not be fully blue, with 25 the point (50, 85) would be.
    const QByteArray userPercent =
        gradientSquare("<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='25%' cy='50%' "
                       "r='25%'>" +
                       redToBlue + "</radialGradient>");
    QTest::newRow("user space percentages, centre") << userPercent << QPoint(50, 50) << red;
    // The radius is 25 % of the normalised diagonal, 39.5.
    QTest::newRow("user space percentages, inside")
        << userPercent << QPoint(50, 85) << QColor(23, 0, 232);
    QTest::newRow("user space percentages, outside") << userPercent << QPoint(95, 50) << blue;
}

void tst_SvgPicturePaint::gradientsFillAsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    const QImage image = drawn(bytes);
    // A difference of 10 is allowed because a pixel is coloured for its middle, half a unit off
    // the written point, and because of rounding. On failure the message shows the colour that was
    // found.
    QVERIFY2(svgtest::near(image, point.x(), point.y(), expected, 10),
             qPrintable(image.pixelColor(point).name()));
}

void tst_SvgPicturePaint::fadedContentIsCompositedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Red and blue squares overlap at (50, 50); at half opacity the blue hides the red as it
    // would unfaded.
    const QByteArray squares = "<rect x='10' y='10' width='60' height='60' fill='red'/>"
                               "<rect x='40' y='40' width='50' height='50' fill='blue'/>";
    // The same two squares are faded in four ways: by the group itself, by a use, by a group
    // inside an opaque one and by a nested picture. The pixels expected are the same for all of
    // them.
    QTest::newRow("group") << paintPicture("<g opacity='0.5'>" + squares + "</g>");
    QTest::newRow("use of a group") << paintPicture("<defs><g id='pair'>" + squares +
                                                    "</g></defs>"
                                                    "<use xlink:href='#pair' opacity='0.5'/>");
    QTest::newRow("group in an opaque group")
        << paintPicture("<g><g opacity='0.5'>" + squares + "</g></g>");
    QTest::newRow("nested picture")
        << paintPicture("<svg width='200' height='100' opacity='0.5'>" + squares + "</svg>");
}

void tst_SvgPicturePaint::fadedContentIsCompositedOnce()
{
    QFETCH(QByteArray, bytes);
    const QImage image = drawn(bytes);
    const QColor halfBlue(128, 128, 255);
    // Half blue over white is (128, 128, 255). Were the squares faded one by one, the red would
    // first leave (255, 128, 128) and the blue over it about (128, 64, 192), so the overlap gives
    // the difference away.
    QVERIFY2(svgtest::near(image, 50, 50, halfBlue), qPrintable(image.pixelColor(50, 50).name()));
    // This point lies on the blue square alone and the next one on the red alone, where both ways
    // of fading agree.
    QVERIFY(svgtest::near(image, 80, 80, halfBlue));
    QVERIFY(svgtest::near(image, 20, 20, QColor(255, 128, 128)));

    // On a device of two pixels to the unit the layer has as many.
    QImage dense(400, 200, QImage::Format_ARGB32_Premultiplied);
    dense.setDevicePixelRatio(2);
    dense.fill(Qt::white);
    QSvgRenderer renderer(bytes);
    {
        QPainter painter(&dense);
        svgtest::setDefaultPaint(painter);
        // Drawn through the document itself onto a prepared image, because the painter has to
        // start from the pixel ratio of that image. The block ends the painter before the pixels
        // are read.
        renderer.document()->draw(&painter, renderer.document()->states());
    }
    QVERIFY2(svgtest::near(dense, 100, 100, halfBlue),
             qPrintable(dense.pixelColor(100, 100).name()));
    // Pixel 179 is the last one of the blue square, which ends at 90 units, and pixel 21 is next
    // to the first one of the red, which begins at 10. Both have their full colour, so the edges
    // are not smeared by a coarser layer.
    QVERIFY(svgtest::near(dense, 179, 179, halfBlue));
    QVERIFY(svgtest::near(dense, 21, 21, QColor(255, 128, 128)));
}

// The shapes of a faded group record their areas in the device's pixels, so that hit tests and
// the repaint of a changed shape work as in an opaque group; a repaint of part of a window
// draws the layer's part as the whole window would.
void tst_SvgPicturePaint::fadedGroupKeepsHitTestsAndRepaintsInPart()
{
    const QByteArray bytes = paintPicture(
        "<g id='faded' opacity='0.5' actions='open'>"
        "<rect x='10' y='10' width='60' height='60' fill='red'/>"
        "<rect id='live' x='40' y='40' width='50' height='50' fill='blue' actions='set'/>"
        "</g><rect x='150' y='10' width='20' height='20' fill='green'/>");
    // The view sits at (30, 20) inside a larger window, so that coordinates of the view and of the
    // window differ and a mix-up of the two would show. The window, as parent, deletes the view.
    QWidget window;
    window.resize(260, 150);
    auto *view = new PictureView(bytes, &window);
    view->setGeometry(30, 20, 200, 100);
    // Grabbing paints the window without showing it. It also records the areas in the nodes, so it
    // has to come before the hit tests, and it gives the picture of the old state.
    const QImage before = window.grab().toImage();

    const QSvgTinyDocument *document = view->renderer.document();
    QSvgNode *live = document->namedNode(QStringLiteral("live"));
    // The point lies on the blue square, which has actions of its own, yet the answer is the group
    // around it.
    QCOMPARE(document->actionNodeAt(QPoint(60, 60)), document->namedNode(QStringLiteral("faded")));
    // The covered area has a margin of one pixel on each side for soft edges. Taken off, it leaves
    // the square as written, in coordinates of the view.
    QCOMPARE(live->coveredDeviceRect().toAlignedRect().adjusted(1, 1, -1, -1),
             QRect(40, 40, 50, 50));

    // The live colour changes; only the shape's area is painted again.
    live->styleSet().fill->setPaintColor(Qt::yellow);
    // The recorded area counts from the corner of the view, while the region for the window counts
    // from that of the window.
    const QRegion changed(live->coveredDeviceRect().toAlignedRect().translated(view->pos()));
    QImage partly = before.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The region's corner goes to the offset given.
    const QPoint corner = changed.boundingRect().topLeft();
    // The image still holds the old picture, and only the region is painted over. It can equal a
    // full repaint only if the region covers all that changed and the layer drew its part in the
    // right place.
    window.render(&partly, corner, changed);
    // Through a painter the window is drawn on, as a print or a capture draws it.
    QImage shared = before.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&shared);
        window.render(&painter, corner, changed);
    }
    // Images of different formats are never equal in Qt, so the full repaint is brought to the
    // format of the other two first.
    const QImage whole = window.grab().toImage().convertToFormat(partly.format());
    QCOMPARE(partly, whole);
    QCOMPARE(shared, whole);
    // The numbers are the place of the view in the window plus the point in the picture. The first
    // point has yellow alone; in the second yellow lies over red, which must not shine through.
    QVERIFY(svgtest::near(whole, 30 + 80, 20 + 80, QColor(255, 255, 128)));
    QVERIFY(svgtest::near(whole, 30 + 50, 20 + 50, QColor(255, 255, 128)));
}

void tst_SvgPicturePaint::useColorReachesCurrentColor_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("expected");
    // Has no colour of its own, so what it shows is the colour that reaches it from around the
    // use. Its middle, (20, 20), is where the rows are checked.
    const QByteArray square = "<rect id='s' width='40' height='40' fill='currentColor'/>";
    QTest::newRow("use's colour") << paintPicture("<defs>" + square +
                                                  "</defs><use xlink:href='#s' color='green'/>")
                                  << green;
    QTest::newRow("colour around the use")
        << paintPicture("<defs>" + square + "</defs><g color='green'><use xlink:href='#s'/></g>")
        << green;
    // The outline is 40 wide and reaches 20 to each side of the edges, so from the edge at 5
    // inwards to 25. The middle is therefore covered although nothing is filled.
    QTest::newRow("outline")
        << paintPicture("<defs><rect id='s' x='5' y='5' width='30' height='30' fill='none' "
                        "stroke='currentColor' stroke-width='40'/></defs>"
                        "<use xlink:href='#s' color='green'/>")
        << green;
    // A used element inherits from the use and not from the place where it is defined, so the red
    // around it in the defs does not count.
    QTest::newRow("colour outside the used element gives way")
        << paintPicture("<defs color='red'>" + square +
                        "</defs>"
                        "<use xlink:href='#s' color='green'/>")
        << green;
    // The red stands on the group that is used, between the use and the square, and is nearer to
    // the square than the green.
    QTest::newRow("colour inside the used element stays")
        << paintPicture("<defs><g id='g' color='red'>" + square +
                        "</g></defs>"
                        "<use xlink:href='#g' color='green'/>")
        << red;
    // The colour has to pass through two links: from the outer use into the group, and from the
    // use in there on to the square.
    QTest::newRow("use inside a used group")
        << paintPicture("<defs>" + square +
                        "<g id='pair'><use xlink:href='#s'/></g></defs>"
                        "<use xlink:href='#pair' color='green'/>")
        << green;
    // With no colour given anywhere, black is what currentColor comes down to.
    QTest::newRow("no colour at all") << paintPicture("<defs>" + square +
                                                      "</defs>"
                                                      "<use xlink:href='#s'/>")
                                      << QColor(Qt::black);
}

void tst_SvgPicturePaint::useColorReachesCurrentColor()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, expected);
    const QImage image = drawn(bytes);
    QVERIFY2(svgtest::near(image, 20, 20, expected), qPrintable(image.pixelColor(20, 20).name()));
}

void tst_SvgPicturePaint::textWithoutFillShowsOnlyItsOutline()
{
    // The three drawings differ in their paint attributes alone, so the counts can be compared
    // with each other.
    const auto text = [](const QByteArray &paint) {
        return drawn(paintPicture("<text x='10' y='80' font-family='DejaVu Sans' "
                                  "font-size='70' font-weight='bold' " +
                                  paint + ">MW</text>"));
    };
    const int filled = countReddish(text("fill='red'"));
    const int outlined = countReddish(text("fill='none' stroke='red' stroke-width='1'"));
    // If nothing were drawn at all, the comparison with half of it would say nothing.
    QVERIFY(filled > 0);
    // A thin line around bold letters covers far less than the letters do. A text filled in spite
    // of the none would come near the full count; the message gives both numbers.
    QVERIFY2(outlined > 0 && outlined < filled / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(outlined).arg(filled)));
    QCOMPARE(countReddish(text("fill='none'")), 0);
}

void tst_SvgPicturePaint::textListsPlaceCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<QRect>("blank");
    // "AB" of 20 pixels; A alone reaches x = 24 from x = 10.
    const QRect beforeB(40, 0, 150, 100);
    QTest::newRow("x list") << QByteArray("<text x='10 200' y='40'>AB</text>")
                            << QRect(198, 20, 20, 25) << beforeB;
    // The second value is added to where B would stand anyway. A ends near 24, so B begins near
    // 174, and the space between, x 40 to 164, has to stay empty.
    QTest::newRow("dx list") << QByteArray("<text x='10' dx='0 150' y='40'>AB</text>")
                             << QRect(170, 20, 30, 25) << QRect(40, 0, 125, 100);
    // B moves down to a baseline of 90 but keeps its x right after A. The blank area lies below
    // the baseline of A and above the top of B.
    QTest::newRow("y list") << QByteArray("<text x='10' y='30 90'>AB</text>")
                            << QRect(20, 72, 20, 20) << QRect(20, 35, 30, 30);
    // The step of 60 from the baseline at 30 ends at 90 as well, so the areas are those of the row
    // before.
    QTest::newRow("dy list") << QByteArray("<text x='10' y='30' dy='0 60'>AB</text>")
                             << QRect(20, 72, 20, 20) << QRect(20, 35, 30, 30);
    // The start of a span moves its first character just as a second entry in the list does, hence
    // the same areas.
    QTest::newRow("span x") << QByteArray("<text x='10' y='40'>A<tspan x='200'>B</tspan></text>")
                            << QRect(198, 20, 20, 25) << beforeB;
    QTest::newRow("span dy") << QByteArray("<text x='10' y='30'>A<tspan dy='60'>B</tspan></text>")
                             << QRect(20, 72, 20, 20) << QRect(20, 35, 30, 30);
    // Each chunk that starts at an x of its own ends there.
    QTest::newRow("anchored chunks")
        << QByteArray("<text x='60 250' y='40' text-anchor='end'>AB</text>")
        << QRect(230, 20, 19, 25) << QRect(62, 0, 160, 100);
}

void tst_SvgPicturePaint::textListsPlaceCharacters()
{
    QFETCH(QByteArray, text);
    QFETCH(QRect, inked);
    QFETCH(QRect, blank);
    // Gives all rows the same font and size, which the areas were measured for. The pattern begins
    // with the bracket and ends with a space, so spans do not match it; they inherit the font from
    // the text.
    text.replace("<text ", "<text font-family='DejaVu Sans' font-size='20' ");
    // Wider than the default, as one row places a character at 250. The picture and the image get
    // the same size.
    const QImage image = drawn(paintPicture(text, 300, 100), QSize(300, 100));
    QVERIFY(hasInk(image, inked));
    // Ink in the right place is not enough: the blank area shows that B was not also drawn, or
    // left, next to A.
    QVERIFY(!hasInk(image, blank));
}

// The window test needs the widget application, which this main creates in a program built with Qt
// Widgets. The moc output has to follow because the test class stands in this source file.
QTEST_MAIN(tst_SvgPicturePaint)
#include "tst_svgpicturepaint.moc"
