// Copyright (c) Vistrel developers
// The demo server's alarm monitor answers: programming lines, month logs, a station's active
// alarms and reports; and the operator display's alarm monitor and active alarms dialog on them.
#include "demodisplaylogon.h"
#include "demoalarmmonitor.h"
#include "demoalarmpoints.h"
#include "demoalarmregister.h"
#include "demonetwork.h"
#include "demoserver.h"

#include "alarms/actalarmwidget.h"
#include "alarms/alarmarea.h"
#include "alarms/alarmmonitortext.h"
#include "alarms/alarmmonitorwidget.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Ten o'clock on 12 March 2024 is the present for the tests with a fixed clock. The expected texts
// depend on it: the report period ends at this moment, and an acknowledgement made during a test
// is logged as 12-03-2024 10:00:00.
const QDateTime monitorNow(QDate(2024, 3, 12), QTime(10, 0));

/// The stamps and actions of the report rows as the display reads them.
QStringList shownActions(const QByteArray &report)
{
    // Reading the bytes with the display's own parser checks server and display against each
    // other. Only stamp and action are kept, as in "11-03-2024 08:00:00 Active"; a report without
    // rows gives an empty list.
    QStringList actions;
    for (const alarmmonitortext::ReportRow &row :
         alarmmonitortext::reportRows(QString::fromLatin1(report)))
        actions.append(row.stamp + QLatin1Char(' ') + row.action);
    return actions;
}

} // namespace

// The server's answers are tested in two ways. The first three tests build a network, a register,
// alarm points and a monitor in memory under a fixed clock, and read the monitor's bytes with the
// display's parsers. The last starts a whole display against the demo server on the real clock, so
// there the answers arrive through the event loop and have to be waited for.
class tst_DemoAlarmMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void programmingLinesFollowTheRegister();
    void monthLogsHoldTheHistoryAndWhatHappens();
    void reportsOneStationAlarmDeltaCoded_data();
    void reportsOneStationAlarmDeltaCoded();
    void theDisplayShowsMonitorReportAndActiveAlarms();
};

void tst_DemoAlarmMonitor::initTestCase()
{
    // In test mode Qt's standard paths point to separate test folders, so a run leaves the user's
    // own settings and data alone.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoAlarmMonitor::programmingLinesFollowTheRegister()
{
    // The fixed clock has to exist before the register is built: the register is given no time,
    // yet its standing alarms must carry the fixed dates compared below.
    const FixedClock clock(monitorNow);
    const DemoNetwork network;
    DemoAlarmRegister alarms(network);
    const DemoAlarmPoints points(network);
    const DemoAlarmMonitor monitor(alarms, points);

    const QVector<alarmmonitortext::ProgrammingLine> lines =
        alarmmonitortext::programmingLines(QString::fromLatin1(monitor.programming()));
    // A comment line per station, then its seven alarm points.
    QCOMPARE(lines.size(), 4 * 8);
    // Labels are eight characters wide: five for the dashes or the right-aligned number, then
    // three spaces.
    QCOMPARE(lines.at(0).label, QStringLiteral("-----   "));
    // State 2 marks a line that is neither active (1) nor inactive (0), here the station's comment
    // line.
    QCOMPARE(lines.at(0).state, 2);
    QCOMPARE(lines.at(0).text, QStringLiteral("Gemaal Noorderpolder (001)"));
    QCOMPARE(lines.at(1).label, QStringLiteral("    1   "));
    QCOMPARE(lines.at(1).text, QStringLiteral("Niveau hoog (NIV-HOOG) -> Dienst Polders"));
    // Looks an alarm up inside one station's block only, since the same alarm id can occur at
    // several stations. The -1 for an id that is not found equals none of the expected states, so
    // a missing line fails the comparison.
    const auto stateOf = [&lines](int station, const char *alarmId) {
        // Station n's comment line is row (n - 1) * 8 and is skipped. For station 4 the loop
        // covers rows 25 to 31, its seven alarm points.
        for (int row = (station - 1) * 8 + 1; row < station * 8; ++row) {
            if (lines.at(row).text.contains(QLatin1String(alarmId)))
                return lines.at(row).state;
        }
        return -1;
    };
    // Active, and acknowledged while active, show as active; dropped ones do not.
    QCOMPARE(stateOf(4, "STROOM"), 1);
    // The door alarm is acknowledged but its cause persists, so the programming list still gives
    // 1; the acknowledgement shows only in the text of activeAlarms() below.
    QCOMPARE(stateOf(2, "DEUR"), 1);
    QCOMPARE(stateOf(3, "COMM"), 0);
    QCOMPARE(stateOf(1, "NIV-LAAG"), 0);

    // The dialog's lines: station 2's door, acknowledged; nothing that was dropped.
    QCOMPARE(monitor.activeAlarms(2),
             QByteArray("12-03-2024 09:10:00 - Deur pompkelder open (DEUR), priority C, "
                        "acknowledged"));
    // A null and an empty QByteArray compare equal, so this checks only that station 3 has no
    // lines. Its one alarm, COMM, has dropped.
    QCOMPARE(monitor.activeAlarms(3), QByteArray());
    // The number before the bar is the alarm's reference in the register, not its station:
    // reference 3 belongs to station 4. The monitor was built earlier and must still see the
    // change, so it has to read the register at each call.
    alarms.acknowledge({QStringLiteral("3|1")}); // station 4's power failure
    QVERIFY(monitor.activeAlarms(4).endsWith(", acknowledged"));
}

void tst_DemoAlarmMonitor::monthLogsHoldTheHistoryAndWhatHappens()
{
    FixedClock clock(monitorNow);
    const DemoNetwork network;
    DemoAlarmRegister alarms(network);
    const DemoAlarmPoints points(network);
    const DemoAlarmMonitor monitor(alarms, points);

    // The present is passed in here, while the register takes its time from the clock. Both must
    // be monitorNow, or the acknowledgement below would fall outside the month that an empty
    // argument selects.
    const auto logOf = [&monitor](const QString &month) {
        return alarmmonitortext::logLines(
            QString::fromLatin1(monitor.monthLog(month, monitorNow)));
    };
    const QVector<alarmmonitortext::ProgrammingLine> february = logOf(QStringLiteral("202402"));
    QVERIFY(february.size() > 20);
    // The log runs from oldest to newest and has to reach both ends of the month. As 2024 is a
    // leap year, the last day is the 29th.
    QVERIFY(february.first().text.startsWith(QLatin1String("01-02-2024 ")));
    QVERIFY(february.last().text.startsWith(QLatin1String("29-02-2024 ")));
    // A stamp such as "01-02-2024 08:00:00" takes 10 + 1 + 8 = 19 characters, so mid(19) starts at
    // the separator before the station's name.
    for (const alarmmonitortext::ProgrammingLine &line : february)
        QVERIFY2(line.text.mid(19).startsWith(QLatin1String(" - Gemaal ")) ||
                     line.text.mid(19).startsWith(QLatin1String(" - Rioolgemaal ")),
                 qPrintable(line.text));
    // A month without history and a month that cannot be read both give an empty log, not an error
    // text.
    QVERIFY(logOf(QStringLiteral("202312")).isEmpty());
    QVERIFY(monitor.monthLog(QStringLiteral("2024xx"), monitorNow).isEmpty());

    // An acknowledgement lands in the present month, which an empty month asks for.
    alarms.acknowledge({QStringLiteral("3|1")});
    // The log is asked for again after the acknowledgement, because logOf() returns parsed copies
    // that do not follow the register.
    const QVector<alarmmonitortext::ProgrammingLine> march = logOf(QString());
    QVERIFY(!march.isEmpty());
    QCOMPARE(march.last().text,
             QStringLiteral("12-03-2024 10:00:00 - Rioolgemaal Havenweg: Stroomstoring (STROOM) "
                            "acknowledged"));
    QCOMPARE(march.last().state, 2);
}

void tst_DemoAlarmMonitor::reportsOneStationAlarmDeltaCoded_data()
{
    // Each row pairs a filter of "key|value" fields with the actions expected in order. Dates are
    // written as yyyyMMddhhmmss, so the shared period runs from 3 March 00:00:00 to 12 March
    // 10:00:00.
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<QStringList>("actions");
    const QString begin = QStringLiteral("BeginDate|20240303000000");
    const QString end = QStringLiteral("EndDate|20240312100000");
    // Station 1's low level of yesterday was raised, sent and dropped.
    QTest::newRow("meta tag")
        << QStringList{begin, end, QStringLiteral("LokRef|001"), QStringLiteral("MetaTag|NIV")}
        << QStringList{QStringLiteral("11-03-2024 08:00:00 Active"),
                       QStringLiteral("11-03-2024 08:00:00 Sent to"),
                       QStringLiteral("11-03-2024 08:10:00 Dropped")};
    // Station 2's door of this morning, still open.
    QTest::newRow("item") << QStringList{QStringLiteral("BeginDate|20240312000000"), end,
                                         QStringLiteral("LokRef|002"),
                                         QStringLiteral("Item|DEUR"), QStringLiteral("SubItem|1")}
                          << QStringList{QStringLiteral("12-03-2024 09:10:00 Active"),
                                         QStringLiteral("12-03-2024 09:10:00 Sent to"),
                                         QStringLiteral("12-03-2024 09:15:00 Acknowlegded")};
    // The same station and tag as in the first row, but with a period of one day in January. The
    // dates alone must leave the report empty.
    QTest::newRow("before the period")
        << QStringList{QStringLiteral("BeginDate|20240101000000"),
                       QStringLiteral("EndDate|20240102000000"), QStringLiteral("LokRef|001"),
                       QStringLiteral("MetaTag|NIV")}
        << QStringList();
}

void tst_DemoAlarmMonitor::reportsOneStationAlarmDeltaCoded()
{
    QFETCH(QStringList, filter);
    QFETCH(QStringList, actions);
    const FixedClock clock(monitorNow);
    const DemoNetwork network;
    const DemoAlarmRegister alarms(network);
    const DemoAlarmPoints points(network);
    // The monitor is a temporary that lasts until the end of this statement; the report is a byte
    // array of its own and outlives it.
    const QByteArray report = DemoAlarmMonitor(alarms, points).report(filter);
    QCOMPARE(shownActions(report), actions);
}

void tst_DemoAlarmMonitor::theDisplayShowsMonitorReportAndActiveAlarms()
{
    // The display and the server run on the real clock here.
    DemoDisplay demo;
    QVERIFY(demo.start(QStringLiteral("operator")));
    MainWindow &window = *demo.window;
    registerAlarmArea(window);
    // The operator may open the alarm monitor.
    QVERIFY(demo.logOn());

    // The programming list, then last month's log.
    window.moduleOpener().openAlarmMonitor();
    // The cast gives null when the active window holds another kind of widget, which the next
    // check catches.
    auto *monitor =
        qobject_cast<AlarmMonitorWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(monitor);
    auto *programming = monitor->findChild<QListWidget *>(QStringLiteral("listWidget"));
    // The window opens before its data is there. QTRY_COMPARE keeps the event loop running, so
    // that the request and its answer can pass between display and server.
    QTRY_COMPARE(programming->count(), 4 * 8);
    QCOMPARE(programming->item(1)->data(Qt::UserRole).toString(), QStringLiteral("    1   "));
    auto *log = monitor->findChild<QListWidget *>(QStringLiteral("lwAlarmLogLines"));
    // The date is set before the refresh, which then asks for the chosen month. addMonths()
    // shortens the day where needed: 31 March becomes 29 February in a leap year.
    monitor->findChild<QDateEdit *>(QStringLiteral("dateEdit"))
        ->setDate(Clock::instance().now().date().addMonths(-1));
    monitor->findChild<QPushButton *>(QStringLiteral("pbRefresh"))->click();
    QTRY_VERIFY(log->count() > 20);
    const QString lastMonth = Clock::instance().now().date().addMonths(-1).toString(QStringLiteral("MM-yyyy"));
    // Skipping the day and its dash leaves the month: "29-02-2024" becomes "02-2024", the form of
    // lastMonth.
    QVERIFY(log->item(0)->text().mid(3).startsWith(lastMonth));
    // Newest first.
    QVERIFY(log->item(0)->text().left(2) >= log->item(log->count() - 1)->text().left(2));
    // Pictures are made only on request. The second tab is brought forward for the picture of the
    // log; the checks above read the list without it being in front.
    if (demo.screenshots()) {
        QVERIFY(window.grab().save(demoShot(QStringLiteral("programming"))));
        monitor->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
        QVERIFY(window.grab().save(demoShot(QStringLiteral("log"))));
    }

    // The report of station 1's levels: yesterday's low level, raised, sent and dropped.
    window.moduleOpener().openAlarmMonitor(1, QString(), QStringLiteral("NIV"));
    auto *analysis =
        qobject_cast<AlarmMonitorWidget *>(window.mdiArea()->activeSubWindow()->widget());
    // The report has to open in a window of its own and not take over the one with the programming
    // list.
    QVERIFY(analysis && analysis != monitor);
    auto *report = analysis->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QTRY_VERIFY(report->rowCount() >= 4);
    // Column 1 holds the action, column 2 the alarm's text and column 3 the receiver of a "Sent
    // to" row.
    QCOMPARE(report->item(0, 1)->text(), QStringLiteral("Active"));
    QCOMPARE(report->item(0, 2)->text(), QStringLiteral("Niveau laag"));
    QCOMPARE(report->item(1, 1)->text(), QStringLiteral("Sent to"));
    QCOMPARE(report->item(1, 3)->text(), QStringLiteral("Dienst Polders"));
    // The report ends the progress its opening showed.
    const QList<QProgressBar *> bars = window.findChildren<QProgressBar *>();
    // std::all_of is true for an empty list, so without this check the next one would pass even if
    // no progress bar existed.
    QVERIFY(!bars.isEmpty());
    QTRY_VERIFY(std::all_of(bars.cbegin(), bars.cend(),
                            [](const QProgressBar *bar) { return bar->isHidden(); }));
    if (demo.screenshots())
        QVERIFY(window.grab().save(demoShot(QStringLiteral("report"))));

    // Station 2's active alarms: the acknowledged door.
    const std::unique_ptr<QDialog> dialog =
        window.modules().create(StationDialog::ActiveAlarms, window, 2);
    // The unique_ptr keeps ownership and this pointer only borrows. As the dialog is declared
    // after demo, it is destroyed before the window it was created with.
    auto *active = qobject_cast<ActAlarmWidget *>(dialog.get());
    QVERIFY(active);
    active->show();
    // At least one, not exactly one: the network runs on during this test and may raise more
    // alarms at station 2.
    QTRY_VERIFY(active->listWidget()->count() >= 1);
    // Only the part after the stamp is compared, since the stamp depends on the real clock.
    QVERIFY(active->listWidget()->item(0)->text().contains(
        QLatin1String("Deur pompkelder open (DEUR), priority C, acknowledged")));
    if (demo.screenshots())
        QVERIFY(active->grab().save(demoShot(QStringLiteral("active"))));
}

// The class with Q_OBJECT is declared in this source, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(tst_DemoAlarmMonitor)
#include "tst_demoalarmmonitor.moc"
