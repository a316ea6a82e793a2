// Copyright (c) Vistrel developers
// The trend module window on the demo server: with the smart trend switched off, the Trends
// menu opens it; a station's level and flow chosen in its table come in over the last day with
// their legend markers, and the ruler shows its values in them.
#include "demodisplaylogon.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"
#include "trend/clickablelabel.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trend/trendmodulearea.h"
#include "trend/trendwidget.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class tst_DemoTrendModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theTrendsMenuOpensTheTrendModule();
};

void tst_DemoTrendModule::theTrendsMenuOpensTheTrendModule()
{
    DemoServer server;
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    const auto started =
        startDisplayOnDemo(server, folder, prompter, s("operator"), "QtGraphModule=false\n");
    QVERIFY(started);
    MainWindow &window = *started;
    registerTrendModule(window);
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    window.loginPressed();
    QTRY_VERIFY(!window.dataStore().station(s("1")).name().isEmpty());
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.OpenTrendModule();
    QMdiSubWindow *sub = window.mdiArea()->activeSubWindow();
    QVERIFY(sub);
    auto *trends = qobject_cast<TrendWidget *>(sub->widget());
    QVERIFY(trends);
    QCOMPARE(sub->windowTitle(), s("Trends"));
    auto *table = trends->findChild<QTableWidget *>(s("tableWidget"));
    QTRY_VERIFY(table->isEnabled());

    auto *stations = qobject_cast<QComboBox *>(table->cellWidget(0, 0));
    const int station = stations->findText(s("001 "), Qt::MatchStartsWith);
    QVERIFY(station > 0);
    stations->setCurrentIndex(station);
    for (const auto &row : {qMakePair(0, s("Niveau")), qMakePair(1, s("Debiet"))}) {
        auto *selector = qobject_cast<QComboBox *>(table->cellWidget(row.first, 1));
        QVERIFY(selector->findText(row.second) > 0);
        selector->setCurrentIndex(selector->findText(row.second));
    }
    TrendArea *area = trends->trendArea();
    QVERIFY(area->trendByNr(1) && area->trendByNr(2));
    trends->findChild<QPushButton *>(s("dayButton"))->click();
    const auto holdsTheDay = [area](int nr) {
        QDateTime first;
        QDateTime last;
        const Trend *curve = area->trendByNr(nr);
        return curve && curve->heldRange(first, last) && first.secsTo(last) > 3600;
    };
    QTRY_VERIFY_WITH_TIMEOUT(holdsTheDay(1), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(holdsTheDay(2), 20000);
    QCOMPARE(trends->markers().keys(), (QList<int>{1, 2}));
    QVERIFY(trends->markers().value(1)->markerText().endsWith(s("-Niveau")));

    // The ruler writes its values into the markers.
    trends->findChild<QPushButton *>(s("rulerButton"))->click();
    QTRY_VERIFY(!trends->markers().value(1)->rulerText().isEmpty());
    QVERIFY(trends->markers().value(1)->showsRulerText());

    const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(window.grab().save(screenshot), qPrintable(screenshot));
    }
}

QTEST_MAIN(tst_DemoTrendModule)
#include "tst_demotrendmodule.moc"
