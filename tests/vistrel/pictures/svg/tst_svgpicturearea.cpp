// Copyright (c) Vistrel developers
// SVG pictures in the real main window: opened through its module table, a click giving a
// setpoint through its setpoint rules, a sub-picture embedded beside its host and closed again,
// F5, and separate windows going at log-off.
#include "pictures/svg/svgpicturearea.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/userrecord.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "pictureareabench.h"
#include "pictures/svg/svgwidget.h"
#include "pictures/tofview/tofpicturearea.h"
#include "scriptedprompter.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Buttons by id: each runs one action.
const QByteArray svgButtons =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n"
    "  <rect id=\"given\" x=\"0\" y=\"0\" width=\"20\" height=\"20\" colorsource=\"\"\n"
    "        actions=\"SETVAL @XXX.SP 2+3\"/>\n"
    "  <rect id=\"guarded\" x=\"30\" y=\"0\" width=\"20\" height=\"20\" colorsource=\"\"\n"
    "        actions=\"SETVAL @XXX.SP 1 @XXX.SP>100\"/>\n"
    "  <rect id=\"disabled\" x=\"60\" y=\"0\" width=\"20\" height=\"20\" colorsource=\"\"\n"
    "        enablesource=\"0\"\n"
    "        actions=\"SETVAL @XXX.SP 9\"/>\n"
    "  <rect id=\"sub\" x=\"90\" y=\"0\" width=\"20\" height=\"20\" colorsource=\"\"\n"
    "        actions=\"OPEN SUB.svg\"/>\n"
    "</svg>";
// With menubar="1" this picture becomes a window of its own when opened by name, as the log-off
// test expects; opened through the OPEN action it still ends up as a child of its host.
const QByteArray svgSubPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"50\" menubar=\"1\">"
    "<rect/></svg>";
const QByteArray svgPlain = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>";
} // namespace

// Every test gets its own start and stop of the bench, so requests, messages and cached files are
// counted from that test's own actions.
class tst_SvgPictureArea : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickSendsTheSetpointThroughTheMainWindow();
    void setpointsNeedTheRight();
    void subPictureEmbedsBesideItsHostUntilClosed();
    void f5OpensTheActiveAlarmsOfTheStation();
    void logOffDeletesSeparatePictures();

private:
    SvgWidget *openPicture(const QString &name, const QByteArray &picture);

    PictureAreaBench m_area;
};

void tst_SvgPictureArea::init()
{
    // The registration function is handed to the bench, so the SVG windows get into the main
    // window's module table the way the tests need to open them by name.
    QVERIFY(m_area.start(registerSvgPictureWindows));
}

void tst_SvgPictureArea::cleanup()
{
    m_area.stop();
}

// Returns null both when no window was made and when its picture is not shown within the wait, so
// one QVERIFY on the result covers both cases.
SvgWidget *tst_SvgPictureArea::openPicture(const QString &name, const QByteArray &picture)
{
    SvgWidget *window = m_area.openPicture<SvgWidget>(name, picture);
    return window && QTest::qWaitFor([window] { return window->isPictureShown(); }) ? window
                                                                                    : nullptr;
}

void tst_SvgPictureArea::clickSendsTheSetpointThroughTheMainWindow()
{
    SvgWidget *window = openPicture(s("BUTTONS.SVG#7"), svgButtons);
    QVERIFY(window);
    QCOMPARE(m_area.window->mdiArea()->activeSubWindow()->widget(), window);
    // The setpoint is sent under the server's reference, not the tag name, so the click has to
    // wait until the subscription's answer has filled it in. The #7 in the picture name turns
    // @XXX.SP into 007.SP, whose reference is R.007.SP.
    QTRY_COMPARE(m_area.window->dataStore().tagEntry(s("007.SP")).tagRef(), s("R.007.SP"));

    window->nodeClicked(s("guarded")); // its condition does not hold
    window->nodeClicked(s("disabled")); // its enable value is 0
    window->nodeClicked(s("nothing"));  // no such element
    // Clicked last on purpose: had one of the three before it sent a setpoint, that request would
    // come first or raise the count, and the checks below would fail. Here 2+3 is worked out
    // before sending, giving R.007.SP|5.
    window->nodeClicked(s("given"));    // a computed value goes without asking
    QTRY_COMPARE(m_area.server->requests(107).size(), 1);
    QCOMPARE(m_area.server->requests(107).first().frame,
             FrameWriter::frame(107, PictureAreaBench::userId, QStringList{s("R.007.SP|5")}));
}

void tst_SvgPictureArea::setpointsNeedTheRight()
{
    // The right is held per station; 7 matches the #7 of the picture opened next.
    m_area.window->dataStore().user().setPrivilege(7, accesslevel::read);
    SvgWidget *window = openPicture(s("BUTTONS.SVG#7"), svgButtons);
    QVERIFY(window);
    window->nodeClicked(s("given"));
    // A request behind it reaches the server first: nothing was sent for the button.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    m_area.window->client().RequestTagRefs({s("SENTINEL")});
    // Opening the picture sends a 104 request too, so the content of the last one is compared and
    // not just its presence.
    QTRY_VERIFY(!m_area.server->requests(104).isEmpty() &&
                m_area.server->requests(104).last().reader().readStringList() ==
                    QStringList{s("SENTINEL")});
    QVERIFY(m_area.server->requests(107).isEmpty());
    QCOMPARE(m_area.prompter->messages(),
             QStringList{s("You have no right to change this value.")});
}

void tst_SvgPictureArea::subPictureEmbedsBesideItsHostUntilClosed()
{
    // Cached beforehand, so the sub-picture has its content at hand. The entry is in upper case
    // while the action and hasSubPicture use SUB.svg.
    m_area.window->dataStore().writeCachedFile(s("SUB.SVG"), true, svgSubPicture);
    QPointer<SvgWidget> host = openPicture(s("HOST.SVG"), svgButtons);
    QVERIFY(host);
    host->nodeClicked(s("sub"));
    QTRY_VERIFY(host->hasSubPicture(s("SUB.svg")));
    QPointer<SvgWidget> sub;
    // Any child will do here; that there is exactly one is checked after the second click.
    for (SvgWidget *window : host->findChildren<SvgWidget *>())
        sub = window;
    QVERIFY(sub);
    QCOMPARE(sub->parentWidget(), host.data());
    QTRY_VERIFY(sub->isPictureShown());
    // Asked again, the host already shows it: no second copy.
    host->nodeClicked(s("sub"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(host->findChildren<SvgWidget *>().size(), 1);

    // The search goes through all descendants of the host, and the tooltip is what tells the close
    // button from others.
    const auto buttons = host->findChildren<QPushButton *>();
    QPushButton *close = nullptr;
    for (QPushButton *button : buttons) {
        if (button->toolTip() == s("Close"))
            close = button;
    }
    QVERIFY(close);
    close->click();
    // The QPointer turns null only when the widget is really deleted, so hiding it would not pass.
    QTRY_VERIFY(!sub);
    QVERIFY(!host->hasSubPicture(s("SUB.svg")));
    QVERIFY(host->subPictures().isEmpty());
}

void tst_SvgPictureArea::f5OpensTheActiveAlarmsOfTheStation()
{
    SvgWidget *station = openPicture(s("F5.SVG#7"), svgPlain);
    SvgWidget *plain = openPicture(s("F5.SVG"), svgPlain);
    QVERIFY(station && plain);
    // The results follow the argument order: no station for the picture without a number, station
    // 7 for F5.SVG#7.
    QCOMPARE(m_area.activeAlarmsOnF5(plain, station), (QList<QList<int>>{{}, {7}}));
    // Both F5 calls together raise one question, not one each.
    QCOMPARE(m_area.prompter->questions().size(), 1);
}

void tst_SvgPictureArea::logOffDeletesSeparatePictures()
{
    QPointer<SvgWidget> separate = openPicture(s("SEPARATE.SVG"), svgSubPicture);
    QPointer<SvgWidget> tabbed = openPicture(s("TABBED.SVG"), svgPlain);
    QVERIFY(separate && tabbed);
    // The window must be separate before logging off, or the test would only cover tabbed
    // pictures.
    QTRY_VERIFY(separate->isWindow());
    m_area.window->logOnSession().logOff();
    QTRY_VERIFY(!separate);
    // Checked without waiting: the tabbed picture must be gone by the time the separate one is.
    QVERIFY(!tabbed);
}

QTEST_MAIN(tst_SvgPictureArea)
#include "tst_svgpicturearea.moc"
