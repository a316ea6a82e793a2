// Copyright (c) Vistrel developers
#include "shell/treeviewhandler.h"

#include "data/privileges.h"

#include "data/labelconstants.h"
#include "shell/logging.h"

#include "data/dbmemory.h"
#include "data/knownstation.h"
#include "data/stationrefreshflags.h"
#include "records/stationxml.h"

#include <QTreeWidget>

#include <algorithm>
#include <array>

#include <vector>

namespace konfex {

namespace {
constexpr int stationRole = Qt::UserRole;
// What an item is: the user data alone cannot tell a station from the "Configuration" entry,
// whose kind number is an integer too.
constexpr int itemKindRole = Qt::UserRole + 1;
// A station's place among its folder's stations: its record number, or its place in the list.
constexpr int stationRankRole = Qt::UserRole + 2;
enum class TreeItemKind { Group = 1, Station, Tool, Child };
constexpr int shortestLine = 3;
constexpr int configurationKind = 8;
constexpr int addressFields = 4;
/// The largest payload an answer may unpack to.
constexpr int unpackLimit = 64 * 1024 * 1024;

enum StationAction { Rebuild = 0, Added = 1, Requeried = 2 };

/// A tool entry: its label, icon and the privilege that enables it (0: always enabled).
struct ToolEntry
{
    const QString &label;
    const char *icon;
    int privilege;
    /// The write right is needed rather than any right.
    bool needsWrite;
};

/// The six entries above the stations, in the tree's order.
const std::array<ToolEntry, 6> &toolEntries()
{
    constexpr int anyRight = 0;
    static const std::array<ToolEntry, 6> entries{{
        {konfexlabels::windowOverview, ":/stationoverview", anyRight, false},
        {konfexlabels::windowStationList, ":/csveditor", privilege::stationList, false},
        {konfexlabels::windowAutoReport, ":/automaticreportsettings", privilege::autoReport, false},
        {konfexlabels::windowCiwEditor, ":/ciweditor", privilege::ciw, false},
        {konfexlabels::windowBlockSettings, ":/trendsettings", privilege::blockSettings, false},
        {konfexlabels::windowUserEditor, ":/usersettings", privilege::userSettings, true},
    }};
    return entries;
}

/// The names of a group path without the empty ones, so "A||B" and "A|B" are one path.
QStringList groupNames(const QString &path)
{
    return path.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QByteArray unpacked(qint16 compression, const QByteArray &payload)
{
    if (compression == 0)
        return payload;
    if (payload.size() >= 4) {
        const quint32 announced = (quint32(quint8(payload[0])) << 24) |
                                  (quint32(quint8(payload[1])) << 16) |
                                  (quint32(quint8(payload[2])) << 8) | quint8(payload[3]);
        if (announced > quint32(unpackLimit))
            return {};
    }
    return qUncompress(payload);
}

QString decodedText(qint16 compression, const QByteArray &payload)
{
    return QString::fromLatin1(unpacked(compression, payload));
}

TreeItemKind kindOf(const QTreeWidgetItem *item)
{
    return TreeItemKind(item->data(0, itemKindRole).toInt());
}

/// Configurations of an XML station document in document order; false when it does not read.
bool readConfigurations(qint16 compression, const QByteArray &payload,
                        std::vector<StationConfiguration> *configurations)
{
    const QString text = decodedText(compression, payload);
    if (text.isEmpty())
        return true;
    QString error;
    if (records::stationsFromXml(*configurations, text, &error))
        return true;
    qCWarning(lcKonfexShell) << "station configurations not read:" << error;
    return false;
}

/// The group path of a folder: the captions from the top down; empty for anything else.
QString folderPath(const QTreeWidgetItem *folder)
{
    if (!folder || kindOf(folder) != TreeItemKind::Group)
        return {};
    QStringList path;
    for (const QTreeWidgetItem *up = folder; up; up = up->parent())
        path.prepend(up->text(0));
    return path.join(QLatin1Char('|'));
}

QString configurationNumber(const StationConfiguration &configuration)
{
    const std::string &number =
        configuration.scadaId().empty() ? configuration.stationId() : configuration.scadaId();
    return QString::fromStdString(number);
}
} // namespace

TreeViewHandler::TreeViewHandler(DBMemory *dataStore, QTreeWidget *tree, TreeViewHost *host,
                                 QWidget *parent)
    : QWidget(parent)
    , m_dataStore(dataStore)
    , m_tree(tree)
    , m_host(host)
    , m_groupIcon(QStringLiteral(":/folder"))
    , m_stationIcon(QStringLiteral(":/stationtree"))
    , m_configurationIcon(QStringLiteral(":/configuration"))
{
    for (const ToolEntry &entry : toolEntries())
        m_toolIcons.append(QIcon(QString::fromLatin1(entry.icon)));
    if (m_tree)
        m_tree->setHeaderLabel(tr("Station"));
    setUpStationCommands();
}

TreeViewHandler::~TreeViewHandler() = default;

void TreeViewHandler::clearTree()
{
    if (m_tree)
        m_tree->clear();
    m_groups.clear();
}

QTreeWidgetItem *TreeViewHandler::groupItem(const QString &path) const
{
    return m_groups.value(groupNames(path).join(QLatin1Char('|')));
}

QTreeWidgetItem *TreeViewHandler::stationItem(int stationRef) const
{
    if (!m_tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (kindOf(item) == TreeItemKind::Station &&
            item->data(0, stationRole).toInt() == stationRef)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem *TreeViewHandler::toolItem(const QString &label) const
{
    if (!m_tree)
        return nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (kindOf(item) == TreeItemKind::Tool && item->text(0) == label)
            return item;
    }
    return nullptr;
}

bool TreeViewHandler::lacksRight(int privilege) const
{
    return m_host && m_dataStore &&
           m_dataStore->hasPrivilege(privilege, konfex::privilege::levelNone);
}

QString TreeViewHandler::itemKey(const QTreeWidgetItem *item) const
{
    switch (kindOf(item)) {
    case TreeItemKind::Group:
        return QLatin1String("group:") + folderPath(item);
    case TreeItemKind::Station:
        return QLatin1String("station:") + item->data(0, stationRole).toString();
    case TreeItemKind::Child:
        return item->parent()
                   ? QLatin1String("child:") + item->parent()->data(0, stationRole).toString() +
                         QLatin1Char(':') + item->text(0)
                   : QString();
    case TreeItemKind::Tool:
        return QLatin1String("tool:") + item->text(0);
    }
    return {};
}

TreeViewHandler::ViewState TreeViewHandler::viewState() const
{
    ViewState state;
    if (!m_tree)
        return state;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        if (item->isExpanded())
            state.expanded.insert(itemKey(item));
        if (item->isSelected())
            state.selected.insert(itemKey(item));
    }
    if (const QTreeWidgetItem *current = m_tree->currentItem())
        state.current = itemKey(current);
    return state;
}

void TreeViewHandler::restoreViewState(const ViewState &state)
{
    if (!m_tree ||
        (state.expanded.isEmpty() && state.selected.isEmpty() && state.current.isEmpty()))
        return;
    m_tree->clearSelection();
    QTreeWidgetItem *current = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        const QString key = itemKey(item);
        if (state.expanded.contains(key) && !item->isExpanded())
            item->setExpanded(true);
        if (key == state.current)
            current = item;
        if (state.selected.contains(key))
            item->setSelected(true);
    }
    if (current)
        m_tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

void TreeViewHandler::releaseSelection(const QTreeWidgetItem *item)
{
    if (!m_tree || !item)
        return;
    const auto within = [item](const QTreeWidgetItem *candidate) {
        for (; candidate; candidate = candidate->parent()) {
            if (candidate == item)
                return true;
        }
        return false;
    };
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (within(m_tree->currentItem()) || std::any_of(selected.cbegin(), selected.cend(), within))
        m_tree->selectionModel()->clear();
}

QTreeWidgetItem *TreeViewHandler::ensureGroupPath(const QString &path)
{
    if (!m_tree)
        return nullptr;
    QString built;
    QTreeWidgetItem *parent = nullptr;
    for (const QString &name : groupNames(path)) {
        built = built.isEmpty() ? name : built + QLatin1Char('|') + name;
        QTreeWidgetItem *&node = m_groups[built];
        if (!node) {
            node = new QTreeWidgetItem;
            node->setText(0, name);
            node->setIcon(0, m_groupIcon);
            node->setData(0, stationRole, konfexlabels::windowInfo);
            node->setData(0, itemKindRole, int(TreeItemKind::Group));
            // In name order among the folders, which stand above the tool entries and above
            // the stations of their parent: wherever and whenever a folder is made, it lands
            // where a fresh build puts it.
            const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
            int index = 0;
            for (; index < count; ++index) {
                const QTreeWidgetItem *sibling =
                    parent ? parent->child(index) : m_tree->topLevelItem(index);
                if (kindOf(sibling) != TreeItemKind::Group || sibling->text(0) > name)
                    break;
            }
            if (parent)
                parent->insertChild(index, node);
            else
                m_tree->insertTopLevelItem(index, node);
        }
        parent = node;
    }
    return parent;
}

void TreeViewHandler::pruneEmptyGroups(const QString &path)
{
    QStringList names = groupNames(path);
    while (!names.isEmpty()) {
        const QString key = names.join(QLatin1Char('|'));
        QTreeWidgetItem *node = m_groups.value(key);
        if (node && node->childCount() == 0) {
            m_groups.remove(key);
            releaseSelection(node);
            delete node;
        }
        names.removeLast();
    }
}

void TreeViewHandler::startTree(QStringList paths)
{
    clearTree();
    paths.removeDuplicates();
    paths.sort();
    for (const QString &path : qAsConst(paths))
        ensureGroupPath(path);
    addToolEntries();
}

void TreeViewHandler::addToolEntries()
{
    constexpr int anyRight = 0;
    const auto &entries = toolEntries();
    QList<QTreeWidgetItem *> items;
    for (const ToolEntry &entry : entries) {
        auto *item = new QTreeWidgetItem;
        items.append(item);
        item->setText(0, entry.label);
        item->setIcon(0, m_toolIcons.at(items.size() - 1));
        item->setData(0, stationRole, entry.label);
        item->setData(0, itemKindRole, int(TreeItemKind::Tool));
        bool disabled = false;
        if (entry.privilege != anyRight && m_host && m_dataStore) {
            disabled = entry.needsWrite
                           ? !m_dataStore->hasPrivilege(entry.privilege, privilege::levelWrite)
                           : lacksRight(entry.privilege);
        }
        item->setDisabled(disabled);
    }
    m_tree->addTopLevelItems(items);
}

void TreeViewHandler::ResponseStationList(qint16 iCompressie, qint16 aktie, QByteArray toRecv)
{
    if (!m_dataStore)
        return;
    const QString text = decodedText(iCompressie, toRecv);
    QString lastRef;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.size() < shortestLine)
            continue;
        StationRecord record;
        if (!record.fromCsvLine(line) || record.recordNumber() <= 0)
            continue;
        lastRef = QString::number(record.recordNumber());
        // Replaces a station of that number whole.
        m_dataStore->setStation(lastRef, record);
    }
    switch (aktie) {
    case Rebuild:
        buildTreeView();
        break;
    case Added:
        // Without a stored station there is nothing to add and nothing to tell.
        if (lastRef.isEmpty())
            break;
        addStations(lastRef);
        toHost([lastRef](TreeViewHost &host) { host.requestAddStation(lastRef); },
               HostCall::Direct);
        break;
    case Requeried:
        if (lastRef.isEmpty())
            break;
        editTreeView(lastRef);
        toHost([lastRef](TreeViewHost &host) { host.requestRequeryStation(lastRef); },
               HostCall::Direct);
        toHost([lastRef](TreeViewHost &host) {
            host.requestStationTags(quint16(lastRef.toUInt()));
        });
        StationRefreshFlags::instance()->set(lastRef, true);
        break;
    default:
        break;
    }
}

void TreeViewHandler::buildTreeView()
{
    if (!m_dataStore || !m_tree)
        return;
    // A list sent again after the log-on (a group change) leaves the user where he was.
    const ViewState state = viewState();
    QStringList paths;
    const QMap<int, StationRecord> &stations = m_dataStore->stations();
    for (const StationRecord &record : stations) {
        const QString &group = record.group();
        // A path without empty names is its own normal form: most are, and need no split.
        const bool normal = !group.isEmpty() && !group.startsWith(QLatin1Char('|')) &&
                            !group.endsWith(QLatin1Char('|')) &&
                            !group.contains(QLatin1String("||"));
        const QString path = normal ? group : groupNames(group).join(QLatin1Char('|'));
        if (!path.isEmpty())
            paths.append(path);
    }
    startTree(paths);
    // Each group takes its stations in one insertion: the model signals once per group.
    QHash<QTreeWidgetItem *, QList<QTreeWidgetItem *>> byGroup;
    const std::unique_ptr<QTreeWidgetItem> configuration = configurationPrototype();
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        const StationRecord &record = it.value();
        if (record.name().isEmpty())
            continue;
        StationRefreshFlags::instance()->set(QString::number(it.key()), true);
        if (QTreeWidgetItem *group = stationParent(record.group()))
            byGroup[group].append(newStationItem(record.recordNumber(), record.recordNumber(),
                                                 record.shownNumber(), record.name(),
                                                 configuration.get()));
    }
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
        it.key()->addChildren(it.value());
    m_tree->setSortingEnabled(false);
    restoreViewState(state);
}

QTreeWidgetItem *TreeViewHandler::placeStationItem(const QString &group, int ref, int rank,
                                                   const QString &number, const QString &name)
{
    QTreeWidgetItem *parent = stationParent(group);
    if (!parent)
        return nullptr;
    QTreeWidgetItem *item = stationItem(ref);
    if (!item) {
        item = newStationItem(ref, rank, number, name);
        parent->insertChild(stationIndex(parent, rank), item);
        return item;
    }
    // Sent again after a save: the item stays where it is, open or closed, selected or not.
    labelStationItem(item, ref, number, name);
    if (item->parent() == parent)
        return item;

    // A new group: the item moves, and what was open or selected in it goes along.
    const ViewState state = viewState();
    const QTreeWidgetItem *current = m_tree->currentItem();
    const bool followed = current && (current == item || current->parent() == item);
    releaseSelection(item);
    QTreeWidgetItem *oldParent = item->parent();
    const QString oldPath = folderPath(oldParent);
    if (oldParent)
        oldParent->removeChild(item);
    else
        m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(item));
    parent->insertChild(stationIndex(parent, item->data(0, stationRankRole).toInt()), item);
    pruneEmptyGroups(oldPath);
    restoreViewState(state);
    // The user keeps seeing the station he works on in its new folder.
    if (followed) {
        for (QTreeWidgetItem *up = parent; up; up = up->parent())
            up->setExpanded(true);
        m_tree->scrollToItem(m_tree->currentItem());
    }
    return item;
}

int TreeViewHandler::stationIndex(const QTreeWidgetItem *parent, int rank)
{
    const int count = parent->childCount();
    for (int index = 0; index < count; ++index) {
        const QTreeWidgetItem *sibling = parent->child(index);
        if (kindOf(sibling) == TreeItemKind::Station &&
            sibling->data(0, stationRankRole).toInt() > rank)
            return index;
    }
    return count;
}

int TreeViewHandler::configurationRank(int stationRef)
{
    const auto known = m_configurationRanks.constFind(stationRef);
    if (known != m_configurationRanks.constEnd())
        return *known;
    // A configuration the last full list did not hold comes after those it did.
    const int rank = m_configurationRanks.size();
    m_configurationRanks.insert(stationRef, rank);
    return rank;
}

QTreeWidgetItem *TreeViewHandler::stationParent(const QString &group)
{
    // Most stations name a folder that exists already, as it was written.
    if (QTreeWidgetItem *known = m_groups.value(group))
        return known;
    // A station without a group goes into a "Main" folder, made when missing, after a rebuild
    // as after a requery, rather than under whatever item happens to come first.
    return ensureGroupPath(groupNames(group).isEmpty() ? tr("Main") : group);
}

QTreeWidgetItem *TreeViewHandler::newStationItem(int ref, int rank, const QString &number,
                                                 const QString &name,
                                                 const QTreeWidgetItem *configuration)
{
    // Filled before it joins the tree: each change to an item in the tree is a model signal.
    auto *item = new QTreeWidgetItem;
    labelStationItem(item, ref, number, name);
    item->setIcon(0, m_stationIcon);
    item->setData(0, stationRole, ref);
    item->setData(0, itemKindRole, int(TreeItemKind::Station));
    item->setData(0, stationRankRole, rank);
    addFixedChildren(item, configuration);
    return item;
}

void TreeViewHandler::labelStationItem(QTreeWidgetItem *item, int ref, const QString &number,
                                       const QString &name) const
{
    const QString caption = KnownStation::caption(number, name);
    const QString refText = QString::number(ref);
    QString tip;
    tip.reserve(caption.size() + refText.size() + 3);
    tip.append(caption).append(QLatin1String(" [")).append(refText).append(QLatin1Char(']'));
    if (item->text(0) != caption)
        item->setText(0, caption);
    if (item->toolTip(0) != tip)
        item->setToolTip(0, tip);
}

std::unique_ptr<QTreeWidgetItem> TreeViewHandler::configurationPrototype() const
{
    auto configuration = std::make_unique<QTreeWidgetItem>();
    configuration->setText(0, konfexlabels::configurationEntry);
    configuration->setIcon(0, m_configurationIcon);
    configuration->setData(0, stationRole, configurationKind);
    configuration->setData(0, itemKindRole, int(TreeItemKind::Child));
    configuration->setDisabled(lacksRight(privilege::tags));
    return configuration;
}

void TreeViewHandler::addFixedChildren(QTreeWidgetItem *station, const QTreeWidgetItem *prototype)
{
    if (!prototype) {
        addFixedChildren(station, configurationPrototype().get());
        return;
    }
    // A copy shares the prototype's texts and data: setting them on each of thousands of items
    // cost more than the rest of the tree. The copy does not carry the explicit disabling.
    auto *configuration = new QTreeWidgetItem(*prototype);
    station->addChild(configuration);
    if (prototype->isDisabled())
        configuration->setDisabled(true);
}

void TreeViewHandler::addStations(QString stationRef)
{
    if (!m_dataStore || !m_tree)
        return;
    const StationRecord record = m_dataStore->station(stationRef);
    if (record.name().isEmpty())
        return;
    StationRefreshFlags::instance()->set(stationRef, true);
    placeStationItem(record.group(), record.recordNumber(), record.recordNumber(),
                     record.shownNumber(), record.name());
}

void TreeViewHandler::removeStationItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString path = folderPath(item->parent());
    // Gone with its station: the selection does not jump to a station the work area does not
    // show.
    releaseSelection(item);
    delete item;
    pruneEmptyGroups(path);
}

void TreeViewHandler::editTreeView(QString stationRef)
{
    if (!m_dataStore || !m_tree || !m_dataStore->hasStation(stationRef))
        return;
    // Found by its reference: a renamed or renumbered station leaves no stale item behind.
    if (m_dataStore->station(stationRef).name().isEmpty())
        removeStationItem(stationItem(stationRef.toInt()));
    else
        addStations(stationRef);
}

void TreeViewHandler::selectItem(QString text)
{
    if (!m_tree)
        return;
    m_tree->clearSelection();
    const QList<QTreeWidgetItem *> found =
        m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty())
        found.first()->setSelected(true);
}

void TreeViewHandler::fillStationAddress(qint16 iCompressie, QByteArray toRecv)
{
    if (!m_dataStore)
        return;
    enum Field { Reference, Street, ZipCode, City };
    const QString text = decodedText(iCompressie, toRecv);
    for (const QString &line : text.split(QLatin1Char(';'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        const QString ref = fields.value(Reference).trimmed();
        if (fields.size() < addressFields || ref.isEmpty() || !m_dataStore->hasStation(ref))
            continue;
        StationRecord record = m_dataStore->station(ref);
        record.setStreet(fields.at(Street).trimmed());
        record.setZipCode(fields.at(ZipCode).trimmed());
        record.setCity(fields.at(City).trimmed());
        m_dataStore->setStation(ref, record);
    }
}

void TreeViewHandler::ResponseStationListXML(qint16 iOneOrAll, qint16 iCompressie,
                                             QByteArray stationList)
{
    Q_UNUSED(iOneOrAll)
    if (!m_dataStore || !m_tree)
        return;
    std::vector<StationConfiguration> configurations;
    // A list that does not read leaves the tree as it was rather than showing it empty.
    if (!readConfigurations(iCompressie, stationList, &configurations))
        return;
    const ViewState state = viewState();
    QList<int> refs;
    QStringList paths;
    m_configurationRanks.clear();
    for (const StationConfiguration &configuration : configurations) {
        m_dataStore->setConfigStation(configuration.id(), configuration);
        refs.append(configuration.id());
        configurationRank(configuration.id());
        const QString path = groupNames(configuration.groupName()).join(QLatin1Char('|'));
        if (!path.isEmpty())
            paths.append(path);
    }
    startTree(paths);
    for (const int ref : qAsConst(refs))
        addConfigStation(ref);
    m_tree->setSortingEnabled(false);
    restoreViewState(state);
}

void TreeViewHandler::UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList)
{
    if (!m_dataStore || !m_tree)
        return;
    std::vector<StationConfiguration> configurations;
    if (!readConfigurations(iCompressie, stationList, &configurations))
        return;
    for (const StationConfiguration &configuration : configurations) {
        const int ref = configuration.id();
        m_dataStore->setConfigStation(ref, configuration);
        // A configuration without a name has no item.
        if (configuration.name().isEmpty())
            removeStationItem(stationItem(ref));
        else
            addConfigStation(ref);
        toHost([ref](TreeViewHost &host) { host.requestRequeryStation(QString::number(ref)); },
               HostCall::Direct);
    }
}

void TreeViewHandler::addConfigStation(int stationRef)
{
    if (!m_dataStore || !m_tree)
        return;
    const StationConfiguration &configuration = m_dataStore->configStation(stationRef);
    if (configuration.name().isEmpty())
        return;
    StationRefreshFlags::instance()->set(QString::number(stationRef), true);
    placeStationItem(configuration.groupName(), stationRef, configurationRank(stationRef),
                     configurationNumber(configuration), configuration.name());
}

} // namespace konfex
