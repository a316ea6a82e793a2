// Copyright (c) Vistrel developers
#include "shell/mainwindow.h"

#include "answerslots.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "framewidgets.h"
#include "host/alarmbarhandle.h"
#include "host/linkedpanel.h"
#include "host/stationpanel.h"
#include "host/statuspanelhandle.h"
#include "link/answertable.h"
#include "net/displayanswers.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/gadgetpanel.h"
#include "shell/logonsession.h"
#include "shell/moduleopener.h"
#include "widgetfit.h"
#include "workingfolder.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <functional>

using Action = MainWindow::Action;

namespace {

// Translates a few main window texts into Dutch.
class DutchTexts : public QTranslator
{
public:
    // A QTranslator that has loaded no file reports itself empty, and installing an empty one
    // sends no LanguageChange event. These texts live in code, so without this override the window
    // would not be told to retranslate.
    bool isEmpty() const override { return false; }
    // Texts of contexts other than MainWindow get a null string, which makes Qt go on to the next
    // translator and finally to the source text, so the rest of the interface stays in English.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1String(context) != QLatin1String("MainWindow"))
            return {};
        const QHash<QString, QString> dutch = {
            {QStringLiteral("&Alarmlist"), QStringLiteral("&Alarmlijst")},
            {QStringLiteral("Log out"), QStringLiteral("Afmelden")},
            {QStringLiteral("&File"), QStringLiteral("&Bestand")},
        };
        // A text outside the table gives a default-constructed, null QString, so Qt falls back to
        // the English source text here as well.
        return dutch.value(QLatin1String(sourceText));
    }
};

// A module window or panel that holds the server link and the data store, as real ones do,
// and notes on its way out whether both still existed.
class ModuleWindow : public QWidget
{
public:
    // The flag belongs to the caller and must outlive this widget, because it is written during
    // destruction. It is left untouched here, so the caller has to start it at false.
    ModuleWindow(MainWindow &main, bool *bothAlive)
        : m_registration(&main.client(), this)
        , m_dataStore(&main.dataStore())
        , m_bothAlive(bothAlive)
    {}
    // The body runs before the members are destroyed, so the registration and the pointer can
    // still be asked. A widget that is never destroyed leaves the flag as the caller set it, which
    // makes a leak show up as a failure too.
    ~ModuleWindow() override { *m_bothAlive = m_registration.client() && m_dataStore; }

private:
    WidgetRegistration m_registration;
    // A QPointer turns null when the store is destroyed, so the destructor can test it without
    // touching freed memory.
    QPointer<DBMemory> m_dataStore;
    bool *m_bothAlive;
};

// Q_INTERFACES lets qobject_cast find StationPanel on a plain QWidget pointer; inheriting from the
// interface is not enough for that.
class GadgetDouble : public QWidget, public StationPanel
{
    Q_OBJECT
    Q_INTERFACES(StationPanel)
public:
    // Entries are kept in call order, so one comparison checks both which calls came and their
    // sequence.
    QStringList calls;
    void updateStationInfo(const QString &station) override
    {
        calls << QStringLiteral("update ") + station;
    }
    void clearStationInfo() override { calls << QStringLiteral("clear"); }
    void resetStationNumber() override { calls << QStringLiteral("reset"); }
};
/// A docked panel or the alarm bar, as the frame drives them over a session: records what it is
/// told, whichever of the panels' handles the frame uses.
class SessionPanelDouble : public QWidget,
                           public LinkedPanel,
                           public StationPanel,
                           public StatusPanelHandle,
                           public AlarmBarHandle
{
    Q_OBJECT
    Q_INTERFACES(LinkedPanel StationPanel StatusPanelHandle AlarmBarHandle)
public:
    QStringList calls;
    // Just the presence of a link is noted, not which one: a pointer gives "link" and null gives
    // "unlink".
    void setTcpClient(TcpClient *link) override
    {
        calls << (link ? QStringLiteral("link") : QStringLiteral("unlink"));
    }
    void updateStationInfo(const QString &station) override
    {
        calls << QStringLiteral("update ") + station;
    }
    void clearStationInfo() override { calls << QStringLiteral("clear station"); }
    void FetchAndAddStatusInfo() override { calls << QStringLiteral("fetch"); }
    // Text and state go into one entry. The text "Not connected to Tarnel" with state 0 is
    // recorded as "server Not connected to Tarnel 0", the form the log-off check expects.
    void updateTarnelStatus(const QString &text, int state) override
    {
        calls << QStringLiteral("server %1 %2").arg(text).arg(state);
    }
    void clearStatusInfo() override { calls << QStringLiteral("clear status"); }
    void buildAlarmBalk() override { calls << QStringLiteral("build"); }
    void Clear() override { calls << QStringLiteral("clear bar"); }
};
} // namespace

// A picture window of a station, as the gadgets follow it.
class SvgWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int stationNumber MEMBER m_station)
public:
    // The number is exposed as the stationNumber property through MEMBER, so it can be read by
    // name through the meta-object, without a getter or knowledge of this class.
    explicit SvgWidget(int station)
        : m_station(station)
    {}

private:
    int m_station;
};

// Qt Test runs the private slots in order of declaration, with init() before and cleanup() after
// each test and each data row. A slot ending in _data supplies the rows for the test it is named
// after and is not a test itself. The helpers are in the plain private section so that they are
// not run as tests.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsMaximisedWithTheOverviewTab();
    void offersOnlyLogOnHelpAndInfoBeforeLogOn();
    void enablesActionsByTheUsersRights();
    void showsTheUserInTheInfoToolBar_data();
    void showsTheUserInTheInfoToolBar();
    void numbersTheWindowMenuEntries();
    void tabsCloseAfterLogOnOnlyAndTheMapSurvives();
    void closeAllAndCloseActiveKeepTheMap();
    void showsAndEndsTheProgress();
    void offersTheSlotsTheCatalogueCalls();
    void reachesItsSlotsByName();
    void showsMessagesOfEachKind_data();
    void showsMessagesOfEachKind();
    void retranslatesOnALanguageChange();
    void stampsActivityOnKeyAndMousePresses();
    void sizesToolBarIcons_data();
    void sizesToolBarIcons();
    void loadsTheStyleSheetOnCtrlR();
    void takesItsTitleFromTheFile_data();
    void takesItsTitleFromTheFile();
    void writesSettingsOnlyWhenAsked();
    void switchesToAnotherConfiguration();
    void gadgetsFollowTheActivePicture();
    void thePanelsFollowTheSession();
    void showsTheAlarmBarOnRequest();
    void opensAPlaceholderTab();
    void showsTheAboutBoxAndTheHelp();
    void tearsDownModuleWindowsBeforeTheLink();
    void leftDocksHaveARoomyWidthBeforeLogOn();
    void tilingKeepsTheWindowOnTheScreen();
    void tiledAndCascadedWindowsStayInTheWorkArea_data();
    void tiledAndCascadedWindowsStayInTheWorkArea();

private:
    // The name is relative, so the file lands in the current directory, which init() has made the
    // test's own folder. The default is the name the window uses when no -f: argument is given.
    void writeIni(const QByteArray &text, const QString &name = QStringLiteral("vistrel.ini"));
    std::unique_ptr<MainWindow> makeWindow(const QStringList &arguments = {});
    static void logOn(MainWindow &window, const QMap<int, int> &privileges);
    /// A window logged on without privileges and shown at the screen size; null when it does
    /// not show.
    std::unique_ptr<MainWindow> shownAt(const QSize &screen);
    /// Adds a module window that wants the screen's width and half its height, as wide lists do.
    static QMdiSubWindow *addWideWindow(MainWindow &window, const QSize &screen);

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

// The folder is entered before anything else, so files named relatively by a test go there and not
// into the directory the test was started from. Settings left by one test or data row therefore do
// not reach the next.
void tst_MainWindow::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
}

// Taken down in the reverse order of init(). The windows are locals of the test functions, so they
// are already gone by the time the prompter and the folder go.
void tst_MainWindow::cleanup()
{
    m_prompter.reset();
    m_folder.reset();
}

// A failed QVERIFY returns from this helper alone; the test is marked failed but the caller runs
// on. Truncating replaces any earlier text, and the file is flushed and closed when it goes out of
// scope, so a window made afterwards reads the whole text.
void tst_MainWindow::writeIni(const QByteArray &text, const QString &name)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The first argument takes the place of the program name, so options such as -Design start at the
// second. The ini file is read while the window is constructed, so writeIni() has to come before
// this call. LogOn::Later leaves the window logged off until a test calls logOn().
std::unique_ptr<MainWindow> tst_MainWindow::makeWindow(const QStringList &arguments)
{
    return std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")} + arguments,
                                        MainWindow::LogOn::Later);
}

// The user record is filled first and userAccepted() comes last, because accepting the user is
// what applies the record to actions, docks and labels. The map goes from right number to level:
// {14, 1} gives right 14 the level 1. Rights outside the map keep what the record already holds,
// and so does the account type, which a test may set beforehand.
void tst_MainWindow::logOn(MainWindow &window, const QMap<int, int> &privileges)
{
    UserRecord &user = window.dataStore().user();
    user.setUserLevel(1);
    user.setName(QStringLiteral("jansen"));
    // As most users have it: the overview map stays, and the tree and status docks show.
    user.setShowStationGraph(true);
    user.setShowTreeview(1);
    user.setShowStatusInfo(1);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
    // What the log-on answer calls once the user is in.
    window.logOnSession().userAccepted();
}

void tst_MainWindow::startsMaximisedWithTheOverviewTab()
{
    const auto window = makeWindow();

    QVERIFY(window->isMaximized());
    QCOMPARE(window->mdiArea()->viewMode(), QMdiArea::TabbedView);
    const auto subWindows = window->mdiArea()->subWindowList();
    QCOMPARE(subWindows.size(), 1);
    QCOMPARE(subWindows.at(0)->windowTitle(), QStringLiteral("Overview"));
    QCOMPARE(subWindows.at(0)->widget(), window->overviewMap());
    // The map is on view before log-on but takes no input yet, while its action is already checked
    // to match the open tab.
    QVERIFY(!subWindows.at(0)->isEnabled());
    QVERIFY(window->action(Action::Overview)->isChecked());
    // No ini file was written in this test, so these two values are the defaults.
    QCOMPARE(window->settings().mapType, QStringLiteral("nokia"));
    QCOMPARE(window->property("Compressie").value<qint16>(), qint16(0));
}

// Modules, panels and tool bars are shown but disabled before log-on, while three actions that
// depend on rights or server are hidden altogether. The two states are checked separately, because
// a hidden action may still be enabled and a disabled one is still seen.
void tst_MainWindow::offersOnlyLogOnHelpAndInfoBeforeLogOn()
{
    const auto window = makeWindow();
    using Menu = MainWindow::Menu;
    using ToolBar = MainWindow::ToolBar;

    for (Menu usable : {Menu::File, Menu::Help})
        QVERIFY(window->menu(usable)->isEnabled());
    for (Menu closed : {Menu::Edit, Menu::View, Menu::Tools, Menu::Window})
        QVERIFY(!window->menu(closed)->isEnabled());
    for (ToolBar usable : {ToolBar::Main, ToolBar::Info})
        QVERIFY(window->toolBar(usable)->isEnabled());
    for (ToolBar closed : {ToolBar::Window, ToolBar::Tools, ToolBar::Settings, ToolBar::Navigation})
        QVERIFY(!window->toolBar(closed)->isEnabled());
    // The action's text goes into the failure message, as the line number alone would not tell
    // which turn of the loop failed.
    for (Action module : {Action::AlarmList, Action::EventList, Action::Reports, Action::Trends,
                          Action::Log, Action::NewsFlash, Action::AlarmBar, Action::Overview})
        QVERIFY2(!window->action(module)->isEnabled(), qPrintable(window->action(module)->text()));
    for (Action hidden : {Action::Dashboard, Action::Validation, Action::BluePrintConfiguration})
        QVERIFY(!window->action(hidden)->isVisible());
    for (Action usable : {Action::LogInOut, Action::Exit, Action::About, Action::Help})
        QVERIFY(window->action(usable)->isEnabled());
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log in"));
    // value(0) gives null for an empty menu, so the comparison fails cleanly where at(0) would
    // assert.
    QCOMPARE(window->menu(Menu::File)->actions().value(0), window->action(Action::LogInOut));

    using Dock = MainWindow::Dock;
    for (Dock dock : {Dock::Treeview, Dock::StatusInfo, Dock::StationInformation}) {
        QVERIFY(!window->dock(dock)->isEnabled());
        // The toggle action is checked apart from the dock, since it can sit in a menu and could
        // open the dock from there.
        QVERIFY(!window->dock(dock)->toggleViewAction()->isEnabled());
    }
    // isVisible() holds only when the ancestors are visible too. No show() was called here, so
    // this also proves that constructing the window puts it on the screen.
    QVERIFY(window->dock(Dock::Treeview)->isVisible());
    QVERIFY(window->dock(Dock::StatusInfo)->isVisible());
    QVERIFY(!window->dock(Dock::StationInformation)->isVisible());
    QVERIFY(!framewidgets::userLabel(*window)->isVisible());
}

// Covers three states of a right: not held, held at level 0, and held at a usable level. It then
// changes the record and accepts the user again, and finally logs off, to show that the actions
// are worked out afresh each time and do not merely gain permissions.
void tst_MainWindow::enablesActionsByTheUsersRights()
{
    const auto window = makeWindow();
    const int read = 1;
    const int readWrite = 3;

    logOn(*window, {{1, read}, {14, read}, {21, read}, {41, readWrite}, {45, 0}, {46, read}});

    QVERIFY(window->action(Action::AlarmList)->isEnabled());
    QVERIFY(!window->action(Action::EventList)->isEnabled());
    QVERIFY(window->action(Action::AnalysisTool)->isEnabled());
    QVERIFY(!window->action(Action::AnalysisDesign)->isEnabled()); // needs the write level
    QVERIFY(window->action(Action::UserRoles)->isEnabled());       // follows users and groups
    QVERIFY(window->action(Action::Dashboard)->isVisible());
    QVERIFY(window->action(Action::Dashboard)->isEnabled());
    QVERIFY(window->action(Action::Validation)->isVisible());
    // Holding a right at level 0 is different from not holding it: the action was hidden before
    // log-on and is now visible, but it cannot be used.
    QVERIFY(!window->action(Action::Validation)->isEnabled()); // held at level 0
    QVERIFY(!window->action(Action::BluePrintConfiguration)->isVisible());
    QVERIFY(window->action(Action::NewsFlash)->isEnabled());
    QVERIFY(window->menu(MainWindow::Menu::Tools)->isEnabled());
    QVERIFY(window->toolBar(MainWindow::ToolBar::Settings)->isEnabled());
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log out"));

    // Right 14 goes from 1 to 3, which turns AnalysisDesign on; at level 1 it gave AnalysisTool
    // alone. The record and the store hold the changes until userAccepted() applies them.
    window->dataStore().user().setPrivilege(14, readWrite);
    window->dataStore().setTarnelDllServer(true);
    window->logOnSession().userAccepted();
    QVERIFY(window->action(Action::AnalysisDesign)->isEnabled());
    QVERIFY(window->action(Action::BluePrintConfiguration)->isVisible());
    QVERIFY(window->action(Action::BluePrintConfiguration)->isEnabled());

    // Logging off has to undo both kinds of change, disabling and hiding, and must empty the user
    // label so that the name does not stay behind for the next person.
    window->logOnSession().logOff();
    QVERIFY(!window->action(Action::AlarmList)->isEnabled());
    QVERIFY(!window->action(Action::Dashboard)->isVisible());
    QVERIFY(!window->menu(MainWindow::Menu::Tools)->isEnabled());
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log in"));
    QVERIFY(framewidgets::userLabel(*window)->text().isEmpty());
}

// Types 1, 2 and 3 have names of their own, while 0 and 5, on either side of them, fall back to
// Custom. The last row has an empty ini file: the labels stay hidden, yet their texts are still
// filled in.
void tst_MainWindow::showsTheUserInTheInfoToolBar_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("accountType");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("authorisation");
    QTest::newRow("administrator")
        << QByteArray("ShowUser=true") << 1 << true << "Authorisation: Administrator";
    QTest::newRow("mechanic") << QByteArray("ShowUser=true") << 3 << true
                              << "Authorisation: Mechanic";
    QTest::newRow("type 0") << QByteArray("ShowUser=true") << 0 << true << "Authorisation: Custom";
    QTest::newRow("type 5") << QByteArray("ShowUser=true") << 5 << true << "Authorisation: Custom";
    QTest::newRow("not wanted") << QByteArray() << 2 << false << "Authorisation: User";
}

void tst_MainWindow::showsTheUserInTheInfoToolBar()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, accountType);
    QFETCH(bool, shown);
    QFETCH(QString, authorisation);
    writeIni(ini);
    const auto window = makeWindow();
    // Set before logOn(), because the labels get their text when the user is accepted and logOn()
    // does not touch the account type.
    window->dataStore().user().setAccountType(quint16(accountType));

    logOn(*window, {});

    QCOMPARE(framewidgets::userLabel(*window)->text(), QStringLiteral("User: jansen"));
    QCOMPARE(framewidgets::authorisationLabel(*window)->text(), authorisation);
    // The tool bar may fold the labels away on a small screen; what counts is their own state.
    QCOMPARE(!framewidgets::userLabel(*window)->isHidden(), shown);
    QCOMPARE(!framewidgets::authorisationLabel(*window)->isHidden(), shown);
    // The name and the account type come from the server: never read as markup.
    QCOMPARE(framewidgets::userLabel(*window)->textFormat(), Qt::PlainText);
    QCOMPARE(framewidgets::authorisationLabel(*window)->textFormat(), Qt::PlainText);
}

// The Overview tab takes number 1, so Module n gets number n + 1: ten modules make 11 entries,
// from "&1 Overview" to "11 Module 10". Numbers 1 to 9 carry a mnemonic; from 10 on there is none,
// since a mnemonic is a single key.
void tst_MainWindow::numbersTheWindowMenuEntries()
{
    const auto window = makeWindow();
    constexpr int fixedEntries = 10; // Close ... Toolbars
    QMenu *menu = window->menu(MainWindow::Menu::Window);
    for (int i = 1; i <= 10; ++i)
        window->moduleOpener().openPlaceholder(QStringLiteral("Module %1").arg(i));

    // The menu is not opened in this test, so the entries are brought up to date by a direct call,
    // here and again after the windows are closed.
    window->updateWindowMenu();

    const QList<QAction *> entries = menu->actions().mid(fixedEntries);
    QCOMPARE(entries.size(), 11);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 Overview"));
    QCOMPARE(entries.at(8)->text(), QStringLiteral("&9 Module 8"));
    QCOMPARE(entries.at(9)->text(), QStringLiteral("10 Module 9"));
    QCOMPARE(entries.at(10)->text(), QStringLiteral("11 Module 10"));
    // The module opened last is the active window, and its entry alone of the two checked carries
    // the mark.
    QVERIFY(entries.at(10)->isChecked());
    QVERIFY(!entries.at(0)->isChecked());
    QVERIFY(window->action(Action::WindowSeparator)->isVisible());

    entries.at(1)->trigger();
    QCOMPARE(window->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Module 1"));

    window->closeAllSubWindows();
    window->updateWindowMenu();
    // The separator is one of the ten fixed entries. With no windows left it is hidden and not
    // removed, so the count stays at ten.
    QCOMPARE(menu->actions().size(), fixedEntries);
    QVERIFY(!window->action(Action::WindowSeparator)->isVisible());
}

void tst_MainWindow::tabsCloseAfterLogOnOnlyAndTheMapSurvives()
{
    const auto window = makeWindow();
    // The pointer turns null if closing the tab deletes the map, which is how the test tells that
    // the map outlives its sub-window.
    const QPointer<QWidget> map = window->overviewMap();

    QTabBar *tabs = window->mdiArea()->findChild<QTabBar *>();
    QVERIFY(tabs && tabs->tabsClosable());
    // The close button of a tab reaches closeTab alone, which waits for a log-on.
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
    QVERIFY(!window->mdiArea()->subWindowList().at(0)->isHidden());
    QCOMPARE(tabs->count(), 1);

    logOn(*window, {});
    // One tab is open, so index 1 is out of range and must be ignored, not taken for the last tab.
    window->closeTab(1);
    QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
    window->closeTab(0);
    QTRY_VERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(map);
    QVERIFY(!window->action(Action::Overview)->isChecked());

    // Home brings the map back, and keeps it when it is there.
    window->action(Action::Home)->trigger();
    // The second trigger finds the map already there. The count of 1 below shows that it does not
    // add a second tab.
    window->action(Action::Home)->trigger();
    const auto subWindows = window->mdiArea()->subWindowList();
    QCOMPARE(subWindows.size(), 1);
    QCOMPARE(subWindows.at(0)->widget(), map.data());
    QVERIFY(window->action(Action::Overview)->isChecked());
}

// Closing treats the two kinds of tab differently: the placeholder is deleted with its window,
// while the map widget is kept for reuse. Both ways of closing, all at once and the active one,
// are checked against the same map pointer.
void tst_MainWindow::closeAllAndCloseActiveKeepTheMap()
{
    const auto window = makeWindow();
    const QPointer<QWidget> map = window->overviewMap();
    window->moduleOpener().openPlaceholder(QStringLiteral("SMS"));
    const QPointer<QMdiSubWindow> placeholder =
        window->moduleOpener().findSubWindowByTitle(QStringLiteral("SMS"));

    window->closeAllSubWindows();

    // Deletion on close is deferred to the event loop, so the pointer clears a little later and
    // has to be polled.
    QTRY_VERIFY(!placeholder);
    QVERIFY(map);
    window->showMap(false); // a missing map tab is made whatever the argument
    // closeActiveSubWindow() works on whichever window is active, so the new map tab is activated
    // explicitly and not left to chance.
    window->mdiArea()->setActiveSubWindow(
        window->moduleOpener().findSubWindowByTitle(QStringLiteral("Overview")));
    window->closeActiveSubWindow();
    QTRY_VERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(map);
}

// The calls go through DisplayHost, the interface by which module windows reach the frame. The bar
// holds the raw amount and not a percentage: 50 out of 150 reads back as 50, not 33. A negative
// amount ends the progress, hiding the label and the bar and emptying the text.
void tst_MainWindow::showsAndEndsTheProgress()
{
    const auto window = makeWindow();
    window->show();

    static_cast<DisplayHost &>(*window).startProgress(QStringLiteral("Receiving alarms"), 150);
    QCOMPARE(framewidgets::progressLabel(*window)->text(), QStringLiteral("Receiving alarms"));
    QVERIFY(framewidgets::progressLabel(*window)->isVisible());
    QCOMPARE(framewidgets::progressBar(*window)->value(), 0);
    QVERIFY(framewidgets::progressBar(*window)->isVisible());

    static_cast<DisplayHost &>(*window).updateProgress(50);
    QCOMPARE(framewidgets::progressBar(*window)->value(), 50);
    QCOMPARE(framewidgets::progressLabel(*window)->text(), QStringLiteral("Receiving alarms"));

    static_cast<DisplayHost &>(*window).updateProgress(-1);
    QVERIFY(!framewidgets::progressLabel(*window)->isVisible());
    QVERIFY(framewidgets::progressLabel(*window)->text().isEmpty());
    QVERIFY(!framewidgets::progressBar(*window)->isVisible());
}

// Slots called by name are not checked by the compiler, so a renamed one would fail only when its
// answer arrives. The table's own numbers drive the first check, so an answer added there is
// covered without changing this test. An empty list means that no slot is lacking.
void tst_MainWindow::offersTheSlotsTheCatalogueCalls()
{
    const QVector<quint16> numbers = displayAnswerTable().numbers();
    // The copy is needed because QVector and QList are distinct types in Qt 5.
    const QList<quint16> everyAnswer(numbers.cbegin(), numbers.cend());

    QCOMPARE(
        missingAnswerSlots(MainWindow::staticMetaObject, everyAnswer, AnswerReceiver::MainWindow),
        QStringList());
    QCOMPARE(missingAnswerSlots(MainWindow::staticMetaObject, {101, 303, 313, 173, 278}),
             QStringList());
}

// invokeMethod() returns false when no invokable method matches both the name and the argument
// types, which the compiler cannot notice. The methods really run, as the window lives in the
// calling thread.
void tst_MainWindow::reachesItsSlotsByName()
{
    const auto window = makeWindow();
    MainWindow *w = window.get();
    const QString text = QStringLiteral("x");
    // The calls the answer table and the dashboard make by name, with the argument types they
    // pass; the windows reach the main window typed, as its DisplayHost, and the server link
    // ends a log-on on it as its LogOnSteps.
    const QVector<std::function<bool()>> calls = {
        [&] { return QMetaObject::invokeMethod(w, "RequestReportXML", Q_ARG(QString, text)); },
        [&] { return QMetaObject::invokeMethod(w, "CheckVersionTag", Q_ARG(QString, text)); },
    };

    for (int i = 0; i < calls.size(); ++i)
        QVERIFY2(calls.at(i)(), qPrintable(QStringLiteral("call %1").arg(i)));
    // These casts give null unless the class lists the interface in Q_INTERFACES, even when it
    // inherits from it.
    QVERIFY(qobject_cast<DisplayHost *>(w));
    QVERIFY(qobject_cast<LogOnSteps *>(w));
}

// Kinds 1 to 4 each have an icon; 9 stands for a number outside that range and must fall back to
// Information.
void tst_MainWindow::showsMessagesOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("warning") << 2 << QMessageBox::Warning;
    QTest::newRow("critical") << 3 << QMessageBox::Critical;
    QTest::newRow("question") << 4 << QMessageBox::Question;
    QTest::newRow("information") << 1 << QMessageBox::Information;
    QTest::newRow("unknown kind") << 9 << QMessageBox::Information;
}

void tst_MainWindow::showsMessagesOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QMessageBox::Icon, icon);
    const auto window = makeWindow();
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The answer is set up before the message is shown, because it is given while the box is open.
    // Icon and buttons are copied out at that moment, as the box need not exist any more when the
    // comparisons run.
    m_prompter->answerDialog([&](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        shownIcon = box.icon();
        buttons = box.standardButtons();
        return int(QMessageBox::Ok);
    });

    static_cast<DisplayHost &>(*window).showMessage(QStringLiteral("Pump 3 tripped"), kind);

    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Pump 3 tripped")});
    QCOMPARE(m_prompter->questions().at(0).title, QStringLiteral("Vistrel"));
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void tst_MainWindow::retranslatesOnALanguageChange()
{
    const auto window = makeWindow();
    logOn(*window, {});

    // The window takes ownership of the translator. The language code is lower-cased, "NL"
    // becoming "nl", and can be read at once. The texts follow when the LanguageChange event is
    // delivered, hence the polling comparison for the first of them.
    window->setTranslator(std::make_unique<DutchTexts>(), QStringLiteral("NL"));

    QCOMPARE(window->language(), QStringLiteral("nl"));
    QTRY_COMPARE(window->action(Action::AlarmList)->text(), QStringLiteral("&Alarmlijst"));
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Afmelden"));
    QCOMPARE(window->menu(MainWindow::Menu::File)->title(), QStringLiteral("&Bestand"));

    // Without a translator the source texts return. The log-in action must read "Log out" and not
    // "Log in": retranslating has to respect that a user is logged on.
    window->setTranslator(nullptr, QStringLiteral("en"));
    QTRY_COMPARE(window->action(Action::AlarmList)->text(), QStringLiteral("&Alarmlist"));
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log out"));
}

// With a fixed clock the stamps are exact: the key press at 60 seconds and the mouse press at 120
// seconds after the start. The last part moves the clock to 180 seconds, so a release, move or
// wheel event that wrongly counted as activity would show as a different time.
void tst_MainWindow::stampsActivityOnKeyAndMousePresses()
{
    const QDateTime start(QDate(2024, 3, 31), QTime(1, 30));
    FixedClock clock(start);
    const auto window = makeWindow();
    window->show();
    // A filter on the application sees events for every widget, so input on a tool bar reaches the
    // window although the window is not the receiver.
    qApp->installEventFilter(window.get());
    QWidget *somewhere = window->toolBar(MainWindow::ToolBar::Main);

    clock.advanceSeconds(60);
    QTest::keyClick(somewhere, Qt::Key_A);
    QCOMPARE(window->logOnSession().lastActivity(), start.addSecs(60));
    clock.advanceSeconds(60);
    QTest::mouseClick(somewhere, Qt::LeftButton);
    QCOMPARE(window->logOnSession().lastActivity(), start.addSecs(120));

    clock.advanceSeconds(60);
    QTest::keyRelease(somewhere, Qt::Key_A);
    QTest::mouseMove(somewhere, QPoint(5, 5));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(somewhere, &wheel);
    QCOMPARE(window->logOnSession().lastActivity(), start.addSecs(120));
    qApp->removeEventFilter(window.get());
}

// The standard size depends on the style in use, so it is asked from a fresh tool bar and not
// written as a number. Zero and negative sizes in the file must fall back to it.
void tst_MainWindow::sizesToolBarIcons_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("size");
    const int standard = QToolBar().iconSize().width();
    QTest::newRow("32") << QByteArray("IconSize=32") << 32;
    QTest::newRow("0") << QByteArray("IconSize=0") << standard;
    QTest::newRow("negative") << QByteArray("IconSize=-5") << standard;
}

void tst_MainWindow::sizesToolBarIcons()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, size);
    writeIni(ini);

    const auto window = makeWindow();

    for (int i = 0; i < int(MainWindow::ToolBar::Count); ++i)
        QCOMPARE(window->toolBar(MainWindow::ToolBar(i))->iconSize(), QSize(size, size));
}

// Ctrl+R is pressed twice: first with a style sheet in the folder beside the program, which must
// be used as it is, then with that file removed, which must bring back the built-in sheet.
void tst_MainWindow::loadsTheStyleSheetOnCtrlR()
{
    const auto window = makeWindow();
    window->show();
    // The key press is meant for the active window, so the test waits for activation before
    // sending it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/stylesheet");
    QVERIFY(QDir().mkpath(folder));
    QFile site(folder + QStringLiteral("/vistrel.qss"));
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write("QLabel { color: rgb(200, 0, 0); }");
    // Closing writes the buffered text to disk; otherwise the window could read an empty file on
    // the key press.
    site.close();

    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    const QString siteStyle = qApp->styleSheet();
    QVERIFY(site.remove());
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    const QString builtIn = qApp->styleSheet();
    // The style sheet belongs to the whole application. It is reset before the comparisons because
    // a failing QCOMPARE returns at once and would leave the style in place for the tests that
    // follow.
    qApp->setStyleSheet(QString());

    QCOMPARE(siteStyle, QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    QVERIFY(builtIn.contains(QStringLiteral("QProgressBar::chunk")));
}

void tst_MainWindow::takesItsTitleFromTheFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("designMode");
    QTest::newRow("title") << QByteArray("Titel=Gemaal West") << QStringList() << "Gemaal West"
                           << false;
    // The quotes keep the spaces, which QSettings would otherwise strip while reading. The title
    // is then trimmed to an empty string and not replaced by a default.
    QTest::newRow("blank title") << QByteArray("Titel=\"   \"") << QStringList() << "" << false;
    QTest::newRow("design mode") << QByteArray("Titel=Gemaal West") << texts({"-Design"})
                                 << "Gemaal West - *** [DESIGN MODE] ***" << true;
}

void tst_MainWindow::takesItsTitleFromTheFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(bool, designMode);
    writeIni(ini);

    const auto window = makeWindow(arguments);

    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->isDesignMode(), designMode);
    QCOMPARE(window->dataStore().designMode(), designMode);
}

// Constructing and destroying a window must write nothing; writeSettings() is what saves. The
// first window checks that the default file is not created when another is named, and the second
// that opening the named file leaves its permissions alone.
void tst_MainWindow::writesSettingsOnlyWhenAsked()
{
    writeIni("[Logon]\nLastUser=keep\n", QStringLiteral("site.ini"));
    makeWindow(texts({"-f:site.ini"})).reset();
    QVERIFY(!QFile::exists(QStringLiteral("vistrel.ini")));
    QFile::Permissions before = QFile::permissions(QStringLiteral("site.ini"));

    auto window = makeWindow(texts({"-f:site.ini"}));
    QCOMPARE(QFile::permissions(QStringLiteral("site.ini")), before);
    // The password gets a known text so that the saved value can be searched for it below.
    window->settings().proxyPassword = QStringLiteral("geheim");
    window->dataStore().setUseCache(false);
    window->writeSettings();

    // Qt reports the current user's rights next to the owner's. Those two user bits are masked
    // out, leaving exactly read and write for the owner; a bit for the group or for others would
    // make the comparison fail.
    QCOMPARE(QFile::permissions(QStringLiteral("site.ini")) &
                 ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    const QSettings written(QStringLiteral("site.ini"), QSettings::IniFormat);
    QVERIFY(written.value(QStringLiteral("geometry")).toRect().isValid());
    // The port was not in the file, so this is the default, written out along with the rest.
    // LastUser was there before and has to survive the save.
    QCOMPARE(written.value(QStringLiteral("TCPIPPort")).toString(), QStringLiteral("6178"));
    QCOMPARE(written.value(QStringLiteral("Logon/LastUser")).toString(), QStringLiteral("keep"));
    QCOMPARE(written.value(QStringLiteral("CACHE/UseCache")).toBool(), false);
    QVERIFY(!written.value(QStringLiteral("MAP/ProxyPassword"))
                 .toString()
                 .contains(QStringLiteral("geheim")));
}

// The three files differ in what they leave out. The east file sets address, title and cache, and
// all three must take effect. The north file has an address but no title, so the address changes
// while the title East stays.
void tst_MainWindow::switchesToAnotherConfiguration()
{
    writeIni("Titel=West\nTCPIPAddress=west.example\n");
    writeIni("Titel=East\nTCPIPAddress=east.example\n[CACHE]\nUseCache=false\n",
             QStringLiteral("east.ini"));
    writeIni("TCPIPAddress=north.example\n", QStringLiteral("north.ini"));
    const auto window = makeWindow();

    window->setConfiguration(QStringLiteral("east.ini"));
    QCOMPARE(window->iniFileName(), QStringLiteral("east.ini"));
    QCOMPARE(window->settings().tcpipAddress, QStringLiteral("east.example"));
    QCOMPARE(window->windowTitle(), QStringLiteral("East"));
    QVERIFY(!window->dataStore().useCache());

    window->setConfiguration(QStringLiteral("north.ini"));
    QCOMPARE(window->settings().tcpipAddress, QStringLiteral("north.example"));
    QCOMPARE(window->windowTitle(), QStringLiteral("East"));
    // An empty name is ignored: the file in use stays the current one.
    window->setConfiguration(QString());
    QCOMPARE(window->iniFileName(), QStringLiteral("north.ini"));
}

// Activating a picture of station 12 shows the docks and updates the gadgets; a picture with
// station 0 counts as no station, so the dock hides and the gadget is cleared and then reset, in
// that order.
void tst_MainWindow::gadgetsFollowTheActivePicture()
{
    const auto window = makeWindow();
    window->show();
    auto *duty = new GadgetDouble;
    auto *link = new GadgetDouble;
    window->gadgets().addDock(duty, QStringLiteral("Duty"));
    window->gadgets().addDock(link, QStringLiteral("Link"));
    window->gadgets().setGadget(GadgetPanel::Gadget::Duty, duty);
    window->gadgets().setGadget(GadgetPanel::Gadget::Link, link);
    // addDock() wraps the gadget in a dock, which is therefore found as its parent. The cast gives
    // null if the parent is something else.
    auto *dutyDock = qobject_cast<QDockWidget *>(duty->parentWidget());
    QVERIFY(dutyDock);
    QVERIFY(!dutyDock->isVisible());
    // Without features the user can neither close, move nor float the dock, so its visibility is
    // left to the active picture.
    QCOMPARE(dutyDock->features(), QDockWidget::NoDockWidgetFeatures);

    window->mdiArea()->addSubWindow(new SvgWidget(12))->show();
    QTRY_VERIFY(dutyDock->isVisible());
    QCOMPARE(duty->calls, QStringList{QStringLiteral("update 12")});
    QCOMPARE(link->calls, QStringList{QStringLiteral("update 12")});

    window->mdiArea()->addSubWindow(new SvgWidget(0))->show();
    QTRY_VERIFY(!dutyDock->isVisible());
    QCOMPARE(link->calls, texts({"update 12", "clear", "reset"}));
}

// Three recording panels take the places of the status dock, the information dock and the alarm
// bar. A plain QCOMPARE directly after a call shows what happened synchronously; QTRY_COMPARE then
// runs the event loop and shows what was put off. Replacing one by the other would lose that
// distinction.
void tst_MainWindow::thePanelsFollowTheSession()
{
    const auto window = makeWindow();
    auto *status = new SessionPanelDouble;
    auto *information = new SessionPanelDouble;
    auto *bar = new SessionPanelDouble;
    window->dock(MainWindow::Dock::StatusInfo)->setWidget(status);
    window->dock(MainWindow::Dock::StationInformation)->setWidget(information);
    window->setAlarmBar(bar);

    // The signal is emitted directly, so the panels are tested without a user record or rights.
    emit window->logOnSession().loggedOn();
    QCOMPARE(status->calls, texts({"link"}));
    QTRY_COMPARE(status->calls, texts({"link", "fetch"})); // asked after the log-on's event
    QCOMPARE(information->calls, texts({"link"}));
    QCOMPARE(bar->calls, texts({"link"}));

    // The tree is built: the bar builds after the event in hand; a station chosen is shown.
    auto &host = static_cast<DisplayHost &>(*window);
    host.treeBuilt();
    host.showStationInfo(QStringLiteral("12"));
    QCOMPARE(bar->calls, texts({"link"}));
    QTRY_COMPARE(bar->calls, texts({"link", "build"}));
    QTRY_COMPARE(information->calls, texts({"link", "update 12"}));

    // The records are emptied so that the comparisons below hold the log-off calls alone.
    for (SessionPanelDouble *panel : {status, information, bar})
        panel->calls.clear();
    emit window->logOnSession().loggedOff();
    // Each panel is cleared while it still has its link and is unlinked last; that order is part
    // of what is checked.
    QCOMPARE(status->calls, texts({"server Not connected to Tarnel 0", "clear status", "unlink"}));
    QCOMPARE(information->calls, texts({"clear station", "unlink"}));
    QCOMPARE(bar->calls, texts({"clear bar", "unlink"}));
}

void tst_MainWindow::showsTheAlarmBarOnRequest()
{
    const auto window = makeWindow();
    // A plain widget will do here: showing and hiding the bar does not need the alarm bar
    // interface.
    auto *bar = new QWidget;
    window->setAlarmBar(bar);
    QVERIFY(!bar->isVisible());

    window->toggleAlarmBalk(true);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isEnabled());
    // The bar shares its parent with the work area, so it sits beside the module windows and is
    // not one of them.
    QCOMPARE(bar->parentWidget(), window->mdiArea()->parentWidget());
    window->toggleAlarmBalk(false);
    QVERIFY(!bar->isVisible());
}

void tst_MainWindow::opensAPlaceholderTab()
{
    const auto window = makeWindow();

    window->moduleOpener().openPlaceholder(QStringLiteral("SMSFunction"));

    QMdiSubWindow *tab = window->moduleOpener().findSubWindowByTitle(QStringLiteral("SMSFunction"));
    QVERIFY(tab);
    QVERIFY(tab->isMaximized());
    // Without this attribute a closed sub-window would merely be hidden and would stay in the work
    // area's list.
    QVERIFY(tab->testAttribute(Qt::WA_DeleteOnClose));
    auto *label = qobject_cast<QLabel *>(tab->widget());
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("SMSFunction is being implemented"));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pointSizeF(), 2 * QLabel().font().pointSizeF());
}

void tst_MainWindow::showsTheAboutBoxAndTheHelp()
{
    const QString viewer = QFINDTESTDATA("../../fixtures/ui/recording-viewer");
    QVERIFY(!viewer.isEmpty());
    // The variable names the file for the recording and has to be set before the viewer starts, as
    // a process inherits its environment at launch.
    qputenv("HELP_VIEWER_RECORD", QFile::encodeName(m_folder->filePath(QStringLiteral("record"))));
    writeIni("[Help]\nViewer=" + QFile::encodeName(viewer) + '\n');
    // The English collection, in the working folder where the viewer looks for it.
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("doc/en"))));
    QFile collection(m_folder->filePath(QStringLiteral("doc/en/darevavera_en.qhc")));
    // Opening for writing creates the file, and it stays empty; its presence is enough for this
    // test.
    QVERIFY(collection.open(QIODevice::WriteOnly));
    collection.close();
    const auto window = makeWindow();
    QString revision;
    m_prompter->answerDialog([&](QDialog &dialog) {
        revision = dialog.findChild<QLabel *>(QStringLiteral("Revision"))->text();
        return 0;
    });

    window->action(Action::About)->trigger();
    // The language is switched after the About box and before Help, so the page asked for must
    // carry the nl prefix, although the collection placed on disk is the English one.
    window->setTranslator(nullptr, QStringLiteral("NL"));
    window->action(Action::Help)->trigger();

    QCOMPARE(m_prompter->questions().value(0).kind, QStringLiteral("aboutBox"));
    QCOMPARE(revision, QStringLiteral("2065"));
    // The file is read afresh on each call, and one that does not exist yet counts as empty, so
    // the polling below can wait for the viewer to write it.
    const auto recorded = [this] {
        QFile record(m_folder->filePath(QStringLiteral("record")));
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    };
    QTRY_VERIFY(recorded().contains("SetSource qthelp://nl.vistrel.darevavera.en/doc/index.html"));
}

// Left to Qt, child widgets are deleted in the QWidget base destructor, after the members of
// MainWindow are gone, and a module would then reach for a link that no longer exists. The test
// places one module in a sub-window, one in a dock and one in a child dialog, since each is
// reached by a different path. The flags start false and turn true only when the module is
// destroyed with both objects alive.
void tst_MainWindow::tearsDownModuleWindowsBeforeTheLink()
{
    auto window = makeWindow();
    bool moduleSaw = false;
    bool panelSaw = false;
    bool dialogSaw = false;
    window->mdiArea()->addSubWindow(new ModuleWindow(*window, &moduleSaw));
    window->dock(MainWindow::Dock::Treeview)->setWidget(new ModuleWindow(*window, &panelSaw));
    auto *dialog = new QDialog(window.get());
    (new ModuleWindow(*window, &dialogSaw))->setParent(dialog);

    window.reset();

    QVERIFY(moduleSaw);
    QVERIFY(panelSaw);
    QVERIFY(dialogSaw);
}

void tst_MainWindow::leftDocksHaveARoomyWidthBeforeLogOn()
{
    constexpr int roomy = 200;
    const auto window = makeWindow();
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The message gives the actual width, which depends on style and fonts.
    QVERIFY2(window->dock(MainWindow::Dock::Treeview)->width() >= roomy,
             qPrintable(QString::number(window->dock(MainWindow::Dock::Treeview)->width())));
    QVERIFY(window->dock(MainWindow::Dock::StatusInfo)->width() >= roomy);
}

// QVERIFY expands to a bare return and cannot be used in a function with a return value, so
// failure is reported as null and the caller has to check it before use.
std::unique_ptr<MainWindow> tst_MainWindow::shownAt(const QSize &screen)
{
    auto window = makeWindow();
    logOn(*window, {});
    window->resize(screen);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// For a screen of 1280 by 800 the minimum is 1280 by 400, which no arrangement can shrink. The
// sub-window is returned without being shown, so the caller picks show() or showMaximized().
QMdiSubWindow *tst_MainWindow::addWideWindow(MainWindow &window, const QSize &screen)
{
    auto *wide = new QWidget;
    wide->setMinimumSize(screen.width(), screen.height() / 2);
    return window.mdiArea()->addSubWindow(wide);
}

// Sub-windows with a large minimum size could push the main window past the screen edge once they
// are tiled. Besides the size right after tiling, the minimum size hint is checked: if it reached
// 1280, the next layout pass could widen the window again.
void tst_MainWindow::tilingKeepsTheWindowOnTheScreen()
{
    constexpr QSize screen(1280, 800);
    const auto window = shownAt(screen);
    QVERIFY(window);
    // Module windows that want more room than the screen has.
    for (int i = 0; i < 3; ++i)
        addWideWindow(*window, screen)->showMaximized();

    window->action(MainWindow::Action::Tile)->trigger();
    // Layout changes are applied through posted events, so the sizes are final only after these
    // have been handled.
    QCoreApplication::processEvents();

    QVERIFY2(window->width() <= screen.width(), qPrintable(QString::number(window->width())));
    QVERIFY(window->height() <= screen.height());
    QVERIFY(window->minimumSizeHint().width() < screen.width());
}

void tst_MainWindow::tiledAndCascadedWindowsStayInTheWorkArea_data()
{
    QTest::addColumn<int>("arrangement");
    // The action travels as an int, a type Qt Test can store in a column without registration, and
    // is cast back in the test.
    QTest::newRow("tile") << int(Action::Tile);
    QTest::newRow("cascade") << int(Action::Cascade);
}

void tst_MainWindow::tiledAndCascadedWindowsStayInTheWorkArea()
{
    QFETCH(int, arrangement);
    constexpr QSize screen(1280, 800);
    const auto window = shownAt(screen);
    QVERIFY(window);
    // A wide list and two ordinary windows.
    addWideWindow(*window, screen)->show();
    for (int i = 0; i < 2; ++i) {
        auto *ordinary = new QWidget;
        ordinary->resize(400, 300);
        window->mdiArea()->addSubWindow(ordinary)->show();
    }

    window->action(Action(arrangement))->trigger();
    QCoreApplication::processEvents();
    widgetfit::keepPicture(*window, QString::fromLatin1(QTest::currentDataTag()));

    // Sub-window geometry is relative to the viewport, whose own rectangle starts at 0,0, so the
    // two can be compared without mapping.
    const QRect room = window->mdiArea()->viewport()->rect();
    int arranged = 0;
    for (const QMdiSubWindow *sub : window->mdiArea()->subWindowList()) {
        // Maximised and minimised windows are not placed by tiling or cascading, so their geometry
        // says nothing about the arrangement.
        if (sub->isMaximized() || sub->isMinimized())
            continue;
        ++arranged;
        QVERIFY2(room.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(room.width())
                                .arg(room.height())));
    }
    // The wide window and the two ordinary ones must have been examined. Without this count the
    // loop would also pass if it had skipped them all.
    QVERIFY(arranged >= 3);
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The moc output is
// included below because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
