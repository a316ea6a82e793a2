// Copyright (c) Vistrel developers
// The configuration tree's station commands: pressing an item, the station menu, new, edit,
// delete and export of a station, and the answers that take a deleted station out.
#include "shell/treeviewhandler.h"

#include "data/privileges.h"

#include "data/labelconstants.h"
#include "shell/logging.h"

#include "core/safefilename.h"
#include "data/dbmemory.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace konfex {

namespace {
// Data role the commands read an item's station reference from; the code that fills the items must
// store it under the same role, or presses and menu commands get no usable reference.
constexpr int commandStationRole = Qt::UserRole;
// These three kinds go to the host as the infoType argument of mainScreenFactory, so the host's
// reading of the numbers has to match.
constexpr int kindToolWindow = 7;
constexpr int kindStation = 6;
constexpr int kindConfiguration = 8;

// One entry of the export question. The text is only marked for translation here and goes through
// tr() when the question is asked, which works only while the marked context equals this class's
// qualified name.
struct ExportChoice
{
    const char *text;
    // Single bits for the separate parts: 1, 2 and 4 add up to the 7 of "Export all".
    qint16 code;
};
constexpr ExportChoice exportChoices[] = {{QT_TRANSLATE_NOOP("konfex::TreeViewHandler",
                                                            "Export configuration"),
                                           1},
                                          {QT_TRANSLATE_NOOP("konfex::TreeViewHandler",
                                                            "Export historical data"),
                                           2},
                                          {QT_TRANSLATE_NOOP("konfex::TreeViewHandler",
                                                            "Export actual data"),
                                           4},
                                          {QT_TRANSLATE_NOOP("konfex::TreeViewHandler",
                                                            "Export all"),
                                           7}};
} // namespace

// Without a tree nothing is wired. Without a host the presses and menu requests are still
// connected, but no menu is made, so the action pointers stay null and prepareContextMenu()
// answers false.
void TreeViewHandler::setUpStationCommands()
{
    if (!m_tree)
        return;
    m_tree->setHeaderLabel(tr("Station"));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this,
            &TreeViewHandler::showTreeContextMenu);
    connect(m_tree, &QTreeWidget::itemPressed, this, &TreeViewHandler::showTreeMenu);
    if (!m_host)
        return;
    // The tree owns the menu and the menu owns its actions. When the tree goes, the QPointer turns
    // null while the plain action pointers do not, so test m_contextMenu before touching an
    // action.
    m_contextMenu = new QMenu(m_tree);
    // Takes the address of the member pointer so that one helper can both fill it and connect it.
    // The slots take no argument; the checked flag of triggered() is dropped.
    const auto add = [this](QAction **action, const QString &text, void (TreeViewHandler::*slot)()) {
        *action = m_contextMenu->addAction(text);
        (*action)->setStatusTip(text);
        connect(*action, &QAction::triggered, this, slot);
    };
    add(&m_newStationAction, tr("New station"), &TreeViewHandler::newStation);
    add(&m_deleteStationAction, tr("Delete station"), &TreeViewHandler::deleteStation);
    add(&m_exportStationAction, tr("Export to XML"), &TreeViewHandler::exportStationToXml);
    add(&m_editStationAction, tr("Properties"), &TreeViewHandler::editStation);
    const bool allowed = maySetUpStations();
    for (QAction *action :
         {m_newStationAction, m_deleteStationAction, m_exportStationAction, m_editStationAction})
        action->setEnabled(allowed);
}

// Queued calls run in the order they were posted, once control is back in the event loop. A Direct
// call runs before this returns and so overtakes queued calls posted just before it. With no host
// both kinds do nothing.
void TreeViewHandler::toHost(std::function<void(TreeViewHost &)> call, HostCall when)
{
    if (!m_host)
        return;
    if (when == HostCall::Direct) {
        call(*m_host);
        return;
    }
    // Using the handler as the context object drops a waiting call when the handler is destroyed
    // first. The host is dereferenced only when the call runs, which is why it has to outlive the
    // handler.
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)] { call(*m_host); }, Qt::QueuedConnection);
}

// Also answers false without a data store, so commands that pass this test may use m_dataStore
// without a null check of their own.
bool TreeViewHandler::maySetUpStations() const
{
    if (!m_dataStore || !m_dataStore->hasPrivilege(privilege::stations, privilege::levelWrite))
        return false;
    const UserRecord &user = m_dataStore->user();
    // Area 0 passes whatever the group list holds; any other area needs at least one group. Area 2
    // with an empty list is refused, area 2 with one group is accepted.
    return user.area() == 0 || !user.groupList().isEmpty();
}

bool TreeViewHandler::isStationItem(const QTreeWidgetItem *item) const
{
    if (!item)
        return false;
    const QString caption = item->text(0);
    // These entries are recognised by the caption they show, so a label changed here must change
    // where the items are made as well.
    for (const QString &label :
         {konfexlabels::windowOverview, konfexlabels::windowStationList,
          konfexlabels::windowAutoReport, konfexlabels::windowCiwEditor,
          konfexlabels::windowUserEditor, konfexlabels::windowInfo,
          konfexlabels::windowBlockSettings, konfexlabels::configurationEntry}) {
        if (caption == label)
            return false;
    }
    return !(item->childCount() == 1
             && item->child(0)->text(0) != konfexlabels::configurationEntry);
}

// Turns a press into one queued mainScreenFactory() call. For a station with reference 12,
// pressing its own item sends "12" with kind 6 and show true; pressing the childless entry below
// it sends "12" with kind 8 and show false.
void TreeViewHandler::showTreeMenu(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    QString text = item->data(0, commandStationRole).toString();
    int kind = kindConfiguration;
    bool show = false;
    // The overview is a tool entry too: taken for a station's child, it opened nothing.
    const QString toolLabels[] = {konfexlabels::windowInfo,        konfexlabels::windowCiwEditor,
                                  konfexlabels::windowUserEditor,  konfexlabels::windowStationList,
                                  konfexlabels::windowAutoReport,  konfexlabels::windowBlockSettings,
                                  konfexlabels::windowOverview};
    // Tested before the child count, because a tool entry without children would otherwise fall
    // through to the last branch and send its parent's reference instead of its own label.
    if (std::find(std::begin(toolLabels), std::end(toolLabels), text) != std::end(toolLabels)) {
        kind = kindToolWindow;
    } else if (item->childCount() > 0) {
        kind = kindStation;
        show = true;
    } else {
        // A childless entry stands for its parent, so the parent's reference is sent; at top level
        // there is no parent and the text is empty.
        text = item->parent() ? item->parent()->data(0, commandStationRole).toString() : QString();
    }
    toHost([text, kind, show](TreeViewHost &host) { host.mainScreenFactory(text, kind, show); });
}

// Kept apart from showing the menu, so the state can be set without the blocking exec(). In XML
// mode, on empty tree space or without a menu it returns false and leaves the remembered station
// as it was.
bool TreeViewHandler::prepareContextMenu(QTreeWidgetItem *item)
{
    if (!m_dataStore || m_dataStore->xmlMode() || !item || !m_contextMenu)
        return false;
    const bool station = isStationItem(item);
    // Forgets the station of the previous right-click first, so that a menu opened on a folder or
    // tool entry cannot leave the commands pointing at it.
    m_contextStation.reset();
    if (station)
        m_contextStation = item->data(0, commandStationRole).toInt();
    // Commands that need a station disappear elsewhere, while "New station" stays visible on every
    // item.
    for (QAction *action : {m_deleteStationAction, m_editStationAction, m_exportStationAction})
        action->setVisible(station);
    // Worked out again at each opening, since the rights set when the menu was built may have
    // changed with the user.
    const bool allowed = maySetUpStations();
    for (QAction *action :
         {m_newStationAction, m_deleteStationAction, m_exportStationAction, m_editStationAction})
        action->setEnabled(allowed);
    return true;
}

void TreeViewHandler::showTreeContextMenu(QPoint point)
{
    if (!m_tree || !prepareContextMenu(m_tree->itemAt(point)))
        return;
    // The requested point is in viewport coordinates, as itemAt() expects, so it is mapped from
    // the viewport and not from the tree, whose header would shift it. exec() runs an event loop
    // until the menu closes.
    m_contextMenu->exec(m_tree->viewport()->mapToGlobal(point));
}

void TreeViewHandler::newStation()
{
    // The menu's state can be stale: the right is checked again where the change starts.
    if (!maySetUpStations() || !m_tree)
        return;
    toHost([](TreeViewHost &host) { host.updateProgressBar(0); });
    // Counted now, not when the queued call runs, so the wizard gets the number of top-level
    // entries at the moment of the command, folders and tool entries included.
    const int count = m_tree->topLevelItemCount();
    toHost([count](TreeViewHost &host) { host.stationWizard(count, true, QStringLiteral("0")); });
}

void TreeViewHandler::editStation()
{
    if (!maySetUpStations() || !m_tree)
        return;
    // Works on the tree's selection, not on m_contextStation; with nothing selected it ends before
    // any host call.
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    toHost([](TreeViewHost &host) { host.updateProgressBar(0); });
    const int count = m_tree->topLevelItemCount();
    const QString reference = selected.first()->data(0, commandStationRole).toString();
    toHost([count, reference](TreeViewHost &host) {
        host.stationWizard(count, false, reference);
    });
}

// Looks the reference up in the tree at each call, so a station removed since the menu opened
// yields nullopt. Call it again after anything that runs an event loop.
std::optional<int> TreeViewHandler::contextStation() const
{
    if (!m_contextStation || !stationItem(*m_contextStation))
        return std::nullopt;
    return m_contextStation;
}

// Only asks for the deletion. The item and the record stay until the answer arrives in
// ResponseDeleteStation(), so a refused request leaves the tree unchanged.
void TreeViewHandler::deleteStation()
{
    if (!maySetUpStations() || !contextStation())
        return;
    // Refused while configuration actions are pending; the question goes to the host directly
    // because the answer is needed before going on.
    if (m_host && m_host->configurationActionsPending()) {
        QMyMessageBox::critical(m_tree, tr("Konfex"),
                                tr("There are still configuration actions being processed"));
        return;
    }
    if (QMyMessageBox::warning(m_tree, tr("Konfex"), tr("Do you want to remove this station?"),
                               QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // The box ran an event loop: the station may have gone meanwhile.
    const std::optional<int> station = contextStation();
    if (!station)
        return;
    const QVariant data = *station;
    if (m_dataStore->xmlMode()) {
        const int id = m_dataStore->configStation(data.toInt()).id();
        if (id <= 0)
            return;
        toHost([](TreeViewHost &host) { host.updateProgressBar(0); });
        toHost([id](TreeViewHost &host) { host.deleteStation(quint16(id)); });
        toHost([id](TreeViewHost &host) { host.deleteConfigStationWindows(qint16(id)); },
               HostCall::Direct);
        return;
    }
    const QString reference = data.toString();
    // An unknown station has nothing to delete; the empty record's number 0 must not go out.
    if (!m_dataStore->hasStation(reference))
        return;
    const StationRecord record = m_dataStore->station(reference);
    toHost([](TreeViewHost &host) { host.updateProgressBar(0); });
    // The request carries the record number, while the windows are found by the station reference;
    // the two are not interchangeable here.
    const auto number = quint16(record.recordNumber());
    toHost([number](TreeViewHost &host) { host.deleteStation(number); });
    // Direct, so the windows are dealt with before the two queued calls above reach the host.
    toHost([reference](TreeViewHost &host) { host.deleteStationWindows(reference); },
           HostCall::Direct);
}

void TreeViewHandler::exportStationToXml()
{
    if (!maySetUpStations() || !contextStation())
        return;
    QStringList items;
    for (const ExportChoice &choice : exportChoices)
        items << tr(choice.text);
    QString chosen = items.first();
    if (!Prompter::instance().item(m_tree, tr("Export station to XML"), tr("Export:"), items,
                                   &chosen)
        || chosen.isEmpty())
        return;
    // The list was filled in the order of exportChoices, so the position of the answer is also its
    // index there: the third text, "Export actual data", gives index 2 and code 4. A text outside
    // the list gives -1 and must not index the array.
    const int index = items.indexOf(chosen);
    if (index < 0)
        return;
    // The question ran an event loop: the station may have gone meanwhile.
    const std::optional<int> context = contextStation();
    if (!context)
        return;
    const QString reference = QString::number(*context);
    const StationRecord record = m_dataStore->station(reference);
    // Number "12" and name "North" make "12_North.ZIP"; without a number it is just "North.ZIP".
    QString name = record.shownNumber();
    if (!name.isEmpty())
        name += QLatin1Char('_');
    name += record.name() + QLatin1String(".ZIP");
    // The server echoes the name and the main window writes a file by it.
    name = safeBaseName(name);
    if (name.isEmpty())
        return;
    const auto station = qint16(reference.toInt());
    const auto code = qint16(exportChoices[index].code);
    toHost([station, name, code](TreeViewHost &host) {
        host.exportStationToXml(station, name, code);
    });
}

void TreeViewHandler::requestStationTags(int reference)
{
    toHost([reference](TreeViewHost &host) { host.requestStationTags(quint16(reference)); });
}

// Acts only on result 1. A repeated answer finds no record or item any more and ends without a
// second host call.
void TreeViewHandler::ResponseDeleteStation(quint16 stationRef, qint16 isGelukt)
{
    if (!m_dataStore)
        return;
    if (m_dataStore->xmlMode()) {
        ResponseDeleteConfigStation(stationRef, isGelukt);
        return;
    }
    if (isGelukt != 1 || !m_host)
        return;
    const QString reference = QString::number(stationRef);
    const StationRecord record = m_dataStore->station(reference);
    if (record.name().isEmpty())
        return;
    QTreeWidgetItem *item = stationItem(stationRef);
    if (!item)
        return;
    // The item goes first and the record after it; the host is told last, when neither the tree
    // nor the store holds the station any longer.
    removeStationItem(item);
    m_dataStore->removeStation(reference);
    toHost([reference](TreeViewHost &host) { host.deleteStationWindows(reference); },
           HostCall::Direct);
}

// The counterpart for XML mode, where the reference is the configuration's database id; reached
// through ResponseDeleteStation() or by name.
void TreeViewHandler::ResponseDeleteConfigStation(quint16 iLokRef, qint16 isGelukt)
{
    if (isGelukt != 1 || !m_dataStore)
        return;
    const StationConfiguration &configuration = m_dataStore->configStation(iLokRef);
    if (configuration.name().isEmpty())
        return;
    QTreeWidgetItem *item = stationItem(iLokRef);
    if (!item)
        return;
    removeStationItem(item);
    m_dataStore->removeConfigStation(iLokRef);
    toHost([iLokRef](TreeViewHost &host) { host.deleteConfigStationWindows(qint16(iLokRef)); },
           HostCall::Direct);
}

// Unlike the two answers above, it accepts any positive status and hands the host the
// configuration's id text and name too.
void TreeViewHandler::DeleteConfigStation(quint16 iStation, qint16 iStatus)
{
    if (iStatus <= 0 || !m_dataStore)
        return;
    const StationConfiguration &configuration = m_dataStore->configStation(iStation);
    if (configuration.name().isEmpty())
        return;
    QTreeWidgetItem *item = stationItem(iStation);
    if (!item)
        return;
    // The SCADA id is preferred and the station id stands in when it is empty.
    const std::string &id =
        configuration.scadaId().empty() ? configuration.stationId() : configuration.scadaId();
    const QString name = configuration.name();
    removeStationItem(item);
    const QString stationId = QString::fromLatin1(id.data(), int(id.size()));
    toHost(
        [iStation, stationId, name](TreeViewHost &host) {
            host.deleteConfigStationWindows(qint16(iStation), stationId, name);
        },
        HostCall::Direct);
    // Erased last, after the id and name were copied and the direct host call has returned.
    m_dataStore->eraseConfigStation(iStation);
}

void TreeViewHandler::fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                              QByteArray toRecvPhoto)
{
    if (!m_dataStore || stationRef <= 0)
        return;
    const QString reference = QString::number(stationRef);
    // Without this test setStation() below would be given a record for a station the store does
    // not know.
    if (!m_dataStore->hasStation(reference))
        return;
    bool ok = true;
    const QByteArray photo = wire::unpackPayload(iCompressie, toRecvPhoto,
                                                 wire::defaultUncompressLimit, &ok);
    // A payload that does not unpack leaves the stored photo as it was.
    if (!ok) {
        qCWarning(lcKonfexShell) << "photo of station" << stationRef << "does not unpack";
        return;
    }
    // The record is a copy, so the new photo takes effect only once it is written back with
    // setStation().
    StationRecord record = m_dataStore->station(reference);
    record.setPhoto(photo);
    m_dataStore->setStation(reference, record);
}

void TreeViewHandler::commandSpocStatus(qint16 iCompressie, QByteArray statusList)
{
    // The payload is passed on still packed, along with its compression code. Capturing by value
    // keeps the bytes alive until the queued call runs.
    toHost([iCompressie, statusList](TreeViewHost &host) {
        host.commandSpocStatus(iCompressie, statusList);
    });
}

void TreeViewHandler::ResponseTemplateList(qint16 iCompressie, QByteArray templateList)
{
    toHost([iCompressie, templateList](TreeViewHost &host) {
        host.templateList(iCompressie, templateList);
    });
}

} // namespace konfex
