// Copyright (c) Vistrel developers
#include "data/dbmemory.h"

#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofrectangle.h"
#include "storedoubles.h"
#include "testtext.h"

#include <QWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A picture object named for the log, owned by `owner`, with the rectangle (x, 0)-(x+10, 5).
std::unique_ptr<tofRectangle> object(const char *name, QObject *owner, float x = 0)
{
    auto made = std::make_unique<tofRectangle>(owner);
    made->tagName = s(name);
    made->xl = x;
    made->xr = x + 10;
    made->yr = 5;
    return made;
}

// A map object showing a station picture: it refreshes itself instead of being evaluated.
class MapPictureDouble : public tofObject
{
public:
    explicit MapPictureDouble(CallLog *log)
        : m_log(log)
    {
        kind = MapPictureKind;
    }
    void refresh() override { m_log->append(s("refresh")); }

private:
    CallLog *m_log;
};

// A window whose geometry is what an answer's owners are told to repaint.
class OwnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OwnerWidget(CallLog *log)
        : m_log(log)
    {}
public slots:
    // Logs x, y, width and height of the area it is given, so a test can tell the owner's whole
    // geometry from the rectangle of a single object.
    void addToUpdateList(const QRectF &area)
    {
        m_log->append(QStringLiteral("widget rect:%1,%2,%3,%4")
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height()));
    }

private:
    CallLog *m_log;
};

// An evaluator whose evaluation of an object runs the test's action once, as a picture's own
// code might.
class ReentrantEvaluator : public PictureObjectEvaluator
{
public:
    using PictureObjectEvaluator::PictureObjectEvaluator;
    std::function<void()> duringEvaluation;
    void evaluateObject(tofObject *) override
    {
        // The action is taken out of the member before it runs, so an evaluation that the action
        // itself sets off finds it empty and cannot run it again.
        if (duringEvaluation)
            std::exchange(duringEvaluation, nullptr)();
    }
};

// A window that runs the event loop from its first tag call, as a modal dialog would.
class LoopingWindow : public QObject
{
    Q_OBJECT
public:
    explicit LoopingWindow(CallLog *log)
        : m_log(log)
    {}
public slots:
    void addToUpdateList(const QString &tagName, const QString &tagAct)
    {
        m_log->append(tagName + QLatin1Char('=') + tagAct);
        // The flag is cleared before the event loop runs, since that loop can deliver further
        // calls to this same slot. The log line is written first, so the log shows the order in
        // which the calls arrived.
        if (std::exchange(m_loopOnce, false))
            QCoreApplication::processEvents();
    }

private:
    CallLog *m_log;
    bool m_loopOnce = true;
};

// Counts the events of the program's own types delivered to any object.
class OwnEventCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued slot calls arrive as QEvent::MetaCall, which lies below QEvent::User, so they are
        // not counted. Returning false lets the event go on to its receiver.
        if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser)
            ++count;
        return false;
    }
};

PictureObjectEvaluator &evaluator(DBMemory &store)
{
    return PictureObjectEvaluator::of(store);
}

} // namespace

class tst_DBMemoryTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stationTagIsAlsoKeptUnderItsReference();
    void selfNamedReferenceMarksTheTagInvalid();
    void historyTagIsKeptApartFromItsTag();
    void bareNameGetsAnEmptyValueAndNoReference();
    void answerRepaintsEachOwnerOnceAfterAllItems();
    void mapPictureObjectsRefreshThemselves();
    void objectsShownAtTheirOwnersTickAreMarkedDueByAPush();
    void pushesNotifyObjectsThenWindowsInOrder();
    void pushSendsItsCallsAsOneEvent();
    void callsKeepTheirOrderWhenASlotRunsTheEventLoop();
    void pushForAnUnknownReferenceChangesNothing();
    void longPushAppliesEveryChangeInOrder();
    void evaluationMayChangeWhatAPushReaches_data();
    void evaluationMayChangeWhatAPushReaches();
    void evaluationMayMoveEveryRouteDuringALongPush();
    void localUpdateSetsValuesByName();
    void windowFilledSubscriptionKeepsTheFirstReference();
    void lastReleaseRemovesTagAndRegistrations();
    void sharedReferenceGoesWithItsLastName();
    void expressionRegistersEveryReferenceOnce();
    void groupInsideAGroupRegistersTheOuterGroup();
    void contextRemovalTakesItsPairsAway();
    void pairsClearedByTagMayBeMadeAgain();
    void destroyedWindowIsForgotten();
    void destroyedObjectIsForgotten();
    void objectsMayOutliveTheStore();
    void linesGetTheirReferencesResolved();

private:
    // Delivers what the store has queued. Several tests look at the log before and after it to
    // tell immediate work from deferred calls.
    void processEvents() { QCoreApplication::processEvents(); }

    // Declared first so that it is destroyed last: the store and the recorders are given pointers
    // to it.
    CallLog m_log;
    std::unique_ptr<RecordingStore> m_store;
    std::unique_ptr<UpdateRecorder> m_owner;
    std::unique_ptr<UpdateRecorder> m_window;
};

void tst_DBMemoryTags::initTestCase()
{
    useTestCacheLocation();
}

// Qt Test runs this before each test function and each data row, so a test starts with an empty
// log, a new store and new recorders.
void tst_DBMemoryTags::init()
{
    m_log.clear();
    m_store = std::make_unique<RecordingStore>(&m_log);
    m_owner = std::make_unique<UpdateRecorder>(s("owner"), &m_log);
    m_window = std::make_unique<UpdateRecorder>(s("window"), &m_log);
}

void tst_DBMemoryTags::cleanup()
{
    // The store goes while the recorders registered with it still exist;
    // destroyedWindowIsForgotten() covers the opposite order.
    m_store.reset();
}

void tst_DBMemoryTags::stationTagIsAlsoKeptUnderItsReference()
{
    StationEntry station;
    station.setNumber(s("12"));
    m_store->setStation(s("12"), station);
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("12.NAAM"), s("L120001")});

    // An answer item reads name|reference|value. Besides the station tag this creates an entry
    // named after the reference, and station 12 remembers L120001 for its field NAAM.
    m_store->processSubscription(QStringList{s("12.NAAM|L120001|Oost")});
    QCOMPARE(m_store->tagEntry(s("12.NAAM")).actualValue(), s("Oost"));
    QCOMPARE(m_store->tagEntry(s("L120001")).actualValue(), s("Oost"));
    QCOMPARE(m_store->tagForTagRef(s("L120001")), s("L120001"));
    QCOMPARE(m_store->station(s("12")).fieldTag(s("NAAM")), s("L120001"));

    // A push item reads reference|raw|actual|history, so b is the actual value and the one the
    // window is told. Both names of the reference take it, the reference's own name first.
    m_store->updateTags({s("L120001|a|b|c")});
    for (const QString &name : {s("12.NAAM"), s("L120001")}) {
        const TagEntry entry = m_store->tagEntry(name);
        QCOMPARE(entry.actualValue(), s("b"));
        QCOMPARE(entry.rawValue(), s("a"));
        QCOMPARE(entry.historyValue(), s("c"));
    }
    processEvents();
    QCOMPARE(m_log, (CallLog{s("window tag:L120001=b"), s("window tag:12.NAAM=b")}));

    // Releasing the station tag leaves the entry under the reference.
    QString tag = s("12.NAAM");
    QString ref;
    QVERIFY(m_store->releaseTag(tag, ref));
    QCOMPARE(ref, s("L120001"));
    QVERIFY(m_store->hasTag(s("L120001")));
    QVERIFY(m_store->hasTagRef(s("L120001")));
}

void tst_DBMemoryTags::selfNamedReferenceMarksTheTagInvalid()
{
    const auto status = object("status", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("p"), status.get(), {s("COM.012.STAT")});

    // Name and reference are equal, which marks the entry invalid. The object is evaluated
    // although the value is 0, the one a new tag already has; for an ordinary tag that answer
    // would not evaluate anything.
    m_store->processSubscription(QStringList{s("COM.012.STAT|COM.012.STAT|0")});
    QVERIFY(!m_store->tagEntry(s("COM.012.STAT")).valid());
    QCOMPARE(m_log, CallLog{s("eval:status")});

    // Nothing sets it back.
    m_store->processSubscription(QStringList{s("COM.012.STAT|R9|1")});
    QVERIFY(!m_store->tagEntry(s("COM.012.STAT")).valid());
}

void tst_DBMemoryTags::historyTagIsKeptApartFromItsTag()
{
    const auto current = object("current", m_owner.get());
    const auto history = object("history", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("p"), current.get(), {s("L120022")});
    evaluator(*m_store).registerObjectTags(s("p"), history.get(), {s("#L120022")});

    // The leading # sends the value 7 to the history of its own entry, while the reference is
    // filed under the name without it. The object registered for L120022 is evaluated, the one for
    // #L120022 is not.
    m_store->processSubscription(QStringList{s("#L120022|L120022|7")});
    QCOMPARE(m_store->tagEntry(s("#L120022")).historyValue(), s("7"));
    QCOMPARE(m_store->tagForTagRef(s("L120022")), s("L120022"));
    QCOMPARE(m_log, CallLog{s("eval:current")});

    // No tag L120022 is held yet, so this push has nowhere to go: it neither creates the tag nor
    // touches the # entry. After addTag() the same push arrives, and the history 7 still stays
    // apart from the pushed 3.
    m_store->updateTags({s("L120022|1|2|3")});
    QVERIFY(!m_store->hasTag(s("L120022")));
    QCOMPARE(m_store->tagEntry(s("#L120022")).actualValue(), s("0"));
    m_store->addTag(s("L120022"));
    m_store->updateTags({s("L120022|1|2|3")});
    QCOMPARE(m_store->tagEntry(s("L120022")).actualValue(), s("2"));
    QCOMPARE(m_store->tagEntry(s("#L120022")).historyValue(), s("7"));
}

void tst_DBMemoryTags::bareNameGetsAnEmptyValueAndNoReference()
{
    // A name without separators becomes a tag with an empty value, not the usual 0. The empty item
    // and the one with no name before its reference are skipped, so R stays unknown.
    m_store->processSubscription(QStringList{s("X"), QString(), s("|R|v")});
    const TagEntry entry = m_store->tagEntry(s("X"));
    QVERIFY(m_store->hasTag(s("X")));
    QCOMPARE(entry.actualValue(), QString());
    QCOMPARE(entry.tagRef(), QString());
    QVERIFY(!m_store->hasTagRef(QString()));
    QVERIFY(!m_store->hasTag(QString()));
    QVERIFY(!m_store->hasTagRef(s("R")));
}

void tst_DBMemoryTags::answerRepaintsEachOwnerOnceAfterAllItems()
{
    OwnerWidget widget(&m_log);
    widget.setGeometry(20, 30, 200, 100);
    const auto first = object("a", &widget);
    const auto second = object("b", &widget);
    const auto unchanged = object("c", &widget);
    evaluator(*m_store).registerObjectTags(s("p"), first.get(), {s("A.X.1")});
    evaluator(*m_store).registerObjectTags(s("p"), second.get(), {s("B.X.1")});
    evaluator(*m_store).registerObjectTags(s("p"), unchanged.get(), {s("C.X.1")});

    // C.X.1 is answered with 0, the value a new tag starts with, so its object is not evaluated.
    // The other two share one owner and lead to one queued repaint of its whole geometry, not two
    // small ones.
    m_store->processSubscription({s("A.X.1|R1|5"), s("B.X.1|R2|6"), s("C.X.1|R3|0")});
    QCOMPARE(m_log, (CallLog{s("eval:a"), s("eval:b")}));
    processEvents();
    QCOMPARE(m_log, (CallLog{s("eval:a"), s("eval:b"), s("widget rect:20,30,200,100")}));
}

void tst_DBMemoryTags::mapPictureObjectsRefreshThemselves()
{
    MapPictureDouble map(&m_log);
    evaluator(*m_store).registerObjectTags(s("map"), &map, {s("S.A.1")});
    m_store->processSubscription(QStringList{s("S.A.1|R|1")});
    QCOMPARE(m_log, CallLog{s("refresh")});
}

void tst_DBMemoryTags::objectsShownAtTheirOwnersTickAreMarkedDueByAPush()
{
    OwnerWidget widget(&m_log);
    const auto ticked = object("ticked", &widget);
    ticked->repaintOnChange = false;
    evaluator(*m_store).registerObjectTags(s("p"), ticked.get(), {s("A.X.1")});
    // The answer evaluates the object at once, even with repaintOnChange off, and leaves nothing
    // due; it is the pushes that put the work off to the owner's tick.
    m_store->processSubscription({s("A.X.1|RA|5")});
    QVERIFY(!ticked->evaluationDue);
    // Two pushes before the owner's tick: evaluated once there, and nobody asked to repaint.
    m_store->updateTags({s("RA|6|6|6")});
    m_store->updateTags({s("RA|7|7|7")});
    processEvents();
    QCOMPARE(m_log, CallLog{s("eval:ticked")});
    QVERIFY(ticked->evaluationDue);
}

void tst_DBMemoryTags::pushesNotifyObjectsThenWindowsInOrder()
{
    const auto older = object("older", m_owner.get(), 0);
    const auto newer = object("newer", m_owner.get(), 100);
    evaluator(*m_store).registerObjectTags(s("p"), older.get(), {s("P.T.1")});
    // Registered last, so evaluated first: the newest object stands at the front of the tag's
    // list.
    evaluator(*m_store).registerObjectTags(s("p"), newer.get(), {s("P.T.1")});
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("P.T.1"), s("P.T.2")});
    m_store->processSubscription({s("P.T.1|R1|0"), s("P.T.2|R2|0")});
    m_log.clear();

    // R2 changes twice and the window hears both values, since calls are not merged. The repaints
    // asked for by R1 stay between them, at the place of their change.
    m_store->updateTags({s("R2|x|first|h"), s("R1|y|second|h"), s("R2|z|third|h")});
    // Objects are evaluated at once, the windows hear later, in the order the changes came.
    QCOMPARE(m_log, (CallLog{s("eval:newer"), s("eval:older")}));
    processEvents();
    QCOMPARE(m_log, (CallLog{s("eval:newer"), s("eval:older"), s("window tag:P.T.2=first"),
                             s("owner rect:100,0,10,5"), s("owner rect:0,0,10,5"),
                             s("window tag:P.T.1=second"), s("window tag:P.T.2=third")}));
}

void tst_DBMemoryTags::pushSendsItsCallsAsOneEvent()
{
    DBMemory store;
    auto *reentrant = new ReentrantEvaluator(store);
    store.processSubscription({s("A.X.1|RA|0"), s("B.X.1|RB|0")});
    const auto shape = object("shape", m_owner.get());
    evaluator(store).registerObjectTags(s("p"), shape.get(), {s("A.X.1")});
    store.registerWidgetTags(s("w"), m_window.get(), {s("A.X.1"), s("B.X.1")});
    // A bare pointer, because the action below deletes it in the middle of the push.
    auto *closing = new UpdateRecorder(s("closing"), &m_log);
    store.registerWidgetTags(s("c"), closing, {s("B.X.1")});
    // The evaluation of the second change closes a window that the first change told, and
    // posts an event of its own.
    reentrant->duringEvaluation = [this, closing] {
        // A call for this window has already been gathered from the first change. It has to be
        // dropped, and the third change must not reach the window either.
        delete closing;
        // Queued while the push is still running, so it shows when the push posts its own event:
        // if that went out at the start, this line would come later in the log.
        QMetaObject::invokeMethod(
            m_owner.get(), [this] { m_log.append(s("posted during the push")); },
            Qt::QueuedConnection);
    };
    OwnEventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);

    store.updateTags({s("RB|x|1|h"), s("RA|y|2|h"), s("RB|z|3|h")});
    processEvents();
    QCoreApplication::instance()->removeEventFilter(&counter);
    // The four calls that arrive travel in one event; the lambda posted by the evaluation is a
    // MetaCall and does not count.
    QCOMPARE(counter.count, 1);
    // The calls go out when the push is done: after what was posted while it ran.
    QCOMPARE(m_log, (CallLog{s("posted during the push"), s("window tag:B.X.1=1"),
                             s("owner rect:0,0,10,5"), s("window tag:A.X.1=2"),
                             s("window tag:B.X.1=3")}));
}

void tst_DBMemoryTags::callsKeepTheirOrderWhenASlotRunsTheEventLoop()
{
    LoopingWindow window(&m_log);
    m_store->registerWidgetTags(s("w"), &window, {s("A.X.1")});
    m_store->processSubscription({s("A.X.1|RA|0")});
    m_store->updateTags({s("RA|1|1|1"), s("RA|2|2|2")});
    m_store->updateTags({s("RA|3|3|3")});
    // The first call lets the second push's event in: it must not overtake the first push's
    // second call, nor leave it waiting.
    processEvents();
    QCOMPARE(m_log, (CallLog{s("A.X.1=1"), s("A.X.1=2"), s("A.X.1=3")}));
    // A second run shows that no call was left behind or delivered twice.
    processEvents();
    QCOMPARE(m_log.size(), 3);
}

void tst_DBMemoryTags::pushForAnUnknownReferenceChangesNothing()
{
    // A tag and a window are registered under the empty name so that the item without a reference
    // would find a target if it were looked up.
    m_store->addTag(QString());
    m_store->registerWidgetTags(s("w"), m_window.get(), {QString()});
    m_store->updateTags({s("unknown|1|2|3"), s("|1|2|3"), QString()});
    QCOMPARE(m_store->tagEntry(QString()).actualValue(), s("0"));
    processEvents();
    QVERIFY(m_log.isEmpty());
}

void tst_DBMemoryTags::longPushAppliesEveryChangeInOrder()
{
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("A.X.1"), s("B.X.1")});
    m_store->processSubscription({s("A.X.1|RA|0"), s("B.X.1|RB|0")});
    // More changes than are fetched ahead at once; every third for a reference never held.
    QStringList changes;
    CallLog expected;
    constexpr int changeCount = 20;
    // The index picks the reference: 0 goes to RA, 1 to RB, 2 to RX, 3 to RA again. With 20
    // changes the six for RX vanish, 14 calls remain, and the last change, 19, goes to RB because
    // 19 % 3 is 1.
    for (int i = 0; i < changeCount; ++i) {
        const QString value = QString::number(i);
        const char *refs[] = {"RA", "RB", "RX"};
        changes.append(QStringLiteral("%1|r%2|%2|h%2").arg(s(refs[i % 3]), value));
        if (i % 3 != 2)
            expected.append(
                QStringLiteral("window tag:%1=%2").arg(i % 3 ? s("B.X.1") : s("A.X.1"), value));
    }
    m_store->updateTags(changes);
    processEvents();
    QCOMPARE(m_log, expected);
    const TagEntry last = m_store->tagEntry(s("B.X.1"));
    QCOMPARE((QStringList{last.rawValue(), last.actualValue(), last.historyValue()}),
             (QStringList{s("r19"), s("19"), s("h19")}));
}

void tst_DBMemoryTags::evaluationMayChangeWhatAPushReaches_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<CallLog>("told");
    QTest::addColumn<bool>("stationTagSet");

    // The push reaches "L120001" (whose object's evaluation changes things), then "12.NAAM".
    QTest::newRow("window forgets its tags") << 0 << CallLog() << true;
    QTest::newRow("second name released") << 1 << CallLog{s("window tag:L120001=b")} << false;
    // Taking the first name out of the list while it is being handled must not make the push skip
    // the second.
    QTest::newRow("first name leaves the reference")
        << 2 << CallLog{s("window tag:L120001=b"), s("window tag:12.NAAM=b")} << true;
}

void tst_DBMemoryTags::evaluationMayChangeWhatAPushReaches()
{
    QFETCH(int, change);
    QFETCH(CallLog, told);
    QFETCH(bool, stationTagSet);

    DBMemory store;
    auto *reentrant = new ReentrantEvaluator(store);
    store.processSubscription(QStringList{s("12.NAAM|L120001|Oost")});
    const auto status = object("status", nullptr);
    evaluator(store).registerObjectTags(s("p"), status.get(), {s("L120001")});
    store.registerWidgetTags(s("w"), m_window.get(), {s("L120001"), s("12.NAAM")});
    reentrant->duringEvaluation = [&store, change] {
        if (change == 0) {
            store.removeWidgetFromUpdateList(s("w"));
        } else if (change == 1) {
            QString tag = s("12.NAAM");
            QString ref;
            store.releaseTag(tag, ref);
        } else {
            store.removeTagRefName(s("L120001"), s("L120001"));
        }
    };

    store.updateTags({s("L120001|a|b|c")});
    processEvents();
    QCOMPARE(m_log, told);
    QCOMPARE(store.tagEntry(s("L120001")).actualValue(), s("b"));
    QCOMPARE(store.tagEntry(s("12.NAAM")).actualValue(), stationTagSet ? s("b") : s("0"));
}

void tst_DBMemoryTags::evaluationMayMoveEveryRouteDuringALongPush()
{
    DBMemory store;
    auto *reentrant = new ReentrantEvaluator(store);
    store.processSubscription({s("A.X.1|RA|0"), s("B.X.1|RB|0")});
    const auto status = object("status", nullptr);
    evaluator(store).registerObjectTags(s("p"), status.get(), {s("A.X.1")});
    store.registerWidgetTags(s("w"), m_window.get(), {s("A.X.1"), s("B.X.1")});
    // The first change's evaluation: hundreds of new references move the routes in memory,
    // and "RB" loses its only name, while the later changes are already being looked up.
    reentrant->duringEvaluation = [&store] {
        QStringList answer;
        constexpr int newTags = 500;
        for (int i = 0; i < newTags; ++i)
            answer.append(QStringLiteral("N.X.%1|N%1|0").arg(i));
        store.processSubscription(answer);
        // RB has no name left after this, so its changes at 1, 3, 5 and on to 15 reach nothing,
        // whatever had been looked up for them in advance.
        store.removeTagRefName(s("B.X.1"), s("RB"));
    };
    QStringList changes;
    CallLog expected;
    constexpr int changeCount = 16;
    for (int i = 0; i < changeCount; ++i) {
        const QString value = QString::number(i);
        changes.append(QStringLiteral("%1|r%2|%2|h%2").arg(i % 2 ? s("RB") : s("RA"), value));
        // Even changes go to RA; the last of them is 14, which is the value A.X.1 keeps. B.X.1
        // stays at the 0 from its answer.
        if (i % 2 == 0)
            expected.append(QStringLiteral("window tag:A.X.1=%1").arg(value));
    }
    store.updateTags(changes);
    processEvents();
    QCOMPARE(m_log, expected);
    QCOMPARE(store.tagEntry(s("A.X.1")).actualValue(), s("14"));
    QCOMPARE(store.tagEntry(s("B.X.1")).actualValue(), s("0"));
}

void tst_DBMemoryTags::localUpdateSetsValuesByName()
{
    m_store->addTag(s("LOCAL.SET"));
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("LOCAL.SET"), s("LOCAL.NONE")});
    // Here the first argument is a tag's name, not a reference, followed by the raw, actual and
    // history values. LOCAL.NONE was not added: it is not created, and the window registered for
    // it hears nothing.
    m_store->updateTagRef(s("LOCAL.SET"), s("r"), s("a"), s("h"));
    m_store->updateTagRef(s("LOCAL.NONE"), s("r"), s("a"), s("h"));
    QCOMPARE(m_store->tagEntry(s("LOCAL.SET")).rawValue(), s("r"));
    QVERIFY(!m_store->hasTag(s("LOCAL.NONE")));
    processEvents();
    QCOMPARE(m_log, CallLog{s("window tag:LOCAL.SET=a")});
}

void tst_DBMemoryTags::windowFilledSubscriptionKeepsTheFirstReference()
{
    // This form with three arguments notifies no one. The # is again dropped for the reference,
    // and a second name on R takes its value without displacing A.B as the name that R gives.
    m_store->processSubscription(s("#A.B"), s("R"), s("7"));
    QCOMPARE(m_store->tagEntry(s("#A.B")).historyValue(), s("7"));
    QCOMPARE(m_store->tagForTagRef(s("R")), s("A.B"));
    m_store->processSubscription(s("C.D"), s("R"), s("8"));
    QCOMPARE(m_store->tagEntry(s("C.D")).actualValue(), s("8"));
    QCOMPARE(m_store->tagForTagRef(s("R")), s("A.B"));
    processEvents();
    QVERIFY(m_log.isEmpty());
}

void tst_DBMemoryTags::lastReleaseRemovesTagAndRegistrations()
{
    const auto shape = object("shape", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("p"), shape.get(), {s("A")});
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("A")});
    // Two adds need two releases; neither the answer nor the registrations count as a holder.
    m_store->addTag(s("A"));
    m_store->addTag(s("A"));
    m_store->processSubscription(s("A"), s("RA"), s("5"));

    QString tag = s("@A");
    QString ref = s("untouched");
    QString value;
    // A release strips the leading @ from the tag passed in. While holders remain it returns
    // false, gives the value and leaves the reference string alone.
    QVERIFY(!m_store->releaseTagWithValue(tag, ref, value));
    QCOMPARE(tag, s("A"));
    QCOMPARE(ref, s("untouched"));
    QCOMPARE(value, s("5"));
    QCOMPARE(evaluator(*m_store).objectsForTag(s("A")).size(), 1);

    // The last release returns true, gives the reference, and takes the object and window
    // registrations with it.
    QVERIFY(m_store->releaseTag(tag, ref));
    QCOMPARE(ref, s("RA"));
    QVERIFY(!m_store->hasTag(s("A")) && !m_store->hasTagRef(s("RA")));
    QVERIFY(evaluator(*m_store).objectsForTag(s("A")).isEmpty());
    QVERIFY(m_store->windowsForTag(s("A")).isEmpty());

    // For a tag no longer held, the result is false and both strings are cleared, so an old
    // reference or value cannot linger in them.
    QVERIFY(!m_store->releaseTagWithValue(tag, ref, value));
    QCOMPARE(ref, QString());
    QCOMPARE(value, QString());
}

void tst_DBMemoryTags::sharedReferenceGoesWithItsLastName()
{
    // Both names share R. It passes to 1.X when A.B.C goes and disappears with the second.
    m_store->processSubscription({s("A.B.C|R|1"), s("1.X|R|2")});
    QString first = s("A.B.C");
    QString second = s("1.X");
    QString ref;
    QVERIFY(m_store->releaseTag(first, ref));
    QCOMPARE(m_store->tagForTagRef(s("R")), s("1.X"));
    QVERIFY(m_store->releaseTag(second, ref));
    QVERIFY(!m_store->hasTagRef(s("R")));
}

void tst_DBMemoryTags::expressionRegistersEveryReferenceOnce()
{
    const auto shape = object("shape", m_owner.get());
    // A occurs twice and the whole expression is registered twice, yet the pair of object and tag
    // exists once. In the third text a new @ ends the name before it, and an @ without a name
    // registers nothing.
    evaluator(*m_store).registerObjectExpression(s("p"), s("@A>@A+@#B_1.X"), shape.get());
    evaluator(*m_store).registerObjectExpression(s("p"), s("@A>@A+@#B_1.X"), shape.get());
    evaluator(*m_store).registerObjectExpression(s("p"), s("@C@D (@) @"), shape.get());
    for (const char *tag : {"A", "#B_1.X", "C", "D"})
        QCOMPARE(evaluator(*m_store).objectsForTag(s(tag)).size(), 1);
    QVERIFY(evaluator(*m_store).objectsForTag(QString()).isEmpty());

    m_store->removeItemFromUpdateList(s("p"));
    QVERIFY(evaluator(*m_store).objectsForTag(s("A")).isEmpty());
}

void tst_DBMemoryTags::groupInsideAGroupRegistersTheOuterGroup()
{
    tofGroup outer;
    auto *inner = new tofGroup;
    auto *member = new tofRectangle;
    inner->addChild(member);
    outer.addChild(inner);
    // For a nested group the registration moves to the group around it; a plain member such as the
    // rectangle is kept as itself.
    evaluator(*m_store).registerObjectTags(s("p"), inner, {s("G")});
    evaluator(*m_store).registerObjectTags(s("p"), member, {s("M")});
    QCOMPARE(evaluator(*m_store).objectsForTag(s("G")), QVector<tofObject *>{&outer});
    QCOMPARE(evaluator(*m_store).objectsForTag(s("M")), QVector<tofObject *>{member});
}

void tst_DBMemoryTags::pairsClearedByTagMayBeMadeAgain()
{
    const auto shape = object("shape", m_owner.get());
    const auto pump = object("pump", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("p"), shape.get(), {s("T"), s("U")});
    m_store->clearItemUpdateList();
    QVERIFY(evaluator(*m_store).objectsForTag(s("T")).isEmpty());

    // Its context still holds the old pairs: new ones are made all the same, each once.
    evaluator(*m_store).registerObjectTags(s("q"), pump.get(), {s("T")});
    // T is given twice here and once more under q, but the object appears once, ahead of pump
    // because it came later. U is not asked for again and stays empty.
    evaluator(*m_store).registerObjectTags(s("p"), shape.get(), {s("T"), s("T")});
    evaluator(*m_store).registerObjectTags(s("q"), shape.get(), {s("T")});
    QCOMPARE(evaluator(*m_store).objectsForTag(s("T")),
             (QVector<tofObject *>{shape.get(), pump.get()}));
    QVERIFY(evaluator(*m_store).objectsForTag(s("U")).isEmpty());
}

void tst_DBMemoryTags::contextRemovalTakesItsPairsAway()
{
    const auto shape = object("shape", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("first"), shape.get(), {s("T"), s("U")});
    evaluator(*m_store).registerObjectTags(s("second"), shape.get(), {s("T")});
    m_store->registerWidgetTags(s("first"), m_window.get(), {s("T")});

    // The pair of shape and T is held by two contexts, so it survives the removal of one and goes
    // with the other.
    m_store->removeItemFromUpdateList(s("second"));
    QCOMPARE(evaluator(*m_store).objectsForTag(s("T")).size(), 1);
    m_store->removeItemFromUpdateList(s("first"));
    QVERIFY(evaluator(*m_store).objectsForTag(s("T")).isEmpty());
    QVERIFY(evaluator(*m_store).objectsForTag(s("U")).isEmpty());
    // Items and windows are kept apart even under the same context name: the window needs its own
    // removal.
    QCOMPARE(m_store->windowsForTag(s("T")).size(), 1);
    m_store->removeWidgetFromUpdateList(s("first"));
    QVERIFY(m_store->windowsForTag(s("T")).isEmpty());
}

void tst_DBMemoryTags::destroyedWindowIsForgotten()
{
    m_store->addTag(s("A"));
    m_store->processSubscription(s("A"), s("RA"), s("0"));
    m_store->registerWidgetTags(s("w"), m_window.get(), {s("A")});
    m_store->updateTags({s("RA|1|1|1")});
    m_window.reset(); // goes while a notification is queued for it
    m_store->updateTags({s("RA|2|2|2")});
    processEvents();
    QVERIFY(m_log.isEmpty());
    QVERIFY(m_store->windowsForTag(s("A")).isEmpty());
    m_store->removeWidgetFromUpdateList(s("w"));
}

void tst_DBMemoryTags::destroyedObjectIsForgotten()
{
    m_store->addTag(s("A"));
    m_store->processSubscription(s("A"), s("RA"), s("0"));
    auto *group = new tofGroup(m_owner.get());
    group->tagName = s("group");
    auto *member = new tofRectangle(m_owner.get());
    member->tagName = s("member");
    group->addChild(member);
    evaluator(*m_store).registerObjectExpression(s("p"), s("@A"), group);
    evaluator(*m_store).registerObjectExpression(s("p"), s("@A"), member);

    // The owner forgets to take its objects away before deleting them.
    delete group;
    // The member is gone too, as the group deletes its children, so neither of the two may be left
    // under A. The push and the context removal that follow must not reach them.
    QVERIFY(evaluator(*m_store).objectsForTag(s("A")).isEmpty());
    m_store->updateTags({s("RA|1|1|1")});
    m_store->removeItemFromUpdateList(s("p"));
    processEvents();
    QVERIFY(m_log.isEmpty());
}

void tst_DBMemoryTags::objectsMayOutliveTheStore()
{
    const auto shape = object("shape", m_owner.get());
    evaluator(*m_store).registerObjectTags(s("p"), shape.get(), {s("A")});
    // The store goes first and shape is destroyed at the end of the function. There is nothing to
    // compare: the test passes if that destructor does not reach for the store.
    m_store.reset();
}

void tst_DBMemoryTags::linesGetTheirReferencesResolved()
{
    m_store->addTag(s("L120012"));
    QByteArray out("kept:");
    // @COM.12.AVB becomes @L120012, a tag that is held, and its count rises from 1 to 2. @X is
    // unknown, stays as written and creates no tag. The result is appended to what out holds, the
    // line ends and the 0xe9 byte pass through, and the last line gains a line end.
    QVERIFY(m_store->expandTagReferencesInLines("pump @COM.12.AVB on @X\r\n\r\nplain \xe9", out));
    QCOMPARE(out, QByteArray("kept:pump @L120012 on @X\r\n\r\nplain \xe9\r\n"));
    QCOMPARE(m_store->tagEntry(s("L120012")).refCount(), 2);
    QVERIFY(!m_store->hasTag(s("X")));
}

// OwnerWidget is a QWidget, which needs a QApplication, so the variant without a GUI will not do.
QTEST_MAIN(tst_DBMemoryTags)
#include "tst_dbmemorytags.moc"
