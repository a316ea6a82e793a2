// Copyright (c) Vistrel developers
#include "shell/commandkeywords.h"

#include "data/privileges.h"
#include "host/displayhost.h"
#include "shell/logging.h"

#include <QMdiArea>
#include <QWidget>

#include <algorithm>

namespace {
// Translates a keyword and its parameter into an action by looking it up in one table. process
// takes the first matching row, checks the right that row names and then carries out its act.
// Calls on the target go through post, which queues them on the main window's event loop, whereas
// stepping between subwindows and running an external command happen at once. Messages about a
// missing station or a failed command go to the display host. A new keyword is a new row, whose
// place matters when a prefix row could catch it first.
enum class Match { Exact, Prefix };
/// What the keyword's parameter becomes.
enum class Argument {
    None,            ///< ignored
    Station,         ///< a station number (int) when given, else the form without arguments
    Text,            ///< the text when given, else the form without arguments
    StationRequired, ///< a station number; without one the row's message shows
};
// Only Open uses a row's module, argument and missing text; rows with another act leave these at
// their defaults.
enum class Act { Open, LogOn, Nothing, Back, Forward, PortalOrMaintenance, Execute };

struct Row
{
    const char *word;
    Match match;
    Act act;
    Privilege privilege = Privilege(0); ///< 0: no right needed
    Access access = Access::None;       ///< None: the privilege at any level
    KeywordTarget::Window module = KeywordTarget::Window::AlarmList;
    Argument argument = Argument::None;
    // Must be set on rows with StationRequired, since process hands it to tr without testing for
    // null.
    const char *missing = nullptr;
};

// The macro only marks the text for translation; tr looks it up when it is shown. The context
// given here must match the class name declared for tr, or the translation is not found.
const char noPriorityStation[] =
    QT_TRANSLATE_NOOP("CommandKeywords", "No station specified in alarm priority command");
const char noSetpointStation[] =
    QT_TRANSLATE_NOOP("CommandKeywords", "No station specified in setpoint command");

using M = KeywordTarget::Window;

// Tried in this order; the first match is carried out. LOGIN and LOGOFF come before the
// prefix row of LOG.
const Row rows[] = {
    {"LOGIN", Match::Exact, Act::LogOn},
    {"LOGOFF", Match::Exact, Act::LogOn},
    {"ALARMLIST", Match::Prefix, Act::Open, Privilege::AlarmList, Access::None, M::AlarmList,
     Argument::Station},
    {"EVENTLIST", Match::Prefix, Act::Open, Privilege::EventList, Access::None, M::EventList,
     Argument::Station},
    {"ALARMSUSPEND", Match::Exact, Act::Open, Privilege::AlarmSuspension, Access::None,
     M::AlarmSuspension, Argument::Station},
    {"TREND", Match::Exact, Act::Open, Privilege::Trends, Access::None, M::Trend, Argument::Text},
    {"REPORT", Match::Prefix, Act::Open, Privilege::Reports, Access::None, M::Report,
     Argument::Text},
    {"DIENSTROOSTER", Match::Exact, Act::Open, Privilege::DutyRoster, Access::None, M::DutyRoster},
    {"LOG", Match::Prefix, Act::Open, Privilege::Logbook, Access::None, M::Logbook, Argument::Text},
    {"USERADMIN", Match::Exact, Act::Open, Privilege::UserAdministration, Access::None,
     M::UserSettings},
    {"NORLOMON", Match::Exact, Act::Open, Privilege::MonitoringService, Access::None,
     M::MonitoringService},
    {"ALARMMON", Match::Exact, Act::Open, Privilege::AlarmMonitor, Access::None, M::AlarmMonitor},
    {"URGENCY", Match::Prefix, Act::Open, Privilege::AlarmPriorities, Access::None,
     M::AlarmPriorities, Argument::StationRequired, noPriorityStation},
    {"ALARMPRIORITIES", Match::Exact, Act::Open, Privilege::AlarmPriorities, Access::None,
     M::AlarmPriorities, Argument::StationRequired, noPriorityStation},
    {"ANALYSETOOL", Match::Exact, Act::Open, Privilege::Analysis, Access::Read, M::AnalysisTool},
    {"ANALYSETOOLDESIGN", Match::Exact, Act::Open, Privilege::Analysis, Access::Write,
     M::AnalysisDesign},
    {"COMMUNICATION", Match::Exact, Act::Open, Privilege::CommunicationStatus, Access::None,
     M::CommunicationAnalysis},
    {"EXITDISPLAY", Match::Exact, Act::Nothing},
    {"BACK", Match::Exact, Act::Back},
    {"FORWARD", Match::Exact, Act::Forward},
    {"ZRD", Match::Exact, Act::PortalOrMaintenance},
    {"LUMADATA", Match::Exact, Act::PortalOrMaintenance},
    {"SMS", Match::Exact, Act::Open, Privilege::SmsFunction, Access::None, M::SmsFunction},
    {"LUMAEXPORTWEB", Match::Exact, Act::Open, Privilege::ExportApplication, Access::None,
     M::ExportApplication},
    {"FMCSETPOINTS", Match::Exact, Act::Open, Privilege::ChannelList, Access::None, M::ChannelList,
     Argument::StationRequired, noSetpointStation},
    {"SETPOINTS", Match::Exact, Act::Open, Privilege::ChannelList, Access::None, M::ChannelList,
     Argument::StationRequired, noSetpointStation},
    {"EXECUTE", Match::Exact, Act::Execute},
};

// A prefix row accepts whatever follows its word, so LOGBOOK matches LOG, while an exact row such
// as TREND does not accept TRENDS.
bool matches(const Row &row, const QString &command)
{
    const QLatin1String word(row.word);
    return row.match == Match::Exact ? command == word : command.startsWith(word);
}

constexpr int criticalBox = 3;
} // namespace

// The target is kept by reference, so it must outlive this object and the calls still queued for
// it.
CommandKeywords::CommandKeywords(QObject *mainWindow, KeywordTarget &target,
                                 PrivilegeCheck hasPrivilege, QMdiArea *mdiArea,
                                 ExternalCommand execute)
    : m_mainWindow(mainWindow)
    , m_target(target)
    , m_hasPrivilege(std::move(hasPrivilege))
    , m_mdiArea(mdiArea)
    , m_execute(std::move(execute))
{}

bool CommandKeywords::holds(int privilege, int mask) const
{
    if (!m_hasPrivilege)
        return false;
    // With mask 0 the check answers whether the user lacks the privilege, so its answer is
    // negated; with other masks it is used as it comes.
    return mask == 0 ? !m_hasPrivilege(privilege, 0) : m_hasPrivilege(privilege, mask);
}

void CommandKeywords::showError(const QString &text) const
{
    // Without a display host for the main window the message is dropped.
    if (DisplayHost *host = DisplayHost::of(m_mainWindow))
        host->showMessage(text, criticalBox);
}

template<typename Call>
void CommandKeywords::post(Call call) const
{
    // The queued call captures the target's address and not this object, so it does not depend on
    // this object still existing when it runs.
    KeywordTarget *target = &m_target;
    QMetaObject::invokeMethod(
        m_mainWindow, [target, call] { call(*target); }, Qt::QueuedConnection);
}

void CommandKeywords::process(const QString &command, const QString &param) const
{
    const auto found = std::find_if(std::cbegin(rows), std::cend(rows),
                                    [&command](const Row &row) { return matches(row, command); });
    // The window pointer turns null once the window is destroyed, and post needs a live object to
    // queue on.
    if (found == std::cend(rows) || !m_mainWindow)
        return;
    const Row &row = *found;
    qCDebug(lcShellModules) << "keyword" << row.word;
    // Rows without a privilege pass here. ZRD and LUMADATA are among them because the right they
    // need depends on the parameter, so their case below checks it.
    if (row.privilege != Privilege(0) && !holds(int(row.privilege), int(row.access)))
        return;

    switch (row.act) {
    case Act::LogOn:
        post([](KeywordTarget &target) { target.logInOrOut(); });
        return;
    case Act::Nothing:
        return;
    case Act::Back:
        // The area may be absent from the start or destroyed later; the keyword then does nothing.
        if (m_mdiArea)
            m_mdiArea->activatePreviousSubWindow();
        return;
    case Act::Forward:
        if (m_mdiArea)
            m_mdiArea->activateNextSubWindow();
        return;
    case Act::PortalOrMaintenance:
        // With a station the portal page of that station, without one the maintenance tool.
        if (!param.isEmpty()) {
            // A user without the portal right gets nothing here; there is no fallback to the
            // maintenance tool when a station is given.
            if (holds(int(Privilege::StationPortal), 0))
                post([station = param.toInt()](KeywordTarget &target) {
                    target.open(M::StationPortal, station);
                });
        } else if (holds(int(Privilege::MaintenanceService), 0)) {
            post([](KeywordTarget &target) { target.open(M::MaintenanceTool); });
        }
        return;
    case Act::Execute:
        execute(param);
        return;
    case Act::Open:
        break;
    }

    // Only Open gets this far, as the other acts have returned.
    const M module = row.module;
    // Without a parameter the form without arguments opens, whether the row takes a station, a
    // text or nothing; only a row that requires a station refuses.
    if (param.isEmpty()) {
        if (row.argument == Argument::StationRequired)
            showError(tr(row.missing));
        else
            post([module](KeywordTarget &target) { target.open(module); });
        return;
    }
    switch (row.argument) {
    // A parameter on such a keyword is ignored: DIENSTROOSTER 5 opens the same window as
    // DIENSTROOSTER.
    case Argument::None:
        post([module](KeywordTarget &target) { target.open(module); });
        break;
    case Argument::Station:
    case Argument::StationRequired:
        // The number is converted before queuing. toInt gives 0 for text that is not a number, and
        // that 0 is passed on as the station.
        post([module, station = param.toInt()](KeywordTarget &target) {
            target.open(module, station);
        });
        break;
    case Argument::Text:
        // The text is captured by value because the call runs after process has returned, when the
        // caller's string may be gone.
        post([module, param](KeywordTarget &target) { target.open(module, param); });
        break;
    }
}

void CommandKeywords::execute(const QString &param) const
{
    if (param.isEmpty()) {
        showError(tr("No command specified in execute command"));
        return;
    }
    QString message;
    // The cast gives null when the main window is not a widget, so the command then runs without a
    // parent widget.
    const auto outcome =
        m_execute.run(param, qobject_cast<QWidget *>(m_mainWindow.data()), &message);
    // Other outcomes end without a message from here.
    if (outcome == ExternalCommand::Outcome::Refused || outcome == ExternalCommand::Outcome::Failed)
        showError(message);
}
