// Copyright (c) Vistrel developers
// Our engine against QtSvg: the fixture pictures drawn by both must look alike.
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgrenderer.h"
#include "testimages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

namespace {

// A pixel differs when one of its channels differs by more than this.
constexpr int channelTolerance = 32;
// Share of differing pixels a fixture may have; text glyph edges may fall differently.
constexpr double shapeShare = 0.005;
constexpr double textShare = 0.02;

// An unreadable file comes back as an empty array, just like an empty one, so a caller has to look
// at the bytes before it blames a renderer. SVG_FIXTURES must be a string literal, because the
// compiler joins it with the slash.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(SVG_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both images must have the same size, since the loops take their bounds from `ours` alone and
// index `reference` with them. Neither may be empty, as the count is divided by the area.
double differingShare(const QImage &ours, const QImage &reference)
{
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y) {
        // The rows are read as raw QRgb values, so both images must store 32 bits per pixel. The
        // channels are compared as stored, with no conversion between formats.
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            // A pixel counts once, however many of its channels differ. A difference of 32 still
            // passes and 33 counts.
            if (qAbs(qRed(a[x]) - qRed(b[x])) > channelTolerance ||
                qAbs(qGreen(a[x]) - qGreen(b[x])) > channelTolerance ||
                qAbs(qBlue(a[x]) - qBlue(b[x])) > channelTolerance ||
                qAbs(qAlpha(a[x]) - qAlpha(b[x])) > channelTolerance)
                ++differing;
        }
    }
    // The area is multiplied as double, so a large image cannot overflow int. For example, 60
    // differing pixels of 200 by 150 give 0.002.
    return double(differing) / (double(ours.width()) * ours.height());
}

} // namespace

// Qt Test calls a slot ending in `_data` to fill a table and then runs the slot of the same name
// without the ending once per row, so the two names must stay in step. The last two slots have no
// table and run once.
class tst_SvgReference : public QObject
{
    Q_OBJECT
private slots:
    void drawsAsQtSvgDoes_data();
    void drawsAsQtSvgDoes();
    void drawsAtLeastWhatQtSvgDraws_data();
    void drawsAtLeastWhatQtSvgDraws();
    void gradientsDrawAsQtSvgDoes_data();
    void gradientsDrawAsQtSvgDoes();
    void radialGradientTurnsInItsBox();
    void nestedPictureDrawsInPlace();
};

void tst_SvgReference::drawsAsQtSvgDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // empty: the picture's own size
    QTest::addColumn<double>("allowed");
    // The second value ends up in the `allowed` column. The text fixtures get the wider share, the
    // others the narrow one.
    const QList<std::pair<const char *, double>> fixtures = {
        {"shapes.svg", shapeShare},     {"arcs.svg", shapeShare},
        {"transforms.svg", shapeShare}, {"gradients.svg", shapeShare},
        {"strokes.svg", shapeShare},    {"usedefs.svg", shapeShare},
        {"viewbox-px.svg", shapeShare}, {"viewbox-pt.svg", shapeShare},
        {"aspect.svg", shapeShare},     {"text.svg", textShare},
        {"text-linefeed.svg", textShare},
    };
    for (const auto &entry : fixtures) {
        const QString name = QString::fromLatin1(entry.first);
        QTest::newRow(qPrintable(name + QStringLiteral(" own size")))
            << name << QSize() << entry.second;
        // The second row of each fixture forces a size of its own, so the drawing is also compared
        // away from the picture's natural scale.
        QTest::newRow(qPrintable(name + QStringLiteral(" 347x211")))
            << name << QSize(347, 211) << entry.second;
    }
}

void tst_SvgReference::drawsAsQtSvgDoes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, allowed);
    const QByteArray bytes = fixture(name);
    // A missing fixture stops here, before it can show up as an invalid picture in both renderers.
    QVERIFY(!bytes.isEmpty());
    ::QSvgRenderer reference(bytes);
    vsvg::QSvgRenderer ours(bytes);
    QVERIFY(reference.isValid());
    QVERIFY(ours.isValid());
    // This also matters for the rows without a size: the reference's default size is used below to
    // draw both pictures.
    QCOMPARE(ours.defaultSize(), reference.defaultSize());
    // A default-constructed QSize is -1 by -1, which counts as empty. QFETCH made `size` a local
    // variable, so it can be replaced here.
    if (size.isEmpty())
        size = reference.defaultSize();

    const QImage expected = svgtest::renderPicture(reference, size);
    const QImage actual = svgtest::renderPicture(ours, size);
    const double share = differingShare(actual, expected);
    // The images are written before the check below, because a failing QVERIFY2 leaves the
    // function at once. Setting the variable, even to nothing, writes them for passing rows too.
    if (share > allowed || qEnvironmentVariableIsSet("SVG_REFERENCE_IMAGES")) {
        // The width keeps the two rows of a fixture apart: shapes.svg drawn 347 wide is saved as
        // shapes-347-ours.png and shapes-347-qtsvg.png.
        const QString base = QDir::temp().filePath(QFileInfo(name).baseName() + QLatin1Char('-') +
                                                   QString::number(size.width()));
        actual.save(base + QStringLiteral("-ours.png"));
        expected.save(base + QStringLiteral("-qtsvg.png"));
        qInfo("%s: %.2f %% of the pixels differ; images in %s-*.png", qPrintable(name), share * 100,
              qPrintable(base));
    }
    QVERIFY2(share <= allowed,
             qPrintable(QString::number(share * 100, 'f', 2) + QStringLiteral(" % differ")));
}

// Pictures that SVG 1.1 draws one way: where QtSvg paints, ours paints alike; `drawn` says
// whether the picture shows anything at all.
void tst_SvgReference::drawsAtLeastWhatQtSvgDraws_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drawn");
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(QColor(0x22, 0x66, 0x22));
    // The tile travels inside the picture as a data URL, so the row needs no file beside it.
    const QByteArray tileReference = "data:image/png;base64," + pngBytes(tile).toBase64();

    // If the rule were dropped, the rectangle would still be drawn, but in the default black, so
    // `drawn` alone would not notice. The comparison of colours does.
    QTest::newRow("style without a type")
        << QByteArray("<style>rect { fill: #3366cc }</style>"
                      "<rect x='20' y='20' width='160' height='110'/>")
        << true;
    // A flag is a single digit, so `1180` reads as large-arc 1, sweep 1 and x 80, followed by y 0.
    // Read as one number, it would leave the arc short of arguments.
    QTest::newRow("arc flags without separators")
        << QByteArray("<path d='M 40 100 a60 60 0 1180 0 z' fill='#226622'/>") << true;
    // Scaled by 20, the image's box is 90 by 70 pixels. Rounding the width of 4.5 to 4 or 5 before
    // scaling would make it 80 or 100.
    QTest::newRow("fractional image size")
        << QByteArray("<g transform='scale(20)'><image x='1' y='1' width='4.5' height='3.5' "
                      "xlink:href='" + tileReference + "'/></g>")
        << true;
    // The broken length costs the rectangle, not the picture: both renderers must still call the
    // document valid, and ours must leave the page blank.
    QTest::newRow("rect width no length")
        << QByteArray("<rect x='20' y='20' width='44mmx' height='50' fill='red'/>") << false;
    QTest::newRow("rect negative width")
        << QByteArray("<rect x='20' y='20' width='-40' height='50' fill='red'/>") << false;
    QTest::newRow("rect negative height")
        << QByteArray("<rect x='20' y='20' width='40' height='-50' fill='red'/>") << false;
}

void tst_SvgReference::drawsAtLeastWhatQtSvgDraws()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, drawn);
    // The view box has the same size as the image drawn below, so one unit of `body` is one pixel.
    const QByteArray bytes = "<svg xmlns='http://www.w3.org/2000/svg' "
                             "xmlns:xlink='http://www.w3.org/1999/xlink' width='200' "
                             "height='150' viewBox='0 0 200 150'>" +
                             body + "</svg>";
    ::QSvgRenderer reference(bytes);
    vsvg::QSvgRenderer ours(bytes);
    QVERIFY(reference.isValid());
    QVERIFY(ours.isValid());
    const QSize size(200, 150);
    const QImage expected = svgtest::renderPicture(reference, size);
    const QImage actual = svgtest::renderPicture(ours, size);
    // This stands for a picture with nothing in it, and relies on renderPicture painting on white.
    // QImage's comparison also looks at the format, so the format here has to match the rendered
    // one.
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    // The comparison is exact: a single pixel off white counts as drawn.
    QCOMPARE(actual != blank, drawn);
    // Only the pixels QtSvg paints are compared.
    QImage where = actual;
    // Where QtSvg left white, the copy is made white as well, so whatever ours paints there is not
    // held against it. The other way round still counts: a pixel that QtSvg paints and ours leaves
    // white is a difference.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (expected.pixel(x, y) == blank.pixel(x, y))
                where.setPixel(x, y, blank.pixel(x, y));
        }
    }
    // The share is still taken of all 30000 pixels, not of the painted ones, so a small shape has
    // to go wrong over about 150 pixels to fail.
    const double share = differingShare(where, expected);
    if (share > shapeShare) {
        const QString base = QDir::temp().filePath(
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        // The unmasked image is saved, so it also shows what ours painted beyond QtSvg.
        actual.save(base + QStringLiteral("-ours.png"));
        expected.save(base + QStringLiteral("-qtsvg.png"));
    }
    QVERIFY2(share <= shapeShare,
             qPrintable(QString::number(share * 100, 'f', 2) + QStringLiteral(" % differ")));
}

// Gradients as the attributes they write and inherit through their links draw them. QtSvg takes
// only stops and transform through a link, so where a link passes more, it draws the same
// gradient written out in full (`reference`, empty when the picture is the same).
void tst_SvgReference::gradientsDrawAsQtSvgDoes_data()
{
    QTest::addColumn<QByteArray>("gradients");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QByteArray>("paint"); // how the rectangle uses the gradient `g`
    // The colours are not symmetric, so a gradient running backwards shows.
    const QByteArray stops = "<stop offset='0' stop-color='red'/>"
                             "<stop offset='0.5' stop-color='yellow'/>"
                             "<stop offset='1' stop-color='blue'/>";
    const auto radial = [&stops](const QByteArray &attributes) {
        return "<radialGradient id='g' " + attributes + ">" + stops + "</radialGradient>";
    };
    const auto linear = [&stops](const QByteArray &attributes) {
        return "<linearGradient id='g' " + attributes + ">" + stops + "</linearGradient>";
    };
    // `element` names both the opening and the closing tag. The id is fixed, because the rows link
    // to `#base`.
    const auto base = [&stops](const QByteArray &element, const QByteArray &attributes) {
        return "<" + element + " id='base' " + attributes + ">" + stops + "</" + element + ">";
    };
    const QByteArray fill = "fill='url(#g)'";
    const QByteArray none;

    QTest::newRow("radial, nothing written") << radial("") << none << fill;
    QTest::newRow("radial, a bare link")
        << base("radialGradient", "") + "<radialGradient id='g' xlink:href='#base'/>" << none
        << fill;
    // The target follows the element that links to it, so the link cannot be settled while `g` is
    // being read.
    QTest::newRow("radial, a link further down")
        << "<radialGradient id='g' xlink:href='#base'/>" + base("radialGradient", "") << none
        << fill;
    // The corners lie beyond the radius, where the spread shows. In user space the centre left
    // out is the middle of the view box (200 by 150).
    for (const char *spread : {"pad", "reflect", "repeat"}) {
        const QByteArray method = "spreadMethod='" + QByteArray(spread) + "'";
        // In box units a corner lies at sqrt(0.5² + 0.5²) / 0.5 = 1.41 radii from the centre.
        QTest::newRow(qPrintable(QStringLiteral("radial, spread %1").arg(QLatin1String(spread))))
            << radial(method) << none << fill;
        // The rectangle's own middle is (100, 70), not (100, 75), so taking the centre from the
        // box instead of the view box shifts the rings. Its corner at (30, 20) is about 89 units
        // away, nearly three radii of 30.
        QTest::newRow(
            qPrintable(QStringLiteral("radial, user space spread %1").arg(QLatin1String(spread))))
            << radial("gradientUnits='userSpaceOnUse' r='30' " + method)
            << radial("gradientUnits='userSpaceOnUse' cx='100' cy='75' r='30' " + method) << fill;
    }
    // The transform works in box units: the centre moves from 0.5 to 0.25 in both directions and
    // the radius shrinks to 0.25.
    QTest::newRow("radial, transform") << radial("gradientTransform='scale(0.5)'") << none << fill;
    QTest::newRow("radial, transform through a link")
        << base("radialGradient", "gradientTransform='scale(0.5)'") +
               "<radialGradient id='g' xlink:href='#base'/>"
        << none << fill;
    QTest::newRow("radial, stops of a linear gradient")
        << base("linearGradient", "x1='1' x2='0'") + "<radialGradient id='g' xlink:href='#base'/>"
        << none << fill;
    // The box of a shape leaves out its stroke, so the outer 20 units of this stroke lie beyond
    // the box that places the gradient.
    QTest::newRow("radial, on a stroke")
        << radial("") << none << QByteArray("fill='none' stroke='url(#g)' stroke-width='40'");
    QTest::newRow("radial, centre x only, link writes the focus x")
        << base("radialGradient", "cx='0.3'") +
               "<radialGradient id='g' xlink:href='#base' fx='0.6'/>"
        << radial("cx='0.3' fx='0.6'") << fill;
    // The written focus must stay at (0.2, 0.3). A focus follows the centre where it is left out,
    // not where a link supplies it.
    QTest::newRow("radial, focus written, link writes the centre")
        << base("radialGradient", "fx='0.2' fy='0.3'") +
               "<radialGradient id='g' xlink:href='#base' cx='0.6'/>"
        << radial("cx='0.6' fx='0.2' fy='0.3'") << fill;
    QTest::newRow("radial, radius and spread only, through a link")
        << base("radialGradient", "gradientUnits='userSpaceOnUse' r='30' spreadMethod='repeat'") +
               "<radialGradient id='g' xlink:href='#base'/>"
        << radial("gradientUnits='userSpaceOnUse' cx='100' cy='75' r='30' spreadMethod='repeat'")
        << fill;
    // The stops come from two links away, `cy` from one and `fx` from the element itself, so each
    // attribute has to be looked up along the chain separately.
    QTest::newRow("radial, centre y in the middle of a chain")
        << base("radialGradient", "") + "<radialGradient id='mid' xlink:href='#base' cy='0.3'/>"
                                        "<radialGradient id='g' xlink:href='#mid' fx='0.4'/>"
        << radial("cy='0.3' fx='0.4'") << fill;
    // 50 % of the view box (200 by 150); the radius is 50 % of its normalised diagonal.
    QTest::newRow("radial, user space defaults through a link")
        << base("radialGradient", "gradientUnits='userSpaceOnUse'") +
               "<radialGradient id='g' xlink:href='#base'/>"
        << radial("gradientUnits='userSpaceOnUse' cx='100' cy='75' r='88.388'") << fill;
    // The numbers are written at the base, so no default may replace them, such as the radius of
    // the row above: sqrt((200² + 150²) / 2) / 2 = 88.388.
    QTest::newRow("radial, user space centre through a link")
        << base("radialGradient", "gradientUnits='userSpaceOnUse' cx='60' cy='50' r='40'") +
               "<radialGradient id='g' xlink:href='#base'/>"
        << radial("gradientUnits='userSpaceOnUse' cx='60' cy='50' r='40'") << fill;

    QTest::newRow("linear, nothing written") << linear("") << none << fill;
    QTest::newRow("linear, a bare link")
        << base("linearGradient", "") + "<linearGradient id='g' xlink:href='#base'/>" << none
        << fill;
    QTest::newRow("linear, end y through a link")
        << base("linearGradient", "y2='1'") + "<linearGradient id='g' xlink:href='#base'/>"
        << linear("y2='1'") << fill;
    // In pixels the colours run from 30 + 0.5 * 140 = 100 to 30 + 0.8 * 140 = 142.
    QTest::newRow("linear, start x through a link, end written")
        << base("linearGradient", "x1='0.5'") +
               "<linearGradient id='g' xlink:href='#base' x2='0.8'/>"
        << linear("x1='0.5' x2='0.8'") << fill;
    // 30 and 170 are the left and right edges of the rectangle, so the colours span it exactly. If
    // the units were lost on the way, the same numbers would count box widths.
    QTest::newRow("linear, user space through a link")
        << base("linearGradient", "gradientUnits='userSpaceOnUse' x1='30' x2='170'") +
               "<linearGradient id='g' xlink:href='#base'/>"
        << linear("gradientUnits='userSpaceOnUse' x1='30' x2='170'") << fill;
    // 0 % and 100 % of the view box's width.
    QTest::newRow("linear, user space defaults through a link")
        << base("linearGradient", "gradientUnits='userSpaceOnUse'") +
               "<linearGradient id='g' xlink:href='#base'/>"
        << linear("gradientUnits='userSpaceOnUse' x1='0' x2='200'") << fill;
    // The numbers are inherited but their units are not: 30 now means 30 box widths, far to the
    // right of the rectangle, which therefore shows just the padded first stop, red.
    QTest::newRow("linear, box units written over a user space link")
        << base("linearGradient", "gradientUnits='userSpaceOnUse' x1='30' x2='170'") +
               "<linearGradient id='g' xlink:href='#base' gradientUnits='objectBoundingBox'/>"
        << linear("x1='30' x2='170'") << fill;
}

void tst_SvgReference::gradientsDrawAsQtSvgDoes()
{
    QFETCH(QByteArray, gradients);
    QFETCH(QByteArray, reference);
    QFETCH(QByteArray, paint);
    // A box that is not square, away from the origin, so that x, y and the box's corner count.
    const auto picture = [&paint](const QByteArray &defs) {
        return "<svg xmlns='http://www.w3.org/2000/svg' "
               "xmlns:xlink='http://www.w3.org/1999/xlink' width='200' height='150' "
               "viewBox='0 0 200 150'><defs>" +
               defs + "</defs><rect x='30' y='20' width='140' height='100' " + paint + "/></svg>";
    };
    ::QSvgRenderer qtsvg(picture(reference.isEmpty() ? gradients : reference));
    // Ours gets the linked gradients in every row, even where QtSvg is given the written-out form.
    vsvg::QSvgRenderer ours(picture(gradients));
    QVERIFY(qtsvg.isValid());
    QVERIFY(ours.isValid());
    const QSize size(200, 150);
    const QImage expected = svgtest::renderPicture(qtsvg, size);
    const QImage actual = svgtest::renderPicture(ours, size);
    const double share = differingShare(actual, expected);
    if (share > shapeShare || qEnvironmentVariableIsSet("SVG_REFERENCE_IMAGES")) {
        // The row names contain commas and spaces, so each run of them becomes one dash: "radial,
        // spread pad" gives radial-spread-pad.
        const QString base = QDir::temp().filePath(
            QString::fromLatin1(QTest::currentDataTag())
                .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
        actual.save(base + QStringLiteral("-ours.png"));
        expected.save(base + QStringLiteral("-qtsvg.png"));
        qInfo("%.2f %% of the pixels differ; images in %s-*.png", share * 100, qPrintable(base));
    }
    QVERIFY2(share <= shapeShare,
             qPrintable(QString::number(share * 100, 'f', 2) + QStringLiteral(" % differ")));
}

// A gradient in the units of its element's box turns and moves in that box: its centre (the
// brightest point) lies where QtSvg puts it, at (0.61, 0.68) of the box. The radius Qt's own
// renderer draws is larger than the 0.3 of the box that SVG gives, so only the centre is compared.
void tst_SvgReference::radialGradientTurnsInItsBox()
{
    // The rotation applies first, then the shift: (0.5, 0.5) turned by 10 degrees is (0.406,
    // 0.579), and the translation makes it (0.606, 0.679).
    const QByteArray bytes =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='150' viewBox='0 0 200 150'>"
        "<defs><radialGradient id='g' cx='0.5' cy='0.5' r='0.3' "
        "gradientTransform='translate(0.2 0.1) rotate(10)'>"
        "<stop offset='0' stop-color='white'/><stop offset='1' stop-color='#802020'/>"
        "</radialGradient></defs>"
        "<rect x='20' y='20' width='160' height='110' fill='url(#g)'/></svg>";
    const auto brightest = [](const QImage &image) {
        QPoint found;
        // Starting below zero lets even a black pixel become the first candidate. Later pixels
        // must be strictly brighter, so of equally bright ones the topmost wins, and within a row
        // the leftmost.
        int best = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int light = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
                // Inside the rectangle only: the background is white too.
                if (x >= 20 && x < 180 && y >= 20 && y < 130 && light > best) {
                    best = light;
                    found = QPoint(x, y);
                }
            }
        }
        return found;
    };
    ::QSvgRenderer reference(bytes);
    vsvg::QSvgRenderer ours(bytes);
    const QPoint expected = brightest(svgtest::renderPicture(reference, QSize(200, 150)));
    const QPoint actual = brightest(svgtest::renderPicture(ours, QSize(200, 150)));
    // The box is 160 by 110 at (20, 20), so the centre falls at 20 + 0.606 * 160 = 117 and 20 +
    // 0.679 * 110 = 95. The reference is checked first, so that ours is not measured against a
    // misplaced point.
    QVERIFY((expected - QPoint(117, 95)).manhattanLength() <= 4);
    QVERIFY2((actual - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(actual.x()).arg(actual.y())));
}

// QtSvg stretches a nested `svg` over the whole device and drops the paint it inherits; ours
// draws it where it stands, in the paint of its parents.
void tst_SvgReference::nestedPictureDrawsInPlace()
{
    const QByteArray bytes = fixture(QStringLiteral("nested.svg"));
    vsvg::QSvgRenderer ours(bytes);
    // The picture is drawn at its own size, which the fixed pixel positions below depend on. There
    // is no QtSvg image here to compare with.
    const QImage image = svgtest::renderPicture(ours, ours.defaultSize());
    // The inner square, its circle in the group's fill, and the background beside them.
    QVERIFY(svgtest::near(image, 22, 22, QColor(0xcc, 0x44, 0x22)));
    QVERIFY(svgtest::near(image, 40, 40, QColor(0x22, 0x66, 0x22)));
    QVERIFY(svgtest::near(image, 100, 80, QColor(0xee, 0xf4, 0xff)));
    QVERIFY(svgtest::near(image, 165, 115, QColor(0x33, 0x44, 0xaa)));
}

// This supplies main() with an application object suited to the Qt modules the test is built with.
// The moc file comes last because the Q_OBJECT class is declared in this source file and has to be
// known before it.
QTEST_MAIN(tst_SvgReference)
#include "tst_svgreference.moc"
