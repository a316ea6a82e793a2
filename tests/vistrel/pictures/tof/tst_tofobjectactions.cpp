// Copyright (c) Vistrel developers
// Action texts turned into requests to the owner, and presses on objects and groups.
#include "host/pictureobjectowner.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofrectangle.h"
#include "testtext.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTest>

/// Records every request an object makes of its owner as "request:arg|arg|...".
class ActionOwnerDouble : public QObject, public PictureObjectOwner
{
    Q_OBJECT
    Q_INTERFACES(PictureObjectOwner)
public:
    // Requests stand here in the order they arrive, and the tests compare the whole list, so an
    // extra request fails as surely as a missing one.
    QStringList calls;

    void sendSetpoint(const QString &tagRef, const QString &value, const QString &condition,
                      const QString &ackText, const QString &min, const QString &max) override
    {
        record("sendSetpoint", {tagRef, value, condition, ackText, min, max});
    }
    void askvalSetpoint(const QString &sendTo, const QString &formula) override
    {
        record("askvalSetpoint", {sendTo, formula});
    }
    void closeTofWidget(const QString &name) override { record("closeTofWidget", {name}); }
    void openTofWidget(const QString &name) override { record("openTofWidget", {name}); }
    void openSubTofWidget(const QString &name) override { record("openSubTofWidget", {name}); }
    void processMenuItem(const QString &action) override { record("processMenuItem", {action}); }

signals:
    void called();

private:
    // An empty argument still gets its place between the bars. A setpoint with just a tag and a
    // value, P1 and 2, is recorded as sendSetpoint:P1|2|||| with four empty fields at the end.
    void record(const char *request, const QStringList &arguments)
    {
        calls.append(QLatin1String(request) + QLatin1Char(':') +
                     arguments.join(QLatin1Char('|')));
        // Emitted after the append, so that whoever waits for the signal finds the call already in
        // the list.
        emit called();
    }
};

namespace {
// An enable source together with enable value 1 makes the box clickable; the tests take one of
// these away to make it ignore presses. The left and top sides keep their defaults, so a second
// box has to be moved before the two can be told apart.
tofRectangle *clickableBox(QObject *owner, const QStringList &actions)
{
    auto *box = new tofRectangle(owner);
    box->xr = 100;
    box->yr = 50;
    box->enableSource = s("@E");
    box->enableValue = s("1");
    box->actions = actions;
    return box;
}

// Hands the event straight to the object, with no scene or view in between, so Qt's own search for
// the item under the mouse plays no part in these tests.
void pressAt(tofObject *object, QPointF point)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setPos(point);
    press.setButton(Qt::LeftButton);
    object->mousePressEvent(&press);
}
} // namespace

class tst_tofObjectActions : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name and
    // does not count it as a test.
    void actionsBecomeRequests_data();
    void actionsBecomeRequests();
    void requestsAreQueuedUnlessDirect();
    void pressRunsTheActionsOfAClickableObject();
    void pressIgnoredUnlessClickable();
    void groupPassesPressesToMembersInsideTheirRectangles();
    void flashEndsAndSurvivesTheObject();
};

void tst_tofObjectActions::actionsBecomeRequests_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("calls");
    // Gives the one expected call; the fields are tag, value, condition, acknowledgement, minimum
    // and maximum, in that order.
    const auto setpoint = [](const char *arguments) {
        return QStringList{s("sendSetpoint:") + s(arguments)};
    };
    QTest::newRow("plain setpoint") << s("SETVAL P1.LEVEL 5") << setpoint("P1.LEVEL|5||||");
    QTest::newRow("range and acknowledgement")
        << s("SETVAL P1.LEVEL 5 [0 100] \"Level set\"") << setpoint("P1.LEVEL|5||Level set|0|100");
    // The 5 after the range lands in the third field, and the value before it stays empty.
    QTest::newRow("range before the value makes it the condition")
        << s("SETVAL P1.LEVEL [0 100] 5") << setpoint("P1.LEVEL||5||0|100");
    // The bracketed part is still taken out of the value, which stays 5, but both bounds remain
    // empty.
    QTest::newRow("range without a space gives no bounds")
        << s("SETVAL P1 5 [100]") << setpoint("P1|5||||");
    QTest::newRow("brackets the wrong way round stay")
        << s("SETVAL P1 ]5[") << setpoint("P1|]5[||||");
    QTest::newRow("lower case, condition")
        << s("setval_cond P1 @A @B>1") << setpoint("P1|@A|@B>1|||");
    // The keyword's 14 characters and the space behind it make the 15 that go; one fewer would
    // leave a space before the tag.
    QTest::newRow("SETVAL_NOEVENT removes 15") << s("SETVAL_NOEVENT P1 2") << setpoint("P1|2||||");
    // The space at the end of the action is not part of the formula.
    QTest::newRow("ask value") << s("ASKVAL P1 *2 ") << QStringList{s("askvalSetpoint:P1|*2")};
    QTest::newRow("ask value without formula") << s("ASKVAL P1") << QStringList{};
    QTest::newRow("close two") << s("CLOSE A B")
                               << QStringList{s("closeTofWidget:A"), s("closeTofWidget:B")};
    QTest::newRow("close nothing") << s("CLOSE ") << QStringList{};
    // OPEN asks for a sub window, whereas REPLACE below opens its new picture through
    // openTofWidget.
    QTest::newRow("open") << s("open A.TOF") << QStringList{s("openSubTofWidget:A.TOF")};
    // Several spaces between the names count as one separator, and the old picture is closed
    // before the new one opens.
    QTest::newRow("replace") << s("REPLACE A   B")
                             << QStringList{s("closeTofWidget:A"), s("openTofWidget:B")};
    // Without a second name nothing is closed either, so the old picture is not lost.
    QTest::newRow("replace without new name") << s("REPLACE A") << QStringList{};
    // The keyword arrives in capitals although it was written in lower case; the rest of the text
    // keeps its own case.
    QTest::newRow("execute goes to the command interpreter")
        << s("execute tool.exe -x") << QStringList{s("processMenuItem:EXECUTE tool.exe -x")};
    QTest::newRow("menu command unchanged")
        << s(" TREND 12") << QStringList{s("processMenuItem: TREND 12")};
}

void tst_tofObjectActions::actionsBecomeRequests()
{
    QFETCH(QString, action);
    QFETCH(QStringList, calls);
    ActionOwnerDouble owner;
    tofObject object(&owner);
    // The direct mode makes the requests before the call returns, so the list can be compared at
    // once. The empty second action must add nothing to it.
    object.executePictureActions({action, QString()}, true);
    QCOMPARE(owner.calls, calls);
}

void tst_tofObjectActions::requestsAreQueuedUnlessDirect()
{
    ActionOwnerDouble owner;
    tofObject object(&owner);
    object.executePictureActions({s("CLOSE A"), s("OPEN B")}, false);
    QVERIFY(owner.calls.isEmpty());
    // The macro runs the event loop until the list matches or time runs out; the queued requests
    // have to come in the order of the actions.
    QTRY_COMPARE(owner.calls, (QStringList{s("closeTofWidget:A"), s("openSubTofWidget:B")}));
}

void tst_tofObjectActions::pressRunsTheActionsOfAClickableObject()
{
    ActionOwnerDouble owner;
    // Declared after the owner, the pointer is destroyed first, so the box is gone before the
    // owner it was given.
    std::unique_ptr<tofRectangle> box(clickableBox(&owner, {s("OPEN A")}));
    box->mousePressEvent(nullptr); // as an SVG binding calls it
    // The flash is there as soon as the press returns, while the request still waits for the event
    // loop.
    QVERIFY(box->graphicsEffect());
    QTRY_COMPARE(owner.calls, QStringList{s("openSubTofWidget:A")});
}

// Each press has one reason to be ignored: an enable value of 0, an invisible box, or a missing
// enable source. The former reason is undone before the next press, so a failure of one check is
// not hidden by another.
void tst_tofObjectActions::pressIgnoredUnlessClickable()
{
    ActionOwnerDouble owner;
    std::unique_ptr<tofRectangle> box(clickableBox(&owner, {s("OPEN A")}));
    box->enableValue = s("0");
    pressAt(box.get(), {10, 10});
    box->enableValue = s("1");
    box->visibleState = false;
    pressAt(box.get(), {10, 10});
    box->enableSource.clear(); // no enable source: an ordinary object ignores presses
    box->visibleState = true;
    pressAt(box.get(), {10, 10});
    // The spy may be created after the presses, because a queued request would arrive during the
    // wait. One made directly would escape the spy but show up in the list.
    QSignalSpy spy(&owner, &ActionOwnerDouble::called);
    QVERIFY(!spy.wait(50) && owner.calls.isEmpty());
    QVERIFY(!box->graphicsEffect());
}

void tst_tofObjectActions::groupPassesPressesToMembersInsideTheirRectangles()
{
    ActionOwnerDouble owner;
    tofGroup group(&owner);
    tofRectangle *left = clickableBox(&owner, {s("OPEN LEFT")});
    tofRectangle *right = clickableBox(&owner, {s("OPEN RIGHT")});
    // The right box now covers x 200 to 300 and the left one stays at 0 to 100, so a press at x
    // 250 falls inside one member.
    right->xl = 200;
    right->xr = 300;
    group.addChild(left);
    group.addChild(right);
    pressAt(&group, {250, 10});
    QTRY_COMPARE(owner.calls, QStringList{s("openSubTofWidget:RIGHT")});
    QVERIFY(group.graphicsEffect()); // members dim their group

    // A group of its own enable value 0 ignores the press, members and all.
    owner.calls.clear();
    group.enableSource = s("@G");
    group.enableValue = s("0");
    pressAt(&group, {250, 10});
    QSignalSpy spy(&owner, &ActionOwnerDouble::called);
    QVERIFY(!spy.wait(50));
}

void tst_tofObjectActions::flashEndsAndSurvivesTheObject()
{
    ActionOwnerDouble owner;
    // Without actions there is no request to follow; the press flashes the box all the same.
    auto *box = clickableBox(&owner, {});
    box->mousePressEvent(nullptr);
    // The guarded pointer becomes null when the effect is destroyed, so it can be asked about the
    // effect after its deletion.
    QPointer<QGraphicsEffect> effect = box->graphicsEffect();
    QVERIFY(effect);
    QTRY_VERIFY(!box->graphicsEffect());
    QVERIFY(!effect); // taking it off deletes it

    // A second press after the first flash has ended must give a new effect.
    box->mousePressEvent(nullptr);
    effect = box->graphicsEffect();
    delete box; // goes before its flash ends: the effect, the removal's context, goes with it
    QVERIFY(!effect);
}

// The test class with its Q_OBJECT macro is declared in this source file, so the moc output has to
// be included after it.
QTEST_MAIN(tst_tofObjectActions)
#include "tst_tofobjectactions.moc"
