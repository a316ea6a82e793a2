// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "demosavedanalyses.h"
#include "demoserver.h"

#include "analysis/analysetoolwidget.h"
#include "analysis/analysisarea.h"
#include "analysis/analysisfile.h"
#include "analysis/design/analyseitem.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/analysetooldesignwidget.h"
#include "analysis/design/analysisdesignarea.h"
#include "analysis/design/dummyview.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGraphicsLineItem>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPen>
#include <QTemporaryDir>
#include <QTest>

// Takes an analysis through its whole life on the demo server: designed, saved, loaded again,
// played and removed. The first test calls DemoSavedAnalyses directly and checks its result codes.
// The second drives the designer and the player in one display, and its steps build on each other:
// the name the server gave at the save is used for the load, the player's title and the removal.
// Dialog answers are queued just before the call that needs them, and results from the server are
// polled.
class tst_DemoAnalysisDesign : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsAndRemovesAnalyses();
    void theDesignerSavesAndRemovesOnTheDemo();
};

void tst_DemoAnalysisDesign::initTestCase()
{
    // Keeps the display's settings in the test folders of QStandardPaths, away from those of the
    // user.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoAnalysisDesign::keepsAndRemovesAnalyses()
{
    DemoSavedAnalyses analyses;
    // A save answers 1 when the analysis is kept. The two after it answer 0: one name lacks the
    // "stored\" folder, the other does not end in ".ana".
    QCOMPARE(analyses.save(s("stored\\G_a.ana"), "VERSIE=2"), qint16(1));
    QCOMPARE(analyses.save(s("G_a.ana"), "x"), qint16(0));
    QCOMPARE(analyses.save(s("stored\\b.txt"), "x"), qint16(0));
    // The lookup ignores case, as the names come from file names in the Windows style.
    QCOMPARE(analyses.file(s("STORED\\G_A.ANA")), QByteArray("VERSIE=2"));
    // The answer pairs each name with its own result, so one failure does not hide the other: 1
    // for the file removed, -1 for one that was not there.
    QCOMPARE(analyses.remove({s("stored\\G_a.ana"), s("stored\\x.ana")}),
             s("stored\\G_a.ana;1|stored\\x.ana;-1"));
    QVERIFY(analyses.names().isEmpty());
}

void tst_DemoAnalysisDesign::theDesignerSavesAndRemovesOnTheDemo()
{
    DemoDisplay demo;
    QVERIFY(demo.start(s("admin")));
    MainWindow &window = *demo.window;
    // Both areas are needed: the designer makes the analysis, and the player opens it near the end
    // of the test.
    registerAnalysisDesignArea(window);
    registerAnalysisArea(window);
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    const bool screenshot = !demoScreenshotFile().isEmpty();
    if (screenshot) {
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    window.startLogOn();
    // The designer offers stations by name, so the store must know them before it is opened.
    QTRY_VERIFY(!window.dataStore().station(s("1")).name().isEmpty());

    // The slot is called by its name, as a menu entry would trigger it. The window appears when
    // the event loop has run, hence the wait.
    QMetaObject::invokeMethod(&window, "OpenAnalyseToolDesign");
    QTRY_VERIFY(window.mdiArea()->activeSubWindow());
    auto *designer =
        qobject_cast<AnalyseToolDesignWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(designer);
    QCOMPARE(window.mdiArea()->activeSubWindow()->windowTitle(), s("Analysis Design"));
    // The demo's station picture arrives as a tool.
    QTRY_VERIFY(designer->objectNames().values().contains(s("OKDKAART")));
    // The map goes from button id to picture name, so the id is found back by name and need not be
    // known here.
    const int tool = designer->objectNames().key(s("OKDKAART"));

    // Station 1's picture, a title and a line over the demo network's map.
    demo.prompter.answerDialog([](QDialog &dialog) {
        auto *stations = dialog.findChild<QComboBox *>(s("cbStationNames"));
        stations->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    // Choosing the tool and clicking on the map places the picture. The station dialog comes up
    // along the way, which is why its answer was queued first.
    designer->findChild<QButtonGroup *>()->button(tool)->click();
    QTest::mouseClick(designer->mapView()->viewport(), Qt::LeftButton, {}, QPoint(300, 260));
    AnalyseScene *scene = designer->scene();
    QFont font;
    font.setPointSize(14);
    font.setBold(true);
    // The title and the line go straight into the scene, without a tool, so the save has to gather
    // its objects from the scene itself.
    scene->addText(s("Polder Noord: pumps at the evening peak"), QPointF(60, 40), font,
                   Qt::darkBlue);
    auto *line = new QGraphicsLineItem(QLineF(80, 120, 420, 260));
    line->setPen(QPen(Qt::red, 3));
    scene->addItem(line);

    demo.prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("Peak"));
        return int(QDialog::Accepted);
    });
    designer->save();
    // The file gets its name during the save. The "stored\" folder in front of it tells that the
    // name is the server's, and is polled because the answer may come after save() returns.
    QTRY_COMPARE(designer->currentFileName().left(7), s("stored\\"));
    const QString saved = designer->currentFileName();
    // The dialog was given "Peak" alone; the part before the underscore is the group.
    QVERIFY(saved.endsWith(s("_Peak.ana")));
    QVERIFY(window.dataStore().isFileCached(saved));
    if (screenshot) {
        QCoreApplication::processEvents(); // offline tiles draw at once
        QVERIFY(window.grab().save(demoScreenshotFile()));
    }

    // Loaded again from the server: the same three objects.
    window.dataStore().removeCachedFile(saved, true);
    // The load dialog and the player's period dialog offer it under the group it was saved in.
    QString group;
    QString name;
    // Fills group and name from the file name: "stored\Polders_Gemalen.ana" has the group
    // "Polders" and the name "Gemalen".
    analysisfile::splitName(saved, group, name);
    // Serves two dialogs, the designer's and the player's, which share these object names. The
    // group is captured by value, so the function can be queued again later.
    const auto choose = [group](QDialog &dialog) {
        auto *analyses = dialog.findChild<QComboBox *>(s("cbAnalyseObject"));
        if (!QTest::qWaitFor([analyses] { return analyses->count() > 0; }))
            return int(QDialog::Rejected);
        auto *groups = dialog.findChild<QComboBox *>(s("cbGroups"));
        groups->setCurrentIndex(groups->findText(group));
        // The name is looked up after the group is set, so the search runs in the list as it
        // stands for that group.
        analyses->setCurrentIndex(analyses->findText(s("Peak")));
        return int(QDialog::Accepted);
    };
    demo.prompter.answerDialog(choose);
    scene->addItem(new QGraphicsLineItem(QLineF(10, 10, 50, 50))); // drawn after the save
    // Counts the scene's items of one type, to tell a scene that was replaced from one that was
    // added to.
    const auto count = [scene](int type) {
        int found = 0;
        for (const QGraphicsItem *item : scene->items())
            found += item->type() == type ? 1 : 0;
        return found;
    };
    // The scene holds two lines at this point, the saved one and the later one. A count of one
    // therefore cannot be met by the old contents.
    designer->load();
    // In place of what was there: the station, the title and the line, once each.
    QTRY_COMPARE(count(QGraphicsLineItem::Type), 1);
    // A picture or title left over from before the load would make these counts two.
    QCOMPARE(count(AnalyseItem::Type), 1);
    QCOMPARE(count(AnalyseTextItem::Type), 1);

    // The player lists it among the demo's analyses and plays it.
    demo.prompter.answerDialog(choose);
    window.moduleOpener().openAnalysisTool();
    QMdiSubWindow *sub = window.mdiArea()->activeSubWindow();
    QVERIFY(sub);
    QCOMPARE(sub->windowTitle(), s("AnalysisTool - ") + saved);
    auto *player = qobject_cast<AnalyseToolWidget *>(sub->widget());
    QVERIFY(player);
    QTRY_VERIFY(player->mapWidget());
    // The player builds the same three objects from the file: the station picture, the title and
    // the line.
    QCOMPARE(player->objects().size(), size_t(3));
    QCOMPARE(player->stationReferences(), QStringList{s("1")});
    if (screenshot) {
        QCoreApplication::processEvents();
        QString playerShot = demoScreenshotFile();
        // Puts the suffix before the extension, so that "shot.png" becomes "shot-player.png" and
        // the designer's picture is not overwritten.
        playerShot.insert(playerShot.lastIndexOf(QLatin1Char('.')), s("-player"));
        QVERIFY(window.grab().save(playerShot));
    }
    sub->close();

    // The demo's stored analyses are listed too: only the one saved here is removed.
    demo.prompter.answerDialog([](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>();
        const QList<QListWidgetItem *> peak = list->findItems(s("Peak"), Qt::MatchContains);
        // Ticks the entry just when the name matches once, so that an unclear match cannot remove
        // another analysis.
        if (peak.size() == 1)
            peak.first()->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    // The prompter gathers its messages over the whole test, so the count before the removal is
    // what makes a new one recognisable.
    const int messagesBefore = demo.prompter.messages().size();
    designer->deleteFile();
    QTRY_VERIFY(demo.prompter.messages().size() > messagesBefore);
    QVERIFY(demo.prompter.messages().last().startsWith(
        s("Successfully removed the following file(s): ")));
    // Besides the message, the designer's own list must have dropped the name.
    QVERIFY(!designer->analysisNames().contains(saved));
}

QTEST_MAIN(tst_DemoAnalysisDesign)
#include "tst_demoanalysisdesign.moc"
