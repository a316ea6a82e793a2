// Copyright (c) Vistrel developers
// The smart trend window on the demo server: opened from the Trends menu, it takes the stored
// range for its slider, shows a station's level and flow chosen in its table over the day, and
// exports them as CSV, at any time of day and across the clock changes.
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demotrendsmenu.h"
#include "demoserver.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "rangeslider/doublerangeslider.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "smarttrend/smarttrendarea.h"
#include "smarttrend/smarttrendview.h"
#include "smarttrend/smarttrendwidget.h"
#include "testtext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class tst_DemoTrendWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theTrendsMenuShowsLevelAndFlowOfAStation_data();
    void theTrendsMenuShowsLevelAndFlowOfAStation();
};

void tst_DemoTrendWindow::theTrendsMenuShowsLevelAndFlowOfAStation_data()
{
    QTest::addColumn<QDateTime>("now");
    // The Day button shows the calendar day so far: early in the day it holds few samples.
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 15), QTime(14, 30));
    QTest::newRow("first hour after midnight") << QDateTime(QDate(2026, 12, 15), QTime(0, 30));
    QTest::newRow("late evening") << QDateTime(QDate(2026, 12, 15), QTime(23, 30));
    // 02:00 to 03:00 does not exist that day: the day so far is an hour shorter than its clock.
    QTest::newRow("after spring forward") << QDateTime(QDate(2026, 3, 29), QTime(3, 30));
    QTest::newRow("in the repeated autumn hour") << QDateTime(QDate(2026, 10, 25), QTime(2, 30));
}

void tst_DemoTrendWindow::theTrendsMenuShowsLevelAndFlowOfAStation()
{
    QFETCH(QDateTime, now);
    FixedClock clock(now);
    DemoDisplay demo;
    QVERIFY(demo.start(s("operator")));
    MainWindow &window = *demo.window;
    registerSmartTrendArea(window);
    QVERIFY(logOnWithStationTree(window));
    auto *trends = openTrendsFromMenu<SmartTrendWidget>(window);
    QVERIFY(trends);
    // The server keeps a year up to now: the slider starts where the stored data begins.
    QTRY_COMPARE(trends->findChild<QDateEdit *>(s("deRangeStart"))->date(),
                 now.date().addYears(-1));
    QVERIFY(chooseLevelAndFlow(*trends->findChild<QTableWidget *>(s("tableWidget"))));
    SmartTrendView *view = trends->view();
    QTRY_VERIFY(view->hasTrend(1) && view->hasTrend(2));
    trends->findChild<QPushButton *>(s("dayButton"))->click();
    // The demo keeps a sample a minute: one for every minute of the day so far.
    const QDateTime midnight(now.date(), QTime(0, 0));
    const int minutes = int(midnight.secsTo(now) / 60);
    QTRY_VERIFY_WITH_TIMEOUT(view->series(1) && view->series(1)->count() >= minutes, 20000);
    QTRY_COMPARE(view->requestCount(), 0);
    QVERIFY(view->series(2)->count() >= minutes);

    QVERIFY(saveDemoScreenshot(window));

    // The CSV of both trends over the day lands in the chosen file.
    const QString csv = QDir(demo.folder.path()).filePath(s("levels.csv"));
    demo.prompter.answerPath(csv);
    trends->exportTrend();
    QTRY_VERIFY(QFile::exists(csv));
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().split('\n');
    QVERIFY2(lines.first() == "\"Time\",\"001.NIVEAU\",\"001.DEBIET\"\r", lines.first());
    QVERIFY2(lines.at(1).startsWith(midnight.toString(s("yyyy-MM-dd HH:mm:ss")).toLatin1() + ','),
             lines.at(1));
    // Header, a row a minute from midnight to now with both ends, and the empty text after the
    // last line break.
    QCOMPARE(lines.size(), 1 + minutes + 1 + 1);
}

QTEST_MAIN(tst_DemoTrendWindow)
#include "tst_demotrendwindow.moc"
