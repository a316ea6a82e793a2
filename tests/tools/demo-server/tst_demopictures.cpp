// Copyright (c) Vistrel developers
// The demo server's TOF picture of station 2 in the operator display: fetched with its tables
// and ini file, live as the network moves, its button starting a pump
// (`scripts/demo-tof-screenshot` keeps a picture of it).
#include "demopictures.h"
#include "demoserver.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofpicturearea.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"

#include <QDialog>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
/// The picture object whose fixed text or value expression is the given one.
tofObject *pictureObject(TofView *view, const std::function<bool(const tofObject &)> &matches)
{
    const auto items = view->pictureScene()->items();
    for (QGraphicsItem *item : items) {
        auto *object = dynamic_cast<tofObject *>(item);
        if (object && matches(*object))
            return object;
    }
    return nullptr;
}
} // namespace

class tst_DemoPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void servesThePumpCellarWithItsFiles();
    void theDisplayShowsThePumpCellarLive();
};

void tst_DemoPictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoPictures::servesThePumpCellarWithItsFiles()
{
    const DemoPictures pictures;
    const QByteArray picture = pictures.file(s("Pompkelder.tof"));
    QVERIFY(picture.contains("FILLSOURCE=@XXX.NIVEAU"));
    const QStringList parts = tofWidget::partFileList(picture, 2);
    QCOMPARE(parts, (QStringList{s("POMP.DVT"), s("POMPSTATUS.DST"), s("ALARM.DVT"),
                                 s("DG002.INI")}));
    for (const QString &part : parts)
        QVERIFY2(!pictures.file(part).isEmpty(), qPrintable(part));
    QCOMPARE(pictures.file(s("POMP.DVT")).size() % 48, 0);
    QCOMPARE(pictures.file(s("POMPSTATUS.DST")).size() % 108, 0);
}

void tst_DemoPictures::theDisplayShowsThePumpCellarLive()
{
    const QDateTime now = QDateTime::currentDateTime();
    FixedClock clock(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    DemoServer server;
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    const QString ini = folder.filePath(s("vistrel.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(server.port()) + '\n');
    file.close();
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("Naam"))->setText(s("operator"));
        dialog.findChild<QLineEdit *>(s("Wachtwoord"))->setText(s("operator"));
        return int(QDialog::Accepted);
    });
    MainWindow window({s("Vistrel"), s("-f:") + ini}, MainWindow::LogOn::Later);
    registerTofPictures(window);
    window.dataStore().clearCache();
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    window.loginPressed();
    QTRY_VERIFY(!window.dataStore().station(s("2")).name().isEmpty());

    // As the station tree's details open the picture of station 2.
    window.OpenPicture(s("POMPKELDER.TOF#2"));
    auto *picture = window.findChild<tofWidget *>();
    QVERIFY(picture);
    QCOMPARE(picture->stationNumber(), 2);
    QTRY_VERIFY(picture->view());
    TofView *view = picture->view();
    tofObject *basin = pictureObject(view, [](const tofObject &o) { return !o.fillSource.isEmpty(); });
    tofObject *code = pictureObject(
        view, [](const tofObject &o) { return o.stringSource == s("@SYSTEM.002.DGCODE"); });
    QVERIFY(basin && code);
    QCOMPARE(code->valueText, s("OKD-02"));
    const auto level = [&server] { return server.network().value(s("002.NIVEAU")).toDouble(); };
    QTRY_COMPARE(basin->fillLevel, level());

    // The level follows the network's pushes.
    for (int step = 0; step < 3; ++step) {
        clock.advanceSeconds(3);
        server.step();
    }
    QTRY_COMPARE(basin->fillLevel, level());

    // The button starts pump 1 after the operator confirms.
    tofObject *button =
        pictureObject(view, [](const tofObject &o) { return o.kind == tofObject::ButtonKind; });
    QVERIFY(button && button->isClickable());
    prompter.answerDialog(int(QMessageBox::Yes));
    button->mousePressEvent(nullptr);
    QTRY_COMPARE(server.network().value(s("002.P1")), s("1"));

    // `scripts/demo-tof-screenshot` keeps a picture of the display at this moment.
    const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(basin->fillLevel, level());
        QCoreApplication::sendPostedEvents();
        QVERIFY2(window.grab().save(screenshot), qPrintable(screenshot));
    }
}

QTEST_MAIN(tst_DemoPictures)
#include "tst_demopictures.moc"
