// Copyright (c) Vistrel developers
#include "core/clock.h"
#include "data/dbmemory.h"
#include "fakewebview.h"
#include "framewidgets.h"
#include "host/analysisplayerhandle.h"
#include "host/reportwindowhandle.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "shell/modulefactory.h"
#include "workingfolder.h"
#include "stationtreehandlestub.h"

#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>

namespace {
/// What a creator was asked to build.
struct Built
{
    // The fields are copies taken inside the creator, because the request is only lent to it for
    // the length of the call.
    Module module;
    int station;
    QString text;
    QString extra;
    bool advanced;
    /// The progress text shown while the window was built.
    QString progress;
    /// The period of an analysis to play.
    QDateTime runBegin;
    // Both ends stay invalid dates for modules whose request carries no run.
    QDateTime runEnd;
};

/// A module window that records the calls the main window makes on it: typed on the report
/// window's and the player's handles, by name on the dashboard plug-in's slot.
class ModuleDouble : public QWidget, public ReportWindowHandle, public AnalysisPlayerHandle
{
    Q_OBJECT
    Q_INTERFACES(ReportWindowHandle AnalysisPlayerHandle)
public:
    // One entry per call, a keyword followed by the arguments. Tests compare the whole list, so a
    // call that is extra, missing or out of order fails them.
    QStringList calls;

    void setStationText(const QString &station) override
    {
        calls << QStringLiteral("station ") + station;
    }
    void setPeriod(const QString &start, const QString &end) override
    {
        calls << QStringLiteral("period %1 %2").arg(start, end);
    }
    void requestReportConfiguration(const QString &name) override
    {
        calls << QStringLiteral("request ") + name;
    }
    void setConfigurationName(const QString &name) override
    {
        calls << QStringLiteral("name ") + name;
    }
    void loadReport(const QString &start, const QString &end, const QString &station,
                    const QString &reportTemplate) override
    {
        calls << QStringLiteral("load %1 %2 %3 %4").arg(start, end, station, reportTemplate);
    }
    void setFileName(const QString &name) override { calls << QStringLiteral("file ") + name; }
    // The flag is formatted as a number, so true reads "focus 1".
    void setAutoFocus(bool on) override { calls << QStringLiteral("focus %1").arg(on); }
    void receiveFile(const QString &name, qint16 iCompressie, const QByteArray &ba) override
    {
        // Notes the size of the data instead of its content: the ten bytes of "VERSIE=2\r\n" end
        // the entry with 10.
        calls << QStringLiteral("receive %1 %2 %3").arg(name).arg(iCompressie).arg(ba.size());
    }

public slots:
    // These must stay slots with exactly these signatures, because a call by name finds them
    // through the meta-object and the compiler would not notice a change.
    void setTypeFilter(const QString &type) { calls << QStringLiteral("type ") + type; }
    void refreshButtonPressed() { calls << QStringLiteral("refresh"); }
    void ResponseReportXML(const QString &xml) { calls << QStringLiteral("xml ") + xml; }
};

/// The station tree as far as the module slots ask it.
class TreeDouble : public QWidget, public StationTreeHandleStub
{
    Q_OBJECT
    Q_INTERFACES(StationTreeHandle)
public:
    // A fixed answer, which the validation case expects to find as the station of its request.
    int currentStationNumber() const override { return 5; }
};

// Builds an entry whose fields all follow from the number, so a test can work out the expected
// values: station 6 lies at latitude 51.06. Without groups the station belongs to none.
StationEntry stationEntry(int number, const QString &name, const QString &groups = QString())
{
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(name);
    entry.setReferenceNumber(number);
    entry.setGroups(groups);
    entry.setCoordinates(51.0 + number / 100.0, 4.0);
    return entry;
}

/// Logs a user on who may see the reports of every station.
void grantReports(MainWindow &window)
{
    window.dataStore().user().setUserLevel(1);
    // Privilege 4 is held at level 1, the level the user was just given. Held at level 0 it would
    // grant nothing, as checksTheReportRightOfTheStation() shows.
    window.dataStore().user().setPrivilege(4, 1);
}

// Gives null both for a missing window and for one that holds some other widget, so callers that
// use the result directly rely on the double being there.
ModuleDouble *doubleOf(QMdiSubWindow *subWindow)
{
    return subWindow ? qobject_cast<ModuleDouble *>(subWindow->widget()) : nullptr;
}
} // namespace

class tst_MainWindowModules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOneWindowPerTitle();
    void titlesAndArgumentsFollowTheirRules();
    void opensNothingWithoutACreator();
    void showsProgressBeforeOrAfterBuilding();
    void opensTheShellsOwnWindows();
    void logbookAndEventListAreWindowsOfTheirOwn();
    void trendWindowsTitleThemselves();
    void appliesReportItems();
    void checksTheReportRightOfTheStation();
    void composesAnAnalysisAroundAnAlarm();
    void playsTheAnalysisTheOperatorChose();
    void runsTheDialogsOfTheActions();
    void passesTheDashboardItsAnswer();
    void picturesFindTheirWindowAgain();
    void keywordsOpenModulesByTheUsersRights();

private:
    /// Registers a recording creator for each module.
    void record(std::initializer_list<Module> modules);
    // Null when no window is active.
    QMdiSubWindow *active() const { return m_window->mdiArea()->activeSubWindow(); }
    // Counts the overview too, so 1 means that no module is open.
    int tabCount() const { return m_window->mdiArea()->subWindowList().size(); }

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<FakeWebViewFactory> m_webViews;
    std::unique_ptr<MainWindow> m_window;
    // Filled by the creators that record() registers, in the order of building. Bringing an open
    // window forward adds nothing, which is how the tests tell the two apart.
    QList<Built> m_built;
};

void tst_MainWindowModules::initTestCase()
{
    // Keeps the standard paths of the test apart from those of the user.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainWindowModules::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_webViews = std::make_unique<FakeWebViewFactory>();
    // The window comes last and cleanup() removes it first, so the folder, the prompter and the
    // web views exist for its whole life.
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    m_built.clear();
    DBMemory &store = m_window->dataStore();
    // These two stations are in every test. They have no groups, so an analysis around a group
    // leaves them out.
    store.setStation(QStringLiteral("12"), stationEntry(12, QStringLiteral("Noord")));
    store.setStation(QStringLiteral("7"), stationEntry(7, QStringLiteral("Zuid")));
}

void tst_MainWindowModules::cleanup()
{
    m_window.reset();
    m_webViews.reset();
    m_prompter.reset();
    m_folder.reset();
}

void tst_MainWindowModules::record(std::initializer_list<Module> modules)
{
    for (Module module : modules) {
        // The module is captured by value because the creator runs long after the loop variable is
        // gone. The progress label is read inside the creator, which records what the operator
        // sees during building and not afterwards.
        m_window->modules().add(module, [this, module](const ModuleRequest &request) {
            m_built.append({module, request.station, request.text, request.extra, request.advanced,
                            framewidgets::progressLabel(*m_window)->text(), request.run.begin,
                            request.run.end});
            // Has no parent yet; the sub-window that shows it takes it over.
            return new ModuleDouble;
        });
    }
}

void tst_MainWindowModules::opensOneWindowPerTitle()
{
    // Two creators suffice: the four calls below ask for two titles, so the third and the fourth
    // must find the windows of the first and the second.
    record({Module::AlarmList, Module::Block});

    m_window->moduleOpener().openAlarmList(12);
    QMdiSubWindow *first = active();
    QVERIFY(first->isMaximized());
    m_window->moduleOpener().openBlockWidget(QStringLiteral("3;4"));
    m_window->moduleOpener().openAlarmList(12);
    m_window->moduleOpener().openBlockWidget(QStringLiteral("5"));

    QCOMPARE(m_built.size(), 2);
    QCOMPARE(tabCount(), 3); // the overview and the two modules
    QCOMPARE(first->windowTitle(), QStringLiteral("Alarmlist - Noord"));
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    // The station text is the number padded to three digits, a space and the name.
    QCOMPARE(m_built.at(0).text, QStringLiteral("012 Noord"));
    // The second call only brings the open window forward; its stations are not applied.
    QCOMPARE(active()->windowTitle(), QStringLiteral("Block"));
    QCOMPARE(m_built.at(1).text, QStringLiteral("3;4"));
    m_window->moduleOpener().openAlarmList(12);
    QCOMPARE(active(), first);

    // Closing destroys the window, so the next call builds a new one.
    first->close();
    // WA_DeleteOnClose only posts the deletion. Sending the posted event destroys the window here,
    // and the pointer first must not be used from this line on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window->moduleOpener().openAlarmList(12);
    QCOMPARE(m_built.size(), 3);
}

void tst_MainWindowModules::titlesAndArgumentsFollowTheirRules()
{
    // One call with the window title and the request it must lead to. The extra text has a
    // default, so cases without one leave it out.
    struct Case
    {
        const char *name;
        // A function and not just an argument, because some cases prepare the store, the rights or
        // a dock before they open the module.
        std::function<void(MainWindow &)> open;
        Module module;
        QString title;
        int station;
        QString text;
        QString extra = QString();
    };
    const QString none;
    // Absent stations differ by module: for 99 the event list passes station 0 and the text "000
    // ", while the expected values keep 99 in the request and show 000 and UNKNOWN in the title.
    const QList<Case> cases = {
        {"all alarms", [](MainWindow &w) { w.moduleOpener().openAlarmList(); }, Module::AlarmList,
         QStringLiteral("Alarmlist"), 0, none},
        {"events of an absent station", [](MainWindow &w) { w.moduleOpener().openEventList(99); },
         Module::EventList, QStringLiteral("EventList - "), 0, QStringLiteral("000 ")},
        {"channel list", [](MainWindow &w) { w.moduleOpener().openChannelList(12); },
         Module::ChannelList, QStringLiteral("Channellist - Noord"), 12, none},
        {"alarm priorities", [](MainWindow &w) { w.moduleOpener().openAlarmPriorities(7); },
         Module::AlarmPriorities, QStringLiteral("Alarmpriorities - Zuid"), 7, none},
        {"suspension of all stations", [](MainWindow &w) { w.moduleOpener().openSuspendAlarm(0); },
         Module::AlarmSuspension, QStringLiteral("Suspend Alarm"), 0, none},
        {"suspension of a station", [](MainWindow &w) { w.moduleOpener().openSuspendAlarm(12); },
         Module::AlarmSuspension, QStringLiteral("Suspend Alarm - Noord"), 12, none},
        {"monitor of a tag",
         [](MainWindow &w) {
             // Station and tag travel as one text, 007.P1RUN, and the station field stays 0. The
             // time goes into the extra text.
             w.moduleOpener().openAlarmMonitor(7, QStringLiteral("20240101120000"),
                                               QStringLiteral("P1RUN"));
         },
         Module::AlarmMonitor, QStringLiteral("Alarm Monitor"), 0, QStringLiteral("007.P1RUN"),
         QStringLiteral("20240101120000")},
        {"monitor of a tag of a large station",
         [](MainWindow &w) {
             // Three digits are a minimum width, not a limit: 1234 keeps all four. Without a time
             // the extra text is empty.
             w.moduleOpener().openAlarmMonitor(1234, QString(), QStringLiteral("P1RUN"));
         },
         Module::AlarmMonitor, QStringLiteral("Alarm Monitor"), 0, QStringLiteral("1234.P1RUN")},
        {"duty roster table", [](MainWindow &w) { w.moduleOpener().openDutyRoster(); },
         Module::DutyRosterTable, QStringLiteral("DutyRoster"), 0, none},
        {"duty roster calendar",
         [](MainWindow &w) {
             // This flag alone turns the same call from the table into the calendar; the title
             // stays the same.
             w.dataStore().setTarnelDllServer(true);
             w.moduleOpener().openDutyRoster();
         },
         Module::DutyRosterCalendar, QStringLiteral("DutyRoster"), 0, none},
        {"expected values of a station",
         [](MainWindow &w) { w.moduleOpener().openExpectedValues(12); },
         Module::ExpectedValueAnomalies, QStringLiteral("012 - NOORD [blueprint]"), 12, none},
        {"expected values of an absent station",
         [](MainWindow &w) { w.moduleOpener().openExpectedValues(99); },
         Module::ExpectedValueAnomalies, QStringLiteral("000 - UNKNOWN [blueprint]"), 99, none},
        {"expected values of no station",
         [](MainWindow &w) { w.moduleOpener().openExpectedValues(0); },
         Module::ExpectedValueAnomalies, QStringLiteral("BluePrint"), 0, none},
        {"portal page of a bag id",
         [](MainWindow &w) {
             // The id is text and keeps its leading zero. It travels in the extra text, with -1 as
             // the station, and the name appears in the title in capitals.
             w.moduleOpener().openStationPortal(QStringLiteral("0123"), QStringLiteral("Noord"));
         },
         Module::PortalPage, QStringLiteral("0123 - NOORD [lumadata]"), -1, none,
         QStringLiteral("0123")},
        {"portal page without a name",
         [](MainWindow &w) {
             // Without a name the title falls back to a fixed one, but the id is still passed on.
             w.moduleOpener().openStationPortal(QStringLiteral("0123"), QString());
         },
         Module::PortalPage, QStringLiteral("LumaData"), -1, none, QStringLiteral("0123")},
        {"standard report of a station",
         [](MainWindow &w) {
             // The report opens only for a user with the right to it. From "*012_Dagrapport|x" the
             // request gets the plain number 12, while the title shows 012 and the name from the
             // store.
             grantReports(w);
             w.moduleOpener().openStandardReport(QStringLiteral("*012_Dagrapport|x"));
         },
         Module::ReportModule, QStringLiteral("ReportModule - 012 Noord"), 0, QStringLiteral("12")},
        {"validation of the tree's station",
         [](MainWindow &w) {
             // The station comes from the widget in the tree dock, so a tree must be placed first.
             // The dock becomes its parent and deletes it with the window.
             w.dock(MainWindow::Dock::Treeview)->setWidget(new TreeDouble);
             w.moduleOpener().openValidation();
         },
         Module::Validation, QStringLiteral("Validation"), 5, none},
        {"svg picture of a station",
         [](MainWindow &w) { w.moduleOpener().openPicture(QStringLiteral("pomp.svg#12")); },
         Module::SvgPicture, QStringLiteral("012 - NOORD [pomp]"), 12,
         QStringLiteral("pomp.svg#12")},
        {"picture of no station",
         [](MainWindow &w) { w.moduleOpener().openPicture(QStringLiteral("overzicht.tof")); },
         Module::TofPicture, QStringLiteral("overzicht.tof"), -1, QStringLiteral("overzicht.tof")},
        {"picture without a name", [](MainWindow &w) { w.moduleOpener().openPicture(QString()); },
         Module::TofPicture, QStringLiteral("tof"), -1, none},
    };

    for (const Case &c : cases) {
        // A fresh window for each case: several share a title, such as Alarm Monitor or
        // DutyRoster, and would otherwise find the earlier window and build nothing. Flags and
        // rights set by a case go with the old window.
        cleanup();
        init();
        // Registers the expected module alone, so a request for a different one builds nothing and
        // fails the count below.
        record({c.module});
        c.open(*m_window);
        QVERIFY2(m_built.size() == 1, c.name);
        const Built &built = m_built.first();
        QCOMPARE(active()->windowTitle(), c.title);
        QVERIFY2(built.module == c.module, c.name);
        QVERIFY2(built.station == c.station, c.name);
        QCOMPARE(built.text, c.text);
        QCOMPARE(built.extra, c.extra);
    }
}

void tst_MainWindowModules::opensNothingWithoutACreator()
{
    // No creator is registered yet, so these calls must leave the tabs as they are.
    m_window->moduleOpener().openAlarmList();
    m_window->moduleOpener().openBlockWidget(QStringLiteral("1"));
    m_window->settings().maintenanceTool = 1;
    // This time the creator exists, yet with the maintenance setting at 1 the page for an id is
    // not requested. The empty list of built windows proves it.
    record({Module::PortalPage});
    m_window->moduleOpener().openStationPortal(QStringLiteral("0123"), QStringLiteral("Noord"));

    QCOMPARE(tabCount(), 1);
    QVERIFY(m_built.isEmpty());
    // A refused opening must not leave its progress text on display.
    QVERIFY(framewidgets::progressLabel(*m_window)->isHidden());

    // The SMS function and the dashboard stand as placeholders until they exist.
    m_window->moduleOpener().openSmsFunction();
    // The second call finds the placeholder of the first by its title, hence two tabs and not
    // three.
    m_window->moduleOpener().openSmsFunction();
    QCOMPARE(tabCount(), 2);
    QCOMPARE(active()->windowTitle(), QStringLiteral("SMS Function"));
    QVERIFY(qobject_cast<QLabel *>(active()->widget()));
}

void tst_MainWindowModules::showsProgressBeforeOrAfterBuilding()
{
    record({Module::AlarmList, Module::Block});

    // The block window announces its request before it is built, so the creator already sees the
    // text. The alarm list does so afterwards: its creator sees none, and the text stands only
    // once the call has returned.
    m_window->moduleOpener().openBlockWidget(QString());
    QCOMPARE(m_built.last().progress, QStringLiteral("Requesting block data"));
    // Empties the label, so the block text cannot pass for one shown by the alarm list.
    static_cast<DisplayHost &>(*m_window).updateProgress(-1);
    m_window->moduleOpener().openAlarmList();
    QCOMPARE(m_built.last().progress, QString());
    QCOMPARE(framewidgets::progressLabel(*m_window)->text(),
             QStringLiteral("Requesting Alarmlist"));
}

void tst_MainWindowModules::opensTheShellsOwnWindows()
{
    // No creators are registered in this test, so these windows must come from the shell itself.
    // The setting picks the title of the maintenance page and the class of the portal page, whose
    // title stays the same.
    struct Case
    {
        std::function<void(MainWindow &)> open;
        int maintenanceTool;
        const char *className;
        QString title;
    };
    const QList<Case> cases = {
        {[](MainWindow &w) { w.moduleOpener().openMaintenanceTool(); }, 0, "FeltrixWidget",
         QStringLiteral("Korvel Digital Maintenance")},
        {[](MainWindow &w) { w.moduleOpener().openMaintenanceTool(); }, 1, "FeltrixWidget",
         QStringLiteral("Maintenance Tool")},
        {[](MainWindow &w) { w.moduleOpener().openMaintenanceSettings(); }, 0, "OpvolgTijdWidget",
         QStringLiteral("Maintenance Settings")},
        {[](MainWindow &w) { w.moduleOpener().openExportApplication(); }, 0, "LumaExportWebWidget",
         QStringLiteral("Luma Export Configuration")},
        {[](MainWindow &w) { w.moduleOpener().openWeatherInformation(); }, 0, "WeatherInfoWidget",
         QStringLiteral("Weather Information")},
        {[](MainWindow &w) { w.moduleOpener().openStationPortal(12); }, 0, "LumaDataWebWidget",
         QStringLiteral("012 - NOORD [lumadata]")},
        {[](MainWindow &w) { w.moduleOpener().openStationPortal(12); }, 1, "LumaDataWidget",
         QStringLiteral("012 - NOORD [lumadata]")},
    };
    for (const Case &c : cases) {
        cleanup();
        init();
        // Set before the call, since the choice is made at opening.
        m_window->settings().maintenanceTool = c.maintenanceTool;
        c.open(*m_window);
        // Checks for null first, as an opening that failed may leave no active window. The class
        // is compared by its meta-object name, which needs no header of the widget.
        QVERIFY2(active() && active()->widget()->inherits(c.className), c.className);
        QCOMPARE(active()->windowTitle(), c.title);
    }

    // Either maintenance title is found again, whatever the setting is now.
    m_window->settings().maintenanceTool = 0;
    m_window->moduleOpener().openMaintenanceTool();
    m_window->moduleOpener().openMaintenanceTool();
    // The loop made no new window after its last case, so that portal page is still open and
    // counts here.
    QCOMPARE(tabCount(), 3); // the overview, the file-based page and one maintenance page
}

void tst_MainWindowModules::logbookAndEventListAreWindowsOfTheirOwn()
{
    record({Module::EventList});

    // The Log button leaves an open event list and its filters alone.
    m_window->moduleOpener().openEventList();
    QMdiSubWindow *events = active();
    m_window->moduleOpener().openLogbook();
    // Lets pending calls arrive, so that the empty call list of the event list below means none
    // was made and not merely none yet.
    QCoreApplication::processEvents();
    QCOMPARE(m_built.size(), 2);
    // The logbook is built by the same creator as the event list; only this extra text tells the
    // two requests apart.
    QCOMPARE(m_built.last().extra, QStringLiteral("Logbook"));
    QCOMPARE(active()->windowTitle(), QStringLiteral("Logbook"));
    QVERIFY(active() != events);
    QVERIFY(doubleOf(events)->calls.isEmpty());

    // Each button finds its own window again.
    m_window->moduleOpener().openEventList();
    QCOMPARE(active(), events);
    m_window->moduleOpener().openLogbook();
    QCOMPARE(active()->windowTitle(), QStringLiteral("Logbook"));
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(tabCount(), 3); // the overview, the event list and the logbook
}

void tst_MainWindowModules::trendWindowsTitleThemselves()
{
    // Gives the title under which an open trend window is sought before one is built. It has to
    // match what the creators below set, or a second call for Pumps would build another window.
    m_window->modules().setTrendTitle(
        [](const QString &item, DBMemory &) { return QStringLiteral("Trends - ") + item; });
    QList<Module> kinds;
    for (Module module : {Module::SmartTrend, Module::Trend}) {
        // The creators refer to the local list, so they may run only while this test function
        // does.
        m_window->modules().add(module, [&kinds, module](const ModuleRequest &request) {
            kinds << module;
            auto *trend = new ModuleDouble;
            trend->setWindowTitle(request.text.isEmpty()
                                      ? QStringLiteral("Trends")
                                      : QStringLiteral("Trends - ") + request.text);
            return trend;
        });
    }

    m_window->moduleOpener().openTrendModule(QStringLiteral("Pumps"));
    m_window->moduleOpener().openTrendModule(QStringLiteral("Pumps"));
    QCOMPARE(active()->windowTitle(), QStringLiteral("Trends - Pumps"));
    // Pumps built one window for two calls, whereas each call with an empty item builds its own: 1
    // + 2 = 3. The call without an argument then builds none and brings a window titled Trends
    // forward.
    m_window->moduleOpener().openTrendModule(QString());
    m_window->moduleOpener().openTrendModule(QString());
    QCOMPARE(kinds.size(), 3);
    m_window->moduleOpener().openTrendModule();
    QCOMPARE(kinds.size(), 3);
    QCOMPARE(active()->windowTitle(), QStringLiteral("Trends"));

    // Switches new windows from SmartTrend to Trend. Level has no open window yet, so the fourth
    // creator call shows the change.
    m_window->settings().qtGraphModule = false;
    m_window->moduleOpener().openTrendModule(QStringLiteral("Level"));
    QCOMPARE(kinds, (QList<Module>{Module::SmartTrend, Module::SmartTrend, Module::SmartTrend,
                                   Module::Trend}));
}

void tst_MainWindowModules::appliesReportItems()
{
    // Fixes the present at 10 March 2024, 09:30. A report without a period of its own covers the
    // whole day before, 9 March from 00:00:00 to 23:59:59.
    FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
    record({Module::ReportTemplates});
    const QString start = QStringLiteral("20240309000000");
    const QString end = QStringLiteral("20240309235959");

    m_window->moduleOpener().openReport(QStringLiteral("Weekrapport"));
    // The calls on the report window are compared only after the event loop has run. An item
    // without a station gives an empty station text, and the request comes last, after station,
    // period and name are set.
    QCoreApplication::processEvents();
    QCOMPARE(m_built.first().advanced, false);
    QCOMPARE(active()->windowTitle(), QStringLiteral("Reports"));
    QCOMPARE(
        doubleOf(active())->calls,
        (QStringList{QStringLiteral("station "), QStringLiteral("period %1 %2").arg(start, end),
                     QStringLiteral("name Weekrapport"), QStringLiteral("request Weekrapport")}));

    // An open window takes the next item; a template that is no saved configuration loads.
    doubleOf(active())->calls.clear();
    // The item splits into station 12, the name 12_Dag and, after the bar, the template dag.tpl.
    m_window->moduleOpener().openReport(QStringLiteral("12_Dag|dag.tpl"));
    QCoreApplication::processEvents();
    QCOMPARE(m_built.size(), 1);
    QCOMPARE(doubleOf(active())->calls,
             QStringList{QStringLiteral("load %1 %2 12 dag.tpl").arg(start, end)});

    // A saved configuration brings its own template.
    doubleOf(active())->calls.clear();
    // Saved under the part before the bar. The same item as above now leads to a request by name
    // instead of a load.
    m_window->dataStore().user().addReportConfiguration(QStringLiteral("12_Dag"));
    m_window->moduleOpener().openReport(QStringLiteral("12_Dag|dag.tpl"));
    QCoreApplication::processEvents();
    QCOMPARE(doubleOf(active())->calls.last(), QStringLiteral("request 12_Dag"));
    QVERIFY(doubleOf(active())->calls.contains(QStringLiteral("station 12")));

    // The operator's own action shows the advanced panel.
    cleanup();
    init();
    // Creators belong to the window, so the new one needs them registered again. The list of built
    // windows was emptied by init(), which makes first() below the window of this part.
    record({Module::ReportTemplates, Module::ReportModule});
    m_window->moduleOpener().openReports();
    QCOMPARE(m_built.first().advanced, true);
    // With this setting the same call goes to the standard report module. That path checks the
    // user's right, hence the grant on the next line.
    m_window->settings().useStdReportModule = true;
    grantReports(*m_window);
    m_window->moduleOpener().openReport(QStringLiteral("*007_Dagrapport|x"));
    QCOMPARE(m_built.last().module, Module::ReportModule);
    QCOMPARE(m_built.last().text, QStringLiteral("7"));
}

void tst_MainWindowModules::checksTheReportRightOfTheStation()
{
    record({Module::ReportModule, Module::ReportTemplates});
    UserRecord &user = m_window->dataStore().user();
    user.setUserLevel(1);
    // Level 0 withholds the right, although the user's own level is 1.
    user.setPrivilege(4, 0);

    m_window->moduleOpener().openStandardReport(QStringLiteral("*007_Dagrapport|x"));
    // Here the template name itself starts with a station, 7_dag.tpl, and that is what calls for
    // the right; the later call differs only in the template.
    m_window->moduleOpener().openReport(QStringLiteral("7_Dag|7_dag.tpl"));
    QVERIFY(m_built.isEmpty());
    // A template that names no station asks no right.
    m_window->moduleOpener().openReport(QStringLiteral("7_Dag|dag.tpl"));
    QCOMPARE(m_built.size(), 1);

    // Only the privilege changes between the refused call and the same call below, so nothing else
    // can explain the new window.
    user.setPrivilege(4, 1);
    m_window->moduleOpener().openStandardReport(QStringLiteral("*007_Dagrapport|x"));
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(active()->windowTitle(), QStringLiteral("ReportModule - 007 Zuid"));
}

void tst_MainWindowModules::composesAnAnalysisAroundAnAlarm()
{
    DBMemory &store = m_window->dataStore();
    // Groups are matched without regard to case: West takes in station 6 with west, but not
    // station 8 with Oost.
    store.setStation(QStringLiteral("5"),
                     stationEntry(5, QStringLiteral("Vijf"), QStringLiteral("West")));
    store.setStation(QStringLiteral("6"),
                     stationEntry(6, QStringLiteral("Zes"), QStringLiteral("west")));
    store.setStation(QStringLiteral("8"),
                     stationEntry(8, QStringLiteral("Acht"), QStringLiteral("Oost")));
    QVector<AnalysisStation> placed;
    // Keeps the stations it is given and returns ten bytes, the size the player is expected to
    // receive.
    m_window->modules().setAlarmAnalysisWriter([&placed](const QVector<AnalysisStation> &stations) {
        placed = stations;
        return QByteArray("VERSIE=2\r\n");
    });
    record({Module::AnalysisPlayer});

    m_window->moduleOpener().openAlarmAnalysis(5, QStringLiteral("20240101120000"));
    QCoreApplication::processEvents();

    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed.at(0).number, 5);
    QCOMPARE(placed.at(1).number, 6);
    QCOMPARE(placed.at(1).latitude, 51.06);
    QCOMPARE(framewidgets::progressLabel(*m_window)->text(), QStringLiteral("Requesting Analysis"));
    QCOMPARE(active()->windowTitle(), QStringLiteral("Analyse Tool"));
    // The order is part of the contract: the player gets its file name and the focus setting
    // before the data.
    QCOMPARE(doubleOf(active())->calls,
             (QStringList{QStringLiteral("file Alarm analysis.ana"), QStringLiteral("focus 1"),
                          QStringLiteral("receive Alarm analysis.ana 0 10")}));

    // The period runs from one day before the alarm to one day after it, at the same time of day.
    QCOMPARE(m_built.last().runBegin, QDateTime(QDate(2023, 12, 31), QTime(12, 0)));
    QCOMPARE(m_built.last().runEnd, QDateTime(QDate(2024, 1, 2), QTime(12, 0)));

    // An alarm of the hour the spring change skips (Europe/Amsterdam) still has a period: the
    // clocks showed 03:30 then.
    delete active();
    m_window->moduleOpener().openAlarmAnalysis(5, QStringLiteral("20260329023000"));
    QCoreApplication::processEvents();
    // The period is shifted by calendar days, not by 24 hours. Counting 24 hours back from 03:30
    // on 29 March would give 02:30 on the 28th, because the change lies in between.
    QCOMPARE(m_built.last().runBegin, QDateTime(QDate(2026, 3, 28), QTime(3, 30)));
    QCOMPARE(m_built.last().runEnd, QDateTime(QDate(2026, 3, 30), QTime(3, 30)));

    // A station without groups opens nothing.
    store.setStation(QStringLiteral("9"), stationEntry(9, QStringLiteral("Negen")));
    m_window->moduleOpener().openAlarmAnalysis(9, QStringLiteral("20240101120000"));
    // Still the overview and the one player from before.
    QCOMPARE(tabCount(), 2);
}

void tst_MainWindowModules::playsTheAnalysisTheOperatorChose()
{
    AnalysisRun chosen{QStringLiteral("Gemalen"), QDateTime(QDate(2023, 12, 31), QTime(12, 0)),
                       QDateTime(QDate(2024, 1, 2), QTime(12, 0)), 5, 5};
    // Captured by reference, so changing it later changes what the chooser answers without
    // registering another.
    bool accept = false;
    // Fills in the run even when it returns false. The first call thus shows that the answer
    // decides, not the content of the run.
    m_window->modules().setAnalysisChooser([&](MainWindow &, AnalysisRun *run) {
        *run = chosen;
        return accept;
    });
    QDateTime begin;
    m_window->modules().add(Module::AnalysisPlayer, [&begin](const ModuleRequest &request) {
        begin = request.run.begin;
        return new ModuleDouble;
    });

    m_window->moduleOpener().openAnalysisTool();
    QCOMPARE(tabCount(), 1);
    accept = true;
    m_window->moduleOpener().openAnalysisTool();
    // The name of the chosen run becomes part of the title, and its period reaches the creator
    // unchanged.
    QCOMPARE(active()->windowTitle(), QStringLiteral("AnalysisTool - Gemalen"));
    QCOMPARE(begin, chosen.begin);
}

void tst_MainWindowModules::runsTheDialogsOfTheActions()
{
    QStringList built;
    for (ModuleDialog which :
         {ModuleDialog::Options, ModuleDialog::UserSettings, ModuleDialog::UserRoles}) {
        // The creator hands the dialog over in a unique_ptr, so whoever runs it owns it, although
        // the window is its parent as well.
        m_window->modules().add(which, [&built, which](MainWindow &window) {
            built << QLatin1String(ModuleFactory::name(which));
            auto dialog = std::make_unique<QDialog>(&window);
            dialog->setWindowTitle(QLatin1String(ModuleFactory::name(which)));
            return dialog;
        });
    }

    m_window->moduleOpener().runDialog(ModuleDialog::Options);
    m_window->moduleOpener().runDialog(ModuleDialog::UserSettings);
    m_window->moduleOpener().runDialog(ModuleDialog::UserRoles);

    QCOMPARE(built, (QStringList{QStringLiteral("Options"), QStringLiteral("UserSettings"),
                                 QStringLiteral("UserRoles")}));
    // Each dialog reaches the prompter as one question, in the order of the calls.
    QCOMPARE(m_prompter->questions().size(), 3);
    QCOMPARE(m_prompter->questions().at(1).title, QStringLiteral("UserSettings"));
    // A dialog left alive would still be found as a child of the window, so each one must be gone
    // after it has run.
    QVERIFY(m_window->findChildren<QDialog *>().isEmpty());
}

void tst_MainWindowModules::passesTheDashboardItsAnswer()
{
    // The byte E9 is a whole character in Latin-1 but not valid UTF-8. An answer decoded as UTF-8
    // would differ from the text expected at the end.
    const QByteArray xml = "<report station=\"\xe9\"/>";
    // The answer table reaches the main window's answer slot by name.
    const auto answer = [this](qint16 compression, const QByteArray &data) {
        // The argument types are matched by their written names, so Q_ARG must say qint16 and
        // QByteArray just as the slot does.
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "ResponseReportXML",
                                          Q_ARG(qint16, compression), Q_ARG(QByteArray, data)));
    };
    // No dashboard is open yet. This answer must be dropped and not kept for later, or the final
    // list would hold two entries.
    answer(1, qCompress(xml));
    record({Module::Dashboard});
    m_window->moduleOpener().openDashboard();

    answer(1, qCompress(xml));
    // An empty answer is not passed on either, so of the three answers just one arrives.
    answer(0, QByteArray());
    QCoreApplication::processEvents();

    QCOMPARE(doubleOf(active())->calls,
             QStringList{QStringLiteral("xml ") + QString::fromLatin1(xml)});
}

void tst_MainWindowModules::picturesFindTheirWindowAgain()
{
    record({Module::SvgPicture});

    // The suffix 007 is no station key of its own: the picture is station 7's, by number.
    m_window->moduleOpener().openPicture(QStringLiteral("pomp.svg#007"));
    m_window->moduleOpener().openPicture(QStringLiteral("pomp.svg#7"));

    QCOMPARE(m_built.size(), 1);
    QCOMPARE(m_built.first().text, QStringLiteral("pomp.svg#7"));
    QCOMPARE(m_built.first().station, 7);
    QCOMPARE(active()->windowTitle(), QStringLiteral("007 - ZUID [pomp]"));
    QVERIFY(active()->testAttribute(Qt::WA_LayoutOnEntireRect));
}

void tst_MainWindowModules::keywordsOpenModulesByTheUsersRights()
{
    record({Module::AlarmList});

    m_window->moduleOpener().processMenuItem(QStringLiteral("ALARMLISTS"), QStringLiteral("12"));
    // Runs the event loop before the check, so an opening that was merely delayed would be
    // noticed.
    QCoreApplication::processEvents();
    QVERIFY(m_built.isEmpty());

    // The privilege is the only thing that changes before the same keyword is sent again. Its
    // argument arrives as text, and 12 leads to the list of Noord.
    m_window->dataStore().user().setPrivilege(1, 1);
    m_window->moduleOpener().processMenuItem(QStringLiteral("ALARMLISTS"), QStringLiteral("12"));
    QCoreApplication::processEvents();
    QCOMPARE(m_built.size(), 1);
    QCOMPARE(active()->windowTitle(), QStringLiteral("Alarmlist - Noord"));
}

QTEST_MAIN(tst_MainWindowModules)
#include "tst_mainwindowmodules.moc"
