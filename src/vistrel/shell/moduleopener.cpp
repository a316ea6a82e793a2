// Copyright (c) Vistrel developers
#include "shell/moduleopener.h"

#include "core/clock.h"
#include "core/namedcall.h"
#include "core/wallclockstamp.h"
#include "data/configurationnames.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/analysisplayerhandle.h"
#include "host/picturehandle.h"
#include "host/reportwindowhandle.h"
#include "host/stationtreehandle.h"
#include "net/requestprogress.h"
#include "shell/displaysettings.h"
#include "shell/logging.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/newsflashwidget.h"
#include "shell/stationtitle.h"
#include "ui/prompter.h"
#include "wire/compression.h"

#include <QDialog>
#include <QDockWidget>
#include <QFont>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace {
constexpr char stampFormat[] = "yyyyMMddHHmmss";
// Without an AM/PM mark in the format, "hh" counts from 00 to 23 just as "HH" does, so one second
// before midnight ends in 235959.
constexpr char reportStampFormat[] = "yyyyMMddhhmmss";
// The alarm analysis plays a day either side of the alarm, in steps of five seconds.
constexpr int alarmAnalysisDays = 1;
constexpr int alarmAnalysisStep = 5;
constexpr int stationDigits = 3;
constexpr int decimal = 10;
constexpr int placeholderFontScale = 2;
const QChar sharedMark = QLatin1Char('*');
const QChar itemSeparator = QLatin1Char('|');
const QChar nameSeparator = QLatin1Char('_');
constexpr char tofKind[] = "tofWidget";
constexpr char svgKind[] = "SvgWidget";

/// True when every character is a decimal digit, and for an empty text.
bool isNumeric(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

/// The text before `separator` when it lies at a position above 0, else all of it.
QString before(const QString &text, QChar separator)
{
    // "12|A" gives "12". A separator at position 0 does not count, so "|A" stays whole, and so
    // does a text without any separator.
    const int at = text.indexOf(separator);
    return at > 0 ? text.left(at) : text;
}

// Takes off one mark at most: "*012" gives "012" and "**5" gives "*5".
QString withoutSharedMark(const QString &text)
{
    return text.startsWith(sharedMark) ? text.mid(1) : text;
}

/// The station text of a report item: the text before its first "|", cut before the item's
/// first "_" and without one leading "*".
QString reportStation(const QString &item)
{
    // The position is taken in the whole item and still fits after the cut at "|", because that
    // cut keeps the front part. "*012_Day|x" has its "_" at 4, so "*012_Day" becomes "*012" and
    // then "012". An underscore behind the "|" lies past the end of the cut text and removes
    // nothing.
    const int underscore = item.indexOf(nameSeparator);
    QString station = before(item, itemSeparator);
    if (underscore > 0)
        station = station.left(underscore);
    return withoutSharedMark(station);
}

// Unlike isNumeric, this refuses an empty text and a number too large for an int, and it accepts a
// sign.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}
} // namespace

// The window is held by reference, so it has to outlive the opener.
ModuleOpener::ModuleOpener(MainWindow &window)
    : m_window(window)
{}

DBMemory &ModuleOpener::store() const
{
    return m_window.dataStore();
}

const DisplaySettings &ModuleOpener::settings() const
{
    return m_window.settings();
}

// The title is the key by which an open tab is recognised. The comparison is exact, including
// case, and the titles are mostly translated texts, so a caller must build the title here just as
// it does when opening the window. With equal titles the window created first is found.
QMdiSubWindow *ModuleOpener::findSubWindowByTitle(const QString &title) const
{
    const auto subWindows = m_window.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *subWindow : subWindows) {
        if (subWindow->windowTitle() == title)
            return subWindow;
    }
    return nullptr;
}

// Shows a tab with a large text in place of a module that has no creator. It carries the title the
// module would have, so the next call of showModuleOrPlaceholder raises it instead of adding
// another.
void ModuleOpener::openPlaceholder(const QString &name)
{
    auto *label = new QLabel(name + tr(" is being implemented"));
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    font.setPointSizeF(font.pointSizeF() * placeholderFontScale);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);

    // The sub window takes over the label, so deleting it on close deletes the label too.
    QMdiSubWindow *subWindow = m_window.mdiArea()->addSubWindow(label);
    subWindow->setWindowTitle(name);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowIcon(QIcon(QStringLiteral(":/kanaallijstbewaren")));
    subWindow->showMaximized();
    m_window.mdiArea()->setActiveSubWindow(subWindow);
}

void ModuleOpener::openNewsFlash()
{
    // The dialog lives on the stack and is gone when this method returns.
    NewsFlashWidget dialog(&m_window.client(), &store(), &m_window);
    Prompter::instance().exec(dialog);
}

void ModuleOpener::openNewsFlash(const QString &fileName, qint16 compression,
                                 const QByteArray &data)
{
    // The title alone does not prove what the tab contains, so the cast below also checks the
    // widget's class before the data is handed to it.
    QMdiSubWindow *open = findSubWindowByTitle(tr("Newsflash"));
    if (auto *news = open ? qobject_cast<NewsFlashWidget *>(open->widget()) : nullptr) {
        // The lambda holds its own copies of the name and the data, because it runs after this
        // method has returned. The call is dropped if the news window is destroyed first.
        QMetaObject::invokeMethod(
            news,
            [news, fileName, compression, data] {
                news->ResponseNewsFlash(fileName, compression, data);
            },
            Qt::QueuedConnection);
        m_window.mdiArea()->setActiveSubWindow(open);
        return;
    }
    NewsFlashWidget dialog(&m_window.client(), &store(), fileName, compression, data, &m_window);
    Prompter::instance().exec(dialog);
}

// Raises the tab with this title and tells whether there was one. Callers use the answer as their
// test for "already open".
bool ModuleOpener::activateSubWindow(const QString &title)
{
    QMdiSubWindow *open = findSubWindowByTitle(title);
    if (!open)
        return false;
    m_window.mdiArea()->setActiveSubWindow(open);
    return true;
}

// Builds a new window without looking for an open one; showModule does that look-up. The steps are
// to check the registration, build the widget, wrap it in a sub window, then title, show and
// activate it. The result is null when nothing was opened, so callers that go on with the window
// must test it.
QMdiSubWindow *ModuleOpener::openModule(Module module, const ModuleRequest &request,
                                        const ModuleFrame &frame)
{
    // Checked before the progress is started, so a module without a creator shows no progress for
    // a window that cannot come.
    if (!m_window.modules().has(module)) {
        qCDebug(lcShellModules) << ModuleFactory::name(module) << "is not available yet";
        return nullptr;
    }
    // The progress texts are only marked for translation by QT_TR_NOOP where the frames are filled
    // in; the translation itself happens here. Before starts the progress ahead of the creator,
    // After starts it once a window has really been built.
    if (frame.progress && frame.progressAt == ProgressAt::Before)
        requestprogress::start(&m_window, tr(frame.progress), 0);
    QWidget *window = m_window.modules().create(module, request);
    if (!window) {
        qCWarning(lcShellModules) << ModuleFactory::name(module) << "was not built";
        return nullptr;
    }
    if (frame.progress && frame.progressAt == ProgressAt::After)
        requestprogress::start(&m_window, tr(frame.progress), 0);
    // The creator returned a raw pointer. From here on the sub window owns the widget, and the MDI
    // area owns the sub window.
    QMdiSubWindow *subWindow = m_window.mdiArea()->addSubWindow(window);
    // An empty title is skipped, so that the title a trend window gives itself is not overwritten.
    if (!frame.title.isEmpty())
        subWindow->setWindowTitle(frame.title);
    // Closing the tab deletes the sub window together with the module's widget. A pointer kept
    // beyond that needs a guard, as in closePictures.
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    if (frame.icon)
        subWindow->setWindowIcon(QIcon(QLatin1String(frame.icon)));
    subWindow->showMaximized();
    m_window.mdiArea()->setActiveSubWindow(subWindow);
    qCDebug(lcShellModules) << ModuleFactory::name(module) << "opened";
    return subWindow;
}

// Keeps one window per title. When a tab with the title is open it is raised and the request is
// dropped, so whatever tells two windows apart, such as the station, has to be in the title.
void ModuleOpener::showModule(Module module, const ModuleRequest &request, const ModuleFrame &frame)
{
    if (!activateSubWindow(frame.title))
        openModule(module, request, frame);
}

// The frame is taken by value because its title is filled in here, and callers pass it empty.
// Filter text and title come from the same station entry, so the tab is named after the station it
// was opened for.
void ModuleOpener::showStationList(Module module, int station, const QString &titlePrefix,
                                   ModuleFrame frame)
{
    // The store is asked by plain number, so station 7 is looked up as "7" and not as "007".
    const StationEntry &entry = store().station(QString::number(station));
    ModuleRequest request{m_window};
    request.text = stationtitle::filterText(entry);
    frame.title = stationtitle::withName(titlePrefix, entry);
    showModule(module, request, frame);
}

void ModuleOpener::showModuleOrPlaceholder(Module module, const QString &title)
{
    // This also finds a placeholder opened earlier under the same title.
    if (activateSubWindow(title))
        return;
    if (m_window.modules().has(module))
        openModule(module, ModuleRequest{m_window}, {title});
    else
        openPlaceholder(title);
}

void ModuleOpener::runDialog(ModuleDialog which)
{
    std::unique_ptr<QDialog> dialog = m_window.modules().create(which, m_window);
    if (!dialog) {
        qCDebug(lcShellModules) << ModuleFactory::name(which) << "is not available yet";
        return;
    }
    // The dialog is destroyed when this method returns, so nothing may keep a pointer to it.
    Prompter::instance().exec(*dialog);
}

// Looked up at each call and not kept, since the widget in the dock can be replaced. The result is
// null while that widget does not offer the interface, and the callers test for it.
StationTreeHandle *ModuleOpener::stationTree() const
{
    return qobject_cast<StationTreeHandle *>(m_window.dock(MainWindow::Dock::Treeview)->widget());
}

int ModuleOpener::currentTreeStation() const
{
    // Until the station area puts its tree in the dock, the dock holds a plain widget.
    const StationTreeHandle *tree = stationTree();
    // A negative number from the tree becomes 0, the same value as for a missing tree, so callers
    // have a single value for "no station".
    return tree ? qMax(tree->currentStationNumber(), 0) : 0;
}

// Asks the tree to select the station without waiting for it. Without a tree in the dock nothing
// happens.
void ModuleOpener::selectStationInTree(int station, const QString &picture)
{
    // The handle is an interface of this same widget. The widget serves as receiver of the queued
    // call, so the call is dropped when the tree is destroyed before it runs.
    QWidget *dockWidget = m_window.dock(MainWindow::Dock::Treeview)->widget();
    if (StationTreeHandle *tree = stationTree())
        QMetaObject::invokeMethod(
            dockWidget, [tree, station, picture] { tree->findAndSelectStation(station, picture); },
            Qt::QueuedConnection);
}

void ModuleOpener::processMenuItem(const QString &command, const QString &param)
{
    // The keywords ask the user record itself, not the store's check.
    const UserRecord &user = store().user();
    // Built for this one command, so the list of allowed programs is read from the settings at
    // each call. The lambda refers to the user record in the store and does not copy it.
    const CommandKeywords keywords(
        &m_window, *this, [&user](int id, int mask) { return user.hasPrivilege(id, mask); },
        m_window.mdiArea(), ExternalCommand(settings().allowedPrograms));
    keywords.process(command, param);
}

// Opens the form of a window that needs no station or text. The switch names its cases without a
// default, which lets a compiler warn when a window is added to the enum and not handled here.
void ModuleOpener::open(KeywordTarget::Window module)
{
    using M = KeywordTarget::Window;
    switch (module) {
    case M::AlarmList:
        return openAlarmList();
    case M::EventList:
        return openEventList();
    case M::AlarmSuspension:
        return openSuspendAlarm(0);
    case M::Trend:
        return openTrendModule();
    case M::Report:
        return openReports();
    case M::DutyRoster:
        return openDutyRoster();
    case M::Logbook:
        return openLogbook();
    case M::UserSettings:
        return runDialog(ModuleDialog::UserSettings);
    case M::MonitoringService:
        return openMonitoringService();
    case M::AlarmMonitor:
        return openAlarmMonitor();
    case M::AnalysisTool:
        return openAnalysisTool();
    case M::AnalysisDesign:
        return openAnalysisDesign();
    case M::CommunicationAnalysis:
        return openCommunicationAnalysis();
    case M::MaintenanceTool:
        return openMaintenanceTool();
    case M::SmsFunction:
        return openSmsFunction();
    case M::ExportApplication:
        return openExportApplication();
    case M::AlarmPriorities:
    case M::StationPortal:
    case M::ChannelList:
        // Only ever asked for with a station.
        return;
    }
}

// Windows that have a form for one station get it. For the others the station is dropped: Trend
// with station 7 opens the same window as Trend without a station.
void ModuleOpener::open(KeywordTarget::Window module, int station)
{
    using M = KeywordTarget::Window;
    switch (module) {
    case M::AlarmList:
        return openAlarmList(station);
    case M::EventList:
        return openEventList(station);
    case M::AlarmSuspension:
        return openSuspendAlarm(station);
    case M::AlarmPriorities:
        return openAlarmPriorities(station);
    case M::StationPortal:
        return openStationPortal(station);
    case M::ChannelList:
        return openChannelList(station);
    default:
        return open(module);
    }
}

// Trend and Report take the text as their item. With another window the text is ignored and the
// plain form opens.
void ModuleOpener::open(KeywordTarget::Window module, const QString &text)
{
    using M = KeywordTarget::Window;
    switch (module) {
    case M::Trend:
        return openTrendModule(text);
    case M::Report:
        return openReport(text);
    default:
        return open(module);
    }
}

void ModuleOpener::logInOrOut()
{
    m_window.logOnSession().logInOrOut();
}

void ModuleOpener::openEventList()
{
    showModule(Module::EventList, ModuleRequest{m_window},
               {tr("EventList"), ":/eventmodule", QT_TR_NOOP("Requesting Eventlist")});
}

// The station's name in the title makes this a tab apart from the general event list, so both can
// be open at once.
void ModuleOpener::openEventList(int station)
{
    showStationList(Module::EventList, station, tr("EventList - "),
                    {QString(), ":/eventmodule", QT_TR_NOOP("Requesting Eventlist")});
}

void ModuleOpener::openLogbook()
{
    // The logbook is the event list with its type filter on "Logbook", in a window of its own:
    // an open event list keeps the filters the operator gave it.
    const QString logbook = tr("Logbook");
    ModuleRequest request{m_window};
    // The same translated word is type filter and window title. The title differs from
    // "EventList", so showModule does not mistake an open event list for the logbook.
    request.extra = logbook;
    showModule(Module::EventList, request,
               {logbook, ":/logboek", QT_TR_NOOP("Requesting Eventlist")});
}

void ModuleOpener::openAlarmList()
{
    showModule(Module::AlarmList, ModuleRequest{m_window},
               {tr("Alarmlist"), ":/alarmmodule", QT_TR_NOOP("Requesting Alarmlist")});
}

// The frame's title stays empty here because showStationList fills it in.
void ModuleOpener::openAlarmList(int station)
{
    showStationList(Module::AlarmList, station, tr("Alarmlist - "),
                    {QString(), ":/alarmmodule", QT_TR_NOOP("Requesting Alarmlist")});
}

void ModuleOpener::openChannelList(int station)
{
    ModuleRequest request{m_window};
    request.station = station;
    showModule(
        Module::ChannelList, request,
        {stationtitle::withName(tr("Channellist - "), store().station(QString::number(station))),
         ":/kanaallijstmodule"});
}

void ModuleOpener::openAlarmPriorities(int station)
{
    ModuleRequest request{m_window};
    request.station = station;
    showModule(Module::AlarmPriorities, request,
               {stationtitle::withName(tr("Alarmpriorities - "),
                                       store().station(QString::number(station))),
                ":/alarmprioriteit"});
}

// A station below 1 stands for all stations and gets the plain title. With station 7 the title is
// built from the station's entry, so that window opens beside the general one.
void ModuleOpener::openSuspendAlarm(int station)
{
    ModuleRequest request{m_window};
    request.station = station;
    const QString title = station < 1
                              ? tr("Suspend Alarm")
                              : stationtitle::withName(tr("Suspend Alarm - "),
                                                       store().station(QString::number(station)));
    showModule(Module::AlarmSuspension, request,
               {title, ":/suspendalarm", QT_TR_NOOP("Requesting Alarms")});
}

void ModuleOpener::openBlockWidget(const QString &stations)
{
    // An open window keeps its stations: the list of this call is not applied to it.
    ModuleRequest request{m_window};
    request.text = stations;
    showModule(Module::Block, request,
               {tr("Block"), ":/block", QT_TR_NOOP("Requesting block data"), ProgressAt::Before});
}

void ModuleOpener::openCommunicationAnalysis()
{
    showModule(Module::CommunicationAnalysis, ModuleRequest{m_window},
               {tr("CommunicationAnalysis"), ":/analysetool",
                QT_TR_NOOP("Requesting communication data"), ProgressAt::Before});
}

void ModuleOpener::openMonitoringService()
{
    showModule(Module::MonitoringService, ModuleRequest{m_window},
               {tr("Norlo Monitor"), ":/norlomonitor", QT_TR_NOOP("Requesting Norlo status"),
                ProgressAt::Before});
}

void ModuleOpener::openAlarmMonitor()
{
    showModule(Module::AlarmMonitor, ModuleRequest{m_window},
               {tr("Alarm Monitor"), ":/alarmmonitor", QT_TR_NOOP("Requesting Alarm status"),
                ProgressAt::Before});
}

void ModuleOpener::openAlarmMonitor(qint16 station, const QString &stamp, const QString &metaTag)
{
    // One tag's monitor: always a window of its own.
    ModuleRequest request{m_window};
    // The number is padded to three digits, so station 7 with tag "X" gives "007.X". The tag is
    // added after the number has been filled in, so a "%" in it is not read as a place marker.
    request.text =
        QStringLiteral("%1.").arg(int(station), stationDigits, decimal, QLatin1Char('0')) + metaTag;
    request.extra = stamp;
    // openModule is called directly because the title is the same as that of the general monitor:
    // showModule would raise an open monitor and lose the tag.
    openModule(Module::AlarmMonitor, request,
               {tr("Alarm Monitor"), ":/alarmmonitor", QT_TR_NOOP("Requesting Alarm status"),
                ProgressAt::Before});
}

void ModuleOpener::openDutyRoster()
{
    // The calendar form needs a server that keeps appointments.
    const Module roster =
        store().tarnelDllServer() ? Module::DutyRosterCalendar : Module::DutyRosterTable;
    // Both forms share one title, so an open roster of either form is raised and no second one is
    // built.
    showModule(roster, ModuleRequest{m_window}, {tr("DutyRoster"), ":/dienstrooster"});
}

void ModuleOpener::openAnalysisDesign()
{
    showModule(Module::AnalysisDesign, ModuleRequest{m_window},
               {tr("Analysis Design"), ":/analysetool"});
}

void ModuleOpener::openAnalysisTool()
{
    const ModuleFactory::AnalysisChooser &choose = m_window.modules().analysisChooser();
    // Both parts are checked before the period dialog is shown, so the operator is not asked for a
    // period that nothing can play.
    if (!choose || !m_window.modules().has(Module::AnalysisPlayer)) {
        qCDebug(lcShellModules) << "the analysis player is not available yet";
        return;
    }
    ModuleRequest request{m_window};
    // The chooser fills in the run inside the request. When the operator cancels, nothing is
    // opened.
    if (!choose(m_window, &request.run))
        return;
    // There is no search for an open tab here, so choosing the same analysis twice gives two
    // players.
    openModule(Module::AnalysisPlayer, request,
               {tr("AnalysisTool - ") + request.run.analysis, ":/analysetool"});
}

// Opens a player for the stations around an alarm. It collects the stations, derives the period
// from the alarm's stamp, opens the window and then sends it an analysis text made on the spot, in
// place of one chosen by the operator.
void ModuleOpener::openAlarmAnalysis(qint16 station, const QString &stamp)
{
    const ModuleFactory::AlarmAnalysisWriter &write = m_window.modules().alarmAnalysisWriter();
    if (!write || !m_window.modules().has(Module::AnalysisPlayer)) {
        qCDebug(lcShellModules) << "the alarm analysis is not available yet";
        return;
    }
    requestprogress::start(&m_window, tr("Requesting Analysis"), 0);
    // Taken by value, so that the comparisons in the loop do not depend on what further station()
    // calls do to an entry held by reference.
    const StationEntry alarmStation = store().station(QString::number(station));
    if (alarmStation.name().isEmpty() || alarmStation.groups().isEmpty())
        return;

    // Every station of the alarm station's groups, in key order.
    QVector<AnalysisStation> stations;
    const QStringList keys = store().stationKeys();
    for (const QString &key : keys) {
        const StationEntry &entry = store().station(key);
        // The group texts are compared as a whole, ignoring case: "A;B" matches "a;b" but not "A".
        // The alarm station matches itself, so it is in the list when its key is among the store's
        // keys.
        if (entry.name().isEmpty() ||
            entry.groups().compare(alarmStation.groups(), Qt::CaseInsensitive) != 0)
            continue;
        stations.append({key.toInt(), entry.latitude(), entry.longitude()});
    }

    // A stamp of the skipped spring hour is no local time; its period starts an hour later.
    const QDateTime digits = wallclock::read(stamp, QLatin1String(stampFormat));
    const QDateTime moment = wallclock::localMoment(digits.date(), digits.time());
    ModuleRequest request{m_window};
    // An alarm at noon on Tuesday is played from Monday noon to Wednesday noon. The analysis name
    // stays empty because the analysis is handed over below, and both step size and interval are
    // five seconds.
    request.run = {QString(), moment.addDays(-alarmAnalysisDays), moment.addDays(alarmAnalysisDays),
                   alarmAnalysisStep, alarmAnalysisStep};
    QMdiSubWindow *subWindow =
        openModule(Module::AnalysisPlayer, request, {tr("Analyse Tool"), ":/analysetool"});
    if (!subWindow)
        return;
    QWidget *window = subWindow->widget();
    // The shell does not know the player's class and reaches it through this interface.
    auto *player = qobject_cast<AnalysisPlayerHandle *>(window);
    if (!player)
        return;
    const QString fileName = tr("Alarm analysis") + QStringLiteral(".ana");
    // The name and the focus mode are set directly, so they are in place before the queued file
    // arrives. The file is sent under the same name.
    player->setFileName(fileName);
    player->setAutoFocus(true);
    const QByteArray analysis = write(stations);
    // The text is delivered once control is back in the event loop. The window is the receiver, so
    // closing it before then cancels the delivery.
    QMetaObject::invokeMethod(
        window, [player, fileName, analysis] { player->receiveFile(fileName, 0, analysis); },
        Qt::QueuedConnection);
}

// Raises the tab titled "Trends" if there is one. That search has to happen here, since the
// overload does not look for an open window when its item is empty.
void ModuleOpener::openTrendModule()
{
    if (!activateSubWindow(tr("Trends")))
        openTrendModule(QString());
}

void ModuleOpener::openTrendModule(const QString &trendItem)
{
    // A trend window titles itself; an empty item always asks for a new, empty window.
    const ModuleFactory::TrendTitle &titleOf = m_window.modules().trendTitle();
    // The registered function tells which title the window would give itself, so an open trend of
    // the item is found before a new one is built. It is tested before it is called, because
    // calling an empty function throws. Without it each call opens a new window.
    if (!trendItem.isEmpty() && titleOf && activateSubWindow(titleOf(trendItem, store())))
        return;
    ModuleRequest request{m_window};
    request.text = trendItem;
    // The setting picks one of two modules that read the same request field. The title is left
    // empty on purpose, see openModule.
    openModule(settings().qtGraphModule ? Module::SmartTrend : Module::Trend, request,
               {QString(), ":/trendmodule"});
}

void ModuleOpener::openReports()
{
    ModuleRequest request{m_window};
    // Reports opened from the menu show the advanced panel; those opened for an item by openReport
    // do not. Both use the title "Reports" and so share one tab.
    request.advanced = true;
    showModule(Module::ReportTemplates, request, {tr("Reports"), ":/reportmodule"});
}

// Splits the item into station, configuration and template, then applies them to the open Reports
// tab or to a new one. "012_Day|*015_Month" gives station "012", configuration "012_Day" and
// template "*015_Month". When "012_Day" is a saved configuration, the template is dropped.
void ModuleOpener::openReport(const QString &reportItem)
{
    if (settings().useStdReportModule) {
        openStandardReport(reportItem);
        return;
    }
    // "<configuration>|<template>", the configuration "<station>_<name>" (shared with "*").
    // An item whose station part is no number names no station (such as Weekrapport).
    QString station = reportStation(reportItem);
    // "Weekrapport" comes back from reportStation unchanged and is no number, so the station
    // becomes empty.
    if (!isWholeNumber(station))
        station.clear();
    QString configuration = reportItem;
    QString reportTemplate;
    const int bar = reportItem.indexOf(itemSeparator);
    // Without a station the item is not split: the whole text, including any "|", stays the
    // configuration and the template stays empty.
    if (bar > 0 && !station.isEmpty()) {
        configuration = reportItem.left(bar);
        reportTemplate = reportItem.mid(bar + 1);
    }
    // A saved configuration brings its own template.
    const bool saved =
        configuration.startsWith(sharedMark)
            ? store()
                  .reportConfigurations()
                  .find(configuration)
                  .contains(configuration, Qt::CaseInsensitive)
            : ConfigurationNames::anyContains(store().user().reportConfigurations(), configuration);
    // Names with a leading "*" were looked up among the store's shared configurations, others in
    // the user's own record. The emptied template steers the rest: applyReportItem then asks for
    // the configuration instead of loading a template, and the station checked for a new window is
    // the item's.
    if (saved)
        reportTemplate.clear();

    if (QMdiSubWindow *open = findSubWindowByTitle(tr("Reports"))) {
        m_window.mdiArea()->setActiveSubWindow(open);
        if (open->widget())
            applyReportItem(open->widget(), reportItem, configuration, station, reportTemplate);
        return;
    }

    // 0 means that no station is known, and the privilege check is then left out.
    int reportStationNumber = 0;
    if (!reportTemplate.isEmpty()) {
        const int underscore = reportTemplate.indexOf(nameSeparator);
        const QString templateStation = withoutSharedMark(reportTemplate.left(underscore));
        // "*015_Month" has its "_" at 4, which leaves "*015", then "015" and so station 15. The
        // test for an empty text is needed because isNumeric accepts one, and the test on the
        // underscore because left(-1) returns the whole text.
        if (underscore > 0 && !templateStation.isEmpty() && isNumeric(templateStation))
            reportStationNumber = templateStation.toInt();
    } else {
        // An empty station text converts to 0.
        reportStationNumber = station.toInt();
    }
    // The question is asked with Access::None, so a true answer means that the user has no access
    // to this station's reports, and no window is opened.
    if (reportStationNumber > 0 &&
        store().hasStationPrivilege(Privilege::Reports, Access::None, reportStationNumber))
        return;
    QMdiSubWindow *subWindow = openModule(Module::ReportTemplates, ModuleRequest{m_window},
                                          {tr("Reports"), ":/reportmodule"});
    if (subWindow)
        applyReportItem(subWindow->widget(), reportItem, configuration, station, reportTemplate);
}

// Sets up a report window in one of two ways. With a template it loads that report at once;
// without one it fills in station and period and asks for the saved configuration. Both use the
// whole of yesterday as the period.
void ModuleOpener::applyReportItem(QWidget *window, const QString &item,
                                   const QString &configuration, const QString &station,
                                   const QString &reportTemplate)
{
    auto *reports = qobject_cast<ReportWindowHandle *>(window);
    if (!reports)
        return;
    // Yesterday is counted from the application's Clock. On the 2nd of a month the period runs
    // from the 1st at 00:00:00 to the 1st at 23:59:59.
    const QDate yesterday = Clock::instance().now().date().addDays(-1);
    const QString start =
        QDateTime(yesterday, QTime(0, 0, 0)).toString(QLatin1String(reportStampFormat));
    const QString end =
        QDateTime(yesterday, QTime(23, 59, 59)).toString(QLatin1String(reportStampFormat));
    if (!reportTemplate.isEmpty()) {
        QMetaObject::invokeMethod(
            window,
            [reports, start, end, station, reportTemplate] {
                reports->loadReport(start, end, station, reportTemplate);
            },
            Qt::QueuedConnection);
        // A template needs no saved configuration, so the steps below are left out.
        return;
    }
    // Station and period are set directly, while the request for the configuration is queued, so
    // they are already in place when it runs.
    reports->setStationText(station);
    reports->setPeriod(start, end);
    QMetaObject::invokeMethod(
        window, [reports, configuration] { reports->requestReportConfiguration(configuration); },
        Qt::QueuedConnection);
    // This also takes effect before the queued request. The name shown is the item's front part,
    // so "012_Day|x" shows "012_Day".
    reports->setConfigurationName(before(item, itemSeparator));
}

void ModuleOpener::openStandardReport(const QString &reportItem)
{
    QString stationText = reportStation(reportItem);
    // Turns the text into the store's plain key, "012" into "12". A text that is no number becomes
    // "0", and an empty one stays empty.
    if (!stationText.isEmpty())
        stationText = QString::number(stationText.toInt());
    const int stationNumber = stationText.toInt();
    const StationEntry &station = store().station(stationText);
    QString title = tr("ReportModule");
    // Station 12 gives "ReportModule - 012 " and its name, so each named station has its own tab.
    // An item without a station, or with a station that has no name in the store, uses the plain
    // title.
    if (!stationText.isEmpty() && !station.name().isEmpty())
        title += QStringLiteral(" - %1 %2")
                     .arg(station.referenceNumber(), stationDigits, decimal, QLatin1Char('0'))
                     .arg(station.name());
    if (activateSubWindow(title))
        return;
    if (stationNumber > 0 &&
        store().hasStationPrivilege(Privilege::Reports, Access::None, stationNumber))
        return;
    ModuleRequest request{m_window};
    request.text = stationText;
    openModule(Module::ReportModule, request, {title, ":/reportmodule"});
}

void ModuleOpener::openMaintenanceTool()
{
    const QString service = tr("Korvel Digital Maintenance");
    const QString tool = tr("Maintenance Tool");
    // Both titles are looked for whatever the setting says, so a window opened under the other
    // setting is raised and not doubled.
    if (activateSubWindow(service) || activateSubWindow(tool))
        return;
    openModule(Module::MaintenanceService, ModuleRequest{m_window},
               {settings().maintenanceTool == 0 ? service : tool, ":/feltrix"});
}

void ModuleOpener::openMaintenanceSettings()
{
    showModule(Module::MaintenanceSettings, ModuleRequest{m_window},
               {tr("Maintenance Settings"), ":/maintenancesetting"});
}

void ModuleOpener::openExportApplication()
{
    showModule(Module::ExportApplication, ModuleRequest{m_window},
               {tr("Luma Export Configuration"), ":/lumaexportweb"});
}

void ModuleOpener::openWeatherInformation()
{
    showModule(Module::WeatherInformation, ModuleRequest{m_window},
               {tr("Weather Information"), ":/weatherinfo"});
}

void ModuleOpener::openValidation()
{
    ModuleRequest request{m_window};
    // The tree's station counts when the window is built. An open validation window is raised as
    // it is and does not follow a newer selection.
    request.station = currentTreeStation();
    showModule(Module::Validation, request, {tr("Validation"), ":/validation"});
}

void ModuleOpener::openExpectedValueRules()
{
    ModuleRequest request{m_window};
    request.station = currentTreeStation();
    showModule(Module::ExpectedValueRules, request,
               {tr("BluePrint Configuration"), ":/blueprint_edit"});
}

void ModuleOpener::openExpectedValues(int station)
{
    const QString plain = QStringLiteral("BluePrint");
    ModuleRequest request{m_window};
    request.station = station;
    // The plain title serves for station 0 and below. With a station the title is made from its
    // entry, so each station gets its own tab.
    const QString title =
        station > 0 ? stationtitle::pictureTitle(store().station(QString::number(station)), plain)
                    : plain;
    showModule(Module::ExpectedValueAnomalies, request, {title, ":/info"});
}

void ModuleOpener::openStationPortal(int station)
{
    const QString plain = QStringLiteral("LumaData");
    ModuleRequest request{m_window};
    request.station = station;
    const QString title =
        station > 0 ? stationtitle::pictureTitle(store().station(QString::number(station)), plain)
                    : plain;
    // The portal belongs to the digital-maintenance service; another tool shows the files.
    showModule(settings().maintenanceTool == 0 ? Module::PortalPage : Module::StationDocuments,
               request, {title, ":/info"});
}

void ModuleOpener::openStationPortal(const QString &bagId, const QString &name)
{
    // The portal page belongs to setting 0. With another tool there is no window that could use a
    // bag id, so the call ends here.
    if (settings().maintenanceTool != 0)
        return;
    ModuleRequest request{m_window};
    // -1 tells the portal page that no station is meant and that it should go by the bag id.
    request.station = -1;
    request.extra = bagId;
    // Bag "123" with name "pump" gives "123 - PUMP [lumadata]". If either is empty the title is
    // "LumaData", the same as that of the station form without a station. Both parts are filled in
    // by one arg() call, so a "%1" inside a part is left alone.
    const QString title = bagId.isEmpty() || name.isEmpty()
                              ? QStringLiteral("LumaData")
                              : QStringLiteral("%1 - %2 [lumadata]").arg(bagId, name.toUpper());
    showModule(Module::PortalPage, request, {title, ":/info"});
}

void ModuleOpener::openSmsFunction()
{
    showModuleOrPlaceholder(Module::SmsFunction, tr("SMS Function"));
}

void ModuleOpener::openDashboard()
{
    showModuleOrPlaceholder(Module::Dashboard, tr("Dashboard"));
}

void ModuleOpener::deliverReportXml(qint16 compression, const QByteArray &reportData)
{
    // The payload is unpacked first and then read as Latin-1, one character per byte.
    const QString text = QString::fromLatin1(wire::unpackPayload(compression, reportData));
    QMdiSubWindow *dashboard = findSubWindowByTitle(tr("Dashboard"));
    if (text.isEmpty() || !dashboard || !dashboard->widget())
        return;
    // The dashboard is a plug-in's window that the display does not link: known only by its
    // meta-object, it is reached by slot name.
    namedcall::invoke(dashboard->widget(), "ResponseReportXML", Qt::QueuedConnection,
                      Q_ARG(QString, text));
}

// Works out what a picture name stands for. "main.svg#007" is an SVG picture of station 7. If the
// store has no key "007", its name becomes "main.svg#7", and the title is made from station 7 and
// that name.
ModuleOpener::PictureTarget ModuleOpener::pictureTarget(const QString &picture) const
{
    PictureTarget target;
    target.svg = picture.contains(QLatin1String(".svg"), Qt::CaseInsensitive);
    const int hash = picture.indexOf(QLatin1Char('#'));
    const QString suffix = hash >= 0 ? picture.mid(hash + 1) : QString();
    // -1 means that the name has no "#". A suffix that is no number converts to 0; neither value
    // counts as a station below, so name and title are then left without one.
    target.station = hash >= 0 ? suffix.toInt() : -1;
    // A zero-padded suffix that is no station key of its own names the station by number.
    target.name = picture;
    if (target.station > 0 && hash > 0 && !store().stations().contains(suffix))
        target.name = picture.left(hash + 1) + QString::number(target.station);
    // An empty name still needs a title, because the title is what finds the tab again.
    target.title = target.name.isEmpty() ? QStringLiteral("tof") : target.name;
    if (target.station > 0)
        target.title = stationtitle::pictureTitle(
            store().station(QString::number(target.station)), target.name);
    return target;
}

// Collects the pictures at any depth below the main window, so pictures embedded in other pictures
// are found as well as those in tabs.
QList<QWidget *> ModuleOpener::pictureWindows(const char *kind) const
{
    QList<QWidget *> found;
    const auto windows = m_window.findChildren<QWidget *>();
    for (QWidget *window : windows) {
        // The class is tested by name because the shell does not know the picture classes. The
        // interface is required too, since the callers read the picture's name through it.
        if (window->inherits(kind) && qobject_cast<PictureHandle *>(window))
            found.append(window);
    }
    return found;
}

QString ModuleOpener::pictureNameOf(QWidget *window)
{
    const auto *picture = qobject_cast<PictureHandle *>(window);
    return picture ? picture->pictureName() : QString();
}

QMdiSubWindow *ModuleOpener::openPictureTab(bool svg, int station, const QString &name,
                                            const QString &title, QWidget *openedFrom)
{
    ModuleRequest request{m_window};
    request.station = station;
    request.text = name;
    request.openedFrom = openedFrom;
    return openModule(svg ? Module::SvgPicture : Module::TofPicture, request,
                      {title, ":/overzicht"});
}

// Shows a picture once: first by the title of its tab, then by the name of any picture already
// built, and only then in a new tab.
void ModuleOpener::openPicture(const QString &picture)
{
    const PictureTarget target = pictureTarget(picture);
    if (activateSubWindow(target.title)) {
        selectStationInTree(target.station, target.name);
        return;
    }
    // A picture shown under another title is raised rather than built twice.
    for (const char *kind : {tofKind, svgKind}) {
        const auto windows = pictureWindows(kind);
        for (QWidget *window : windows) {
            // Names are compared without regard to case, while the title search above is exact.
            if (pictureNameOf(window).compare(target.name, Qt::CaseInsensitive) == 0) {
                window->activateWindow();
                return;
            }
        }
    }
    // No opener is passed on, since this picture stands on its own.
    QMdiSubWindow *subWindow =
        openPictureTab(target.svg, target.station, target.name, target.title, nullptr);
    if (!subWindow)
        return;
    // Lets the layout use the whole rectangle of the sub window, not just its contents rectangle.
    if (target.svg)
        subWindow->setAttribute(Qt::WA_LayoutOnEntireRect);
    selectStationInTree(target.station, target.name);
}

// Shows one name and requests another: the first becomes the title, the second decides the kind of
// picture and is what gets loaded. No station is attached, so the tree's selection stays as it is.
void ModuleOpener::openExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    const bool svg = nameToRequest.contains(QLatin1String(".svg"), Qt::CaseInsensitive);
    const QString title = nameToPresent.isEmpty() ? QStringLiteral("tof") : nameToPresent;
    if (activateSubWindow(title))
        return;
    openPictureTab(svg, -1, nameToRequest, title, nullptr);
}

// Opens a picture on behalf of another one. An SVG picture is told which window asked for it; a
// tof picture is opened without that link.
void ModuleOpener::openSubPicture(const QString &picture, QWidget *parent)
{
    const PictureTarget target = pictureTarget(picture);
    if (activateSubWindow(target.title)) {
        selectStationInTree(target.station, target.name);
        return;
    }
    // The host is asked for SVG pictures only, and a parent that is no picture counts as no host.
    const auto *host = target.svg ? qobject_cast<PictureHandle *>(parent) : nullptr;
    // The host already has this sub-picture, so a second one is not opened.
    if (host && host->hasSubPicture(target.name))
        return;
    // The tree moves to the station only when a window was really opened.
    if (openPictureTab(target.svg, target.station, target.name, target.title,
                       target.svg ? parent : nullptr))
        selectStationInTree(target.station, target.name);
}

// Closes the pictures of one kind whose name contains the given name without its extension.
void ModuleOpener::closePictures(const char *kind, const QString &toClose)
{
    // "main.svg#7" is cut to "main", so it closes that picture for other stations too, and
    // "main2.svg" with it. An empty text is contained in every name and so matches each picture of
    // the kind.
    const int dot = toClose.indexOf(QLatin1Char('.'));
    const QString part = dot > 0 ? toClose.left(dot) : toClose;
    const QList<QWidget *> windows = pictureWindows(kind);
    // The guarded pointers turn null when their widget is deleted during the loop. The plain list
    // stays in use below just to compare addresses.
    const QList<QPointer<QWidget>> guarded(windows.cbegin(), windows.cend());
    for (const QPointer<QWidget> &window : guarded) {
        // Closing a tab can take other matches with it.
        if (!window || !window->parentWidget())
            continue;
        const QString name = pictureNameOf(window);
        if (!name.contains(part, Qt::CaseInsensitive))
            continue;
        // The parent decides how to close. A picture directly under the main window closes itself.
        // One inside another picture of this kind is closed alone, after a tof host has dropped it
        // by name. Otherwise the parent is closed, which for a tab is the sub window and takes the
        // picture along.
        QWidget *parent = window->parentWidget();
        if (parent == &m_window) {
            window->close();
        } else if (windows.contains(parent)) {
            // An embedded sub-picture: its host forgets it first.
            if (auto *host = qobject_cast<PictureHandle *>(parent);
                host && qstrcmp(kind, tofKind) == 0)
                host->removeSubPicture(name);
            window->close();
        } else {
            parent->close();
        }
    }
}

// Moves the tree to the next or previous station and first removes the picture tab that is in
// front.
void ModuleOpener::stepStation(int station, bool next)
{
    QWidget *dockWidget = m_window.dock(MainWindow::Dock::Treeview)->widget();
    StationTreeHandle *tree = stationTree();
    // Without a tree there is no next station, so the current picture is left open.
    if (!tree)
        return;
    QMdiSubWindow *current = m_window.mdiArea()->currentSubWindow();
    QWidget *shown = current ? current->widget() : nullptr;
    // Just pictures are removed. A list, trend or report in front stays open while the tree moves
    // on.
    if (shown && (shown->inherits(tofKind) || shown->inherits(svgKind))) {
        // The area is told to let go of the tab before it is hidden and deleted, so the deleted
        // window is not its active one.
        m_window.mdiArea()->setActiveSubWindow(nullptr);
        current->hide();
        // The tab is deleted at once rather than closed, so it is gone, and its title free, before
        // the queued step below runs.
        delete current;
    }
    // Queued on the tree's widget, so the step runs after this method has returned and is dropped
    // if the tree is destroyed first.
    QMetaObject::invokeMethod(
        dockWidget, [tree, station, next] { tree->findAndSelectNextOrPrevStation(station, next); },
        Qt::QueuedConnection);
}
