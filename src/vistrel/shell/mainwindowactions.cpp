// Copyright (c) Vistrel developers
// The main window's actions, menus and tool bars, their texts and the rules that enable them.
#include "shell/mainwindow.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "shell/displaysettings.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

namespace {

/// Tiling and cascading give a sub-window at least the size it asks for, which for wide lists
/// is more than the work area has: such windows are made to fit inside it, the rest of their
/// contents is cut off rather than their frames and title bars.
void keepSubWindowsInside(QMdiArea &area)
{
    // Coordinates are relative to the viewport, which is also the parent of the sub-windows, so
    // their geometry can be compared with this rectangle directly.
    const QRect room = area.viewport()->rect();
    const auto windows = area.subWindowList();
    for (QMdiSubWindow *window : windows) {
        // Hidden, minimized and maximized windows are skipped. Their size comes from their state,
        // and a new geometry would disturb it.
        if (window->isHidden() || window->isMinimized() || window->isMaximized())
            continue;
        QRect geometry = window->geometry();
        // boundedTo takes the smaller value for width and height separately. The size has to be
        // cut before the moves below, because only a window no larger than the area can be shifted
        // to fit.
        geometry.setSize(geometry.size().boundedTo(room.size()));
        // QRect::right() is left + width - 1. In an area 800 wide the limit is 799: a window at x
        // = 100 that was cut from 1000 to 800 ends at 899, so it is moved until its right edge is
        // 799 and its left edge 0.
        if (geometry.right() > room.right())
            geometry.moveRight(room.right());
        if (geometry.bottom() > room.bottom())
            geometry.moveBottom(room.bottom());
        // setGeometry never goes below the minimum size, so the minimum is lowered first;
        // otherwise the window would spring back to its old size. The lowered minimum is not
        // restored afterwards.
        window->setMinimumSize(window->minimumSize().boundedTo(geometry.size()));
        window->setGeometry(geometry);
    }
}
using Action = MainWindow::Action;

// Says which of an action's tips receives the text of its row: the tool tip, the status bar text,
// both or neither.
enum class Tip { None, ToolTip, StatusTip, Both };

// One row of fixed data for an action. The text, tip and icon may each be null, and the code that
// reads the row then leaves that property of the action alone.
struct ActionText
{
    const char *text;
    const char *tip;
    Tip kind;
    const char *icon;
};

// Indexed by MainWindow::Action. Texts are translated when they are set (retranslate).
const ActionText actionTexts[] = {
    {QT_TR_NOOP("&Options"), nullptr, Tip::None, ":/instellingen"},
    {QT_TR_NOOP("Log in"), QT_TR_NOOP("Log in"), Tip::ToolTip, ":/inloggen"},
    {QT_TR_NOOP("&Luma Export Configuration"), QT_TR_NOOP("Luma Export Configuration"),
     Tip::ToolTip, ":/lumaexportweb"},
    {QT_TR_NOOP("E&xit"), QT_TR_NOOP("Exit the application"), Tip::StatusTip, nullptr},
    {QT_TR_NOOP("Cl&ose"), QT_TR_NOOP("Close the active window"), Tip::StatusTip, nullptr},
    {QT_TR_NOOP("Close &All"), QT_TR_NOOP("Close all the windows"), Tip::StatusTip, nullptr},
    {QT_TR_NOOP("&Tile"), QT_TR_NOOP("Tile the windows"), Tip::Both, ":/trapsgewijs"},
    {QT_TR_NOOP("&Cascade"), QT_TR_NOOP("Cascade the windows"), Tip::Both, ":/naast_elkaar"},
    {nullptr, nullptr, Tip::None, nullptr},
    {QT_TR_NOOP("&Alarmlist"), QT_TR_NOOP("Alarmlist"), Tip::ToolTip, ":/alarmmodule"},
    {QT_TR_NOOP("&Eventlist"), QT_TR_NOOP("Eventlist"), Tip::ToolTip, ":/eventmodule"},
    {QT_TR_NOOP("&Reports"), QT_TR_NOOP("Reports"), Tip::ToolTip, ":/rapportmodule"},
    {QT_TR_NOOP("&Trends"), QT_TR_NOOP("Trends"), Tip::ToolTip, ":/trendmodule"},
    {QT_TR_NOOP("&Log"), QT_TR_NOOP("Log"), Tip::ToolTip, ":/logboek"},
    {QT_TR_NOOP("&Home"), QT_TR_NOOP("Home"), Tip::ToolTip, ":/home"},
    {QT_TR_NOOP("Ne&xt"), QT_TR_NOOP("Move the focus to the next window"), Tip::ToolTip,
     ":/volgende"},
    {QT_TR_NOOP("Pre&vious"), QT_TR_NOOP("Move the focus to the previous window"), Tip::ToolTip,
     ":/vorige"},
    {QT_TR_NOOP("&AnalysisTool"), QT_TR_NOOP("Analysis tool"), Tip::ToolTip, ":/analysetool"},
    // The tip depends on the maintenance tool setting (retranslate).
    {QT_TR_NOOP("Maintenance Tool "), nullptr, Tip::ToolTip, ":/feltrix"},
    {QT_TR_NOOP("&CommunicationAnalysis"), QT_TR_NOOP("Communication Analysis"), Tip::ToolTip,
     ":/communicatie_analyse"},
    {QT_TR_NOOP("&Dutyroster"), QT_TR_NOOP("Duty Roster"), Tip::ToolTip, ":/dienstrooster"},
    {QT_TR_NOOP("&Users and Groups"), QT_TR_NOOP("Users and Groups "), Tip::ToolTip,
     ":/gebruikersadministratie"},
    {QT_TR_NOOP("User roles"), QT_TR_NOOP("User roles"), Tip::ToolTip, ":/dienstgroep"},
    {QT_TR_NOOP("&SMSSettings"), QT_TR_NOOP("SMS Settings"), Tip::ToolTip, ":/sms_functie"},
    {QT_TR_NOOP("&Maintenance Settings"), QT_TR_NOOP("Maintenance Settings"), Tip::ToolTip,
     ":/maintenancesettings"},
    {QT_TR_NOOP("&Toolbars"), nullptr, Tip::None, nullptr},
    {QT_TR_NOOP("&About"), QT_TR_NOOP("About"), Tip::ToolTip, ":/help"},
    {QT_TR_NOOP("&Newsflash"), QT_TR_NOOP("Newsflash"), Tip::ToolTip, ":/newsflash"},
    {QT_TR_NOOP("&Norlo Monitor"), QT_TR_NOOP("Norlo monitor"), Tip::ToolTip, ":/norlomonitor"},
    {QT_TR_NOOP("&Alarm Monitor"), QT_TR_NOOP("Alarm monitor"), Tip::ToolTip, ":/alarmmonitor"},
    {QT_TR_NOOP("&Analysis Design"), QT_TR_NOOP("Analysis Design"), Tip::ToolTip, ":/analysetool"},
    {QT_TR_NOOP("&Suspend Alarm"), QT_TR_NOOP("Suspend Alarm"), Tip::ToolTip, ":/suspendalarm"},
    {QT_TR_NOOP("&Dashboard"), QT_TR_NOOP("Dashboard"), Tip::ToolTip, ":/dashboard"},
    {QT_TR_NOOP("&Weather Information"), QT_TR_NOOP("Weather Information"), Tip::ToolTip,
     ":/weatherinfo"},
    {QT_TR_NOOP("&Validation"), QT_TR_NOOP("Data validation"), Tip::ToolTip, ":/validation"},
    {QT_TR_NOOP("&BluePrint Configuration"), QT_TR_NOOP("BluePrint Configuration"), Tip::ToolTip,
     ":/blueprint_edit"},
    {QT_TR_NOOP("&Help"), QT_TR_NOOP("Help"), Tip::ToolTip, nullptr},
    {QT_TR_NOOP("Alarmbar"), nullptr, Tip::None, ":/toonalarmbalk"},
    {QT_TR_NOOP("Overview"), nullptr, Tip::None, ":/kaart"},
};
// This catches a missing or surplus row but not a wrong order. A row inserted in another place
// than its enumerator compiles and gives every action in between the text and icon of its
// neighbour.
static_assert(std::size(actionTexts) == size_t(Action::Count), "one text row per action");

// Pairs an action with a member function that takes no arguments, so that createActions can
// connect most of the actions in one loop.
struct ActionSlot
{
    Action action;
    void (MainWindow::*slot)();
};

/// Where a right is looked up: the user record itself or the data store's check.
enum class RightSource { UserRecord, DataStore };

// One rule for applyLoggedOnState: the action is enabled unless the given source reports that the
// user lacks the privilege. An action without a rule is left untouched by that loop.
struct ActionRight
{
    Action action;
    Privilege privilege;
    RightSource source;
};

// The actions enabled after log-on when the user holds the privilege at any level.
const ActionRight actionRights[] = {
    {Action::AlarmList, Privilege::AlarmList, RightSource::UserRecord},
    {Action::EventList, Privilege::EventList, RightSource::UserRecord},
    {Action::Trends, Privilege::Trends, RightSource::UserRecord},
    {Action::Log, Privilege::Logbook, RightSource::UserRecord},
    {Action::Reports, Privilege::Reports, RightSource::UserRecord},
    {Action::Dashboard, Privilege::Dashboard, RightSource::DataStore},
    {Action::Validation, Privilege::Validation, RightSource::DataStore},
    {Action::BluePrintConfiguration, Privilege::ExpectedValueRules, RightSource::DataStore},
    {Action::DutyRoster, Privilege::DutyRoster, RightSource::DataStore},
    {Action::LumaExport, Privilege::ExportApplication, RightSource::DataStore},
    {Action::UsersAndGroups, Privilege::UserAdministration, RightSource::DataStore},
    {Action::UserRoles, Privilege::UserAdministration, RightSource::DataStore},
    {Action::SmsSettings, Privilege::SmsFunction, RightSource::UserRecord},
    {Action::MaintenanceSettings, Privilege::MaintenanceSettings, RightSource::DataStore},
    {Action::Options, Privilege::Options, RightSource::DataStore},
    {Action::SuspendAlarm, Privilege::AlarmSuspension, RightSource::DataStore},
    {Action::MaintenanceTool, Privilege::MaintenanceService, RightSource::DataStore},
    {Action::AnalysisTool, Privilege::Analysis, RightSource::DataStore},
    {Action::CommunicationAnalysis, Privilege::CommunicationStatus, RightSource::DataStore},
    {Action::NorloMonitor, Privilege::MonitoringService, RightSource::DataStore},
    {Action::AlarmMonitor, Privilege::AlarmMonitor, RightSource::DataStore},
    {Action::WeatherInformation, Privilege::WeatherInformation, RightSource::DataStore},
};

// The module actions of the Main tool bar, off until log-on.
constexpr Action moduleActions[] = {Action::AlarmList, Action::EventList, Action::Trends,
                                    Action::Log, Action::Reports};
// Made visible at log-on only (the expected-value rules also need the server kind).
constexpr Action loggedOnOnly[] = {Action::Dashboard, Action::Validation,
                                   Action::BluePrintConfiguration};
// Main and Info are left out on purpose of this switching: Main carries the log-in action, which
// must stay usable while nobody is logged on.
constexpr MainWindow::ToolBar loggedOnToolBars[] = {
    MainWindow::ToolBar::Tools, MainWindow::ToolBar::Settings, MainWindow::ToolBar::Window,
    MainWindow::ToolBar::Navigation};
// File and Help are not listed and so stay enabled without a user, which keeps log-in and exit
// within reach.
constexpr MainWindow::Menu loggedOnMenus[] = {MainWindow::Menu::Window, MainWindow::Menu::Edit,
                                              MainWindow::Menu::View, MainWindow::Menu::Tools};

// Indexed by MainWindow::Menu. The menus are created with empty titles, and retranslate fills them
// in from here.
const char *const menuTitles[] = {QT_TR_NOOP("&File"),  QT_TR_NOOP("&Edit"),   QT_TR_NOOP("&View"),
                                  QT_TR_NOOP("&Tools"), QT_TR_NOOP("&Window"), QT_TR_NOOP("Help")};
static_assert(std::size(menuTitles) == size_t(MainWindow::Menu::Count), "one title per menu");

// The title is translated and shown to the user. The object name is never translated, so code and
// style sheets can identify a tool bar by it in any language.
struct ToolBarName
{
    const char *title;
    const char *objectName;
};

// Indexed by MainWindow::ToolBar, so a new row belongs at the position of its enumerator. The
// assertion below checks only the number of rows.
const ToolBarName toolBarNames[] = {
    {QT_TR_NOOP("&Main"), "mainToolBar"},
    {QT_TR_NOOP("&Window"), "windowToolBar"},
    {QT_TR_NOOP("&Tools"), "toolsToolBar"},
    {QT_TR_NOOP("&Settings"), "settingsToolBar"},
    {QT_TR_NOOP("&Navigation"), "navigationToolBar"},
    {QT_TR_NOOP("&Info"), "infoToolBar"},
};
static_assert(std::size(toolBarNames) == size_t(MainWindow::ToolBar::Count),
              "one name per tool bar");

// Indexed by MainWindow::Dock, in the same way as the menu titles.
const char *const dockTitles[] = {QT_TR_NOOP("Treeview"), QT_TR_NOOP("StatusInfo"),
                                  QT_TR_NOOP("Station Information")};
static_assert(std::size(dockTitles) == size_t(MainWindow::Dock::Count), "one title per dock");

/// Role names of the account types; any other type is "Custom".
const char *const accountTypeNames[] = {nullptr, QT_TR_NOOP("Administrator"), QT_TR_NOOP("User"),
                                        QT_TR_NOOP("Mechanic")};

// A transparent background: "rgb" with an alpha value is no colour to the style sheet parser.
const QString infoLabelStyle =
    QStringLiteral("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(0, 0, 0)");
// Used by loadStyleSheet only when neither style sheet file can be opened.
const QString fallbackStyle =
    QStringLiteral("background-color: qlineargradient(spread:pad, x1:0.44, y1:1, x2:0.44, y2:0, "
                   "stop:0.107955 rgba(215, 215, 215, 255), stop:1 rgba(255, 255, 255, 255))");
// A zero-based index: the windows at 0 to 8 are shown as 1 to 9 and get their digit as a mnemonic.
// From the tenth on the number has two digits, and its first would repeat the mnemonic of an
// earlier entry.
constexpr int firstWindowWithoutMnemonic = 9;
} // namespace

// Creates one action per enumerator, owned by the window, and connects them. It must run before
// createMenus and createToolBars, which place these same objects, and after m_mdiArea exists,
// since some connections use it. The actions have no text until retranslate runs.
void MainWindow::createActions()
{
    for (size_t i = 0; i < size_t(Action::Count); ++i) {
        auto *created = new QAction(this);
        // Icons do not depend on the language, so they are set once here and not in retranslate.
        // Only the log-in action changes its icon later, in setLogInOutState.
        if (const char *icon = actionTexts[i].icon)
            created->setIcon(QIcon(QLatin1String(icon)));
        m_actions[i] = created;
    }
    // An action of its own, rather than an addSeparator call, lets updateWindowMenu show or hide
    // this separator and use it again each time the menu is rebuilt.
    action(Action::WindowSeparator)->setSeparator(true);
    // The standard keys stand for the platform's own list of bindings, which can hold several
    // sequences or none, hence setShortcuts and not setShortcut.
    action(Action::Exit)->setShortcuts(QKeySequence::Quit);
    action(Action::Next)->setShortcuts(QKeySequence::NextChild);
    action(Action::Previous)->setShortcuts(QKeySequence::PreviousChild);
    action(Action::Help)->setShortcuts(QKeySequence::HelpContents);
    // Being checkable matters for more than the tick mark: triggered then carries the new checked
    // state, which the connections further down pass on to their slots.
    action(Action::AlarmBar)->setCheckable(true);
    action(Action::Overview)->setCheckable(true);

    // The actions that trigger a slot of the window without arguments.
    static const ActionSlot actionSlots[] = {
        {Action::Options, &MainWindow::options},
        {Action::LogInOut, &MainWindow::loginPressed},
        {Action::LumaExport, &MainWindow::OpenLumaExportWeb},
        {Action::Close, &MainWindow::closeActiveSubWindow},
        {Action::CloseAll, &MainWindow::closeAllSubWindows},
        {Action::AlarmList, qOverload<>(&MainWindow::OpenAlarmList)},
        {Action::EventList, qOverload<>(&MainWindow::OpenEventList)},
        {Action::Reports, qOverload<>(&MainWindow::OpenRapportModule)},
        {Action::Trends, qOverload<>(&MainWindow::OpenTrendModule)},
        {Action::Log, qOverload<>(&MainWindow::OpenLogboek)},
        {Action::AnalysisTool, &MainWindow::OpenAnalyseTool},
        {Action::MaintenanceTool, &MainWindow::OpenFeltrix},
        {Action::CommunicationAnalysis, &MainWindow::OpenCommAnalyse},
        {Action::DutyRoster, &MainWindow::OpenDienstRooster},
        {Action::UsersAndGroups, &MainWindow::OpenUserSettings},
        {Action::UserRoles, &MainWindow::OpenUserRoles},
        {Action::SmsSettings, &MainWindow::OpenSMSFunction},
        {Action::MaintenanceSettings, &MainWindow::OpenMaintenanceSettings},
        {Action::About, &MainWindow::OpenAboutBox},
        {Action::NewsFlash, qOverload<>(&MainWindow::OpenNewsFlash)},
        {Action::NorloMonitor, &MainWindow::OpenNorloMonitor},
        {Action::AlarmMonitor, qOverload<>(&MainWindow::OpenAlarmMonitor)},
        {Action::AnalysisDesign, &MainWindow::OpenAnalyseToolDesign},
        {Action::SuspendAlarm, qOverload<>(&MainWindow::OpenSuspendAlarm)},
        {Action::Dashboard, &MainWindow::OpenDashboard},
        {Action::WeatherInformation, &MainWindow::OpenWeatherInfo},
        {Action::Validation, &MainWindow::OpenValidation},
        {Action::BluePrintConfiguration, &MainWindow::OpenBluePrintConfig},
        {Action::Help, &MainWindow::showDocument},
    };
    // triggered carries a bool that these slots do not take, and Qt drops it. An action that needs
    // the bool, or a receiver other than the window, is connected separately below.
    for (const ActionSlot &entry : actionSlots)
        connect(action(entry.action), &QAction::triggered, this, entry.slot);
    // Closing the windows instead of quitting outright sends each one a close event, so a window
    // can still refuse and the program keeps running.
    connect(action(Action::Exit), &QAction::triggered, qApp, &QApplication::closeAllWindows);
    connect(action(Action::Tile), &QAction::triggered, this, [this] {
        // The area would grow the whole window, past the screen's edge, until every tile has
        // its sub-window's minimum size: the window keeps its size, the tiles share the area.
        const QSize maximum = maximumSize();
        // With the maximum equal to the current size the window cannot grow while tiling. The old
        // maximum is put back straight after, otherwise the user could no longer enlarge the
        // window.
        setMaximumSize(size());
        m_mdiArea->tileSubWindows();
        setMaximumSize(maximum);
        keepSubWindowsInside(*m_mdiArea);
    });
    connect(action(Action::Cascade), &QAction::triggered, this, [this] {
        m_mdiArea->cascadeSubWindows();
        keepSubWindowsInside(*m_mdiArea);
    });
    // These go straight to the work area, which steps through its sub-windows by itself.
    connect(action(Action::Next), &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);
    connect(action(Action::Previous), &QAction::triggered, m_mdiArea,
            &QMdiArea::activatePreviousSubWindow);
    // Home brings the overview map forward; it never takes the map away.
    connect(action(Action::Home), &QAction::triggered, this, [this] { showMap(true); });
    // The slot receives the checked state from triggered. That signal follows a user's choice but
    // not a call of setChecked, so code can bring the tick mark up to date without running the
    // slot again.
    connect(action(Action::AlarmBar), &QAction::triggered, this, &MainWindow::toggleAlarmBalk);
    connect(action(Action::Overview), &QAction::triggered, this, &MainWindow::showMap);

    auto *styleShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), this);
    // Loading again at run time shows changes to the style sheet file without a restart.
    connect(styleShortcut, &QShortcut::activated, this, &MainWindow::loadStyleSheet);
}

// Places the actions made by createActions in the menus. An action shared with a tool bar is the
// same object in both, so enabling, hiding or renaming it takes effect in both places.
void MainWindow::createMenus()
{
    // The order of the enumerators is the order in the menu bar. The titles stay empty until
    // retranslate sets them.
    for (size_t i = 0; i < size_t(Menu::Count); ++i)
        m_menus[i] = menuBar()->addMenu(QString());

    QMenu *file = menu(Menu::File);
    file->addAction(action(Action::LogInOut));
    file->addSeparator();
    file->addAction(action(Action::Exit));

    QMenu *edit = menu(Menu::Edit);
    for (Action entry :
         {Action::DutyRoster, Action::UsersAndGroups, Action::UserRoles, Action::SmsSettings,
          Action::MaintenanceSettings, Action::SuspendAlarm, Action::LumaExport})
        edit->addAction(action(entry));
    edit->addSeparator();
    edit->addAction(action(Action::Options));

    QMenu *tools = menu(Menu::Tools);
    for (Action entry :
         {Action::AnalysisTool, Action::MaintenanceTool, Action::CommunicationAnalysis,
          Action::NorloMonitor, Action::AlarmMonitor, Action::Dashboard, Action::WeatherInformation,
          Action::Validation, Action::BluePrintConfiguration, Action::AnalysisDesign})
        tools->addAction(action(entry));

    // The list of open windows is built at the moment the menu opens, so nothing has to update it
    // when a window is opened, closed or renamed.
    connect(menu(Menu::Window), &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);
    // Fills the menu once in advance, so that it already has entries before it is first opened.
    updateWindowMenu();

    QMenu *help = menu(Menu::Help);
    for (Action entry : {Action::NewsFlash, Action::About, Action::Help})
        help->addAction(action(entry));
}

void MainWindow::updateWindowMenu()
{
    QMenu *window = menu(Menu::Window);
    // clear deletes the actions the menu itself owns, which are the plain separators and the
    // window entries of the last time. The shared actions belong to the main window, survive this
    // and are added again below.
    window->clear();
    for (Action entry : {Action::Close, Action::CloseAll})
        window->addAction(action(entry));
    window->addSeparator();
    for (Action entry : {Action::Tile, Action::Cascade})
        window->addAction(action(entry));
    window->addSeparator();
    for (Action entry : {Action::Next, Action::Previous, Action::WindowSeparator, Action::Toolbars})
        window->addAction(action(entry));

    // Creation order keeps the number of a window the same when another one is activated. Closing
    // a window moves the later ones up by one.
    const auto subWindows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    action(Action::WindowSeparator)->setVisible(!subWindows.isEmpty());
    for (int i = 0; i < subWindows.size(); ++i) {
        QMdiSubWindow *subWindow = subWindows.at(i);
        const QString text = i < firstWindowWithoutMnemonic ? tr("&%1 %2") : tr("%1 %2");
        // The number is filled in before the title, so a title that happens to contain a place
        // marker such as %1 is not itself replaced. The first window, titled Trends, gives "&1
        // Trends" and the tenth "10 Trends".
        QAction *entry = window->addAction(text.arg(i + 1).arg(subWindow->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(subWindow == m_mdiArea->activeSubWindow());
        // The entry can outlive its sub-window, as it stays until the menu is next rebuilt. The
        // guarded pointer becomes null when the window is destroyed, where a plain pointer would
        // dangle.
        const QPointer<QMdiSubWindow> target = subWindow;
        connect(entry, &QAction::triggered, this, [this, target] { setActiveSubWindow(target); });
    }
}

// Creates an empty tool bar with the settings common to all of them and records it in m_toolBars,
// where retranslate and the log-on functions find it. Bars stand in the order in which this is
// called.
QToolBar *MainWindow::addTopToolBar(ToolBar which)
{
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QLatin1String(toolBarNames[size_t(which)].objectName));
    toolBar->setFloatable(false);
    toolBar->setMovable(false);
    // The bar swallows the right click itself instead of handing it on to the main window.
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // A size of zero or less in the settings means that the style's own icon size is kept.
    if (m_settings->iconSize > 0)
        toolBar->setIconSize(QSize(m_settings->iconSize, m_settings->iconSize));
    addToolBar(Qt::TopToolBarArea, toolBar);
    m_toolBars[size_t(which)] = toolBar;
    return toolBar;
}

void MainWindow::createToolBars()
{
    // Without this QMainWindow offers its own context menu, in which the user could hide tool bars
    // and docks.
    setContextMenuPolicy(Qt::NoContextMenu);

    // The bars must all be created here before retranslate runs, since that function uses every
    // entry of m_toolBars without a null check.
    QToolBar *main = addTopToolBar(ToolBar::Main);
    main->addAction(action(Action::LogInOut));
    main->addSeparator();
    main->addAction(action(Action::AlarmList));
    main->addAction(action(Action::EventList));
    main->addSeparator();
    for (Action entry : {Action::Reports, Action::Trends, Action::Log})
        main->addAction(action(entry));

    QToolBar *window = addTopToolBar(ToolBar::Window);
    for (Action entry : {Action::Tile, Action::Cascade})
        window->addAction(action(entry));

    QToolBar *tools = addTopToolBar(ToolBar::Tools);
    for (Action entry :
         {Action::AnalysisTool, Action::MaintenanceTool, Action::CommunicationAnalysis,
          Action::Dashboard, Action::WeatherInformation, Action::Validation,
          Action::BluePrintConfiguration})
        tools->addAction(action(entry));

    QToolBar *settings = addTopToolBar(ToolBar::Settings);
    for (Action entry : {Action::DutyRoster, Action::LumaExport, Action::UsersAndGroups,
                         Action::SmsSettings, Action::MaintenanceSettings})
        settings->addAction(action(entry));

    QToolBar *navigation = addTopToolBar(ToolBar::Navigation);
    for (Action entry : {Action::Previous, Action::Home, Action::Next})
        navigation->addAction(action(entry));

    QToolBar *info = addTopToolBar(ToolBar::Info);
    info->addAction(action(Action::NewsFlash));
    info->addAction(action(Action::About));
    // The user and the authorisation stand one above the other at the right-hand end.
    auto *labels = new QWidget(info);
    auto *row = new QHBoxLayout(labels);
    auto *column = new QVBoxLayout;
    m_userLabel = new QLabel(labels);
    m_userLabel->setObjectName(QStringLiteral("userLabel"));
    m_authorisationLabel = new QLabel(labels);
    m_authorisationLabel->setObjectName(QStringLiteral("authorisationLabel"));
    for (QLabel *label : {m_userLabel, m_authorisationLabel}) {
        // The user's name and account type come from the server.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(infoLabelStyle);
        // The labels appear only after log-on, when fillUserLabels has a user to show and the
        // settings allow it.
        label->hide();
        column->addWidget(label);
    }
    // The stretch takes up the spare width to the left and so pushes the labels to the right.
    row->addStretch();
    row->addLayout(column);
    info->addWidget(labels);
}

// Sets every text again in the current language, so it serves both the first set-up and a later
// change of language. Actions, menus and tool bars must exist by then; docks and the overview map
// may still be missing.
void MainWindow::retranslate()
{
    for (size_t i = 0; i < size_t(Action::Count); ++i) {
        const ActionText &row = actionTexts[i];
        QAction *entry = m_actions[i];
        // The separator row has no text and is passed over here.
        if (!entry || !row.text)
            continue;
        entry->setText(tr(row.text));
        if (!row.tip)
            continue;
        if (row.kind == Tip::StatusTip || row.kind == Tip::Both)
            entry->setStatusTip(tr(row.tip));
        if (row.kind == Tip::ToolTip || row.kind == Tip::Both)
            entry->setToolTip(tr(row.tip));
    }
    // The table row has no tip for this action, so the loop above leaves it alone and the setting
    // decides between the two tips here.
    action(Action::MaintenanceTool)
        ->setToolTip(m_settings->maintenanceTool != 0 ? tr("Maintenance Tool")
                                                      : tr("Korvel Digital Maintenance"));
    // This must follow the loop, which has just given the action the "Log in" text of its row even
    // when a user is logged on. A user level above 0 counts as logged on.
    setLogInOutState(m_dataStore->userLevel() > 0);

    for (size_t i = 0; i < size_t(Menu::Count); ++i)
        m_menus[i]->setTitle(tr(menuTitles[i]));
    for (size_t i = 0; i < size_t(ToolBar::Count); ++i)
        m_toolBars[i]->setWindowTitle(tr(toolBarNames[i].title));
    for (size_t i = 0; i < size_t(Dock::Count); ++i) {
        if (m_docks[i])
            m_docks[i]->setWindowTitle(tr(dockTitles[i]));
    }
    // While the map is shown in the work area its parent widget is the sub-window that carries the
    // title. With any other parent the cast gives null and no title is set.
    if (QMdiSubWindow *overview =
            m_overviewMap ? qobject_cast<QMdiSubWindow *>(m_overviewMap->parentWidget()) : nullptr)
        overview->setWindowTitle(tr("Overview"));
    // The labels hold translated words joined to user data, so they are composed anew. Without a
    // user they stay empty.
    if (m_userLabel && m_dataStore->userLevel() > 0)
        fillUserLabels();
}

// Changes only how the action looks. Log-in and log-out share the one action and the one slot,
// loginPressed.
void MainWindow::setLogInOutState(bool loggedOn)
{
    QAction *logInOut = action(Action::LogInOut);
    const QString text = loggedOn ? tr("Log out") : tr("Log in");
    logInOut->setIcon(
        QIcon(loggedOn ? QStringLiteral(":/uitloggen") : QStringLiteral(":/inloggen")));
    logInOut->setText(text);
    logInOut->setToolTip(text);
}

// Shows the name and role of the current user. A role name in the user record takes precedence;
// otherwise the account type supplies one.
void MainWindow::fillUserLabels()
{
    const UserRecord &user = m_dataStore->user();
    QString role = user.roleName();
    if (role.isEmpty()) {
        const quint16 type = user.accountType();
        // Type 0 is excluded because its table entry is null, and the upper bound protects the
        // table. Type 2 gives "User", while 0 and 4 both give "Custom".
        const bool named = type > 0 && type < std::size(accountTypeNames);
        role = named ? tr(accountTypeNames[type]) : tr("Custom");
    }
    m_userLabel->setText(tr("User: ") + user.name());
    m_authorisationLabel->setText(tr("Authorisation: ") + role);
    // The texts are set even when the setting hides the labels; visibility is decided separately.
    m_userLabel->setVisible(m_settings->showUser);
    m_authorisationLabel->setVisible(m_settings->showUser);
}

// Sets the window up for the user now in the data store, whose record must therefore be filled in
// before the call. Every rule sets its action on or off explicitly, so nothing remains of the
// rights of a previous user.
void MainWindow::applyLoggedOnState()
{
    const UserRecord &user = m_dataStore->user();
    for (const ActionRight &rule : actionRights) {
        const int id = int(rule.privilege);
        // A check with mask 0 asks whether the user lacks the privilege altogether.
        const bool lacks = rule.source == RightSource::UserRecord
                               ? user.hasPrivilege(id, int(Access::None))
                               : m_dataStore->hasPrivilege(id, int(Access::None));
        // The question put was whether the privilege is lacking, so the answer is inverted. A user
        // with read access only is not lacking it, and the action is enabled.
        action(rule.action)->setEnabled(!lacks);
    }
    // Designing needs write access, so this answer is used as it is, not inverted. A user who may
    // only read analyses gets AnalysisTool but not AnalysisDesign.
    action(Action::AnalysisDesign)
        ->setEnabled(m_dataStore->hasPrivilege(Privilege::Analysis, Access::Write));
    action(Action::Dashboard)->setVisible(true);
    action(Action::Validation)->setVisible(true);
    // Visibility depends on the server and the enabled state on the privilege rule above, so the
    // action can be used only when both agree.
    action(Action::BluePrintConfiguration)->setVisible(m_dataStore->tarnelDllServer());
    // No privilege rule covers the newsflash: it is available to every logged-on user.
    action(Action::NewsFlash)->setEnabled(true);
    for (ToolBar which : loggedOnToolBars)
        toolBar(which)->setEnabled(true);
    for (Menu which : loggedOnMenus)
        menu(which)->setEnabled(true);
    setLogInOutState(true);
    fillUserLabels();
}

// The counterpart of applyLoggedOnState. It uses the docks and both labels without null checks, so
// these must have been created before the first call.
void MainWindow::applyLoggedOffState()
{
    // The Main tool bar stays enabled for the sake of the log-in action, so its module actions are
    // switched off one by one.
    for (Action entry : moduleActions)
        action(entry)->setEnabled(false);
    for (Action entry : loggedOnOnly)
        action(entry)->setVisible(false);
    action(Action::NewsFlash)->setEnabled(false);
    for (ToolBar which : loggedOnToolBars)
        toolBar(which)->setEnabled(false);
    for (Menu which : loggedOnMenus)
        menu(which)->setEnabled(false);
    for (QDockWidget *dock : m_docks) {
        dock->setEnabled(false);
        // The toggle action is separate from the dock and would otherwise still show or hide it.
        // applyLoggedOnState does not enable the docks again, nor the alarm bar and overview
        // actions below.
        dock->toggleViewAction()->setEnabled(false);
    }
    action(Action::AlarmBar)->setEnabled(false);
    action(Action::Overview)->setEnabled(false);
    setLogInOutState(false);
    for (QLabel *label : {m_userLabel, m_authorisationLabel}) {
        // Clearing as well as hiding leaves no name of the previous user behind in the labels.
        label->clear();
        label->hide();
    }
}

void MainWindow::loadStyleSheet()
{
    // A style sheet beside the program lets a site adjust the look; else the built-in one.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/stylesheet/vistrel.qss");
    for (const QString &path : {besideProgram, QStringLiteral(":/stylesheet/vistrel.qss")}) {
        QFile file(path);
        // The first file that opens wins, even an empty one, which then removes the styling. A
        // missing or unreadable file just leads on to the next path.
        if (file.open(QIODevice::ReadOnly)) {
            // The bytes are taken as Latin-1, so a site's own sheet has to be saved in that
            // encoding if it uses characters beyond ASCII. The sheet applies to the whole
            // application.
            qApp->setStyleSheet(QString::fromLatin1(file.readAll()));
            return;
        }
    }
    // Unlike a loaded sheet, the fallback is set on this window and its children only.
    setStyleSheet(fallbackStyle);
}
