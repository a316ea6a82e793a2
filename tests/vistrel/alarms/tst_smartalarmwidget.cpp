// Copyright (c) Vistrel developers
#include "alarms/smartalarmwidget.h"

#include "alarmbench.h"
#include "alarms/alarmcontextmenu.h"
#include "alarms/alarmlistmodel.h"
#include "answerslots.h"
#include "core/clock.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "smartlisttest.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "accesslevels.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using fake::ReceivedRequest;
using Column = AlarmListModel::Column;
using Entry = AlarmContextMenu::Entry;

namespace {

// The clock time that init hands to the bench. The expected dates below hang on it: the week
// period runs from 20240305, seven days earlier, to the end of 20240312, and a picked begin date
// pairs with that same end. Move it and those rows must move along.
const QDateTime now(QDate(2024, 3, 12), QTime(10, 0));
using accesslevel::read;
using accesslevel::write;
// Access levels by right number for a user whom the tests below let acknowledge, delete, print and
// export. Right 6 needs no more than read here. The refusal test passes its own, smaller map
// instead.
const QMap<int, int> allRights = {{1, write}, {6, read}, {7, write}, {44, write}};

/// An alarm record of station 12 with the reference, state, description and priority.
QByteArray alarm(int reference, int state, const QByteArray &description = "Level high",
                 const QByteArray &priority = "A")
{
    // The state comes before the reference in the record, the other way round from the parameters:
    // alarm(501, 1) gives "...|Level high|1|501|A|...". The group path sits at the end and has a
    // bar of its own, so it takes up the last two fields. A description with a bar in it would add
    // a field and move the ones behind it.
    return "12|20240312093000|LVL|" + description + '|' + QByteArray::number(state) + '|' +
           QByteArray::number(reference) + '|' + priority + "|Duty North|Polders|Noord";
}

} // namespace

// Drives a real alarm window against a fake host. A test makes the window, which sends list
// requests numbered 286, feeds it pages with answer(function, page), and then looks at the model,
// the pager, the next request or the bench log. Questions and dialogs go to m_prompter, so their
// replies must be queued before the action that opens them. The bench is started anew in init for
// each test and data row, so no rights, filters or log lines carry over. QObject has to stay the
// first base class, as moc requires.
class tst_SmartAlarmWidget : public QObject, SmartListTest<SmartAlarmWidget, 286, 287>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void firstRequestAsksForTheLinesThatFit();
    void sendsTheFilterOfTheForm_data();
    void sendsTheFilterOfTheForm();
    void asksAgainOnTheTimerAndOnAResizeOfTheActiveWindow();
    void headersStandUnderTheirFiltersWithinTheTable();
    void fillsTheTableAndThePagerFromTheAnswer_data();
    void fillsTheTableAndThePagerFromTheAnswer();
    void showsStatesAndSuspendedAlarms();
    void keepsTheSelectionAcrossARefresh();
    void menuTextsFollowTheSelection_data();
    void menuTextsFollowTheSelection();
    void dropsPagesWhileTheMenuIsOpenButPrintsAfterIt();
    void filtersFromACell_data();
    void filtersFromACell();
    void acknowledgesTheUnacknowledgedRows();
    void deletesWithTheReferencesPacked_data();
    void deletesWithTheReferencesPacked();
    void refusesWithoutTheRights_data();
    void refusesWithoutTheRights();
    void exportsCsvThatReadsBack();
    void reportsAnExportThatCannotBeWritten();
    void asksOnceForAPrintOrExportOnItsWay();
    void forgetsAPendingPrintWhenTheConnectionEnds();
    void printsTheAnswersRows();
    void goesToTheStationsPicture_data();
    void goesToTheStationsPicture();
    void survivesBeingClosedWhileItWaits_data();
    void survivesBeingClosedWhileItWaits();

private:
    SmartAlarmWidget *makeWindow(const QString &station = QString());
    void selectRows(const QVector<int> &rows);
};

void tst_SmartAlarmWidget::initTestCase()
{
    prepareFolder();
}

void tst_SmartAlarmWidget::init()
{
    startBench(now, {286});
    // The third argument is the station's reference number: "001 Noorderpolder" finds station 12
    // through it, and the 0 of "Los" means it has none. Number 99 is left out on purpose, because
    // the picture test uses it as a station that the store doesn't know.
    m_bench->addStation(12, QStringLiteral("Noorderpolder"), 1, QStringLiteral("Polders|Noord"));
    m_bench->addStation(7, QStringLiteral("Havenweg"), 4, QStringLiteral("Riolering"));
    m_bench->addStation(3, QStringLiteral("Los"), 0, QString());
    // Station 12 alone gets a picture. Havenweg stays without one, so that going to its picture
    // can be seen to open nothing.
    m_bench->store.station(QStringLiteral("12"))
        .appendToFirstList(QStringLiteral("gemaal012.svg|Main"));
    // Qt Test skips the test function when a check in init fails, so no test runs on a bench
    // without a link.
    QVERIFY(m_bench->connectLink());
}

void tst_SmartAlarmWidget::cleanup()
{
    // Runs after a failed check too. QVERIFY and QCOMPARE return from the test at once, so a
    // window can't be closed reliably at the end of the test itself.
    closeWindow();
}

SmartAlarmWidget *tst_SmartAlarmWidget::makeWindow(const QString &station)
{
    // The window asks for its first page as part of being made, so one request 286 has already
    // gone out on return. From here on tests reach it through m_window, which must turn null by
    // itself when the window is deleted, as the last test waits for that.
    return watch(
        new SmartAlarmWidget(m_bench->client, &m_bench->store, station, &m_bench->host, 0));
}

void tst_SmartAlarmWidget::selectRows(const QVector<int> &rows)
{
    QTableView *table = m_window->tableView();
    // Clear first, then add row by row: the Select flag alone keeps what is already selected,
    // which lets several separate rows build up. The Rows flag extends each index to its full row,
    // and without that selectedRows() would not report it.
    table->clearSelection();
    for (const int row : rows)
        table->selectionModel()->select(m_window->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void tst_SmartAlarmWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Needs no window, since the slots are looked up in the static meta-object. An empty list
    // means that the window has a slot for each answer the catalogue lists under 287.
    QCOMPARE(missingAnswerSlots(SmartAlarmWidget::staticMetaObject, {287}), QStringList());
}

void tst_SmartAlarmWidget::firstRequestAsksForTheLinesThatFit()
{
    makeWindow();
    // Exactly one request: a second one here would mean that the window asks again while it is
    // still being laid out.
    QCOMPARE(requestCount(), 1);
    const SentListRequest first = readListRequest(m_bench->requests(286).first());
    QCOMPARE(first.function, qint16(SmartAlarmWidget::ShowPage));
    // A page size of -1 asks for everything, as the rows for print and export show. The first
    // request must already hold the number of lines that fit, or a long alarm list would come over
    // in one go.
    QVERIFY2(!first.filter.contains(QStringLiteral("PageSize|-1")),
             qPrintable(first.filter.join(QLatin1Char(' '))));
    // Sorting closes the filter list, and a fresh window sorts by status, descending. The rows
    // below count on this same tail.
    QCOMPARE(first.filter.mid(first.filter.size() - 2),
             (QStringList{QStringLiteral("SortBy|Status"), QStringLiteral("Sort|Descending")}));
}

void tst_SmartAlarmWidget::sendsTheFilterOfTheForm_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("filter");
    // Matches the setLines(10) that the test does before it arranges anything. Change one and the
    // other has to follow, as do the start lines of the paging rows.
    const QString tenFirst = QStringLiteral("PageSize|10");
    const QString startZero = QStringLiteral("StartLine|0");
    const QStringList byState{QStringLiteral("SortBy|Status"), QStringLiteral("Sort|Descending")};
    const QStringList everything{QStringLiteral("PageSize|-1"), startZero};

    // With 60 alarms at 25 a page there are three pages. Page index 2 therefore starts at 2 * 25 =
    // 50.
    QTest::newRow("the example: station, state excluded, third page, time ascending")
        << QStringLiteral("example") << 0
        << QStringList{QStringLiteral("Station|Noorderpolder"), QStringLiteral("!Status|1"),
                       QStringLiteral("PageSize|25"),           QStringLiteral("StartLine|50"),
                       QStringLiteral("SortBy|Stamp"),          QStringLiteral("Sort|Ascending")};
    // The period counts whole days: it starts at 000000 seven days back and ends at 235959 today,
    // although the clock stands at 10:00.
    QTest::newRow("week period") << QStringLiteral("week") << 0
                                 << QStringList{QStringLiteral("BeginDate|20240305000000"),
                                                QStringLiteral("EndDate|20240312235959"), tenFirst,
                                                startZero} +
                                        byState;
    // Just the begin date is set by hand. The end date still goes along and stays on today.
    QTest::newRow("a date chosen by hand")
        << QStringLiteral("date") << 0
        << QStringList{QStringLiteral("BeginDate|20240301000000"),
                       QStringLiteral("EndDate|20240312235959"), tenFirst, startZero} +
               byState;
    // "  P1 " goes out as "P1". A description of blanks counts as empty, and an exclude box adds
    // nothing when its field has no value, so of the three boxes ticked only the one beside "Duty
    // North" shows up, as the "!" before SentTo.
    QTest::newRow("trimmed texts, empty ones and lone excludes send nothing")
        << QStringLiteral("texts") << 0
        << QStringList{QStringLiteral("AlarmId|P1"), QStringLiteral("!SentTo|Duty North"), tenFirst,
                       startZero} +
               byState;
    // The bar already parts the name from the value in a filter line, so the bars inside a group
    // path are replaced: "Polders|Noord" becomes "Polders;Noord".
    QTest::newRow("a group path goes out with semicolons")
        << QStringLiteral("group") << 0
        << QStringList{QStringLiteral("!Group|Polders;Noord"), tenFirst, startZero} + byState;
    QTest::newRow("a station without reference number by its text")
        << QStringLiteral("plain station") << 0
        << QStringList{QStringLiteral("Station|Los"), tenFirst, startZero} + byState;
    QTest::newRow("priority and state")
        << QStringLiteral("priority") << 0
        << QStringList{QStringLiteral("!Priority|B"), QStringLiteral("Status|3"), tenFirst,
                       startZero} +
               byState;
    QTest::newRow("0 lines: everything") << QStringLiteral("no lines") << 0 << everything + byState;
    // The test moves to the second page before it prints or exports. A start line of 10 or a page
    // size of 10 in this request would mean that the page had leaked into it.
    QTest::newRow("print: everything, whatever the page")
        << QStringLiteral("print") << 1 << everything + byState;
    QTest::newRow("export: everything, whatever the page")
        << QStringLiteral("export") << 2 << everything + byState;
    // 40 alarms at 10 a page fill exactly 4 pages, so the last one starts at 3 * 10 = 30. Rounding
    // up wrongly would give an empty fifth page at 40.
    QTest::newRow("40 alarms: the last page starts at 30")
        << QStringLiteral("last of 40") << 0
        << QStringList{tenFirst, QStringLiteral("StartLine|30")} + byState;
    // One alarm more needs a fifth page, which starts at 4 * 10 = 40 and holds a single line.
    QTest::newRow("41 alarms: the last page starts at 40")
        << QStringLiteral("last of 41") << 0
        << QStringList{tenFirst, QStringLiteral("StartLine|40")} + byState;
    QTest::newRow("next on the last of 4 pages stays")
        << QStringLiteral("next past 40") << 0
        << QStringList{tenFirst, QStringLiteral("StartLine|30")} + byState;
}

void tst_SmartAlarmWidget::sendsTheFilterOfTheForm()
{
    QFETCH(QString, arrange);
    QFETCH(int, function);
    QFETCH(QStringList, filter);
    m_bench->logOn(allRights);
    // The example opens the window on a station with its number in front. The request has to carry
    // the bare name, "Noorderpolder".
    makeWindow(arrange == QLatin1String("example") ? QStringLiteral("001 Noorderpolder")
                                                   : QString());
    // Fixes the page size, which would otherwise follow from the height of the window and the font
    // of the machine.
    setLines(10);

    if (arrange == QLatin1String("example")) {
        child<QComboBox>(m_window, "cbStatus")->setCurrentIndex(1);
        child<QCheckBox>(m_window, "cbExcludeStatus")->setChecked(true);
        setLines(25);
        // The total has to be in before the page changes: the third page exists once the pager
        // knows of 60 alarms at 25 lines.
        answer(0, listPage(0, 60, {}));
        m_window->pageChanged(2);
        m_window->tableView()->horizontalHeader()->setSortIndicator(Column::StampColumn,
                                                                    Qt::AscendingOrder);
    } else if (arrange == QLatin1String("week")) {
        // Nothing else asks after this, so the request compared at the end must come from the
        // toggle itself. The same goes for the date below.
        child<QToolButton>(m_window, "weekButton")->setChecked(true);
    } else if (arrange == QLatin1String("date")) {
        child<QDateEdit>(m_window, "dateBegin")->setDate(QDate(2024, 3, 1));
    } else if (arrange == QLatin1String("texts")) {
        child<QLineEdit>(m_window, "lneAlarmID")->setText(QStringLiteral("  P1 "));
        child<QLineEdit>(m_window, "lneDescription")->setText(QStringLiteral("   "));
        child<QCheckBox>(m_window, "cbExcludeDescription")->setChecked(true);
        child<QCheckBox>(m_window, "cbExcludeStatus")->setChecked(true);
        child<QLineEdit>(m_window, "lneGemeldAan")->setText(QStringLiteral("Duty North"));
        child<QCheckBox>(m_window, "cbExcludeSentTo")->setChecked(true);
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("group")) {
        child<QLineEdit>(m_window, "lneGroup")->setText(QStringLiteral("Polders|Noord"));
        child<QCheckBox>(m_window, "cbExcludeGroup")->setChecked(true);
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("plain station")) {
        m_window->setStationFilter(QStringLiteral("Los"));
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("priority")) {
        auto *priority = child<QComboBox>(m_window, "cboPriority");
        // The priority is looked up by the item's data, which holds the code, and not by its text,
        // which may be a description.
        priority->setCurrentIndex(priority->findData(QStringLiteral("B")));
        child<QCheckBox>(m_window, "cbExcludePriority")->setChecked(true);
        // For the states used here the index in the box equals the state number: index 3 goes out
        // as "Status|3", and index 1 in the example as "!Status|1".
        child<QComboBox>(m_window, "cbStatus")->setCurrentIndex(3);
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("no lines")) {
        setLines(0);
        // Without lines there are no pages to divide the list into, so the total reads 0 and the
        // page box is empty. The request then asks for everything at once.
        QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("0"));
        QCOMPARE(child<QComboBox>(m_window, "cbPage")->count(), 0);
    } else if (arrange == QLatin1String("print") || arrange == QLatin1String("export")) {
        answer(0, listPage(0, 40, {}));
        // Leaves the first page, so that the start line of 0 in the expected filter is really put
        // to the test.
        m_window->nextPage();
        // Delivers what the page change may have posted, so that the print or export request is
        // the last one sent and is the one that gets compared.
        QCoreApplication::sendPostedEvents();
        m_window->refreshAlarmView(qint16(function));
    } else {
        // "last of 41" gets 41 alarms. "last of 40" and "next past 40" both get 40.
        answer(0, listPage(0, arrange.endsWith(QLatin1String("41")) ? 41 : 40, {}));
        if (arrange.startsWith(QLatin1String("next"))) {
            m_window->lastPage();
            m_window->nextPage();
            QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("4"));
            QCOMPARE(child<QComboBox>(m_window, "cbPage")->currentIndex(), 3);
        } else {
            m_window->lastPage();
        }
    }

    const SentListRequest request = lastRequest();
    QCOMPARE(int(request.function), function);
    // Compares the whole list, so a line too many or a changed order fails as well as a wrong
    // value.
    QCOMPARE(request.filter, filter);
}

void tst_SmartAlarmWidget::asksAgainOnTheTimerAndOnAResizeOfTheActiveWindow()
{
    QMdiArea area;
    area.resize(800, 600);
    makeWindow();
    showActiveIn(area);
    QCOMPARE(m_window->refreshTimer()->interval(), SmartAlarmWidget::refreshIntervalMs);
    QVERIFY(m_window->refreshTimer()->isActive());

    int count = requestCount();
    // Fires the timer's signal by name instead of waiting for the interval to pass.
    // QTimer::timeout is a private signal and can't be emitted from here directly.
    QMetaObject::invokeMethod(m_window->refreshTimer(), "timeout");
    QCOMPARE(requestCount(), count + 1);

    // A resize that changes the lines that fit asks with the new page size.
    const QString before = lastRequest().filter.value(0);
    // With an empty form the page size is the first line of the filter, which makes entry 0 the
    // one to compare before and after the resize.
    count = requestCount();
    area.resize(800, 300);
    // Halving the height leaves room for fewer lines, but the resize may reach the window through
    // later events, so the check waits for the request.
    QTRY_VERIFY(requestCount() > count);
    QVERIFY(lastRequest().filter.value(0) != before);

    // Not while another window is the active one.
    auto *other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    // Counted again after the other window has become active, so that requests caused by the
    // switch itself don't disturb the comparison.
    count = requestCount();
    // 200 pixels more would change the number of lines that fit. The request count must stay the
    // same because the window is not the active one.
    m_window->resize(m_window->width(), m_window->height() + 200);
    QCOMPARE(requestCount(), count);
}

void tst_SmartAlarmWidget::headersStandUnderTheirFiltersWithinTheTable()
{
    makeWindow();
    answer(0, listPage(0, 1, {alarm(501, 1)}));
    m_bench->host.show();
    // Two widths, because a column that lines up at one size could still drift when the spare
    // width is divided anew.
    for (const int width : {1000, 1400}) {
        m_bench->host.resize(width, 600);
        m_window->resize(width, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
        const QTableView *table = m_window->tableView();
        const QHeaderView *header = table->horizontalHeader();
        // Pairs a column with the object name of the caption that stands above it. Renaming a
        // label in the form breaks the lookup here, not the build.
        const struct
        {
            int column;
            const char *caption;
        } filters[] = {{Column::StampColumn, "lblBeginDate"}, {Column::GroupColumn, "lblGroup"},
                       {Column::StationColumn, "lblStation"}, {Column::AlarmIdColumn, "lblAlarmID"},
                       {Column::DescriptionColumn, "lblDescription"},
                       {Column::PriorityColumn, "lblPriority"},
                       {Column::SentToColumn, "lblGemeldAan"}};
        for (const auto &filter : filters) {
            const QWidget *caption = child<QWidget>(m_window, filter.caption);
            // The header and the captions have different parents, so both left edges are first
            // mapped to the window's coordinates. The viewport position also takes any sideways
            // scrolling into account.
            const int sectionLeft =
                header->mapTo(m_window, QPoint(header->sectionViewportPosition(filter.column), 0))
                    .x();
            QCOMPARE(sectionLeft, caption->mapTo(m_window, QPoint()).x());
        }
        // Every column fits beside the tool buttons: nothing to scroll sideways.
        QVERIFY(!table->horizontalScrollBar()->isVisible());
    }
}

void tst_SmartAlarmWidget::fillsTheTableAndThePagerFromTheAnswer_data()
{
    QTest::addColumn<int>("compression");
    // The value goes to answer() as the compression of the page. Both rows must end in the same
    // table, whether the records come plain or packed.
    QTest::newRow("plain") << 0;
    QTest::newRow("compressed") << 6;
}

void tst_SmartAlarmWidget::fillsTheTableAndThePagerFromTheAnswer()
{
    QFETCH(int, compression);
    m_bench->logOn(allRights);
    makeWindow();
    setLines(20);

    // The third record leaves out what it shares with the one before: its stamp "05" replaces the
    // last two digits of 20240312093000, which gives 09:30:05. It also ends after the priority and
    // an empty recipient, so its group is empty.
    answer(0, listPage(60, 45, {alarm(1, 1), alarm(2, 2), "7|05|X|Pump|3|3|Q|"}), qint16(compression));

    QCOMPARE(m_window->model()->rowCount(), 3);
    QCOMPARE(column(Column::StationColumn),
             (QStringList{QStringLiteral("Noorderpolder"), QStringLiteral("Noorderpolder"),
                          QStringLiteral("Havenweg")}));
    QCOMPARE(column(Column::StampColumn), (QStringList{QStringLiteral("12-03-2024 09:30:00"),
                                                       QStringLiteral("12-03-2024 09:30:00"),
                                                       QStringLiteral("12-03-2024 09:30:05")}));
    QCOMPARE(
        column(Column::GroupColumn),
        (QStringList{QStringLiteral("Polders|Noord"), QStringLiteral("Polders|Noord"), QString()}));
    QCOMPARE(column(Column::ReferenceColumn),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(m_window->pager().startLine(), 44);
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("3"));
    QCOMPARE(child<QComboBox>(m_window, "cbPage")->currentText(), QStringLiteral("3"));
    // State and reference stay in the model, where selecting, acknowledging and deleting can use
    // them, but the user doesn't see them.
    QVERIFY(m_window->tableView()->isColumnHidden(Column::StateColumn));
    QVERIFY(m_window->tableView()->isColumnHidden(Column::ReferenceColumn));

    // An answer without alarms must also clear what an earlier one left behind, in the table as
    // well as in the pager.
    answer(0, listPage(0, 0, {}));
    QCOMPARE(m_window->model()->rowCount(), 0);
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(m_window, "cbPage")->count(), 0);
}

void tst_SmartAlarmWidget::showsStatesAndSuspendedAlarms()
{
    // A is the one priority with a description. B and Z have none and must show up as their bare
    // code.
    m_bench->store.setAlarmPrioDescription(QStringLiteral("A"), QStringLiteral("High urgency"));
    m_bench->logOn(allRights);
    makeWindow();
    // The part behind "~" marks a suspended alarm: "A~1" is suspended, "A~0" is not, and neither
    // may show the suffix in the priority text. State 9 has no name in these tests, yet it has to
    // keep its number and get an icon.
    answer(0, listPage(0, 4,
                   {alarm(1, 1, "a", "A~1"), alarm(2, 2, "b", "A~0"), alarm(3, 3, "c", "B"),
                    alarm(4, 9, "d", "Z")}));

    const AlarmListModel *model = m_window->model();
    QStringList states;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex status = model->index(row, Column::StatusColumn);
        // Packs a row into one string: the state number, 1 if there is an icon, and the priority
        // text. A failing comparison then shows all three at once.
        states.append(QStringLiteral("%1 %2 %3")
                          .arg(status.data(Qt::UserRole).toInt())
                          .arg(status.data(Qt::DecorationRole).value<QIcon>().isNull() ? 0 : 1)
                          .arg(model->index(row, Column::PriorityColumn).data().toString()));
    }
    QCOMPARE(states,
             (QStringList{QStringLiteral("1 1 High urgency"), QStringLiteral("2 1 High urgency"),
                          QStringLiteral("3 1 B"), QStringLiteral("9 1 Z")}));
    const QFont suspended =
        model->index(0, Column::DescriptionColumn).data(Qt::FontRole).value<QFont>();
    QVERIFY(suspended.bold() && suspended.italic());
    // An alarm that isn't suspended returns no font at all, which leaves the choice to the view.
    QVERIFY(!model->index(1, Column::DescriptionColumn).data(Qt::FontRole).isValid());
    QCOMPARE(model->index(0, Column::StampColumn).data(Qt::UserRole).toString(),
             QStringLiteral("1"));
}

void tst_SmartAlarmWidget::keepsTheSelectionAcrossARefresh()
{
    m_bench->logOn(allRights);
    makeWindow();
    answer(0, listPage(0, 4, {alarm(1, 1), alarm(2, 1), alarm(3, 1), alarm(4, 1)}));
    // Rows 1 and 3 hold the references 2 and 4.
    selectRows({1, 3});

    // The refresh brings a new alarm 5, drops alarm 3 and reorders the rest: reference 4 now
    // stands in row 1 and reference 2 in row 3.
    answer(0, listPage(0, 4, {alarm(5, 1), alarm(4, 1), alarm(1, 1), alarm(2, 1)}));

    QVector<int> selected;
    const auto rows = m_window->tableView()->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows)
        selected.append(index.row());
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QVector<int>{1, 3})); // references 4 and 2
}

void tst_SmartAlarmWidget::menuTextsFollowTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("unacknowledged");
    QTest::addColumn<bool>("dateCell");
    QTest::addColumn<QString>("acknowledge"); // "" hidden
    QTest::addColumn<QString>("remove");
    QTest::newRow("one acknowledged")
        << 1 << 0 << false << QString() << QStringLiteral("Delete alarm");
    // An empty selection takes the plural for delete, and the acknowledge entry is hidden because
    // nothing is left to acknowledge.
    QTest::newRow("none") << 0 << 0 << false << QString() << QStringLiteral("Delete alarms");
    QTest::newRow("one unacknowledged")
        << 1 << 1 << false << QStringLiteral("Acknowledge alarm") << QStringLiteral("Delete alarm");
    // The word "unacknowledged" appears when just a part of the selection still needs it. Singular
    // or plural then follows that part, here 1, while the delete text follows the whole selection,
    // here 2. The row also stands for a click on a date cell.
    QTest::newRow("one of two") << 2 << 1 << true
                                << QStringLiteral("Acknowledge unacknowledged alarm")
                                << QStringLiteral("Delete alarms");
    QTest::newRow("all of two") << 2 << 2 << false << QStringLiteral("Acknowledge alarms")
                                << QStringLiteral("Delete alarms");
    QTest::newRow("two of three") << 3 << 2 << false
                                  << QStringLiteral("Acknowledge unacknowledged alarms")
                                  << QStringLiteral("Delete alarms");
}

void tst_SmartAlarmWidget::menuTextsFollowTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, unacknowledged);
    QFETCH(bool, dateCell);
    QFETCH(QString, acknowledge);
    QFETCH(QString, remove);
    // Declared before the menu that gets a pointer to it, so that it is destroyed after the menu.
    QWidget table;
    AlarmContextMenu menu(&table, {true, true, true});

    menu.prepare(selected, unacknowledged, dateCell);

    QCOMPARE(menu.action(Entry::Acknowledge)->isVisible(), !acknowledge.isEmpty());
    if (!acknowledge.isEmpty())
        QCOMPARE(menu.action(Entry::Acknowledge)->text(), acknowledge);
    QCOMPARE(menu.action(Entry::Delete)->text(), remove);
    // A date can be added to the filter as a period but not excluded, as the period has no exclude
    // form.
    QCOMPARE(menu.action(Entry::Exclude)->isEnabled(), !dateCell);
    QStringList entries;
    for (const QAction *action : menu.menu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    const QString separator = QStringLiteral("-");
    // actions() also returns hidden entries, so the acknowledge entry closes the list in each row
    // and is compared with its own text. The separators count too, which pins the grouping of the
    // menu.
    QCOMPARE(entries,
             (QStringList{QStringLiteral("Add to filter"), QStringLiteral("Exclude from filter"),
                          QStringLiteral("Remove from filter"), QStringLiteral("Reset filter"),
                          separator, QStringLiteral("Go to station"), separator, remove, separator,
                          menu.action(Entry::Acknowledge)->text()}));
}

void tst_SmartAlarmWidget::dropsPagesWhileTheMenuIsOpenButPrintsAfterIt()
{
    m_bench->logOn(allRights);
    makeWindow();
    answer(0, listPage(0, 2, {alarm(1, 1), alarm(2, 1)}));
    m_window->tableView()->show();
    m_window->show();

    QList<QStringList> printed;
    // Queued before the print starts. When the preview opens, this reads its table from the
    // widgets of the application: the one table view without a parent that has a model. Columns 0
    // and 3 are the status and the station.
    m_prompter->answerDialog([&printed](QDialog &dialog) {
        const auto views = QApplication::allWidgets();
        for (QWidget *widget : views) {
            auto *view = qobject_cast<QTableView *>(widget);
            if (!view || view->parent() || !view->model())
                continue;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                printed.append({view->model()->index(row, 0).data().toString(),
                                view->model()->index(row, 3).data().toString()});
        }
        // Gives 1, the value of QDialog::Accepted, for the preview and 0 for another dialog.
        return int(dialog.metaObject()->className() == QByteArray("TDPreviewDialog"));
    });
    child<QToolButton>(m_window, "printButton")->click();
    // The print has to be on its way before the menu opens, or the answers fed in below would have
    // no print to belong to.
    QTRY_COMPARE(lastRequest().function, qint16(SmartAlarmWidget::Print));

    bool menuRan = false;
    // Takes the place of running the menu. What happens in here happens while the menu is open.
    m_window->setMenuRunner([&](QMenu &, const QPoint &) {
        menuRan = true;
        // This page would put reference 9 in the table. It must be dropped, so that the rows under
        // the open menu stay the ones it was opened for.
        answer(0, listPage(0, 1, {alarm(9, 1)}));
        // The print answers come while the menu is still open: only the last one is kept.
        answer(1, listPage(0, 1, {alarm(6, 1)}));
        // Replaces the print answer with reference 6. Its state 2 prints as "Dropped", where state
        // 1 of the first answer would print as "Active", so the final check can tell which one was
        // kept.
        answer(1, listPage(0, 1, {alarm(7, 2)}));
        QCoreApplication::sendPostedEvents();
        // Even after the posted events have been delivered, no preview may have opened on top of
        // the menu.
        QVERIFY(printed.isEmpty());
    });
    m_window->showAlarmContextMenu(QPoint(5, 5));

    QVERIFY(menuRan);
    QCOMPARE(column(Column::ReferenceColumn),
             (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The print is held back until the menu has closed, so the check waits for it.
    QTRY_COMPARE(printed, (QList<QStringList>{
                              {QStringLiteral("Dropped"), QStringLiteral("Noorderpolder")}}));
}

void tst_SmartAlarmWidget::filtersFromACell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("filter");
    const QStringList tail{QStringLiteral("PageSize|10"), QStringLiteral("StartLine|0"),
                           QStringLiteral("SortBy|Status"), QStringLiteral("Sort|Descending")};
    // The clicked alarm has state 2, and the filter takes that number and not the text shown.
    QTest::newRow("state") << int(Column::StatusColumn) << QStringLiteral("exclude")
                           << QStringList{QStringLiteral("!Status|2")} + tail;
    // The alarm is from 09:30, but a date cell filters on its whole day, from 000000 up to 235959.
    QTest::newRow("date") << int(Column::StampColumn) << QStringLiteral("add")
                          << QStringList{QStringLiteral("BeginDate|20240312000000"),
                                         QStringLiteral("EndDate|20240312235959")} +
                                 tail;
    // The test switches the day period on first, so there is something to remove. Both date lines
    // have to be gone afterwards.
    QTest::newRow("date removed: no period")
        << int(Column::StampColumn) << QStringLiteral("remove") << tail;
    QTest::newRow("group") << int(Column::GroupColumn) << QStringLiteral("add")
                           << QStringList{QStringLiteral("Group|Polders;Noord")} + tail;
    QTest::newRow("station") << int(Column::StationColumn) << QStringLiteral("exclude")
                             << QStringList{QStringLiteral("!Station|Noorderpolder")} + tail;
    QTest::newRow("description") << int(Column::DescriptionColumn) << QStringLiteral("add")
                                 << QStringList{QStringLiteral("Description|Level, high")} + tail;
    QTest::newRow("priority") << int(Column::PriorityColumn) << QStringLiteral("add")
                              << QStringList{QStringLiteral("Priority|A")} + tail;
    // Removing a filter that was never set must leave the other filter lines as they are.
    QTest::newRow("removed") << int(Column::SentToColumn) << QStringLiteral("remove") << tail;
}

void tst_SmartAlarmWidget::filtersFromACell()
{
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(QStringList, filter);
    m_bench->logOn(allRights);
    makeWindow();
    setLines(10);
    answer(0, listPage(0, 1, {alarm(1, 2, "Level, high")}));
    // The table has to be shown and laid out before visualRect() gives a usable cell, hence the
    // size, the show calls and the event round before it is asked.
    m_window->tableView()->resize(800, 400);
    m_window->tableView()->show();
    m_window->show();
    QApplication::processEvents();
    const QRect cell = m_window->tableView()->visualRect(m_window->model()->index(0, column));
    QVERIFY(cell.isValid());
    // Picks the entry while the menu is "open", in the way a user would, and then lets
    // showAlarmContextMenu go on.
    m_window->setMenuRunner([&](QMenu &, const QPoint &) { pickFilterEntry(entry); });
    if (column == Column::StampColumn && entry == QLatin1String("remove"))
        child<QToolButton>(m_window, "dayButton")->setChecked(true);

    // The click position alone says which cell is meant. Its centre keeps clear of the borders
    // with the neighbouring columns.
    m_window->showAlarmContextMenu(cell.center());

    QCOMPARE(lastRequest().filter, filter);
}

void tst_SmartAlarmWidget::acknowledgesTheUnacknowledgedRows()
{
    m_bench->logOn(allRights);
    makeWindow(QStringLiteral("001 Noorderpolder"));
    // The window finds number 12 from the reference number and the name. The setpoint checked
    // below ends in this same number.
    QCOMPARE(m_window->stationNumber(), 12);
    answer(0, listPage(0, 4, {alarm(501, 1), alarm(502, 2), alarm(503, 3), alarm(504, 1)}));
    // Takes one alarm of each state 1, 2 and 3 and leaves 504 out, which must come through
    // unchanged.
    selectRows({0, 1, 2});
    m_prompter->answerDialog(int(QMessageBox::Yes));

    m_window->ackAlarms();

    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Are you sure you want to acknowledge these alarms?")});
    // 501 and 502 go out together in one setpoint. 503 is missing from it, as state 3 is already
    // acknowledged.
    QTRY_VERIFY(m_bench->log.contains(QStringLiteral("sendSetpoint:501|1;502|1,7,12")));
    // The table changes without waiting for a new page: 502 had dropped and disappears once
    // acknowledged, while 501 is still active and goes from state 1 to 3.
    QCOMPARE(column(Column::ReferenceColumn),
             (QStringList{QStringLiteral("501"), QStringLiteral("503"), QStringLiteral("504")}));
    QCOMPARE(column(Column::StateColumn),
             (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}));
    const QIcon grey = m_window->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    // QIcon has no comparison of its own, so both icons are drawn at the same size and compared as
    // images.
    QCOMPARE(grey.pixmap(16).toImage(), QIcon(QStringLiteral(":/alarmgrijs")).pixmap(16).toImage());
    // The selection must be empty afterwards, or a second command could reach rows that have just
    // been dealt with.
    QVERIFY(m_window->tableView()->selectionModel()->selectedRows().isEmpty());

    // A double click acknowledges the selection the same way; one already acknowledged sends
    // nothing, though the question is asked.
    m_bench->log.clear();
    // Row 1 is now alarm 503, because 502 is gone.
    selectRows({1});
    m_prompter->answerDialog(int(QMessageBox::Yes));
    emit m_window->tableView()->doubleClicked(m_window->model()->index(1, 1));
    // Delivers posted work first. Otherwise a setpoint that was merely late would look like one
    // that was never sent.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->log.filter(QStringLiteral("sendSetpoint")).isEmpty());
    QCOMPARE(m_prompter->messages().last(),
             QStringLiteral("Are you sure you want to acknowledge these alarms?"));
}

void tst_SmartAlarmWidget::deletesWithTheReferencesPacked_data()
{
    QTest::addColumn<int>("compression");
    QTest::newRow("plain") << 0;
    QTest::newRow("packed") << 6;
}

void tst_SmartAlarmWidget::deletesWithTheReferencesPacked()
{
    QFETCH(int, compression);
    m_bench->host.compression = qint16(compression);
    m_bench->logOn(allRights);
    makeWindow();
    answer(0, listPage(0, 3, {alarm(10, 1), alarm(11, 3), alarm(12, 2)}));
    // Rows 0 and 1 are the references 10 and 11. Alarm 12 has to stay.
    selectRows({0, 1});
    m_prompter->answerDialog(int(QMessageBox::Yes));

    m_window->deleteAlarms();

    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Are you sure you want to delete these alarms?")});
    // The rows leave the table at once, without a new page from the host.
    QCOMPARE(column(Column::ReferenceColumn), QStringList{QStringLiteral("12")});
    // Waits for the link to catch up, so that the delete request has reached the host before it is
    // counted.
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> deletes = m_bench->requests(276);
    QCOMPARE(deletes.size(), 1);
    wire::FrameReader reader = deletes.first().reader();
    // The fields have to be read in the order they were written, as the reader just moves forward.
    // First comes the reference under which the client knows this window.
    QCOMPARE(reader.readInt16(), m_bench->client->lowestReference(m_window));
    QCOMPARE(reader.readUInt16(), quint16(5));
    QCOMPARE(reader.readUInt16(), quint16(compression));
    const QByteArray payload = reader.readByteArray();
    // References are joined with semicolons into one text, "10;11". The packed row must be in the
    // format of qCompress, since qUncompress expects the length in front of the data.
    QCOMPARE(compression == 0 ? payload : qUncompress(payload), QByteArray("10;11"));
}

void tst_SmartAlarmWidget::refusesWithoutTheRights_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledge") << QStringLiteral("acknowledge")
                                 << QStringLiteral("You are not authorized to send setpoints");
    QTest::newRow("delete") << QStringLiteral("delete")
                            << QStringLiteral("You are not authorized to delete alarms");
}

void tst_SmartAlarmWidget::refusesWithoutTheRights()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    // Both rights are there, but merely for reading, and the rights 7 and 44 are missing
    // altogether.
    m_bench->logOn({{1, read}, {6, read}});
    makeWindow();
    answer(0, listPage(0, 1, {alarm(10, 1)}));
    selectRows({0});
    // A plain message is expected, so OK is the reply. A question would show up in the message
    // list compared below.
    m_prompter->answerDialog(int(QMessageBox::Ok));

    if (action == QLatin1String("acknowledge"))
        m_window->ackAlarms();
    else
        m_window->deleteAlarms();

    QCOMPARE(m_prompter->messages(), QStringList{message});
    // Without waiting for the host, the empty request list would prove nothing.
    QVERIFY(m_bench->sync());
    QVERIFY(m_bench->requests(276).isEmpty());
    QVERIFY(m_bench->log.filter(QStringLiteral("sendSetpoint")).isEmpty());
    QCOMPARE(m_window->model()->rowCount(), 1);
    // Nor offered: no delete entry, acknowledge disabled, no export, no acknowledging click.
    QVERIFY(!m_window->contextMenu()->offers(Entry::Delete));
    QVERIFY(!m_window->contextMenu()->action(Entry::Acknowledge)->isEnabled());
    QVERIFY(!child<QToolButton>(m_window, "exportButton")->isEnabled());
    // Forgets the earlier refusal, so that the check after the double click sees new questions
    // alone.
    m_prompter->clear();
    emit m_window->tableView()->doubleClicked(m_window->model()->index(0, 1));
    QVERIFY(m_prompter->questions().isEmpty());
}

void tst_SmartAlarmWidget::exportsCsvThatReadsBack()
{
    m_bench->logOn(allRights);
    makeWindow();
    // Has no extension. The window must add ".csv", which is the name the file is opened under
    // below.
    const QString path = m_folder.filePath(QStringLiteral("alarms"));
    m_prompter->answerPath(path);

    child<QToolButton>(m_window, "exportButton")->click();
    QCOMPARE(lastRequest().function, qint16(SmartAlarmWidget::Export));
    // These records hold what a CSV writer can trip over: a comma, double quotes, a line break
    // inside a field and an empty last field.
    answer(2, listPage(0, 3,
                   {alarm(1, 1, "Level, \"very\" high"), alarm(2, 2, "two\r\nlines"),
                    "7|20240312093000|X|Pump|3|3|Q|"}));

    QFile file(path + QLatin1String(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The last record must be closed with CR LF too, and not just the ones before it.
    QVERIFY(text.endsWith("\r\n"));
    // The header row comes first, and the hidden state and reference columns are not exported. The
    // third alarm has no group and no recipient, yet keeps its empty fields, so that each row has
    // 8.
    const QList<QStringList> expected = {
        {QStringLiteral("Status"), QStringLiteral("Date/Time"), QStringLiteral("Group"),
         QStringLiteral("Station"), QStringLiteral("AlarmID"), QStringLiteral("Description"),
         QStringLiteral("Priority"), QStringLiteral("Sent to")},
        {QStringLiteral("Active"), QStringLiteral("12-03-2024 09:30:00"),
         QStringLiteral("Polders|Noord"), QStringLiteral("Noorderpolder"), QStringLiteral("LVL"),
         QStringLiteral("Level, \"very\" high"), QStringLiteral("A"), QStringLiteral("Duty North")},
        {QStringLiteral("Dropped"), QStringLiteral("12-03-2024 09:30:00"),
         QStringLiteral("Polders|Noord"), QStringLiteral("Noorderpolder"), QStringLiteral("LVL"),
         QStringLiteral("two\r\nlines"), QStringLiteral("A"), QStringLiteral("Duty North")},
        {QStringLiteral("Acknowlegded"), QStringLiteral("12-03-2024 09:30:00"), QString(),
         QStringLiteral("Havenweg"), QStringLiteral("X"), QStringLiteral("Pump"),
         QStringLiteral("Q"), QString()},
    };
    QCOMPARE(ModelCsvWriter::read(text), expected);
    QCOMPARE(m_window->model()->rowCount(), 0); // the table is not touched
}

void tst_SmartAlarmWidget::reportsAnExportThatCannotBeWritten()
{
    m_bench->logOn(allRights);
    makeWindow();
    // The folder "missing" is never created, so opening the file for writing fails.
    const QString path = m_folder.filePath(QStringLiteral("missing/alarms.csv"));
    m_prompter->answerPath(path);
    m_window->exportList();
    QCOMPARE(lastRequest().function, qint16(SmartAlarmWidget::Export));

    answer(2, listPage(0, 1, {alarm(1, 1)}));

    QTRY_COMPARE(m_prompter->messages().size(), 1);
    // The message must name the file, written with the separators of the platform.
    QVERIFY2(m_prompter->messages().first().contains(QDir::toNativeSeparators(path)),
             qPrintable(m_prompter->messages().first()));
    // A new export can start.
    m_prompter->answerPath(QString());
    // An empty path stands for a cancelled dialog. That the dialog appears at all shows that the
    // failed export no longer counts as being on its way, since otherwise the waiting message
    // would come instead.
    m_window->exportList();
    QCOMPARE(m_prompter->questions().last().kind, QStringLiteral("saveFileName"));
}

void tst_SmartAlarmWidget::asksOnceForAPrintOrExportOnItsWay()
{
    m_bench->logOn(allRights);
    makeWindow();
    m_prompter->answerPath(m_folder.filePath(QStringLiteral("a.csv")));
    // Print and export wait separately: the first of each is sent, and the second of each gets the
    // message.
    m_window->exportList();
    child<QToolButton>(m_window, "printButton")->click();
    m_window->exportList();
    child<QToolButton>(m_window, "printButton")->click();

    const QString waiting = QStringLiteral("Still processing previous request");
    QCOMPARE(m_prompter->messages(), (QStringList{waiting, waiting}));
    QCOMPARE(m_prompter->questions().last().title, QStringLiteral("Waiting"));
    QVERIFY(m_bench->sync());
    QList<qint16> asked;
    // The window also asks for pages under the same request number, so those are skipped by their
    // function.
    for (const ReceivedRequest &request : m_bench->requests(286)) {
        if (readListRequest(request).function != SmartAlarmWidget::ShowPage)
            asked.append(readListRequest(request).function);
    }
    // Two requests from four clicks, in the order in which they were made.
    QCOMPARE(asked, (QList<qint16>{SmartAlarmWidget::Export, SmartAlarmWidget::Print}));
}

void tst_SmartAlarmWidget::forgetsAPendingPrintWhenTheConnectionEnds()
{
    m_bench->logOn(allRights);
    makeWindow();
    child<QToolButton>(m_window, "printButton")->click();
    QCOMPARE(lastRequest().function, qint16(SmartAlarmWidget::Print));

    m_bench->client->disconnectFromServer();
    // The link closes through events, so the test waits until the client has noticed.
    QTRY_VERIFY(!m_bench->client->isConnected());

    child<QToolButton>(m_window, "printButton")->click();
    // The answer to the first print can no longer come. If the window went on waiting for it, this
    // click would bring up the message that a request is still being processed.
    QVERIFY(m_prompter->messages().isEmpty());
}

void tst_SmartAlarmWidget::printsTheAnswersRows()
{
    m_bench->logOn(allRights);
    // Columns by number, parted by bars: 4 is the alarm id and 7 is the recipient, counted from
    // the status at 0. The window must hide them and the print must leave them out.
    m_bench->store.user().setHiddenAlarmColumns(QStringLiteral("4|7"));
    makeWindow();
    QVERIFY(m_window->tableView()->isColumnHidden(Column::AlarmIdColumn));
    QStringList headers;
    QStringList firstRow;
    // Copies the headers and the first row while the preview is open, as its table can't be
    // counted on afterwards. Returning 0 is the same as closing the preview without accepting it.
    m_prompter->answerDialog([&](QDialog &) {
        const auto views = QApplication::allWidgets();
        for (QWidget *widget : views) {
            auto *view = qobject_cast<QTableView *>(widget);
            if (!view || view->parent() || !view->model())
                continue;
            const QAbstractItemModel *model = view->model();
            for (int column = 0; column < model->columnCount(); ++column) {
                headers.append(model->headerData(column, Qt::Horizontal).toString());
                firstRow.append(model->index(0, column).data().toString());
            }
        }
        return 0;
    });
    child<QToolButton>(m_window, "printButton")->click();
    QCOMPARE(lastRequest().function, qint16(SmartAlarmWidget::Print));

    answer(1, listPage(0, 2, {alarm(1, 1), alarm(2, 3)}));

    QTRY_VERIFY(!headers.isEmpty());
    // Six of the eight visible columns are left, in the order of the table, now without "AlarmID"
    // and "Sent to".
    QCOMPARE(headers, (QStringList{QStringLiteral("Status"), QStringLiteral("Date/Time"),
                                   QStringLiteral("Group"), QStringLiteral("Station"),
                                   QStringLiteral("Description"), QStringLiteral("Priority")}));
    QCOMPARE(firstRow.first(), QStringLiteral("Active"));
    QCOMPARE(m_prompter->questions().last().kind, QStringLiteral("TDPreviewDialog"));
    // The timer must be running after the preview, or the list would stop refreshing.
    QVERIFY(m_window->refreshTimer()->isActive());
    // Printed and done: the next print asks again.
    child<QToolButton>(m_window, "printButton")->click();
    QVERIFY(m_prompter->messages().isEmpty());
}

void tst_SmartAlarmWidget::goesToTheStationsPicture_data()
{
    QTest::addColumn<QByteArray>("station");
    QTest::addColumn<QString>("opened");
    // The name comes from the part before the bar in the station's list entry, in capitals, with
    // the station number behind the "#".
    QTest::newRow("a known station")
        << QByteArray("12") << QStringLiteral("OpenPicture:GEMAAL012.SVG#12");
    QTest::newRow("a station without picture") << QByteArray("7") << QString();
    QTest::newRow("no station of the store") << QByteArray("99") << QString();
}

void tst_SmartAlarmWidget::goesToTheStationsPicture()
{
    QFETCH(QByteArray, station);
    QFETCH(QString, opened);
    m_bench->logOn(allRights);
    makeWindow();
    answer(0, listPage(0, 1, {station + "|20240312093000|X|d|1|1|A|"}));
    // The station follows from the selected row, so the selection has to be made first.
    selectRows({0});

    m_window->gotoStation();

    // Opening the picture may be a posted event. Delivering it first makes the empty result of the
    // other two rows mean something.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_bench->log.filter(QStringLiteral("OpenPicture")),
             opened.isEmpty() ? QStringList() : QStringList{opened});
}

void tst_SmartAlarmWidget::survivesBeingClosedWhileItWaits_data()
{
    QTest::addColumn<QString>("modal");
    QTest::newRow("acknowledge question") << QStringLiteral("acknowledge");
    QTest::newRow("delete question") << QStringLiteral("delete");
    QTest::newRow("context menu") << QStringLiteral("menu");
    QTest::newRow("save dialog") << QStringLiteral("save");
    QTest::newRow("print preview") << QStringLiteral("preview");
}

void tst_SmartAlarmWidget::survivesBeingClosedWhileItWaits()
{
    QFETCH(QString, modal);
    m_bench->logOn(allRights);
    makeWindow();
    answer(0, listPage(0, 1, {alarm(10, 1)}));
    selectRows({0});
    // A log-off closes the module windows while one of their boxes is open.
    const auto closeWindow = [this] { delete m_window; };

    // Closing the window from inside the box deletes the object whose method is still running.
    // After the box returns, that method may not touch its members any more.
    if (modal == QLatin1String("acknowledge") || modal == QLatin1String("delete")) {
        m_prompter->answerDialog([&](QDialog &) {
            closeWindow();
            // Answers yes although the window is gone, so the code behind the question is really
            // reached. It must then send neither a setpoint nor a delete request.
            return int(QMessageBox::Yes);
        });
        if (modal == QLatin1String("acknowledge"))
            m_window->ackAlarms();
        else
            m_window->deleteAlarms();
    } else if (modal == QLatin1String("menu")) {
        // Deletes the window, and the menu runner with it, while showAlarmContextMenu is waiting
        // for the runner to return.
        m_window->setMenuRunner([&](QMenu &, const QPoint &) { closeWindow(); });
        m_window->showAlarmContextMenu(QPoint(1, 1));
    } else if (modal == QLatin1String("save")) {
        // Runs while the file dialog is open. The dialog still returns a path afterwards, so the
        // export has to notice by itself that its window no longer exists.
        m_prompter->whileAsking = closeWindow;
        m_prompter->answerPath(m_folder.filePath(QStringLiteral("gone.csv")));
        m_window->exportList();
    } else {
        m_prompter->answerDialog([&](QDialog &) {
            closeWindow();
            return 0;
        });
        child<QToolButton>(m_window, "printButton")->click();
        // The preview opens once the print answer is in, and so the window is deleted while it is
        // showing its print.
        answer(1, listPage(0, 1, {alarm(10, 1)}));
    }

    QTRY_VERIFY(!m_window);
    // Lets work that was posted before the deletion run its course. A call that still pointed at
    // the old window would show itself here.
    QCoreApplication::processEvents();
    QVERIFY(m_bench->sync());
    QVERIFY(m_bench->log.filter(QStringLiteral("sendSetpoint")).isEmpty());
    // These closing checks are shared by the five cases: whichever box was open, nothing was sent
    // to the host and no file was left behind.
    QVERIFY(m_bench->requests(276).isEmpty());
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("gone.csv"))));
}

// Supplies a main with a QApplication, which the widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SmartAlarmWidget)
#include "tst_smartalarmwidget.moc"
