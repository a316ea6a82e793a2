// Copyright (c) Vistrel developers
#include "shell/workareawindows.h"

#include "core/inifile.h"
#include "editors/configstationeditor.h"
#include "editors/configtageditor.h"
#include "protocols/protocolcatalogue.h"
#include "shell/konfex.h"
#include "shell/konfexeditorhost.h"
#include "shell/mainareahandler.h"
#include "stations/stationconfigtab.h"

namespace konfex {

namespace {

// Hooks the two XML configuration editors into the program: the station editor as a work-area
// window, the tag editor as a tab inside StationConfigTab. Both need the Konfex main window, for
// its ini file and for the editor host, and yield null without it. Both install the protocol
// catalogue just before they are built.
constexpr int errorKind = 3;

/// The ini file may name a protocol catalogue of its own; it is read when an editor opens, so a
/// changed file takes effect in the next one.
void useCatalogueOf(Konfex *mainWindow)
{
    const QString path = IniFile(mainWindow->iniFile()).text(QStringLiteral("ProtocolCatalogue"));
    if (path.trimmed().isEmpty()) {
        // A blank or absent entry installs null, so a catalogue file named at an earlier opening
        // is replaced once the entry is gone.
        protocols::ProtocolCatalogue::install(nullptr);
        return;
    }
    QString error;
    // A catalogue that fails to load is reported but does not stop the caller: the editor is still
    // built after the message.
    if (!protocols::ProtocolCatalogue::installFile(path.trimmed(), &error))
        mainWindow->Messagebox(error, errorKind);
}

} // namespace

void registerXmlEditorWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("ConfigStationEditor", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                                    auto *mainWindow =
                                                        qobject_cast<Konfex *>(from.mainWindow);
                                                    if (!mainWindow)
                                                        return nullptr;
                                                    // This must come before the constructor, so that the
                                                    // editor is built with the catalogue the ini file
                                                    // names now.
                                                    useCatalogueOf(mainWindow);
                                                    return new ConfigStationEditor(
                                                        KonfexEditorHost::of(mainWindow),
                                                        from.dataStore, nullptr);
                                                },
                                                nullptr});
    // The first tab of a station's configuration window in XML configuration mode.
    StationConfigTab::setConfigTagEditorHooks(
        {[](const StationConfiguration &configuration, QObject *mainWindow,
            QWidget *parent) -> QWidget * {
             auto *konfexWindow = qobject_cast<Konfex *>(mainWindow);
             if (!konfexWindow)
                 return nullptr;
             useCatalogueOf(konfexWindow);
             return new ConfigTagEditor(configuration, KonfexEditorHost::of(konfexWindow),
                                        parent);
         },
         [](QWidget *editor, const StationConfiguration &configuration) {
             // An existing tab gets the new configuration in place; a widget of another type is
             // ignored.
             if (auto *tags = qobject_cast<ConfigTagEditor *>(editor))
                 tags->setStationConfiguration(configuration);
         }});
}

} // namespace konfex
