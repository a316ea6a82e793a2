// Copyright (c) Vistrel developers
#include "shell/commandkeywords.h"

#include "data/dbmemory.h"
#include "mainwindowdouble.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {
using Privileges = QMap<int, int>;

/// Records what the keywords ask for under the name of the main window's command that does it:
/// "OpenAlarmList:3", "loginPressed:".
class KeywordRecorder : public KeywordTarget
{
public:
    // The log is borrowed and must outlive the recorder. Tests hand the same log to the main
    // window double, so entries from both stand in one order.
    explicit KeywordRecorder(CallLog *log)
        : m_log(log)
    {}

    // Keeps the colon with nothing after it, so opening without a station differs from opening
    // station 0, which gives "OpenAlarmList:0".
    void open(Window window) override { m_log->append(name(window) + QLatin1Char(':')); }
    void open(Window window, int station) override
    {
        m_log->append(name(window) + QLatin1Char(':') + QString::number(station));
    }
    void open(Window window, const QString &text) override
    {
        m_log->append(name(window) + QLatin1Char(':') + text);
    }
    void logInOrOut() override { m_log->append(QStringLiteral("loginPressed:")); }

private:
    static QString name(Window window)
    {
        // Indexed by the value of the Window enum, so the order here must follow that of the enum.
        // A value added there without a name here would read past the end or shift the names after
        // it.
        static const char *const names[] = {
            "OpenAlarmList",         "OpenEventList",     "OpenSuspendAlarm",    "OpenTrendModule",
            "OpenRapportModule",     "OpenDienstRooster", "OpenLogboek",         "OpenUserSettings",
            "OpenNorloMonitor",      "OpenAlarmMonitor",  "OpenAlarmPriorities", "OpenAnalyseTool",
            "OpenAnalyseToolDesign", "OpenCommAnalyse",   "OpenFeltrix",         "OpenLumaData",
            "OpenSMSFunction",       "OpenLumaExportWeb", "OpenChannelList"};
        return QLatin1String(names[int(window)]);
    }

    CallLog *m_log;
};

/// Runs the keyword for a user with exactly these privileges and lets the queued calls arrive.
QStringList run(const QString &command, const QString &param, const Privileges &privileges,
                const QStringList &allowedPrograms = {})
{
    // Declared before the double and the recorder, which both hold its address and are destroyed
    // first.
    CallLog calls;
    MainWindowDouble mainWindow(&calls);
    KeywordRecorder target(&calls);
    UserRecord user;
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
    // The privilege check asks the local user through a reference, and no tab area is given, so
    // the tab keywords need their own test. The allowed programs are empty unless the caller names
    // some.
    const CommandKeywords keywords(
        &mainWindow, target, [&user](int id, int mask) { return user.hasPrivilege(id, mask); },
        nullptr, ExternalCommand(allowedPrograms));
    keywords.process(command, param);
    // Delivers what process() queued; without it those calls would be missing from the returned
    // log.
    QCoreApplication::processEvents();
    return calls;
}

QStringList calls(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}
} // namespace

// The table test sends a keyword, a parameter and a set of rights through run() and compares the
// whole log, so an extra call fails as much as a missing one. The other two build what the table
// can't express: a tab area with real sub-windows, and a launcher that records what would have
// been started.
class tst_CommandKeywords : public QObject
{
    Q_OBJECT
private slots:
    void carriesOutTheFirstMatchingRowWithItsRight_data();
    void carriesOutTheFirstMatchingRowWithItsRight();
    void stepsBackAndForwardThroughTheTabs();
    void executesOnlyWebAddressesAndAllowedPrograms();
};

void tst_CommandKeywords::carriesOutTheFirstMatchingRowWithItsRight_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("param");
    // Maps the number of a right to its bits: 1 for reading, 2 for writing.
    QTest::addColumn<Privileges>("privileges");
    QTest::addColumn<QStringList>("expected");

    // Turns the plain literals into the column types, so that each row below stays short.
    const auto row = [](const char *name, const char *command, const char *param,
                        const Privileges &privileges, const QStringList &expected) {
        QTest::newRow(name) << QString::fromLatin1(command) << QString::fromLatin1(param)
                            << privileges << expected;
    };
    // Each right given alone, at the read level unless the row needs the write bit.
    row("alarm list of all stations", "ALARMLIST", "", {{1, 1}}, calls({"OpenAlarmList:"}));
    // Longer words that begin with the keyword are accepted here, while the TREND and
    // ALARMPRIORITIES rows show keywords that must match exactly.
    row("alarm list by prefix", "ALARMLISTS", "3", {{1, 1}}, calls({"OpenAlarmList:3"}));
    row("keywords are case-sensitive", "alarmlist", "3", {{1, 3}}, {});
    // Text that is no number becomes station 0; the window still opens.
    row("station not a number", "ALARMLIST", "abc", {{1, 1}}, calls({"OpenAlarmList:0"}));
    row("alarm list without its right", "ALARMLIST", "3", {{2, 3}}, {});
    // The write bit alone is enough for this keyword, unlike the analysis player, which insists on
    // the read bit.
    row("event list, right at write level", "EVENTLIST", "12", {{2, 2}},
        calls({"OpenEventList:12"}));
    row("alarm suspension", "ALARMSUSPEND", "", {{27, 1}}, calls({"OpenSuspendAlarm:"}));
    row("alarm suspension of a station", "ALARMSUSPEND", "4", {{27, 1}},
        calls({"OpenSuspendAlarm:4"}));
    row("trend configuration", "TREND", "Pumps", {{3, 1}}, calls({"OpenTrendModule:Pumps"}));
    row("trend needs the exact word", "TRENDS", "Pumps", {{3, 1}}, {});
    row("report by prefix", "REPORTS", "Weekrapport", {{4, 1}},
        calls({"OpenRapportModule:Weekrapport"}));
    // The station is dropped: the log shows the call without a value although "5" was passed.
    row("duty roster ignores its station", "DIENSTROOSTER", "5", {{16, 1}},
        calls({"OpenDienstRooster:"}));
    row("logbook by prefix", "LOGBOOK", "Storing", {{28, 1}}, calls({"OpenLogboek:Storing"}));
    // Both words start with LOG, and the user here holds the logbook right, so a match on too
    // short a prefix would show up as OpenLogboek.
    row("log in never reaches the logbook", "LOGIN", "", {{28, 1}}, calls({"loginPressed:"}));
    row("log off without any right", "LOGOFF", "x", {}, calls({"loginPressed:"}));
    row("user administration", "USERADMIN", "", {{21, 1}}, calls({"OpenUserSettings:"}));
    row("monitoring service", "NORLOMON", "", {{25, 1}}, calls({"OpenNorloMonitor:"}));
    row("alarm monitor", "ALARMMON", "", {{26, 1}}, calls({"OpenAlarmMonitor:"}));
    row("urgency", "URGENCY", "12", {{23, 1}}, calls({"OpenAlarmPriorities:12"}));
    row("urgency by prefix", "URGENCYHIGH", "12", {{23, 1}}, calls({"OpenAlarmPriorities:12"}));
    // With the right but without a station, the user gets a message and no window opens.
    row("alarm priorities without a station", "ALARMPRIORITIES", "", {{23, 1}},
        calls({"box:3:No station specified in alarm priority command"}));
    row("alarm priorities need the exact word", "ALARMPRIORITIESX", "12", {{23, 1}}, {});
    // The player and the designer share right 14 but ask for different bits: 2 opens only the
    // designer and 1 only the player. The longer keyword must not fall through to the player, as
    // its row with the read bit shows.
    row("analysis player needs the read bit", "ANALYSETOOL", "", {{14, 2}}, {});
    row("analysis designer with the write bit", "ANALYSETOOLDESIGN", "", {{14, 2}},
        calls({"OpenAnalyseToolDesign:"}));
    row("analysis player with the read bit", "ANALYSETOOL", "", {{14, 1}},
        calls({"OpenAnalyseTool:"}));
    row("analysis designer needs the write bit", "ANALYSETOOLDESIGN", "", {{14, 1}}, {});
    row("communication", "COMMUNICATION", "", {{17, 1}}, calls({"OpenCommAnalyse:"}));
    row("exit display does nothing", "EXITDISPLAY", "", {{1, 3}}, {});
    // Rights 9 and 15 are tried on both this page and the maintenance tool, so mixing up the two
    // would fail.
    row("portal page of a station", "LUMADATA", "7", {{9, 1}}, calls({"OpenLumaData:7"}));
    row("portal page needs its own right", "LUMADATA", "7", {{15, 1}}, {});
    row("maintenance tool", "ZRD", "", {{15, 1}}, calls({"OpenFeltrix:"}));
    row("maintenance tool needs its own right", "ZRD", "", {{9, 1}}, {});
    row("sms", "SMS", "", {{10, 1}}, calls({"OpenSMSFunction:"}));
    row("export application", "LUMAEXPORTWEB", "", {{29, 1}}, calls({"OpenLumaExportWeb:"}));
    row("channel list", "SETPOINTS", "4", {{5, 1}}, calls({"OpenChannelList:4"}));
    row("channel list, older keyword", "FMCSETPOINTS", "4", {{5, 1}}, calls({"OpenChannelList:4"}));
    row("channel list without a station", "SETPOINTS", "", {{5, 1}},
        calls({"box:3:No station specified in setpoint command"}));
    // The right is checked before the parameter: a user without it does not even learn that the
    // station is absent.
    row("no message without the right", "SETPOINTS", "", {{1, 3}}, {});
    row("unknown keyword", "PUMPS", "1", {{1, 3}}, {});
    // Needs no right at all, so the empty parameter is reported to a user with no privileges.
    row("execute without a command", "EXECUTE", "", {},
        calls({"box:3:No command specified in execute command"}));
}

void tst_CommandKeywords::carriesOutTheFirstMatchingRowWithItsRight()
{
    QFETCH(QString, command);
    QFETCH(QString, param);
    QFETCH(Privileges, privileges);
    QFETCH(QStringList, expected);

    QCOMPARE(run(command, param, privileges), expected);
}

void tst_CommandKeywords::stepsBackAndForwardThroughTheTabs()
{
    QMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    QList<QMdiSubWindow *> tabs;
    for (int i = 0; i < 3; ++i)
        tabs << area.addSubWindow(new QWidget);
    area.show();
    area.setActiveSubWindow(tabs.at(0));
    CallLog calls;
    MainWindowDouble mainWindow(&calls);
    KeywordRecorder target(&calls);
    // No privilege check is passed, as stepping through the tabs depends on no right.
    const CommandKeywords keywords(&mainWindow, target, {}, &area, ExternalCommand({}));

    keywords.process(QStringLiteral("FORWARD"), QString());
    QCOMPARE(area.activeSubWindow(), tabs.at(1));
    keywords.process(QStringLiteral("BACK"), QString());
    // From the second tab, the first step back reaches the first tab and the next wraps round to
    // the last.
    keywords.process(QStringLiteral("BACK"), QString());
    QCOMPARE(area.activeSubWindow(), tabs.at(2));
    QVERIFY(calls.isEmpty());
}

void tst_CommandKeywords::executesOnlyWebAddressesAndAllowedPrograms()
{
    RecordingLauncher launcher;
    ScriptedPrompter prompter;

    // The address is opened although the list of allowed programs is empty. QUrl puts the scheme
    // in lower case, so the expected address starts with "https".
    QVERIFY(run(QStringLiteral("EXECUTE"), QStringLiteral("HTTPS://example.org/a"), {}).isEmpty());
    QCOMPARE(launcher.openedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});

    // A local file named by a picture is never opened.
    const QStringList refused = run(QStringLiteral("EXECUTE"), QStringLiteral("C:/docs/a.pdf"), {});
    // One entry means the refusal is reported once and nothing else is called.
    QCOMPARE(refused.size(), 1);
    QVERIFY(refused.first().startsWith(QLatin1String("box:3:The command was not carried")));
    // The one address is still that of the first command; the refused path added nothing.
    QCOMPARE(launcher.openedUrls().size(), 1);
    QVERIFY(launcher.starts().isEmpty());
    QVERIFY(prompter.questions().isEmpty());
}

QTEST_MAIN(tst_CommandKeywords)
#include "tst_commandkeywords.moc"
