// Copyright (c) Vistrel developers
// The demo server's alarms: the register its network feeds, and the operator display's alarm
// bar and alarm list on it.
#include "demoalarmregister.h"
#include "demodisplaylogon.h"
#include "demolistpages.h"
#include "demonetwork.h"
#include "demoserver.h"

#include "alarms/alarmarea.h"
#include "alarms/alarmbalkwidget.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/alarmlistparser.h"
#include "alarms/smartalarmwidget.h"
#include "core/clock.h"
#include "logcapture.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// The standing alarms are dated from this moment: three fall on this day and one on the day
// before, which the "today only" filter relies on.
const QDateTime now(QDate(2024, 3, 12), QTime(10, 0));
// Tests put their own conditions in front of this filter, so that one condition at a time narrows
// the full list.
const QStringList everything = wholeListFilter();

/// The register's answer as the alarm list reads it.
AlarmListAnswer read(const DemoAlarmRegister &alarms, const QStringList &filter)
{
    // The station names let the parser turn station numbers into names, so rows can be checked for
    // "Gemaal Oosterkade".
    return AlarmListParser(demoStationNames(), {}).parse(alarms.page(filter));
}

// The member pointer selects the text field, so one helper serves states, groups, stations and
// ids. The order of the rows is kept, which the sort tests need.
QStringList column(const AlarmListAnswer &answer, QString AlarmRow::*field)
{
    QStringList texts;
    for (const AlarmRow &row : answer.rows)
        texts.append(row.*field);
    return texts;
}

} // namespace

// The register is tested first on its own, through its pages, summaries and pushes, then behind a
// display that logs on to the demo server. The tests share the four standing alarms as a starting
// point: STROOM active, DEUR acknowledged, COMM and NIV-LAAG dropped. States are 1 for active, 2
// for dropped and 3 for acknowledged while active. Each test builds its own network and register,
// so acknowledging or deleting in one does not affect the next.
class tst_DemoAlarms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithAlarmsInEveryState();
    void appliesFiltersSortAndPages_data();
    void appliesFiltersSortAndPages();
    void followsTheNetwork();
    void acknowledgesAndDeletes();
    void theDisplayShowsAndAcknowledgesTheAlarms();

private:
    // init() fills this before each test; followsTheNetwork() moves it forward, and the display
    // test empties it early.
    std::unique_ptr<FixedClock> m_clock;
};

void tst_DemoAlarms::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoAlarms::init()
{
    m_clock = std::make_unique<FixedClock>(now);
}

void tst_DemoAlarms::cleanup()
{
    m_clock.reset();
}

void tst_DemoAlarms::startsWithAlarmsInEveryState()
{
    const DemoNetwork network;
    const DemoAlarmRegister alarms(network);

    const AlarmListAnswer answer = read(alarms, everything);

    // With nothing filtered out and no paging, the total, the rows read and the register's count
    // must agree. A row the parser could not read would make them differ.
    QCOMPARE(answer.totalLines, alarms.count());
    QCOMPARE(answer.rows.size(), alarms.count()); // every shortened stamp reads
    QStringList states = column(answer, &AlarmRow::stateText);
    // Removing duplicates and sorting reduces the column to the set of states that occur, whatever
    // the order of the alarms.
    states.removeDuplicates();
    states.sort();
    QCOMPARE(states, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    const auto suspended = std::count_if(answer.rows.cbegin(), answer.rows.cend(),
                                         [](const AlarmRow &row) { return row.suspended; });
    // The cast is needed because QCOMPARE wants both sides of the same type, and count_if returns
    // the iterator's difference type.
    QCOMPARE(int(suspended), 1);
    // The group path is read with a bar between its levels, while the filter below writes it with
    // semicolons, where the bar already separates key and value.
    QVERIFY(column(answer, &AlarmRow::group).contains(QStringLiteral("Polders|Zuid")));
    QVERIFY(column(answer, &AlarmRow::station).contains(QStringLiteral("Gemaal Oosterkade")));
    // Compares neighbours to prove newest first; equal stamps are allowed.
    for (int row = 1; row < answer.rows.size(); ++row)
        QVERIFY(answer.rows.at(row - 1).stamp.value() >= answer.rows.at(row).stamp.value());
    // The bar's summary: the active alarm first, then the counts of all.
    QVERIFY(alarms.barSummary().startsWith("1;"));
    QVERIFY(alarms.summary(4).startsWith(QStringLiteral("Stroomstoring;;")));
    // A station that does not exist gives an empty summary, not one with zero counts.
    QCOMPARE(alarms.summary(9), QString());
}

void tst_DemoAlarms::appliesFiltersSortAndPages_data()
{
    // The total counts the lines left after filtering and before paging, so it can be larger than
    // the number of ids in a row. The ids are compared in order, which also checks the sort.
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<QStringList>("ids");
    const QStringList pageOfTwo{QStringLiteral("SortBy|AlarmId"), QStringLiteral("Sort|Ascending"),
                                QStringLiteral("PageSize|2")};
    // The exclamation mark turns the condition round: without the two dropped alarms, two of the
    // four are left.
    QTest::newRow("dropped ones excluded")
        << QStringList{QStringLiteral("!Status|2")} + everything << 2 << 0
        << QStringList{QStringLiteral("STROOM"), QStringLiteral("DEUR")};
    // The name is given in lower case on purpose: the match must ignore case.
    QTest::newRow("one station by name")
        << QStringList{QStringLiteral("Station|gemaal zuiderdijk")} + everything << 1 << 0
        << QStringList{QStringLiteral("COMM")};
    QTest::newRow("a group path with semicolons")
        << QStringList{QStringLiteral("Group|Polders;Noord")} + everything << 2 << 0
        << QStringList{QStringLiteral("DEUR"), QStringLiteral("NIV-LAAG")};
    // Both ends of the day are given to the second. NIV-LAAG is from 11 March and falls out, so
    // three are left.
    QTest::newRow("today only") << QStringList{QStringLiteral("BeginDate|20240312000000"),
                                               QStringLiteral("EndDate|20240312235959")} +
                                       everything
                                << 3 << 0
                                << QStringList{QStringLiteral("STROOM"), QStringLiteral("DEUR"),
                                               QStringLiteral("COMM")};
    // Sorted by id the list is COMM, DEUR, NIV-LAAG, STROOM. Lines count from 0, so a start of 2
    // with two per page gives the last two, while the total stays 4.
    QTest::newRow("second page") << pageOfTwo + QStringList{QStringLiteral("StartLine|2")} << 4 << 2
                                 << QStringList{QStringLiteral("NIV-LAAG"),
                                                QStringLiteral("STROOM")};
    QTest::newRow("a start past the end: the last page")
        << pageOfTwo + QStringList{QStringLiteral("StartLine|9")} << 4 << 2
        << QStringList{QStringLiteral("NIV-LAAG"), QStringLiteral("STROOM")};
}

void tst_DemoAlarms::appliesFiltersSortAndPages()
{
    QFETCH(QStringList, filter);
    QFETCH(int, total);
    QFETCH(int, startLine);
    QFETCH(QStringList, ids);
    const DemoNetwork network;
    const DemoAlarmRegister alarms(network);

    const AlarmListAnswer answer = read(alarms, filter);

    QCOMPARE(answer.totalLines, total);
    QCOMPARE(answer.startLine, startLine);
    QCOMPARE(column(answer, &AlarmRow::alarmId), ids);
}

void tst_DemoAlarms::followsTheNetwork()
{
    DemoNetwork network;
    DemoAlarmRegister alarms(network);
    const int standing = alarms.count();
    QStringList pushes;
    // Stops at the first step that raises an alarm, so pushes holds the answer of just that step.
    // The limit of 200 keeps the test from running forever if nothing is raised.
    for (int step = 0; step < 200 && alarms.count() == standing; ++step) {
        // The order matters: the network changes first, then the clock moves on by one server
        // step, and then the register looks at the new values with the new time.
        network.step();
        m_clock->advanceSeconds(DemoServer::stepIntervalMs / 1000);
        pushes = alarms.follow(Clock::instance().now());
    }
    QVERIFY(alarms.count() > standing);
    QVERIFY(!pushes.isEmpty());
    QVERIFY(pushes.first().startsWith(QStringLiteral("AA")));
    const AlarmListAnswer answer = read(alarms, everything);
    // The list is newest first and the clock has moved on since the start, so the new alarm is in
    // the first row.
    const AlarmRow &raised = answer.rows.first();
    // Either of two causes may come first in the simulation, so both ids are accepted.
    QVERIFY(raised.alarmId == QLatin1String("NIV-HOOG") ||
            raised.alarmId == QLatin1String("P1-STOR"));
    QCOMPARE(raised.state, 1);

    // Once its cause is gone, the alarm drops and waits to be acknowledged.
    const QString reference = raised.reference;
    for (int step = 0; step < 400; ++step) {
        network.step();
        alarms.follow(Clock::instance().now());
        const AlarmListAnswer now = read(alarms, everything);
        const auto it = std::find_if(now.rows.cbegin(), now.rows.cend(), [&](const AlarmRow &row) {
            return row.reference == reference;
        });
        // A dropped alarm that nobody acknowledged must stay in the list; disappearing would be a
        // failure, not a drop.
        QVERIFY(it != now.rows.cend());
        // Returning here is how the test passes; running out of steps reaches the failure below.
        if (it->state == 2)
            return;
    }
    QFAIL("the raised alarm never dropped");
}

void tst_DemoAlarms::acknowledgesAndDeletes()
{
    const DemoNetwork network;
    DemoAlarmRegister alarms(network);
    // Asks the register for a fresh page at each call, so the same lambda shows the list before
    // and after a change. Sorting by id makes the result independent of the stamps.
    const auto states = [&alarms] {
        QStringList texts;
        const AlarmListAnswer answer = read(alarms, QStringList{QStringLiteral("SortBy|AlarmId"),
                                                                QStringLiteral("Sort|Ascending"),
                                                                QStringLiteral("PageSize|-1")});
        for (const AlarmRow &row : answer.rows)
            texts.append(row.alarmId + QLatin1Char(' ') + row.stateText);
        return texts;
    };
    QCOMPARE(states(), (QStringList{QStringLiteral("COMM 2"), QStringLiteral("DEUR 3"),
                                    QStringLiteral("NIV-LAAG 2"), QStringLiteral("STROOM 1")}));

    // References 3 (active) and 2 (dropped); other setpoints are no acknowledgements.
    const QStringList pushes =
        alarms.acknowledge({QStringLiteral("3|1"), QStringLiteral("2|1"), QStringLiteral("4|0"),
                            QStringLiteral("L10012|1")});
    // Acknowledging has two outcomes. The dropped COMM leaves the list, as nothing is left to wait
    // for; the active STROOM stays and turns to 3. The value 0 and the L10012 setpoint change
    // nothing.
    QCOMPARE(states(), (QStringList{QStringLiteral("DEUR 3"), QStringLiteral("NIV-LAAG 2"),
                                    QStringLiteral("STROOM 3")}));
    QCOMPARE(pushes.size(), 2); // stations 3 and 4 changed
    // The three counts at the end are all zero, since the only alarm of station 3 has left the
    // list.
    QVERIFY(alarms.summary(3).endsWith(QStringLiteral("0;0;0")));

    // Takes references separated by semicolons. Reference 2 went with the acknowledgement above,
    // so these three are all that remain, whatever their state.
    alarms.remove(QStringLiteral("1;3;4"));
    QCOMPARE(alarms.count(), 0);
    // An empty register gives the bar a single dash, not an empty answer.
    QCOMPARE(alarms.barSummary(), QByteArray("-"));
}

void tst_DemoAlarms::theDisplayShowsAndAcknowledgesTheAlarms()
{
    m_clock.reset(); // the display and the server run on the real clock here
    // Capturing starts before the display and server exist, so their messages from the start on
    // are included for the checks at the end.
    LogCapture log;
    DemoDisplay demo;
    QVERIFY(demo.start(QStringLiteral("operator")));
    MainWindow &window = *demo.window;
    registerAlarmArea(window);
    SmartTreeView *tree = SmartTreeView::createInDock(
        window.dock(MainWindow::Dock::Treeview), &window.client(), &window.dataStore(), &window);
    // demoShot() gives an empty path when no pictures are asked for.
    const bool screenshots = !demoShot(QString()).isEmpty();
    if (screenshots)
        window.resize(1280, 800);

    window.startLogOn();

    // The bar shows the latest demo alarm as the server sums it up.
    auto *bar = qobject_cast<AlarmBalkWidget *>(window.alarmBar());
    QVERIFY(bar);
    // Waits for both: the bar may already show something before the server feeds it, and only the
    // server's counts are of use below.
    QTRY_VERIFY(bar->isServerFed() && bar->shownState() == 1);
    QVERIFY(bar->isVisible());
    QVERIFY2(bar->text().contains(QStringLiteral(" - ")), qPrintable(bar->text()));
    const AlarmBalkWidget::Counts before = bar->counts();
    // These are lower bounds from the standing alarms, since the running network may add to them.
    // The counts are kept as a copy to compare with after the acknowledgement.
    QVERIFY(before.active >= 1 && before.dropped >= 2 && before.acknowledged >= 1);
    auto *treeView = tree->findChild<QTreeView *>();
    QVERIFY(treeView);
    QTRY_VERIFY(treeView->model()->rowCount() > 0);
    if (screenshots) {
        treeView->expandAll();
        QVERIFY(window.grab().save(demoShot(QStringLiteral("bar"))));
    }

    // A click on the bar opens the list, with alarms in every state.
    QTest::mouseClick(bar, Qt::LeftButton);
    QTRY_VERIFY(window.mdiArea()->activeSubWindow());
    auto *list = qobject_cast<SmartAlarmWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(list);
    // Collects the states from the model at each call, so it can be polled until the rows have
    // arrived.
    const auto states = [list] {
        QSet<int> seen;
        for (const AlarmRow &row : list->model()->rows())
            seen.insert(row.state);
        return seen;
    };
    QTRY_VERIFY(states().contains(1) && states().contains(2) && states().contains(3));
    if (screenshots)
        QVERIFY(window.grab().save(demoShot(QStringLiteral("list"))));

    // Acknowledging the active standing alarm turns its row grey; the bar follows at its next
    // refresh.
    int row = -1;
    // The row is looked up by id because newer alarms of the running network may stand above it.
    for (int i = 0; i < list->model()->rowCount() && row < 0; ++i) {
        if (list->model()->row(i).alarmId == QLatin1String("STROOM"))
            row = i;
    }
    QVERIFY(row >= 0);
    list->tableView()->selectRow(row);
    // The answer has to be ready beforehand: ackAlarms() asks for confirmation while it runs and
    // goes on only after a Yes.
    demo.prompter.answerDialog(int(QMessageBox::Yes));
    list->ackAlarms();
    // Checked without waiting: the display sets the row to acknowledged itself, before the server
    // has confirmed.
    QCOMPARE(list->model()->row(row).state, 3);
    // Reads the server's own register and not the display's model, to prove that the
    // acknowledgement has really arrived there.
    const auto acknowledgedOnTheServer = [&demo] {
        const AlarmListAnswer answer = read(demo.server.alarms(), everything);
        return std::any_of(answer.rows.cbegin(), answer.rows.cend(), [](const AlarmRow &alarm) {
            return alarm.alarmId == QLatin1String("STROOM") && alarm.state == 3;
        });
    };
    QTRY_VERIFY(acknowledgedOnTheServer());
    // Refreshes the bar at once instead of waiting for its next turn. It must come after the wait
    // above, or the bar could fetch counts from before the acknowledgement.
    QMetaObject::invokeMethod(bar, "updateAlarmBar");
    QTRY_COMPARE(bar->counts().acknowledged, before.acknowledged + 1);
    list->tableView()->clearSelection();
    list->refreshButtonPressed();
    QTRY_VERIFY(std::any_of(list->model()->rows().cbegin(), list->model()->rows().cend(),
                            [](const AlarmRow &alarm) {
                                return alarm.alarmId == QLatin1String("STROOM") && alarm.state == 3;
                            }));
    if (screenshots)
        QVERIFY(window.grab().save(demoShot(QStringLiteral("acknowledged"))));
    // The server read every field the display sent: the alarm bar's user id included.
    QVERIFY(!log.lines.filter(QStringLiteral("request 369 from client")).isEmpty());
    // An empty result only means something because the check above has shown that requests do
    // reach the captured log. On failure the offending lines are printed.
    const QStringList unread = log.lines.filter(QStringLiteral("bytes not read"));
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_DemoAlarms)
#include "tst_demoalarms.moc"
