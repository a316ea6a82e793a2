// Copyright (c) Vistrel developers
// The demo server's SVG station pictures in the operator display: served with their tables,
// station files and image, live as the network moves, the button starting a pump
// (`scripts/demo-svg-screenshot` keeps a picture of it).
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demopictures.h"
#include "demoserver.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "pictures/svg/engine/svgnode.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/embeddedsvgviewer.h"
#include "pictures/svg/svgbindings.h"
#include "pictures/svg/svgpicturearea.h"
#include "pictures/svg/svgwidget.h"
#include "pictures/tof/tofobject.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/stationtreemodel.h"
#include "testtext.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_DemoSvgPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void servesEveryStationPictureWithItsFiles();
    void theDisplayShowsAStationPictureLive();
    void theGroupPictureOpensFromTheTree();

private:
    std::unique_ptr<MainWindow> logOnAs(const DemoServer &server, const QString &user);

    DemoDisplayStarts m_displays;
};

void tst_DemoSvgPictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoSvgPictures::servesEveryStationPictureWithItsFiles()
{
    const DemoPictures pictures;
    for (int station = 1; station <= 4; ++station) {
        const QString name = QStringLiteral("GEMAAL%1.svg").arg(station, 3, 10, QLatin1Char('0'));
        SvgBindings bindings(nullptr, station, name + s("#") + QString::number(station), 0);
        QVERIFY(!bindings.prepare(pictures.file(name)).isEmpty());
        QCOMPARE(bindings.records().size(), 12);
        for (const QString &file : bindings.files())
            QVERIFY2(!pictures.file(file).isEmpty(), qPrintable(file));
    }
    // The TOF pump cellar, which every station's picture opens, reads its code from the same
    // station file.
    QVERIFY(pictures.file(s("DG002.INI")).contains("DGCODE = OKD-02"));
    QVERIFY(pictures.file(s("DG004.INI")).contains("DGCODE = HVW-04"));
}

std::unique_ptr<MainWindow> tst_DemoSvgPictures::logOnAs(const DemoServer &server,
                                                          const QString &user)
{
    auto window = m_displays.start(server, user, registerSvgPictureWindows);
    if (!window || !logOnWithStationTree(*window))
        return nullptr;
    return window;
}

void tst_DemoSvgPictures::theDisplayShowsAStationPictureLive()
{
    const QDateTime now = Clock::instance().now();
    FixedClock clock(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    DemoServer server;
    QVERIFY(server.listen(0));
    const auto window = logOnAs(server, s("operator"));
    QVERIFY(window);

    // As the station tree opens the picture of station 1.
    window->moduleOpener().openPicture(s("GEMAAL001.svg#1"));
    auto *picture = window->findChild<SvgWidget *>();
    QVERIFY(picture);
    QCOMPARE(picture->stationNumber(), 1);
    QTRY_VERIFY(picture->isPictureShown());
    tofObject *basin = picture->bindings().value(s("niveau"));
    QVERIFY(basin);
    const auto level = [&server] { return server.network().value(s("001.NIVEAU")).toDouble(); };
    QTRY_COMPARE(basin->fillLevel, level());
    picture->blinkObjects();
    auto *title = static_cast<vsvg::QSvgText *>(picture->viewer()->nodeById(s("titel")));
    QCOMPARE(title->tspans().front()->text(), s("Gemaal Noorderpolder"));

    // The level follows the network's pushes.
    for (int step = 0; step < 3; ++step) {
        clock.advanceSeconds(3);
        server.step();
    }
    QTRY_COMPARE(basin->fillLevel, level());

    // The button starts pump 1 after the operator confirms.
    m_displays.prompter->answerDialog(int(QMessageBox::Yes));
    picture->nodeClicked(s("startpomp1"));
    QTRY_COMPARE(server.network().value(s("001.P1")), s("1"));

    // `scripts/demo-svg-screenshot` keeps a picture of the display at this moment.
    QVERIFY(keepDemoScreenshot(*window, [&] {
        if (basin->fillLevel != level())
            return false;
        picture->blinkObjects();
        return true;
    }));
}

void tst_DemoSvgPictures::theGroupPictureOpensFromTheTree()
{
    // Every file the group picture names is served.
    const DemoPictures pictures;
    const QString name = s("G001_Polders|Overzicht polders.svg");
    SvgBindings bindings(nullptr, -1, name, 0);
    QVERIFY(!bindings.prepare(pictures.file(name)).isEmpty());
    for (const QString &file : bindings.files())
        QVERIFY2(!pictures.file(file).isEmpty(), qPrintable(file));

    DemoServer server;
    QVERIFY(server.listen(0));
    const auto window = logOnAs(server, s("operator"));
    QVERIFY(window);
    // As the operator double-clicks the picture's entry under "Polders".
    auto *tree = window->findChild<SmartTreeView *>();
    QVERIFY(tree);
    const StationTreeModel &model = tree->model();
    const QModelIndexList found =
        model.match(model.index(0, 0), Qt::DisplayRole, s("Overzicht polders"), 1,
                    Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    tree->itemDoubleClicked(found.first());
    SvgWidget *picture = nullptr;
    QTRY_VERIFY((picture = window->findChild<SvgWidget *>()));
    QTRY_VERIFY(picture->isPictureShown());
    for (const char *station : {"001", "002", "003"}) {
        tofObject *basin = picture->bindings().value(s("niveau") + QLatin1String(station));
        QVERIFY(basin);
        QTRY_COMPARE(basin->fillLevel,
                     server.network().value(QLatin1String(station) + s(".NIVEAU")).toDouble());
    }

    // `scripts/demo-svg-screenshot --group` keeps a picture of the display at this moment.
    QVERIFY(keepDemoScreenshot(*window, [picture] {
        picture->blinkObjects();
        return true;
    }));

    // A station's panel opens the station's own picture.
    picture->nodeClicked(s("paneel002"));
    QTRY_VERIFY([&window] {
        for (const SvgWidget *shown : window->findChildren<SvgWidget *>()) {
            if (shown->stationNumber() == 2 && shown->isPictureShown())
                return true;
        }
        return false;
    }());

}

QTEST_MAIN(tst_DemoSvgPictures)
#include "tst_demosvgpictures.moc"
