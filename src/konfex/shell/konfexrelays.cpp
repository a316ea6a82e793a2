// Copyright (c) Vistrel developers
// The main window between the windows and the server: the tree's and the menus' requests
// passed to the request relay; answers passed on to the work area and the tree; the tool
// windows; the dialogs other areas build; the progress steps.
#include "shell/konfex.h"

#include "data/messagekind.h"
#include "shell/event.h"
#include "shell/logging.h"
#include "shell/mainareahandler.h"
#include "shell/serverfiles.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "data/configurationstatus.h"
#include "data/labelconstants.h"
#include "net/delayedcalls.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "workarea/dialogcreators.h"

#include <QDialog>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

/// Runs the dialog of a kind modally; without a creator it writes a debug line.
void runKonfexDialog(Konfex &window, konfex::KonfexDialog kind, const char *slot,
                     QMap<int, QString> stationNames = {})
{
    // The kind alone picks the creator; slot is used for nothing but the debug line, so a wrong
    // slot name changes no behaviour. An empty creator ends the call here without a word to the
    // user.
    const konfex::DialogCreator create = konfex::dialogcreators::creator(kind);
    if (!create) {
        qCDebug(lcKonfexShell) << "not built yet:" << slot;
        return;
    }
    // The window itself fills the first two places of the context; the data store, the window's
    // reference and the compression are read from it at this moment. The station names are moved
    // in, so stationNames must not be read after this. Apart from manageGroups, the callers in
    // this file leave them empty.
    const konfex::DialogContext context{window,
                                        window,
                                        window.dataStore(),
                                        window.widgetRef(),
                                        window.compressie(),
                                        std::move(stationNames)};
    // A creator may hand back null, and then nothing is shown. The dialog is owned here and
    // destroyed when this function returns, so whatever it has to pass on must have left it before
    // exec ends.
    const std::unique_ptr<QDialog> dialog = create(context);
    if (dialog)
        Prompter::instance().exec(*dialog);
}

} // namespace

// Configuration status and small services.

ConfigurationStatus &Konfex::configurationStatus()
{
    // Built on the first call and kept after that. The callbacks below capture this window, so the
    // status object must not outlive it, which the owning member sees to. Code that merely asks
    // for the state should use configurationActionsPending, which builds nothing.
    if (!m_configurationStatus) {
        m_configurationStatus = std::make_unique<ConfigurationStatus>(
            m_dataStore,
            [this](const QString &message) {
                Messagebox(message, konfex::messagekind::information);
            },
            [this](ConfigurationStatus::Progress move) {
                // A Step moves the bar on by one; whatever other move is reported counts as the
                // end, filling the bar and hiding it.
                if (move == ConfigurationStatus::Progress::Step) {
                    stepProgressBar();
                    return;
                }
                progressBar->setValue(progressBar->maximum());
                progressBar->hide();
            });
        // The work area is looked up when tags are reported, not when the sink is set, so a status
        // object built before the work area exists still reaches it later.
        m_configurationStatus->setTagsEnrolledSink([this](int stationNumber) {
            if (m_mainAreaHandler)
                m_mainAreaHandler->stationTagsEnrolled(stationNumber);
        });
    }
    return *m_configurationStatus;
}

// Stays const by not building the status object: while none exists no actions can be pending and
// the answer is false. stationWizard relies on this to decide whether it may start.
bool Konfex::configurationActionsPending() const
{
    return m_configurationStatus && m_configurationStatus->configurationActionsPending();
}

void Konfex::commandSpocStatus(qint16 iCompressie, QByteArray statusList)
{
    // The list is taken in before the relay announces, so that the announcement follows from the
    // new state and not from the one before it.
    configurationStatus().commandSpocStatus(iCompressie, statusList);
    m_relay->announcePendingActions();
}

// What is compared is the area number in the user record, with 0 as the one value that gives true.
// applyRights makes the same comparison before it switches the new station action on.
bool Konfex::userKindIsZero() const
{
    return m_dataStore.user().area() == 0;
}

void Konfex::stepProgressBar()
{
    // The old value is capped at the maximum before one is added. With a maximum of 10, a bar at 3
    // goes to 4 and is shown, while a bar at 9 goes to 10, equals the maximum and is hidden. The
    // last step therefore puts the bar away without a separate end call.
    const int value = qMin(progressBar->value(), progressBar->maximum()) + 1;
    progressBar->setValue(value);
    progressBar->setVisible(value != progressBar->maximum());
}

QString Konfex::tempDir() const
{
    return m_serverFiles->outputFolder();
}

konfex::ServerFiles &Konfex::serverFiles()
{
    return *m_serverFiles;
}

// Sends nothing: it notes kind and name with the requests that the server files object keeps. The
// request itself has to be made elsewhere.
void Konfex::expectServerFile(konfex::ServerFileRequests::Kind kind, const QString &name)
{
    m_serverFiles->requests().expect(kind, name);
}

// The work area hears of this after two turns through the event queue: the one posted here, and
// the one toWorkArea adds inside mainScreenFactory. The reference is captured by value, since the
// caller's string may be gone by the time the first one runs.
void Konfex::showStationWindow(const QString &stationRef, int infoType)
{
    // After the event in hand, as the window asking for it may be closed by it.
    QMetaObject::invokeMethod(
        this, [this, stationRef, infoType] { mainScreenFactory(stationRef, infoType, true); },
        Qt::QueuedConnection);
}

void Konfex::setTempDir(const QString &dir)
{
    // The new folder counts for the running program at once, whatever happens to the ini file. If
    // saving fails, a warning goes to the log, the user is told nothing and the folder stays in
    // use for this session.
    m_serverFiles->setOutputFolder(dir);
    IniFile file(m_iniFile);
    file.setValue(QStringLiteral("TempDir"), dir);
    QString error;
    if (!file.save(&error))
        qCWarning(lcKonfexShell) << "output folder not saved:" << error;
}

// Requests: the relay checks, packs and sends them.

void Konfex::deleteStation(quint16 stationRef)
{
    m_relay->deleteStation(stationRef);
}

void Konfex::CommandUpdateStation(QString toSend)
{
    m_relay->commandUpdateStation(toSend);
}

void Konfex::requestPelgrinParam()
{
    m_relay->requestPelgrinParam();
}

void Konfex::RequestTemplateList()
{
    m_relay->requestTemplateList();
}

void Konfex::exportStationToXML(qint16 stationRef, QString fileName, qint16 iWhatToExport)
{
    // A false answer is told to the user as a missing connection, and no export is then awaited.
    if (!m_relay->exportStationToXml(stationRef, fileName, iWhatToExport)) {
        Messagebox(tr("Export of %1 not sent: there is no connection to the server.").arg(fileName),
                   konfex::messagekind::error);
        return;
    }
    // Reached only after the relay has accepted the request, which is what allows link() to be
    // used here without a null test. The file name is the one that was sent, so the awaited export
    // and the request go by the same name.
    m_serverFiles->awaitStationExport(fileName, m_relay->link()->delayedCalls());
}

// Forwards to the work area: a test may put a receiver of its own in its place.

konfex::WorkAreaForwards *Konfex::mainAreaReceiver() const
{
    // A receiver put in place wins over the real handler. The result may be null when neither is
    // there, so callers have to test it, as toWorkArea does.
    if (m_mainAreaReceiver)
        return m_mainAreaReceiver;
    return m_mainAreaHandler.get();
}

// The one road to the work area for the forwards below. The call is queued on this window, so the
// caller returns before it runs, and Qt drops it if the window is destroyed first. The receiver is
// looked up at delivery, so one that was replaced meanwhile is not called, and without one the
// call lapses quietly. Everything call needs must be captured by value: the caller's variables no
// longer exist by then.
void Konfex::toWorkArea(std::function<void(konfex::WorkAreaForwards &)> call)
{
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            if (konfex::WorkAreaForwards *area = mainAreaReceiver())
                call(*area);
        },
        Qt::QueuedConnection);
}

void Konfex::mainScreenFactory(QString stationRef, int infoType, bool bTonen)
{
    toWorkArea([stationRef, infoType, bTonen](konfex::WorkAreaForwards &area) {
        area.mainScreenFactory(stationRef, infoType, bTonen);
    });
}

// The short form stands for bTonen being false. showStationWindow passes true, openToolWindow
// passes false explicitly.
void Konfex::mainScreenFactory(QString stationRef, int infoType)
{
    mainScreenFactory(stationRef, infoType, false);
}

void Konfex::deleteStationWindows(QString stationRef)
{
    toWorkArea(
        [stationRef](konfex::WorkAreaForwards &area) { area.deleteStationWindows(stationRef); });
}

void Konfex::deleteConfigStationWindows(qint16 iStationRef, QString stationId, QString stationName)
{
    toWorkArea([iStationRef, stationId, stationName](konfex::WorkAreaForwards &area) {
        area.deleteConfigStationWindows(iStationRef, stationId, stationName);
    });
}

// A separate overload that carries the number alone; it reaches the work area's overload with the
// same single parameter and does not fill in an id or a name.
void Konfex::deleteConfigStationWindows(qint16 stationRef)
{
    toWorkArea([stationRef](konfex::WorkAreaForwards &area) {
        area.deleteConfigStationWindows(stationRef);
    });
}

void Konfex::requestRequeryStation(QString stationRef)
{
    toWorkArea(
        [stationRef](konfex::WorkAreaForwards &area) { area.requestRequeryStation(stationRef); });
}

void Konfex::requestAddStation(QString stationRef)
{
    toWorkArea(
        [stationRef](konfex::WorkAreaForwards &area) { area.requestAddStation(stationRef); });
}

void Konfex::responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo)
{
    toWorkArea([icompressie, baCIWInfo](konfex::WorkAreaForwards &area) {
        area.responseCIWInfo(icompressie, baCIWInfo);
    });
}

// Tells two parties: the work area through the queue, the user by a direct call. Though the
// forward comes first in the code, it is delivered when the event loop next runs, so the work area
// may hear of the status after Messagebox has been called.
void Konfex::responseSaveCiwInfo(QString fileName, qint16 iStatus)
{
    toWorkArea([fileName, iStatus](konfex::WorkAreaForwards &area) {
        area.responseSaveCiwInfo(fileName, iStatus);
    });
    enum { InfoKind = 1, ErrorKind = 3 };
    enum : qint16 { Imported = 1, UserError = -1, DatabaseError = -2, MessageError = -3 };
    // The status is 1 for success and -1, -2 or -3 for a named error. The file name is added
    // behind the translated text, so it is no part of what translators see.
    switch (iStatus) {
    case Imported:
        Messagebox(tr("CIW Info imported successfully: ") + fileName, InfoKind);
        return;
    case MessageError:
        Messagebox(tr("Message error importing CIW Info: ") + fileName, ErrorKind);
        return;
    case DatabaseError:
        Messagebox(tr("Database error importing CIW Info: ") + fileName, ErrorKind);
        return;
    case UserError:
        Messagebox(tr("User error importing CIW Info: ") + fileName, ErrorKind);
        return;
    // Takes whatever the server sends beyond the four named values: 0 or 2, for example, is told
    // as a general error and not as a success.
    default:
        Messagebox(tr("General error importing CIW Info: ") + fileName, ErrorKind);
    }
}

void Konfex::responseBlokkeer(qint16 icompressie, QByteArray baCIWInfo)
{
    toWorkArea([icompressie, baCIWInfo](konfex::WorkAreaForwards &area) {
        area.responseBlokkeer(icompressie, baCIWInfo);
    });
}

// Same road and same status values as responseSaveCiwInfo, but the answer carries no file name, so
// the texts have none either. A new status value has to be added in both switches.
void Konfex::responseSaveBlokkeer(qint16 iStatus)
{
    toWorkArea([iStatus](konfex::WorkAreaForwards &area) { area.responseSaveBlokkeer(iStatus); });
    enum { InfoKind = 1, ErrorKind = 3 };
    enum : qint16 { Imported = 1, UserError = -1, DatabaseError = -2, MessageError = -3 };
    switch (iStatus) {
    case Imported:
        Messagebox(tr("Block settings imported successfully"), InfoKind);
        return;
    case MessageError:
        Messagebox(tr("Message error importing Block settings"), ErrorKind);
        return;
    case DatabaseError:
        Messagebox(tr("Database error importing Block settings"), ErrorKind);
        return;
    case UserError:
        Messagebox(tr("User error importing Block settings"), ErrorKind);
        return;
    default:
        Messagebox(tr("General error importing Block settings"), ErrorKind);
    }
}

void Konfex::ResponseTemplateList(qint16 iCompressie, QByteArray templateList)
{
    // The payload goes on as it came, with its compression number beside it; unpacking is left to
    // the receiver. The two must stay together, as the bytes cannot be read without knowing how
    // they were packed.
    toWorkArea([iCompressie, templateList](konfex::WorkAreaForwards &area) {
        area.ResponseTemplateList(iCompressie, templateList);
    });
}

void Konfex::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    toWorkArea([iAction, user, iStatus](konfex::WorkAreaForwards &area) {
        area.ResponseUpdateUser(iAction, user, iStatus);
    });
}

void Konfex::userAdminListSaved(konfex::UserAdminList list)
{
    toWorkArea([list](konfex::WorkAreaForwards &area) { area.userAdminListSaved(list); });
}

void Konfex::responseDgIni(qint16 icompressie, QString dbRef, QByteArray iniData)
{
    toWorkArea([icompressie, dbRef, iniData](konfex::WorkAreaForwards &area) {
        area.responseDgIni(icompressie, dbRef, iniData);
    });
}

void Konfex::stationWizard(int itemCnt, bool bNewStation, QString stationRef)
{
    // The test is made when the wizard is asked for and not again when the queued call runs.
    // Actions that become pending in between do not stop it.
    if (configurationActionsPending()) {
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("There are still configuration actions being processed"),
                                QMessageBox::Ok);
        return;
    }
    toWorkArea([itemCnt, bNewStation, stationRef](konfex::WorkAreaForwards &area) {
        area.stationWizard(itemCnt, bNewStation, stationRef);
    });
}

// Forwards to the configuration tree.

void Konfex::addNewStation(QString station)
{
    // The forwards to the tree post to the tree handler itself, not to this window. If the handler
    // is destroyed before delivery, Qt drops the call, so the raw pointer in the lambda is not
    // used after its object is gone. A null handler means that nothing is posted.
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree, [tree, station] { tree->addStations(station); }, Qt::QueuedConnection);
}

void Konfex::newStation()
{
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree, [tree] { tree->newStation(); }, Qt::QueuedConnection);
}

void Konfex::fillStationAddress(qint16 iCompressie, QByteArray toRecv)
{
    // The byte array is captured by value; Qt shares its data, so this costs no copy of the
    // payload while keeping it alive until the tree has taken it.
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree, [tree, iCompressie, toRecv] { tree->fillStationAddress(iCompressie, toRecv); },
            Qt::QueuedConnection);
}

void Konfex::fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef, QByteArray toRecvPhoto)
{
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree,
            [tree, iCompressie, stationRef, toRecvPhoto] {
                tree->fillStationAddressPhoto(iCompressie, stationRef, toRecvPhoto);
            },
            Qt::QueuedConnection);
}

void Konfex::UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList)
{
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree,
            [tree, iCompressie, stationList] {
                tree->UpsertConfigStationXML(iCompressie, stationList);
            },
            Qt::QueuedConnection);
}

void Konfex::ResponseDeleteStation(quint16 iLokRef, qint16 isGelukt)
{
    // Only configurations of XML mode are deleted through the tree; record mode hears of a
    // deletion through the next station list.
    if (!m_dataStore.xmlMode())
        return;
    // The outcome isGelukt is not looked at here: a refused deletion is passed on just like a
    // successful one, and the tree has to tell them apart.
    konfex::TreeViewHandler *tree = m_treeViewHandler.get();
    if (tree)
        QMetaObject::invokeMethod(
            tree, [tree, iLokRef, isGelukt] { tree->ResponseDeleteConfigStation(iLokRef, isGelukt); },
            Qt::QueuedConnection);
}

// Tool windows: the work area opens (or raises) the window, the tree selects its entry.

void Konfex::openToolWindow(const QString &label)
{
    // One label serves two ends: the work area gets it in the place of a station reference, with
    // info type 0, and the tree finds its entry by it. The texts must therefore agree in both.
    // Opening is posted before selecting, and the work area call does not wait for the tree.
    mainScreenFactory(label, 0, false);
    konfex::TreeViewHandler *tree = treeViewHandler();
    if (tree)
        QMetaObject::invokeMethod(
            tree, [tree, label] { tree->selectItem(label); }, Qt::QueuedConnection);
}

void Konfex::showOverview()
{
    openToolWindow(konfexlabels::windowOverview);
}

void Konfex::showCSVEditor()
{
    openToolWindow(konfexlabels::windowStationList);
}

void Konfex::showCIWEditor()
{
    openToolWindow(konfexlabels::windowCiwEditor);
}

void Konfex::showUserEditor()
{
    openToolWindow(konfexlabels::windowUserEditor);
}

void Konfex::showAutoReportSettings()
{
    openToolWindow(konfexlabels::windowAutoReport);
}

void Konfex::showBlockSettings()
{
    openToolWindow(konfexlabels::windowBlockSettings);
}

// Dialogs of other areas.

void Konfex::requestCommunicatorParam()
{
    // Like the other slots of this group, this runs a modal dialog and returns once that is
    // closed. Nothing is requested from the server at this point, despite the slot's name.
    runKonfexDialog(*this, konfex::KonfexDialog::CommunicatorSettings, "requestCommunicatorParam");
}

void Konfex::requestAlarmHandlerParam()
{
    runKonfexDialog(*this, konfex::KonfexDialog::AlarmHandlerSettings, "requestAlarmHandlerParam");
}

void Konfex::requestLogFile()
{
    runKonfexDialog(*this, konfex::KonfexDialog::LogFiles, "requestLogFile");
}

void Konfex::defaultTrendSettings()
{
    runKonfexDialog(*this, konfex::KonfexDialog::DefaultTrendSettings, "defaultTrendSettings");
}

void Konfex::trendMetaTags()
{
    runKonfexDialog(*this, konfex::KonfexDialog::TrendMetaTags, "trendMetaTags");
}

void Konfex::manageUserTypes()
{
    runKonfexDialog(*this, konfex::KonfexDialog::UserTypes, "manageUserTypes");
}

void Konfex::manageGroups()
{
    // The names keep the keys of the known stations, so the dialog can lead a name back to its
    // station.
    QMap<int, QString> names;
    const QMap<int, konfex::KnownStation> &stations = m_dataStore.knownStations();
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        // Stations without a positive record number are left out: of three stations with record
        // numbers 12, 0 and 7, the dialog gets the first and the last. An empty map is passed on
        // as well, and the dialog opens all the same.
        if (it->recordNumber() > 0)
            names.insert(it.key(), it->name());
    }
    runKonfexDialog(*this, konfex::KonfexDialog::GroupSettings, "manageGroups", std::move(names));
}

void Konfex::userOverview()
{
    runKonfexDialog(*this, konfex::KonfexDialog::UserOverview, "userOverview");
}

void Konfex::importStation()
{
    runKonfexDialog(*this, konfex::KonfexDialog::ImportStation, "importStation");
}

void Konfex::importStations()
{
    runKonfexDialog(*this, konfex::KonfexDialog::ImportStations, "importStations");
}
