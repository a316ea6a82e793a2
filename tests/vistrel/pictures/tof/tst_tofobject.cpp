// Copyright (c) Vistrel developers
#include "pictures/tof/tofampere.h"
#include "pictures/tof/tofbutton.h"
#include "pictures/tof/tofcircle.h"
#include "pictures/tof/tofellipse.h"
#include "pictures/tof/tofemfwmf.h"
#include "pictures/tof/tofgauge.h"
#include "pictures/tof/tofgraph.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofhtml.h"
#include "pictures/tof/tofline.h"
#include "pictures/tof/tofmeter.h"
#include "pictures/tof/tofpoly.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tof/tofroundrect.h"
#include "pictures/tof/toftext.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

using Factory = std::function<tofObject *()>;
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Qt::PenStyle)
Q_DECLARE_METATYPE(Qt::BrushStyle)

namespace {

tofObject *placed(tofObject *object, float xl, float yl, float xr, float yr)
{
    object->xl = xl;
    object->yl = yl;
    object->xr = xr;
    object->yr = yr;
    return object;
}

class DestroyedLog : public PictureObjectWatcher
{
public:
    void pictureObjectDestroyed(tofObject *object) override { destroyed.append(object); }
    QVector<tofObject *> destroyed;
};

// A rectangle that fills its object rectangle with its current fill colour.
class FilledBox : public tofRectangle
{
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        QColor line;
        QColor fill;
        currentColors(line, fill);
        painter->fillRect(boundingRect(), fill);
    }
};

const QColor purple(QStringLiteral("purple"));

void sendHover(QGraphicsScene &scene, tofObject *object, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    scene.sendEvent(object, &event);
}

} // namespace

class tst_tofObject : public QObject
{
    Q_OBJECT
private slots:
    void startsWithTheFileDefaults();
    void kindClassesCarryTheirCode_data();
    void kindClassesCarryTheirCode();
    void boundingRectIsTheObjectRectangleUnnormalised();
    void groupGrowsAroundItsMembers();
    void groupBlinksWhenAnyMemberDoes();
    void groupPassesTheConnectionStateOn();
    void watchersHearOfTheEnd();
    void graphKeepsNonEmptyLines();

    void currentColorsComeFromTheDecidingObject_data();
    void currentColorsComeFromTheDecidingObject();
    void unknownColorsArePurple();
    void stylesOfTheCodes_data();
    void stylesOfTheCodes();
    void gradientByKind_data();
    void gradientByKind();
    void valueTextFormatting_data();
    void valueTextFormatting();
    void valueTextFollowsEveryChange();
    void blinkTogglesOnlyWhileBlinking();
    void resetReturnsToTheStartState();
    void scalingTouchesGeometryOnly();
    void cloneMakesTheSameKind_data();
    void cloneMakesTheSameKind();
    void cloneCopiesCommonFieldsButNotTheFontFamilyOrMovement();
    void cloneOfAGroupClonesItsMembers();
    void pixmapShowsTheObjectFromTheOrigin();
    void hoverGrowsOnlyClickableStillObjects_data();
    void hoverGrowsOnlyClickableStillObjects();
    void hoverEndReturnsToTheMovePath();
    void movesBetweenScenes();
    void delayKeepsEventsRunning();
};

void tst_tofObject::startsWithTheFileDefaults()
{
    QObject owner;
    const tofObject object(&owner);
    QCOMPARE(object.owner.data(), &owner);
    QCOMPARE(object.kind, 0);
    QCOMPARE(object.scale, 1.0f);
    QCOMPARE(object.lineWidth, 1);
    QCOMPARE(object.connectionState, 3);
    QVERIFY(object.visibleState);
    QCOMPARE(object.visibleWhen, ' ');
    QCOMPARE(object.strokeFill, -1.0);
    for (const QColor &color :
         {object.lineColor, object.fillColor, object.backgroundColor, object.tableLineColor,
          object.tableFillColor, object.tableBlinkColor})
        QCOMPARE(color, QColor(0, 0, 0, 255));
    QVERIFY(!object.parentGroup && !object.hasColorTable && !object.blink);
    QVERIFY(object.tagName.isEmpty() && object.actions.isEmpty() && object.points.isEmpty());
    QCOMPARE(object.fillLevel + object.movePosition + object.visibleValue, 0.0);
}

void tst_tofObject::kindClassesCarryTheirCode_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<int>("kind");
    QTest::newRow("line") << Factory([] { return new tofLine; }) << 1;
    QTest::newRow("rectangle") << Factory([] { return new tofRectangle; }) << 2;
    QTest::newRow("circle") << Factory([] { return new tofCircle; }) << 3;
    QTest::newRow("ellipse") << Factory([] { return new tofEllipse; }) << 4;
    QTest::newRow("text") << Factory([] { return new tofText; }) << 5;
    QTest::newRow("round rect") << Factory([] { return new tofRoundRect; }) << 6;
    QTest::newRow("button") << Factory([] { return new tofButton; }) << 7;
    QTest::newRow("emf/wmf") << Factory([] { return new tofEmfWmf; }) << 8;
    QTest::newRow("poly") << Factory([] { return new tofPoly; }) << 9;
    QTest::newRow("group") << Factory([] { return new tofGroup; }) << 10;
    QTest::newRow("graph") << Factory([] { return new tofGraph; }) << 11;
    QTest::newRow("meter") << Factory([] { return new tofMeter; }) << 12;
    QTest::newRow("gauge") << Factory([] { return new tofGauge; }) << 13;
    QTest::newRow("html") << Factory([] { return new tofHtml; }) << 16;
    QTest::newRow("ampere") << Factory([] { return new tofAmpere; }) << 17;
}

void tst_tofObject::kindClassesCarryTheirCode()
{
    QFETCH(Factory, make);
    QFETCH(int, kind);
    const std::unique_ptr<tofObject> object(make());
    QCOMPARE(object->kind, kind);
}

void tst_tofObject::boundingRectIsTheObjectRectangleUnnormalised()
{
    tofLine line;
    placed(&line, 30, 10, 10, 40);
    QCOMPARE(line.boundingRect(), QRectF(30, 10, -20, 30));
}

void tst_tofObject::groupGrowsAroundItsMembers()
{
    tofGroup group;
    auto *first = placed(new tofRectangle, 10, 10, 20, 20);
    group.addChild(first);
    group.addChild(placed(new tofRectangle, 30, 5, 40, 15));
    group.addChild(nullptr);
    QCOMPARE(group.boundingRect(), QRectF(0, 0, 40, 20));
    QCOMPARE(group.members.size(), 2);
    QCOMPARE(first->parentGroup, &group);
}

void tst_tofObject::groupBlinksWhenAnyMemberDoes()
{
    tofGroup outer;
    auto *inner = new tofGroup;
    auto *deep = new tofText;
    inner->addChild(deep);
    outer.addChild(inner);
    QVERIFY(!outer.toggleBlink());
    deep->blink = true;
    QVERIFY(outer.toggleBlink());
    QVERIFY(deep->blinkPhase);
    QVERIFY(!outer.blinkPhase);
}

void tst_tofObject::groupPassesTheConnectionStateOn()
{
    tofGroup group;
    auto *member = new tofText;
    group.addChild(member);
    group.setActiveConnection(1);
    QCOMPARE(group.connectionState, 1);
    QCOMPARE(member->connectionState, 1);
}

void tst_tofObject::watchersHearOfTheEnd()
{
    DestroyedLog log;
    DestroyedLog gone;
    auto *group = new tofGroup;
    auto *member = new tofRectangle;
    group->addChild(member);
    member->addWatcher(&log);
    member->addWatcher(&log);
    group->addWatcher(&log);
    group->addWatcher(&gone);
    group->removeWatcher(&gone);
    delete group;
    QCOMPARE(log.destroyed, (QVector<tofObject *>{member, group}));
    QVERIFY(gone.destroyed.isEmpty());
}

void tst_tofObject::graphKeepsNonEmptyLines()
{
    QObject link;
    tofGraph graph(&link, nullptr, nullptr, nullptr);
    QCOMPARE(graph.serverLink, &link);
    QCOMPARE(graph.chartBackgroundColor, QColor(Qt::white));
    QCOMPARE(graph.gridColor, QColor(192, 192, 192));
    graph.addLineEntry(QString());
    graph.addLineEntry(QStringLiteral("P1.LEVEL,x,255,0,0,"));
    QCOMPARE(graph.lineEntries, QStringList{QStringLiteral("P1.LEVEL,x,255,0,0,")});
}

void tst_tofObject::currentColorsComeFromTheDecidingObject_data()
{
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<QString>("groupTable"); // the group's colour table name
    QTest::addColumn<bool>("groupHasTable"); // and its flag
    QTest::addColumn<bool>("ownTable");
    QTest::addColumn<bool>("blinkOn"); // blink and phase set on the deciding object
    QTest::addColumn<QColor>("line");
    QTest::addColumn<QColor>("fill");

    const QString table = QStringLiteral("KADER.DVT");
    const QColor ownLine(1, 0, 0), ownFill(2, 0, 0), ownTableLine(3, 0, 0), ownTableFill(4, 0, 0),
        ownBlink(5, 0, 0), groupTableLine(6, 0, 0), groupTableFill(7, 0, 0), groupBlink(8, 0, 0);
    QTest::newRow("static colours")
        << false << QString() << false << false << false << ownLine << ownFill;
    QTest::newRow("own table") << false << QString() << false << true << false << ownTableLine
                               << ownTableFill;
    QTest::newRow("own blink, on phase")
        << false << QString() << false << true << true << ownBlink << ownBlink;
    QTest::newRow("group table decides")
        << true << table << true << true << false << groupTableLine << groupTableFill;
    QTest::newRow("group blink, on phase")
        << true << table << true << false << true << groupBlink << groupBlink;
    QTest::newRow("named group table without its flag: own static colours")
        << true << table << false << true << false << ownLine << ownFill;
    QTest::newRow("group without a table: the member decides")
        << true << QString() << true << true << false << ownTableLine << ownTableFill;
}

void tst_tofObject::currentColorsComeFromTheDecidingObject()
{
    QFETCH(bool, inGroup);
    QFETCH(QString, groupTable);
    QFETCH(bool, groupHasTable);
    QFETCH(bool, ownTable);
    QFETCH(bool, blinkOn);
    QFETCH(QColor, line);
    QFETCH(QColor, fill);

    tofGroup group;
    group.colorTable = groupTable;
    group.hasColorTable = groupHasTable;
    group.tableLineColor = QColor(6, 0, 0);
    group.tableFillColor = QColor(7, 0, 0);
    group.tableBlinkColor = QColor(8, 0, 0);
    auto *member = new tofRectangle;
    member->lineColor = QColor(1, 0, 0);
    member->fillColor = QColor(2, 0, 0);
    member->tableLineColor = QColor(3, 0, 0);
    member->tableFillColor = QColor(4, 0, 0);
    member->tableBlinkColor = QColor(5, 0, 0);
    member->hasColorTable = ownTable;
    if (inGroup)
        group.addChild(member);
    tofObject &decider =
        inGroup && !groupTable.isEmpty() ? static_cast<tofObject &>(group) : *member;
    decider.blink = blinkOn;
    decider.blinkPhase = blinkOn;

    QColor paintedLine;
    QColor paintedFill;
    member->currentColors(paintedLine, paintedFill);
    QCOMPARE(paintedLine, line);
    QCOMPARE(paintedFill, fill);
    if (!inGroup)
        delete member;
}

void tst_tofObject::unknownColorsArePurple()
{
    tofRectangle object;
    object.tableBlinkColor = Qt::yellow;
    object.backgroundColor = Qt::white;
    object.setUnknownColors();
    for (const QColor &color :
         {object.lineColor, object.fillColor, object.tableLineColor, object.tableFillColor})
        QCOMPARE(color, purple);
    QCOMPARE(object.tableBlinkColor, QColor(Qt::yellow));
    QCOMPARE(object.backgroundColor, QColor(Qt::white));
}

void tst_tofObject::stylesOfTheCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Qt::PenStyle>("pen");
    QTest::addColumn<Qt::BrushStyle>("brush");

    QTest::newRow("0") << 0 << Qt::SolidLine << Qt::NoBrush;
    QTest::newRow("1") << 1 << Qt::SolidLine << Qt::SolidPattern;
    QTest::newRow("2") << 2 << Qt::DashLine << Qt::BDiagPattern;
    QTest::newRow("3") << 3 << Qt::DotLine << Qt::CrossPattern;
    QTest::newRow("4") << 4 << Qt::DashDotLine << Qt::DiagCrossPattern;
    QTest::newRow("5") << 5 << Qt::DashDotDotLine << Qt::FDiagPattern;
    QTest::newRow("6") << 6 << Qt::SolidLine << Qt::HorPattern;
    QTest::newRow("7") << 7 << Qt::SolidLine << Qt::VerPattern;
    QTest::newRow("8") << 8 << Qt::SolidLine << Qt::SolidPattern;
    QTest::newRow("-1") << -1 << Qt::SolidLine << Qt::SolidPattern;
}

void tst_tofObject::stylesOfTheCodes()
{
    QFETCH(int, code);
    QFETCH(Qt::PenStyle, pen);
    QFETCH(Qt::BrushStyle, brush);

    tofRectangle object;
    object.lineStyle = code;
    object.fillPattern = code;
    Qt::PenStyle penStyle = Qt::NoPen;
    Qt::BrushStyle brushStyle = Qt::TexturePattern;
    object.penAndBrushStyle(penStyle, brushStyle);
    QCOMPARE(penStyle, pen);
    QCOMPARE(brushStyle, brush);
}

void tst_tofObject::gradientByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QGradientStops>("stops");

    // The rectangle (10, 20)-(30, 60): middle x 20, height 40.
    const QColor color(200, 100, 50);
    const QColor dark = color.darker(200);
    const QGradientStops darkToColor{{0, dark}, {1, color}};
    QTest::newRow("2: light at the top") << 2 << QPointF(20, 60) << QPointF(20, 20) << darkToColor;
    QTest::newRow("3: rising diagonal") << 3 << QPointF(10, 80) << QPointF(30, 0) << darkToColor;
    QTest::newRow("4: falling diagonal") << 4 << QPointF(30, 80) << QPointF(10, 0) << darkToColor;
    QTest::newRow("6") << 6 << QPointF(10, 20) << QPointF(30, 60) << darkToColor;
    QTest::newRow("7") << 7 << QPointF(30, 60) << QPointF(10, 20) << darkToColor;
    QTest::newRow("8: cylinder") << 8 << QPointF(20, 20) << QPointF(20, 60)
                                 << QGradientStops{{0, dark}, {0.5, color}, {1, dark}};
    QTest::newRow("1: light at the bottom")
        << 1 << QPointF(20, 20) << QPointF(20, 60) << darkToColor;
    QTest::newRow("5 as 1") << 5 << QPointF(20, 20) << QPointF(20, 60) << darkToColor;
}

void tst_tofObject::gradientByKind()
{
    QFETCH(int, kind);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QGradientStops, stops);

    tofRectangle object;
    object.gradient = kind;
    const QBrush brush = object.gradientBrush(QColor(200, 100, 50), 10, 20, 30, 60);
    const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
    QVERIFY(gradient && gradient->type() == QGradient::LinearGradient);
    QCOMPARE(gradient->start(), start);
    QCOMPARE(gradient->finalStop(), end);
    QCOMPARE(gradient->stops(), stops);
    QCOMPARE(gradient->spread(), QGradient::PadSpread);
}

void tst_tofObject::valueTextFormatting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alfanumeric");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("stringTable");
    QTest::addColumn<QString>("valueText"); // starts as "old"

    QTest::newRow("seconds as a time") << "3725" << 2 << 0 << 8 << false << "01:02:05";
    QTest::newRow("time cut to its room") << "3725" << 2 << 0 << 5 << false << "01:02";
    QTest::newRow("no room keeps the text") << "3725" << 2 << 0 << 0 << false << "old";
    QTest::newRow("hours unbounded") << "360000.9" << 2 << 0 << 12 << false << "100:00:00";
    QTest::newRow("time of a text") << "abc" << 2 << 0 << 8 << false << "00:00:00";
    QTest::newRow("number not cut") << "3.14159" << 0 << 2 << 1 << false << "3.14";
    QTest::newRow("negative decimals") << "3.14159" << 0 << -1 << 1 << false << "3";
    QTest::newRow("text with decimals") << "abc" << 1 << 1 << 4 << false << "0.0";
    QTest::newRow("text as it is") << "Pomp aan" << 1 << 0 << 0 << true << "Pomp aan";
    QTest::newRow("string table keeps its text") << "12" << 0 << 0 << 8 << true << "old";
}

void tst_tofObject::valueTextFormatting()
{
    QFETCH(QString, text);
    QFETCH(int, alfanumeric);
    QFETCH(int, decimals);
    QFETCH(int, characters);
    QFETCH(bool, stringTable);
    QFETCH(QString, valueText);

    tofText object;
    object.valueText = QStringLiteral("old");
    object.alfanumeric = alfanumeric;
    object.decimals = decimals;
    object.characters = characters;
    object.hasStringTable = stringTable;
    object.setValueText(text);
    QCOMPARE(object.valueText, valueText);
}

void tst_tofObject::valueTextFollowsEveryChange()
{
    // Formatted texts are shared from one value to the next: a change of either the text or
    // the decimals must still give its own.
    const struct
    {
        const char *text;
        int decimals;
        const char *expected;
    } steps[] = {{"0", 1, "0.0"},     {"0", 1, "0.0"},   {"0", 2, "0.00"}, {"1.26", 2, "1.26"},
                 {"0", 2, "0.00"},    {"1.26", 1, "1.3"}, {"1.26", 0, "1"}, {"0", 0, "0"},
                 {"0", 25, "0.00000000000000000"}, {"0", 17, "0.00000000000000000"},
                 {"2.5e1", -3, "25"}};
    tofText first;
    tofText second;
    for (const auto &step : steps) {
        for (tofText *object : {&first, &second}) {
            object->characters = 8;
            object->decimals = step.decimals;
            object->setValueText(QLatin1String(step.text));
            QCOMPARE(object->valueText, QLatin1String(step.expected));
        }
    }
}

void tst_tofObject::blinkTogglesOnlyWhileBlinking()
{
    tofRectangle object;
    QVERIFY(!object.toggleBlink());
    QVERIFY(!object.blinkPhase);
    object.blink = true;
    QVERIFY(object.toggleBlink());
    QVERIFY(object.blinkPhase);
}

void tst_tofObject::resetReturnsToTheStartState()
{
    tofGroup group;
    auto *member = new tofRectangle;
    group.addChild(member);
    member->visibleEnabled = 1;
    member->visibleState = false;
    member->fillStyle = QStringLiteral("TB");
    member->fillLevel = 3;
    member->fillMaxValue = 80;
    member->hasColorTable = true;
    member->lineColor = Qt::red;
    member->fillColor = Qt::green;
    member->backgroundColor = Qt::white;
    member->blink = true;
    member->valueText = QStringLiteral("12");
    group.visibleState = false; // no condition of its own: stays as it is

    group.resetDynamicState();
    QVERIFY(member->visibleState);
    QCOMPARE(member->fillLevel, 80.0);
    QCOMPARE(member->tableLineColor, QColor(Qt::red));
    QCOMPARE(member->tableFillColor, QColor(Qt::green));
    QCOMPARE(member->tableBlinkColor, QColor(Qt::white));
    QVERIFY(member->blink);
    QCOMPARE(member->valueText, QStringLiteral("12"));
    QVERIFY(!group.visibleState);
}

void tst_tofObject::scalingTouchesGeometryOnly()
{
    tofGroup group;
    auto *member = static_cast<tofRoundRect *>(placed(new tofRoundRect, 1, 2, 3, 4));
    member->xe = 5;
    member->lineWidth = 3;
    member->moveFromX = 1;
    member->moveToY = -2;
    member->moveDx = 3;
    member->moveDy = -7;
    group.addChild(member);
    group.scaleBy(2.5f);
    QCOMPARE(member->boundingRect(), QRectF(2.5, 5, 5, 5));
    QCOMPARE(group.boundingRect(), QRectF(0, 0, 7.5, 10));
    QCOMPARE(member->moveFromX, 2.5f);
    QCOMPARE(member->moveToY, -5.0f);
    QCOMPARE(member->moveDx, 7);
    QCOMPARE(member->moveDy, -17);
    QCOMPARE(member->xe, 5.0f);
    QCOMPARE(member->lineWidth, 3);
}

void tst_tofObject::cloneMakesTheSameKind_data()
{
    kindClassesCarryTheirCode_data();
}

void tst_tofObject::cloneMakesTheSameKind()
{
    QFETCH(Factory, make);
    QFETCH(int, kind);
    QObject owner;
    const std::unique_ptr<tofObject> original(make());
    original->owner = &owner;
    original->tagName = QStringLiteral("P1");
    const std::unique_ptr<tofObject> copy(original->clone());
    QVERIFY(copy);
    QCOMPARE(copy->kind, kind);
    QCOMPARE(typeid(*copy), typeid(*original));
    QCOMPARE(copy->owner.data(), &owner);
    QCOMPARE(copy->tagName, QStringLiteral("P1"));

    for (const int classless : {0, 14, 15}) {
        original->kind = classless;
        QVERIFY(!original->clone());
    }
}

void tst_tofObject::cloneCopiesCommonFieldsButNotTheFontFamilyOrMovement()
{
    tofPoly poly;
    poly.valueText = QStringLiteral("12.5");
    poly.fontSize = 14;
    poly.fontName = QStringLiteral("Arial");
    poly.moveSource = QStringLiteral("@X");
    poly.movePosition = 0.5;
    poly.rotationSource = QStringLiteral("@R");
    poly.strokeFill = 0.3;
    poly.visibleWhen = '>';
    poly.attributeSources.insert(QStringLiteral("fill"), QStringLiteral("@F"));
    poly.points = {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)};
    poly.pointCount = 2;
    const std::unique_ptr<tofObject> copy(poly.clone());
    QCOMPARE(copy->valueText, poly.valueText);
    QCOMPARE(copy->fontSize, 14);
    QVERIFY(copy->fontName.isEmpty());
    QVERIFY(copy->moveSource.isEmpty() && copy->rotationSource.isEmpty());
    QCOMPARE(copy->movePosition, 0.5);
    QCOMPARE(copy->strokeFill, -1.0);
    QCOMPARE(copy->visibleWhen, '>');
    QCOMPARE(copy->attributeSources, poly.attributeSources);
    QCOMPARE(copy->points, (QVector<QPoint>{QPoint(1, 2), QPoint(3, 4)}));
    poly.points[0] = QPoint(9, 9);
    QCOMPARE(copy->points.at(0), QPoint(1, 2));

    // A source without points leaves the copy's own.
    tofPoly target;
    target.points = {QPoint(7, 7)};
    target.pointCount = 1;
    target.copyCommonFields(tofPoly());
    QCOMPARE(target.points, QVector<QPoint>{QPoint(7, 7)});
    QCOMPARE(target.pointCount, 0);
}

void tst_tofObject::cloneOfAGroupClonesItsMembers()
{
    tofGroup group;
    auto *inner = new tofGroup;
    inner->addChild(placed(new tofText, 1, 1, 2, 2));
    group.addChild(inner);
    auto *classless = new tofRectangle;
    classless->kind = 14;
    group.addChild(classless);
    group.colorTable = QStringLiteral("KADER.DVT");

    const std::unique_ptr<tofObject> copy(group.clone());
    const auto *copiedGroup = dynamic_cast<const tofGroup *>(copy.get());
    QVERIFY(copiedGroup);
    QCOMPARE(copiedGroup->colorTable, group.colorTable);
    QCOMPARE(copiedGroup->members.size(), 1);
    const auto *copiedInner = dynamic_cast<const tofGroup *>(copiedGroup->members.at(0));
    QVERIFY(copiedInner && copiedInner != inner);
    QCOMPARE(copiedInner->parentGroup, copiedGroup);
    QCOMPARE(copiedInner->members.size(), 1);
    QCOMPARE(copiedInner->members.at(0)->parentGroup, copiedInner);
    QCOMPARE(copiedInner->members.at(0)->kind, int(tofObject::TextKind));

    tofGraph graph;
    graph.period = 3600;
    graph.gridColor = Qt::gray;
    graph.addLineEntry(QStringLiteral("P1.LEVEL,x,255,0,0,1"));
    const std::unique_ptr<tofObject> graphCopy(graph.clone());
    const auto *copiedGraph = dynamic_cast<const tofGraph *>(graphCopy.get());
    QCOMPARE(copiedGraph->period, 3600.0);
    QCOMPARE(copiedGraph->gridColor, QColor(Qt::gray));
    QVERIFY2(copiedGraph->lineEntries.isEmpty(), "a copy shows no trends");
}

void tst_tofObject::pixmapShowsTheObjectFromTheOrigin()
{
    FilledBox box;
    placed(&box, 10, 0, 30, 10);
    box.fillColor = Qt::red;
    const QImage image = box.toPixmap(40, 40).toImage();
    QCOMPARE(image.size(), QSize(40, 20)); // 20 x 10 from the origin, aspect ratio kept
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
    QCOMPARE(image.pixelColor(30, 10), QColor(Qt::red));

    QVERIFY(placed(&box, 10, 0, 5, 10)->toPixmap(40, 40).isNull());
    QVERIFY(placed(&box, 0, 0, 10, 10)->toPixmap(0, 40).isNull());
    QElapsedTimer clock;
    clock.start();
    const QPixmap huge = placed(&box, 0, 0, 1e6f, 1e6f)->toPixmap(64, 64);
    QCOMPARE(huge.size(), QSize(64, 64));
    QCOMPARE(huge.toImage().pixelColor(32, 32), QColor(Qt::red));
}

void tst_tofObject::hoverGrowsOnlyClickableStillObjects_data()
{
    QTest::addColumn<QString>("enableValue");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("moveSource");
    QTest::addColumn<qreal>("itemScale");
    QTest::addColumn<bool>("grows");

    QTest::newRow("clickable") << "1" << true << QString() << 1.0 << true;
    QTest::newRow("disabled") << "0" << true << QString() << 1.0 << false;
    QTest::newRow("not an integer") << "1.5" << true << QString() << 1.0 << false;
    QTest::newRow("invisible") << "1" << false << QString() << 1.0 << false;
    QTest::newRow("moving") << "1" << true << "@X" << 1.0 << false;
    QTest::newRow("scaled item") << "1" << true << QString() << 2.0 << false;
}

void tst_tofObject::hoverGrowsOnlyClickableStillObjects()
{
    QFETCH(QString, enableValue);
    QFETCH(bool, visible);
    QFETCH(QString, moveSource);
    QFETCH(qreal, itemScale);
    QFETCH(bool, grows);

    QGraphicsScene scene;
    auto *object = placed(new tofRectangle, 10, 20, 30, 40);
    scene.addItem(object);
    object->setAcceptHoverEvents(true);
    object->enableSource = QStringLiteral("@E>0");
    object->enableValue = enableValue;
    object->visibleState = visible;
    object->moveSource = moveSource;
    object->setScale(itemScale);
    sendHover(scene, object, QEvent::GraphicsSceneHoverEnter);
    const QTransform grown = object->transform();
    QCOMPARE(grown.isIdentity(), !grows);
    if (grows) {
        QCOMPARE(grown.map(QPointF(20, 30)), QPointF(20, 30)); // about the centre
        QCOMPARE(grown.map(QPointF(30, 40)), QPointF(31, 41));
    }

    sendHover(scene, object, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(object->transform().isIdentity() || !moveSource.isEmpty());
    QCOMPARE(object->QGraphicsItem::scale(), visible ? 1.0 : itemScale);
}

void tst_tofObject::movesBetweenScenes()
{
    // Qt adds an item only to the scene its answer to the coming change names.
    QGraphicsScene first;
    QGraphicsScene second;
    auto *object = placed(new tofRectangle, 0, 0, 4, 6);
    first.addItem(object);
    QCOMPARE(object->scene(), &first);
    QCOMPARE(first.items(QPointF(2, 3)).value(0), object);

    second.addItem(object);
    QCOMPARE(object->scene(), &second);
    QVERIFY(first.items().isEmpty());
    QCOMPARE(second.items(QPointF(2, 3)).value(0), object);

    second.removeItem(object);
    QVERIFY(!object->scene());
    QVERIFY(second.items().isEmpty());
    delete object;
}

void tst_tofObject::hoverEndReturnsToTheMovePath()
{
    QGraphicsScene scene;
    auto *object = placed(new tofRectangle, 0, 0, 4, 6);
    scene.addItem(object);
    object->moveSource = QStringLiteral("@X");
    object->moveFromX = 10;
    object->moveFromY = 20;
    object->moveDx = 5;
    object->moveDy = -3;
    sendHover(scene, object, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(object->transform(), QTransform::fromTranslate(13, 14));

    object->visibleState = false; // an invisible object stays as it is
    object->setTransform(QTransform::fromScale(2, 2));
    sendHover(scene, object, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(object->transform(), QTransform::fromScale(2, 2));
}

void tst_tofObject::delayKeepsEventsRunning()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    tofObject::delayWithEvents(30);
    QVERIFY(clock.elapsed() >= 29);
    QVERIFY(fired);
}

QTEST_MAIN(tst_tofObject)
#include "tst_tofobject.moc"
