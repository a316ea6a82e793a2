// Copyright (c) Vistrel developers
#include "lists/listsarea.h"

#include "data/privileges.h"

#include "data/configurationstatus.h"
#include "data/dbmemory.h"
#include "lists/ciweditor.h"
#include "lists/csveditor.h"
#include "lists/defaulttrendsettings.h"
#include "lists/stationlisthost.h"
#include "lists/trendmetatags.h"
#include "net/requestrelay.h"
#include "ui/qmymessagebox.h"
#include "workarea/dialogcreators.h"
#include "workarea/programhost.h"
#include "workarea/workareawindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace konfex {

namespace {
// Registers creators for two work area editors and two trend dialogs. The station list editor
// reaches the program through a host object that holds a guarded pointer to the main window, and
// its queries fall back to empty, zero or false when that pointer yields no program. Station
// commands are posted to the event loop and reach the request relay from there, not from within
// the editor's call. Reports and answers come back through callbacks that receive a plain widget
// and cast it to the expected editor before using it.
constexpr char csvTemplateList[] = "CSV";
constexpr char lumaProtocol[] = "LUMA";

/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayChangeTrendSettings(const DialogContext &context)
{
    // A false result means the user has already seen the reason, so the dialog creators below just
    // return a null dialog and add no message of their own.
    if (context.store.hasPrivilege(privilege::trendSettings, privilege::levelWrite))
        return true;
    QMyMessageBox::critical(
        &context.window, QCoreApplication::translate("Konfex", "Konfex"),
        QCoreApplication::translate("Konfex", "You have no right to change the trend settings."));
    return false;
}

/// The program as the station list editor sees it; gone with the main window.
class ProgramStationListHost : public StationListHost
{
public:
    // Takes a plain QObject; whether it is a ProgramHost is decided at each call by program(), not
    // here.
    explicit ProgramStationListHost(QObject *mainWindow)
        : m_window(mainWindow)
    {}

    QMap<int, StationRecord> stations() const override
    {
        // Without a program the editor gets an empty map, so a caller cannot tell a closed main
        // window from a server without stations.
        ProgramHost *host = program();
        return host ? host->dataStore().stations() : QMap<int, StationRecord>();
    }
    bool hasPrivilege(int privilege, int level) const override
    {
        ProgramHost *host = program();
        return host && host->dataStore().hasPrivilege(privilege, level);
    }
    bool userKindIsZero() const override
    {
        ProgramHost *host = program();
        return host && host->userKindIsZero();
    }
    int maxStation() const override
    {
        ProgramHost *host = program();
        return host ? host->dataStore().user().maxStation() : 0;
    }
    bool configurationActionsPending() const override
    {
        ProgramHost *host = program();
        return host && host->configurationActionsPending();
    }
    QStringList failedConfigurationStations() const override
    {
        ProgramHost *host = program();
        return host ? host->configurationStatus().failedConfigurationStations() : QStringList();
    }
    QStringList templatesForProtocol(const QString &protocol) const override
    {
        ProgramHost *host = program();
        if (!host)
            return {};
        const QMap<QString, QStringList> &templates = host->dataStore().templates();
        // Lookup is by upper-case key, so "luma" finds the LUMA list and then gets the CSV names
        // appended. A protocol without an entry yields an empty list.
        const QString key = protocol.toUpper();
        QStringList names = templates.value(key);
        // LUMA stations may also take the templates of the CSV protocols.
        if (key == QLatin1String(lumaProtocol))
            names += templates.value(QLatin1String(csvTemplateList));
        return names;
    }

    // True means the update was queued on a connected relay, not that the server accepted it.
    // False means nothing was queued and no open action was added.
    bool updateStations(const QString &lines) override
    {
        ProgramHost *host = program();
        if (!host || !host->requestRelay().isConnected())
            return false;
        // The lambda may run after the window has gone, so it captures its own guarded pointer
        // instead of this host and casts again when it runs. The check above has already shown the
        // window to be non-null, which invokeMethod needs for its context object.
        QPointer<QObject> window = m_window;
        QMetaObject::invokeMethod(
            window,
            [window, lines] {
                if (ProgramHost *later = qobject_cast<ProgramHost *>(window)) {
                    later->updateProgressBar(0);
                    later->requestRelay().commandUpdateStation(lines);
                }
            },
            Qt::QueuedConnection);
        // Done here and not in the lambda, so the action is registered before the queued command
        // reaches the relay.
        host->requestRelay().addOpenConfigurationAction();
        return true;
    }
    // Follows the same path as updateStations, except that the caller decides whether the request
    // adds an open configuration action.
    bool enrollStations(const QString &references, bool countsAsOpenAction) override
    {
        ProgramHost *host = program();
        if (!host || !host->requestRelay().isConnected())
            return false;
        // Comes after the connection check, so a refused request leaves no open action behind.
        if (countsAsOpenAction)
            host->requestRelay().addOpenConfigurationAction();
        QPointer<QObject> window = m_window;
        QMetaObject::invokeMethod(
            window,
            [window, references] {
                if (ProgramHost *later = qobject_cast<ProgramHost *>(window))
                    later->requestRelay().enrollStations(references);
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    // Casts afresh on each call. A destroyed window leaves the QPointer null and qobject_cast
    // passes null through, so one null check covers both a missing window and an object of another
    // type.
    ProgramHost *program() const { return qobject_cast<ProgramHost *>(m_window.data()); }

    // Does not own the window; Qt sets it to null when the window is destroyed.
    QPointer<QObject> m_window;
};

/// The station list editor follows the stations the server reports.
WorkAreaWindowCalls stationListCalls()
{
    WorkAreaWindowCalls calls;
    // The callback gets a plain QWidget, so a window of another type is ignored, not misread as a
    // station list.
    calls.stationChanged = [](QWidget *window, const QString &stationRef) {
        if (auto *editor = qobject_cast<CSVEditor *>(window))
            editor->refreshStationRow(stationRef);
    };
    calls.stationRemoved = [](QWidget *window, const QString &stationRef) {
        if (auto *editor = qobject_cast<CSVEditor *>(window))
            editor->clearStationRow(stationRef);
    };
    return calls;
}
} // namespace

// None of the lambdas registered here captures anything, so they stay valid after this call
// returns; what they need arrives as arguments.
void registerListsArea(WorkAreaWindows &workArea)
{
    workArea.setCreator("CSVEditor",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             // The station list cannot work without the program's relay, so a main
                             // window that is no ProgramHost gives no editor at all.
                             auto *host = qobject_cast<ProgramHost *>(from.mainWindow);
                             if (!host)
                                 return nullptr;
                             auto *editor = new CSVEditor(
                                 std::make_unique<ProgramStationListHost>(from.mainWindow));
                             RequestRelay &relay = host->requestRelay();
                             // The editor is the receiver of these connections, so Qt drops them
                             // when it is destroyed, even if the relay lives on. Changed rights
                             // and changed pending actions both lead to updateButtons.
                             QObject::connect(&relay, &RequestRelay::rightsChanged, editor,
                                              &CSVEditor::updateButtons);
                             QObject::connect(&relay, &RequestRelay::pendingActionsChanged, editor,
                                              &CSVEditor::updateButtons);
                             QObject::connect(&relay, &RequestRelay::linkLost, editor,
                                              &CSVEditor::forgetSent);
                             return editor;
                         },
                         nullptr, stationListCalls()});
    WorkAreaWindowCalls ciwCalls;
    ciwCalls.listAnswer = [](QWidget *window, qint16 compression, const QByteArray &list) {
        if (auto *editor = qobject_cast<CIWEditor *>(window))
            editor->responseCIWInfo(compression, list);
    };
    ciwCalls.saveAnswer = [](QWidget *window, const QString &fileName, qint16 status) {
        if (auto *editor = qobject_cast<CIWEditor *>(window))
            editor->responseSaveCiwInfo(fileName, status);
    };
    // Takes the relay and the data store straight from the source, so unlike the station list it
    // needs no cast of the main window.
    workArea.setCreator("CIWEditor", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                          return new CIWEditor(from.relay, from.dataStore);
                                      },
                                      nullptr, ciwCalls});
    dialogcreators::registerCreator(
        KonfexDialog::DefaultTrendSettings,
        [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            // The check runs before the dialog is constructed, so without the right no dialog
            // object ever exists.
            if (!mayChangeTrendSettings(context))
                return nullptr;
            return std::make_unique<DefaultTrendSettings>(&context.host.requestRelay(),
                                                          &context.window);
        });
    dialogcreators::registerCreator(
        KonfexDialog::TrendMetaTags, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayChangeTrendSettings(context))
                return nullptr;
            return std::make_unique<TrendMetaTags>(&context.host.requestRelay(), &context.window);
        });
}

} // namespace konfex
