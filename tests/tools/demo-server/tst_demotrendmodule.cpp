// Copyright (c) Vistrel developers
// The trend module window on the demo server: with the smart trend switched off, the Trends
// menu opens it; a station's level and flow chosen in its table come in over the last day with
// their legend markers, and the ruler shows its values in them.
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demotrendsmenu.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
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
    DemoDisplay demo;
    QVERIFY(demo.start(s("operator"), "QtGraphModule=false\n"));
    MainWindow &window = *demo.window;
    registerTrendModule(window);
    QVERIFY(logOnWithStationTree(window));
    auto *trends = openTrendsFromMenu<TrendWidget>(window);
    QVERIFY(trends);
    QVERIFY(chooseLevelAndFlow(*trends->findChild<QTableWidget *>(s("tableWidget"))));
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

    QVERIFY(saveDemoScreenshot(window));
}

QTEST_MAIN(tst_DemoTrendModule)
#include "tst_demotrendmodule.moc"
