// Copyright (c) Vistrel developers
// Round-trip rows of the options, the automatic report settings and the channel list.
#include "untouchedcases.h"

#include "../shell/workingfolder.h"
#include "calllog.h"
#include "data/dbmemory.h"
#include "mainwindowdouble.h"
#include "records/autoreportrecord.h"
#include "reports/autoreportsetting.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "shell/options.h"
#include "smarttrend/smarttrendview.h"
#include "stations/channelwidget.h"
#include "trend/savetrenddialog.h"
#include "trend/trendarea.h"
#include "trend/trendwindowactions.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {
namespace trend_shellcases {

/// "key=value" lines of the ini file's keys that `keys` names, in that order.
QString iniValues(const QString &path, const QStringList &keys)
{
    // A key the file lacks still gives a line with nothing after the "=", such as "IconSize=", so
    // a lost key shows up as a difference instead of dropping out. The order comes from `keys`,
    // not from the file, which lets two readings be compared line by line.
    QSettings file(path, QSettings::IniFormat);
    QStringList lines;
    for (const QString &key : keys)
        lines << key + QLatin1Char('=') + file.value(key).toString();
    return lines.join(QLatin1Char('\n'));
}

// The object exists for its constructor, which receives the title, the description of the edge
// cases and the lambda that carries out the row. Nothing else refers to it by name; the other
// `Add` objects below work alike.
static const untouchedcases::Add options{
    QStringLiteral("Options"),
    QStringLiteral("icon size, maintenance tool and icon style the lists do not offer; a zoom "
                   "level beyond its range; a map type in another case; layer names holding "
                   "\";\"; a coordinate with blanks and more decimals"),
    [] {
        // Redirects the standard locations to Qt's test folders, so code that asks for them stays
        // off the user's own settings. It holds for the whole process and is not switched back
        // here.
        QStandardPaths::setTestModeEnabled(true);
        WorkingFolder folder;
        if (!folder.isEntered())
            return untouchedcases::failed(QStringLiteral("no working folder"));
        const QString ini = folder.filePath(QStringLiteral("options.ini"));
        // The latitude is stored as text because a number could not hold the blanks around it. The
        // layer values hold ";", which the ini format uses for comments, so they also depend on
        // QSettings quoting them.
        const QList<QPair<QString, QVariant>> stored{
            {QStringLiteral("IconSize"), 48},
            {QStringLiteral("MaintenanceTool"), 3},
            {QStringLiteral("Map/MapType"), QStringLiteral("WMS")},
            {QStringLiteral("Map/DefaultLatitude"), QStringLiteral(" 52.123456789 ")},
            {QStringLiteral("Map/DefaultZoomLevel"), 25},
            {QStringLiteral("Map/StatusIconStyle"), 7},
            {QStringLiteral("WMS/Layers"), QStringLiteral("top;10|roads")},
            {QStringLiteral("WMS/DefaultLayer"), QStringLiteral("top;10")},
            {QStringLiteral("WMST/Layers"), QStringLiteral("tiles;2")},
        };
        QStringList keys;
        {
            // The inner block ends this object's life before the window opens the same path: its
            // destructor writes pending changes to disk.
            QSettings file(ini, QSettings::IniFormat);
            for (const auto &[key, value] : stored) {
                file.setValue(key, value);
                keys << key;
            }
        }
        // Read back from the file rather than built from `stored`, so both sides pass through the
        // same conversion to text: the integer 48 becomes "IconSize=48" before and after, and a
        // difference can only come from what ran in between.
        const QString loaded = iniValues(ini, keys);
        const ScriptedPrompter prompter;
        MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
        window.setConfiguration(ini);
        // With the log-on put off, the user level and the options privilege are set by hand,
        // before the dialog is constructed.
        window.dataStore().user().setUserLevel(1);
        window.dataStore().user().setPrivilege(int(Privilege::Options), 1);
        // The offered type "wms" differs from the stored "WMS" only in case. An exact comparison
        // would find no match and could replace the stored spelling.
        Options dialog(&window, {QStringLiteral("wms"), QStringLiteral("Nokia")});
        dialog.accept();
        // `accept()` can be overridden to refuse, which leaves the result at its initial Rejected.
        // Without this check a refused save would leave the file as it was and look like a perfect
        // round trip.
        if (dialog.result() != QDialog::Accepted)
            return untouchedcases::failed(QStringLiteral("OK did not close the options"));
        // Just the keys stored above are compared; keys the dialog adds on its own do not affect
        // the outcome.
        return untouchedcases::written(loaded, iniValues(ini, keys));
    }};

static const untouchedcases::Add autoReport{
    QStringLiteral("Auto report settings"),
    QStringLiteral("flags held as 2; e-mail list with blanks around it; key and path without a "
                   "control"),
    [] {
        const ScriptedPrompter prompter;
        // The e-mail list is the tail of the record and itself contains the separator ";". It has
        // a blank before the first address and one after the last, and both have to survive.
        const QString loaded = QStringLiteral(
            "012_Weekly;012_Weekly report;ALL;stored\\reports;2;0;2;0;1;2; ops@x.nl; b@y.nl ");
        AutoReportRecord record;
        if (!record.fromText(loaded))
            return untouchedcases::failed(QStringLiteral("the record did not read"));
        AutoReportSetting dialog(record, nullptr, nullptr);
        // `click()` runs the connected slots before it returns, so the result can be tested on the
        // next line without an event loop.
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        if (dialog.result() != QDialog::Accepted)
            return untouchedcases::failed(QStringLiteral("OK did not close the dialog"));
        // As the report window does: an entry equal to the one given is not sent.
        const AutoReportRecord written = dialog.entry();
        if (written == record)
            return untouchedcases::nothingSent();
        // The left side is the record's own text, not `loaded`, so a change made by reading and
        // rewriting the record is not blamed on the dialog.
        return untouchedcases::written(record.toText(), written.toText());
    }};

/// Sends the whole list of a channel list loaded with `list`, untouched; the items sent.
QString sentChannels(const QByteArray &list, bool all)
{
    // The log and the store are declared before the host and the widget that hold pointers to
    // them, so they are destroyed last.
    CallLog log;
    DBMemory store;
    StationEntry entry;
    entry.setNumber(QStringLiteral("12"));
    entry.setName(QStringLiteral("Gemaal West"));
    store.setStation(QStringLiteral("12"), entry);
    constexpr int channelRight = 5;
    constexpr int write = 2;
    store.user().setUserLevel(1);
    store.user().setPrivilege(channelRight, write);
    MainWindowDouble host(&log);
    const ScriptedPrompter prompter;
    // Without a parent nothing else deletes the widget, hence the explicit `delete` below, while
    // host, store and log still exist.
    auto *window = new ChannelWidget(nullptr, &store, QStringLiteral("12"), 0, &host);
    window->buildChannelList(0, list);
    // The mode has to be set before the button is pressed, since the press starts the sending.
    window
        ->findChild<QRadioButton *>(all ? QStringLiteral("rbUpdateAll")
                                        : QStringLiteral("rbUpdateChanges"))
        ->setChecked(true);
    window->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    // Handles events the click may have queued. Deleting the widget first would discard those
    // posted to it.
    QCoreApplication::processEvents();
    delete window;
    // Other logged calls are dropped. If nothing was sent the text is empty, which the "Send
    // changes" row relies on.
    return log.filter(QStringLiteral("sendSetpoint")).join(QLatin1Char('\n'));
}

// One list serves both rows. T2 holds 90 minutes, which is 01:30 on a clock, within 0 to 1440, the
// minutes of a day; T3 holds 5, binary 101; T4 has a blank on each side of its text.
const QByteArray channelEdges = "x;0;1;3;;"
                                "T1|Start level|1.505|2|m|0|5|Levels|;"
                                "T2|Night start|90|S||0|1440|Times|;"
                                "T3|Mode|5|I||0|4|Times|;"
                                "T4|Label| ab |C||0|8||;"
                                "T5|Count|7.6|M||0|99||";

static const untouchedcases::Add channelsChanged{
    QStringLiteral("Channel list"),
    QStringLiteral("Send changes: more decimals than shown, a whole number with decimals"), [] {
        // No field was edited, so no call is expected. A comparison with rounded display text
        // would take T1's 1.505 for a change; whatever is sent is then reported against an empty
        // text.
        const QString sent = sentChannels(channelEdges, false);
        if (!sent.isEmpty())
            return untouchedcases::written(QString(), sent);
        return untouchedcases::nothingSent();
    }};

static const untouchedcases::Add channelsAll{
    QStringLiteral("Channel list"),
    QStringLiteral("Send all: more decimals than shown, a time as minutes, a bit pattern, a text "
                   "with blanks, a whole number with decimals"),
    [] {
        // The expected values are those loaded, not those displayed: 90 stays minutes, " ab "
        // keeps its blanks and 7.6 is not rounded to 8.
        return untouchedcases::written(
            QStringLiteral("sendSetpoint:T1|1.505;T2|90;T3|5;T4| ab ;T5|7.6,5,12"),
            sentChannels(channelEdges, true));
    }};

/// The name a trend window saves its graph under, opened on `name` and saved untouched; the
/// "replace?" question answered Yes.
QString savedTrendName(const QString &name)
{
    DBMemory store;
    StationEntry station;
    station.setNumber(QStringLiteral("12"));
    station.setName(QStringLiteral("Gemaal West"));
    station.setGroups(QStringLiteral("Polders|Noord"));
    store.setStation(QStringLiteral("12"), station);
    // The name is recorded before the dialog opens, so saving under it meets an existing graph and
    // can raise the "replace?" question, whose answer must be scripted beforehand.
    store.recordConfiguration(ConfigurationNames::Kind::Trend, name);
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    SaveTrendDialog dialog(&store, name);
    QCoreApplication::processEvents(); // the scope it applies once it runs
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    // The text returned here equals neither name the rows pass in, so a refused save shows as a
    // difference.
    if (dialog.result() != QDialog::Accepted)
        return QStringLiteral("(not saved)");
    return TrendWindowActions::saveTarget(dialog.choice(), &store, nullptr).name;
}

static const untouchedcases::Add savedUnderAStation{
    QStringLiteral("Save trend"), QStringLiteral("shared, under a station, blanks around the name"),
    [] {
        // The name belongs to station 12, written with three digits as "012". A blank follows the
        // "_" and another ends the name; trimming either would save under a different name.
        const QString name = QStringLiteral("*012_ Weekly levels ");
        return untouchedcases::written(name, savedTrendName(name));
    }};

static const untouchedcases::Add savedUnderAGroup{
    QStringLiteral("Save trend"), QStringLiteral("own, under a group path holding \"|\""), [] {
        // The station's group path "Polders|Noord" appears in the name with "{}" in place of "|".
        const QString name = QStringLiteral("Polders{}Noord_Levels");
        return untouchedcases::written(name, savedTrendName(name));
    }};

/// A station graph's records at the edges of what the graph settings show: a range with more
/// decimals than the page shows, automatic scaling on, a colour in capitals; a trend the
/// station's list does not hold; a meta tag and a left axis, which the form has no control for;
/// a help line whose value has more decimals than shown.
const QStringList stationGraphRecords{
    QStringLiteral("T1;1;#0000FF;0.123456;1234.567749;1;7;0;;0;1;0;1"),
    QStringLiteral("T9X;2;#00ff00;0.000000;500.000000;0;7;0;;0;1;0;1"),
    QStringLiteral("T2;3;#ff0000;0.000000;10.000000;0;7;1;ALARM;1;0;0;1"),
    QStringLiteral(";9;#000000;0.000000;3.000000;0;7;0;;0;1;0;1.234567;Limit;1"),
};

/// A data store with station 7 and its trends T1 and T2 and a meta tag.
void addGraphStation(DBMemory &store)
{
    // T9X is left out on purpose, as one of the records names it. The reference number 7 is the
    // one later passed to `launchTrendSettings`.
    StationEntry station;
    station.setNumber(QStringLiteral("7"));
    station.setReferenceNumber(7);
    station.setName(QStringLiteral("North"));
    station.appendToSecondList(QStringLiteral("T1|Level|m|0|3|2"));
    station.appendToSecondList(QStringLiteral("T2|Pump||0|1|0"));
    station.appendToSecondList(QStringLiteral("M1|Alarm level|m|0|3|2|2.5"));
    store.setStation(QStringLiteral("7"), station);
}

/// The records a graph saved last.
QStringList savedRecords(const TrendArea &area)
{
    // This overload and the next hide that the two graph classes name their accessor differently.
    // Both must stay above the template: its call finds them by ordinary lookup at the point of
    // definition, as the graph classes live outside this namespace.
    return area.settingsRecords().values();
}

QStringList savedRecords(const SmartTrendView &view)
{
    return view.configRecords().values();
}

/// Opens the graph settings of `graph` (loaded with the records above) and presses OK untouched;
/// the records it then saves, against those loaded.
template<class Graph>
untouchedcases::Outcome graphSettingsSaved()
{
    DBMemory store;
    addGraphStation(store);
    const QString name = QStringLiteral("GRAPHMODULE 007");
    Graph graph(nullptr, &store, name, nullptr);
    // Records are joined with "|" behind a leading header field, so no record may contain "|"
    // itself.
    graph.addFile(name, 0,
                  (QStringLiteral("1;000000;000000|") + stationGraphRecords.join(QLatin1Char('|')))
                      .toLatin1());
    ScriptedPrompter prompter;
    // Scripted before the settings are launched, because the handler acts while the dialog is
    // open. It passes on the dialog's own result, so a press of OK that is refused is not turned
    // into an acceptance.
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog.result();
    });
    graph.launchTrendSettings(7);
    // If the dialog never opened, the records would still be as loaded and the row would pass
    // without testing anything.
    if (prompter.questions().isEmpty())
        return untouchedcases::failed(QStringLiteral("the graph settings did not open"));
    // Both sides are joined in sequence, so a changed order of records counts as a difference too.
    return untouchedcases::written(stationGraphRecords.join(QLatin1Char('|')),
                                   savedRecords(graph).join(QLatin1Char('|')));
}

static const untouchedcases::Add graphSettingsOfThePlot{
    QStringLiteral("Graph settings (trend plot)"),
    QStringLiteral("range with more decimals than shown, automatic scale, colour in capitals, a "
                   "trend the station does not list, meta tag and left axis without a control, "
                   "help line value with more decimals"),
    [] { return graphSettingsSaved<TrendArea>(); }};

// Runs the same records and steps as the row above on the other graph class, so a difference
// between the two outcomes lies in the classes and not in the input.
static const untouchedcases::Add graphSettingsOfTheSmartView{
    QStringLiteral("Graph settings (smart trend view)"),
    QStringLiteral("range with more decimals than shown, automatic scale, colour in capitals, a "
                   "trend the station does not list, meta tag and left axis without a control, "
                   "help line value with more decimals"),
    [] { return graphSettingsSaved<SmartTrendView>(); }};

} // namespace trend_shellcases
} // namespace
