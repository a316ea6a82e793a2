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

#include <QtTest>

#include <functional>
#include <memory>

using Factory = std::function<tofObject *()>;
Q_DECLARE_METATYPE(Factory)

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

QTEST_MAIN(tst_tofObject)
#include "tst_tofobject.moc"
