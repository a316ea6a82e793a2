// Copyright (c) Vistrel developers
#include "stations/stationsarea.h"

#include "data/privileges.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "stations/importstationswidget.h"
#include "stations/importstationwidget.h"
#include "stations/stationconfigtab.h"
#include "stations/stationinfoformtab.h"
#include "stations/stationoverview.h"
#include "stations/stationwidget.h"
#include "stations/stationwizard.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "workarea/dialogcreators.h"
#include "workarea/programhost.h"
#include "workarea/workareawindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace konfex {

namespace {

/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayImportStations(const DialogContext &context)
{
    // Both conditions must hold: the import right at write level and a user with no area. A user
    // who has the right but is bound to an area is refused like one without it.
    if (context.store.hasPrivilege(privilege::stationImport, privilege::levelWrite) &&
        context.store.user().hasNoArea())
        return true;
    // The refusal is shown here, so a caller that gets false has nothing more to tell the user.
    QMyMessageBox::critical(&context.window, QCoreApplication::translate("Konfex", "Konfex"),
                            QCoreApplication::translate("Konfex",
                                                        "You have no right to import stations."));
    return false;
}

// Each window name gets a function that builds the window and, beside it, one that puts new data
// into a window that already exists. Windows that take part in requests also get a set of calls.
// They all receive a plain QWidget and cast it first, so a window of another class is left alone.
void registerStationWindows(WorkAreaWindows &workArea)
{
    workArea.setCreator(
        "StationOverview",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             auto *overview = new StationOverview(from.dataStore->knownStations());
             // The lambda must not hold a bare pointer to the main window. A QPointer turns null
             // when its object is destroyed, the cast then gives null, and choosing a station does
             // nothing.
             const QPointer<QObject> main = from.mainWindow;
             // The overview is sender and context at once, so the connection ends with it.
             QObject::connect(overview, &StationOverview::stationChosen, overview,
                              [main](const QString &stationRef, int infoType, bool) {
                                  if (auto *host = qobject_cast<ProgramHost *>(main))
                                      host->showStationWindow(stationRef, infoType);
                              });
             return overview;
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             if (auto *overview = qobject_cast<StationOverview *>(window))
                 overview->setStations(from.dataStore->knownStations());
         }});
    workArea.setCreator(
        "StationInfoFormTab",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             // Without a station the form starts from a default record. The refresh below differs:
             // without a station it leaves the form as it is.
             return new StationInfoFormTab(from.station ? *from.station : StationRecord());
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             if (auto *form = qobject_cast<StationInfoFormTab *>(window); form && from.station)
                 form->setStation(*from.station);
         }});
    // The station window (info type 6): properties, sub-stations, links.
    WorkAreaWindowCalls stationWidgetCalls;
    // The bytes go on still packed, together with their compression code, because responseDgIni()
    // does the unpacking.
    stationWidgetCalls.listAnswer = [](QWidget *window, qint16 compression,
                                       const QByteArray &subStations) {
        if (auto *station = qobject_cast<StationWidget *>(window))
            station->responseDgIni(compression, subStations);
    };
    // The station reference of the answer is not used here; the window needs just the status,
    // where 1 or more means saved.
    stationWidgetCalls.saveAnswer = [](QWidget *window, const QString &, qint16 status) {
        if (auto *station = qobject_cast<StationWidget *>(window))
            station->responseSaveDgIni(status);
    };
    // Filled once when built and raised again after: a change of its station on the server
    // refills the read-only properties; the sub-stations keep their unsent edits.
    stationWidgetCalls.stationChanged = [](QWidget *window, const QString &stationRef) {
        auto *station = qobject_cast<StationWidget *>(window);
        // The references are compared as numbers, so "007" and "7" name the same station.
        if (station && station->stationRef().toInt() == stationRef.toInt())
            station->refreshProperties();
    };
    // The window's name is its station reference, which StationWidget keeps for its requests.
    // There is no refresh function: stationChanged above and the answers to the window's own
    // requests bring new data.
    workArea.setCreator("StationWidget", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                              return new StationWidget(from.relay, from.dataStore,
                                                                       from.name);
                                          },
                                          nullptr, stationWidgetCalls});
    // The station configuration tabs (info type 8) with their tag editor.
    WorkAreaWindowCalls tabCalls;
    tabCalls.currentTab = [](QWidget *window) {
        auto *tabs = qobject_cast<StationConfigTab *>(window);
        // -1 tells the caller that the window has no configuration tabs.
        return tabs ? tabs->currentTab() : -1;
    };
    tabCalls.setCurrentTab = [](QWidget *window, int tab) {
        if (auto *tabs = qobject_cast<StationConfigTab *>(window))
            tabs->setCurrentTab(tab);
    };
    tabCalls.stationTags = [](QWidget *window, const QList<TagRecord> &tags,
                              const QList<TagRecord> &telegrams) {
        if (auto *tabs = qobject_cast<StationConfigTab *>(window))
            tabs->setStationTags(tags, telegrams);
    };
    workArea.setCreator(
        "StationConfigTab",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             // A configuration takes precedence over a station record. The tabs built from it get
             // the main window but no relay; those built from a record get the relay, the tags and
             // the telegrams.
             if (from.configuration)
                 return new StationConfigTab(*from.configuration, from.mainWindow, from.workArea);
             // With neither a configuration nor a record there is nothing to show, so the result
             // is null instead of empty tabs.
             if (!from.station)
                 return nullptr;
             return new StationConfigTab(*from.station, from.tags, from.telegrams, from.relay,
                                         from.workArea);
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             // Only a configuration of this very station refreshes it: in record mode the
             // store holds none, and an empty one would empty every table.
             auto *tabs = qobject_cast<StationConfigTab *>(window);
             // The id is compared as text with the window's object name: configuration 12
             // refreshes the window named "12" and no other.
             if (tabs && from.configuration
                 && QString::number(from.configuration->id()) == window->objectName())
                 tabs->setStationConfiguration(*from.configuration);
         },
         tabCalls});
    // The wizard gets the addresses of the caller's templates and record, so both must live until
    // exec() returns.
    workArea.setWizardRunner([](const QMap<QString, QStringList> &templates,
                                StationRecord &record, const QStringList &groups, int number) {
        StationWizard wizard(&templates, &record, groups, number);
        // Closing or cancelling the wizard gives false.
        return Prompter::instance().exec(wizard) == QDialog::Accepted;
    });
}

// Both creators test the right before they build anything, and return null when it is missing.
void registerImportDialogs()
{
    dialogcreators::registerCreator(
        KonfexDialog::ImportStation, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayImportStations(context))
                return nullptr;
            QWidget *window = &context.window;
            ProgramHost *host = &context.host;
            auto dialog = std::make_unique<ImportStationWidget>(&context.store, window);
            // The plain pointer is taken before the return hands ownership to the caller. The
            // lambda may use it because it runs on the dialog's own accepted signal, while the
            // dialog still exists.
            ImportStationWidget *shown = dialog.get();
            QObject::connect(shown, &QDialog::accepted, window, [host, shown] {
                QString fileName;
                int position = 0;
                // Nothing is sent when the dialog has no valid selection, even though it was
                // accepted.
                if (shown->selection(&fileName, &position))
                    host->sendStationBackup(fileName, position, shown->importWhat());
            });
            return dialog;
        });
    dialogcreators::registerCreator(
        KonfexDialog::ImportStations, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayImportStations(context))
                return nullptr;
            auto dialog = std::make_unique<ImportStationsWidget>(
                &context.store, &context.host.requestRelay(), &context.window);
            // The context is only borrowed for this call, so the lambda keeps the host's address
            // and not the context.
            ProgramHost *host = &context.host;
            // The event list takes the lines after the event in hand, as before.
            QObject::connect(
                dialog.get(), &ImportStationsWidget::message, &context.window,
                [host](const QString &text, int severity) { host->message(text, severity); },
                Qt::QueuedConnection);
            return dialog;
        });
}
} // namespace

void registerStationsArea(WorkAreaWindows &workArea)
{
    // Only the windows belong to this work area object; the import dialogs go into the registry of
    // dialogcreators, which takes no work area.
    registerStationWindows(workArea);
    registerImportDialogs();
}

} // namespace konfex
