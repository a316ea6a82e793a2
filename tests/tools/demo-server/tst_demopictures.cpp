// Copyright (c) Vistrel developers
// The demo server's TOF picture of station 2 in the operator display: fetched with its tables
// and ini file, live as the network moves, its button starting a pump
// (`scripts/demo-tof-screenshot` keeps a picture of it).
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demopictures.h"
#include "demoserver.h"
#include "demostationlines.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofemfwmf.h"
#include "pictures/tof/tofgauge.h"
#include "pictures/tof/tofgraph.h"
#include "pictures/tof/tofmeter.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofpicturearea.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/stationtoolbar.h"
#include "testtext.h"

#include <QAction>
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
    void theStationLinesFollowTheirRequests();
    void theDisplayShowsThePumpCellarLive();
    void theToolBarConnectsTheStation();

private:
    /// A main window logged on to the server as the user, with the station tree.
    std::unique_ptr<MainWindow> logOn(const DemoServer &server, const QString &user);
    /// Saves the window where `scripts/demo-tof-screenshot` asks for it.

    DemoDisplayStarts m_displays;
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
    // The station file first (the heading shows the station's name); the station drawing is
    // named as a metafile and asked for as SVG.
    QCOMPARE(parts, (QStringList{s("DG002.INI"), s("POMP.DVT"), s("POMPSTATUS.DST"), s("ALARM.DVT"),
                                 s("GEMAAL.SVG")}));
    QVERIFY(pictures.file(s("GEMAAL.SVG")).startsWith("<svg"));
    for (const QString &part : parts)
        QVERIFY2(!pictures.file(part).isEmpty(), qPrintable(part));
    QCOMPARE(pictures.file(s("POMP.DVT")).size() % 48, 0);
    QCOMPARE(pictures.file(s("POMPSTATUS.DST")).size() % 108, 0);
}

void tst_DemoPictures::theDisplayShowsThePumpCellarLive()
{
    const QDateTime now = Clock::instance().now();
    FixedClock clock(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    DemoServer server;
    QVERIFY(server.listen(0));
    const auto window = logOn(server, s("operator"));
    QVERIFY(window);

    // As the station tree's details open the picture of station 2.
    window->moduleOpener().openPicture(s("POMPKELDER.TOF#2"));
    auto *picture = window->findChild<tofWidget *>();
    QVERIFY(picture);
    QCOMPARE(picture->stationNumber(), 2);
    QTRY_VERIFY(picture->view());
    TofView *view = picture->view();
    tofObject *basin = pictureObject(view, [](const tofObject &o) {
        return o.kind == tofObject::RectangleKind && !o.fillSource.isEmpty();
    });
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
    m_displays.prompter->answerDialog(int(QMessageBox::Yes));
    button->mousePressEvent(nullptr);
    QTRY_COMPARE(server.network().value(s("002.P1")), s("1"));

    // `scripts/demo-tof-screenshot` keeps a picture of the display at this moment.
    QVERIFY(keepDemoScreenshot(*window, [&] { return basin->fillLevel == level(); }));
}

void tst_DemoPictures::theStationLinesFollowTheirRequests()
{
    DemoNetwork network;
    DemoStationLines lines(network);
    const auto state = [&network] {
        return QStringList{network.value(s("COM.002.AVB")), network.value(s("COM.002.STAT")),
                           network.value(s("COM.002.HIST"))};
    };
    // The tool bar's frames: connect, collect data, disconnect (three fields at once).
    QCOMPARE(lines.applySetpoints({s("L20012|1")}),
             (QStringList{s("L20012|1|1|"), s("L20015|3|3|")}));
    QCOMPARE(state(), (QStringList{s("1"), s("3"), s("0")}));
    QCOMPARE(lines.applySetpoints({s("L20022|1"), s("002.P1|1")}), QStringList{s("L20022|10|10|")});
    for (int step = 1; step < DemoStationLines::fetchSteps; ++step)
        QVERIFY(lines.step().isEmpty());
    QCOMPARE(lines.step(), QStringList{s("L20022|9|9|")});
    QVERIFY(lines.step().isEmpty());
    lines.applySetpoints({s("L20012|0"), s("L20018|0"), s("L20022|0")});
    QCOMPARE(state(), (QStringList{s("0"), s("0"), s("0")}));

    // A reset drops the line and a running collection; stations the network lacks are left.
    lines.applySetpoints({s("L20012|1"), s("L20022|1")});
    QCOMPARE(lines.reset(2).size(), 3);
    QCOMPARE(state(), (QStringList{s("0"), s("0"), s("0")}));
    QVERIFY(lines.step().isEmpty());
    QVERIFY(lines.applySetpoints({s("L90012|1"), s("Lx|1"), s("L|1")}).isEmpty());
    QVERIFY(lines.reset(9).isEmpty());
}

void tst_DemoPictures::theToolBarConnectsTheStation()
{
    DemoServer server;
    QVERIFY(server.listen(0));
    const auto window = logOn(server, s("admin"));
    QVERIFY(window);
    window->moduleOpener().openPicture(s("POMPKELDER.TOF#2"));
    auto *picture = window->findChild<tofWidget *>();
    QVERIFY(picture);
    QTRY_VERIFY(picture->view() && picture->stationToolbar());
    StationToolbar *bar = picture->stationToolbar();
    QAction *connect = bar->action(StationToolbar::Entry::Connect);
    QAction *disconnect = bar->action(StationToolbar::Entry::Disconnect);
    QAction *collection = bar->action(StationToolbar::Entry::DataCollection);
    QTRY_VERIFY(connect->isEnabled() && !disconnect->isEnabled());
    QVERIFY(!collection->isChecked());

    // Connect: the request holds the button off, the line state brings Disconnect on.
    connect->trigger();
    QTRY_VERIFY(disconnect->isEnabled());
    QVERIFY(!connect->isEnabled());
    QCOMPARE(server.network().value(s("COM.002.STAT")), s("3"));

    // Data collection fetches for a few steps, then stays checked with its idle icon.
    collection->trigger();
    QTRY_COMPARE(window->dataStore().getTagValue(s("COM.002.HIST")), s("10"));
    QVERIFY(collection->isChecked());
    for (int step = 0; step < DemoStationLines::fetchSteps; ++step)
        server.step();
    QTRY_COMPARE(window->dataStore().getTagValue(s("COM.002.HIST")), s("9"));
    QVERIFY(collection->isChecked());

    // The instruments beside the cellar show the network's level and flow.
    TofView *view = picture->view();
    auto *gauge = dynamic_cast<tofGauge *>(
        pictureObject(view, [](const tofObject &o) { return o.kind == tofObject::GaugeKind; }));
    auto *meter = dynamic_cast<tofMeter *>(
        pictureObject(view, [](const tofObject &o) { return o.kind == tofObject::MeterKind; }));
    auto *image =
        pictureObject(view, [](const tofObject &o) { return o.kind == tofObject::EmfWmfKind; });
    auto *graph = dynamic_cast<tofGraph *>(
        pictureObject(view, [](const tofObject &o) { return o.kind == tofObject::GraphKind; }));
    QVERIFY(gauge && meter && image && graph);
    QCOMPARE(gauge->tickMajor, 6);
    QCOMPARE(meter->steps, 5);
    QCOMPARE(image->fileName, s("GEMAAL.SVG"));
    QCOMPARE(graph->lineEntries.size(), 2);
    QTRY_COMPARE(gauge->fillLevel, server.network().value(s("002.NIVEAU")).toDouble());
    QTRY_COMPARE(meter->fillLevel, server.network().value(s("002.DEBIET")).toDouble());

    QVERIFY(keepDemoScreenshot(*window, [&] { return disconnect->isEnabled(); }));

    // Disconnect drops the line and the collection: Connect comes back.
    disconnect->trigger();
    QTRY_VERIFY(connect->isEnabled() && !disconnect->isEnabled());
    QTRY_VERIFY(!collection->isChecked());
    QCOMPARE(server.network().value(s("COM.002.AVB")), s("0"));
}

std::unique_ptr<MainWindow> tst_DemoPictures::logOn(const DemoServer &server, const QString &user)
{
    auto window = m_displays.start(server, user, registerTofPictures);
    if (!window || !logOnWithStationTree(*window, s("2")))
        return nullptr;
    return window;
}

QTEST_MAIN(tst_DemoPictures)
#include "tst_demopictures.moc"
