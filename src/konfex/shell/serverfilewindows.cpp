// Copyright (c) Vistrel developers
// The dialogs of the server files and station backup imports behind the main window's menus:
// the "Logfiles" dialog and the imports of one station or a folder of stations.
#include "shell/workareawindows.h"

#include "shell/dialogcreators.h"
#include "shell/konfex.h"
#include "shell/serverfiles.h"

#include "settings/logfilewidget.h"
#include "stations/importstationswidget.h"
#include "stations/importstationwidget.h"
#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
// Three creators are handed to the dialog registry, and each turns a DialogContext into a dialog
// or into null. The log file dialog reaches the main window through the callbacks of its
// LogFileHost, while both import dialogs are built only after mayImportStations agrees. The import
// of one station leaves the sending to the window once the dialog is accepted; the import of
// several gets the server link itself.
constexpr int serverFileImportPrivilege = 22;
constexpr int serverFileWriteLevel = 2;

/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayImportStations(const DialogContext &context)
{
    // Both conditions must hold: the privilege at this level and a user without an area. If either
    // fails, the user sees the message and the caller gets false.
    if (context.store.hasPrivilege(serverFileImportPrivilege, serverFileWriteLevel) &&
        context.store.user().hasNoArea())
        return true;
    QMyMessageBox::critical(&context.window, Konfex::tr("Konfex"),
                            Konfex::tr("You have no right to import stations."));
    return false;
}
} // namespace

void registerServerFileWindows()
{
    dialogcreators::registerCreator(
        KonfexDialog::LogFiles, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            Konfex *window = &context.window;
            LogFileHost host;
            host.compression = context.compression;
            host.outputDir = window->tempDir();
            host.setOutputDir = [window](const QString &dir) { window->setTempDir(dir); };
            // ServerFiles writes an arriving file only against a pending request, so the dialog
            // must announce kind and name here before the answer comes.
            host.expectFile = [window](ServerFileRequests::Kind kind, const QString &name) {
                window->serverFiles().requests().expect(kind, name);
            };
            return std::make_unique<LogFileWidget>(context.link, &context.store, context.widgetRef,
                                                   std::move(host), window);
        });
    dialogcreators::registerCreator(
        KonfexDialog::ImportStation, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            // The user has already been told why at this point, so null simply means that there is
            // no dialog to show.
            if (!mayImportStations(context))
                return nullptr;
            Konfex *window = &context.window;
            auto dialog = std::make_unique<ImportStationWidget>(&context.store, window);
            // Returning the dialog empties the unique_ptr, so the handler needs this plain
            // pointer. It is used only while the dialog itself emits accepted, when the dialog
            // still exists.
            ImportStationWidget *shown = dialog.get();
            QObject::connect(shown, &QDialog::accepted, window, [window, shown] {
                QString fileName;
                int position = 0;
                // An accepted dialog without a usable selection sends nothing.
                if (shown->selection(&fileName, &position))
                    window->sendStationBackup(fileName, position, shown->importWhat());
            });
            return dialog;
        });
    dialogcreators::registerCreator(
        KonfexDialog::ImportStations, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayImportStations(context))
                return nullptr;
            return std::make_unique<ImportStationsWidget>(&context.store, context.link,
                                                          &context.window, context.widgetRef,
                                                          context.compression, &context.window);
        });
}

} // namespace konfex
