// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "core/clock.h"
#include "pictures/svg/engine/svganimatecolor.h"
#include "pictures/svg/engine/svganimatetransform.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svgg.h"
#include "pictures/svg/engine/svggradientstyle.h"
#include "pictures/svg/engine/svgline.h"
#include "pictures/svg/engine/svgpath.h"
#include "pictures/svg/engine/svgpolyline.h"
#include "pictures/svg/engine/svgrect.h"
#include "pictures/svg/engine/svgsolidcolorstyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svguse.h"

#include <QRandomGenerator>
#include <QtMath>
#include <QTest>

#include <cmath>

using namespace vsvg;
using svgtest::style;

namespace {

// Everything a style property may change on the painter and in the draw states.
struct PaintState
{
    // Takes the snapshot while the painter is active. The states are copied by value, so changes
    // made to the live object afterwards do not reach the snapshot.
    PaintState(QPainter &painter, const QSvgDrawStates &states)
        : pen(painter.pen())
        , brush(painter.brush())
        , font(painter.font())
        , opacity(painter.opacity())
        , world(painter.worldTransform())
        , mode(painter.compositionMode())
        , clipping(painter.hasClipping())
        , clip(painter.clipPath())
        , states(states)
    {
    }
    // Names the groups of values that differ, joined by commas, and returns an empty string when
    // nothing does. The tests use the one string both as the check and as the failure message.
    QString differenceFrom(const PaintState &other) const
    {
        QStringList differences;
        if (pen != other.pen)
            differences << QStringLiteral("pen");
        if (brush != other.brush)
            differences << QStringLiteral("brush");
        if (font != other.font)
            differences << QStringLiteral("font");
        if (opacity != other.opacity)
            differences << QStringLiteral("opacity");
        if (world != other.world)
            differences << QStringLiteral("world transform");
        if (mode != other.mode)
            differences << QStringLiteral("composition mode");
        // Both the flag and the path are compared, because the path alone may be empty without any
        // clipping as well as under a clip that lets nothing through. The path is in logical
        // coordinates, so a leaked world transform can make the clip differ too.
        if (clipping != other.clipping || clip != other.clip)
            differences << QStringLiteral("clip");
        const QSvgDrawStates &a = states;
        const QSvgDrawStates &b = other.states;
        // Compared field by field: a field added to the draw states stays unwatched until it is
        // listed here.
        if (a.fillOpacity != b.fillOpacity || a.strokeOpacity != b.strokeOpacity
            || a.svgFont != b.svgFont || a.textAnchor != b.textAnchor
            || a.fontWeight != b.fontWeight || a.fillRule != b.fillRule
            || a.strokeDashOffset != b.strokeDashOffset || a.vectorEffect != b.vectorEffect)
            differences << QStringLiteral("draw states");
        return differences.join(QStringLiteral(", "));
    }

    QPen pen;
    QBrush brush;
    QFont font;
    double opacity;
    QTransform world;
    QPainter::CompositionMode mode;
    bool clipping;
    QPainterPath clip;
    QSvgDrawStates states;
};

// Builds random trees whose nodes carry random style properties and live state.
class TreeGenerator
{
public:
    // The same seed gives the same tree, so a failing row can be repeated by its seed. This holds
    // only while the order of the random calls stays as it is: one more call to bounded() or
    // chance() changes everything generated after it.
    explicit TreeGenerator(quint32 seed) : m_random(seed) {}

    // Adds one to four children to the parent and goes on into those that are groups. The
    // recursion ends because makeChild() creates no groups from depth 3 on.
    void fill(QSvgStructureNode *parent, int depth)
    {
        const int children = 1 + bounded(4);
        for (int i = 0; i < children; ++i) {
            QSvgNode *child = makeChild(parent, depth);
            // The counter runs through the whole tree, so the ids n0, n1 and so on never repeat
            // between levels.
            parent->appendChild(child, QStringLiteral("n%1").arg(m_count++));
            decorate(child);
            if (auto *group = dynamic_cast<QSvgG *>(child))
                fill(group, depth + 1);
        }
    }

    // In order of creation, which puts a group before its descendants. The generator does not
    // delete the nodes, so the pointers are of use only while the tree exists.
    std::vector<QSvgNode *> nodes;

private:
    // Gives 0 to limit - 1, so limit must be at least 1.
    int bounded(int limit) { return int(m_random.bounded(limit)); }
    bool chance() { return m_random.bounded(2) == 0; }

    QSvgNode *makeChild(QSvgStructureNode *parent, int depth)
    {
        QSvgNode *node = nullptr;
        // Above depth 3 the draw is 0 to 6 and may give a group; deeper it is 1 to 6, which leaves
        // out case 0. The value 6 lands in the default branch.
        switch (depth < 3 ? bounded(7) : 1 + bounded(6)) {
        case 0: node = new QSvgG(parent); break;
        case 1: {
            auto *rect = new QSvgRect(parent, QRectF(10, 10, 60, 40), chance() ? 20 : 0);
            rect->setFillLevel(chance() ? 0.5 : 1.0, bounded(4));
            node = rect;
            break;
        }
        case 2: {
            QPainterPath path;
            // The arc joins (80, 5) and (80, 45), which are 40 apart, exactly the diameter for
            // radius 20. It is therefore a half circle, bulging right to x = 100, and the path
            // mixes lines with curves.
            readPathData(QStringLiteral("M 5 5 L 80 5 A 20 20 0 0 1 80 45 Z"), path);
            auto *svgPath = new QSvgPath(parent, path);
            svgPath->setFillLevel(chance() ? 0.3 : 1.0, bounded(4));
            svgPath->setStrokeProgress(chance() ? 0.4 : -1);
            node = svgPath;
            break;
        }
        case 3: {
            auto *text = new QSvgText(parent, QPointF(10, 40));
            text->addText(QStringLiteral(" value "));
            // The tspan carries a style of its own but is not put into the node list, so its apply
            // and revert are exercised only through the text that contains it.
            auto *tspan = new QSvgTspan(text, true);
            tspan->setText(QStringLiteral("12.5"));
            style(tspan, m_handler, {{"fill", "red"}, {"font-weight", "bolder"}});
            text->addTspan(tspan);
            if (chance())
                text->setTextArea(QSizeF(50, 30));
            node = text;
            break;
        }
        case 4: node = new QSvgLine(parent, QLineF(0, 0, 90, 30)); break;
        case 5:
            node = new QSvgPolyline(parent, svgtest::polygon({QPointF(0, 0), QPointF(40, 60),
                                                       QPointF(80, 10)}));
            break;
        default:
            // A use refers to a node made earlier. It cannot pick itself, since it joins the list
            // only after the switch, but it can pick a group that encloses it, so drawing has to
            // come to an end on such a circle too. The very first node has nothing to refer to and
            // becomes a line of no length instead. The cast gives both branches one common type.
            node = nodes.empty() ? static_cast<QSvgNode *>(new QSvgLine(parent, QLineF()))
                                 : new QSvgUse(QPointF(5, 5), parent,
                                               nodes[std::size_t(bounded(int(nodes.size())))]);
            break;
        }
        nodes.push_back(node);
        return node;
    }

    // Puts up to two attribute sets on the node, then perhaps animations, and a move and rotation
    // state. The same set can be drawn twice, and sets can overlap: two of them give a stroke
    // width or a font weight, for example, so one node may receive several styles of a kind.
    void decorate(QSvgNode *node)
    {
        static const std::array<svgtest::Attributes, 12> choices = {{
            {{"fill", "green"}, {"fill-opacity", "0.6"}, {"fill-rule", "evenodd"}},
            {{"fill", "none"}},
            {{"stroke", "blue"}, {"stroke-width", "3"}, {"stroke-dasharray", "4 2 1"}},
            {{"stroke-width", "5"}, {"stroke-dashoffset", "2"}, {"stroke-linecap", "round"}},
            {{"stroke", "black"}, {"vector-effect", "non-scaling-stroke"},
             {"stroke-opacity", "0.3"}, {"stroke-linejoin", "bevel"}},
            {{"opacity", "0.5"}},
            {{"comp-op", "multiply"}},
            {{"transform", "rotate(20 30 30) scale(1.5)"}},
            {{"font-family", "DejaVu Sans"}, {"font-size", "14"}, {"font-weight", "lighter"},
             {"text-anchor", "middle"}, {"font-style", "italic"}},
            {{"font-variant", "small-caps"}, {"font-weight", "900"}},
            {{"fill", "url(#gradient)"}, {"stroke", "url(#solid)"}},
            {},
        }};
        const int count = bounded(3);
        for (int i = 0; i < count; ++i)
            style(node, m_handler, choices[std::size_t(bounded(int(choices.size())))]);
        if (bounded(4) == 0) {
            auto *animation = new QSvgAnimateTransform(0, 1000);
            // The values are two triples of angle and centre: from 0 to 90 degrees, both about
            // (10, 10). The test sets the elapsed time to 400 of the 1000, so the animation is
            // under way when the nodes are drawn.
            animation->setArgs(QSvgAnimateTransform::TransformType::Rotate,
                               chance() ? QSvgAnimateTransform::Additive::Replace
                                        : QSvgAnimateTransform::Additive::Sum,
                               {0, 10, 10, 90, 10, 10});
            animation->setFreeze(chance());
            node->appendProperty(animation, QString());
        }
        if (bounded(4) == 0) {
            auto *animation = new QSvgAnimateColor(0, 1000);
            animation->setArgs(chance(), {Qt::red, Qt::blue});
            node->appendProperty(animation, QString());
        }
        // The end points are set on every node but the fraction on only about half of them, so
        // nodes with end points and no fraction set are covered as well.
        node->setMoveFrom(QPointF(10, 10));
        node->setMoveTo(QPointF(50, 30));
        if (chance())
            node->setMoveFraction(0.5);
        if (chance())
            node->setRotation(30);
    }

    QRandomGenerator m_random;
    QSvgHandler m_handler;
    int m_count = 0;
};

// Gives the painter values unlike those a new painter has. A revert that falls back to a default
// instead of the value it found then shows up as a difference.
void setUnusualPainter(QPainter &painter)
{
    QPen pen(QBrush(Qt::darkCyan), 2.5, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin);
    pen.setDashOffset(1.5);
    painter.setPen(pen);
    painter.setBrush(QBrush(Qt::yellow, Qt::Dense3Pattern));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(13.5);
    painter.setFont(font);
    painter.setOpacity(0.8);
    // Set before the clip, because setClipRect() takes logical coordinates: the rectangle is
    // mapped through this scaling and shearing matrix. The other way round another part of the
    // image would be clipped.
    painter.setWorldTransform(QTransform(1.5, 0.2, -0.1, 1.2, 7, 9));
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    painter.setClipRect(QRectF(3, 4, 150, 120));
}

// Does for the draw states what setUnusualPainter() does for the painter. A weight of 600, for
// instance, differs from the 400 of fresh states, so a revert to the default would be noticed.
QSvgDrawStates unusualStates()
{
    QSvgDrawStates states;
    states.fillOpacity = 0.4;
    states.strokeOpacity = 0.6;
    states.textAnchor = Qt::AlignRight;
    states.fontWeight = 600;
    states.fillRule = Qt::OddEvenFill;
    states.strokeDashOffset = 3;
    return states;
}

QColor pixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

// Qt Test runs the private slots as test functions; one ending in _data only fills the table for
// the slot of the same name. Most tests apply a property by hand to a small painter, or render a
// small document and look at single pixels.
class tst_SvgStyleProperties : public QObject
{
    Q_OBJECT
private slots:
    void applyAndRevertRestoreEverything_data();
    void applyAndRevertRestoreEverything();
    void dashesKeepTheirLengthUnderAnotherWidth();
    void dashesUnderAnInheritedWidthPaint();
    void dashOffsetLeavesSolidStrokesSolid();
    void nonScalingStrokeIsCosmetic();
    void fontWeightsFollowTheTable();
    void opacityMultiplies();
    void gradientsTakeLinkedStops();
    void gradientWithoutStopsIsTransparent();
    void rotationAnimationFollowsTheClock();
    void animationWithTooFewValuesShowsNothing();
    void colorAnimationFollowsTheClock();
    void colorAnimationRevertKeepsTheFill();
    void sharedPaintServerOutlivesItsTableEntry();
};

void tst_SvgStyleProperties::applyAndRevertRestoreEverything_data()
{
    QTest::addColumn<quint32>("seed");
    // Each seed is a row of its own, so a failure names the tree that caused it and the other
    // trees are still tested.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("tree %u", seed) << seed;
}

void tst_SvgStyleProperties::applyAndRevertRestoreEverything()
{
    QFETCH(quint32, seed);

    const FixedClock clock(QDateTime(QDate(2024, 3, 31), QTime(1, 59, 59)));
    QSvgTinyDocument document;
    // Both paint servers must be in the document before the tree is filled, since the generator
    // styles its nodes with references to the ids solid and gradient while it builds them.
    document.appendProperty(new QSvgSolidColorStyle(Qt::darkRed), QStringLiteral("solid"));
    QLinearGradient linear(0, 0, 1, 0);
    linear.setStops({{0, Qt::red}, {1, Qt::blue}});
    document.appendProperty(new QSvgGradientStyle(linear), QStringLiteral("gradient"));
    TreeGenerator generator(seed);
    generator.fill(&document, 0);
    document.startAnimationClock();
    document.setAnimationElapsed(400);

    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    setUnusualPainter(painter);
    QSvgDrawStates states = unusualStates();
    // The one reference for all checks below. It is taken once and never renewed, so a small leak
    // cannot be absorbed into the next comparison, and the first node that leaves something behind
    // ends the test.
    const PaintState before(painter, states);

    for (QSvgNode *node : generator.nodes) {
        // Each node is drawn directly, without its ancestors' styles applied, on top of the
        // unusual values. Nested groups are thus drawn both as part of their parents and alone.
        node->draw(&painter, states);
        QVERIFY2(PaintState(painter, states).differenceFrom(before).isEmpty(),
                 qPrintable(QStringLiteral("draw of a node of kind %1 changed the %2")
                                .arg(int(node->kind()))
                                .arg(PaintState(painter, states).differenceFrom(before))));
        // Measuring gets the same painter and states as drawing, so it is held to the same rule:
        // nothing may stay changed.
        node->mappedBounds(&painter, states);
        node->cachedMappedBounds(&painter, states);
        QCOMPARE(PaintState(painter, states).differenceFrom(before), QString());
    }

    // Nested by hand: every node's ancestors applied outside in, reverted inside out.
    for (QSvgNode *node : generator.nodes) {
        // Collected from the node up to the root, the document included. For a rectangle in a
        // group the chain is rectangle, group, document, and the reverse walk applies the document
        // first. Reverting must run the opposite way, because each style puts back what it found
        // when it was applied.
        std::vector<QSvgNode *> chain;
        for (QSvgNode *n = node; n; n = n->parent())
            chain.push_back(n);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            (*it)->applyStyleSet(&painter, states);
        for (QSvgNode *n : chain)
            n->revertStyleSet(&painter, states);
        QCOMPARE(PaintState(painter, states).differenceFrom(before), QString());
    }

    // The document draws with its own states and leaves both alone.
    const PaintState documentStates(painter, document.states());
    document.draw(&painter, states);
    QCOMPARE(PaintState(painter, document.states()).differenceFrom(documentStates), QString());
    QCOMPARE(PaintState(painter, states).differenceFrom(before), QString());
}

// A QPen counts its dash pattern in multiples of the pen width, while the dash lengths of a stroke
// style are in user units. Whenever the width changes, the pattern has to be converted so that the
// dashes keep their length.
void tst_SvgStyleProperties::dashesKeepTheirLengthUnderAnotherWidth()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QPen parentPen(Qt::black, 2);
    parentPen.setDashPattern({3, 3});                // 6 user units each
    painter.setPen(parentPen);
    QSvgDrawStates states;

    QSvgStrokeStyle widthOnly;
    widthOnly.setWidth(4);
    widthOnly.apply(&painter, nullptr, states);
    // The inherited dashes are 3 * 2 = 6 units long; under the width of 4 that is 6 / 4 = 1.5.
    QCOMPARE(painter.pen().dashPattern(), (QVector<qreal>{1.5, 1.5}));
    widthOnly.revert(&painter, states);
    QCOMPARE(painter.pen(), parentPen);

    // Dashes set without a width count in user units: divided by the inherited width.
    QSvgStrokeStyle dashesOnly;
    dashesOnly.setDashArray({8, 4});
    dashesOnly.apply(&painter, nullptr, states);
    QCOMPARE(painter.pen().dashPattern(), (QVector<qreal>{4, 2}));
    QCOMPARE(painter.pen().widthF(), 2.0);
    dashesOnly.revert(&painter, states);

    QSvgStrokeStyle both;
    both.setWidth(2);
    both.setDashArray({5, 5});
    // With both values known the division needs no painter: 5 / 2 = 2.5 is already in the style's
    // own pen before apply().
    QCOMPARE(both.qpen().dashPattern(), (QVector<qreal>{2.5, 2.5}));
    both.setDashOffset(5);
    both.apply(&painter, nullptr, states);
    // The pen gets the offset in pen widths, 5 / 2 = 2.5, while the states keep the 5 in user
    // units, so that it can be converted again for another width.
    QCOMPARE(painter.pen().dashOffset(), 2.5);
    QCOMPARE(states.strokeDashOffset, 5.0);
    both.revert(&painter, states);
    QCOMPARE(states.strokeDashOffset, 0.0);
}

void tst_SvgStyleProperties::dashesUnderAnInheritedWidthPaint()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = svgtest::addStyled<QSvgG>(
        &document, handler,
        {{"stroke", "black"}, {"stroke-width", "2"}, {"stroke-dasharray", "10 10"}});
    // Only the width changes here. The group's pattern is 10 / 2 = 5 pen widths; taken over
    // unchanged it would give dashes of 5 * 4 = 20 units, and the pixel at x = 15 below would be
    // black instead of white.
    svgtest::addStyled<QSvgLine>(group, handler, {{"stroke-width", "4"}}, QLineF(0, 50, 200, 50));

    const QImage image = svgtest::render(document);
    // Dashes and gaps stay 10 user units long under the wider pen.
    for (int x : {5, 25, 45, 185})
        QVERIFY2(!svgtest::isWhite(image, x, 50), qPrintable(QString::number(x)));
    for (int x : {15, 35, 55, 195})
        QVERIFY2(svgtest::isWhite(image, x, 50), qPrintable(QString::number(x)));
    // A pen of width 4 around y = 50 covers 48 to 52 and so the pixel row 51. The group's width of
    // 2 would end at 51 and leave that row white.
    QVERIFY(!svgtest::isWhite(image, 5, 51));          // 4 wide
    QVERIFY(svgtest::isWhite(image, 5, 54));
}

// QPen::setDashOffset() turns any pen into one with a custom dash pattern. An offset without
// dashes must therefore not be passed on to a solid pen, or the pen would lose its solid style.
void tst_SvgStyleProperties::dashOffsetLeavesSolidStrokesSolid()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    QSvgDrawStates states;
    QSvgStrokeStyle offset;
    offset.setDashOffset(4);
    offset.apply(&painter, nullptr, states);
    QCOMPARE(painter.pen().style(), Qt::SolidLine);
    QCOMPARE(painter.pen().dashOffset(), 0.0);
    offset.revert(&painter, states);
}

void tst_SvgStyleProperties::nonScalingStrokeIsCosmetic()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QSvgDrawStates states;
    QSvgStrokeStyle outer;
    // Only the outer style asks for the effect. The inner one sets nothing but a width, and the
    // pen it puts on the painter must still be cosmetic.
    outer.setVectorEffect(true);
    QSvgStrokeStyle inner;
    inner.setWidth(3);
    outer.apply(&painter, nullptr, states);
    inner.apply(&painter, nullptr, states);
    QVERIFY(painter.pen().isCosmetic());              // reaches the descendants
    inner.revert(&painter, states);
    outer.revert(&painter, states);
    QVERIFY(!painter.pen().isCosmetic());
    QVERIFY(!states.vectorEffect);
}

void tst_SvgStyleProperties::fontWeightsFollowTheTable()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QSvgDrawStates states;
    // Applies an inherited weight and a child's weight on top of it, and returns the weight kept
    // in the states together with the one of the painter's font. Both must be read before the
    // reverts, which undo them in reverse order so that the next call starts from 400 again.
    const auto weightAfter = [&](int inherited, int weight) {
        QSvgFontStyle parent;
        parent.setWeight(inherited);
        QSvgFontStyle child;
        child.setWeight(weight);
        parent.apply(&painter, nullptr, states);
        child.apply(&painter, nullptr, states);
        const QPair<int, int> result(states.fontWeight, painter.font().weight());
        child.revert(&painter, states);
        parent.revert(&painter, states);
        return result;
    };
    // The ends of the scale hold: 900 gets no bolder and 100 no lighter. In between, bolder adds
    // 100, so 400 becomes 500. The font weight is a coarser step: 100 and 200 both give Light.
    QCOMPARE(weightAfter(900, QSvgFontStyle::bolder), qMakePair(900, int(QFont::Black)));
    QCOMPARE(weightAfter(100, QSvgFontStyle::lighter), qMakePair(100, int(QFont::Light)));
    QCOMPARE(weightAfter(400, QSvgFontStyle::bolder), qMakePair(500, int(QFont::DemiBold)));
    QCOMPARE(weightAfter(700, 300), qMakePair(300, int(QFont::Normal)));
    QCOMPARE(weightAfter(400, 800), qMakePair(800, int(QFont::Bold)));
    QCOMPARE(weightAfter(400, 200), qMakePair(200, int(QFont::Light)));
    // After six nested pairs of apply and revert the states are back at their initial weight.
    QCOMPARE(states.fontWeight, 400);
}

void tst_SvgStyleProperties::opacityMultiplies()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = svgtest::addStyled<QSvgG>(&document, handler, {{"opacity", "0.5"}});
    svgtest::addStyled<QSvgRect>(group, handler, {{"opacity", "0.5"}, {"fill", "black"}},
                                 QRectF(10, 10, 50, 50));

    const QImage image = svgtest::render(document);
    // 0.5 * 0.5 leaves a quarter of black over white: 255 * 0.75 = 191.25. If the inner opacity
    // replaced the outer one, the pixel would be near 127.
    QVERIFY2(svgtest::near(image, 30, 30, QColor(191, 191, 191), 2),
             qPrintable(pixelAt(image, 30, 30).name()));
}

void tst_SvgStyleProperties::gradientsTakeLinkedStops()
{
    QSvgTinyDocument document;
    QLinearGradient withStops;
    withStops.setStops({{0, Qt::red}, {1, Qt::green}});
    auto *source = new QSvgGradientStyle(withStops);
    source->setStopsSet(true);
    document.appendProperty(source, QStringLiteral("source"));
    document.appendProperty(new QSvgSolidColorStyle(Qt::blue), QStringLiteral("solid"));

    QSvgDrawStates states;
    // The braces matter: with parentheses around QLinearGradient() the line would declare a
    // function.
    QSvgGradientStyle linked{QLinearGradient()};
    linked.setStopLink(QStringLiteral("#source"), &document);
    // Asking for the brush resolves the link. Afterwards the stops are the gradient's own and the
    // link is empty, so it is not looked up again.
    const QBrush brush = linked.brush(nullptr, states);
    QCOMPARE(brush.gradient()->stops(), withStops.stops());
    QVERIFY(linked.stopLink().isEmpty());

    QSvgGradientStyle toSolid{QLinearGradient()};
    // The id is accepted without the leading # as well. The target is a solid colour and has no
    // stops to lend, so a single stop remains. A QGradient with no stops set would report two,
    // black and white.
    toSolid.setStopLink(QStringLiteral("solid"), &document);
    QCOMPARE(toSolid.brush(nullptr, states).gradient()->stops().size(), 1);

    // Gradients that link to each other in a circle end.
    auto *first = new QSvgGradientStyle(QLinearGradient());
    auto *second = new QSvgGradientStyle(QLinearGradient());
    document.appendProperty(first, QStringLiteral("first"));
    document.appendProperty(second, QStringLiteral("second"));
    first->setStopLink(QStringLiteral("second"), &document);
    second->setStopLink(QStringLiteral("first"), &document);
    // Following the links must end even though each gradient leads back to the other. Neither has
    // stops, so the result is again a single one.
    QCOMPARE(first->brush(nullptr, states).gradient()->stops().size(), 1);

    QSvgGradientStyle missing{QLinearGradient()};
    missing.setStopLink(QStringLiteral("nowhere"), &document);
    // Must be announced before the call that logs it. The test fails if the warning does not
    // appear with exactly this text.
    QTest::ignoreMessage(QtWarningMsg, "Could not resolve property : nowhere");
    missing.resolveStops();
}

void tst_SvgStyleProperties::gradientWithoutStopsIsTransparent()
{
    QSvgDrawStates states;
    QSvgGradientStyle gradient{QRadialGradient(0.5, 0.5, 0.5)};
    gradient.setMatrix(QTransform::fromScale(2, 2));
    const QBrush brush = gradient.brush(nullptr, states);
    // Without this one transparent stop Qt would paint its default gradient from black to white.
    QCOMPARE(brush.gradient()->stops(), (QGradientStops{{0.0, QColor(0, 0, 0, 0)}}));
    QCOMPARE(brush.transform(), QTransform::fromScale(2, 2));
}

void tst_SvgStyleProperties::rotationAnimationFollowsTheClock()
{
    // Where Central European time applies, clocks go back an hour at 3:00 on this date, and the
    // first step of 500 ms crosses that moment. The animation must still see 500 ms pass.
    FixedClock clock(QDateTime(QDate(2024, 10, 27), QTime(2, 59, 59, 800)));
    // Builds a document with a bar that reaches from the centre (50, 50) to x = 95 and turns about
    // that centre to 90 degrees within a second. The handler ends with the lambda, so only the
    // document is handed out.
    const auto rotatedBar = [&](double fromAngle) {
        QSvgHandler handler;
        auto document = std::make_unique<QSvgTinyDocument>();
        auto *bar = new QSvgRect(document.get(), QRectF(50, 47, 45, 6));
        document->appendChild(bar, QString());
        style(bar, handler, {{"fill", "black"}});
        auto *animation = new QSvgAnimateTransform(0, 1000);
        animation->setArgs(QSvgAnimateTransform::TransformType::Rotate,
                           QSvgAnimateTransform::Additive::Replace,
                           {fromAngle, 50, 50, 90, 50, 50});
        bar->appendProperty(animation, QString());
        return document;
    };
    // A point 35 units from the centre, well inside the bar's length of 45. Angles run clockwise
    // on the screen because y points down: 0 degrees is (85, 50), 45 is (75, 75) and 90 is (50,
    // 85).
    const auto pointAt = [](double degrees) {
        const double radians = qDegreesToRadians(degrees);
        return QPoint(int(std::lround(50 + 35 * std::cos(radians))),
                      int(std::lround(50 + 35 * std::sin(radians))));
    };

    auto fromZero = rotatedBar(0);
    svgtest::render(*fromZero);                      // starts the clock
    clock.advanceMs(500);
    QImage image = svgtest::render(*fromZero);
    QVERIFY(!svgtest::isWhite(image, pointAt(45).x(), pointAt(45).y()));
    QVERIFY(svgtest::isWhite(image, pointAt(0).x(), pointAt(0).y()));
    QVERIFY(svgtest::isWhite(image, pointAt(90).x(), pointAt(90).y()));

    // From 30 to 90 degrees: 30 degrees at half time, the start angle not added.
    auto fromThirty = rotatedBar(30);
    svgtest::render(*fromThirty);
    clock.advanceMs(500);
    image = svgtest::render(*fromThirty);
    QVERIFY(!svgtest::isWhite(image, pointAt(30).x(), pointAt(30).y()));
    QVERIFY(svgtest::isWhite(image, pointAt(60).x(), pointAt(60).y()));
}

void tst_SvgStyleProperties::animationWithTooFewValuesShowsNothing()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QSvgDrawStates states;
    QSvgAnimateTransform empty(0, 1000);
    // A translation needs a pair of values at each end, and here is only one pair. There is
    // nothing to interpolate towards, so the painter's transform stays as it was.
    empty.setArgs(QSvgAnimateTransform::TransformType::Translate,
                  QSvgAnimateTransform::Additive::Sum, {5, 5});
    empty.apply(&painter, nullptr, states);
    QVERIFY(painter.worldTransform().isIdentity());
    empty.revert(&painter, states);

    QSvgAnimateColor noColors(0, 1000);
    noColors.setArgs(true, {});
    painter.setBrush(Qt::green);
    noColors.apply(&painter, nullptr, states);
    QCOMPARE(painter.brush().color(), QColor(Qt::green));
    noColors.revert(&painter, states);
}

void tst_SvgStyleProperties::colorAnimationFollowsTheClock()
{
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *rect = svgtest::addStyled<QSvgRect>(&document, handler, {{"fill", "lime"}},
                                              QRectF(20, 20, 50, 50));
    auto *animation = new QSvgAnimateColor(0, 2000);
    animation->setArgs(true, {QColor(255, 0, 0), QColor(0, 0, 255)});
    animation->setRepeatCount(1);
    rect->appendProperty(animation, QString());

    QVERIFY(svgtest::near(svgtest::render(document), 40, 40, QColor(255, 0, 0), 0));
    clock.advanceMs(1000);
    // Halfway between 255 and 0 is 127.5, and the fraction is cut off, not rounded. The tolerance
    // of 0 pins this down.
    QVERIFY(svgtest::near(svgtest::render(document), 40, 40, QColor(127, 0, 127), 0));
    // Brings the total to 2001 ms, just past the only run. The first frame after the end still
    // shows the last colour; the animation is then finished, and the next frame returns to the
    // lime of the fill.
    clock.advanceMs(1001);
    QVERIFY(svgtest::near(svgtest::render(document), 40, 40, QColor(0, 0, 255), 0));
    QVERIFY(animation->isFinished());
    QVERIFY(svgtest::near(svgtest::render(document), 40, 40, QColor(0, 255, 0), 0));
}

void tst_SvgStyleProperties::colorAnimationRevertKeepsTheFill()
{
    // A sibling drawn after an animated element inherits the group's fill, not the animated
    // element's own.
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = svgtest::addStyled<QSvgG>(&document, handler, {{"fill", "blue"}});
    auto *animated =
        svgtest::addStyled<QSvgRect>(group, handler, {{"fill", "lime"}}, QRectF(0, 0, 40, 40));
    auto *animation = new QSvgAnimateColor(0, 1000);
    // Both colours are the same, so the result does not depend on the time of the frame.
    animation->setArgs(true, {Qt::red, Qt::red});
    animated->appendProperty(animation, QString());
    svgtest::add<QSvgRect>(group, QString(), QRectF(100, 0, 40, 40)); // the sibling

    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::near(image, 20, 20, Qt::red, 0));
    // The sibling has no fill of its own. Lime here would mean that the animated element's fill
    // was left on the painter, red that the animation's colour was.
    QVERIFY(svgtest::near(image, 120, 20, Qt::blue, 0));
}

void tst_SvgStyleProperties::sharedPaintServerOutlivesItsTableEntry()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *defs = svgtest::add<QSvgG>(&document, QString());
    defs->appendProperty(new QSvgSolidColorStyle(Qt::red), QStringLiteral("paint"));
    // The reference is resolved while the element is styled, so this has to come before the
    // replacement. The rectangle then has to keep the first paint server alive by itself, and it
    // goes on painting red although the id now stands for green.
    svgtest::addStyled<QSvgRect>(&document, handler, {{"fill", "url(#paint)"}},
                                 QRectF(0, 0, 50, 50));
    // A second paint server under the same id replaces the first in the slot and the table.
    defs->appendProperty(new QSvgSolidColorStyle(Qt::green), QStringLiteral("paint"));

    QVERIFY(svgtest::near(svgtest::render(document), 25, 25, Qt::red, 0));
}

// Creates the application object that fonts need before it runs the slots. The moc output is
// included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_SvgStyleProperties)
#include "tst_svgstyleproperties.moc"
