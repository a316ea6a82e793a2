// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgvaluereaders.h"

#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace vsvg;

// Checks the readers that turn SVG attribute text into numbers, lengths, colours, paint links,
// transforms, paths and points. A table-driven test has a _data function that fills rows and a
// function of the same name without the suffix that runs once per row; the others keep their cases
// in the body. Where a reader depends on document state, the test makes its own QSvgHandler, so a
// colour stack or default unit set in one test cannot reach another. The expected values also fix
// what malformed text gives. LengthUnit is declared as a metatype because rows carry it as a
// column.
Q_DECLARE_METATYPE(LengthUnit)

class tst_SvgValueReaders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the rows by name: the slot ending in _data runs before its partner. Renaming
    // one of a pair without the other separates the test from its rows, and QFETCH then has
    // nothing to fetch.
    void readsNumbers_data();
    void readsNumbers();
    void numberListsStopAtOtherText();
    void readsLengths_data();
    void readsLengths();
    void convertsUnitsToPixels();
    void readsColors_data();
    void readsColors();
    void currentColorFollowsTheColorStack();
    void readsColorOpacity();
    void readsPaintLinks();
    void readsTransformLists_data();
    void readsTransformLists();
    void readsPathData_data();
    void readsPathData();
    void drawsArcs();
    void readsPoints();
    void survivesArbitraryText();
};

void tst_SvgValueReaders::readsNumbers_data()
{
    // "whole" belongs to the overload that takes a string and tells whether all of it was a
    // number; "used" belongs to the overload that moves a pointer and counts the characters it
    // passed. For "12abc" that is false and 2.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("used");

    QTest::newRow("exponent") << "1e2" << 100.0 << true << 3;
    QTest::newRow("exact decimal") << "0.25" << 0.25 << true << 4;
    QTest::newRow("tenth") << "0.1" << 0.1 << true << 3;
    QTest::newRow("trailing letters") << "12abc" << 12.0 << false << 2;
    QTest::newRow("plus dropped") << "+7" << 7.0 << true << 2;
    QTest::newRow("negative fraction") << "-.5" << -0.5 << true << 3;
    // The second point cannot belong to the same number, so reading ends after "1.2" with 3
    // characters used. Path data relies on this to pack numbers without separators.
    QTest::newRow("second point ends") << "1.2.3" << 1.2 << false << 3;
    QTest::newRow("long decimal") << "123456.789012" << 123456.789012 << true << 13;
    QTest::newRow("negative exponent") << "2.5E-1" << 0.25 << true << 6;
    // Blanks are not skipped by the number reader itself: the value is 0 and the position stays
    // put. Callers that allow leading blanks have to pass them first.
    QTest::newRow("leading space") << " 5" << 0.0 << false << 0;
    // Empty text gives 0 and still counts as whole, since nothing is left over. A caller that must
    // tell "" from "0" cannot do it with this flag.
    QTest::newRow("empty") << "" << 0.0 << true << 0;
    QTest::newRow("letters") << "abc" << 0.0 << false << 0;
    // A value beyond the range of double becomes 0 instead of infinity, yet its text is consumed
    // (5 characters) and counts as whole. This keeps infinities out of the geometry built from
    // these numbers.
    QTest::newRow("overflow reads 0") << "1e999" << 0.0 << true << 5;
    QTest::newRow("negative overflow") << "-1e400" << 0.0 << true << 6;
    QTest::newRow("integer of 9") << "123456789" << 123456789.0 << true << 9;
    QTest::newRow("longer integer") << "12345678901" << 12345678901.0 << true << 11;
}

void tst_SvgValueReaders::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, whole);
    QFETCH(int, used);

    // Starting from the opposite of the expected flag makes the test fail if the reader leaves the
    // flag unset.
    bool readWhole = !whole;
    QCOMPARE(readNumber(text, &readWhole), value);
    QCOMPARE(readWhole, whole);
    // The second overload advances the pointer it is given, so the distance from the start of the
    // text is the count of characters used.
    const QChar *position = text.constData();
    readNumber(position, text.constData() + text.size());
    QCOMPARE(int(position - text.constData()), used);
}

void tst_SvgValueReaders::numberListsStopAtOtherText()
{
    QCOMPARE(readNumberList(QStringLiteral("0,0 10 , 10")), (QVector<double>{0, 0, 10, 10}));
    // A sign or a second point starts a new number without a separator: " 1-2.5.5e1" splits into
    // 1, -2.5 and .5e1, which is 5.
    QCOMPARE(readNumberList(QStringLiteral(" 1-2.5.5e1")), (QVector<double>{1, -2.5, 5}));

    // The pointer overload passes the blank after 6 and halts on the parenthesis, leaving it for
    // the caller to check. The 7 behind it is not collected.
    const QString text = QStringLiteral("5 6 ) 7");
    const QChar *position = text.constData();
    QCOMPARE(readNumberList(position, text.constData() + text.size()), (QVector<double>{5, 6}));
    QCOMPARE(*position, QLatin1Char(')'));

    // A number longer than the reader collects leaves its tail for the next one.
    const QString longNumber = QString(300, QLatin1Char('1'));
    QCOMPARE(readNumberList(longNumber).size(), 2);
}

void tst_SvgValueReaders::readsLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<bool>("whole");

    // A bare number takes the handler's default unit, which is Px for a new handler;
    // convertsUnitsToPixels shows the effect of changing it.
    QTest::newRow("no unit") << "12" << 12.0 << LengthUnit::Px << true;
    QTest::newRow("px") << "12px" << 12.0 << LengthUnit::Px << true;
    QTest::newRow("percent") << " 50% " << 50.0 << LengthUnit::Percent << true;
    // The reader reports the number as written together with its unit. Conversion is a separate
    // step in lengthToPixels, where 12pt would become 15.
    QTest::newRow("pt not converted") << "12pt" << 12.0 << LengthUnit::Pt << true;
    QTest::newRow("pc") << "3pc" << 3.0 << LengthUnit::Pc << true;
    QTest::newRow("mm") << "10mm" << 10.0 << LengthUnit::Mm << true;
    QTest::newRow("cm") << "1.5cm" << 1.5 << LengthUnit::Cm << true;
    QTest::newRow("in") << "2in" << 2.0 << LengthUnit::In << true;
    // An unknown unit falls back to Px and keeps the number; the false flag is the one sign that
    // text was left over. Unit names are case sensitive, so "4PX" ends the same way.
    QTest::newRow("unknown unit") << "3em" << 3.0 << LengthUnit::Px << false;
    QTest::newRow("upper case unit") << "4PX" << 4.0 << LengthUnit::Px << false;
}

void tst_SvgValueReaders::readsLengths()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(LengthUnit, unit);
    QFETCH(bool, whole);

    QSvgHandler handler;
    // Other is not expected by any row, so a reader that does not write the unit is caught.
    LengthUnit readUnit = LengthUnit::Other;
    bool readWhole = !whole;
    QCOMPARE(readLength(text, &readUnit, &handler, &readWhole), value);
    QCOMPARE(readUnit, unit);
    QCOMPARE(readWhole, whole);
}

void tst_SvgValueReaders::convertsUnitsToPixels()
{
    // The factors follow from 90 pixels to the inch: 90 / 72 = 1.25 per point and 90 / 25.4 =
    // 3.543307 per millimetre. Pc and Percent come back unchanged.
    QCOMPARE(lengthToPixels(10, LengthUnit::Pt), 12.5);
    QCOMPARE(lengthToPixels(10, LengthUnit::Mm), 35.43307);
    QCOMPARE(lengthToPixels(1, LengthUnit::Cm), 35.43307);
    QCOMPARE(lengthToPixels(1, LengthUnit::In), 90.0);
    QCOMPARE(lengthToPixels(7, LengthUnit::Pc), 7.0);
    QCOMPARE(lengthToPixels(7, LengthUnit::Percent), 7.0);

    QSvgHandler handler;
    QCOMPARE(readNumberOrPercent(QStringLiteral("50%"), &handler), 0.5);
    // This reader divides percentages by 100 but does not convert other units: "2in" gives 2, not
    // 180.
    QCOMPARE(readNumberOrPercent(QStringLiteral("2in"), &handler), 2.0);
    // The default unit applies to numbers without one, so after this call a plain "25" is taken as
    // 25% and gives 0.25.
    handler.setDefaultLengthUnit(LengthUnit::Percent);
    QCOMPARE(readNumberOrPercent(QStringLiteral("25"), &handler), 0.25);
}

void tst_SvgValueReaders::readsColors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    // The length decides how the digits are split. Three digits are doubled, so f becomes ff; with
    // nine or twelve digits each channel has three or four, of which the first two count: "123 456
    // 789" gives 12, 45, 78. Lengths such as five give an invalid colour.
    QTest::newRow("three digits") << "#0f0" << QColor(0, 255, 0);
    QTest::newRow("six digits") << " #12ab34 " << QColor(0x12, 0xab, 0x34);
    QTest::newRow("nine digits") << "#123456789" << QColor(0x12, 0x45, 0x78);
    QTest::newRow("twelve digits") << "#12ab34cd56ef" << QColor(0x12, 0x34, 0x56);
    QTest::newRow("five digits") << "#12345" << QColor();
    QTest::newRow("not hex") << "#12g" << QColor();
    QTest::newRow("too long") << "#1234567890123" << QColor();
    QTest::newRow("rgb") << "rgb(10, 20,30)" << QColor(10, 20, 30);
    QTest::newRow("rgb percentages") << "rgb(100%,0%,0%)" << QColor(255, 0, 0);
    // Fractions are cut off, not rounded: 10.7 becomes 10 and 30.9 becomes 30.
    QTest::newRow("rgb fractions") << "rgb(10.7,20.2,30.9)" << QColor(10, 20, 30);
    QTest::newRow("rgb two values") << "rgb(10,20)" << QColor();
    QTest::newRow("rgb unclosed") << "rgb(255,0,0" << QColor();
    // A channel above 255 makes the whole colour invalid; it is not clamped.
    QTest::newRow("rgb out of range") << "rgb(300,0,0)" << QColor();
    QTest::newRow("named") << "red" << QColor(Qt::red);
    QTest::newRow("named svg keyword") << "steelblue" << QColor(70, 130, 180);
    QTest::newRow("unknown name") << "notacolour" << QColor();
    // "inherit" is no colour of its own, so the reader returns an invalid one and the caller has
    // to treat that as "nothing set here".
    QTest::newRow("inherit") << "inherit" << QColor();
    QTest::newRow("empty") << "  " << QColor();
}

void tst_SvgValueReaders::readsColors()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);

    QSvgHandler handler;
    const QColor read = readColor(text, &handler);
    // Validity is compared first, and the channels just for valid colours, because an invalid
    // colour has no channels worth comparing.
    QCOMPARE(read.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(read, color);
}

void tst_SvgValueReaders::currentColorFollowsTheColorStack()
{
    QSvgHandler handler;
    QCOMPARE(readColor(QStringLiteral("currentColor"), &handler), QColor(0, 0, 0));

    // An element first takes over its parent's colour; if it names its own, that entry is popped
    // and the new colour pushed. The stack thus grows by one entry per element, and one pop at the
    // closing tag restores the parent: black, then blue for the group, blue again for the rect.
    handler.inheritColor();                        // <g color="blue">
    handler.popColor();
    handler.pushColor(QColor(Qt::blue));
    handler.inheritColor();                        //   <rect fill="currentColor"/>
    QCOMPARE(readColor(QStringLiteral("currentColor"), &handler), QColor(Qt::blue));
    handler.popColor();
    QCOMPARE(handler.currentColor(), QColor(Qt::blue));
    handler.popColor();                            // </g>
    QCOMPARE(handler.currentColor(), QColor(0, 0, 0));
    handler.popColor();                            // more pops than pushes change nothing
    QCOMPARE(handler.currentColor(), QColor(0, 0, 0));
}

void tst_SvgValueReaders::readsColorOpacity()
{
    QSvgHandler handler;
    // 0.5 * 255 is 127.5, which rounds up to 128. An opacity above 1, one that is no number and an
    // empty one all leave the colour opaque.
    QCOMPARE(readColorWithOpacity(QStringLiteral("red"), QStringLiteral("0.5"), &handler).alpha(),
             128);
    QCOMPARE(readColorWithOpacity(QStringLiteral("red"), QStringLiteral("7"), &handler).alpha(),
             255);
    QCOMPARE(readColorWithOpacity(QStringLiteral("red"), QStringLiteral("half"), &handler).alpha(),
             255);
    QCOMPARE(readColorWithOpacity(QStringLiteral("red"), QString(), &handler).alpha(), 255);
    // Opacity does not turn an unreadable colour into a valid one, so callers can still test
    // isValid() on the result.
    QVERIFY(!readColorWithOpacity(QStringLiteral("nothing"), QStringLiteral("1"), &handler)
                 .isValid());
}

void tst_SvgValueReaders::readsPaintLinks()
{
    QCOMPARE(readPaintLink(QStringLiteral("(#grad1)")), QStringLiteral("grad1"));
    // Blanks before the # are dropped, but the one before the closing parenthesis stays in the id.
    // The next case shows that neither the # nor the closing parenthesis is required.
    QCOMPARE(readPaintLink(QStringLiteral(" ( #g2 ) ")), QStringLiteral("g2 "));
    QCOMPARE(readPaintLink(QStringLiteral("(plain")), QStringLiteral("plain"));
}

void tst_SvgValueReaders::readsTransformLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTransform>("transform");

    // QTransform applies the last call first, as an SVG list does from right to left. (3, 7) is
    // scaled to (6, 14) and then moved to (16, 14); the reverse order would give (26, 14).
    QTransform translateScale;
    translateScale.translate(10, 0);
    translateScale.scale(2, 2);
    QTransform rotateAbout;
    rotateAbout.translate(50, 50);
    rotateAbout.rotate(90);
    rotateAbout.translate(-50, -50);
    QTransform skew;
    skew.shear(1, 0);

    QTest::newRow("empty") << "" << QTransform();
    QTest::newRow("matrix") << "matrix(1 2 3 4 5 6)" << QTransform(1, 2, 3, 4, 5, 6);
    QTest::newRow("translate one value") << "translate(7)" << QTransform::fromTranslate(7, 0);
    QTest::newRow("scale one value") << "scale(3)" << QTransform::fromScale(3, 3);
    QTest::newRow("list in order") << "translate(10) scale(2)" << translateScale;
    QTest::newRow("commas between items") << "translate(10),scale(2)" << translateScale;
    // Reading ends at the first bad item: what came before is kept and later items are dropped,
    // even well-formed ones such as rotate(45). A wrong count of arguments or a missing
    // parenthesis ends the list likewise.
    QTest::newRow("stops at a bad item") << "translate(10) scale(2) bogus(1) rotate(45)"
                                         << translateScale;
    QTest::newRow("stops at a bad count") << "translate(10) scale(2) rotate(45, 1)"
                                          << translateScale;
    QTest::newRow("stops without parenthesis") << "translate(10) scale(2) rotate 45"
                                               << translateScale;
    QTest::newRow("rotate about a point") << "rotate(90 50 50)" << rotateAbout;
    // shear(1, 0) is the expected result because tan(45°) is 1: (3, 7) maps to (10, 7).
    QTest::newRow("skewX") << "skewX(45)" << skew;
    QTest::newRow("keyword case matters") << "Translate(5)" << QTransform();
    QTest::newRow("matrix needs six") << "matrix(1 0 0 1 5)" << QTransform();
}

void tst_SvgValueReaders::readsTransformLists()
{
    QFETCH(QString, text);
    QFETCH(QTransform, transform);

    const QTransform read = readTransform(text);
    // The results are compared by where they send one point, which tolerates small rounding in the
    // matrix entries. Its coordinates differ and are not zero, so swapped axes or a lost scale
    // factor move it elsewhere.
    const QPointF probe(3, 7);
    // qFuzzyCompare compares relative to the size of the values and is useless near 0, so 1 is
    // added to both sides.
    QVERIFY2(qFuzzyCompare(read.map(probe).x() + 1, transform.map(probe).x() + 1)
                 && qFuzzyCompare(read.map(probe).y() + 1, transform.map(probe).y() + 1),
             qPrintable(QStringLiteral("(3, 7) maps to (%1, %2), expected (%3, %4)")
                            .arg(read.map(probe).x())
                            .arg(read.map(probe).y())
                            .arg(transform.map(probe).x())
                            .arg(transform.map(probe).y())));
}

void tst_SvgValueReaders::readsPathData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QVector<QPointF>>("points");   // element points in order

    using Points = QVector<QPointF>;
    // Further pairs after a move are lines, so 20 20 draws one. The single 30 has no partner and
    // is dropped, and the data still counts as complete.
    QTest::newRow("move then lines") << "M 10 10 20 20 30" << true
                                     << Points{{10, 10}, {20, 20}};
    // An unknown command letter is what makes the result false; the elements read before it remain
    // in the path.
    QTest::newRow("unknown command") << "M 0 0 L 10 10 X 5 5" << false
                                     << Points{{0, 0}, {10, 10}};
    QTest::newRow("relative") << "m 5 5 l 10 0 v 10 h -10 z" << true
                              << Points{{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    // After Z the current point is the start of the subpath, (1, 1). The second (1, 1) is the move
    // that opens the next subpath, from which the relative line reaches (1, 5).
    QTest::newRow("close returns to start") << "M 1 1 L 5 1 Z l 0 4" << true
                                            << Points{{1, 1}, {5, 1}, {1, 1}, {1, 1}, {1, 5}};
    QTest::newRow("cut-short curve dropped") << "M 0 0 C 1 1 2 2" << true << Points{{0, 0}};
    QTest::newRow("compact numbers") << "M0,0L10-5" << true << Points{{0, 0}, {10, -5}};
    // A curve adds three elements: two control points and the end. The first control point of S
    // mirrors the previous second one about the current point: 2 * (10, 0) - (10, 10) = (10, -10).
    // Without a curve before it, the current point itself is used, as in the next row.
    QTest::newRow("smooth after curve reflects") << "M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0"
                                                 << true
                                                 << Points{{0, 0}, {0, 10}, {10, 10}, {10, 0},
                                                           {10, -10}, {20, -10}, {20, 0}};
    QTest::newRow("smooth alone uses current point") << "M 0 0 S 10 10 20 0" << true
                                                     << Points{{0, 0}, {0, 0}, {10, 10},
                                                               {20, 0}};
}

void tst_SvgValueReaders::readsPathData()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(QVector<QPointF>, points);

    QPainterPath path;
    QCOMPARE(readPathData(text, path), complete);
    QVector<QPointF> read;
    for (int i = 0; i < path.elementCount(); ++i)
        read.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
    QCOMPARE(read, points);
}

void tst_SvgValueReaders::drawsArcs()
{
    // A half circle of radius 50 from (0, 50) to (100, 50) through (50, 0) or (50, 100).
    QPainterPath upper;
    // The sweep flag picks the side: 1 passes through (50, 0) and 0 through (50, 100). The arc is
    // drawn with curves that approximate it, hence the tolerance of half a pixel.
    QVERIFY(readPathData(QStringLiteral("M 0 50 A 50 50 0 0 1 100 50"), upper));
    QVERIFY(qAbs(upper.boundingRect().top() - 0) < 0.5);
    QVERIFY(qAbs(upper.pointAtPercent(0.5).y() - 0) < 0.5);
    QCOMPARE(upper.currentPosition(), QPointF(100, 50));
    QPainterPath lower;
    QVERIFY(readPathData(QStringLiteral("M 0 50 a 50 50 0 0 0 100 0"), lower));
    QVERIFY(qAbs(lower.pointAtPercent(0.5).y() - 100) < 0.5);

    // Radii too small grow to reach the end point: still a half circle.
    QPainterPath grown;
    QVERIFY(readPathData(QStringLiteral("M 0 50 A 10 10 0 0 1 100 50"), grown));
    QVERIFY(qAbs(grown.pointAtPercent(0.5).y() - 0) < 0.5);

    // Radius 60 over a chord of 100: the large arc takes the long way round.
    QPainterPath large;
    // Half the chord is 50, so the centre lies sqrt(60² - 50²) = 33.17 from it. The large arc is
    // 60 + 33.17 = 93.17 high and the small one 60 - 33.17 = 26.83.
    QVERIFY(readPathData(QStringLiteral("M 0 50 A 60 60 0 1 1 100 50"), large));
    QVERIFY(qAbs(large.boundingRect().height() - 93.17) < 0.1);
    QPainterPath small;
    QVERIFY(readPathData(QStringLiteral("M 0 50 A 60 60 0 0 1 100 50"), small));
    QVERIFY(qAbs(small.boundingRect().height() - 26.83) < 0.1);

    // A zero radius draws a straight line; an arc back to its start draws nothing.
    QPainterPath zero;
    QVERIFY(readPathData(QStringLiteral("M 0 0 A 0 20 0 0 1 40 30"), zero));
    // Two elements are the move and one line, with no curve. In the next case they are the move
    // and the L, so the arc added none.
    QCOMPARE(zero.elementCount(), 2);
    QCOMPARE(zero.currentPosition(), QPointF(40, 30));
    QPainterPath nowhere;
    QVERIFY(readPathData(QStringLiteral("M 5 5 A 20 20 0 0 1 5 5 L 9 9"), nowhere));
    QCOMPARE(nowhere.elementCount(), 2);

    // Flags need no separator; a flag written as a number with a fraction is still read.
    const QStringList sameAsLarge = {QStringLiteral("M 0 50 A60 60 0 11100 50"),
                                     QStringLiteral("M0 50a60,60,0,1,1,100,0"),
                                     QStringLiteral("M 0 50 A 60 60 0 1.0 1 100 50"),
                                     QStringLiteral("M 0 50 a60 60 0 11100 0 L 100 50")};
    for (const QString &text : sameAsLarge) {
        QPainterPath compact;
        QVERIFY2(readPathData(text, compact), qPrintable(text));
        QCOMPARE(compact.currentPosition(), QPointF(100, 50));
        QVERIFY2(qAbs(compact.boundingRect().height() - 93.17) < 0.1, qPrintable(text));
    }

    for (int i = 0; i < upper.elementCount(); ++i) {
        QVERIFY(std::isfinite(upper.elementAt(i).x));
        QVERIFY(std::isfinite(upper.elementAt(i).y));
    }
}

void tst_SvgValueReaders::readsPoints()
{
    // Points are taken in pairs, and the last 7 has no partner, so it is left out.
    const QPolygonF points = readPoints(QStringLiteral("0,0 10 , 10 20,5 7"));
    QCOMPARE(points, (QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 10), QPointF(20, 5)})));
    QVERIFY(readPoints(QStringLiteral("x")).isEmpty());
}

void tst_SvgValueReaders::survivesArbitraryText()
{
    // Picture files come from outside: whatever they hold, the readers end and give finite
    // numbers.
    const QString alphabet = QStringLiteral("0123456789.-+eE,() %#MmLlHhVvCcSsQqTtAaZz"
                                            "rgbudatelxskwYXn/\\\t\n");
    // The fixed seed yields the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    QSvgHandler handler;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Lengths run from 0 to 79, so empty text is among the cases.
        const int length = int(random.bounded(80));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        QPainterPath path;
        // The return value is ignored because random text is mostly malformed; what counts is that
        // the elements kept are finite.
        readPathData(text, path);
        for (int i = 0; i < path.elementCount(); ++i)
            QVERIFY(std::isfinite(path.elementAt(i).x) && std::isfinite(path.elementAt(i).y));
        const QTransform transform = readTransform(text);
        QVERIFY(std::isfinite(transform.m11()) && std::isfinite(transform.dx()));
        for (const double number : readNumberList(text))
            QVERIFY(std::isfinite(number));
        // For these readers it is enough that they return, since there is no expected value to
        // compare with.
        readColor(text, &handler);
        readPaintLink(text);
        readPoints(text);
        QVector<CssDeclaration> declarations;
        handler.splitStyleAttribute(text, &declarations);
    }
}

QTEST_GUILESS_MAIN(tst_SvgValueReaders)
#include "tst_svgvaluereaders.moc"
