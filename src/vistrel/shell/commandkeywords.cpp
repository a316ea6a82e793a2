// Copyright (c) Vistrel developers
#include "shell/commandkeywords.h"

#include "core/namedcall.h"
#include "data/privileges.h"
#include "shell/logging.h"

#include <QMdiArea>
#include <QWidget>

#include <algorithm>

namespace {
enum class Match { Exact, Prefix };
/// What the keyword's parameter becomes.
enum class Argument {
    None,            ///< ignored
    Station,         ///< a station number (int) when given, else the form without arguments
    Text,            ///< the text when given, else the form without arguments
    StationRequired, ///< a station number; without one the row's message shows
};
enum class Act { Open, LogOn, Nothing, Back, Forward, PortalOrMaintenance, Execute };

struct Row
{
    const char *word;
    Match match;
    Act act;
    Privilege privilege = Privilege(0); ///< 0: no right needed
    Access access = Access::None;       ///< None: the privilege at any level
    const char *slot = nullptr;
    Argument argument = Argument::None;
    const char *missing = nullptr;
};

const char noPriorityStation[] =
    QT_TRANSLATE_NOOP("CommandKeywords", "No station specified in alarm priority command");
const char noSetpointStation[] =
    QT_TRANSLATE_NOOP("CommandKeywords", "No station specified in setpoint command");

// Tried in this order; the first match is carried out. LOGIN and LOGOFF come before the
// prefix row of LOG.
const Row rows[] = {
    {"LOGIN", Match::Exact, Act::LogOn},
    {"LOGOFF", Match::Exact, Act::LogOn},
    {"ALARMLIST", Match::Prefix, Act::Open, Privilege::AlarmList, Access::None, "OpenAlarmList",
     Argument::Station},
    {"EVENTLIST", Match::Prefix, Act::Open, Privilege::EventList, Access::None, "OpenEventList",
     Argument::Station},
    {"ALARMSUSPEND", Match::Exact, Act::Open, Privilege::AlarmSuspension, Access::None,
     "OpenSuspendAlarm", Argument::Station},
    {"TREND", Match::Exact, Act::Open, Privilege::Trends, Access::None, "OpenTrendModule",
     Argument::Text},
    {"REPORT", Match::Prefix, Act::Open, Privilege::Reports, Access::None, "OpenRapportModule",
     Argument::Text},
    {"DIENSTROOSTER", Match::Exact, Act::Open, Privilege::DutyRoster, Access::None,
     "OpenDienstRooster"},
    {"LOG", Match::Prefix, Act::Open, Privilege::Logbook, Access::None, "OpenLogboek",
     Argument::Text},
    {"USERADMIN", Match::Exact, Act::Open, Privilege::UserAdministration, Access::None,
     "OpenUserSettings"},
    {"NORLOMON", Match::Exact, Act::Open, Privilege::MonitoringService, Access::None,
     "OpenNorloMonitor"},
    {"ALARMMON", Match::Exact, Act::Open, Privilege::AlarmMonitor, Access::None,
     "OpenAlarmMonitor"},
    {"URGENCY", Match::Prefix, Act::Open, Privilege::AlarmPriorities, Access::None,
     "OpenAlarmPriorities", Argument::StationRequired, noPriorityStation},
    {"ALARMPRIORITIES", Match::Exact, Act::Open, Privilege::AlarmPriorities, Access::None,
     "OpenAlarmPriorities", Argument::StationRequired, noPriorityStation},
    {"ANALYSETOOL", Match::Exact, Act::Open, Privilege::Analysis, Access::Read, "OpenAnalyseTool"},
    {"ANALYSETOOLDESIGN", Match::Exact, Act::Open, Privilege::Analysis, Access::Write,
     "OpenAnalyseToolDesign"},
    {"COMMUNICATION", Match::Exact, Act::Open, Privilege::CommunicationStatus, Access::None,
     "OpenCommAnalyse"},
    {"EXITDISPLAY", Match::Exact, Act::Nothing},
    {"BACK", Match::Exact, Act::Back},
    {"FORWARD", Match::Exact, Act::Forward},
    {"ZRD", Match::Exact, Act::PortalOrMaintenance},
    {"LUMADATA", Match::Exact, Act::PortalOrMaintenance},
    {"SMS", Match::Exact, Act::Open, Privilege::SmsFunction, Access::None, "OpenSMSFunction"},
    {"LUMAEXPORTWEB", Match::Exact, Act::Open, Privilege::ExportApplication, Access::None,
     "OpenLumaExportWeb"},
    {"FMCSETPOINTS", Match::Exact, Act::Open, Privilege::ChannelList, Access::None,
     "OpenChannelList", Argument::StationRequired, noSetpointStation},
    {"SETPOINTS", Match::Exact, Act::Open, Privilege::ChannelList, Access::None, "OpenChannelList",
     Argument::StationRequired, noSetpointStation},
    {"EXECUTE", Match::Exact, Act::Execute},
};

bool matches(const Row &row, const QString &command)
{
    const QLatin1String word(row.word);
    return row.match == Match::Exact ? command == word : command.startsWith(word);
}

constexpr int criticalBox = 3;
} // namespace

CommandKeywords::CommandKeywords(QObject *target, PrivilegeCheck hasPrivilege, QMdiArea *mdiArea,
                                 ExternalCommand execute)
    : m_target(target)
    , m_hasPrivilege(std::move(hasPrivilege))
    , m_mdiArea(mdiArea)
    , m_execute(std::move(execute))
{}

bool CommandKeywords::holds(int privilege, int mask) const
{
    if (!m_hasPrivilege)
        return false;
    return mask == 0 ? !m_hasPrivilege(privilege, 0) : m_hasPrivilege(privilege, mask);
}

void CommandKeywords::showError(const QString &text) const
{
    namedcall::invoke(m_target, "Messagebox", Qt::DirectConnection, Q_ARG(QString, text),
                      Q_ARG(int, criticalBox));
}

void CommandKeywords::invoke(const char *slot) const
{
    namedcall::invoke(m_target, slot, Qt::QueuedConnection);
}

void CommandKeywords::process(const QString &command, const QString &param) const
{
    const auto found = std::find_if(std::cbegin(rows), std::cend(rows),
                                    [&command](const Row &row) { return matches(row, command); });
    if (found == std::cend(rows) || !m_target)
        return;
    const Row &row = *found;
    qCDebug(lcShellModules) << "keyword" << row.word;
    if (row.privilege != Privilege(0) && !holds(int(row.privilege), int(row.access)))
        return;

    switch (row.act) {
    case Act::LogOn:
        invoke("loginPressed");
        return;
    case Act::Nothing:
        return;
    case Act::Back:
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
            if (holds(int(Privilege::StationPortal), 0))
                namedcall::invoke(m_target, "OpenLumaData", Qt::QueuedConnection,
                                  Q_ARG(int, param.toInt()));
        } else if (holds(int(Privilege::MaintenanceService), 0)) {
            invoke("OpenFeltrix");
        }
        return;
    case Act::Execute:
        execute(param);
        return;
    case Act::Open:
        break;
    }

    if (param.isEmpty()) {
        if (row.argument == Argument::StationRequired)
            showError(tr(row.missing));
        else
            invoke(row.slot);
        return;
    }
    switch (row.argument) {
    case Argument::None:
        invoke(row.slot);
        break;
    case Argument::Station:
    case Argument::StationRequired:
        namedcall::invoke(m_target, row.slot, Qt::QueuedConnection, Q_ARG(int, param.toInt()));
        break;
    case Argument::Text:
        namedcall::invoke(m_target, row.slot, Qt::QueuedConnection, Q_ARG(QString, param));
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
    const auto outcome = m_execute.run(param, qobject_cast<QWidget *>(m_target.data()), &message);
    if (outcome == ExternalCommand::Outcome::Refused || outcome == ExternalCommand::Outcome::Failed)
        showError(message);
}
