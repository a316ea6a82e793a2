// Copyright (c) Vistrel developers
// The smart trend window on the demo server: opened from the Trends menu, it takes the stored
// range for its slider, shows a station's level and flow chosen in its table over the day, and
// exports them as CSV, at any time of day and across the clock changes.
#include "demodisplaylogon.h"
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
#include "stations/smarttreeview.h"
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
    DemoServer server;
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    const auto started = startDisplayOnDemo(server, folder, prompter, s("operator"));
    QVERIFY(started);
    MainWindow &window = *started;
    registerSmartTrendArea(window);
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
    auto *trends = qobject_cast<SmartTrendWidget *>(sub->widget());
    QVERIFY(trends);
    QCOMPARE(sub->windowTitle(), s("Trends"));
    auto *table = trends->findChild<QTableWidget *>(s("tableWidget"));
    QTRY_VERIFY(table->isEnabled());
    // The server keeps a year up to now: the slider starts where the stored data begins.
    QTRY_COMPARE(trends->findChild<QDateEdit *>(s("deRangeStart"))->date(),
                 now.date().addYears(-1));

    auto *stations = qobject_cast<QComboBox *>(table->cellWidget(0, 0));
    const int station = stations->findText(s("001 "), Qt::MatchStartsWith);
    QVERIFY(station > 0);
    stations->setCurrentIndex(station);
    for (const auto &row : {qMakePair(0, s("Niveau")), qMakePair(1, s("Debiet"))}) {
        auto *selector = qobject_cast<QComboBox *>(table->cellWidget(row.first, 1));
        selector->setCurrentIndex(selector->findText(row.second));
    }
    SmartTrendView *view = trends->view();
    QTRY_VERIFY(view->hasTrend(1) && view->hasTrend(2));
    trends->findChild<QPushButton *>(s("dayButton"))->click();
    // The demo keeps a sample a minute: one for every minute of the day so far.
    const QDateTime midnight(now.date(), QTime(0, 0));
    const int minutes = int(midnight.secsTo(now) / 60);
    QTRY_VERIFY_WITH_TIMEOUT(view->series(1) && view->series(1)->count() >= minutes, 20000);
    QTRY_COMPARE(view->requestCount(), 0);
    QVERIFY(view->series(2)->count() >= minutes);

    const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(window.grab().save(screenshot), qPrintable(screenshot));
    }

    // The CSV of both trends over the day lands in the chosen file.
    const QString csv = QDir(folder.path()).filePath(s("levels.csv"));
    prompter.answerPath(csv);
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
