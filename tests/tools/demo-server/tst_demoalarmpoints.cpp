// Copyright (c) Vistrel developers
// The demo server's alarm points: priorities sent and applied, stored lists, suspension; and the
// operator display's priorities window, suspension list and alarm list on them.
#include "demodisplaylogon.h"
#include "demoalarmpoints.h"
#include "demoalarmregister.h"
#include "demonetwork.h"
#include "demoserver.h"

#include "alarms/alarmarea.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/alarmlistparser.h"
#include "alarms/alarmpriomodel.h"
#include "alarms/alarmpriowidget.h"
#include "alarms/alarmsuspendmodel.h"
#include "alarms/alarmsuspendwidget.h"
#include "alarms/smartalarmwidget.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The suspension hours in the tests are read against this moment: 2024031211 is the next hour,
// 2024031310 the same hour tomorrow.
const QDateTime pointsNow(QDate(2024, 3, 12), QTime(10, 0));

/// The priority and suspension the register's alarm list gives an alarm of the station.
QString listed(const DemoAlarmRegister &alarms, int station, const QString &alarmId)
{
    // The parser gets no station names, so the station column keeps its number and toInt() below
    // can compare it. The page size of -1 asks for the whole list, so that no alarm is missed on a
    // later page.
    const AlarmListAnswer answer =
        AlarmListParser({}, {}).parse(alarms.page({QStringLiteral("PageSize|-1")}));
    // Priority and suspension are folded into one text: "A~" is priority A and suspended, "A" is
    // priority A and not suspended. An alarm that is not listed gives "none", which shows clearly
    // in a failed comparison.
    for (const AlarmRow &row : answer.rows) {
        if (row.alarmId == alarmId && row.station.toInt() == station)
            return row.priority + (row.suspended ? QStringLiteral("~") : QString());
    }
    return QStringLiteral("none");
}

} // namespace

// Changes go in through the alarm points and are checked twice: in the points' own answers, and in
// the register's alarm list once setPoints() has joined the two. Qt Test calls init() and
// cleanup() around each test, so each starts at pointsNow; the display test drops that clock
// first. Network, register and points are built anew in each test, so no change carries over.
class tst_DemoAlarmPoints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aSendIsPendingBeforeItTakesEffect();
    void suspendsAndLiftsPerAlarm();
    void storesListsByItem();
    void theDisplayShowsPrioritiesAndSuspendedAlarms();

private:
    // Held by pointer so that a test can give up the fixed clock before cleanup() does.
    std::unique_ptr<FixedClock> m_clock;
};

void tst_DemoAlarmPoints::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoAlarmPoints::init()
{
    // The pointer is empty here, at first and after each cleanup(), so the new clock does not
    // overlap an earlier one.
    m_clock = std::make_unique<FixedClock>(pointsNow);
}

void tst_DemoAlarmPoints::cleanup()
{
    // Does nothing when the test has already dropped the clock itself.
    m_clock.reset();
}

void tst_DemoAlarmPoints::aSendIsPendingBeforeItTakesEffect()
{
    const DemoNetwork network;
    DemoAlarmRegister alarms(network);
    DemoAlarmPoints points(network);
    // Without this link the register could not show priorities that are changed in the points.
    alarms.setPoints(&points);
    // Alarm numbers are made up of station and position: 401 is the first alarm of station 4, 406
    // its sixth. The second field of the answer is the one that changes to 2 while a send is
    // pending.
    QVERIFY(points.priorities(4).startsWith("1;0;0;1;401|1|Niveau hoog|A||"));
    QCOMPARE(listed(alarms, 4, QStringLiteral("STROOM")), QStringLiteral("A~"));

    // The first element is the station, the others are "number|priority". This send repeats the A
    // that the alarm already has; the C of the next one makes the effect visible.
    QCOMPARE(points.send({QStringLiteral("4"), QStringLiteral("406|A")}), QStringLiteral("1"));
    QCOMPARE(points.send({QStringLiteral("4"), QStringLiteral("406|C"), QStringLiteral("999|D")}),
             QStringLiteral("2"));
    // The state is read before each step, so the send must stay pending up to the last of the
    // pendingSteps steps and be applied by that one.
    for (int step = 0; step < DemoAlarmPoints::pendingSteps; ++step) {
        QVERIFY(points.priorities(4).startsWith("1;2;"));
        points.step();
    }
    QVERIFY(points.priorities(4).startsWith("1;0;"));
    // The leading semicolon ties the match to the start of an entry.
    QVERIFY(points.priorities(4).contains(";406|6|Stroomstoring|C||"));
    // The new priority reaches the alarm list while the "~" stays: a send leaves the suspension as
    // it was.
    QCOMPARE(listed(alarms, 4, QStringLiteral("STROOM")), QStringLiteral("C~"));
}

void tst_DemoAlarmPoints::suspendsAndLiftsPerAlarm()
{
    const DemoNetwork network;
    DemoAlarmRegister alarms(network);
    DemoAlarmPoints points(network);
    alarms.setPoints(&points);
    QVERIFY(points.suspensionList(4).startsWith("4;401|Niveau hoog|;"));
    // Station 0 asks for all stations, so the answer begins with station 1 and its alarm 101.
    QVERIFY(points.suspensionList(0).startsWith("1;101|"));
    // Each entry is answered with number, hour and result. An empty hour lifts the suspension of
    // 406 (1), the unknown 999 gives 0, 401 is suspended up to the hour named (1), and the
    // unreadable hour of 402 gives -2. A bad entry does not stop the ones after it.
    QCOMPARE(points.suspend(QStringLiteral("406|;999|2024031211;401|2024031310|4;402|x")),
             QByteArray("406||1;999||0;401|2024031310|1;402||-2"));
    QCOMPARE(listed(alarms, 4, QStringLiteral("STROOM")), QStringLiteral("A"));
    // Through the whole hour named, not past it.
    QVERIFY(points.isSuspended(4, QStringLiteral("NIV-HOOG"), QDateTime(QDate(2024, 3, 13), QTime(10, 59))));
    QVERIFY(!points.isSuspended(4, QStringLiteral("NIV-HOOG"), QDateTime(QDate(2024, 3, 13), QTime(11, 0))));
}

void tst_DemoAlarmPoints::storesListsByItem()
{
    const DemoNetwork network;
    DemoAlarmPoints points(network);
    QCOMPARE(points.listNames(2), QByteArray("Standaard;Winter"));
    QVERIFY(points.storedList(2, QStringLiteral("Winter")).contains("NIV-LAAG|1|4"));
    // A list is sent with alarm numbers but stored by alarm id: 201 comes back as NIV-HOOG, and
    // priority D as the number 1.
    points.store(2, QStringLiteral("Zomer"), {QStringLiteral("2"), QStringLiteral("201|D")});
    QCOMPARE(points.listNames(2), QByteArray("Standaard;Winter;Zomer"));
    QCOMPARE(points.storedList(2, QStringLiteral("Zomer")), QByteArray("NIV-HOOG|1|1"));
}

void tst_DemoAlarmPoints::theDisplayShowsPrioritiesAndSuspendedAlarms()
{
    // This comes before the DemoDisplay is built, so that its server does not start on the fixed
    // time.
    m_clock.reset(); // the display and the server run on the real clock here
    DemoDisplay demo;
    QVERIFY(demo.start(QStringLiteral("admin")));
    MainWindow &window = *demo.window;
    registerAlarmArea(window);
    // The administrator may change priorities; the operator may suspend, and so may he.
    QVERIFY(demo.logOn());
    StationEntry station;
    station.setNumber(QStringLiteral("1"));
    station.setName(QStringLiteral("Gemaal Noorderpolder"));
    window.dataStore().setStation(QStringLiteral("1"), station);

    // The priorities of station 1, compared with its winter list.
    window.moduleOpener().openAlarmPriorities(1);
    auto *priorities = qobject_cast<AlarmPrioWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(priorities);
    QTRY_COMPARE(priorities->model()->rowCount(), 7);
    auto *lists = priorities->findChild<QComboBox *>(QStringLiteral("alarmprioLijsten"));
    // The names must be in before Winter is looked up: findText() gives -1 for a missing text, and
    // setting that index would clear the choice.
    QTRY_COMPARE(lists->count(), 3);
    lists->setCurrentIndex(lists->findText(QStringLiteral("Winter")));
    // Row 6 is the last of the seven. The stored list is fetched only after the choice, hence the
    // wait.
    QTRY_VERIFY(priorities->model()->differsFromStored(6));
    if (demo.screenshots())
        QVERIFY(window.grab().save(demoShot(QStringLiteral("priorities"))));

    // Every station's suspension list, with the standing suspension of station 4.
    window.moduleOpener().openSuspendAlarm(0);
    auto *suspension =
        qobject_cast<AlarmSuspendWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(suspension);
    // Four stations with seven alarms each make 28 rows, far more than one station could give.
    QTRY_VERIFY(suspension->model()->rowCount() > 20);
    const AlarmSuspendModel *model = suspension->model();
    // An hour that is filled in means the alarm is suspended. The row is looked up by alarm
    // number, so the check does not depend on the sort order.
    QVERIFY(!model->alarm(model->rowOf(QStringLiteral("406"))).hour.isEmpty());
    suspension->tableView()->sortByColumn(AlarmSuspendModel::HourColumn, Qt::DescendingOrder);
    if (demo.screenshots())
        QVERIFY(window.grab().save(demoShot(QStringLiteral("suspension"))));

    // The alarm list shows that alarm in bold italic.
    window.moduleOpener().openAlarmList();
    auto *list = qobject_cast<SmartAlarmWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(list);
    // Looks through the model afresh at each call, so it can be polled while the list loads; -1
    // means no suspended row yet.
    const auto suspendedRow = [list] {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->row(row).suspended)
                return row;
        }
        return -1;
    };
    QTRY_VERIFY(suspendedRow() >= 0);
    // The row is looked up again, as a refresh may have moved it since the wait.
    const QFont font =
        list->model()->index(suspendedRow(), 0).data(Qt::FontRole).value<QFont>();
    QVERIFY(font.bold() && font.italic());
    if (demo.screenshots())
        QVERIFY(window.grab().save(demoShot(QStringLiteral("list"))));
}

QTEST_MAIN(tst_DemoAlarmPoints)
#include "tst_demoalarmpoints.moc"
