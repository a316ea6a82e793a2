// Copyright (c) Vistrel developers
// TOF pictures in the real main window: opened through its module table, giving setpoints
// through its setpoint rules, passing EXECUTE to its command rules, and going at log-off.
#include "pictures/tofview/tofpicturearea.h"

#include "../../shell/workingfolder.h"
#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/userrecord.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QGraphicsScene>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {
constexpr quint16 areaUserId = 42;

// Buttons by their text: each runs one action.
const QByteArray buttonsPicture =
    "<BUTTON>\nTEKST=given\nKLIK=1\nACTION=SETVAL @XXX.SP 2+3\n<\\B>\n"
    "<BUTTON>\nTEKST=guarded\nKLIK=1\nACTION=SETVAL @XXX.SP 1 @XXX.SP>100\n<\\B>\n"
    "<BUTTON>\nTEKST=asked\nKLIK=1\nACTION=SETVAL @XXX.SP [0 10]\n<\\B>\n"
    "<BUTTON>\nTEKST=program\nKLIK=1\nACTION=EXECUTE tool.exe -x\n<\\B>\n";
} // namespace

class tst_TofPictureArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setpointsReachTheServerThroughTheMainWindow();
    void setpointsNeedTheRight();
    void executeOutsideTheAllowListStartsNothing();
    void logOffDeletesPicturesOutsideTheTabs();

private:
    tofWidget *openPicture(const QString &name, const QByteArray &picture);
    void press(tofWidget *window, const QString &buttonText);

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<RecordingLauncher> m_launcher;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
};

void tst_TofPictureArea::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TofPictureArea::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_launcher = std::make_unique<RecordingLauncher>();
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    for (const quint16 number : {quint16(107), quint16(113)})
        m_server->respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    // Each tag gets a server reference, which setpoints carry.
    m_server->respondTo(104, [](const ReceivedRequest &request) {
        QStringList answer;
        const QStringList tags = request.reader().readStringList();
        for (const QString &tag : tags)
            answer.append(tag + s("|R.") + tag + s("|0"));
        return QList<QByteArray>{FrameWriter::frame(104, answer)};
    });
    m_window = std::make_unique<MainWindow>(QStringList{s("Vistrel")}, MainWindow::LogOn::Later);
    registerTofPictures(*m_window);
    m_window->dataStore().clearCache();
    m_window->client().connectToServer(s("127.0.0.1"), m_server->port());
    QTRY_COMPARE(m_server->connectionCount(), 1);
    StationEntry station;
    station.setNumber(s("7"));
    station.setName(s("Pompkelder"));
    m_window->dataStore().setStation(s("7"), station);
    UserRecord &user = m_window->dataStore().user();
    user.setId(areaUserId);
    user.setName(s("operator"));
    user.setUserLevel(2);
    user.setPrivilege(7, accesslevel::write);
}

void tst_TofPictureArea::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_launcher.reset();
    m_prompter.reset();
    m_folder.reset();
}

tofWidget *tst_TofPictureArea::openPicture(const QString &name, const QByteArray &picture)
{
    const QString file = name.section(QLatin1Char('#'), 0, 0).toUpper();
    m_window->dataStore().writeCachedFile(file, true, picture);
    m_window->OpenPicture(name);
    QList<tofWidget *> windows = m_window->findChildren<tofWidget *>();
    for (tofWidget *window : windows) {
        if (window->pictureName() == name)
            return window;
    }
    return nullptr;
}

void tst_TofPictureArea::press(tofWidget *window, const QString &buttonText)
{
    QTRY_VERIFY(window->view());
    const auto items = window->view()->pictureScene()->items();
    for (QGraphicsItem *item : items) {
        auto *object = dynamic_cast<tofObject *>(item);
        if (object && object->text == buttonText) {
            QVERIFY2(object->isClickable(), qPrintable(buttonText));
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
    QCOMPARE(m_window->mdiArea()->activeSubWindow()->widget(), window);

    QTRY_COMPARE(m_window->dataStore().tagEntry(s("007.SP")).tagRef(), s("R.007.SP"));
    press(window, s("given")); // a computed value goes without asking
    QTRY_COMPARE(m_server->requests(107).size(), 1);
    QCOMPARE(m_server->requests(107).first().frame,
             FrameWriter::frame(107, areaUserId, QStringList{s("R.007.SP|5")}));

    press(window, s("guarded"));     // its condition does not hold
    m_prompter->answerText(s("50")); // outside 0 to 10: refused with a message
    press(window, s("asked"));
    QTRY_VERIFY(!m_prompter->messages().isEmpty());
    m_prompter->answerText(s("7"));
    press(window, s("asked"));
    QTRY_COMPARE(m_server->requests(107).size(), 2);
    QCOMPARE(m_server->requests(107).last().frame,
             FrameWriter::frame(107, areaUserId, QStringList{s("R.007.SP|7")}));
}

void tst_TofPictureArea::setpointsNeedTheRight()
{
    m_window->dataStore().user().setPrivilege(7, 0);
    tofWidget *window = openPicture(s("BUTTONS.TOF#7"), buttonsPicture);
    QVERIFY(window);
    press(window, s("given"));
    press(window, s("asked"));
    // A request behind them reaches the server first: nothing was sent for the buttons.
    QCoreApplication::sendPostedEvents();
    m_window->client().RequestTagRefs({s("SENTINEL")});
    QTRY_COMPARE(m_server->requests(104).size(), 2);
    QVERIFY(m_server->requests(107).isEmpty());
}

void tst_TofPictureArea::executeOutsideTheAllowListStartsNothing()
{
    tofWidget *window = openPicture(s("BUTTONS.TOF#7"), buttonsPicture);
    QVERIFY(window);
    press(window, s("program"));
    QTRY_VERIFY(!m_prompter->messages().isEmpty());
    QVERIFY(m_launcher->starts().isEmpty());
}

void tst_TofPictureArea::logOffDeletesPicturesOutsideTheTabs()
{
    QPointer<tofWidget> separate =
        openPicture(s("SEPARATE.TOF"), "XL=10\nXR=310\nYL=10\nYR=210\nME=1\n<RECT>\n<\\R>\n");
    QPointer<tofWidget> tabbed = openPicture(s("TABBED.TOF"), "<RECT>\n<\\R>\n");
    QVERIFY(separate && tabbed);
    QTRY_VERIFY(separate->isWindow());
    m_window->logOnSession().logOff();
    QTRY_VERIFY(!separate);
    QVERIFY(!tabbed);
}

QTEST_MAIN(tst_TofPictureArea)
#include "tst_tofpicturearea.moc"
