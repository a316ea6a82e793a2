// Copyright (c) Vistrel developers
// The operator display's smart trend view on the demo server: a station graph loads its curves
// and their samples, and with the rulers shown its info box reads the level and the flow.
#include "demodisplaylogon.h"
#include "demoserver.h"
#include "demostationtree.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "smarttrend/smartrulerinfo.h"
#include "smarttrend/smarttrendview.h"
#include "testtext.h"
#include "trend/trend.h"

#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class tst_DemoSmartTrend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theDisplayShowsAStationGraphAsASmartTrend();
};

void tst_DemoSmartTrend::theDisplayShowsAStationGraphAsASmartTrend()
{
    DemoDisplay demo;
    QVERIFY(demo.start(s("admin")));
    MainWindow &window = *demo.window;
    QVERIFY(logOnWithStationTree(window));

    auto *host = new QWidget;
    auto *view =
        new SmartTrendView(&window.client(), &window.dataStore(), s("GRAPHMODULE 001"), host);
    auto *layout = new QVBoxLayout(host);
    layout->addWidget(view);
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(host);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(s("GRAPHMODULE 001"));
    window.resize(1280, 800);
    window.show();
    sub->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Level, flow, both pumps and the alarm level, with a day of samples.
    QTRY_VERIFY(view->hasTrend(1) && view->hasTrend(2));
    QTRY_VERIFY_WITH_TIMEOUT(view->series(1)->count() > 100, 20000);
    QTRY_COMPARE(view->requestCount(), 0);
    QVERIFY(view->series(2)->count() > 100);
    view->setRulerVisible(true);
    QTRY_VERIFY(view->rulerInfo()->entries().value(1).valueAtSecond != s("-"));
    QVERIFY(view->rulerInfo()->entries().value(2).valueAtSecond != s("-"));

    QVERIFY(saveDemoScreenshot(window));
}

QTEST_MAIN(tst_DemoSmartTrend)
#include "tst_demosmarttrend.moc"
