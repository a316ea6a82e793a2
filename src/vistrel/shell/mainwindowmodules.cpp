// Copyright (c) Vistrel developers
// Opening module windows: the open-module slots with their titles, variants and report items,
// the pictures, the alarm analysis, the dialogs of the actions and the dashboard's answer.
#include "shell/mainwindow.h"

#include "core/clock.h"
#include "data/privileges.h"
#include "shell/commandkeywords.h"
#include "shell/logging.h"
#include "shell/stationtitle.h"
#include "ui/prompter.h"
#include "wire/compression.h"

#include <QDialog>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Each slot describes its module with a ModuleRequest (what to show) and a ModuleFrame (title,
// icon, progress text), and the window is built by openModule through the factory m_modules. The
// title is a window's identity: showModule first looks for a subwindow with that title and builds
// one only when there is none, so titles carry the station or picture they stand for. Reports,
// pictures and the alarm analysis add lookups of their own in m_dataStore and then drive the
// module widget by method name through the meta-object system. Direct calls take effect at once
// and queued ones after control returns to the event loop, which fixes the order in which a module
// gets its settings.
constexpr char stampFormat[] = "yyyyMMddHHmmss";
// Without an AM/PM marker in the format, "hh" counts from 00 to 23, so the last second of a day is
// written as 235959.
constexpr char reportStampFormat[] = "yyyyMMddhhmmss";
// The alarm analysis plays a day either side of the alarm, in steps of five seconds.
constexpr int alarmAnalysisDays = 1;
constexpr int alarmAnalysisStep = 5;
constexpr int stationDigits = 3;
constexpr int decimal = 10;
const QChar sharedMark = QLatin1Char('*');
const QChar itemSeparator = QLatin1Char('|');
const QChar nameSeparator = QLatin1Char('_');

// The signature has to be in Qt's normalized form, as in "findAndSelectStation(int,QString)",
// because indexOfMethod compares it as text. A null receiver offers nothing.
bool offers(const QObject *receiver, const char *signature)
{
    return receiver && receiver->metaObject()->indexOfMethod(signature) >= 0;
}

/// The text before `separator` when it lies at a position above 0, else all of it.
QString before(const QString &text, QChar separator)
{
    // A separator at position 0 does not cut: "|x" comes back whole, just as a text without the
    // separator does.
    const int at = text.indexOf(separator);
    return at > 0 ? text.left(at) : text;
}

// Takes off one mark only: "*012" becomes "012", and "**012" becomes "*012".
QString withoutSharedMark(const QString &text)
{
    return text.startsWith(sharedMark) ? text.mid(1) : text;
}

/// The station text of a report item: the text before its first "|", cut before the item's
/// first "_" and without one leading "*".
QString reportStation(const QString &item)
{
    // The position is counted in the whole item, and the station is the item's beginning, so it
    // fits both. "*012_Day|012_Week" is cut to "*012_Day", then to "*012", and ends as "012". For
    // "12|012_Week" the underscore lies behind the bar, and left() leaves the shorter "12" as it
    // is.
    const int underscore = item.indexOf(nameSeparator);
    QString station = before(item, itemSeparator);
    if (underscore > 0)
        station = station.left(underscore);
    return withoutSharedMark(station);
}

// Leading zeros and a sign pass, so "012" is a number. Empty text, "Weekrapport" and values that
// do not fit an int are not.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}
} // namespace

// The result tells the caller whether a window still has to be built; on false nothing has
// changed.
bool MainWindow::activateSubWindow(const QString &title)
{
    QMdiSubWindow *open = findSubWindowByTitle(title);
    if (!open)
        return false;
    m_mdiArea->setActiveSubWindow(open);
    return true;
}

// Builds a new window on each call without looking for an open one; callers that want a single
// window per title go through showModule or activateSubWindow first. The result is null when the
// factory does not have the module or returns no widget, so it must be checked before use.
QMdiSubWindow *MainWindow::openModule(Module module, const ModuleRequest &request,
                                      const ModuleFrame &frame)
{
    if (!m_modules.has(module)) {
        qCDebug(lcShellModules) << ModuleFactory::name(module) << "is not available yet";
        return nullptr;
    }
    // ProgressAt::Before puts the text up ahead of the construction, so it is already set while
    // the module is being built. With ProgressAt::After it appears only once the widget exists,
    // and a module that was not built shows no text.
    if (frame.progress && frame.progressAt == ProgressAt::Before)
        initProgressBar(tr(frame.progress), 0);
    QWidget *window = m_modules.create(module, request);
    if (!window) {
        qCWarning(lcShellModules) << ModuleFactory::name(module) << "was not built";
        return nullptr;
    }
    if (frame.progress && frame.progressAt == ProgressAt::After)
        initProgressBar(tr(frame.progress), 0);
    // The area wraps the widget in a subwindow and takes ownership of both.
    QMdiSubWindow *subWindow = m_mdiArea->addSubWindow(window);
    // An empty title is not set, so that a module which names its own window, such as a trend,
    // keeps that name.
    if (!frame.title.isEmpty())
        subWindow->setWindowTitle(frame.title);
    // Closing the subwindow destroys it together with the module widget, so the returned pointer
    // is for immediate use and not for keeping.
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    if (frame.icon)
        subWindow->setWindowIcon(QIcon(QLatin1String(frame.icon)));
    subWindow->showMaximized();
    m_mdiArea->setActiveSubWindow(subWindow);
    qCDebug(lcShellModules) << ModuleFactory::name(module) << "opened";
    return subWindow;
}

// When a window with the title is open, it is only raised and the request is dropped: what the
// request carries reaches newly built windows alone.
void MainWindow::showModule(Module module, const ModuleRequest &request, const ModuleFrame &frame)
{
    if (!activateSubWindow(frame.title))
        openModule(module, request, frame);
}

// The frame is taken by value because its title is filled in here; callers leave it empty. The
// station travels as filter text in request.text, and its name in the title gives each station a
// list window of its own.
void MainWindow::showStationList(Module module, int station, const QString &titlePrefix,
                                 ModuleFrame frame)
{
    const StationEntry &entry = m_dataStore.station(QString::number(station));
    ModuleRequest request{*this};
    request.text = stationtitle::filterText(entry);
    frame.title = stationtitle::withName(titlePrefix, entry);
    showModule(module, request, frame);
}

// The title is tried before the factory is asked, so an open window is raised whether or not the
// module is available. Only then does has() choose between the module and a placeholder.
void MainWindow::showModuleOrPlaceholder(Module module, const QString &title)
{
    if (activateSubWindow(title))
        return;
    if (m_modules.has(module))
        openModule(module, ModuleRequest{*this}, {title});
    else
        openPlaceholder(title);
}

// The dialog lives no longer than this call: the unique_ptr destroys it when exec returns.
void MainWindow::runDialog(ModuleDialog which)
{
    std::unique_ptr<QDialog> dialog = m_modules.create(which, *this);
    if (!dialog) {
        qCDebug(lcShellModules) << ModuleFactory::name(which) << "is not available yet";
        return;
    }
    Prompter::instance().exec(*dialog);
}

// Yields 0 when the tree dock's widget has no such method, and also when the tree reports a
// negative number, so callers can treat anything above 0 as a station.
int MainWindow::currentTreeStation() const
{
    QWidget *tree = dock(Dock::Treeview)->widget();
    int station = 0;
    // The call has to be a direct one, since a queued call cannot hand back a return value.
    if (offers(tree, "currentStationNumber()"))
        QMetaObject::invokeMethod(tree, "currentStationNumber", Q_RETURN_ARG(int, station));
    return qMax(station, 0);
}

// The tree is addressed by method name, so a dock that holds another widget simply ignores the
// selection. The call is queued: its arguments are copied and it runs after the current slot has
// returned to the event loop.
void MainWindow::selectStationInTree(int station, const QString &picture)
{
    QWidget *tree = dock(Dock::Treeview)->widget();
    if (offers(tree, "findAndSelectStation(int,QString)"))
        QMetaObject::invokeMethod(tree, "findAndSelectStation", Qt::QueuedConnection,
                                  Q_ARG(int, station), Q_ARG(QString, picture));
}

void MainWindow::processMenuItem(const QString &command, const QString &param)
{
    // The keywords ask the user record itself, not the store's check.
    const UserRecord &user = m_dataStore.user();
    // The lambda keeps a reference to the user record, which is sound here because the keywords
    // object is local and does not outlive this call.
    const CommandKeywords keywords(
        this, [&user](int id, int mask) { return user.hasPrivilege(id, mask); }, m_mdiArea,
        ExternalCommand(m_settings.allowedPrograms));
    keywords.process(command, param);
}

void MainWindow::options()
{
    runDialog(ModuleDialog::Options);
}

void MainWindow::OpenUserSettings()
{
    runDialog(ModuleDialog::UserSettings);
}

void MainWindow::OpenUserRoles()
{
    runDialog(ModuleDialog::UserRoles);
}

void MainWindow::OpenEventList()
{
    showModule(Module::EventList, ModuleRequest{*this},
               {tr("EventList"), ":/eventmodule", QT_TR_NOOP("Requesting Eventlist")});
}

void MainWindow::OpenEventList(int iLokNr)
{
    showStationList(Module::EventList, iLokNr, tr("EventList - "),
                    {QString(), ":/eventmodule", QT_TR_NOOP("Requesting Eventlist")});
}

void MainWindow::OpenLogboek()
{
    OpenLogboek(QString());
}

void MainWindow::OpenLogboek(const QString &)
{
    // The logbook is the event list with its type filter on "Logbook"; both share one title.
    const QString logbook = tr("Logbook");
    if (QMdiSubWindow *open = findSubWindowByTitle(tr("EventList"))) {
        if (QWidget *events = open->widget()) {
            // Both calls are queued to the same widget and arrive in the order they are posted, so
            // the refresh runs with the new filter. Swapped, it would run before the filter is
            // set.
            QMetaObject::invokeMethod(events, "setTypeFilter", Qt::QueuedConnection,
                                      Q_ARG(QString, logbook));
            QMetaObject::invokeMethod(events, "refreshButtonPressed", Qt::QueuedConnection);
        }
        m_mdiArea->setActiveSubWindow(open);
        return;
    }
    ModuleRequest request{*this};
    // A new window gets the filter with its request, where an open one is told through
    // setTypeFilter.
    request.extra = logbook;
    openModule(Module::EventList, request,
               {tr("EventList"), ":/eventmodule", QT_TR_NOOP("Requesting Eventlist")});
}

void MainWindow::OpenAlarmList()
{
    showModule(Module::AlarmList, ModuleRequest{*this},
               {tr("Alarmlist"), ":/alarmmodule", QT_TR_NOOP("Requesting Alarmlist")});
}

void MainWindow::OpenAlarmList(int iLokRef)
{
    showStationList(Module::AlarmList, iLokRef, tr("Alarmlist - "),
                    {QString(), ":/alarmmodule", QT_TR_NOOP("Requesting Alarmlist")});
}

void MainWindow::OpenChannelList(int iLokNr)
{
    ModuleRequest request{*this};
    // This module gets the station as a number, unlike the event and alarm lists, which get filter
    // text.
    request.station = iLokNr;
    showModule(
        Module::ChannelList, request,
        {stationtitle::withName(tr("Channellist - "), m_dataStore.station(QString::number(iLokNr))),
         ":/kanaallijstmodule"});
}

void MainWindow::OpenAlarmPriorities(int iLokNr)
{
    ModuleRequest request{*this};
    request.station = iLokNr;
    showModule(Module::AlarmPriorities, request,
               {stationtitle::withName(tr("Alarmpriorities - "),
                                       m_dataStore.station(QString::number(iLokNr))),
                ":/alarmprioriteit"});
}

void MainWindow::OpenSuspendAlarm()
{
    // 0 is below 1 and so leads to the window without a station in its title.
    OpenSuspendAlarm(0);
}

void MainWindow::OpenSuspendAlarm(int iLokNr)
{
    ModuleRequest request{*this};
    request.station = iLokNr;
    // Numbers below 1 share the plain title and so one window, while each station from 1 up has
    // its own. The request carries the number as it was given.
    const QString title =
        iLokNr < 1 ? tr("Suspend Alarm")
                   : stationtitle::withName(tr("Suspend Alarm - "),
                                            m_dataStore.station(QString::number(iLokNr)));
    showModule(Module::AlarmSuspension, request,
               {title, ":/suspendalarm", QT_TR_NOOP("Requesting Alarms")});
}

void MainWindow::OpenBlockWidget(const QString &stations)
{
    // An open window keeps its stations: the list of this call is not applied to it.
    ModuleRequest request{*this};
    request.text = stations;
    showModule(Module::Block, request,
               {tr("Block"), ":/block", QT_TR_NOOP("Requesting block data"), ProgressAt::Before});
}

void MainWindow::OpenCommAnalyse()
{
    showModule(Module::CommunicationAnalysis, ModuleRequest{*this},
               {tr("CommunicationAnalysis"), ":/analysetool",
                QT_TR_NOOP("Requesting communication data"), ProgressAt::Before});
}

void MainWindow::OpenNorloMonitor()
{
    showModule(Module::MonitoringService, ModuleRequest{*this},
               {tr("Norlo Monitor"), ":/norlomonitor", QT_TR_NOOP("Requesting Norlo status"),
                ProgressAt::Before});
}

void MainWindow::OpenAlarmMonitor()
{
    showModule(Module::AlarmMonitor, ModuleRequest{*this},
               {tr("Alarm Monitor"), ":/alarmmonitor", QT_TR_NOOP("Requesting Alarm status"),
                ProgressAt::Before});
}

void MainWindow::OpenAlarmMonitor(qint16 iLokRef, const QString &stamp, const QString &metaTag)
{
    // One tag's monitor: always a window of its own.
    ModuleRequest request{*this};
    // The station number is padded to three digits and followed by a dot and the tag: 7 and
    // "level" give "007.level". The tag is appended instead of passed to arg(), so a percent sign
    // in it is never read as a placeholder.
    request.text =
        QStringLiteral("%1.").arg(int(iLokRef), stationDigits, decimal, QLatin1Char('0')) + metaTag;
    request.extra = stamp;
    openModule(Module::AlarmMonitor, request,
               {tr("Alarm Monitor"), ":/alarmmonitor", QT_TR_NOOP("Requesting Alarm status"),
                ProgressAt::Before});
}

void MainWindow::OpenDienstRooster()
{
    // The calendar form needs a server that keeps appointments.
    const Module roster =
        m_dataStore.tarnelDllServer() ? Module::DutyRosterCalendar : Module::DutyRosterTable;
    // Both forms carry the same title, so an open roster is raised whichever of the two it is.
    showModule(roster, ModuleRequest{*this}, {tr("DutyRoster"), ":/dienstrooster"});
}

void MainWindow::OpenAnalyseToolDesign()
{
    showModule(Module::AnalysisDesign, ModuleRequest{*this},
               {tr("Analysis Design"), ":/analysetool"});
}

void MainWindow::OpenAnalyseTool()
{
    // The chooser is a callable supplied to the factory and may be unset; without it, or without a
    // player to show the result, nothing is opened.
    const ModuleFactory::AnalysisChooser &choose = m_modules.analysisChooser();
    if (!choose || !m_modules.has(Module::AnalysisPlayer)) {
        qCDebug(lcShellModules) << "the analysis player is not available yet";
        return;
    }
    ModuleRequest request{*this};
    // The chooser fills request.run and returns false when nothing is to be opened. It has to come
    // before openModule, because the title is made from the chosen run.analysis.
    if (!choose(*this, &request.run))
        return;
    // Calls openModule directly, so choosing the same analysis twice gives two windows.
    openModule(Module::AnalysisPlayer, request,
               {tr("AnalysisTool - ") + request.run.analysis, ":/analysetool"});
}

void MainWindow::OpenAlarmAnalysis(qint16 iLokRef, const QString &stamp, const QString &)
{
    const ModuleFactory::AlarmAnalysisWriter &write = m_modules.alarmAnalysisWriter();
    if (!write || !m_modules.has(Module::AnalysisPlayer)) {
        qCDebug(lcShellModules) << "the alarm analysis is not available yet";
        return;
    }
    initProgressBar(tr("Requesting Analysis"), 0);
    // A copy, held while the loop below looks up the other stations in the store.
    const StationEntry alarmStation = m_dataStore.station(QString::number(iLokRef));
    // A station without groups has nothing to be compared by: its empty text would equal that of
    // each other station without groups.
    if (alarmStation.name().isEmpty() || alarmStation.groups().isEmpty())
        return;

    // Every station of the alarm station's groups, in key order.
    QVector<AnalysisStation> stations;
    const QStringList keys = m_dataStore.stationKeys();
    for (const QString &key : keys) {
        const StationEntry &entry = m_dataStore.station(key);
        // The groups are compared as one text without regard to case: "North" matches "NORTH" but
        // not "North,East". The alarm station matches itself, so it is in the list when its key is
        // among the store's keys.
        if (entry.name().isEmpty() ||
            entry.groups().compare(alarmStation.groups(), Qt::CaseInsensitive) != 0)
            continue;
        stations.append({key.toInt(), entry.latitude(), entry.longitude()});
    }

    // An alarm at noon gives a run from noon the day before to noon the day after.
    const QDateTime moment = QDateTime::fromString(stamp, QLatin1String(stampFormat));
    ModuleRequest request{*this};
    request.run = {QString(), moment.addDays(-alarmAnalysisDays), moment.addDays(alarmAnalysisDays),
                   alarmAnalysisStep, alarmAnalysisStep};
    QMdiSubWindow *subWindow =
        openModule(Module::AnalysisPlayer, request, {tr("Analyse Tool"), ":/analysetool"});
    if (!subWindow)
        return;
    QWidget *player = subWindow->widget();
    const QString fileName = tr("Alarm analysis") + QStringLiteral(".ana");
    // The name and the auto focus are set at once, while receiveFile waits for the event loop, so
    // the player has both before the contents arrive under the same file name. The contents are
    // written here, while the station list still exists.
    QMetaObject::invokeMethod(player, "setFileName", Q_ARG(QString, fileName));
    QMetaObject::invokeMethod(player, "setAutoFocus", Q_ARG(bool, true));
    QMetaObject::invokeMethod(player, "receiveFile", Qt::QueuedConnection, Q_ARG(QString, fileName),
                              Q_ARG(qint16, 0), Q_ARG(QByteArray, write(stations)));
}

void MainWindow::OpenTrendModule()
{
    // Raises a window titled "Trends" if there is one; otherwise the empty item asks for a new
    // window.
    if (!activateSubWindow(tr("Trends")))
        OpenTrendModule(QString());
}

void MainWindow::OpenTrendModule(const QString &trendItem)
{
    // A trend window titles itself; an empty item always asks for a new, empty window.
    const ModuleFactory::TrendTitle &titleOf = m_modules.trendTitle();
    // The title function is optional. Without it the title of an item's window is not known here,
    // and the item gets a new window.
    if (!trendItem.isEmpty() && titleOf && activateSubWindow(titleOf(trendItem, m_dataStore)))
        return;
    ModuleRequest request{*this};
    request.text = trendItem;
    // The setting chooses the module for new windows; both kinds get the same request.
    openModule(m_settings.qtGraphModule ? Module::SmartTrend : Module::Trend, request,
               {QString(), ":/trendmodule"});
}

void MainWindow::OpenRapportModule()
{
    ModuleRequest request{*this};
    // Reaches only a window built by this call; an open "Reports" window is raised as it is.
    request.advanced = true;
    showModule(Module::ReportTemplates, request, {tr("Reports"), ":/reportmodule"});
}

void MainWindow::OpenRapportModule(const QString &ReportItem)
{
    if (m_settings.useStdReportModule) {
        OpenStdRapportModule(ReportItem);
        return;
    }
    // "<configuration>|<template>", the configuration "<station>_<name>" (shared with "*").
    // An item whose station part is no number names no station (such as Weekrapport).
    QString station = reportStation(ReportItem);
    // Clearing the station also keeps the item in one piece below: "Weekrapport|x" stays whole as
    // the configuration and gets no template.
    if (!isWholeNumber(station))
        station.clear();
    QString configuration = ReportItem;
    QString reportTemplate;
    const int bar = ReportItem.indexOf(itemSeparator);
    // "012_Day|012_Week" gives the station "012", the configuration "012_Day" and the template
    // "012_Week".
    if (bar > 0 && !station.isEmpty()) {
        configuration = ReportItem.left(bar);
        reportTemplate = ReportItem.mid(bar + 1);
    }
    // A saved configuration brings its own template.
    const bool saved = configuration.startsWith(sharedMark)
                           ? m_dataStore.findReportConfigurations(configuration)
                                 .contains(configuration, Qt::CaseInsensitive)
                           : m_dataStore.userHasReportConfiguration(configuration);
    // An empty template sends applyReportItem down its second path, which requests the
    // configuration by name.
    if (saved)
        reportTemplate.clear();

    // There is one Reports window: when it is open, the new item is loaded into it.
    if (QMdiSubWindow *open = findSubWindowByTitle(tr("Reports"))) {
        m_mdiArea->setActiveSubWindow(open);
        if (open->widget())
            applyReportItem(open->widget(), ReportItem, configuration, station, reportTemplate);
        return;
    }

    int reportStationNumber = 0;
    // With a template, the station comes from the template's own prefix, with or without the
    // shared mark: "012_Week" and "*012_Week" both give 12. A template without a numeric prefix
    // leaves 0. Without a template the item's station counts, and an empty one gives 0 as well.
    if (!reportTemplate.isEmpty()) {
        const int underscore = reportTemplate.indexOf(nameSeparator);
        const QString templateStation = withoutSharedMark(reportTemplate.left(underscore));
        if (underscore > 0 && !templateStation.isEmpty() && isNumeric(templateStation))
            reportStationNumber = templateStation.toInt();
    } else {
        reportStationNumber = station.toInt();
    }
    // The question is put for Access::None, so a yes means that the user has no access to this
    // station's reports, and nothing is opened. 0 stands for no station and is not asked about.
    if (reportStationNumber > 0 &&
        m_dataStore.hasStationPrivilege(Privilege::Reports, Access::None, reportStationNumber))
        return;
    QMdiSubWindow *subWindow = openModule(Module::ReportTemplates, ModuleRequest{*this},
                                          {tr("Reports"), ":/reportmodule"});
    if (subWindow)
        applyReportItem(subWindow->widget(), ReportItem, configuration, station, reportTemplate);
}

// Loads an item for the whole of yesterday in one of two ways: with a template as a single
// loadReport call, without one by setting station and period and then requesting the
// configuration.
void MainWindow::applyReportItem(QWidget *reports, const QString &item,
                                 const QString &configuration, const QString &station,
                                 const QString &reportTemplate)
{
    // The clock is read once and both ends are made from the same date, so a call around midnight
    // cannot produce a period that spans two days.
    const QDate yesterday = Clock::instance().now().date().addDays(-1);
    const QString start =
        QDateTime(yesterday, QTime(0, 0, 0)).toString(QLatin1String(reportStampFormat));
    const QString end =
        QDateTime(yesterday, QTime(23, 59, 59)).toString(QLatin1String(reportStampFormat));
    if (!reportTemplate.isEmpty()) {
        QMetaObject::invokeMethod(reports, "loadReport", Qt::QueuedConnection,
                                  Q_ARG(QString, start), Q_ARG(QString, end),
                                  Q_ARG(QString, station), Q_ARG(QString, reportTemplate));
        return;
    }
    QMetaObject::invokeMethod(reports, "setStationText", Q_ARG(QString, station));
    QMetaObject::invokeMethod(reports, "setPeriod", Q_ARG(QString, start), Q_ARG(QString, end));
    // Written third but run last: this call is queued, while the direct calls around it,
    // setConfigurationName included, are carried out first.
    QMetaObject::invokeMethod(reports, "requestReportConfiguration", Qt::QueuedConnection,
                              Q_ARG(QString, configuration));
    // The name is the item up to its first bar, even where the configuration is the whole item:
    // "Weekrapport|x" is requested in full and named "Weekrapport". A leading "*" stays in the
    // name.
    QMetaObject::invokeMethod(reports, "setConfigurationName",
                              Q_ARG(QString, before(item, itemSeparator)));
}

void MainWindow::OpenStdRapportModule(const QString &ReportItem)
{
    QString stationText = reportStation(ReportItem);
    // Going through int drops the padding: "012" becomes "12", the form in which stations are
    // looked up elsewhere here. An empty text stays empty and stands for no station.
    if (!stationText.isEmpty())
        stationText = QString::number(stationText.toInt());
    const int stationNumber = stationText.toInt();
    const StationEntry &station = m_dataStore.station(stationText);
    QString title = tr("ReportModule");
    // Reference number 12 with the name "Dam" gives "ReportModule - 012 Dam". The name goes in
    // last, so a percent sign in it is not taken for a placeholder. An unnamed station leaves the
    // plain title.
    if (!stationText.isEmpty() && !station.name().isEmpty())
        title += QStringLiteral(" - %1 %2")
                     .arg(station.referenceNumber(), stationDigits, decimal, QLatin1Char('0'))
                     .arg(station.name());
    if (activateSubWindow(title))
        return;
    if (stationNumber > 0 &&
        m_dataStore.hasStationPrivilege(Privilege::Reports, Access::None, stationNumber))
        return;
    ModuleRequest request{*this};
    request.text = stationText;
    openModule(Module::ReportModule, request, {title, ":/reportmodule"});
}

void MainWindow::OpenFeltrix()
{
    const QString service = tr("Korvel Digital Maintenance");
    const QString tool = tr("Maintenance Tool");
    // Both titles are tried whatever the setting says, so a window opened under the other title is
    // raised and no second one is built.
    if (activateSubWindow(service) || activateSubWindow(tool))
        return;
    openModule(Module::MaintenanceService, ModuleRequest{*this},
               {m_settings.maintenanceTool == 0 ? service : tool, ":/feltrix"});
}

void MainWindow::OpenMaintenanceSettings()
{
    showModule(Module::MaintenanceSettings, ModuleRequest{*this},
               {tr("Maintenance Settings"), ":/maintenancesetting"});
}

void MainWindow::OpenLumaExportWeb()
{
    showModule(Module::ExportApplication, ModuleRequest{*this},
               {tr("Luma Export Configuration"), ":/lumaexportweb"});
}

void MainWindow::OpenWeatherInfo()
{
    showModule(Module::WeatherInformation, ModuleRequest{*this},
               {tr("Weather Information"), ":/weatherinfo"});
}

void MainWindow::OpenValidation()
{
    ModuleRequest request{*this};
    // The tree's selection counts only when the window is built; a window that is already open is
    // raised without it.
    request.station = currentTreeStation();
    showModule(Module::Validation, request, {tr("Validation"), ":/validation"});
}

void MainWindow::OpenBluePrintConfig()
{
    ModuleRequest request{*this};
    request.station = currentTreeStation();
    showModule(Module::ExpectedValueRules, request,
               {tr("BluePrint Configuration"), ":/blueprint_edit"});
}

void MainWindow::OpenBluePrint(int iLokRef)
{
    const QString plain = QStringLiteral("BluePrint");
    ModuleRequest request{*this};
    request.station = iLokRef;
    // A station from 1 up gets a window of its own; 0 and below share the one with the plain
    // title.
    const QString title =
        iLokRef > 0
            ? stationtitle::pictureTitle(m_dataStore.station(QString::number(iLokRef)), plain)
            : plain;
    showModule(Module::ExpectedValueAnomalies, request, {title, ":/info"});
}

void MainWindow::OpenLumaData(int iLokRef)
{
    const QString plain = QStringLiteral("LumaData");
    ModuleRequest request{*this};
    request.station = iLokRef;
    const QString title =
        iLokRef > 0
            ? stationtitle::pictureTitle(m_dataStore.station(QString::number(iLokRef)), plain)
            : plain;
    // The portal belongs to the digital-maintenance service; another tool shows the files.
    showModule(m_settings.maintenanceTool == 0 ? Module::PortalPage : Module::StationDocuments,
               request, {title, ":/info"});
}

void MainWindow::OpenLumaData(const QString &bagId, const QString &name)
{
    // A bag is shown in the portal only, so with another maintenance tool the call does nothing.
    if (m_settings.maintenanceTool != 0)
        return;
    ModuleRequest request{*this};
    // The request names no station; the bag id in extra tells the portal what to show.
    request.station = -1;
    request.extra = bagId;
    // "B7" and "pump" give "B7 - PUMP [lumadata]". If either is empty, the title is the plain one
    // that OpenLumaData(int) uses without a station, so both calls then meet in one window.
    const QString title = bagId.isEmpty() || name.isEmpty()
                              ? QStringLiteral("LumaData")
                              : QStringLiteral("%1 - %2 [lumadata]").arg(bagId, name.toUpper());
    showModule(Module::PortalPage, request, {title, ":/info"});
}

void MainWindow::OpenSMSFunction()
{
    showModuleOrPlaceholder(Module::SmsFunction, tr("SMS Function"));
}

void MainWindow::OpenDashboard()
{
    showModuleOrPlaceholder(Module::Dashboard, tr("Dashboard"));
}

void MainWindow::ResponseReportXML(qint16 iCompressie, const QByteArray &reportData)
{
    // The first argument tells unpackPayload how the data is packed; the unpacked bytes are read
    // as Latin-1.
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, reportData));
    QMdiSubWindow *dashboard = findSubWindowByTitle(tr("Dashboard"));
    // An answer that is empty, or that arrives after the dashboard was closed, is dropped.
    if (text.isEmpty() || !dashboard || !dashboard->widget())
        return;
    QMetaObject::invokeMethod(dashboard->widget(), "ResponseReportXML", Qt::QueuedConnection,
                              Q_ARG(QString, text));
}

void MainWindow::OpenPicture(const QString &picture)
{
    // Searched for anywhere in the name, since a "#" and a station number may follow the
    // extension.
    const bool svg = picture.contains(QLatin1String(".svg"), Qt::CaseInsensitive);
    const int hash = picture.indexOf(QLatin1Char('#'));
    const QString suffix = hash >= 0 ? picture.mid(hash + 1) : QString();
    // "pump.svg#012" gives 12. A picture without "#" gives -1, and a suffix that is no number
    // gives 0; both count as no station below.
    const int stationNumber = hash >= 0 ? suffix.toInt() : -1;
    // A zero-padded suffix that is no station key of its own names the station by number.
    QString name = picture;
    // With no station key "012", "pump.svg#012" becomes "pump.svg#12", so padded and plain
    // spellings lead to the same title and window. If "012" is a key itself, the name stays as it
    // is.
    if (stationNumber > 0 && hash > 0 && !m_dataStore.stations().contains(suffix))
        name = picture.left(hash + 1) + QString::number(stationNumber);
    QString title = name.isEmpty() ? QStringLiteral("tof") : name;
    if (stationNumber > 0)
        title =
            stationtitle::pictureTitle(m_dataStore.station(QString::number(stationNumber)), name);

    if (activateSubWindow(title)) {
        selectStationInTree(stationNumber, name);
        return;
    }
    // A picture shown under another title is raised rather than built twice.
    const auto windows = findChildren<QWidget *>();
    for (const char *kind : {"tofWidget", "SvgWidget"}) {
        for (QWidget *window : windows) {
            // The kinds are compared by class name, so their headers are not needed here, and a
            // widget without pictureName() is passed over.
            if (!window->inherits(kind) || !offers(window, "pictureName()"))
                continue;
            QString shown;
            QMetaObject::invokeMethod(window, "pictureName", Q_RETURN_ARG(QString, shown));
            // Compared without regard to case, so two spellings of one picture count as the same.
            if (shown.compare(name, Qt::CaseInsensitive) == 0) {
                window->activateWindow();
                return;
            }
        }
    }

    ModuleRequest request{*this};
    request.station = stationNumber;
    request.text = name;
    QMdiSubWindow *subWindow =
        openModule(svg ? Module::SvgPicture : Module::TofPicture, request, {title, ":/overzicht"});
    if (!subWindow)
        return;
    // Lets the layout use the subwindow's whole rectangle, beyond its contents margins.
    if (svg)
        subWindow->setAttribute(Qt::WA_LayoutOnEntireRect);
    // Comes after the build, so a picture that could not be opened leaves the tree's selection
    // alone.
    selectStationInTree(stationNumber, name);
}
