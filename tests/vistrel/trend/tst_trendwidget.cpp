// Copyright (c) Vistrel developers
// The trend module window against a scripted server and a main window double: its modes
// and rights, the trend lists, the table, the legend markers, saving, loading and export.
#include "trend/trendwidget.h"

#include "accesslevels.h"
#include "calllog.h"
#include "keytyping.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trend/clickablelabel.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trendwindowbench.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace trendwindowtest;

namespace {
// Only the date of this moment is used in the shown tests: a new graph is expected to run from
// 00:00:00 to 23:59:59 on 31 March 2024. It has to name the same day as the clock the window
// reads, or that comparison fails.
const QDateTime moduleTestNow(QDate(2024, 3, 31), QTime(14, 30));
// The answer gives, per station, its number, the count of entries and then the entries, parted by
// semicolons. Here station 12 has three entries and station 7 has one. An entry holds reference,
// name, unit, minimum, maximum and decimals, parted by bars. The alarm entry has a seventh field,
// 1.8, and with it the window draws a fixed line instead of a measured curve and lists the entry
// as "Alarm level[1.8]".
const QByteArray moduleTrendLists("12;3;12.LEVEL|Level|m|0|3|2;12.FLOW|Flow|m3/h|0|500|1;"
                                  "12.ALARM|Alarm level|m|0|3|2|1.8;7;1;T1|Level|m|0|5|2");
} // namespace

/// The trend module window's bench.
class TrendModuleBench : public TrendWindowBench<TrendWidget>
{
public:
    // These lists are only the default. A test that needs others assigns bench.trendLists before
    // it connects or opens the window.
    TrendModuleBench()
        : TrendWindowBench(moduleTrendLists)
    {
    }
};

namespace {
// Picks by the text shown, so a test does not depend on the order of the entries. A failed
// QVERIFY2 leaves only this helper: the test is marked as failed, but the calling test goes on
// with the row unchanged. The selector signals a new index only when it differs from the current
// one, so picking the entry already shown starts nothing.
void pickInRow(const QWidget &window, int row, int column, const QString &text)
{
    QComboBox *selector = selectorAt(window, row, column);
    QVERIFY2(selector && selector->findText(text) >= 0, qPrintable(text));
    selector->setCurrentIndex(selector->findText(text));
}

// Changing the check state of the item makes the table report a changed cell, as a click in the
// box would. Setting the state it already has reports nothing.
void setModuleCheck(const QWidget &window, int row, int column, bool checked)
{
    trendTable(window)->item(row, column)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

/// Where a marker lies in the legend grid, (-1, -1) when it is not there.
QPoint gridPlace(const TrendWidget &window, int nr)
{
    // The grid is looked up by its object name in the form, so renaming it there breaks this
    // helper.
    const auto *grid = window.findChild<QGridLayout *>(s("gridLayout"));
    const int index = grid->indexOf(window.markers().value(nr));
    if (index < 0)
        return {-1, -1};
    // getItemPosition() fills all four values. The spans are fetched because the call demands them
    // and are not used.
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The point is (column, row), x before y. The fifth marker, first in the second row, is
    // therefore at (0, 1).
    return {column, row};
}
} // namespace

// Each test builds its own bench and opens its own window, so tests can run alone or in another
// order. Row is counted from 0 and curve number from 1 throughout: row 0 belongs to trendByNr(1)
// and marker 1.
class tst_TrendWidget : public QObject
{
    Q_OBJECT
private slots:
    // In test mode QStandardPaths answers with separate test folders, which keeps settings written
    // by the windows out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theFormsIconsAreThere();
    void modesAndRights_data();
    void modesAndRights();
    void theTrendListsComeBeforeTheGraph();
    void aStationChoiceFlowsDownAndEachAxisTakesFour();
    void digitalWithAutoScaleTakesItsLane();
    void theLongerEntryWinsForReferencesEndingAlike();
    void fixedValuesAndTheirDescriptions();
    void theAutoScaleLeavesACellBeingTypedIn();
    void aRangeOrValueThatIsNoNumberIsRefusedByName();
    void typedRangesReadAsInEveryField_data();
    void typedRangesReadAsInEveryField();
    void markersLieFourToAGridRow();
    void aMarkerClickHidesItsCurve();
    void rulerValuesShowOnlyWithTheRuler();
    void aLoadedGraphRebuildsTheRows();
    void csvExportSendsTheRecordsAndWritesOnlyTheChosenFile();
    void slideShowStepsThroughTheGraphs();
};

// The icons come with the trend library, not with the smart trend window's.
void tst_TrendWidget::theFormsIconsAreThere()
{
    TrendModuleBench bench;
    const auto window = bench.open(QString());
    for (const char *button : {"pbPlay", "rulerButton", "pbGraphLockX", "pbGraphLockY", "pbZoomIn",
                               "pbZoomOut", "dayButton", "saveButton"}) {
        // The pixmap is tested and not the icon, because a QIcon made from a file name that does
        // not exist is itself not null. Only drawing it shows that the picture is missing.
        const QIcon icon = window->findChild<QPushButton *>(s(button))->icon();
        QVERIFY2(!icon.pixmap(16, 16).isNull(), button);
    }
}

void tst_TrendWidget::modesAndRights_data()
{
    // An empty name opens a new graph. Any other name is passed to the window as it stands, and
    // its form decides the mode.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); ///< of pbPrev, pbPlay, pbConfig, pbNext
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("listRequests");
    // A new graph has nothing to step through, so the four buttons are hidden and the station is
    // 0.
    QTest::newRow("new graph") << QString() << QString() << 0 << 1;
    // The digits before the underscore give the station: "007_PumpA" belongs to station 7.
    QTest::newRow("saved graph") << s("007_PumpA") << s("pbPrev,pbPlay,pbConfig,pbNext") << 7 << 1;
    // A leading star is passed over before the number is read, so "*012_oper" gives 12.
    QTest::newRow("shared") << s("*012_oper") << s("pbPrev,pbPlay,pbConfig,pbNext") << 12 << 1;
    // With nothing before the underscore there is no station, and the number is 0, while the
    // buttons still show.
    QTest::newRow("no prefix") << s("_oper") << s("pbPrev,pbPlay,pbConfig,pbNext") << 0 << 1;
    // A group joins its members with "{}". That prefix is no number, so the graph counts as
    // station 0.
    QTest::newRow("group") << s("North{}West_oper") << s("pbPrev,pbPlay,pbConfig,pbNext") << 0
                           << 1;
    // The star alone leaves an empty prefix, which ends up the same as "_oper".
    QTest::newRow("star only") << s("*_oper") << s("pbPrev,pbPlay,pbConfig,pbNext") << 0 << 1;
    // The station's list is empty, so the window asks.
    QTest::newRow("station graph") << s("GRAPHMODULE 012") << QString() << 0 << 1;
    // A mini station can be stepped through but neither played nor configured. The 5 in its name
    // does not become the window's station number.
    QTest::newRow("mini station") << s("MINISTATION 5") << s("pbPrev,pbNext") << 0 << 1;
}

void tst_TrendWidget::modesAndRights()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, station);
    QFETCH(int, listRequests);
    TrendModuleBench bench;
    // The link has to stand before the window opens, since the test counts the requests that
    // opening sends.
    QVERIFY(bench.connectLink());
    const auto window = bench.open(name);
    // Requests travel over the link, so the counts below wait for this.
    QVERIFY(bench.sync());
    QStringList visible;
    for (const char *button : {"pbPrev", "pbPlay", "pbConfig", "pbNext"}) {
        // isHidden() speaks of the button itself. isVisible() would also be false whenever the
        // window around it is not shown.
        if (!window->findChild<QPushButton *>(s(button))->isHidden())
            visible.append(s(button));
    }
    QCOMPARE(visible.join(QLatin1Char(',')), shown);
    QCOMPARE(window->stationNumber(), station);
    // Both counts are taken before the second window opens below, so they hold the requests of one
    // window only.
    QCOMPARE(bench.server.requests(138).size(), 1);
    QCOMPARE(bench.listRequests(window->widgetRef()), listRequests);
    // Only a new graph is given a range here, the whole current day. The begin time is waited for;
    // once it is right, the end is compared at once.
    if (name.isEmpty()) {
        QTRY_COMPARE(window->trendArea()->beginTime(), QDateTime(moduleTestNow.date(), QTime(0, 0)));
        QCOMPARE(window->trendArea()->endTime(), QDateTime(moduleTestNow.date(), QTime(23, 59, 59)));
    }

    // Without the trend write right for the graph's station, nothing can be changed.
    bench.store.user().setPrivilege(3, accesslevel::read);
    // The right is taken away first and a second window opened after it, so this checks what a
    // window does with the rights it finds on opening.
    const auto reader = bench.open(name);
    for (const char *button : {"saveButton", "exportButton", "pbTitle"})
        QVERIFY2(!reader->findChild<QPushButton *>(s(button))->isEnabled(), button);
    // The title button loses its tool tip along with its function, so nothing invites the reader
    // to edit the title.
    QCOMPARE(reader->findChild<QPushButton *>(s("pbTitle"))->toolTip(), QString());
}

void tst_TrendWidget::theTrendListsComeBeforeTheGraph()
{
    TrendModuleBench bench;
    // Station 12 gets two entries, and station 13 is named with a count of 0.
    bench.trendLists = "12;2;a|b;c|d;13;0";
    // Station 13 starts with an old entry. The 0 in the answer has to clear it; merely skipping
    // the station would leave "old|x" in place.
    bench.store.station(s("13")).appendToSecondList(s("old|x"));
    QVERIFY(bench.connectLink());
    const auto window = bench.open(s("012_Pumps"));
    // This is checked straight after opening, before the test waits for anything. The table stays
    // shut until the lists are in, since its selectors are filled from them.
    QVERIFY(!trendTable(*window)->isEnabled());
    QTRY_VERIFY(trendTable(*window)->isEnabled());
    // The store keeps each entry whole, with its bars.
    QCOMPARE(bench.store.station(s("12")).secondList(), (QStringList{s("a|b"), s("c|d")}));
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList());
    // Message 144 carries the name of the graph to load. It is waited for, because it may reach
    // the server after the table opens.
    QTRY_COMPARE(bench.names(144), QStringList{s("012_Pumps")});
}

void tst_TrendWidget::aStationChoiceFlowsDownAndEachAxisTakesFour()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    // The fixed value is set in row 5 before row 0 gets its station, so that it is already there
    // to stop the flow.
    pickInRow(*window, 5, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    pickInRow(*window, 0, TrendWidget::StationColumn, s("012 Gemaal Noord"));
    QStringList stations;
    // Seven rows are read to see both sides of the stop: rows 0 to 4 take the station, row 5 keeps
    // its fixed value and row 6 stays empty.
    for (int row = 0; row < 7; ++row)
        stations.append(selectorAt(*window, row, 0)->currentText());
    // The fixed-value row stops the flow.
    QCOMPARE(stations, (QStringList{s("012 Gemaal Noord"), s("012 Gemaal Noord"),
                                    s("012 Gemaal Noord"), s("012 Gemaal Noord"),
                                    s("012 Gemaal Noord"), s("[FIXED VALUE]"), QString()}));
    // A station that flowed into a row does not make a curve. Row 1 has none until a trend is
    // chosen for it.
    QVERIFY(!window->trendArea()->trendByNr(2));

    // The fixed-value line took the first place on the left; three more curves fill that axis.
    for (int row = 0; row < 5; ++row)
        pickInRow(*window, row, TrendWidget::TrendColumn, s("Level"));
    // The fixed line and rows 0 to 2 make four. Rows 3 and 4 therefore go to the right axis, which
    // the checks below show for row 3.
    QCOMPARE(window->trendArea()->leftAxisTrendCount(), 4);
    QVERIFY(checkedAt(*window, 2, TrendWidget::LeftColumn));
    QVERIFY(checkedAt(*window, 3, TrendWidget::RightColumn));
    QVERIFY(!checkedAt(*window, 3, TrendWidget::LeftColumn));
    // The unit comes from the list entry for "Level".
    QCOMPARE(cellAt(*window, 3, TrendWidget::UnitColumn), s("m"));
    // A fifth on the left is refused without a word.
    setModuleCheck(*window, 3, TrendWidget::LeftColumn, true);
    QVERIFY(!checkedAt(*window, 3, TrendWidget::LeftColumn));
    // Not only the box but the curve itself has to stay on the right. Row 3 holds curve 4.
    QVERIFY(window->trendArea()->trendByNr(4)->showRight);
    QVERIFY(bench.prompter.questions().isEmpty());
    // A row with a chosen trend stops a later flow.
    pickInRow(*window, 0, TrendWidget::StationColumn, s("007 North"));
    QCOMPARE(selectorAt(*window, 1, 0)->currentText(), s("012 Gemaal Noord"));
    // A new station in row 0 drops the trend chosen there, so curve 1 and its marker go, while the
    // neighbour's marker 2 remains.
    QVERIFY(!window->trendArea()->trendByNr(1));
    QVERIFY(!window->markers().contains(1));
    QVERIFY(window->markers().contains(2));
}

void tst_TrendWidget::digitalWithAutoScaleTakesItsLane()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("012 Gemaal Noord"));
    pickInRow(*window, 0, TrendWidget::TrendColumn, s("Level"));
    // The digital box is checked while the row still autoscales, so the range is computed at once
    // and shown in the cells.
    setModuleCheck(*window, 0, TrendWidget::DigitalColumn, true);
    // Lane 1 of 16 with a gap of 0.6.
    QCOMPARE(cellAt(*window, 0, TrendWidget::MinColumn), s("-24.60"));
    // The two limits span 26.2, which is sixteen lanes of height 1 and seventeen gaps of 0.6, or
    // 16 + 10.2. Lane 1 lies at the top: one unit and one gap above zero give 1.60, and 1.60 -
    // 26.2 gives -24.60.
    QCOMPARE(cellAt(*window, 0, TrendWidget::MaxColumn), s("1.60"));
    const Trend *curve = window->trendArea()->trendByNr(1);
    // A digital curve in a lane belongs to neither axis, so both flags are off and the left box in
    // the table follows.
    QVERIFY(curve->digital && !curve->showLeft && !curve->showRight);
    QVERIFY(!checkedAt(*window, 0, TrendWidget::LeftColumn));
    // An edited limit ends autoscaling.
    trendTable(*window)->item(0, TrendWidget::MaxColumn)->setText(s("5"));
    QVERIFY(!checkedAt(*window, 0, TrendWidget::AutoScaleColumn));
    // The box and the curve's own flag have to change together. If the flag stayed set, the next
    // autoscale could overwrite the typed limit.
    QVERIFY(!curve->autoNominal);
}

void tst_TrendWidget::theLongerEntryWinsForReferencesEndingAlike()
{
    TrendModuleBench bench;
    // The reference 12 is also the end of 112, so a search by ending finds both entries.
    bench.trendLists = "12;2;12|Pump|-|0|1|0;112|Pump hours total|h|0|9|0";
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("012 Gemaal Noord"));
    pickInRow(*window, 0, TrendWidget::TrendColumn, s("Pump"));
    const Trend *curve = window->trendArea()->trendByNr(1);
    QVERIFY(curve);
    // Reference, unit and marker text are all compared, because they must come from one and the
    // same entry and not be mixed from two.
    QCOMPARE(curve->trendRef(), s("112"));
    QCOMPARE(cellAt(*window, 0, TrendWidget::UnitColumn), s("h"));
    QCOMPARE(window->markers().value(1)->markerText(), s("012 Gemaal Noord-Pump hours total"));
}

void tst_TrendWidget::fixedValuesAndTheirDescriptions()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    // In a fixed-value row the trend column holds the value as plain cell text, not a selector. A
    // new line starts at 0.0.
    QCOMPARE(cellAt(*window, 0, TrendWidget::TrendColumn), s("0.0"));
    QCOMPARE(cellAt(*window, 0, TrendWidget::MaxColumn), s("100.0"));
    // Without a description the marker shows this capital text, while the export record further
    // down uses "Fixed Value".
    QCOMPARE(window->markers().value(1)->markerText(), s("FIXED VALUE"));
    QTableWidget *table = trendTable(*window);
    table->item(0, TrendWidget::TrendColumn)->setText(s("2"));
    // static_cast does not check the type. It holds here because row 0 was just made a fixed
    // value, so curve 1 is a FixedValueTrend.
    const auto *line = static_cast<const FixedValueTrend *>(window->trendArea()->trendByNr(1));
    QCOMPARE(line->value(), 2.0F);
    table->item(0, TrendWidget::DescriptionColumn)->setText(s("Limit"));
    QCOMPARE(window->markers().value(1)->markerText(), s("Limit"));
    // The records the description goes into have no escape for these.
    table->item(0, TrendWidget::DescriptionColumn)->setText(s("High;Low"));
    // The refused text is put back to the last good one in the cell as well as in the line, so
    // table and curve cannot drift apart.
    QCOMPARE(cellAt(*window, 0, TrendWidget::DescriptionColumn), s("Limit"));
    QCOMPARE(line->description(), s("Limit"));
    QCOMPARE(bench.prompter.messages().size(), 1);
    // A fixed line is exported as its description, a bar and the value with two decimals, so a
    // typed "2" becomes "2.00".
    QCOMPARE(window->exportRecords(), s("Limit|2.00"));
    // An empty description is allowed and brings back the default name in the marker and in the
    // record.
    table->item(0, TrendWidget::DescriptionColumn)->setText(QString());
    QCOMPARE(window->markers().value(1)->markerText(), s("FIXED VALUE"));
    QCOMPARE(window->exportRecords(), s("Fixed Value|2.00"));

    // A station's entry with a value becomes a line named after the station.
    pickInRow(*window, 1, TrendWidget::StationColumn, s("012 Gemaal Noord"));
    // The entry is listed with its value in brackets, so the text to pick is "Alarm level[1.8]"
    // and not the bare name.
    pickInRow(*window, 1, TrendWidget::TrendColumn, s("Alarm level[1.8]"));
    QCOMPARE(window->trendArea()->trendByNr(2)->kind(), 1);
    // The marker leaves out the station's number here, unlike the marker of a measured curve,
    // which begins with "012 Gemaal Noord".
    QCOMPARE(window->markers().value(2)->markerText(), s("Gemaal Noord-Alarm level[1.8]"));
}

void tst_TrendWidget::theAutoScaleLeavesACellBeingTypedIn()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    // Typed keys go to the widget with the focus, so the window must be shown and active first.
    QVERIFY(keytyping::showActive(window.get()));
    QTableWidget *table = trendTable(*window);
    const QModelIndex minimum = table->model()->index(0, TrendWidget::MinColumn);
    keytyping::doubleClick(table, minimum);
    // The index widget is the open editor. Without it the keys below would not land in the cell.
    QVERIFY(table->indexWidget(minimum));

    // Trend data arrive and the autoscale sets the row's range while Min is being typed in.
    QVERIFY(keytyping::type(s("0.")));
    // The range arrives between two keystrokes. Its minimum, 1.00, must not replace the "0." in
    // the editor, while its maximum, 3.00, is taken.
    window->changeTrendMinMax(1, s("1.00"), s("3.00"), true);
    QVERIFY(keytyping::type(s("5")));
    QVERIFY(keytyping::press(Qt::Key_Return));

    // The Return key is handled by the delegate after the key event, so the cell is waited for.
    // The text is "0." and "5" joined, which shows that the typing was not cut.
    QTRY_COMPARE(cellAt(*window, 0, TrendWidget::MinColumn), s("0.5"));
    float min = 0;
    float max = 0;
    window->trendArea()->trendByNr(1)->getMinMax(min, max);
    QCOMPARE(min, 0.5F);
    // The line began with a maximum of 100, so the 3 can only have come from the autoscale.
    // Committing the minimum leaves it alone.
    QCOMPARE(max, 3.0F);

    // Not typed in, the cell's editor follows the autoscale, ready to be typed over.
    keytyping::doubleClick(table, minimum);
    // The editor is open but no key has been pressed, so there is no typing to protect and the new
    // minimum may go into it.
    window->changeTrendMinMax(1, s("0.00"), s("3.00"), true);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(minimum));
    QVERIFY(editor);
    QCOMPARE(editor->text(), s("0.00"));
    // The new text is selected as a whole, so the next key replaces it, just as in a freshly
    // opened editor.
    QCOMPARE(editor->selectedText(), s("0.00"));
}

void tst_TrendWidget::typedRangesReadAsInEveryField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::addColumn<float>("min");
    // Comma and point both give 0.25 and no message, since neither text can be read in a second
    // way.
    QTest::newRow("decimal comma") << s("0,25") << QString() << 0.25F;
    QTest::newRow("decimal point") << s("0.25") << QString() << 0.25F;
    // One comma with three digits after it may be a decimal sign or a thousands sign. The value is
    // refused rather than guessed, as the two readings differ a thousandfold.
    QTest::newRow("reads two ways")
        << s("1,000")
        << s("Min. Y-axis: \"1,000\" reads two ways, as 1.000 or as 1000: type the decimal sign "
             "as \".\"")
        << -1.0F; // the line's own, kept
}

/// The table reads a typed bound as the graph settings and every other field do, whatever the
/// locale (the test runs in a comma-decimal locale too).
void tst_TrendWidget::typedRangesReadAsInEveryField()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(float, min);
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    QTableWidget *table = trendTable(*window);
    // Setting the text of the item goes through the same cell change as a finished edit, without
    // opening an editor.
    table->item(0, TrendWidget::MinColumn)->setText(typed);
    // The whole list of messages is compared, so an accepted value must also raise none.
    QCOMPARE(bench.prompter.messages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    float kept = 0;
    float max = 0;
    window->trendArea()->trendByNr(1)->getMinMax(kept, max);
    QCOMPARE(kept, min);
}

void tst_TrendWidget::aRangeOrValueThatIsNoNumberIsRefusedByName()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    QTableWidget *table = trendTable(*window);
    const auto *line = static_cast<const FixedValueTrend *>(window->trendArea()->trendByNr(1));
    float shownMin = 0;
    float shownMax = 0;
    // The range is read before the bad input, so the test compares with what the line really had
    // and does not repeat its starting numbers.
    line->getMinMax(shownMin, shownMax);

    table->item(0, TrendWidget::MinColumn)->setText(s("1.000.5"));
    // With two points the text has no reading at all. The message names the column, so the user
    // knows which cell was refused.
    QCOMPARE(bench.prompter.messages(), QStringList{s("Min. Y-axis: \"1.000.5\" is not a number")});
    // The cell shows the range the curve kept.
    QCOMPARE(cellAt(*window, 0, TrendWidget::MinColumn), QString::number(double(shownMin), 'f', 2));
    float min = 0;
    float max = 0;
    line->getMinMax(min, max);
    QCOMPARE(min, shownMin);
    QCOMPARE(max, shownMax);
    // In this row the trend column takes the line's value, so it is checked like a limit and
    // refused under the name "Trend".
    table->item(0, TrendWidget::TrendColumn)->setText(s("high"));
    QCOMPARE(bench.prompter.messages().size(), 2);
    QCOMPARE(bench.prompter.messages().last(), s("Trend: \"high\" is not a number"));
    // The value stays at the 0 it started with.
    QCOMPARE(line->value(), 0.0F);

    // What reads is taken.
    table->item(0, TrendWidget::MaxColumn)->setText(s("2.5"));
    line->getMinMax(min, max);
    QCOMPARE(max, 2.5F);
    // The count is still 2, so the good maximum raised no message.
    QCOMPARE(bench.prompter.messages().size(), 2);
}

void tst_TrendWidget::markersLieFourToAGridRow()
{
    TrendModuleBench bench;
    const auto window = bench.open(QString());
    for (int nr = 1; nr <= 5; ++nr)
        window->addLegendMarker(nr, QString::number(nr), Qt::red);
    // Four markers fill columns 0 to 3 of the first row, and the fifth starts the next one.
    QCOMPARE(gridPlace(*window, 4), QPoint(3, 0));
    QCOMPARE(gridPlace(*window, 5), QPoint(0, 1));
    // Clearing makes the grid start again at (0, 0), which the places checked below rely on.
    window->clearLegendMarkers();
    for (int nr = 1; nr <= 3; ++nr)
        window->addLegendMarker(nr, QString::number(nr), Qt::red);
    window->removeLegendMarker(2);
    QCOMPARE(gridPlace(*window, 1), QPoint(0, 0));
    // Marker 3 moves up to the place of the removed marker 2 but keeps its number as its key.
    QCOMPARE(gridPlace(*window, 3), QPoint(1, 0));
    // A number beyond the count leaves the others where they are.
    window->clearLegendMarkers();
    window->addLegendMarker(1, s("1"), Qt::red);
    window->addLegendMarker(5, s("5"), Qt::red);
    window->removeLegendMarker(5);
    QCOMPARE(gridPlace(*window, 1), QPoint(0, 0));
    // Two markers with the numbers 1 and 5 show that a number is not a position: 5 is beyond the
    // count of 2, yet only that marker goes.
    QCOMPARE(window->markers().keys(), QList<int>{1});
}

void tst_TrendWidget::aMarkerClickHidesItsCurve()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("[FIXED VALUE]"));
    ClickableLabel *marker = window->markers().value(1);
    QVERIFY(marker);
    // Draws the marker afresh and reads a pixel inside its coloured square. The square is 8 pixels
    // high and centred on the text: with a font height of 16, top is (16 - 8) / 2 + 1 = 5 and the
    // pixel read is (3, 8). qMax() keeps top from going negative for very small fonts. The marker
    // is captured as a pointer, so it has to be the same object after the clicks.
    const auto squareCentre = [marker] {
        const QImage image = marker->renderPixmap().toImage();
        const int top = qMax((QFontMetrics(QApplication::font()).height() - 8) / 2 + 1, 0);
        return image.pixelColor(3, top + 3);
    };
    QCOMPARE(squareCentre(), QColor(255, 0, 0));
    QTest::mouseClick(marker, Qt::LeftButton);
    QVERIFY(!window->trendArea()->trendByNr(1)->visible);
    QCOMPARE(squareCentre().alpha(), 0); // hollow
    // The marker stays clickable while its curve is hidden, and the second click brings back both
    // the curve and the filled square.
    QTest::mouseClick(marker, Qt::LeftButton);
    QVERIFY(window->trendArea()->trendByNr(1)->visible);
    QCOMPARE(squareCentre(), QColor(255, 0, 0));
}

void tst_TrendWidget::rulerValuesShowOnlyWithTheRuler()
{
    TrendModuleBench bench;
    const auto window = bench.open(QString());
    window->addLegendMarker(3, s("Level"), Qt::blue);
    window->updateRulerValues(3, s("1.5"), s("2"));
    window->updateRulerValues(4, s("9"), s("9")); // no marker: nothing happens
    ClickableLabel *marker = window->markers().value(3);
    // The values are kept in the marker even though the ruler is off and they are not drawn.
    QCOMPARE(marker->rulerText(), s("[1:1.5 2:2]"));
    const int narrow = marker->renderPixmap().width();
    window->toggleRulerButton(true);
    const int wide = marker->renderPixmap().width();
    const QFontMetrics metrics(QApplication::font());
    // The growth is worked out from text widths in the application font, so the test holds for
    // whatever font is set. The whole text is measured and not just the added part, because
    // neighbouring letters can affect each other's width.
    QCOMPARE(wide - narrow, metrics.horizontalAdvance(s("Level[1:1.5 2:2]")) -
                                metrics.horizontalAdvance(s("Level")));
    window->toggleRulerButton(false);
    // Switching the ruler off must give back exactly the first width, with no room left for the
    // values.
    QCOMPARE(marker->renderPixmap().width(), narrow);
}

void tst_TrendWidget::aLoadedGraphRebuildsTheRows()
{
    TrendModuleBench bench;
    const auto window = bench.openReady();
    QVERIFY(window);
    TrendArea *area = window->trendArea();
    // The curves are put straight into the area, out of reach of the table, to stand in for a
    // loaded graph. The number 3 places this one in row 2.
    area->addTrend(s("12.FLOW"), s("12"), 3, s("Flow"), s("0"), s("500"), Qt::blue, false, false,
                   QString());
    // No station lists the reference "GONE", although station 12 itself is known.
    area->addTrend(s("GONE"), s("12"), 5, s("Gone"), s("0"), s("1"), Qt::green, true, false,
                   QString());
    area->addTrend(s("12.LEVEL"), s("12"), 17, s("Level"), s("0"), s("3"), Qt::red, true, false,
                   QString());
    // Builds the rows from the curves already in the area. The dates are the range of the graph.
    window->setupTrendsFromTrendArea(s("012_Pumps"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                     QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    // The curve knows only the station number "12". The selector text has to be found from it.
    QCOMPARE(selectorAt(*window, 2, 0)->currentText(), s("012 Gemaal Noord"));
    QCOMPARE(selectorAt(*window, 2, 1)->currentText(), s("Flow"));
    QCOMPARE(cellAt(*window, 2, TrendWidget::UnitColumn), s("m3/h"));
    // The limit is shown with two decimals, although the list gives Flow only one.
    QCOMPARE(cellAt(*window, 2, TrendWidget::MaxColumn), s("500.00"));
    QCOMPARE(window->markers().value(3)->markerText(), s("012 Gemaal Noord-Flow"));
    // A reference no longer listed keeps its station and curve, without a trend.
    QCOMPARE(selectorAt(*window, 4, 1)->currentIndex(), 0);
    QCOMPARE(cellAt(*window, 4, TrendWidget::MinColumn), QString());
    // The text ends with the dash because the station is known and the trend name is not.
    QCOMPARE(window->markers().value(5)->markerText(), s("012 Gemaal Noord-"));
    // Curve 17 has no row.
    QCOMPARE(window->markers().keys(), (QList<int>{3, 5}));
    // The curve without a row is left in the area and not deleted, so rebuilding the table loses
    // nothing of the graph.
    QVERIFY(area->trendByNr(17));
    // Nothing was asked again.
    QCOMPARE(area->trendByNr(3)->trendRef(), s("12.FLOW"));
}

void tst_TrendWidget::csvExportSendsTheRecordsAndWritesOnlyTheChosenFile()
{
    TrendModuleBench bench;
    // The folder is removed with its files when this object goes. It is declared before the
    // window, so the window is destroyed first.
    QTemporaryDir folder;
    const QString chosen = QDir(folder.path()).filePath(s("levels.csv"));
    const QString other = QDir(folder.path()).filePath(s("other.csv"));
    const auto window = bench.openReady();
    QVERIFY(window);
    pickInRow(*window, 0, TrendWidget::StationColumn, s("007 North"));
    pickInRow(*window, 0, TrendWidget::TrendColumn, s("Level"));
    QVERIFY(bench.sync());
    std::optional<wire::FrameReader> reader = exportCsv(bench, *window, chosen);
    QVERIFY(reader);
    // The record joins station and trend name behind an ampersand, then gives unit and reference.
    // The reference T1 comes from the list entry, not from what the table shows.
    QCOMPARE(reader->readByteArray(), QByteArray("&007 North - Level|m|T1"));
    QVERIFY(writesOnlyTheChosenFile(bench, *window, chosen, other));
}

void tst_TrendWidget::slideShowStepsThroughTheGraphs()
{
    TrendModuleBench bench;
    bench.store.trendConfigurations().add(s("*007_Pumps"));
    bench.store.trendConfigurations().add(s("*007_Wells"));
    const auto window = bench.open(s("*007_Pumps"));
    const QStringList graphs = window->graphList();
    // The two added graphs come last, so the list is compared from its end and may hold further
    // entries before them.
    QVERIFY(graphs.size() >= 3); // the default trend first
    QCOMPARE(graphs.mid(graphs.size() - 2), (QStringList{s("*007_Pumps"), s("*007_Wells")}));
    window->nextGraph();
    QCOMPARE(window->currentGraphName(), s("*007_Wells"));
    // Stepping on from the last graph goes round to the first, and stepping back from the first
    // goes to the last.
    window->nextGraph();
    QCOMPARE(window->currentGraphName(), graphs.first());
    window->previousGraph();
    QCOMPARE(window->currentGraphName(), s("*007_Wells"));

    auto *play = window->findChild<QPushButton *>(s("pbPlay"));
    // setChecked() does not emit clicked(), and the test calls playButton() itself to start the
    // show.
    play->setChecked(true);
    window->playButton(true);
    // The table is shut while the show runs, since each step replaces its rows.
    QVERIFY(!trendTable(*window)->isEnabled());
    // The timer slot is called by hand, so the test need not wait for real time. Five calls must
    // not yet change the graph.
    for (int tick = 0; tick < 5; ++tick)
        window->graphSlideShow();
    // A step that had been queued by mistake would take effect here, before the name is compared.
    QCoreApplication::processEvents();
    QCOMPARE(window->currentGraphName(), s("*007_Wells"));
    window->graphSlideShow(); // the sixth tick
    // The show was on the last graph, so the step goes round to the first one.
    QTRY_COMPARE(window->currentGraphName(), graphs.first());
    play->setChecked(false);
    window->playButton(false);
    QVERIFY(trendTable(*window)->isEnabled());
}

// The macro supplies main() with an application object. The .moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TrendWidget)
#include "tst_trendwidget.moc"
