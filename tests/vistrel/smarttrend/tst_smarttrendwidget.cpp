// Copyright (c) Vistrel developers
// The smart trend window against a scripted server and a main window double: its modes and
// rights, the range answer and the period buttons, the trend table, saving and loading graphs,
// CSV and PDF export and the slide show.
#include "smarttrend/smarttrendwidget.h"

#include "accesslevels.h"
#include "calllog.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "rangeslider/doublerangeslider.h"
#include "scriptedprompter.h"
#include "smarttrend/smarttrendview.h"
#include "testtext.h"
#include "trend/trend.h"
#include "trend/trendwindowperiod.h"
#include "../trend/trendwindowbench.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;
using namespace trendwindowtest;

namespace {
// Each test builds its own bench, opens a trend window on it, drives that window through its
// buttons, selectors and table cells, and reads back the widgets, the chart's trends, the
// prompter's messages or the frames the server received. Tests that choose a station's trends
// connect the link first and wait until the table is enabled, because the lists arrive through the
// event loop; fixed-value rows work without a link. Answers to dialogs are queued before the
// action that asks for them. Table rows count from 0 and the view's trends from 1, so row 3 is
// trend 4.
const QDateTime windowTestNow(QDate(2024, 3, 31), QTime(14, 30)); // a Sunday
// One ";"-separated text holds a station number, its number of trends and then that many trends:
// two for station 12, one for station 13. A trend's third field comes back in the table as its
// unit (m, m3/h), and the 1.8 that ends 13.ALARM is shown behind its name, as "Alarm level[1.8]".
const QByteArray windowTrendLists(
    "12;2;12.LEVEL|Level|m|0|3|2;12.FLOW|Flow|m3/h|0|500|1;13;1;13.ALARM|Alarm level|m|0|3|2|1.8");
} // namespace

/// The smart trend window's bench.
class SmartTrendWindowBench : public TrendWindowBench<SmartTrendWidget>
{
public:
    // The lists passed here are only the starting value: a test may change trendLists before it
    // opens a window, as the test of the empty answer does.
    SmartTrendWindowBench()
        : TrendWindowBench(windowTrendLists)
    {
    }
};

namespace {
// Finds a widget at any depth below the window by object name and type; a base class will do for
// T, since the match is a qobject_cast. A wrong name or type gives null, which stops a debug build
// here instead of at the caller's first use.
template<typename T>
T *part(const QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(s(name));
    Q_ASSERT(widget);
    return widget;
}

// Sets the station by code, without a popup, so it works while the table is still disabled or the
// window is not shown. The selector is looked up anew on each call because a station choice can
// replace selectors in its own row and the rows below. A text that is not listed gives index -1,
// which clears the selector.
void chooseStation(const QWidget &window, int row, const QString &text)
{
    QComboBox *selector = selectorAt(window, row, SmartTrendWidget::StationColumn);
    selector->setCurrentIndex(selector->findText(text));
}

// The row needs its station first, since the trend selector offers the trends of that station. The
// text is the item as shown, so a trend with a limit is chosen as "Alarm level[1.8]".
void chooseTrend(const QWidget &window, int row, const QString &text)
{
    QComboBox *selector = selectorAt(window, row, SmartTrendWidget::TrendColumn);
    selector->setCurrentIndex(selector->findText(text));
}

/// Opens a selector's popup and chooses the item with the text in it, as an operator does with
/// the keyboard.
void pickFromPopup(QComboBox *selector, const QString &text)
{
    const int index = selector->findText(text);
    // A missing text gives -1, and the first item, index 0, is refused as well. The QTest macros
    // return from this helper only, which therefore has to be void; the calling test runs on after
    // a failure here.
    QVERIFY2(index > 0, qPrintable(text));
    selector->showPopup();
    QAbstractItemView *list = selector->view();
    QTRY_VERIFY(list->isVisible());
    // This only moves the highlight in the list. The Return key below makes the choice, so the
    // selector also emits the signals for a choice by the user, which setting its index by code
    // does not.
    list->setCurrentIndex(list->model()->index(index, selector->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

} // namespace

class tst_SmartTrendWidget : public QObject
{
    Q_OBJECT
private slots:
    // Points the standard paths at test locations, so that the tests leave the user's own settings
    // and data files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void modes_data();
    void modes();
    void rightsFollowTheGraphsStation();
    void aTitleTheHeaderCannotCarryIsRefusedByName();
    void anEmptyTrendListAnswerOpensTheTable();
    void rangeAnswerSetsTheSlider();
    void periodButtonsFollowTheClockAndSetting_data();
    void periodButtonsFollowTheClockAndSetting();
    void aStationChoiceFlowsDownTheEmptyRows();
    void choosingThroughThePopupsAfterTheCascade();
    void aFixedValueStartsAtItsDefaults();
    void theNinthCurveOnASideGoesToTheOther();
    void digitalInTheFirstRowTakesItsLane();
    void aDescriptionWithASeparatorIsRefused();
    void aRangeThatIsNoNumberIsRefusedByName();
    void replacingAsksFirst();
    void saveAnswersShowTheirBoxes_data();
    void saveAnswersShowTheirBoxes();
    void aLoadedGraphFillsTheRows();
    void csvExportAsksAndWritesOnlyTheChosenFile();
    void pdfExportWritesOnePage();
    void slideShowShowsEachGraphForSixTicks();
};

void tst_SmartTrendWidget::modes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); ///< of pbPrev, pbPlay, pbConfig, pbNext
    // How many 323 requests the server must have received once the window is open; the range
    // request, 138, is expected once in every mode and so has no column.
    QTest::addColumn<int>("infoRequests");
    QTest::addColumn<int>("station");
    QTest::newRow("empty") << QString() << QString() << 1 << 0;
    QTest::newRow("saved graph") << s("012_Pumps") << s("pbPrev,pbPlay,pbConfig,pbNext") << 1
                                 << 12;
    // The chart of a station graph asks for the lists as well.
    QTest::newRow("station graph with an empty list") << s("GRAPHMODULE 007") << s("pbConfig") << 2
                                                      << 0;
    QTest::newRow("mini station") << s("MINISTATION 5") << s("pbPrev,pbPlay,pbConfig,pbNext") << 1
                                  << 0;
}

// The name a window is opened with decides its mode, so each row checks the buttons, the requests
// and the station number that follow from it. Only a name that starts with a station, such as
// 012_Pumps, gives a number here (12); the other rows give 0.
void tst_SmartTrendWidget::modes()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, infoRequests);
    QFETCH(int, station);
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    const auto window = bench.open(name);
    QVERIFY(bench.sync());
    QStringList visible;
    for (const char *button : {"pbPrev", "pbPlay", "pbConfig", "pbNext"}) {
        // isHidden tells whether the button itself was hidden. isVisible would be false for all of
        // them as long as the window is not on the screen.
        if (!part<QPushButton>(*window, button)->isHidden())
            visible.append(s(button));
    }
    QCOMPARE(visible.join(QLatin1Char(',')), shown);
    QCOMPARE(bench.server.requests(323).size(), infoRequests);
    QCOMPARE(bench.server.requests(138).size(), 1);
    QCOMPARE(window->stationNumber(), station);
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    // Without a name the chart has to start on the whole current day, from 0:00:00 to 23:59:59 on
    // 31 March; the 14:30 of the test clock plays no part. The wait is needed because the chart
    // may take its period later than the window opens.
    if (name.isEmpty()) {
        QDateTime begin;
        QDateTime end;
        QTRY_VERIFY(window->view()->getPeriod(begin, end) &&
                    begin == QDateTime(windowTestNow.date(), QTime(0, 0)));
        QCOMPARE(end, QDateTime(windowTestNow.date(), QTime(23, 59, 59)));
    }
}

// Both windows show the same graph and share one store. The second is opened after the privilege
// is lowered to read, so the difference in its buttons comes from the right alone.
void tst_SmartTrendWidget::rightsFollowTheGraphsStation()
{
    SmartTrendWindowBench bench;
    const auto writer = bench.open(s("*012_Pumps"));
    QVERIFY(part<QPushButton>(*writer, "saveButton")->isEnabled());
    QVERIFY(part<QPushButton>(*writer, "exportButton")->isEnabled());
    QVERIFY(part<QPushButton>(*writer, "pbConfig")->isEnabled());
    QCOMPARE(part<QPushButton>(*writer, "pbTitle")->toolTip(), s("Click to change title"));

    bench.store.user().setPrivilege(3, accesslevel::read);
    const auto reader = bench.open(s("*012_Pumps"));
    QVERIFY(!part<QPushButton>(*reader, "saveButton")->isEnabled());
    QVERIFY(!part<QPushButton>(*reader, "exportButton")->isEnabled());
    QVERIFY(!part<QPushButton>(*reader, "pbConfig")->isEnabled());
    QCOMPARE(part<QPushButton>(*reader, "pbTitle")->toolTip(), QString());
    // The title button does nothing without the right.
    part<QPushButton>(*reader, "pbTitle")->click();
    // With the right, a click on the title asks for a text through the prompter, so an empty list
    // of questions proves that the click stopped before asking.
    QVERIFY(bench.prompter.questions().isEmpty());
}

/// The title goes into the configuration header, which ";" and "|" separate: it is refused by
/// name and the old one stays, where it used to be changed without a word.
void tst_SmartTrendWidget::aTitleTheHeaderCannotCarryIsRefusedByName()
{
    SmartTrendWindowBench bench;
    const auto window = bench.open(s("*012_Pumps"));
    auto *title = part<QPushButton>(*window, "pbTitle");
    const QString before = title->text();
    for (const char *refused : {"Pompen; nacht", "Pompen|Noord"}) {
        bench.prompter.answerText(s(refused));
        title->click();
        QCOMPARE(title->text(), before);
    }
    // The list is compared as a whole: one message for each refused title, in order, naming the
    // character that was found.
    QCOMPARE(bench.prompter.messages(), (QStringList{s("Graph title: it may not hold \";\""),
                                                     s("Graph title: it may not hold \"|\"")}));
    // A comma, brackets and an accented letter are no separators, so this title must pass
    // unchanged.
    bench.prompter.answerText(s("Pompen, nacht (René)"));
    title->click();
    QCOMPARE(title->text(), s("Pompen, nacht (René)"));
}

void tst_SmartTrendWidget::anEmptyTrendListAnswerOpensTheTable()
{
    SmartTrendWindowBench bench;
    bench.trendLists.clear();
    QVERIFY(bench.connectLink());
    const auto window = bench.open(QString());
    // No events have run since the window opened, so the answer cannot have been handled yet and
    // the table must still be closed. The wait on the next line lets the answer in; without trends
    // in it the table has to open all the same.
    QVERIFY(!part<QTableWidget>(*window, "tableWidget")->isEnabled());
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
}

void tst_SmartTrendWidget::rangeAnswerSetsTheSlider()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    // The answer has to be in place before the window opens, because opening it sends request 138.
    // The reply repeats the reference from the request, followed by the first and last moment as
    // yyyyMMddHHmmss.
    bench.server.respondTo(138, [](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(139, request.reader().readInt16(),
                                                    s("20210601000000"), s("20240320080000"))};
    });
    const auto window = bench.open(QString());
    QTRY_COMPARE(part<QDateEdit>(*window, "deRangeStart")->date(), QDate(2023, 3, 1));
    // The slider counts days from its own start, 1 March 2023, and not from the June 2021 of the
    // answer. To 20 March 2024 that is 366 days for the year with 29 February in it plus 19, so
    // the maximum is 385.
    QCOMPARE(window->rangeSlider()->maximum(), double(QDate(2023, 3, 1).daysTo(QDate(2024, 3, 20))));
    QCOMPARE(part<QLabel>(*window, "rangeEnd")->text(), s("March-2024"));
    QCOMPARE(window->period().rangeEnd(), QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
}

void tst_SmartTrendWidget::periodButtonsFollowTheClockAndSetting_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    // February has no 31st, so a month back ends on its last day, the 29th in this leap year. The
    // begin is at 0:00:00 and the end at the last second of today.
    QTest::newRow("month back from 31 March") << s("monthButton") << false
                                              << QDateTime(QDate(2024, 2, 29), QTime(0, 0))
                                              << QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
    // 31 March is the last day of the week that began on Monday the 25th. With weeks that begin on
    // Sunday the period would start on the 31st itself.
    QTest::newRow("calendar week on a Sunday") << s("weekButton") << true
                                               << QDateTime(QDate(2024, 3, 25), QTime(0, 0))
                                               << QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
}

void tst_SmartTrendWidget::periodButtonsFollowTheClockAndSetting()
{
    QFETCH(QString, button);
    QFETCH(bool, moving);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    SmartTrendWindowBench bench;
    const auto window = bench.open(QString(), moving);
    part<QPushButton>(*window, button.toLatin1().constData())->click();
    QTRY_COMPARE(part<QDateTimeEdit>(*window, "beginDate")->date(), begin.date());
    QCOMPARE(part<QDateTimeEdit>(*window, "endDate")->date(), end.date());
    QDateTime shownBegin;
    QDateTime shownEnd;
    // The date fields are compared by date only; the chart's period is compared to the second, so
    // a begin that kept the time of the clock would fail here.
    QTRY_VERIFY(window->view()->getPeriod(shownBegin, shownEnd) && shownBegin == begin);
    QCOMPARE(shownEnd, end);
}

void tst_SmartTrendWidget::aStationChoiceFlowsDownTheEmptyRows()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    const auto window = bench.open(QString());
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    // Row 5 is filled before row 2, so that the flow from row 2 meets a row in use. Row 6, empty
    // behind it, shows that the flow ends there and does not jump over it; rows 0 and 1 show that
    // it never goes up.
    chooseStation(*window, 5, s("[FIXED VALUE]"));
    chooseStation(*window, 2, s("012 Gemaal Noord"));
    QStringList stations;
    for (int row = 0; row < SmartTrendWidget::maxTrends; ++row)
        stations.append(selectorAt(*window, row, 0)->currentText());
    // Rows 3 and 4 follow; the fixed-value row stops the flow.
    QCOMPARE(stations.mid(0, 7), (QStringList{QString(), QString(), s("012 Gemaal Noord"),
                                              s("012 Gemaal Noord"), s("012 Gemaal Noord"),
                                              s("[FIXED VALUE]"), QString()}));
    // A row with a chosen trend stops it as well.
    chooseTrend(*window, 3, s("Flow"));
    QVERIFY(window->view()->hasTrend(4));
    chooseStation(*window, 2, s("013 Gemaal Zuid"));
    QCOMPARE(selectorAt(*window, 3, 0)->currentText(), s("012 Gemaal Noord"));
    QCOMPARE(window->trendText(4), s("Flow"));
    // The trend selector lists the station's trends and completes typed text in any case.
    QComboBox *trends = selectorAt(*window, 2, 1);
    QCOMPARE(trends->itemText(1), s("Alarm level[1.8]"));
    QCOMPARE(trends->completer()->caseSensitivity(), Qt::CaseInsensitive);
}

// Drives the selectors through real popups, as the user's choice and the replacing of selectors
// meet there: a station choice renews selectors in the rows it reaches, possibly while one of them
// is open. Each step therefore looks its selector up again, except for the one that is kept on
// purpose to see what becomes of it.
void tst_SmartTrendWidget::choosingThroughThePopupsAfterTheCascade()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    const auto window = bench.open(QString());
    // Popups need a window on the screen; the trend window is a child of the main window.
    bench.mainWindow.resize(900, 700);
    bench.mainWindow.show();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.mainWindow));
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    pickFromPopup(selectorAt(*window, 0, SmartTrendWidget::StationColumn), s("012 Gemaal Noord"));
    QCOMPARE(selectorAt(*window, 1, SmartTrendWidget::StationColumn)->currentText(),
             s("012 Gemaal Noord"));
    // The selectors the cascade replaced are gone by the time the operator clicks again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pickFromPopup(selectorAt(*window, 1, SmartTrendWidget::TrendColumn), s("Flow"));
    QTRY_VERIFY(window->view()->hasTrend(2));
    QCOMPARE(window->trendText(2), s("Flow"));
    pickFromPopup(selectorAt(*window, 0, SmartTrendWidget::TrendColumn), s("Level"));
    QTRY_VERIFY(window->view()->hasTrend(1));
    // Another station for row 1: its old selector, still open in the operator's hand, is taken
    // out of the row at once and no longer drives it.
    QPointer<QComboBox> replaced = selectorAt(*window, 1, SmartTrendWidget::TrendColumn);
    replaced->showPopup();
    chooseStation(*window, 1, s("013 Gemaal Zuid"));
    // Two outcomes are good: the old selector is deleted already, which makes the QPointer null,
    // or it still waits for its deletion but is hidden with its popup closed.
    QVERIFY(!replaced || (replaced->isHidden() && !replaced->view()->isVisible()));
    if (replaced)
        replaced->setCurrentIndex(replaced->findText(s("Level")));
    // The station change removed Flow from row 1, and choosing Level in the old selector must not
    // bring a trend back.
    QVERIFY(!window->view()->hasTrend(2));
    pickFromPopup(selectorAt(*window, 1, SmartTrendWidget::TrendColumn), s("Alarm level[1.8]"));
    QVERIFY(bench.sync());
    QCOMPARE(window->trendText(2), s("Alarm level[1.8]"));
    // Row 0 is above the changed row and keeps its own trend through all of this.
    QCOMPARE(window->trendText(1), s("Level"));
}

// Needs no link, because a fixed value is no trend of a station. Choosing it must fill the row and
// add a line to the chart at once: value 0.0 between -1.0 and 2.0, autoscaled, on the left axis
// and in the first row's red.
void tst_SmartTrendWidget::aFixedValueStartsAtItsDefaults()
{
    SmartTrendWindowBench bench;
    const auto window = bench.open(QString());
    chooseStation(*window, 0, s("[FIXED VALUE]"));
    QCOMPARE(cellAt(*window, 0, 1), s("0.0"));
    QCOMPARE(cellAt(*window, 0, 3), s("-1.0"));
    QCOMPARE(cellAt(*window, 0, 4), s("2.0"));
    QVERIFY(checkedAt(*window, 0, SmartTrendWidget::AutoScaleColumn));
    QVERIFY(checkedAt(*window, 0, SmartTrendWidget::LeftColumn));
    Trend *line = window->view()->trend(1);
    QVERIFY(line);
    QCOMPARE(line->kind(), 1);
    QCOMPARE(line->color(), QColor(255, 0, 0));
    // Row 7's colour is grey, so that its line shows on the white chart.
    QCOMPARE(SmartTrendWidget::defaultColor(7), QColor(128, 128, 128));
}

void tst_SmartTrendWidget::theNinthCurveOnASideGoesToTheOther()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    const auto window = bench.open(QString());
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    chooseStation(*window, 0, s("012 Gemaal Noord"));
    // One station choice in row 0 has filled the rows below it, so only the trends remain to be
    // chosen. The first eight, rows 0 to 7, fit on the left; row 8 holds the ninth and moves to
    // the right.
    for (int row = 0; row < 9; ++row)
        chooseTrend(*window, row, s("Level"));
    for (int row = 0; row < 8; ++row)
        QVERIFY(checkedAt(*window, row, SmartTrendWidget::LeftColumn));
    QVERIFY(!checkedAt(*window, 8, SmartTrendWidget::LeftColumn));
    QVERIFY(checkedAt(*window, 8, SmartTrendWidget::RightColumn));
    // Both start at the opposite of what is expected, so a call that leaves them untouched fails
    // the test.
    bool left = true;
    bool right = false;
    QVERIFY(window->view()->trendAxisSides(9, left, right));
    QVERIFY(!left && right);
    QCOMPARE(cellAt(*window, 8, SmartTrendWidget::UnitColumn), s("m"));
}

void tst_SmartTrendWidget::digitalInTheFirstRowTakesItsLane()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    const auto window = bench.open(QString());
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    chooseStation(*window, 0, s("012 Gemaal Noord"));
    chooseTrend(*window, 0, s("Level"));
    auto *table = part<QTableWidget>(*window, "tableWidget");
    table->item(0, SmartTrendWidget::DigitalColumn)->setCheckState(Qt::Checked);
    // The axis now spans 26.2, from -24.60 to 1.60. A 0 lies 24.6 / 26.2, about 94 %, of the way
    // up and a 1 about 98 %, so the digital signal takes a narrow strip near the top.
    QCOMPARE(cellAt(*window, 0, 3), s("-24.60"));
    QCOMPARE(cellAt(*window, 0, 4), s("1.60"));
    QVERIFY(!checkedAt(*window, 0, SmartTrendWidget::AutoScaleColumn));
    QVERIFY(window->view()->trend(1)->digital);
    // AutoScale again turns digital off.
    table->item(0, SmartTrendWidget::AutoScaleColumn)->setCheckState(Qt::Checked);
    QVERIFY(!checkedAt(*window, 0, SmartTrendWidget::DigitalColumn));
    QVERIFY(!window->view()->trend(1)->digital);
    // Editing a limit turns autoscale off.
    table->item(0, SmartTrendWidget::MaxColumn)->setText(s("5"));
    QVERIFY(!checkedAt(*window, 0, SmartTrendWidget::AutoScaleColumn));
}

void tst_SmartTrendWidget::aDescriptionWithASeparatorIsRefused()
{
    SmartTrendWindowBench bench;
    const auto window = bench.open(QString());
    chooseStation(*window, 0, s("[FIXED VALUE]"));
    auto *table = part<QTableWidget>(*window, "tableWidget");
    // A valid text goes first, so that there is an old description to return to. After the refusal
    // the cell and the chart's line must both hold it, or the table would show something other
    // than the chart.
    table->item(0, SmartTrendWidget::DescriptionColumn)->setText(s("Alarm"));
    QCOMPARE(window->view()->trend(1)->description(), s("Alarm"));
    table->item(0, SmartTrendWidget::DescriptionColumn)->setText(s("High;Low"));
    QCOMPARE(cellAt(*window, 0, SmartTrendWidget::DescriptionColumn), s("Alarm"));
    QCOMPARE(window->view()->trend(1)->description(), s("Alarm"));
    QCOMPARE(bench.prompter.messages(), QStringList{s("Value description: it may not hold \";\"")});
}

void tst_SmartTrendWidget::aRangeThatIsNoNumberIsRefusedByName()
{
    SmartTrendWindowBench bench;
    const auto window = bench.open(QString());
    chooseStation(*window, 0, s("[FIXED VALUE]"));
    auto *table = part<QTableWidget>(*window, "tableWidget");
    table->item(0, SmartTrendWidget::MaxColumn)->setText(s("2,5,0"));
    QCOMPARE(bench.prompter.messages(), QStringList{s("Max. Y-axis: \"2,5,0\" is not a number")});
    // The cell falls back to the limit in force, written here with two decimals, where a new fixed
    // value starts as 2.0.
    QCOMPARE(cellAt(*window, 0, SmartTrendWidget::MaxColumn), s("2.00"));
    table->item(0, SmartTrendWidget::MaxColumn)->setText(s("3"));
    double min = 0;
    double max = 0;
    window->view()->trendMinMax(1, min, max);
    QCOMPARE(max, 3.0);
    // Still one message: neither putting the old limit back into the cell nor the valid 3 may
    // raise another.
    QCOMPARE(bench.prompter.messages().size(), 1);
}

void tst_SmartTrendWidget::replacingAsksFirst()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    // The store must know the name beforehand, since a known name is what makes save ask. Name
    // Pumps and station 007 North together make up *007_Pumps.
    bench.store.trendConfigurations().add(s("*007_Pumps"));
    const auto window = bench.open(QString());
    bench.prompter.answerDialog(saveAs(s("Pumps"), s("007 North"), false, true));
    // Both answers are queued before save, which shows its dialogs one after the other: first the
    // name, then the question about replacing.
    bench.prompter.answerDialog(QMessageBox::No);
    window->save();
    QCOMPARE(bench.prompter.messages(), QStringList{s("Are you sure you want to replace Pumps?")});
    bench.prompter.answerDialog(saveAs(s("Pumps"), s("007 North"), false, true));
    bench.prompter.answerDialog(QMessageBox::Yes);
    window->save();
    QVERIFY(bench.sync());
    // One 142 request after two calls of save: the No sent nothing, and only the Yes reached the
    // server.
    QCOMPARE(bench.names(142), QStringList{s("*007_Pumps")});
}

void tst_SmartTrendWidget::saveAnswersShowTheirBoxes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << s("Pumps saved succesfully");
    QTest::newRow("0") << 0 << s("General error while saving Pumps");
    QTest::newRow("-99") << -99 << s("No connection with Redundant server while saving Pumps");
    QTest::newRow("-5") << -5 << s("User error while saving Pumps");
}

// Hands the status straight to the window, so no link is needed. Each status has its own text, and
// only one above 0 counts as saved: 0 and the negative ones must leave the title and the list of
// graphs as they were.
void tst_SmartTrendWidget::saveAnswersShowTheirBoxes()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    SmartTrendWindowBench bench;
    auto *window =
        new SmartTrendWidget(bench.client, &bench.store, QString(), true, &bench.mainWindow);
    window->responseSaveTrendConfiguration(s("*007_Pumps"), qint16(status));
    QCOMPARE(bench.prompter.messages(), QStringList{text});
    QCOMPARE(bench.prompter.questions().first().title, s("Vistrel"));
    // Only a saved graph renames the window and is recorded.
    QCOMPARE(bench.mainWindow.windowTitle(), status > 0 ? s("Trends - 007 North [Pumps]") : QString());
    QCOMPARE(bench.store.trendConfigurations().contains(s("*007_Pumps")), status > 0);
}

void tst_SmartTrendWidget::aLoadedGraphFillsTheRows()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    QByteArray saved;
    qint16 compression = 0;
    {
        // The first window only serves to make a real configuration. Its bytes are taken from the
        // 142 request and played back to a second window, so the test follows the format the
        // window writes and holds no copy of it. Row 0 stays empty to show that rows return to
        // their own places.
        const auto window = bench.open(QString());
        QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
        chooseStation(*window, 1, s("012 Gemaal Noord"));
        chooseTrend(*window, 1, s("Flow"));
        chooseStation(*window, 2, s("[FIXED VALUE]"));
        bench.prompter.answerDialog(saveAs(s("Pumps"), s("012 Gemaal Noord"), false, true));
        window->save();
        QVERIFY(bench.sync());
        wire::FrameReader reader = bench.server.requests(142).value(0).reader();
        reader.readInt16();
        reader.readString();
        compression = reader.readInt16();
        saved = reader.readByteArray();
    }
    bench.server.respondTo(144, [&saved, compression](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        // Read in a statement of its own, because the order in which function arguments are
        // evaluated is not fixed and the reference comes before the name in the request.
        const qint16 reference = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(131, reference, compression, reader.readString(), saved)};
    });
    auto *window = new SmartTrendWidget(bench.client, &bench.store, s("*012_Pumps"), true,
                                        &bench.mainWindow);
    QTRY_COMPARE(selectorAt(*window, 1, 0)->currentText(), s("012 Gemaal Noord"));
    QTRY_COMPARE(window->trendText(2), s("Flow"));
    QCOMPARE(cellAt(*window, 1, SmartTrendWidget::UnitColumn), s("m3/h"));
    QCOMPARE(selectorAt(*window, 2, 0)->currentText(), s("[FIXED VALUE]"));
    QCOMPARE(bench.mainWindow.windowTitle(), s("Trends - 012 Gemaal Noord [Pumps]"));
    QCOMPARE(bench.names(144), QStringList{s("*012_Pumps")});
}

void tst_SmartTrendWidget::csvExportAsksAndWritesOnlyTheChosenFile()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    QTemporaryDir folder;
    const QString chosen = QDir(folder.path()).filePath(s("levels.csv"));
    const QString other = QDir(folder.path()).filePath(s("other.csv"));
    const auto window = bench.open(QString());
    QTRY_VERIFY(part<QTableWidget>(*window, "tableWidget")->isEnabled());
    chooseStation(*window, 0, s("012 Gemaal Noord"));
    chooseTrend(*window, 0, s("Level"));
    QVERIFY(bench.sync());
    std::optional<wire::FrameReader> reader = exportCsv(bench, *window, chosen);
    QVERIFY(reader);
    // The reader hands out the fields in the order they were sent, so these three reads cannot
    // change places: the trends, then the begin and the end of the period on the chart.
    QCOMPARE(reader->readByteArray(), QByteArray("&012 Gemaal Noord - Level|m|12.LEVEL"));
    QDateTime begin;
    QDateTime end;
    window->view()->getPeriod(begin, end);
    QCOMPARE(reader->readString(), begin.toString(s("yyyyMMddHHmmss")));
    QCOMPARE(reader->readString(), end.toString(s("yyyyMMddHHmmss")));
    QVERIFY(bench.log.contains(s("init:Requesting CSV export:20")));
    QVERIFY(writesOnlyTheChosenFile(bench, *window, chosen, other));
}

void tst_SmartTrendWidget::pdfExportWritesOnePage()
{
    SmartTrendWindowBench bench;
    QTemporaryDir folder;
    // The name ends in .txt on purpose of the check: the PDF must be written to exactly the chosen
    // path, whatever its suffix.
    const QString path = QDir(folder.path()).filePath(s("levels.txt"));
    const auto window = bench.open(QString());
    chooseStation(*window, 0, s("[FIXED VALUE]"));
    bench.prompter.answerPath(path);
    window->exportTrend();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The line end keeps the page tree's own "/Type /Pages" out of the count.
    QCOMPARE(pdf.count("/Type /Page\n"), 1);

    // A file that cannot be written says so.
    bench.prompter.answerPath(QDir(folder.path()).filePath(s("missing/levels.pdf")));
    window->exportTrend();
    QCOMPARE(bench.prompter.messages().size(), 1);
}

void tst_SmartTrendWidget::slideShowShowsEachGraphForSixTicks()
{
    SmartTrendWindowBench bench;
    QVERIFY(bench.connectLink());
    bench.store.trendConfigurations().add({s("*007_Levels"), s("*007_Pumps"), s("*012_Other")});
    const auto window = bench.open(s("*007_Levels"));
    // Only the graphs of station 007 take part, so *012_Other is left out. The default trend heads
    // the list although the test adds no graph of that name.
    QCOMPARE(window->graphList(),
             (QStringList{s("*007_Default trend"), s("*007_Levels"), s("*007_Pumps")}));
    QVERIFY(bench.sync());
    QTRY_COMPARE(bench.names(144), QStringList{s("*007_Levels")});
    {
        // Ticks come from the test, not from the timer.
        auto *play = part<QPushButton>(*window, "pbPlay");
        const QSignalBlocker blocker(play);
        play->setChecked(true);
    }
    // Three graphs of six ticks each make 18. The show starts at the open graph, not at the head
    // of the list, and goes on to the default trend after the last one.
    for (int tick = 0; tick < 18; ++tick) {
        window->graphSlideShow();
        QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
        // Every sixth tick (5, 11 and 17) moves on to the next graph, so the name is not checked
        // there. On the others tick / 6 picks the graph: tick 8 gives 1, *007_Pumps.
        if (tick % 6 != 5)
            QCOMPARE(window->trendName(),
                     (QStringList{s("*007_Levels"), s("*007_Pumps"),
                                  s("*007_Default trend")})[tick / 6]);
    }
    QVERIFY(bench.sync());
    // The fourth request comes from tick 17, which brings the show back to the graph it began
    // with.
    QCOMPARE(bench.names(144), (QStringList{s("*007_Levels"), s("*007_Pumps"),
                                            s("*007_Default trend"), s("*007_Levels")}));
}

QTEST_MAIN(tst_SmartTrendWidget)
#include "tst_smarttrendwidget.moc"
