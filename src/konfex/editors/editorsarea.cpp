// Copyright (c) Vistrel developers
#include "editors/editorsarea.h"

#include "data/messagekind.h"
#include "core/inifile.h"
#include "editors/configstationeditor.h"
#include "editors/configtageditor.h"
#include "editors/programeditorhost.h"
#include "protocols/protocolcatalogue.h"
#include "workarea/configtageditorhooks.h"
#include "workarea/programhost.h"
#include "workarea/workareawindows.h"

namespace konfex {

namespace {

/// The ini file may name a protocol catalogue of its own; it is read when an editor opens, so a
/// changed file takes effect in the next one.
void useCatalogueOf(ProgramHost &host)
{
    const QString path = IniFile(host.iniFile()).text(QStringLiteral("ProtocolCatalogue"));
    if (path.trimmed().isEmpty()) {
        // Done even though no file is named: a catalogue installed for an earlier editor would
        // otherwise stay in use after the setting was emptied.
        protocols::ProtocolCatalogue::install(nullptr);
        return;
    }
    QString error;
    // A file that cannot be installed is reported in the event list and does not stop the editor
    // from opening.
    if (!protocols::ProtocolCatalogue::installFile(path.trimmed(), &error))
        host.message(error, messagekind::error);
}

} // namespace

// Hands over functions instead of windows: nothing is created here, and each editor is built when
// its creator is called. The work area deals in plain QWidget and QObject pointers, so each
// function casts to the type it needs and does nothing, or returns null, when the cast fails.
void registerEditorsArea(WorkAreaWindows &workArea)
{
    // The station list follows the stations the server reports.
    WorkAreaWindowCalls stationListCalls;
    // The window comes in as a QWidget; one that is not a station list editor is ignored.
    stationListCalls.stationChanged = [](QWidget *window, const QString &stationRef) {
        if (auto *editor = qobject_cast<ConfigStationEditor *>(window))
            editor->updateStation(stationRef);
    };
    stationListCalls.stationRemoved = [](QWidget *window, const QString &stationRef) {
        if (auto *editor = qobject_cast<ConfigStationEditor *>(window))
            editor->removeStation(stationRef);
    };
    // Makes an open station list drop the templates it holds once they have changed.
    stationListCalls.templatesChanged = [](QWidget *window) {
        if (auto *editor = qobject_cast<ConfigStationEditor *>(window))
            editor->forgetTemplates();
    };
    workArea.setCreator("ConfigStationEditor", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                                    auto *host =
                                                        qobject_cast<ProgramHost *>(from.mainWindow);
                                                    // The cast also gives null for a missing main
                                                    // window, so the caller must be ready to get no
                                                    // window.
                                                    if (!host)
                                                        return nullptr;
                                                    // Before the constructor, so that the new editor
                                                    // already finds the chosen catalogue.
                                                    useCatalogueOf(*host);
                                                    // Created without a parent, so the caller takes over
                                                    // the window and has to place or delete it.
                                                    return new ConfigStationEditor(
                                                        ProgramEditorHost::of(from.mainWindow),
                                                        from.dataStore, nullptr);
                                                },
                                                nullptr, stationListCalls});
    // The first tab of a station's configuration window in XML configuration mode.
    configTagEditorHooks() = ConfigTagEditorHooks
        {[](const StationConfiguration &configuration, QObject *mainWindow,
            QWidget *parent) -> QWidget * {
             // Same condition as for the station list: without a ProgramHost there is no ini file
             // to read and no editor is made.
             auto *host = qobject_cast<ProgramHost *>(mainWindow);
             if (!host)
                 return nullptr;
             useCatalogueOf(*host);
             // Unlike the station list, this editor gets its parent at once, and a parent that is
             // not null deletes it.
             return new ConfigTagEditor(configuration, ProgramEditorHost::of(mainWindow), parent);
         },
         [](QWidget *editor, const StationConfiguration &configuration) {
             // Passes a newer configuration to an open tag editor, which merges it with unsent
             // edits; another kind of widget is left alone.
             if (auto *tags = qobject_cast<ConfigTagEditor *>(editor))
                 tags->setStationConfiguration(configuration);
         }};
}

} // namespace konfex
