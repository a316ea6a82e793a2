// Copyright (c) Vistrel developers
// What both trend windows share, run over each: the slots the server link and the main window
// call by name, and the tool buttons that the rights shut.
#include "trend/trendwidget.h"

#include "answerslots.h"
#include "smarttrend/smarttrendwidget.h"
#include "trendwindowbench.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {
/// The slots of both windows, under their signatures.
const char *const sharedSlots[] = {
    "setNewDates(QDateTime,QDateTime)", "valuesChanged(double,double)", "sliderReleased()",
    "setTrendRange(QDateTime,QDateTime)", "doPrint(QPrinter*)", "setIconSize(QSize)",
    "updateRowAfterStationSelection(int)", "updateRowAfterTrendSelection(int)",
    "doChangeTrendColor(int)", "doRefresh()", "updateProgressBar(QString,int)",
    "clickedMonthButton()", "clickedYearButton()", "clickedWeekButton()", "clickedDayButton()",
    "save()", "print()", "exportTrend()", "cellChanged(int,int)", "toggleRulerButton(bool)",
    "toggleAutoRefresh(bool)", "doSaveTrend()", "doNOTSaveTrend()",
    "responseSaveTrendConfiguration(QString,qint16)",
    "setupTrendsFromTrendArea(QString,QDateTime,QDateTime)",
    "changeTrendMinMax(int,QString,QString,bool)", "beginDateChanged(QDateTime)",
    "endDateChanged(QDateTime)", "beginTimeChanged(QTime)", "endTimeChanged(QTime)",
    "startRangeChanged(QDate)", "updateRulerValue(int,float)", "resetRulerValue(int)",
    "responseTrendCSV(qint16,QString,qint16,QByteArray)", "requestEndTrendMarker()",
    "responseTrendRefsAndInfo(qint16,QByteArray)", "toggleSettingsButton(bool)",
    "addFile(QString,qint16,QByteArray)", "editTitle()", "loadConfiguration(QString)",
    "nextGraph()", "previousGraph()", "graphSlideShow()", "playButton(bool)", "showSettings()",
    "toggleReducedValues(bool)", "toggleDataPoints(bool)"};

template <class Window>
void checkShutAfterASlideShow()
{
    TrendWindowBench<Window> bench{QByteArray()};
    bench.store.user().setPrivilege(3, accesslevel::read);
    const auto window = bench.open(s("*012_Pumps"));
    window->playButton(true);
    window->playButton(false);
    QVERIFY(window->template findChild<QPushButton *>(s("printButton"))->isEnabled());
    for (const char *button : {"saveButton", "exportButton"})
        QVERIFY2(!window->template findChild<QPushButton *>(s(button))->isEnabled(), button);
}
} // namespace

class tst_TrendWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void offersEverySlotUnderItsSignature_data();
    void offersEverySlotUnderItsSignature();
    void whatTheRightsShutStaysShutAfterASlideShow_data();
    void whatTheRightsShutStaysShutAfterASlideShow();
};

void tst_TrendWindow::offersEverySlotUnderItsSignature_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QStringList>("ownMethods");
    QTest::newRow("trend module") << false
                                  << QStringList{s("markerClicked(bool)"),
                                                 s("toggleInvalidData(bool)"),
                                                 s("toggleEventBar(bool)"),
                                                 s("getTrendRefsAndInfo()"),
                                                 s("updateRulerValues(int,QString,QString)")};
    QTest::newRow("smart trend") << true << QStringList{s("trendText(int)")};
}

void tst_TrendWindow::offersEverySlotUnderItsSignature()
{
    QFETCH(bool, smart);
    QFETCH(QStringList, ownMethods);
    const QMetaObject *meta =
        smart ? &SmartTrendWidget::staticMetaObject : &TrendWidget::staticMetaObject;
    QCOMPARE(missingAnswerSlots(*meta, {131, 139, 143, 215, 233, 324}), QStringList());
    for (const char *slot : sharedSlots)
        QVERIFY2(meta->indexOfSlot(QMetaObject::normalizedSignature(slot)) >= 0, slot);
    for (const QString &method : qAsConst(ownMethods))
        QVERIFY2(meta->indexOfMethod(method.toLatin1()) >= 0, qPrintable(method));
    // Nothing more: each slot once, an override under its base's entry.
    QCOMPARE(meta->methodCount() - QWidget::staticMetaObject.methodCount(),
             int(std::size(sharedSlots)) + ownMethods.size());
}

void tst_TrendWindow::whatTheRightsShutStaysShutAfterASlideShow_data()
{
    QTest::addColumn<bool>("smart");
    QTest::newRow("trend module") << false;
    QTest::newRow("smart trend") << true;
}

// Without the trend write right, saving and export stay shut when a slide show stops.
void tst_TrendWindow::whatTheRightsShutStaysShutAfterASlideShow()
{
    QFETCH(bool, smart);
    if (smart)
        checkShutAfterASlideShow<SmartTrendWidget>();
    else
        checkShutAfterASlideShow<TrendWidget>();
}

QTEST_MAIN(tst_TrendWindow)
#include "tst_trendwindow.moc"
