// Copyright (c) Vistrel developers
// The dashboard's frame as its host sees it: the first request, the periods and dates, the
// alarm classes and report types, the settings and configuration toggles, and hosts that are
// missing or lack the request slot.
#include "core/clock.h"
#include "recordinghost.h"

#include <skarvel/skarvel.h>

#include <QAbstractButton>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

// A fixed date keeps the expected texts the same on whatever day the tests run. init() moves the
// dashboard to the week before it, which starts on 24 March 2024.
const QDate endOfMarch(2024, 3, 31);
// The requests are compared as whole texts, so the station numbers stand in the order the
// dashboard writes them.
const QString allStations = QStringLiteral("1,2,3,4");
const QString allClasses = QStringLiteral("A,B,C,D,H");

// Writes the text the dashboard is expected to send. Both days count in full, from 000000 to
// 235959: 24 to 31 March 2024 begins "start_20240324000000|end_20240331235959|". The order of the
// items matters, since the tests compare the text as a whole.
QString overviewRequest(const QDate &start, const QDate &end, const QString &stations = allStations,
                        const QString &classes = allClasses)
{
    const QString day = QStringLiteral("yyyyMMdd");
    QString text = QLatin1String("start_") + start.toString(day) + QLatin1String("000000|end_") +
                   end.toString(day) + QLatin1String("235959|");
    // An empty list leaves the item out altogether; "st_|" or "al_|" is never expected.
    if (!stations.isEmpty())
        text += QStringLiteral("st_%1|").arg(stations);
    if (!classes.isEmpty())
        text += QStringLiteral("al_%1|").arg(classes);
    return text + QStringLiteral("sql_GetAlarmsGroupedByTypeAndGroupname|");
}

// Object names, looked up with findChild(), so they must match the names set in the dashboard. The
// loops over this list check that the expected button is checked and that the other four are not.
const char *const periodButtons[] = {"butDateCustom", "butDateDay", "butDateWeek", "butDateMonth",
                                     "butDateYear"};
// The box for all classes stands beside the five single ones, so a loop that expects everything
// ticked or unticked covers it too.
const char *const classBoxes[] = {"chkAlarmsAll", "chkAlarmsA", "chkAlarmsB",
                                  "chkAlarmsC",   "chkAlarmsD", "chkAlarmsH"};

} // namespace

// init() builds a fresh dashboard for each test and each data row. The lookup helpers search
// through m_dashboard, so a test that builds its own dashboard either points m_dashboard at it or
// searches its own object directly.
class tst_DashboardWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsOnAWeekOfEverythingWithOneRequest();
    void periodButtonsCountBackFromTheEndDate_data();
    void periodButtonsCountBackFromTheEndDate();
    void aHandPickedDateIsAFreePeriodSentWithRefresh();
    void refreshHasAShortcut();
    void alarmClassBoxesChooseTheClasses();
    void reportTypeHidesTheClassesButAsksTheSame();
    void configurationPanelTakesThePlaceOfTheCharts();
    void settingsToggleHidesTheSettings();
    void previousAtTheFirstLevelSendsNothing();
    void withoutHostNothingIsSentAndItIsAWindow();
    void withoutStationMapTheRequestsNameNoStations();
    void aHostWithoutTheSlotIsWarnedAbout();

private:
    // Searches the dashboard's children at every depth and gives null when none has both this name
    // and this type. Callers use the result straight away, so a widget renamed in the dashboard
    // must be renamed here too.
    template<typename T>
    T *child(const char *name) const
    {
        return m_dashboard->findChild<T *>(QLatin1String(name));
    }
    // Asking for the common base class lets one helper find push buttons and check boxes alike.
    QAbstractButton *button(const char *name) const { return child<QAbstractButton>(name); }
    QDateEdit *date(const char *name) const { return child<QDateEdit>(name); }
    /// Sets the end date by hand and starts a week before it, as a user would.
    void chooseWeekEndingOn(const QDate &end);

    // The dashboard is given a pointer to this map, so the map is declared before m_host and
    // outlives the dashboard that m_host owns.
    QMap<QString, Station> m_stations;
    std::unique_ptr<RecordingHost> m_host;
    // Owned by m_host as its child widget, so it is not deleted here. It points to nothing valid
    // between cleanup() and the next init().
    DashboardWidget *m_dashboard = nullptr;
};

void tst_DashboardWidget::init()
{
    m_stations = demoNetwork();
    m_host = std::make_unique<RecordingHost>();
    m_dashboard = new DashboardWidget(&m_stations, m_host.get());
    // Construction picks a period that depends on the clock; this replaces it with the week from
    // 24 to 31 March 2024.
    chooseWeekEndingOn(endOfMarch);
    // Drops the request sent on construction and the one sent by the week button, so that a test
    // sees just the requests it causes itself.
    m_host->takeRequests();
}

void tst_DashboardWidget::cleanup()
{
    m_host.reset(); // the dashboard goes with its host
}

// The order counts. Changing the end date turns the period into a free one and sends nothing; the
// click then counts back from the new end date and sends a request. The other way round, the start
// would belong to the old end date.
void tst_DashboardWidget::chooseWeekEndingOn(const QDate &end)
{
    date("dateEnd")->setDate(end);
    button("butDateWeek")->click();
}

void tst_DashboardWidget::startsOnAWeekOfEverythingWithOneRequest()
{
    // A host of its own is needed, because init() has already emptied the request list of m_host.
    RecordingHost host;
    const QDate before = Clock::instance().now().date();
    auto *dashboard = new DashboardWidget(&m_stations, &host);
    const QDate after = Clock::instance().now().date(); // the day may turn during construction
    // Points button(), date() and child() at the dashboard built here. The one from init() stays
    // with m_host, which deletes it in cleanup().
    m_dashboard = dashboard;

    for (const char *name : periodButtons)
        QCOMPARE(button(name)->isChecked(), qstrcmp(name, "butDateWeek") == 0);
    const QDate end = date("dateEnd")->date();
    // The first period ends yesterday. With a clock at 10 April it runs from 2 to 9 April, and
    // either reading of the clock is accepted.
    QVERIFY2(end == before.addDays(-1) || end == after.addDays(-1), qPrintable(end.toString()));
    QCOMPARE(date("dateStart")->date(), end.addDays(-7));

    int items = 0;
    // The iterator visits the items at every level, so groups and stations alike must start
    // ticked.
    for (QTreeWidgetItemIterator it(child<QTreeWidget>("treeStations")); *it; ++it, ++items)
        QCOMPARE((*it)->checkState(0), Qt::Checked);
    QCOMPARE(items, 8); // Polders, Noord, Zuid, Riolering and the four stations
    for (const char *name : classBoxes)
        QVERIFY2(button(name)->isChecked(), name);

    // Comparing with a list of one text also proves that nothing was sent twice during
    // construction.
    QCOMPARE(host.takeRequests(), QStringList{overviewRequest(end.addDays(-7), end)});
    QVERIFY(!dashboard->isWindow());
    // Deleting a child takes it off its parent's list, so the host does not delete it again. If a
    // check above fails, the function returns early and the host deletes the dashboard instead.
    delete dashboard;
    m_dashboard = nullptr;
}

void tst_DashboardWidget::periodButtonsCountBackFromTheEndDate_data()
{
    QTest::addColumn<QString>("periodButton");
    // The distance from start to end. Since both days belong to the report, 7 gives eight days.
    QTest::addColumn<int>("days");
    QTest::newRow("day report spans two days") << "butDateDay" << 1;
    QTest::newRow("week report spans eight days") << "butDateWeek" << 7;
    // A fixed 31 days rather than a calendar month: from 29 February 2024 back to 29 January.
    QTest::newRow("month report") << "butDateMonth" << 31;
    // A fixed 365 days, also across a leap day: from 29 February 2024 back to 1 March 2023.
    QTest::newRow("year report") << "butDateYear" << 365;
}

void tst_DashboardWidget::periodButtonsCountBackFromTheEndDate()
{
    QFETCH(QString, periodButton);
    QFETCH(int, days);
    const QDate end(2024, 2, 29);
    // The new end date selects the free period and sends nothing, which the next two checks
    // confirm. The request compared at the end therefore comes from the button alone.
    date("dateEnd")->setDate(end);
    QVERIFY(button("butDateCustom")->isChecked());
    QCOMPARE(m_host->takeRequests(), QStringList());

    button(qPrintable(periodButton))->click();

    for (const char *name : periodButtons)
        QCOMPARE(button(name)->isChecked(), periodButton == QLatin1String(name));
    // A period button moves the start date and leaves the end date alone.
    QCOMPARE(date("dateEnd")->date(), end);
    QCOMPARE(date("dateStart")->date(), end.addDays(-days));
    QCOMPARE(m_host->takeRequests(), QStringList{overviewRequest(end.addDays(-days), end)});
}

void tst_DashboardWidget::aHandPickedDateIsAFreePeriodSentWithRefresh()
{
    const QDate start(2024, 3, 20);
    date("dateStart")->setDate(start);
    for (const char *name : periodButtons)
        QCOMPARE(button(name)->isChecked(), qstrcmp(name, "butDateCustom") == 0);
    // Unlike the other period buttons, this one sends nothing when clicked; the period goes out
    // with the refresh button.
    button("butDateCustom")->click();
    QVERIFY(button("butDateCustom")->isChecked());
    QCOMPARE(m_host->takeRequests(), QStringList());

    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(), QStringList{overviewRequest(start, endOfMarch)});

    // Dates are not checked: a start after the end goes out as it is.
    date("dateStart")->setDate(endOfMarch.addDays(3));
    // Sends a period from 3 April back to 31 March 2024, with neither date swapped nor corrected.
    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(),
             QStringList{overviewRequest(endOfMarch.addDays(3), endOfMarch)});
}

void tst_DashboardWidget::refreshHasAShortcut()
{
    // A shortcut reaches its button in the active window, so the host has to be shown and
    // activated before the key is pressed.
    m_host->show();
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    // A button's shortcut clicks it a moment later, as it shows itself pressed first.
    QSignalSpy clicked(button("butRefresh"), &QAbstractButton::clicked);
    QTest::keyClick(m_host.get(), Qt::Key_S, Qt::ControlModifier);
    // Runs the event loop until the delayed click arrives. Reading the requests right after the
    // key press would find none.
    QVERIFY(clicked.wait());
    QCOMPARE(m_host->takeRequests(),
             QStringList{overviewRequest(endOfMarch.addDays(-7), endOfMarch)});
}

void tst_DashboardWidget::alarmClassBoxesChooseTheClasses()
{
    const QDate start = endOfMarch.addDays(-7);
    // Unticking one class also unticks the box for all classes, while the other four classes stay
    // ticked and go out as "A,C,D,H".
    button("chkAlarmsB")->click();
    QVERIFY(!button("chkAlarmsB")->isChecked());
    QVERIFY(!button("chkAlarmsAll")->isChecked());
    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(), QStringList{overviewRequest(start, endOfMarch, allStations,
                                                                 QStringLiteral("A,C,D,H"))});

    button("chkAlarmsAll")->click();
    for (const char *name : classBoxes)
        QVERIFY2(button(name)->isChecked(), name);
    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(), QStringList{overviewRequest(start, endOfMarch)});

    // The box for all classes works both ways: the click above ticked every class, and this one
    // clears them again.
    button("chkAlarmsAll")->click();
    for (const char *name : classBoxes)
        QVERIFY2(!button(name)->isChecked(), name);
    // With no class ticked the request has no "al_" item, which the empty classes argument stands
    // for.
    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(),
             QStringList{overviewRequest(start, endOfMarch, allStations, QString())});
}

void tst_DashboardWidget::reportTypeHidesTheClassesButAsksTheSame()
{
    auto *classes = child<QGroupBox>("grpAlarms");
    QAbstractButton *energy = button("butEnergy");
    QVERIFY(!energy->isEnabled()); // not offered yet; a host may enable it
    // click() does nothing on a disabled button, so it has to be enabled first.
    energy->setEnabled(true);
    energy->click();
    QVERIFY(energy->isChecked());
    QVERIFY(!button("butAlarms")->isChecked());
    QVERIFY(!button("butOverflows")->isChecked());
    // The host is never shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the widget itself was hidden.
    QVERIFY(classes->isHidden());
    // Hiding the class boxes does not untick them: the request still names all five classes and
    // the same report method.
    button("butRefresh")->click();
    QCOMPARE(m_host->takeRequests(),
             QStringList{overviewRequest(endOfMarch.addDays(-7), endOfMarch)});

    button("butAlarms")->click();
    QVERIFY(button("butAlarms")->isChecked());
    QVERIFY(!energy->isChecked());
    QVERIFY(!classes->isHidden());
    QCOMPARE(m_host->takeRequests(), QStringList());
}

void tst_DashboardWidget::configurationPanelTakesThePlaceOfTheCharts()
{
    auto *panel = m_dashboard->findChild<DashboardConfiguration *>();
    QVERIFY(panel);
    QVERIFY(panel->isHidden());
    const QList<QtCharts::QChartView *> views = m_dashboard->findChildren<QtCharts::QChartView *>();
    QCOMPARE(views.size(), 2);
    auto *settings = child<QWidget>("settingsBox");

    // Opening the panel hides both charts and the settings, and unticks the settings toggle to
    // match. The second click undoes all of this, and neither click sends a request.
    button("butConfiguration")->click();
    QVERIFY(!panel->isHidden());
    for (QWidget *view : views)
        QVERIFY(view->isHidden());
    QVERIFY(settings->isHidden());
    QVERIFY(!button("butToggleSettings")->isChecked());

    button("butConfiguration")->click();
    QVERIFY(panel->isHidden());
    for (QWidget *view : views)
        QVERIFY(!view->isHidden());
    QVERIFY(!settings->isHidden());
    QVERIFY(button("butToggleSettings")->isChecked());
    QCOMPARE(m_host->takeRequests(), QStringList());
}

void tst_DashboardWidget::settingsToggleHidesTheSettings()
{
    auto *settings = child<QWidget>("settingsBox");
    QAbstractButton *toggle = button("butToggleSettings");
    // The toggle is ticked while the settings are shown, so its state and the box must change
    // together.
    QVERIFY(toggle->isChecked());
    toggle->click();
    QVERIFY(!toggle->isChecked());
    QVERIFY(settings->isHidden());
    toggle->click();
    QVERIFY(!settings->isHidden());
}

void tst_DashboardWidget::previousAtTheFirstLevelSendsNothing()
{
    // No bar has been clicked yet, so there is no level to go back to.
    button("butPrevious")->click();
    QCOMPARE(m_host->takeRequests(), QStringList());
}

void tst_DashboardWidget::withoutHostNothingIsSentAndItIsAWindow()
{
    DashboardWidget dashboard(&m_stations, nullptr);
    QVERIFY(dashboard.isWindow());
    // There is nobody to receive this request; the click has to pass without harm.
    dashboard.findChild<QAbstractButton *>(QStringLiteral("butRefresh"))->click();
    // The station tree is filled from the map even without a host. Polders and Riolering are at
    // the top, with Noord and Zuid below Polders.
    QCOMPARE(
        dashboard.findChild<QTreeWidget *>(QStringLiteral("treeStations"))->topLevelItemCount(), 2);
}

void tst_DashboardWidget::withoutStationMapTheRequestsNameNoStations()
{
    RecordingHost host;
    // Declared after the host so that it is destroyed first and leaves its parent's list. In the
    // other order the host would try to delete an object on the stack.
    DashboardWidget dashboard(nullptr, &host);
    QCOMPARE(
        dashboard.findChild<QTreeWidget *>(QStringLiteral("treeStations"))->topLevelItemCount(), 0);
    const QStringList requests = host.takeRequests();
    QCOMPARE(requests.size(), 1);
    QVERIFY2(!requests.first().contains(QLatin1String("st_")), qPrintable(requests.first()));
    // The leading "|" shows that the method is an item of its own, and endsWith() that it comes
    // last.
    QVERIFY(requests.first().endsWith(QLatin1String("|sql_GetAlarmsGroupedByTypeAndGroupname|")));
}

void tst_DashboardWidget::aHostWithoutTheSlotIsWarnedAbout()
{
    QWidget host;
    const QRegularExpression missing(QStringLiteral("RequestReportXML"));
    // Messages must be announced before the constructor that causes them. Each call takes one
    // message, and the test fails if an announced one never comes, so both warnings are required.
    QTest::ignoreMessage(QtWarningMsg, missing); // Qt's own warning
    QTest::ignoreMessage(QtWarningMsg, missing); // ours, naming the host's class
    DashboardWidget dashboard(&m_stations, &host);
    // The missing slot does not stop construction: the dashboard still becomes a child of this
    // host.
    QCOMPARE(dashboard.parentWidget(), &host);
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_DashboardWidget)
#include "tst_dashboardwidget.moc"
