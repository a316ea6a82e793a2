// Copyright (c) Vistrel developers
// The picture view's requests to the main window, its setpoint check, blinking and the mini
// picture it copies its objects into.
#include "data/dbmemory.h"
#include "displayhoststub.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "testtext.h"

#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>

/// Stands in for the main window: records the calls a picture view makes of it.
class ViewMainWindowDouble : public QWidget, public DisplayHostStub
{
    Q_OBJECT
    Q_INTERFACES(DisplayHost)
public:
    // Each override appends one line: the call's name, a colon and its arguments, parted by "|"
    // where there are several. One comparison of this list so checks which calls came, their order
    // and their arguments.
    QStringList calls;

    // The bar is written even when param is empty, so a command without parameter reads
    // "processMenuItem:TREND|".
    void runCommand(const QString &command, const QString &param) override
    {
        calls.append(s("processMenuItem:") + command + QLatin1Char('|') + param);
    }
    void openPicture(const QString &picture) override { calls.append(s("OpenPicture:") + picture); }
    // Records only whether a parent came along, not which widget it was.
    void openSubPicture(const QString &picture, QWidget *parent) override
    {
        calls.append(s("OpenSubPicture:") + picture + (parent ? s("|view") : s("|none")));
    }
    void closePictures(PictureKind kind, const QString &name) override
    {
        calls.append((kind == PictureKind::Tof ? s("closeTofWidget:") : s("closeSvgWidget:")) +
                     name);
    }
    // Empty arguments keep their place between the bars: "@007.SP|42|Sure?|||7|0" has an empty min
    // and max, then privilege 7 and station 0.
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station) override
    {
        calls.append(s("sendSetpoint:") + QStringList{tagRef, value, ackText, min, max,
                                                      QString::number(privilege),
                                                      QString::number(station)}
                                              .join(QLatin1Char('|')));
    }
    void askSetpoint(const QString &sendTo, const QString &formula) override
    {
        calls.append(s("askvalSetpoint:") + sendTo + QLatin1Char('|') + formula);
    }
    void showMessage(const QString &text, int kind) override
    {
        calls.append(s("Messagebox:%1|%2").arg(text).arg(kind));
    }
};

// init() builds a new store, main window and view for each test function and data row, so the
// recorded calls start empty.
class tst_TofView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passesRequestsToTheMainWindow_data();
    void passesRequestsToTheMainWindow();
    void setpointCheck_data();
    void setpointCheck();
    void withoutMainWindowNothingIsAsked();
    void blinkRepaintsOnlyBlinkingObjects();
    void miniPictureHoldsResetCopies();
    void emptyViewShowsTheDefaultScene();

private:
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<ViewMainWindowDouble> m_main;
    tofWidget *m_window = nullptr;
    TofView *m_view = nullptr;
};

void tst_TofView::initTestCase()
{
    // Test mode points QStandardPaths at separate test directories, so nothing run here reads or
    // writes the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

// The store and the main window come first, because the picture window and the view are given raw
// pointers to them.
void tst_TofView::init()
{
    m_store = std::make_unique<DBMemory>();
    m_main = std::make_unique<ViewMainWindowDouble>();
    // A window without a store fetches nothing; the view finds the main window through it.
    m_window = new tofWidget(nullptr, nullptr, 7, s("PUMP.TOF#7"), false, m_main.get(), 0);
    m_view = new TofView(nullptr, m_store.get(), m_window);
    UserRecord &user = m_store->user();
    user.setId(5);
    user.setUserLevel(2);
    user.setPrivilege(7, 2);
    // The value 40 is what the setpoint rows calculate with: "@007.SP+2" gives 42, "@007.SP>10"
    // holds and "@007.SP>100" does not.
    m_store->processSubscription(s("007.SP"), s("R1"), s("40"));
}

// The reverse of init(): the view goes first, since it was given raw pointers to the window and
// the store.
void tst_TofView::cleanup()
{
    delete m_view;
    m_main.reset();
    m_store.reset();
}

void tst_TofView::passesRequestsToTheMainWindow_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("call");
    QTest::newRow("menu command alone")
        << s("processMenuItem") << s("TREND") << s("processMenuItem:TREND|");
    // The text is split at its first space only; the space before "-x" stays in the parameter.
    QTest::newRow("command and parameter") << s("processMenuItem") << s("EXECUTE tool.exe -x")
                                           << s("processMenuItem:EXECUTE|tool.exe -x");
    // With the space in front there is no command before it to split off, so the text goes whole,
    // space included, with an empty parameter.
    QTest::newRow("leading space: all command")
        << s("processMenuItem") << s(" TREND 1") << s("processMenuItem: TREND 1|");
    // The extension decides, in capitals too: an SVG asked for as a sub-picture goes to
    // openPicture(), not to openSubPicture().
    QTest::newRow("svg opens as a picture")
        << s("openSubTofWidget") << s("Pump.SVG") << s("OpenPicture:Pump.SVG");
    QTest::newRow("a sub-picture names the view")
        << s("openSubTofWidget") << s("Pump") << s("OpenSubPicture:Pump|view");
    QTest::newRow("open") << s("openTofWidget") << s("A.TOF") << s("OpenPicture:A.TOF");
    QTest::newRow("close") << s("closeTofWidget") << s("A.TOF") << s("closeTofWidget:A.TOF");
}

void tst_TofView::passesRequestsToTheMainWindow()
{
    QFETCH(QString, slot);
    QFETCH(QString, argument);
    QFETCH(QString, call);
    // The slot is found by its name at run time, so a renamed or removed slot fails here and not
    // when compiling.
    QVERIFY(
        QMetaObject::invokeMethod(m_view, slot.toLatin1().constData(), Q_ARG(QString, argument)));
    QTRY_COMPARE(m_main->calls, QStringList{call});
}

void tst_TofView::setpointCheck_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("calls");
    // Without a value the range 0 to 100 goes along and the value field stays empty; the rows with
    // a value expect min and max to be empty.
    QTest::newRow("asked in its range")
        << QString() << QString() << 2 << QStringList{s("sendSetpoint:@007.SP||Sure?|0|100|7|0")};
    QTest::newRow("computed, without range")
        << s("@007.SP+2") << QString() << 2
        << QStringList{s("sendSetpoint:@007.SP|42|Sure?|||7|0")};
    QTest::newRow("condition holds")
        << s("1") << s("@007.SP>10") << 2 << QStringList{s("sendSetpoint:@007.SP|1|Sure?|||7|0")};
    QTest::newRow("condition 0") << s("1") << s("@007.SP>100") << 2 << QStringList{};
    // A condition that yields text counts as not fulfilled: nothing is sent and no message is
    // shown.
    QTest::newRow("condition no number") << s("1") << s("'abc'") << 2 << QStringList{};
    // Right 1 is too low where 2 is enough: a message of kind 2 takes the place of the setpoint.
    QTest::newRow("no write right")
        << s("1") << QString() << 1
        << QStringList{s("Messagebox:You have no right to change this value.|2")};
}

void tst_TofView::setpointCheck()
{
    QFETCH(QString, value);
    QFETCH(QString, condition);
    QFETCH(int, right);
    QFETCH(QStringList, calls);
    m_store->user().setPrivilege(7, right);
    m_view->sendSetpoint(s("@007.SP"), value, condition, s("Sure?"), s("0"), s("100"));
    // Delivers calls still queued before the comparison. Without it the rows that expect no call
    // could pass merely because the call had not arrived yet.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_main->calls, calls);
}

void tst_TofView::withoutMainWindowNothingIsAsked()
{
    // No window means no way to a main window. m_main still exists, so a call that reached it by
    // another way would show up in its list.
    TofView alone(nullptr, m_store.get(), nullptr);
    alone.processMenuItem(s("TREND"));
    alone.sendSetpoint(s("@007.SP"), s("1"), QString(), QString(), QString(), QString());
    alone.closeTofWidget(s("A"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_main->calls.isEmpty());
    QVERIFY(!alone.forgetOpenedPicture(s("A")));
}

void tst_TofView::blinkRepaintsOnlyBlinkingObjects()
{
    auto *steady = new tofRectangle(m_view);
    auto *blinking = new tofRectangle(m_view);
    blinking->blink = true;
    m_view->pictureScene()->addItem(steady);
    m_view->pictureScene()->addItem(blinking);
    m_view->BlinkObjects();
    QVERIFY(blinking->blinkPhase);
    QVERIFY(!steady->blinkPhase);
    // Unlike blinking, the connection state also reaches the object that does not blink.
    m_view->setActiveConnection(0);
    QCOMPARE(steady->connectionState, 0);
}

void tst_TofView::miniPictureHoldsResetCopies()
{
    QStringList tags;
    m_view->parseTof("XL=0\nXR=200\nYL=0\nYR=100\n<RECT>\nXL=10\nXR=20\nFILL=TB\nFILLMAX=5\n"
                     "VISIBLE=1\nVISIBLES=@007.SP\nVISIBLEW=>\nVISIBLEV=100\n<\\RECT>\n",
                     s("PUMP.TOF#7"), 7, &tags, true);
    // With the tag at 40 the condition "> 100" fails and hides the rectangle. This has to happen
    // before the copy, or the visible copy below would prove no reset.
    m_view->evaluateObjects();
    auto *original = dynamic_cast<tofObject *>(m_view->pictureScene()->items().first());
    QVERIFY(original && !original->visibleState);
    // The caller owns the returned group, hence the unique_ptr.
    std::unique_ptr<tofGroup> group(m_view->groupItems(true));
    QCOMPARE(group->members.size(), 1);
    // The group takes its right edge from the picture's XR=200, not from the rectangle's XR=20.
    QCOMPARE(group->xr, 200.0f);
    QVERIFY(group->members.first()->visibleState);
    // The reset copy is filled up to its FILLMAX of 5.
    QCOMPARE(group->members.first()->fillLevel, 5.0);
}

void tst_TofView::emptyViewShowsTheDefaultScene()
{
    TofView empty(nullptr, m_store.get(), nullptr);
    QCOMPARE(empty.pictureScene()->sceneRect(), QRectF(0, 0, 1280, 1024));
    QCOMPARE(empty.pictureRect(), QRect(0, 0, 1280, 1024));
    // The arguments are corner points that belong to the picture: 0 to 799 is a width of 800.
    empty.setPictureRect(0, 0, 799, 599);
    QCOMPARE(empty.pictureRect(), QRect(0, 0, 800, 600));
}

QTEST_MAIN(tst_TofView)
#include "tst_tofview.moc"
