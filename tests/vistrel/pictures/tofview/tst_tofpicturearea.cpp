// Copyright (c) Vistrel developers
// TOF pictures in the real main window: opened through its module table, giving setpoints
// through its setpoint rules, passing EXECUTE to its command rules, and going at log-off.
#include "pictures/tofview/tofpicturearea.h"

#include "accesslevels.h"
#include "smarttrend/stationgraphs.h"
#include "trend/trendareagraphs.h"
#include "data/dbmemory.h"
#include "data/userrecord.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "pictureareabench.h"
#include "pictures/common/graphpanel.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "shell/modulefactory.h"
#include "stations/stationtoolbar.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "stationtreehandlestub.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Buttons by their text: each runs one action.
const QByteArray buttonsPicture =
    "<BUTTON>\nTEKST=given\nKLIK=1\nACTION=SETVAL @XXX.SP 2+3\n<\\B>\n"
    "<BUTTON>\nTEKST=guarded\nKLIK=1\nACTION=SETVAL @XXX.SP 1 @XXX.SP>100\n<\\B>\n"
    "<BUTTON>\nTEKST=asked\nKLIK=1\nACTION=SETVAL @XXX.SP [0 10]\n<\\B>\n"
    "<BUTTON>\nTEKST=program\nKLIK=1\nACTION=EXECUTE tool.exe -x\n<\\B>\n";
// A picture without buttons, for the tests that need only an open window, its tool bar or its
// graph.
const QByteArray plainPicture = "<RECT>\n<\\R>\n";

/// The station tree as far as stepping between stations asks it.
class SteppingTree : public QWidget, public StationTreeHandleStub
{
    Q_OBJECT
    Q_INTERFACES(StationTreeHandle)
public:
    QStringList steps;

    // Keeps each call as text, such as "7 next", so a test can compare the station, the direction
    // and the number of steps at once.
    void findAndSelectNextOrPrevStation(int iLokRef, bool bNext) override
    {
        steps << QStringLiteral("%1 %2").arg(iLokRef).arg(QLatin1String(bNext ? "next" : "previous"));
    }
};
} // namespace

// Each test runs against a newly started bench, so the request counts and prompter messages
// compared below start from nothing. A name ending in "#7" opens the picture for station 7.
class tst_TofPictureArea : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void setpointsReachTheServerThroughTheMainWindow();
    void setpointsNeedTheRight();
    void executeOutsideTheAllowListStartsNothing();
    void logOffDeletesPicturesOutsideTheTabs();
    void toolbarLineCommandsReachTheServer();
    void toolbarLineCommandsNeedTheirRights();
    void picturesOpenOnceUnderTheirTitle();
    void closeTofWidgetClosesEveryMatch();
    void steppingClosesOnlyAPicture();
    void f5OpensTheActiveAlarmsOfTheStation();
    void stationGraphFollowsTheOptionAndTheLayout();

private:
    tofWidget *openPicture(const QString &name, const QByteArray &picture);
    QStringList openPictureNames() const;
    /// Waits for the picture's tool bar; null when it does not come.
    StationToolbar *toolbarOf(tofWidget *window);
    // Gives both line privileges the same level. The tests call it before they open the picture,
    // so the tool bar is made with these rights in place.
    void grantLineRights(int level);
    void press(tofWidget *window, const QString &buttonText);

    PictureAreaBench m_area;
    std::unique_ptr<RecordingLauncher> m_launcher;
};

void tst_TofPictureArea::init()
{
    // The station graphs come from the trend windows' makers, as the program registers them.
    registerTrendAreaGraphs();
    registerSmartTrendGraphs();
    // Made before the bench starts and dropped after it stops, so it is there for as long as the
    // main window lives.
    m_launcher = std::make_unique<RecordingLauncher>();
    QVERIFY(m_area.start(registerTofPictures));
}

void tst_TofPictureArea::cleanup()
{
    m_area.stop();
    m_launcher.reset();
}

tofWidget *tst_TofPictureArea::openPicture(const QString &name, const QByteArray &picture)
{
    return m_area.openPicture<tofWidget>(name, picture);
}

void tst_TofPictureArea::press(tofWidget *window, const QString &buttonText)
{
    // The view can come later than the window, so wait for it. A failing check in here leaves only
    // this helper: the calling test is marked as failed but runs on.
    QTRY_VERIFY(window->view());
    const auto items = window->view()->pictureScene()->items();
    for (QGraphicsItem *item : items) {
        // Scene items of other kinds give null and are skipped. The first object with the text is
        // pressed, so button texts must differ within a picture.
        auto *object = dynamic_cast<tofObject *>(item);
        if (object && object->text == buttonText) {
            // The handler is called directly below, past the scene's own event delivery, so
            // whether the button takes clicks is checked by hand.
            QVERIFY2(object->isClickable(), qPrintable(buttonText));
            // There is no real mouse event. This holds only while the handler does not read its
            // argument.
            object->mousePressEvent(nullptr);
            return;
        }
    }
    QFAIL(qPrintable(s("no button ") + buttonText));
}

void tst_TofPictureArea::setpointsReachTheServerThroughTheMainWindow()
{
    tofWidget *window = openPicture(s("BUTTONS.TOF#7"), buttonsPicture);
    QVERIFY(window);
    QCOMPARE(m_area.window->mdiArea()->activeSubWindow()->widget(), window);

    // Station 7 turns @XXX.SP into 007.SP. The setpoint request carries the reference R.007.SP
    // instead of that name, so wait until the reference is known before pressing.
    QTRY_COMPARE(m_area.window->dataStore().tagEntry(s("007.SP")).tagRef(), s("R.007.SP"));
    press(window, s("given")); // a computed value goes without asking
    QTRY_COMPARE(m_area.server->requests(107).size(), 1);
    // The whole frame is compared, so the user id counts as well as the text: 2+3 arrives as
    // "R.007.SP|5".
    QCOMPARE(m_area.server->requests(107).first().frame,
             FrameWriter::frame(107, PictureAreaBench::userId, QStringList{s("R.007.SP|5")}));

    // Nothing is checked right here. If this press did send its 1, that request would come in
    // ahead of the 7, and the check of the last frame would fail.
    press(window, s("guarded"));     // its condition does not hold
    m_area.prompter->answerText(s("50")); // outside 0 to 10: refused with a message
    press(window, s("asked"));
    // Wait for the refusal before giving the next answer, so that 7 can only meet the second
    // question.
    QTRY_VERIFY(!m_area.prompter->messages().isEmpty());
    m_area.prompter->answerText(s("7"));
    press(window, s("asked"));
    // Two in total: the 5 from the first button and the accepted 7. The refused 50 adds none.
    QTRY_COMPARE(m_area.server->requests(107).size(), 2);
    QCOMPARE(m_area.server->requests(107).last().frame,
             FrameWriter::frame(107, PictureAreaBench::userId, QStringList{s("R.007.SP|7")}));
}

void tst_TofPictureArea::setpointsNeedTheRight()
{
    // This 7 is the number of the privilege, not the station.
    m_area.window->dataStore().user().setPrivilege(7, 0);
    tofWidget *window = openPicture(s("BUTTONS.TOF#7"), buttonsPicture);
    QVERIFY(window);
    press(window, s("given"));
    press(window, s("asked"));
    // A request behind them reaches the server first: nothing was sent for the buttons.
    QCoreApplication::sendPostedEvents();
    m_area.window->client().RequestTagRefs({s("SENTINEL")});
    // One request of this type comes from the picture asking for its own tag, the second is the
    // sentinel.
    QTRY_COMPARE(m_area.server->requests(104).size(), 2);
    QVERIFY(m_area.server->requests(107).isEmpty());
}

void tst_TofPictureArea::executeOutsideTheAllowListStartsNothing()
{
    tofWidget *window = openPicture(s("BUTTONS.TOF#7"), buttonsPicture);
    QVERIFY(window);
    press(window, s("program"));
    // The message shows that the command has been handled. Without this wait the empty list below
    // could just mean that it had not run yet.
    QTRY_VERIFY(!m_area.prompter->messages().isEmpty());
    QVERIFY(m_launcher->starts().isEmpty());
}

void tst_TofPictureArea::logOffDeletesPicturesOutsideTheTabs()
{
    // QPointer turns null when the window is deleted, which is what the test looks for. ME=1 with
    // these corners (310-10 by 210-10) makes the picture a window of its own.
    QPointer<tofWidget> separate =
        openPicture(s("SEPARATE.TOF"), "XL=10\nXR=310\nYL=10\nYR=210\nME=1\n<RECT>\n<\\R>\n");
    QPointer<tofWidget> tabbed = openPicture(s("TABBED.TOF"), "<RECT>\n<\\R>\n");
    QVERIFY(separate && tabbed);
    // Log off only once the picture has left the tabs, or the test would cover two tabbed
    // pictures.
    QTRY_VERIFY(separate->isWindow());
    m_area.window->logOnSession().logOff();
    QTRY_VERIFY(!separate);
    QVERIFY(!tabbed);
}

QStringList tst_TofPictureArea::openPictureNames() const
{
    QStringList names;
    const auto windows = m_area.window->findChildren<tofWidget *>();
    for (tofWidget *window : windows)
        names << window->pictureName();
    // Sorted, so the comparisons do not depend on the order in which the children are found.
    names.sort();
    return names;
}

StationToolbar *tst_TofPictureArea::toolbarOf(tofWidget *window)
{
    // Null is let through so that callers can pass the result of openPicture straight on and check
    // just the tool bar.
    if (!window)
        return nullptr;
    // The QTRY macros return without a value and cannot be used in a function that returns a
    // pointer, so a timeout is reported as null.
    if (!QTest::qWaitFor([window] { return window->stationToolbar() != nullptr; }))
        return nullptr;
    QCoreApplication::sendPostedEvents(); // the status objects' first values
    return window->stationToolbar();
}

void tst_TofPictureArea::grantLineRights(int level)
{
    UserRecord &user = m_area.window->dataStore().user();
    user.setPrivilege(13, level); // connection
    user.setPrivilege(18, level); // data collection
}

void tst_TofPictureArea::toolbarLineCommandsReachTheServer()
{
    grantLineRights(accesslevel::write);
    StationToolbar *bar = toolbarOf(openPicture(s("LINE.TOF#7"), plainPicture));
    QVERIFY(bar);
    bar->action(StationToolbar::Entry::Connect)->trigger();
    bar->disconnectPressed();
    // setChecked changes the state but does not emit triggered, so the slot is called by hand
    // after it.
    bar->action(StationToolbar::Entry::DataCollection)->setChecked(true);
    bar->datacollectionPressed();
    const QStringList expected{s("L70012|1"), s("L70012|0"), s("L70018|0"), s("L70022|0"),
                               s("L70022|1")};
    // Three presses give five requests, each with a single string. They are compared by position,
    // so their order is part of what is tested.
    QTRY_COMPARE(m_area.server->requests(107).size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(m_area.server->requests(107).at(i).frame,
                 FrameWriter::frame(107, PictureAreaBench::userId, QStringList{expected.at(i)}));

    // Resetting asks for confirmation, so the answer is ready before the action is triggered.
    m_area.prompter->answerDialog(QMessageBox::Yes);
    bar->action(StationToolbar::Entry::ResetConnection)->trigger();
    QTRY_COMPARE(m_area.server->requests(267).size(), 1);
    QCOMPARE(m_area.server->requests(267).first().frame,
             FrameWriter::frame(267, PictureAreaBench::userId, qint16(7)));
}

void tst_TofPictureArea::toolbarLineCommandsNeedTheirRights()
{
    grantLineRights(accesslevel::read);
    StationToolbar *bar = toolbarOf(openPicture(s("LINE.TOF#7"), plainPicture));
    QVERIFY(bar);
    // A disabled action would not trigger, so the slot is called directly further down to show
    // that it checks the right itself.
    QVERIFY(!bar->action(StationToolbar::Entry::ResetConnection)->isEnabled());
    bar->connectPressed();
    bar->disconnectPressed();
    bar->action(StationToolbar::Entry::DataCollection)->setChecked(true);
    bar->datacollectionPressed();
    // With Yes ready, a missing reset request cannot come from a declined question.
    m_area.prompter->answerDialog(QMessageBox::Yes);
    bar->resetconnectionPressed();
    QCoreApplication::sendPostedEvents();
    m_area.window->client().RequestTagRefs({s("SENTINEL")});
    // Looks for the name instead of counting, so other tag requests sent by the window do not
    // matter.
    const auto sentinelArrived = [this] {
        const auto requests = m_area.server->requests(104);
        return std::any_of(requests.cbegin(), requests.cend(), [](const ReceivedRequest &r) {
            return r.reader().readStringList().contains(s("SENTINEL"));
        });
    };
    QTRY_VERIFY(sentinelArrived());
    QVERIFY(m_area.server->requests(107).isEmpty());
    QVERIFY(m_area.server->requests(267).isEmpty());
    // Connect and Disconnect stay enabled without the right: their presses are answered.
    QCOMPARE(m_area.prompter->messages(),
             (QStringList{s("You have no right to connect to this station."),
                          s("You have no right to disconnect this station.")}));
}

void tst_TofPictureArea::picturesOpenOnceUnderTheirTitle()
{
    // The main window may have tabs of its own, so only the difference is compared.
    const int tabsBefore = m_area.window->mdiArea()->subWindowList().size();
    // Both files are put in the store first, as this test calls the module opener itself and not
    // the bench's openPicture.
    for (const char *file : {"MENU.TOF", "OTHER.TOF"})
        m_area.window->dataStore().writeCachedFile(s(file), true, plainPicture);
    m_area.window->moduleOpener().openExtraPicture(s("Overzicht"), s("MENU.TOF"));
    QCOMPARE(openPictureNames(), QStringList{s("MENU.TOF")});
    QCOMPARE(m_area.window->mdiArea()->activeSubWindow()->windowTitle(), s("Overzicht"));
    // The same picture by another name case, and the same title for another picture.
    m_area.window->moduleOpener().openPicture(s("menu.tof"));
    m_area.window->moduleOpener().openExtraPicture(s("Overzicht"), s("OTHER.TOF"));
    QCOMPARE(openPictureNames(), QStringList{s("MENU.TOF")});
    QCOMPARE(m_area.window->mdiArea()->subWindowList().size(), tabsBefore + 1);

    // Without a title the picture does open, under the general title "tof". Its name has no "#",
    // so its station number is -1.
    m_area.window->moduleOpener().openExtraPicture(QString(), s("OTHER.TOF"));
    QCOMPARE(m_area.window->mdiArea()->activeSubWindow()->windowTitle(), s("tof"));
    auto *other = qobject_cast<tofWidget *>(m_area.window->mdiArea()->activeSubWindow()->widget());
    QVERIFY(other);
    QCOMPARE(other->stationNumber(), -1);
}

void tst_TofPictureArea::closeTofWidgetClosesEveryMatch()
{
    const int tabsBefore = m_area.window->mdiArea()->subWindowList().size();
    for (const char *name : {"MENU.TOF", "HOOFDMENU.TOF", "MENU2.TOF#7", "OTHER.TOF"})
        QVERIFY(openPicture(s(name), plainPicture));
    QCOMPARE(openPictureNames().size(), 4);
    // The match ignores case and is wider than the full name: HOOFDMENU.TOF goes too, and so does
    // MENU2.TOF#7, which does not even contain "menu.tof".
    m_area.window->moduleOpener().closePictures("tofWidget", s("menu.tof"));
    QTRY_COMPARE(openPictureNames(), QStringList{s("OTHER.TOF")});
    QCOMPARE(m_area.window->mdiArea()->subWindowList().size(), tabsBefore + 1);
}

void tst_TofPictureArea::steppingClosesOnlyAPicture()
{
    // The dock takes ownership of the tree, so it is not deleted here.
    auto *tree = new SteppingTree;
    m_area.window->dock(MainWindow::Dock::Treeview)->setWidget(tree);
    // A report window is active: it stays, and the tree steps.
    const int tabsBefore = m_area.window->mdiArea()->subWindowList().size();
    QMdiSubWindow *report = m_area.window->mdiArea()->addSubWindow(new QWidget);
    report->show();
    // Stepping depends on which window is active, so the report is made active explicitly.
    m_area.window->mdiArea()->setActiveSubWindow(report);
    m_area.window->moduleOpener().stepStation(7, true);
    QTRY_COMPARE(tree->steps, QStringList{s("7 next")});
    QCOMPARE(m_area.window->mdiArea()->subWindowList().size(), tabsBefore + 1);

    QPointer<tofWidget> picture = openPicture(s("STEP.TOF#7"), plainPicture);
    QVERIFY(picture);
    // Makes sure the picture, and not the report, is active before the second step.
    QCOMPARE(m_area.window->mdiArea()->activeSubWindow()->widget(), picture.data());
    m_area.window->moduleOpener().stepStation(7, false);
    QTRY_COMPARE(tree->steps.size(), 2);
    QCOMPARE(tree->steps.last(), s("7 previous"));
    // Checked without waiting: by the time the tree has stepped, the picture must already be gone.
    QVERIFY(!picture);
    QCOMPARE(m_area.window->mdiArea()->subWindowList().size(), tabsBefore + 1);
    QVERIFY(m_area.window->mdiArea()->subWindowList().contains(report));
}

void tst_TofPictureArea::f5OpensTheActiveAlarmsOfTheStation()
{
    tofWidget *station = openPicture(s("F5.TOF#7"), plainPicture);
    tofWidget *plain = openPicture(s("F5.TOF"), plainPicture);
    QVERIFY(station && plain);
    // One list for each picture, in the order passed: none for the picture without a station,
    // station 7 for the other.
    QCOMPARE(m_area.activeAlarmsOnF5(plain, station), (QList<QList<int>>{{}, {7}}));
    QCOMPARE(m_area.prompter->questions().size(), 1);
    QCOMPARE(m_area.prompter->questions().first().kind, s("QDialog"));
}

void tst_TofPictureArea::stationGraphFollowsTheOptionAndTheLayout()
{
    m_area.window->dataStore().station(s("7")).setNumber(s("7"));
    tofWidget *off = openPicture(s("GRAPH.TOF#7"), plainPicture);
    // Wait for the tool bar first, because a missing graph means little while the picture is still
    // being built.
    QVERIFY(toolbarOf(off));
    QVERIFY(!off->graphPanel()); // the user's option is off

    // The option is changed between two pictures and tested on a new one; the picture already open
    // is not looked at again.
    m_area.window->dataStore().user().setShowStationGraph(true);
    tofWidget *on = openPicture(s("GRAPH2.TOF#7"), plainPicture);
    QVERIFY(toolbarOf(on));
    QCOMPARE(on->graphName(), s("007"));
    QVERIFY(on->graphPanel());
    // The graph is a child of the picture window, so it is deleted along with it.
    QCOMPARE(on->graphPanel()->graph()->parentWidget(), on);

    // A window-mode picture without a location has no graph.
    tofWidget *separate = openPicture(
        s("GRAPH3.TOF#7"), "XL=10\nXR=310\nYL=10\nYR=210\nME=1\n<RECT>\n<\\R>\n");
    // The option is still on here, so it is the layout alone that keeps the graph away.
    QVERIFY(toolbarOf(separate));
    QVERIFY(separate->graphName().isEmpty());
    QVERIFY(!separate->graphPanel());
}

// The classes with Q_OBJECT are declared in this source file, so the moc output has to be included
// at its end.
QTEST_MAIN(tst_TofPictureArea)
#include "tst_tofpicturearea.moc"
