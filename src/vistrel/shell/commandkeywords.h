// Copyright (c) Vistrel developers
#pragma once
#include "shell/externalcommand.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

class QMdiArea;
class QObject;

/// What the command keywords have the program do: open a module (with the station number or the
/// text the keyword carries, where it takes one) or log on and off.
class KeywordTarget
{
public:
    /// The windows the keywords open, each the main window's open-module command of that name.
    enum class Window {
        AlarmList,
        EventList,
        AlarmSuspension,
        Trend,
        Report,
        DutyRoster,
        Logbook,
        UserSettings,
        MonitoringService,
        AlarmMonitor,
        AlarmPriorities,
        AnalysisTool,
        AnalysisDesign,
        CommunicationAnalysis,
        MaintenanceTool,
        StationPortal,
        SmsFunction,
        ExportApplication,
        ChannelList
    };

    virtual ~KeywordTarget() = default;
    virtual void open(Window window) = 0;
    virtual void open(Window window, int station) = 0;
    virtual void open(Window window, const QString &text) = 0;
    virtual void logInOrOut() = 0;
};

/// Interprets the command keywords of picture menus and click actions ("ALARMLIST 12",
/// "TREND Pumps", "EXECUTE https://..."): checks the logged-on user's right for the keyword
/// and has the target open the module, after the event in hand. Messages go to the main
/// window's `DisplayHost`.
class CommandKeywords
{
    Q_DECLARE_TR_FUNCTIONS(CommandKeywords)
public:
    /// The user record's test: privilege id and mask (0 asks whether the user lacks it).
    using PrivilegeCheck = std::function<bool(int id, int mask)>;

    /// `mainWindow` shows the messages and is the parent of questions; the target's calls are
    /// dropped when it is gone first. `mdiArea` steps back and forward; may be null.
    CommandKeywords(QObject *mainWindow, KeywordTarget &target, PrivilegeCheck hasPrivilege,
                    QMdiArea *mdiArea, ExternalCommand execute);

    /// Carries out the first row whose keyword matches, case-sensitively; an unknown keyword
    /// or a missing right does nothing.
    void process(const QString &command, const QString &param) const;

private:
    /// True when the user holds the privilege at some level (mask 0), or all bits of `mask`.
    bool holds(int privilege, int mask) const;
    void showError(const QString &text) const;
    /// Calls the target after the event in hand.
    template<typename Call>
    void post(Call call) const;
    void execute(const QString &param) const;

    QPointer<QObject> m_mainWindow;
    KeywordTarget &m_target;
    PrivilegeCheck m_hasPrivilege;
    QPointer<QMdiArea> m_mdiArea;
    ExternalCommand m_execute;
};
