// Copyright (c) Vistrel developers
#include "shell/treeviewhandler.h"

#include "shell/labelconstants.h"
#include "shell/logging.h"

#include "data/dbmemory.h"
#include "data/stationrefreshflags.h"

#include <QTreeWidget>

namespace konfex {

namespace {
constexpr int stationRole = Qt::UserRole;
constexpr int stationNumberDigits = 3;
constexpr int shortestLine = 3;
/// The largest payload an answer may unpack to.
constexpr int unpackLimit = 64 * 1024 * 1024;

enum StationAction { Rebuild = 0, Added = 1, Requeried = 2 };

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
        const quint32 announced = (quint32(quint8(payload[0])) << 24)
                                  | (quint32(quint8(payload[1])) << 16)
                                  | (quint32(quint8(payload[2])) << 8) | quint8(payload[3]);
        if (announced > quint32(unpackLimit))
            return {};
    }
    return qUncompress(payload);
}
} // namespace

TreeViewHandler::TreeViewHandler(DBMemory *dataStore, QTreeWidget *tree, QObject *mainWindow,
                                 QWidget *parent)
    : QWidget(parent)
    , m_dataStore(dataStore)
    , m_tree(tree)
    , m_mainWindow(mainWindow)
    , m_groupIcon(QStringLiteral(":/folder"))
    , m_stationIcon(QStringLiteral(":/stationtree"))
    , m_configurationIcon(QStringLiteral(":/configuration"))
{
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
        const QVariant data = item->data(0, stationRole);
        if (data.userType() == QMetaType::Int && data.toInt() == stationRef)
            return item;
    }
    return nullptr;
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
            node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
            node->setText(0, name);
            node->setIcon(0, m_groupIcon);
            node->setData(0, stationRole, konfexlabels::windowInfo);
        }
        parent = node;
    }
    return parent;
}

void TreeViewHandler::ResponseStationList(qint16 iCompressie, qint16 aktie, QByteArray toRecv)
{
    if (!m_dataStore)
        return;
    const QString text = QString::fromLatin1(unpacked(iCompressie, toRecv));
    QString lastRef;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.size() < shortestLine)
            continue;
        StationRecord record;
        if (!record.fromCsvLine(line) || record.recordNumber() <= 0)
            continue;
        lastRef = QString::number(record.recordNumber());
        m_dataStore->removeStation(lastRef);
        m_dataStore->setStation(lastRef, record);
    }
    switch (aktie) {
    case Rebuild:
        buildTreeView();
        break;
    case Added:
        if (!lastRef.isEmpty()) {
            addStations(lastRef);
            if (m_mainWindow)
                QMetaObject::invokeMethod(m_mainWindow, "requestAddStation",
                                          Q_ARG(QString, lastRef));
        }
        break;
    case Requeried:
        if (!lastRef.isEmpty()) {
            delete stationItem(lastRef.toInt());
            addStations(lastRef);
            StationRefreshFlags::instance()->set(lastRef, true);
        }
        break;
    default:
        break;
    }
}

void TreeViewHandler::buildTreeView()
{
    if (!m_dataStore || !m_tree)
        return;
    clearTree();
    QStringList paths;
    const QMap<int, StationRecord> &stations = m_dataStore->stations();
    for (const StationRecord &record : stations) {
        const QString path = groupNames(record.group()).join(QLatin1Char('|'));
        if (!path.isEmpty())
            paths.append(path);
    }
    paths.removeDuplicates();
    paths.sort();
    for (const QString &path : qAsConst(paths))
        ensureGroupPath(path);
    for (auto it = stations.cbegin(); it != stations.cend(); ++it)
        addStations(QString::number(it.key()));
    m_tree->setSortingEnabled(false);
}

void TreeViewHandler::addStations(QString stationRef)
{
    if (!m_dataStore || !m_tree)
        return;
    const StationRecord record = m_dataStore->station(stationRef);
    if (record.name().isEmpty())
        return;
    StationRefreshFlags::instance()->set(stationRef, true);
    QTreeWidgetItem *parent = ensureGroupPath(
        record.group().isEmpty() ? tr("Main") : record.group());
    if (!parent)
        return;
    const int number = record.recordNumber();
    const QString caption = QStringLiteral("%1 ")
                                .arg(number, stationNumberDigits, 10, QLatin1Char('0'))
                            + record.name();
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, caption);
    item->setIcon(0, m_stationIcon);
    item->setData(0, stationRole, number);
    item->setToolTip(0, caption + QStringLiteral(" [%1]").arg(number));
    auto *configuration = new QTreeWidgetItem(item);
    configuration->setText(0, konfexlabels::configurationEntry);
    configuration->setIcon(0, m_configurationIcon);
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

} // namespace konfex
