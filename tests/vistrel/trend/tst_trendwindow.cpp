// Copyright (c) Vistrel developers
// What both trend windows share, run over each: the slots the server link and the main window
// call by name, the tool buttons that the rights shut, the trend table's selectors and saving.
#include "trend/trendwidget.h"

#include "answerslots.h"
#include "smarttrend/smarttrendview.h"
#include "smarttrend/smarttrendwidget.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trendwindowbench.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTableWidget>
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

// The two overloads hide where each window keeps its curves, so one template can check both
// windows. The trend module keeps them in its area and the smart trend in its view. Numbers start
// at 1, so row 0 is curve 1, and the tests check the pointer for null before they use it.
const Trend *curve(const TrendWidget &window, int nr)
{
    return window.trendArea()->trendByNr(nr);
}

const Trend *curve(const SmartTrendWidget &window, int nr)
{
    return window.view()->trend(nr);
}

// A failed check here returns from the helper only. The test counts as failed, but the calling
// template goes on, so it tests for what it needs next.
void choose(const QWidget &window, int row, int column, const QString &text)
{
    QComboBox *selector = trendwindowtest::selectorAt(window, row, column);
    QVERIFY2(selector && selector->findText(text) >= 0, qPrintable(text));
    selector->setCurrentIndex(selector->findText(text));
}

// Runs the text given as decimals through both ways a curve can get it: when it is created and
// when its row is switched to another trend.
template <class Window>
void checkDecimalsStayInRange(const QByteArray &decimals, int shown)
{
    // The text is put unchanged into the sixth field of both entries, so it must not contain a bar
    // or a semicolon. With "2.9" the first entry reads "12.LEVEL|Level|m|0|3|2.9".
    TrendWindowBench<Window> bench{"12;2;12.LEVEL|Level|m|0|3|" + decimals +
                                   ";12.FLOW|Flow|m3/h|0|9|" + decimals};
    const auto window = bench.openReady();
    QVERIFY(window);
    choose(*window, 0, TrendWindow::StationColumn, s("012 Gemaal Noord"));
    choose(*window, 0, TrendWindow::TrendColumn, s("Level"));
    // The curve is waited for, because it need not exist as soon as the trend is chosen.
    QTRY_VERIFY(curve(*window, 1));
    QCOMPARE(curve(*window, 1)->decimals(), shown);
    // Another trend for the row changes the curve in place.
    choose(*window, 0, TrendWindow::TrendColumn, s("Flow"));
    QVERIFY(curve(*window, 1));
    QCOMPARE(curve(*window, 1)->trendRef(), s("12.FLOW"));
    // The second entry carries the same decimals, so the number must come out the same after the
    // change.
    QCOMPARE(curve(*window, 1)->decimals(), shown);
}

template <class Window>
void checkWholeTrendNames()
{
    // A long name, made longer still by the value 1.8 in the seventh field, so that a column of
    // ordinary width would cut it.
    TrendWindowBench<Window> bench{"12;1;12.ALARM|Alarm level of the inlet basin north|m|0|3|2|1.8"};
    const auto window = bench.openReady();
    QVERIFY(window);
    choose(*window, 0, TrendWindow::StationColumn, s("012 Gemaal Noord"));
    QComboBox *trends = trendwindowtest::selectorAt(*window, 0, TrendWindow::TrendColumn);
    QVERIFY(trends);
    // The size hint of the selector covers its widest entry and the arrow. A narrower column would
    // cut the name.
    QVERIFY(trendwindowtest::trendTable(*window)->columnWidth(TrendWindow::TrendColumn) >=
            trends->sizeHint().width());
    // The list must be wider than its widest item, not just equal, because the frame around the
    // items takes room too.
    QVERIFY(trends->view()->minimumWidth() > trends->view()->sizeHintForColumn(0));
}

template <class Window>
void checkSavesUnderItsName(const QString &typed, const QString &item, bool group,
                            bool allUsers, bool graphModule, const QString &sent)
{
    // The lists are empty, since a graph can be saved here without a single curve.
    TrendWindowBench<Window> bench{QByteArray()};
    const auto window = bench.openReady();
    QVERIFY(window);
    // The answer has to be ready before the click, because the dialog is asked for while click()
    // is still running.
    bench.prompter.answerDialog(
        trendwindowtest::saveAs(typed, item, group, allUsers, graphModule));
    // The word template is needed because the type of window depends on the template parameter;
    // without it the compiler reads the < as a comparison.
    window->template findChild<QPushButton *>(s("saveButton"))->click();
    QVERIFY(bench.sync());
    QCOMPARE(bench.names(142), QStringList{sent});
    QCOMPARE(bench.prompter.questions().size(), 1); // no replace question

    // The server's answer is passed in by calling the slot, so the message does not depend on the
    // fake server replying.
    window->responseSaveTrendConfiguration(sent, 1);
    // The message leaves out what stands before the first underscore: "*007_Pumps" is reported as
    // "Pumps". "GRAPHMODULE 007" has no underscore and is reported whole.
    QCOMPARE(bench.prompter.messages().last(),
             (sent.contains(QLatin1Char('_')) ? sent.section(QLatin1Char('_'), 1) : sent) +
                 s(" saved succesfully"));
}

// Saving must take in a value that is still in an open editor. Otherwise the graph would be saved
// with the old limit while the user sees the new one.
template<class Window>
void checkSavesTheValueLeftInItsCell()
{
    TrendWindowBench<Window> bench{"12;1;12.LEVEL|Level|m|0|3|2"};
    const auto window = bench.openReady();
    QVERIFY(window);
    choose(*window, 0, TrendWindow::StationColumn, s("012 Gemaal Noord"));
    choose(*window, 0, TrendWindow::TrendColumn, s("Level"));
    QTRY_VERIFY(curve(*window, 1));
    QTableWidget *table = trendwindowtest::trendTable(*window);
    // The current cell is set first, because the editor is looked up below through the current
    // index.
    table->setCurrentCell(0, TrendWindow::MaxColumn);
    table->editItem(table->item(0, TrendWindow::MaxColumn));
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->currentIndex()));
    QVERIFY(editor);
    // This changes only the editor. The table item and the curve still have the old maximum when
    // saving starts.
    editor->setText(s("7"));

    bench.prompter.answerDialog(
        trendwindowtest::saveAs(s("Pumps"), s("012 Gemaal Noord"), false, false));
    // click() does not move the focus to the button, so the editor does not commit by losing it.
    // The saving itself has to close it.
    window->template findChild<QPushButton *>(s("saveButton"))->click();

    QVERIFY(bench.sync());
    QCOMPARE(bench.names(142), QStringList{s("012_Pumps")});
    // The editor must be gone, which shows that the edit was finished and not just read.
    QVERIFY(!table->indexWidget(table->currentIndex()));
    float minimum = 0;
    float maximum = 0;
    curve(*window, 1)->getMinMax(minimum, maximum);
    // The curve itself has to hold the 7, since a changed cell alone would not show that the value
    // reached the graph.
    QCOMPARE(maximum, 7.0F);
}

template <class Window>
void checkShutAfterASlideShow()
{
    TrendWindowBench<Window> bench{QByteArray()};
    // The right is lowered before the window opens, so the buttons are shut from the start.
    bench.store.user().setPrivilege(3, accesslevel::read);
    const auto window = bench.open(s("*012_Pumps"));
    // Starting and stopping without a tick is enough, because it is the stop that opens the
    // buttons again.
    window->playButton(true);
    window->playButton(false);
    // Printing needs no write right, so it must be open. This also shows that the stop did open
    // buttons, and that the others are not shut merely because nothing was restored.
    QVERIFY(window->template findChild<QPushButton *>(s("printButton"))->isEnabled());
    for (const char *button : {"saveButton", "exportButton"})
        QVERIFY2(!window->template findChild<QPushButton *>(s(button))->isEnabled(), button);
}
} // namespace

// Each test takes a flag for the window and hands over to a template, so both windows meet the
// same checks. A new shared slot has to be added to the list above, or the count in the signature
// test fails.
class tst_TrendWindow : public QObject
{
    Q_OBJECT
private slots:
    // Test mode gives both windows separate settings folders, away from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void offersEverySlotUnderItsSignature_data();
    void offersEverySlotUnderItsSignature();
    void whatTheRightsShutStaysShutAfterASlideShow_data();
    void whatTheRightsShutStaysShutAfterASlideShow();
    void decimalsOfAnyNumberStayInRange_data();
    void decimalsOfAnyNumberStayInRange();
    void theTrendCellAndItsListShowWholeNames_data();
    void theTrendCellAndItsListShowWholeNames();
    void savesUnderTheirNames_data();
    void savesUnderTheirNames();
    void savesTheValueLeftInItsCell_data();
    void savesTheValueLeftInItsCell();
};

void tst_TrendWindow::offersEverySlotUnderItsSignature_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QStringList>("ownMethods");
    // These belong to the trend module alone. The smart trend has an empty list, so there the
    // shared slots must account for the full count.
    QTest::newRow("trend module") << false
                                  << QStringList{s("markerClicked(bool)"),
                                                 s("toggleInvalidData(bool)"),
                                                 s("toggleEventBar(bool)"),
                                                 s("getTrendRefsAndInfo()"),
                                                 s("updateRulerValues(int,QString,QString)")};
    QTest::newRow("smart trend") << true << QStringList();
}

void tst_TrendWindow::offersEverySlotUnderItsSignature()
{
    QFETCH(bool, smart);
    QFETCH(QStringList, ownMethods);
    // The static meta objects are enough for looking up signatures, so no window is built.
    const QMetaObject *meta =
        smart ? &SmartTrendWidget::staticMetaObject : &TrendWidget::staticMetaObject;
    // Checks the answer slots for these message numbers. The helper returns those that are
    // missing, so a failure names them.
    QCOMPARE(missingAnswerSlots(*meta, {131, 139, 143, 215, 233, 324}), QStringList());
    // Slots called by name are found by text, and a changed parameter type would fail only at run
    // time. Normalizing puts the signature into the form in which the meta object stores it.
    for (const char *slot : sharedSlots)
        QVERIFY2(meta->indexOfSlot(QMetaObject::normalizedSignature(slot)) >= 0, slot);
    // indexOfMethod() is used here and not indexOfSlot(), so signals are found as well. qAsConst()
    // keeps the loop from detaching the shared list.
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

void tst_TrendWindow::decimalsOfAnyNumberStayInRange_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QByteArray>("decimals");
    QTest::addColumn<int>("shown");
    // The window's name is part of the row name, which keeps the names apart and tells which
    // window failed.
    for (const bool smart : {false, true}) {
        const char *kind = smart ? "smart trend" : "trend module";
        QTest::addRow("%s, plain", kind) << smart << QByteArray("3") << 3;
        // The fraction is cut off and not rounded, so 2.9 gives 2.
        QTest::addRow("%s, fraction", kind) << smart << QByteArray("2.9") << 2;
        // Too large a number ends at 6, the highest the curve shows, and one below zero ends at 0.
        QTest::addRow("%s, beyond int", kind) << smart << QByteArray("1e30") << 6;
        QTest::addRow("%s, below int", kind) << smart << QByteArray("-1e30") << 0;
        // An infinite value is not treated as a very large one: it gives 0 and not 6, the same as
        // text that is not a number.
        QTest::addRow("%s, infinite", kind) << smart << QByteArray("inf") << 0;
        QTest::addRow("%s, not a number", kind) << smart << QByteArray("nan") << 0;
    }
}

// Decimals from the server's trend list are never converted outside the int range.
void tst_TrendWindow::decimalsOfAnyNumberStayInRange()
{
    QFETCH(bool, smart);
    QFETCH(QByteArray, decimals);
    QFETCH(int, shown);
    // The flag is known only at run time while the window type must be fixed at compile time, so
    // both calls are written out.
    if (smart)
        checkDecimalsStayInRange<SmartTrendWidget>(decimals, shown);
    else
        checkDecimalsStayInRange<TrendWidget>(decimals, shown);
}

void tst_TrendWindow::theTrendCellAndItsListShowWholeNames_data()
{
    // Borrows the two rows with the flag from the slide show test. A column added there would
    // appear here too.
    whatTheRightsShutStaysShutAfterASlideShow_data();
}

void tst_TrendWindow::theTrendCellAndItsListShowWholeNames()
{
    QFETCH(bool, smart);
    if (smart)
        checkWholeTrendNames<SmartTrendWidget>();
    else
        checkWholeTrendNames<TrendWidget>();
}

void tst_TrendWindow::savesUnderTheirNames_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("allUsers");
    QTest::addColumn<bool>("graphModule");
    QTest::addColumn<QString>("sent");
    for (const bool smart : {false, true}) {
        const char *kind = smart ? "smart trend" : "trend module";
        // Only the number of the chosen station goes into the name: "007 North" and "Pumps" give
        // "007_Pumps".
        QTest::addRow("%s, personal station graph", kind)
            << smart << s("Pumps") << s("007 North") << false << false << false << s("007_Pumps");
        // Saving for all users puts a star in front, and nothing else changes.
        QTest::addRow("%s, shared station graph", kind)
            << smart << s("Pumps") << s("007 North") << false << true << false << s("*007_Pumps");
        // A group's members are parted by a bar in the dialog but by "{}" in the name that is
        // sent.
        QTest::addRow("%s, shared group graph", kind) << smart << s("Levels") << s("North|East")
                                                      << true << true << false
                                                      << s("*North{}East_Levels");
        // For a graph module the typed name "Any" is dropped and there is no star, although the
        // graph is for all users. The station number alone makes the name.
        QTest::addRow("%s, graph module", kind) << smart << s("Any") << s("007 North") << false
                                                << true << true << s("GRAPHMODULE 007");
    }
}

void tst_TrendWindow::savesUnderTheirNames()
{
    QFETCH(bool, smart);
    QFETCH(QString, typed);
    QFETCH(QString, item);
    QFETCH(bool, group);
    QFETCH(bool, allUsers);
    QFETCH(bool, graphModule);
    QFETCH(QString, sent);
    // The arguments stand in the order of the columns, and three flags follow one another, so a
    // swap would still compile.
    if (smart)
        checkSavesUnderItsName<SmartTrendWidget>(typed, item, group, allUsers, graphModule, sent);
    else
        checkSavesUnderItsName<TrendWidget>(typed, item, group, allUsers, graphModule, sent);
}

void tst_TrendWindow::savesTheValueLeftInItsCell_data()
{
    QTest::addColumn<bool>("smart");
    QTest::newRow("trend module") << false;
    QTest::newRow("smart trend") << true;
}

void tst_TrendWindow::savesTheValueLeftInItsCell()
{
    QFETCH(bool, smart);
    if (smart)
        checkSavesTheValueLeftInItsCell<SmartTrendWidget>();
    else
        checkSavesTheValueLeftInItsCell<TrendWidget>();
}

// This file has its own main() and so becomes a test program of its own. The .moc file is included
// because the test class is defined here and not in a header.
QTEST_MAIN(tst_TrendWindow)
#include "tst_trendwindow.moc"
