// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgcompopstyle.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svgg.h"
#include "pictures/svg/engine/svgopacitystyle.h"
#include "pictures/svg/engine/svgrect.h"
#include "pictures/svg/engine/svgsolidcolorstyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtransformstyle.h"

#include <QTest>

using namespace vsvg;
using svgtest::style;

// Test tables hold their cells as QVariant, so both enums must be declared as metatypes before
// addColumn and QFETCH name them.
Q_DECLARE_METATYPE(QPainter::CompositionMode)
Q_DECLARE_METATYPE(QSvgNode::DisplayMode)

namespace {

using Declarations = QVector<QPair<QString, QString>>;

// A document with a group and a rectangle in it, for styling tests.
struct Tree
{
    Tree()
    {
        document.appendChild(group, QString());
        group->appendChild(rect, QString());
    }
    QSvgHandler handler;
    // Members are initialised in declaration order, so the document has to stay above the group
    // and the rectangle, whose initialisers use it. The constructor body then hangs both in the
    // tree.
    QSvgTinyDocument document;
    QSvgG *group = new QSvgG(&document);
    QSvgRect *rect = new QSvgRect(group, QRectF(0, 0, 10, 10));
};

QColor fillColor(const QSvgNode *node)
{
    // A node without a fill property gives an invalid colour, so a comparison with a real one
    // fails cleanly instead of reading through a null pointer.
    const QSvgFillStyle *fill = node->styleSet().fill.get();
    return fill ? fill->qbrush().color() : QColor();
}

} // namespace

// Qt Test runs the private slots in the order declared. Where a slot with the same name plus _data
// exists, it runs first and the test itself runs once for each row.
class tst_SvgAttributeSet : public QObject
{
    Q_OBJECT
private slots:
    void splitsStyleAttributes_data();
    void splitsStyleAttributes();
    void xmlAttributeWinsOverStyle();
    void idAndPictureAttributesNeverComeFromStyle();
    void readsOpacities_data();
    void readsOpacities();
    void readsDashLists();
    void readsFontSizes_data();
    void readsFontSizes();
    void readsFontWeightsAndAnchors();
    void readsMoveFrom_data();
    void readsMoveFrom();
    void setsPictureFlags();
    void readsVisibility();
    void readsCompositionModes_data();
    void readsCompositionModes();
    void readsDisplayModes_data();
    void readsDisplayModes();
    void currentColorComesFromTheNearestColor();
    void paintLinksResolveOrWait();
    void identityTransformMakesNoProperty();
};

void tst_SvgAttributeSet::splitsStyleAttributes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<Declarations>("declarations");

    using D = Declarations;
    using P = QPair<QString, QString>;
    const auto p = [](const char *name, const char *value) {
        return P(QString::fromLatin1(name), QString::fromLatin1(value));
    };
    QTest::newRow("two") << "fill:red;stroke:blue" << D{p("fill", "red"), p("stroke", "blue")};
    // Spaces round names and values go, and the semicolon at the end makes no empty declaration.
    QTest::newRow("spaces") << " fill : red ; stroke:blue; "
                            << D{p("fill", "red"), p("stroke", "blue")};
    // Only the ends of a value are trimmed; the comma and the spaces inside stay for whoever reads
    // the list.
    QTest::newRow("several tokens") << "stroke-dasharray: 5, 3 2"
                                    << D{p("stroke-dasharray", "5, 3 2")};
    // Comments are cut out wherever they stand, before a name as well as between the colon and the
    // value.
    QTest::newRow("comment removed") << "/* a */fill:/* note */red;opacity:0.5"
                                     << D{p("fill", "red"), p("opacity", "0.5")};
    QTest::newRow("function value") << "fill:url(#grad)" << D{p("fill", "url(#grad)")};
    // A piece without a colon costs more than itself: the stroke after it is lost too, while the
    // declarations before it stay.
    QTest::newRow("no colon ends the split") << "fill:red;oops;stroke:blue"
                                             << D{p("fill", "red")};
    QTest::newRow("empty") << "" << D{};
    // The doubled backslash is a single one in the text. It is dropped and the letter after it is
    // kept, in names and in values alike.
    QTest::newRow("escaped name") << "f\\ill:red" << D{p("fill", "red")};
    QTest::newRow("escaped value") << "fill: bl\\ue ;x:y" << D{p("fill", "blue"), p("x", "y")};
}

void tst_SvgAttributeSet::splitsStyleAttributes()
{
    QFETCH(QString, style);
    QFETCH(Declarations, declarations);

    QSvgHandler handler;
    QVector<CssDeclaration> split;
    handler.splitStyleAttribute(style, &split);
    // The declarations are copied into plain pairs so that they can be compared with the table's
    // column in one go, order included.
    Declarations read;
    for (const CssDeclaration &declaration : split)
        read.append({declaration.name, declaration.value});
    QCOMPARE(read, declarations);
}

void tst_SvgAttributeSet::xmlAttributeWinsOverStyle()
{
    Tree tree;
    // Both sources name fill, so the attribute's blue must win. The stroke appears in the style
    // alone and has to come through from there.
    style(tree.rect, tree.handler, {{"style", "fill:red;stroke:green"}, {"fill", "blue"}});
    QCOMPARE(fillColor(tree.rect), QColor(Qt::blue));
    // The keyword green is (0, 128, 0); Qt::green is the brighter (0, 255, 0) and would not match.
    QCOMPARE(tree.rect->styleSet().stroke->qpen().color(), QColor(0, 128, 0));

    // Whatever the order in the element.
    Tree reversed;
    style(reversed.rect, reversed.handler, {{"fill", "blue"}, {"style", "fill:red"}});
    QCOMPARE(fillColor(reversed.rect), QColor(Qt::blue));
}

void tst_SvgAttributeSet::idAndPictureAttributesNeverComeFromStyle()
{
    QSvgHandler handler;
    const QXmlStreamAttributes xml = svgtest::xmlAttributes(
        {{"style", "id:x;actions:open;tooltipsource:@A;movefrom:1,2;moveto:3,4;fill:red"}});
    const QSvgAttributeSet set(xml, &handler);
    // These five are read from XML attributes alone, so the values in the style text must leave no
    // trace.
    QVERIFY(set.id.isEmpty());
    QVERIFY(set.actions.isEmpty());
    QVERIFY(set.tooltipSource.isEmpty());
    QVERIFY(set.moveFrom.isEmpty());
    QVERIFY(set.moveTo.isEmpty());
    // The fill shows that the style text was read at all; without it the empty results above would
    // prove nothing.
    QCOMPARE(set.fill.toString(), QStringLiteral("red"));

    // With both present id wins, although xml:id stands first. The latter serves only where there
    // is no id.
    const QXmlStreamAttributes ids = svgtest::xmlAttributes({{"xml:id", "a"}, {"id", "b"}});
    QCOMPARE(QSvgAttributeSet(ids, &handler).id.toString(), QStringLiteral("b"));
    const QXmlStreamAttributes xmlIdOnly = svgtest::xmlAttributes({{"xml:id", "a"}});
    QCOMPARE(QSvgAttributeSet(xmlIdOnly, &handler).id.toString(), QStringLiteral("a"));
}

void tst_SvgAttributeSet::readsOpacities_data()
{
    // The two opacities are read by different rules, so a row gives a text and an expected result
    // for each.
    QTest::addColumn<QString>("fillOpacity");
    QTest::addColumn<double>("fillValue");
    QTest::addColumn<QString>("opacity");
    QTest::addColumn<double>("opacityValue");     // -1: no opacity property

    QTest::newRow("plain") << "0.5" << 0.5 << "0.5" << 0.5;
    // Only opacity is trimmed. The leading space makes fill-opacity read as 0, while opacity still
    // gets 0.5.
    QTest::newRow("spaces") << " 0.5" << 0.0 << " 0.5 " << 0.5;
    // Percentages are not understood: fill-opacity ends up as 1 and opacity makes no property, so
    // neither becomes 0.5.
    QTest::newRow("percent") << "50%" << 1.0 << "50%" << -1.0;
    // Numbers outside 0 to 1 are clamped to the nearer end for both attributes.
    QTest::newRow("above one") << "2" << 1.0 << "3" << 1.0;
    QTest::newRow("below zero") << "-1" << 0.0 << "-0.5" << 0.0;
    QTest::newRow("words") << "half" << 0.0 << "half" << -1.0;
}

void tst_SvgAttributeSet::readsOpacities()
{
    QFETCH(QString, fillOpacity);
    QFETCH(double, fillValue);
    QFETCH(QString, opacity);
    QFETCH(double, opacityValue);

    Tree tree;
    // The attribute list below holds bare pointers into these arrays, so they must be named
    // variables that live through the call.
    const QByteArray fillText = fillOpacity.toUtf8();
    const QByteArray opacityText = opacity.toUtf8();
    style(tree.rect, tree.handler,
          {{"fill-opacity", fillText.constData()}, {"opacity", opacityText.constData()}});
    QCOMPARE(tree.rect->styleSet().fill->fillOpacity(), fillValue);
    const QSvgOpacityStyle *opacityStyle = tree.rect->styleSet().opacity.get();
    // Clamped opacities lie between 0 and 1, so -1 cannot be mistaken for a value that was read.
    QCOMPARE(opacityStyle ? opacityStyle->opacity() : -1.0, opacityValue);
}

void tst_SvgAttributeSet::readsDashLists()
{
    Tree odd;
    // QPen wants an even number of dash entries, so an odd list is written twice: 5 3 2 becomes 5
    // 3 2 5 3 2. At a pen width of 1 the numbers stay as they are.
    style(odd.rect, odd.handler, {{"stroke-dasharray", "5 3 2"}});
    QCOMPARE(odd.rect->styleSet().stroke->qpen().dashPattern(),
             (QVector<qreal>{5, 3, 2, 5, 3, 2}));

    // The width is read first: the dashes are kept in pen widths.
    Tree wide;
    style(wide.rect, wide.handler, {{"stroke-dasharray", "5,5"}, {"stroke-width", "2"}});
    // A dash of 5 under a pen 2 wide is 5 / 2 = 2.5 pen widths, even though the width comes second
    // in the element.
    QCOMPARE(wide.rect->styleSet().stroke->qpen().dashPattern(), (QVector<qreal>{2.5, 2.5}));

    Tree none;
    style(none.rect, none.handler, {{"stroke-dasharray", "none"}});
    // The word none counts as a dash array that was given, so the flag is set while the pen itself
    // is solid.
    QVERIFY(none.rect->styleSet().stroke->isDashArraySet());
    QCOMPARE(none.rect->styleSet().stroke->qpen().style(), Qt::SolidLine);
}

void tst_SvgAttributeSet::readsFontSizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("points");          // 0: no size set, the inherited one stays

    // The keywords lie a factor of 1.2 apart round medium at 12, rounded to one decimal: 12 * 1.2
    // = 14.4, then 17.3 and 20.7; downwards 10, 8.3 and 6.9.
    QTest::newRow("xx-small") << "xx-small" << 6.9;
    QTest::newRow("x-small") << "x-small" << 8.3;
    QTest::newRow("small") << "small" << 10.0;
    QTest::newRow("medium") << "medium" << 12.0;
    QTest::newRow("large") << "large" << 14.4;
    QTest::newRow("x-large") << "x-large" << 17.3;
    QTest::newRow("xx-large") << "xx-large" << 20.7;
    // The relative words are not worked out against the parent's size. They set none, so the
    // painter keeps the font size it had.
    QTest::newRow("larger") << "larger" << 0.0;
    QTest::newRow("smaller") << "smaller" << 0.0;
    // The unit is dropped without any scaling, so 12pt and a bare 12 mean the same.
    QTest::newRow("points not converted") << "12pt" << 12.0;
    QTest::newRow("plain number") << "9.5" << 9.5;
}

void tst_SvgAttributeSet::readsFontSizes()
{
    QFETCH(QString, size);
    QFETCH(double, points);

    Tree tree;
    const QByteArray text = size.toUtf8();
    style(tree.rect, tree.handler, {{"font-size", text.constData()}});
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont inherited;
    // The inherited size of 31 differs from each size in the table, so a font left alone cannot
    // pass for one that was set.
    inherited.setPointSizeF(31);
    painter.setFont(inherited);
    QSvgDrawStates states;
    // The size is read back from the painter rather than from the property, since only applying
    // the style shows whether the inherited size survives.
    tree.rect->applyStyleSet(&painter, states);
    QCOMPARE(painter.font().pointSizeF(), points == 0 ? 31.0 : points);
    // Undoes the apply above with the same states while the painter is still alive.
    tree.rect->revertStyleSet(&painter, states);
}

void tst_SvgAttributeSet::readsFontWeightsAndAnchors()
{
    // A fresh tree for each weight keeps an earlier styling from reaching the result.
    const auto weightOf = [](const char *weight) {
        Tree tree;
        style(tree.rect, tree.handler, {{"font-weight", weight}});
        return tree.rect->styleSet().font->weight();
    };
    QCOMPARE(weightOf("bold"), 700);
    QCOMPARE(weightOf("normal"), 400);
    QCOMPARE(weightOf("300"), 300);
    // The relative weights are kept as marker constants rather than turned into a number here.
    QCOMPARE(weightOf("bolder"), QSvgFontStyle::bolder);
    QCOMPARE(weightOf("lighter"), QSvgFontStyle::lighter);

    const auto anchorOf = [](const char *anchor) {
        Tree tree;
        style(tree.rect, tree.handler, {{"text-anchor", anchor}});
        return tree.rect->styleSet().font->textAnchor();
    };
    QCOMPARE(anchorOf("middle"), Qt::AlignHCenter);
    QCOMPARE(anchorOf("end"), Qt::AlignRight);
    QCOMPARE(anchorOf("start"), Qt::AlignLeft);
}

void tst_SvgAttributeSet::readsMoveFrom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");

    // The test puts both points here first, so finding (-1, -1) afterwards means that the
    // attribute was ignored.
    const QPointF unchanged(-1, -1);
    QTest::newRow("pair") << "10,20" << QPointF(10, 20);
    // Only a comma separates the coordinates. Text without one changes nothing, not even x.
    QTest::newRow("space separated") << "10 20" << unchanged;
    QTest::newRow("leading comma") << ",20" << unchanged;
    // Once the comma is found, a half that is no number counts as 0 and the other half is still
    // used.
    QTest::newRow("not a number") << "10,abc" << QPointF(10, 0);
    // Parts after the second are ignored, so the point is (1, 2).
    QTest::newRow("three parts") << "1,2,3" << QPointF(1, 2);
    QTest::newRow("spaces around") << " 1.5 , 2 " << QPointF(1.5, 2);
}

void tst_SvgAttributeSet::readsMoveFrom()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);

    Tree tree;
    tree.rect->setMoveFrom(QPointF(-1, -1));
    tree.rect->setMoveTo(QPointF(-1, -1));
    const QByteArray value = text.toUtf8();
    // Both attributes get the same text because they follow the same rules.
    style(tree.rect, tree.handler, {{"movefrom", value.constData()}, {"moveto", value.constData()}});
    QCOMPARE(tree.rect->moveFrom(), point);
    QCOMPARE(tree.rect->moveTo(), point);
}

void tst_SvgAttributeSet::setsPictureFlags()
{
    Tree tree;
    // A single space is enough to count as having actions; the text is not trimmed before the
    // check.
    style(tree.rect, tree.handler, {{"actions", " "}, {"tooltipsource", "@PUMP.STATE"}});
    QVERIFY(tree.rect->hasActions());
    QVERIFY(tree.rect->hasTooltip());
    QCOMPARE(tree.rect->tooltipSource(), QStringLiteral("@PUMP.STATE"));

    // This element does not mention actions, so the flag goes out again: styling a node a second
    // time sets it afresh instead of adding to what was there.
    style(tree.rect, tree.handler, {{"tooltipsource", ""}});
    QVERIFY(!tree.rect->hasActions());
    QVERIFY(!tree.rect->hasTooltip());
    QVERIFY(tree.rect->tooltipSource().isEmpty());
}

void tst_SvgAttributeSet::readsVisibility()
{
    Tree tree;
    // The group has to be styled before the rectangle, which looks at its parent's visibility at
    // the moment it is styled itself.
    style(tree.group, tree.handler, {{"visibility", "hidden"}});
    QVERIFY(!tree.group->isVisible());
    style(tree.rect, tree.handler, {});
    QVERIFY(!tree.rect->isVisible());                     // takes the parent's
    style(tree.rect, tree.handler, {{"visibility", "inherit"}});
    QVERIFY(!tree.rect->isVisible());
    // A hidden parent does not bind its children: a child that says visible is visible.
    style(tree.rect, tree.handler, {{"visibility", "visible"}});
    QVERIFY(tree.rect->isVisible());
    // Here collapse means the same as hidden.
    style(tree.rect, tree.handler, {{"visibility", "collapse"}});
    QVERIFY(!tree.rect->isVisible());
    style(&tree.document, tree.handler, {});
    QVERIFY(tree.document.isVisible());                   // the root without a parent
}

void tst_SvgAttributeSet::readsCompositionModes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QPainter::CompositionMode>("mode");

    QTest::newRow("clear") << "clear" << QPainter::CompositionMode_Clear;
    QTest::newRow("src-atop") << "src-atop" << QPainter::CompositionMode_SourceAtop;
    QTest::newRow("dst-over") << "dst-over" << QPainter::CompositionMode_DestinationOver;
    QTest::newRow("xor") << "xor" << QPainter::CompositionMode_Xor;
    QTest::newRow("multiply") << "multiply" << QPainter::CompositionMode_Multiply;
    QTest::newRow("color-dodge") << "color-dodge" << QPainter::CompositionMode_ColorDodge;
    QTest::newRow("exclusion") << "exclusion" << QPainter::CompositionMode_Exclusion;
    // An unknown keyword is no error. It gives the painter's default mode, SourceOver.
    QTest::newRow("unknown falls back") << "foo" << QPainter::CompositionMode_SourceOver;
    QTest::newRow("case matters") << "XOR" << QPainter::CompositionMode_SourceOver;
}

void tst_SvgAttributeSet::readsCompositionModes()
{
    QFETCH(QString, keyword);
    QFETCH(QPainter::CompositionMode, mode);

    // The keyword is read twice: directly, and through the attribute with a space on either side,
    // which must make no difference.
    QCOMPARE(readCompositionMode(keyword), mode);
    Tree tree;
    const QByteArray text = (QLatin1Char(' ') + keyword + QLatin1Char(' ')).toUtf8();
    style(tree.rect, tree.handler, {{"comp-op", text.constData()}});
    // The property exists for unknown keywords too, holding SourceOver, so the pointer needs no
    // check.
    QCOMPARE(tree.rect->styleSet().compOp->compositionMode(), mode);
}

void tst_SvgAttributeSet::readsDisplayModes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QSvgNode::DisplayMode>("mode");

    QTest::newRow("none") << " none " << QSvgNode::DisplayMode::None;
    QTest::newRow("inline") << "inline" << QSvgNode::DisplayMode::Inline;
    QTest::newRow("table-cell") << "table-cell" << QSvgNode::DisplayMode::TableCell;
    QTest::newRow("inherit") << "inherit" << QSvgNode::DisplayMode::Inherit;
    // A word that is no display keyword, such as this one from visibility, falls back to Block.
    QTest::newRow("other") << "hidden" << QSvgNode::DisplayMode::Block;
}

void tst_SvgAttributeSet::readsDisplayModes()
{
    QFETCH(QString, keyword);
    QFETCH(QSvgNode::DisplayMode, mode);

    Tree tree;
    const QByteArray text = keyword.toUtf8();
    style(tree.rect, tree.handler, {{"display", text.constData()}});
    QCOMPARE(tree.rect->displayMode(), mode);
}

void tst_SvgAttributeSet::currentColorComesFromTheNearestColor()
{
    Tree tree;
    // The handler keeps a stack of colours. Opening an element repeats the top entry, and styling
    // the element may then replace it, so inheritColor has to come before the styling.
    tree.handler.inheritColor();                  // the group opens
    style(tree.group, tree.handler, {{"color", "blue"}});
    tree.handler.inheritColor();                  // the rectangle opens
    style(tree.rect, tree.handler, {{"fill", "currentColor"}});
    QCOMPARE(fillColor(tree.rect), QColor(Qt::blue));
    // An element's own color is taken before its fill, so currentColor is already red here and no
    // longer the group's blue.
    style(tree.rect, tree.handler, {{"color", "red"}, {"fill", "currentColor"}});
    QCOMPARE(fillColor(tree.rect), QColor(Qt::red));
    // Closing the rectangle drops its red, and the group's blue is on top again.
    tree.handler.popColor();
    QCOMPARE(tree.handler.currentColor(), QColor(Qt::blue));

    Tree plain;
    // With no color given anywhere, currentColor is black.
    style(plain.rect, plain.handler, {{"stroke", "currentColor"}});
    QCOMPARE(plain.rect->styleSet().stroke->qpen().color(), QColor(0, 0, 0));
}

void tst_SvgAttributeSet::paintLinksResolveOrWait()
{
    Tree tree;
    // The colour is named before the rectangle is styled, so the fill can find it at once.
    tree.document.appendProperty(new QSvgSolidColorStyle(Qt::magenta), QStringLiteral("known"));
    style(tree.rect, tree.handler,
          {{"fill", "url(#known)"}, {"stroke", "url( #later )"}});
    const QSvgFillStyle *fill = tree.rect->styleSet().fill.get();
    QCOMPARE(fill->paintServer(), tree.document.namedStyle(QStringLiteral("known")));
    QVERIFY(fill->isLinkResolved());
    const QSvgStrokeStyle *stroke = tree.rect->styleSet().stroke.get();
    // A link to an unknown id is kept by name and marked unresolved, so that it can still be
    // matched once the rest of the picture is read.
    QVERIFY(!stroke->paintServer());
    QVERIFY(!stroke->isLinkResolved());
    // The space before the hash is dropped, the one after the id stays part of it.
    QCOMPARE(stroke->paintLinkId(), QStringLiteral("later "));

    style(tree.rect, tree.handler, {{"fill", "none"}});
    QCOMPARE(tree.rect->styleSet().fill->qbrush().style(), Qt::NoBrush);
    // Text that is no colour leaves the fill unset, which differs from none: that one sets an
    // empty brush.
    style(tree.rect, tree.handler, {{"fill", "nonsense"}});
    QVERIFY(!tree.rect->styleSet().fill->isFillSet());
    // With inherit the fill stays unset, yet the property is still made, because it also carries
    // the fill rule.
    style(tree.rect, tree.handler, {{"fill", "inherit"}, {"fill-rule", "evenodd"}});
    QVERIFY(!tree.rect->styleSet().fill->isFillSet());
    QCOMPARE(tree.rect->styleSet().fill->fillRule(), Qt::OddEvenFill);
}

void tst_SvgAttributeSet::identityTransformMakesNoProperty()
{
    Tree tree;
    // scale(1) changes nothing, so no transform property is made and drawing has nothing to apply
    // or revert.
    style(tree.rect, tree.handler, {{"transform", " scale(1) "}});
    QVERIFY(!tree.rect->styleSet().transform);
    style(tree.rect, tree.handler, {{"transform", " translate(4, 5) "}});
    QCOMPARE(tree.rect->styleSet().transform->transform(), QTransform::fromTranslate(4, 5));
}

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// slots to be found.
QTEST_MAIN(tst_SvgAttributeSet)
#include "tst_svgattributeset.moc"
