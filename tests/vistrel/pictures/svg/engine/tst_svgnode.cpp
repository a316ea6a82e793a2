// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "pictures/svg/engine/svganimation.h"
#include "pictures/svg/engine/svgcircle.h"
#include "pictures/svg/engine/svgdefs.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfont.h"
#include "pictures/svg/engine/svgg.h"
#include "pictures/svg/engine/svgpath.h"
#include "pictures/svg/engine/svgpolygon.h"
#include "pictures/svg/engine/svgrect.h"
#include "pictures/svg/engine/svgsolidcolorstyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgswitch.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svguse.h"

#include <QTest>

using namespace vsvg;
using svgtest::add;
using svgtest::style;

namespace {

// A property of a kind no slot takes, that tells when it is deleted.
class StrayProperty : public QSvgStyleProperty
{
public:
    // The flag belongs to the caller and is written from the destructor, so it has to outlive the
    // property.
    explicit StrayProperty(bool *deleted) : m_deleted(deleted) {}
    ~StrayProperty() override { *m_deleted = true; }
    void apply(QPainter *, const QSvgNode *, QSvgDrawStates &) override {}
    void revert(QPainter *, QSvgDrawStates &) override {}
    Kind kind() const override { return Kind::Quality; }

private:
    bool *m_deleted;
};

// Gives the full feature address that a switch compares with. The bare name on its own is a
// different string and is not accepted.
QString feature(const char *name)
{
    return QStringLiteral("http://www.w3.org/Graphics/SVG/feature/1.2/#") + QLatin1String(name);
}

} // namespace

// Qt Test runs the private slots one after another. The slots share no members: each builds the
// nodes it needs, sets attributes through style() where it needs them, and then looks at the nodes
// or at a rendered image. A failed QVERIFY or QCOMPARE returns from the slot at once.
class tst_SvgNode : public QObject
{
    Q_OBJECT
private slots:
    void findsInheritedProperties();
    void findsChildBefore();
    void namesNodesAndPaintServersInTheDocument();
    void releasesPropertiesNoSlotTakes();
    void replacesFontsAndForgetsDiscardedNames();
    void measuresCachedBounds();
    void reportsSizeAndViewBox();
    void groupRecordsAreasOnlyWithActionsOrTooltip();
    void groupAreaLeavesOutTextsGroupsAndHiddenChildren();
    void groupMovesByItsBounds();
    void nothingIsHitBeforeTheFirstPaint();
    void halfFilledRectIsHitOverItsWholeArea();
    void rotatedRectIsHitUnrotatedButMoved();
    void shapesAreHitOnTheirOutline();
    void switchDrawsTheFirstChildThatPasses();
    // Qt Test pairs this slot with the one of the same name without the suffix and calls it first
    // to fill the table of rows.
    void switchKnowsItsFeatures_data();
    void switchKnowsItsFeatures();
    void useDrawsItsLinkOffset();
    void useOfAnAncestorDrawsNothing();
    void recordsCoveredDeviceRects();
    void strokeProgressSetsDashesOnTheNearestStroke();
};

// The search starts at the node itself and climbs through its parents, so the nearest property
// wins. It is asked three times for the rect: with no stroke anywhere, with one on the group, and
// with one on the rect as well.
void tst_SvgNode::findsInheritedProperties()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    auto *rect = add<QSvgRect>(group, QString(), QRectF(0, 0, 5, 5));
    QVERIFY(!rect->findProperty(QSvgStyleProperty::Kind::Stroke));
    style(group, handler, {{"stroke", "red"}});
    QCOMPARE(rect->findProperty(QSvgStyleProperty::Kind::Stroke),
             group->styleSet().stroke.get());
    // A width alone is enough to give the rect a stroke property of its own, which from here on
    // hides the one of the group.
    style(rect, handler, {{"stroke-width", "2"}});
    QCOMPARE(rect->findProperty(QSvgStyleProperty::Kind::Stroke), rect->styleSet().stroke.get());
    // The document sits above both strokes and finds neither, because the search does not go down
    // into children.
    QVERIFY(!document.findProperty(QSvgStyleProperty::Kind::Stroke));
    QCOMPARE(rect->document(), &document);
    // Without a parent there is no chain to climb, so the answer is null.
    QVERIFY(!QSvgRect(nullptr, QRectF()).document());
}

void tst_SvgNode::findsChildBefore()
{
    QSvgTinyDocument document;
    auto *first = add<QSvgG>(&document, QString());
    auto *second = add<QSvgG>(&document, QString());
    auto *third = add<QSvgG>(&document, QString());
    // Has no parent and is never appended, so the document cannot find it among its children.
    QSvgG stranger(nullptr);
    QVERIFY(!document.childBefore(first));
    QCOMPARE(document.childBefore(third), second);
    // For a node that is not among the children the answer is the last child, as if the node were
    // about to be appended.
    QCOMPARE(document.childBefore(&stranger), third);
}

void tst_SvgNode::namesNodesAndPaintServersInTheDocument()
{
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QStringLiteral("pump"));
    auto *rect = add<QSvgRect>(group, QStringLiteral("body"), QRectF());
    QCOMPARE(document.namedNode(QStringLiteral("pump")), group);
    // Asked on the group, yet the name is looked up in the register of the whole document that the
    // group hangs in.
    QCOMPARE(group->findNamedNode(QStringLiteral("body")), rect);
    QVERIFY(!document.namedNode(QStringLiteral("nothing")));

    // A node not hung into a tree registers nothing.
    QSvgG loose(nullptr);
    // There is no document above this group, so the name has nowhere to be entered. Both lookups
    // below come back empty, even the one asked on the group that holds the child.
    loose.appendChild(new QSvgRect(&loose, QRectF()), QStringLiteral("lost"));
    QVERIFY(!document.namedNode(QStringLiteral("lost")));
    QVERIFY(!loose.findNamedNode(QStringLiteral("lost")));

    auto *solid = new QSvgSolidColorStyle(Qt::red);
    // Appending under a name does two things: the rect gets the property, and the document above
    // it learns the name.
    rect->appendProperty(solid, QStringLiteral("red"));
    // A reference may be written with or without the leading hash; both forms lead to the same
    // property.
    QCOMPARE(rect->findNamedFill(QStringLiteral("#red")), solid);
    QCOMPARE(rect->findNamedFill(QStringLiteral("red")), solid);
    QVERIFY(!loose.findNamedFill(QStringLiteral("red")));
    // An empty name registers nothing, so the second colour leaves the entry for the first one as
    // it was.
    rect->appendProperty(new QSvgSolidColorStyle(Qt::blue), QString());
    QCOMPARE(document.namedStyle(QStringLiteral("red")), solid);
}

void tst_SvgNode::releasesPropertiesNoSlotTakes()
{
    QSvgRect rect(nullptr, QRectF());
    // A fresh property has no references. When no slot takes it nobody else would free it, so
    // appendProperty has to delete it before it returns, which the flag shows.
    bool deleted = false;
    rect.appendProperty(new StrayProperty(&deleted), QString());
    QVERIFY(deleted);

    // Replacing a slot releases the property it held.
    auto *fill = new QSvgFillStyle;
    // This reference of the test's own keeps the fill alive after the slot lets go, so that its
    // count can still be read. The count goes from 0 to 1 here, to 2 in the slot and back to 1
    // when the slot is given another fill.
    fill->ref();
    rect.appendProperty(fill, QString());
    QCOMPARE(fill->refCount(), 2);
    rect.appendProperty(new QSvgFillStyle, QString());
    QCOMPARE(fill->refCount(), 1);
    // Gives up the last reference, so the fill must not be used after this.
    fill->deref();
}

// Covers two registers of the document: fonts by family name, where a later one takes the place of
// an earlier one, and nodes by name, whose entries have to go before the nodes do.
void tst_SvgNode::replacesFontsAndForgetsDiscardedNames()
{
    QSvgTinyDocument document;
    auto *first = new QSvgFont(500);
    first->setFamilyName(QStringLiteral("Icons"));
    // Held by the test so that the font survives its replacement and the count can be checked
    // afterwards.
    first->ref();
    document.addSvgFont(first);
    QCOMPARE(document.svgFont(QStringLiteral("Icons")), first);
    auto *second = new QSvgFont(600);
    second->setFamilyName(QStringLiteral("Icons"));
    // The same family name again: the new font takes over the entry and the document drops its
    // reference to the old one, which leaves just the reference of the test.
    document.addSvgFont(second);
    QCOMPARE(document.svgFont(QStringLiteral("Icons")), second);
    QCOMPARE(first->refCount(), 1);
    first->deref();

    // A subtree that could not be hung takes its names along when it is deleted.
    auto *text = add<QSvgText>(&document, QString(), QPointF());
    // The text is the parent of this group, but the group is never appended to it. The parent
    // pointer alone is enough to reach the document, which is why the name below gets registered.
    auto *detached = new QSvgG(text);
    auto *inside = new QSvgRect(detached, QRectF());
    detached->appendChild(inside, QStringLiteral("inside"));
    QCOMPARE(document.namedNode(QStringLiteral("inside")), inside);
    // Has to come before the delete. The register keeps plain pointers to nodes, and an entry left
    // behind would point to freed memory. Nodes without a name, such as the group, may be in the
    // list too.
    document.forgetNamedNodes({detached, inside});
    delete detached;
    QVERIFY(!document.namedNode(QStringLiteral("inside")));
}

void tst_SvgNode::measuresCachedBounds()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    style(group, handler, {{"transform", "translate(100, 0)"}, {"stroke", "black"},
                           {"stroke-width", "4"}});
    // The rect covers 10 to 30 both ways. The inherited pen of width 4 adds 2 on each side, giving
    // 8 to 32, and its own scale of 2 makes that 16 to 64: a start of 16 and a size of 48.
    auto *rect = add<QSvgRect>(group, QString(), QRectF(10, 10, 20, 20));
    style(rect, handler, {{"transform", "scale(2)"}});
    // In the parent's user space: own transform and inherited pen, not the parent's transform.
    QCOMPARE(rect->cachedMappedBounds(), QRectF(16, 16, 48, 48));
    // The group adds its own shift of 100 to the bounds of its child, so x goes from 16 to 116
    // while the size stays.
    QCOMPARE(group->cachedMappedBounds(), QRectF(116, 16, 48, 48));
    // Kept once measured.
    style(rect, handler, {{"stroke-width", "10"}});
    // Measured anew, the pen of width 10 would give 5 to 35 and, doubled, a start of 10 and a size
    // of 60. The first result still stands, so a style changed after the first measurement does
    // not show in these bounds.
    QCOMPARE(rect->cachedMappedBounds(), QRectF(16, 16, 48, 48));
}

void tst_SvgNode::reportsSizeAndViewBox()
{
    QSvgTinyDocument document;
    add<QSvgRect>(&document, QString(), QRectF(5, 10, 40, 30));
    // No view box has been set, so the bounds of the content stand in for it, and the size follows
    // from them.
    QCOMPARE(document.viewBox(), QRectF(5, 10, 40, 30));
    QCOMPARE(document.size(), QSize(40, 30));
    document.setWidth(300, false);
    document.setHeight(200, false);
    // A width and a height that are set win over the size of the content.
    QCOMPARE(document.size(), QSize(300, 200));
    // A view box that is set replaces the measured one, even where it does not cover the content.
    document.setViewBox(QRectF(0, 0, 10, 10));
    QCOMPARE(document.viewBox(), QRectF(0, 0, 10, 10));
}

void tst_SvgNode::groupRecordsAreasOnlyWithActionsOrTooltip()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *plain = add<QSvgG>(&document, QString());
    auto *plainRect = add<QSvgRect>(plain, QString(), QRectF(10, 10, 30, 30));
    auto *active = add<QSvgG>(&document, QString());
    // The actions are what make this group record an area when it is painted. The plain group
    // above is built the same way without them.
    style(active, handler, {{"actions", "open:P1"}});
    auto *activeRect = add<QSvgRect>(active, QString(), QRectF(100, 10, 30, 30));
    style(activeRect, handler, {{"transform", "translate(5, 0)"}});
    add<QSvgCircle>(active, QString(), QRectF(100, 100, 20, 20));

    // The areas are recorded while painting, so the render has to come before the checks.
    svgtest::render(document);
    QVERIFY(plain->paintedRect().isEmpty());
    QVERIFY(!plain->contains(QPoint(20, 20)));
    QVERIFY(plainRect->contains(QPoint(20, 20)));      // the children are still reached

    // The rect is shifted by 5 and covers x 105 to 135, y 10 to 40; the circle covers 100 to 120
    // and 100 to 120. Their union runs from (100, 10) to (135, 120), which is 35 by 110. Nothing
    // scales the picture here, so the local and the painted area are equal.
    QCOMPARE(active->localRect(), QRectF(100, 10, 35, 110));
    QCOMPARE(active->paintedRect(), QRectF(100, 10, 35, 110));
    QVERIFY(active->contains(QPoint(110, 90)));          // inside the union, over no child
    QVERIFY(!active->contains(QPoint(90, 90)));
}

void tst_SvgNode::groupAreaLeavesOutTextsGroupsAndHiddenChildren()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    // A tooltip source qualifies the group for recording an area, just as actions do. An empty
    // area below therefore comes from its children and not from a missing reason to record.
    style(group, handler, {{"tooltipsource", "@LEVEL"}});
    auto *text = add<QSvgText>(group, QString(), QPointF(10, 10));
    text->addText(QStringLiteral("label"));
    add<QSvgG>(group, QString());
    svgtest::render(document);
    QVERIFY(group->paintedRect().isEmpty());
    // The point lies just above the start of the baseline, where the label is drawn, and still
    // does not hit the group.
    QVERIFY(!group->contains(QPoint(12, 8)));

    // The two rects are kept from being painted in different ways, one through its display mode
    // and one through its visibility. Neither may leave a mark in the image or add to the area of
    // the group.
    auto *hidden = add<QSvgRect>(group, QString(), QRectF(50, 50, 10, 10));
    hidden->setDisplayMode(QSvgNode::DisplayMode::None);
    auto *invisible = add<QSvgRect>(group, QString(), QRectF(70, 70, 10, 10));
    invisible->setVisible(false);
    auto *area = add<QSvgText>(group, QString(), QPointF(0, 0));
    area->setTextArea(QSizeF(20, 20));
    // Rendered a second time, because the children added since the first paint have not been
    // looked at yet.
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::isWhite(image, 55, 55));
    QVERIFY(svgtest::isWhite(image, 75, 75));
    QVERIFY(!hidden->contains(QPoint(55, 55)));
    QCOMPARE(group->localRect(), QRectF());              // text areas count, with no rect
}

void tst_SvgNode::groupMovesByItsBounds()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    style(group, handler, {{"movefrom", "20,20"}, {"moveto", "120,20"}, {"fill", "black"}});
    add<QSvgRect>(group, QString(), QRectF(10, 10, 20, 20));
    // Half way from (20, 20) to (120, 20) is a shift of 50 to the right. The rect, centred on the
    // starting point, moves from x 10 to 30 over to 60 to 80, so its old centre turns white and
    // (70, 20) turns black.
    group->setMoveFraction(0.5);
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::isWhite(image, 20, 20));
    QVERIFY(!svgtest::isWhite(image, 70, 20));
}

void tst_SvgNode::nothingIsHitBeforeTheFirstPaint()
{
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    // Makes the group one that would record an area, so that the missing paint is the reason it is
    // not hit.
    group->setHasActions(true);
    auto *rect = add<QSvgRect>(group, QString(), QRectF(0, 0, 50, 50));
    auto *circle = add<QSvgCircle>(group, QString(), QRectF(0, 0, 50, 50));
    QPainterPath square;
    square.addRect(0, 0, 50, 50);
    auto *path = add<QSvgPath>(group, QString(), square);
    // The casts give the list a single element type, without which the loop could not deduce one
    // from four different classes. The point is the middle of all the shapes, so after a paint it
    // would lie inside them.
    for (const QSvgNode *node : {static_cast<QSvgNode *>(group), static_cast<QSvgNode *>(rect),
                                 static_cast<QSvgNode *>(circle), static_cast<QSvgNode *>(path)}) {
        QVERIFY(!node->contains(QPoint(25, 25)));
        QVERIFY(node->coveredDeviceRect().isEmpty());
    }
}

void tst_SvgNode::halfFilledRectIsHitOverItsWholeArea()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *rect = add<QSvgRect>(&document, QString(), QRectF(20, 20, 100, 100));
    style(rect, handler, {{"fill", "black"}});
    // The rect spans y 20 to 120. Filled from the bottom to one half, it is black from y 70 down
    // and stays empty above, which the points at y 40 and y 100 tell apart.
    rect->setFillLevel(0.5, QSvgNode::BottomUp);
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::isWhite(image, 70, 40));
    QVERIFY(!svgtest::isWhite(image, 70, 100));
    QVERIFY(rect->contains(QPoint(70, 40)));
    QVERIFY(rect->contains(QPoint(70, 100)));
    // Lies 10 to the right of the edge at x 120.
    QVERIFY(!rect->contains(QPoint(130, 100)));
}

void tst_SvgNode::rotatedRectIsHitUnrotatedButMoved()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *rect = add<QSvgRect>(&document, QString(), QRectF(20, 90, 100, 20));
    style(rect, handler, {{"movefrom", "70,100"}, {"moveto", "70,140"}});
    rect->setMoveFraction(0.5);                          // 20 units down: 110..130
    rect->setRotation(90);                               // drawn upright about (70, 120)
    const QImage image = svgtest::render(document);
    // Turned about (70, 120), the rect is painted over x 60 to 80 and y 70 to 170. That puts this
    // point on it and leaves (30, 120), near the left end of the unrotated one, white.
    QVERIFY(!svgtest::isWhite(image, 70, 80));
    QVERIFY(svgtest::isWhite(image, 30, 120));
    QVERIFY(rect->contains(QPoint(30, 120)));            // the unrotated, moved rectangle
    QVERIFY(!rect->contains(QPoint(70, 80)));
    QVERIFY(!rect->contains(QPoint(30, 100)));           // not where it lay unmoved
}

void tst_SvgNode::shapesAreHitOnTheirOutline()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    // A point p of the group lands at 2p + 10 in the device. The checks below are in device pixels
    // and so cover the mapping back as well as the outline.
    style(group, handler, {{"transform", "translate(10, 10) scale(2)"}});
    auto *circle = add<QSvgCircle>(group, QString(), QRectF(0, 0, 40, 40));
    QPainterPath triangle;
    triangle.moveTo(50, 0);
    triangle.lineTo(90, 0);
    triangle.lineTo(50, 40);
    triangle.closeSubpath();
    auto *path = add<QSvgPath>(group, QString(), triangle);
    auto *polygon = add<QSvgPolygon>(group, QString(),
                                     svgtest::polygon({QPointF(0, 50), QPointF(40, 50), QPointF(0, 90)}));
    svgtest::render(document, QSize(300, 300));
    QVERIFY(circle->contains(QPoint(50, 50)));           // centre (20, 20) in device pixels
    // The circle has its centre at (50, 50) and a radius of 40 in the device. This point is about
    // 51 away from the centre, though still inside the bounding square that starts at 10.
    QVERIFY(!circle->contains(QPoint(14, 14)));          // corner of its square, off the circle
    // In the device the corners of the triangle are (110, 10), (190, 10) and (110, 90), so inside
    // it x + y stays below 200. This point adds up to 135; the next one adds up to 255, inside the
    // bounding box but past the slanted side.
    QVERIFY(path->contains(QPoint(115, 20)));
    QVERIFY(!path->contains(QPoint(175, 80)));
    // The corners here are (10, 110), (90, 110) and (10, 190), with the same slanted side at x + y
    // = 200. The two points add up to 140 and 260.
    QVERIFY(polygon->contains(QPoint(20, 120)));
    QVERIFY(!polygon->contains(QPoint(80, 180)));
}

void tst_SvgNode::switchDrawsTheFirstChildThatPasses()
{
    const QLocale saved;
    // Has to come before the switch is made, since the switch takes its language from the default
    // locale at that moment. It keeps what it took, so the default can be put back before the
    // render.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *choice = add<QSvgSwitch>(&document, QString());
    QCOMPARE(choice->systemLanguage(), QStringLiteral("nl-NL"));
    QCOMPARE(choice->systemLanguagePrefix(), QStringLiteral("nl"));
    auto *german = add<QSvgRect>(choice, QString(), QRectF(0, 0, 50, 50));
    german->setRequiredLanguages({QStringLiteral("de")});
    auto *extension = add<QSvgRect>(choice, QString(), QRectF(50, 0, 50, 50));
    // A required extension that the switch does not know rules the child out.
    extension->setRequiredExtensions({QStringLiteral("http://example.org/ext")});
    auto *dutch = add<QSvgRect>(choice, QString(), QRectF(100, 0, 50, 50));
    // Neither entry is the nl-NL of the system. The second one passes because the part before the
    // hyphen is the same, and one match in the list is enough.
    dutch->setRequiredLanguages({QStringLiteral("en"), QStringLiteral("nl-BE")});
    auto *fallback = add<QSvgRect>(choice, QString(), QRectF(150, 0, 50, 50));
    QLocale::setDefault(saved);

    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::isWhite(image, 25, 25));
    QVERIFY(svgtest::isWhite(image, 75, 25));
    QVERIFY(!svgtest::isWhite(image, 125, 25));
    QVERIFY(svgtest::isWhite(image, 175, 25));           // only the first that passes
    QVERIFY(!fallback->contains(QPoint(175, 25)));
    // The switch itself is not hit, not even over the child it has drawn.
    QVERIFY(!choice->contains(QPoint(125, 25)));
}

// The names have to match exactly: one row differs in case alone, another lacks the address in
// front.
void tst_SvgNode::switchKnowsItsFeatures_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("supported");
    QTest::newRow("Shape") << feature("Shape") << true;
    QTest::newRow("ExternalResourcesRequiredAttribute")
        << feature("ExternalResourcesRequiredAttribute") << true;
    QTest::newRow("Animation") << feature("Animation") << false;
    QTest::newRow("other case") << feature("shape") << false;
    // A plain C string is stored as a QString by Qt Test, so it fits the column like the rows
    // above.
    QTest::newRow("bare name") << "Shape" << false;
}

void tst_SvgNode::switchKnowsItsFeatures()
{
    // The local variable hides the helper function of the same name inside this slot.
    QFETCH(QString, feature);
    QFETCH(bool, supported);
    QCOMPARE(QSvgSwitch::isFeatureSupported(feature), supported);
}

void tst_SvgNode::useDrawsItsLinkOffset()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *defs = add<QSvgDefs>(&document, QString());
    // What stands in the defs is not painted in its own place, so (10, 10) stays white and the red
    // comes from the use alone.
    auto *shape = add<QSvgRect>(defs, QStringLiteral("shape"), QRectF(0, 0, 20, 20));
    style(shape, handler, {{"fill", "red"}});
    shape->setVisible(false);                            // drawn through the use all the same
    // The use gets the node it links to directly. Its offset moves the square to x 100 to 120 and
    // y 50 to 70, with (110, 60) in the middle.
    auto *use = new QSvgUse(QPointF(100, 50), &document, shape);
    document.appendChild(use, QString());
    const QImage image = svgtest::render(document);
    QVERIFY(svgtest::isWhite(image, 10, 10));
    QVERIFY(svgtest::near(image, 110, 60, Qt::red, 0));
    const QRectF covered = use->coveredDeviceRect();
    QVERIFY(covered.contains(QRectF(100, 50, 20, 20)));
    // The area may be a little larger than the 20 units of the square, but by less than 5 in all,
    // so it cannot reach back to where the linked shape is defined.
    QVERIFY(covered.width() < 25);
}

void tst_SvgNode::useOfAnAncestorDrawsNothing()
{
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QStringLiteral("loop"));
    add<QSvgRect>(group, QString(), QRectF(0, 0, 10, 10));
    auto *inner = add<QSvgG>(group, QString());
    // The use stands inside the group that it links to. Drawn as it stands, it would draw the
    // group, which holds the use, and so on without end.
    auto *use = new QSvgUse(QPointF(20, 0), inner, group);
    inner->appendChild(use, QString());
    QVERIFY(use->isCircular());
    const QImage image = svgtest::render(document);
    QVERIFY(!svgtest::isWhite(image, 5, 5));
    // A copy of the rect shifted by 20 would cover x 20 to 30 here. The rect itself is still drawn
    // in its own place.
    QVERIFY(svgtest::isWhite(image, 25, 5));
}

void tst_SvgNode::recordsCoveredDeviceRects()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    style(group, handler, {{"transform", "translate(50, 0)"}});
    auto *rect = add<QSvgRect>(group, QString(), QRectF(10, 10, 20, 20));
    style(rect, handler, {{"stroke", "black"}, {"stroke-width", "4"}});
    auto *turned = add<QSvgRect>(group, QString(), QRectF(0, 100, 40, 10));
    turned->setRotation(90);

    // Painted by hand instead of through render(), because the painter has to carry a scale of its
    // own before the document is drawn.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    svgtest::setDefaultPaint(painter);
    painter.scale(2, 2);
    document.draw(&painter, document.states());

    // Stroke and antialiasing included, in the device pixels of the paint.
    const QRectF covered = rect->coveredDeviceRect();
    // With its pen the rect spans 8 to 32, in x shifted by the group to 58 to 82. Doubled by the
    // painter that is x 116 to 164 and y 16 to 64. The rectangle in the next check leaves 16
    // pixels of room around it.
    QVERIFY(covered.contains(QRectF(116, 16, 48, 48)));
    QVERIFY(QRectF(100, 0, 80, 80).contains(covered));
    // The rotation counts for the covered area, unlike for the hit area.
    const QRectF upright = turned->coveredDeviceRect();
    QVERIFY(upright.height() > upright.width());
    // Turned about its centre (20, 105), the rect covers x 15 to 25 and y 85 to 125. Shifted and
    // doubled, that is x 130 to 150 and y 170 to 250, so the point is inside. Unrotated it would
    // begin only at y 200.
    QVERIFY(upright.contains(QPointF(140, 180)));
    // A container covers what its children cover together, and the document passes that on
    // unchanged.
    QCOMPARE(group->coveredDeviceRect(), covered | upright);
    QCOMPARE(document.coveredDeviceRect(), covered | upright);
}

void tst_SvgNode::strokeProgressSetsDashesOnTheNearestStroke()
{
    QSvgHandler handler;
    QSvgTinyDocument document;
    auto *group = add<QSvgG>(&document, QString());
    style(group, handler, {{"stroke", "black"}});
    QPainterPath line;
    line.moveTo(0, 50);
    line.lineTo(200, 50);
    auto *path = add<QSvgPath>(group, QString(), line);
    // The path has no stroke of its own, so the dashes go to the property it inherits from the
    // group.
    path->setStrokeProgress(0.3);
    svgtest::render(document);
    const QSvgStrokeStyle *stroke = group->styleSet().stroke.get();
    // The line is 200 long, so one dash and one gap of that length are enough. Starting 140 into
    // the dash, which is 200 times 0.7, leaves 60 of it to draw: 0.3 of the line.
    QCOMPARE(stroke->qpen().dashPattern(), (QVector<qreal>{200, 200}));
    QCOMPARE(stroke->dashOffset(), 140.0);
    QVERIFY(stroke->isDashOffsetSet());

    QSvgRect lonely(nullptr, QRectF());
    lonely.setStrokeProgress(0.5);
    lonely.applyStrokeProgress(nullptr, 100);          // no stroke anywhere: nothing happens
}

// The generated main sets up the application object and runs the slots. The moc output has to be
// included after it because a class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_SvgNode)
#include "tst_svgnode.moc"
