// Copyright (c) Vistrel developers
// The station tree: clicks, the status buttons, the search box, programmatic selection and the
// picture items of groups.
#include "stations/smarttreeview.h"

#include "data/dbmemory.h"
#include "stations/stationpicture.h"
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"
#include "ui_smarttreeview.h"

#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace {

constexpr double latitudeLimit = 90.0;
constexpr double longitudeLimit = 180.0;
constexpr int pictureLineParts = 3;

/// The item and everything below it, breadth first.
QVector<QTreeWidgetItem *> subtree(QTreeWidgetItem *item)
{
    QVector<QTreeWidgetItem *> items{item};
    for (int i = 0; i < items.size(); ++i) {
        for (int child = 0; child < items.at(i)->childCount(); ++child)
            items.append(items.at(i)->child(child));
    }
    return items;
}

} // namespace

QString SmartTreeView::trendRefusal()
{
    return tr("You have no right to open the trends of this station.");
}

QString SmartTreeView::reportRefusal()
{
    return tr("You have no right to open the reports of this station.");
}

bool SmartTreeView::validCoordinates(double latitude, double longitude)
{
    return latitude != 0.0 && longitude != 0.0 && latitude >= -latitudeLimit &&
           latitude <= latitudeLimit && longitude >= -longitudeLimit && longitude <= longitudeLimit;
}

int SmartTreeView::currentStationNumber() const
{
    const int station = stationOf(m_ui->treeWidget->currentItem());
    return station >= 1 ? station : 0;
}

QString SmartTreeView::statusPictureName(int station) const
{
    if (station < 1 || !m_store)
        return {};
    const StationEntry &entry = m_store->station(QString::number(station));
    for (const QString &text : entry.firstList()) {
        const StationPicture picture = StationPicture::fromEntry(text, entry.numberValue());
        if (picture.isValid())
            return picture.key;
    }
    return {};
}

void SmartTreeView::itemClicked(QTreeWidgetItem *item, int iColumn)
{
    Q_UNUSED(iColumn)
    if (!item)
        return;
    const int station = stationOf(item);
    if (station >= 1) {
        // The map takes 16-bit station numbers.
        callMainWindow("pinPointStation", Q_ARG(qint16, qint16(station)));
        callMainWindow("updateStationInfo", Q_ARG(QString, QString::number(station)));
        return;
    }
    if (!m_store)
        return;

    bool found = false;
    double lowestLatitude = 0;
    double highestLatitude = 0;
    double lowestLongitude = 0;
    double highestLongitude = 0;
    for (const QTreeWidgetItem *visited : subtree(item)) {
        const int number = stationOf(visited);
        if (number < 1)
            continue;
        const StationEntry &entry = m_store->station(QString::number(number));
        if (entry.numberValue() != number || !validCoordinates(entry.latitude(), entry.longitude()))
            continue;
        if (!found) {
            found = true;
            lowestLatitude = highestLatitude = entry.latitude();
            lowestLongitude = highestLongitude = entry.longitude();
            continue;
        }
        lowestLatitude = qMin(lowestLatitude, entry.latitude());
        highestLatitude = qMax(highestLatitude, entry.latitude());
        lowestLongitude = qMin(lowestLongitude, entry.longitude());
        highestLongitude = qMax(highestLongitude, entry.longitude());
    }
    if (!validCoordinates(highestLatitude, lowestLongitude) ||
        !validCoordinates(lowestLatitude, highestLongitude))
        return;
    callMainWindow("ensureMapVisible", Q_ARG(qreal, lowestLatitude), Q_ARG(qreal, lowestLongitude),
                   Q_ARG(qreal, highestLatitude), Q_ARG(qreal, highestLongitude));
}

void SmartTreeView::itemDoubleClicked(QTreeWidgetItem *item, int iColumn)
{
    Q_UNUSED(iColumn)
    if (!item)
        return;
    const int station = stationOf(item);
    if (station >= 1) {
        m_currentStation = station;
        switch (m_store ? m_store->user().defaultOpenAction() : 0) {
        case 1:
            defaultTrendClicked();
            break;
        case 2:
            defaultReportClicked();
            break;
        default:
            statusPictureClicked();
            break;
        }
        return;
    }
    const QString data = item->data(0, Qt::UserRole).toString();
    if (data.startsWith(QLatin1Char('&')) && holds(Privilege::StationPictures))
        callMainWindow("OpenExtraPicture", Q_ARG(QString, item->text(0)),
                       Q_ARG(QString, data.mid(1)));
}

void SmartTreeView::statusPictureClicked()
{
    if (m_currentStation < 1 ||
        !permitted(holds(Privilege::StationPictures),
                   tr("You have no right to open the pictures of the stations.")))
        return;
    const QString key = statusPictureName(m_currentStation);
    if (!key.isEmpty())
        callMainWindow("OpenPicture", Q_ARG(QString, key));
}

void SmartTreeView::defaultTrendClicked()
{
    if (m_currentStation < 1 ||
        !permitted(holdsForStation(Privilege::Trends, m_currentStation), trendRefusal()))
        return;
    callMainWindow("OpenTrendModule", Q_ARG(QString, DBMemory::defaultTrendName(m_currentStation)));
}

QString SmartTreeView::defaultReportName(int station) const
{
    const QString name = m_store->defaultReportName(station);
    if (!m_store->hasDefaultReport(station))
        return name;
    // The shared configuration in full, with its parameters.
    const QStringList shared = m_store->reportConfigurations();
    for (const QString &configuration : shared) {
        if (configuration.contains(name, Qt::CaseInsensitive))
            return configuration;
    }
    return name;
}

void SmartTreeView::defaultReportClicked()
{
    if (m_currentStation < 1 ||
        !permitted(holdsForStation(Privilege::Reports, m_currentStation), reportRefusal()))
        return;
    callMainWindow("OpenRapportModule", Q_ARG(QString, defaultReportName(m_currentStation)));
}

void SmartTreeView::alarmsClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::AlarmList, m_currentStation),
                  tr("You have no right to open the alarm list of this station.")))
        callMainWindow("OpenAlarmList", Q_ARG(int, m_currentStation));
}

void SmartTreeView::lumaDataClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::StationPortal, m_currentStation),
                  tr("You have no right to open the station portal of this station.")))
        callMainWindow("OpenLumaData", Q_ARG(int, m_currentStation));
}

void SmartTreeView::bluePrintClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::ExpectedValueRules, m_currentStation),
                  tr("You have no right to open the expected values of this station.")))
        callMainWindow("OpenBluePrint", Q_ARG(int, m_currentStation));
}

void SmartTreeView::blockClicked()
{
    QTreeWidgetItem *item = m_ui->treeWidget->currentItem();
    if (!item || !permitted(holds(Privilege::StationBlocking),
                            tr("You have no right to block or unblock stations.")))
        return;
    const int station = stationOf(item);
    if (station >= 1) {
        if (permitted(holdsForStation(Privilege::StationBlocking, station),
                      tr("You have no right to block or unblock this station.")))
            callMainWindow("OpenBlockWidget", Q_ARG(QString, QString::number(station)));
        return;
    }
    callMainWindow("OpenBlockWidget", Q_ARG(QString, blockList(item)));
}

QString SmartTreeView::blockList(QTreeWidgetItem *item) const
{
    QString key = m_groupItems.key(item);
    if (key.isEmpty())
        key = item->text(0);
    QTreeWidgetItem *start = m_groupItems.value(key);
    if (!start)
        return {};
    // The group's own stations first, then those of its sub-groups, level by level.
    QStringList stations;
    QVector<QTreeWidgetItem *> groups{start};
    for (int i = 0; i < groups.size(); ++i) {
        QTreeWidgetItem *group = groups.at(i);
        if (group->childCount() == 0 && stationOf(group) >= 1)
            stations.append(QString::number(stationOf(group)));
        for (int child = 0; child < group->childCount(); ++child) {
            QTreeWidgetItem *member = group->child(child);
            if (stationOf(member) >= 1)
                stations.append(QString::number(stationOf(member)));
            else
                groups.append(member);
        }
    }
    return stations.join(QLatin1Char(';'));
}

void SmartTreeView::openStatusPicture(const QString &key)
{
    if (!key.isEmpty() && permitted(holdsForStation(Privilege::StationPictures, m_currentStation),
                                    tr("You have no right to open the pictures of this station.")))
        callMainWindow("OpenPicture", Q_ARG(QString, key));
}

void SmartTreeView::openTrendItem(const QString &toOpen)
{
    if (!toOpen.isEmpty() &&
        permitted(holdsForStation(Privilege::Trends, m_currentStation), trendRefusal()))
        callMainWindow("OpenTrendModule", Q_ARG(QString, toOpen));
}

void SmartTreeView::openReportItem(const QString &toOpen)
{
    if (!toOpen.isEmpty() &&
        permitted(holdsForStation(Privilege::Reports, m_currentStation), reportRefusal()))
        callMainWindow("OpenRapportModule", Q_ARG(QString, toOpen));
}

void SmartTreeView::addSearchWord(const QString &text, QTreeWidgetItem *item)
{
    // Handles are positions in a list of our own that the tree empties with its items, so a
    // word never leads to an item that is gone.
    m_searchItems.append(item);
    m_searchBox->addCompletion(text, quintptr(m_searchItems.size()));
}

void SmartTreeView::searchWordChosen(quintptr handle)
{
    if (handle < 1 || handle > quintptr(m_searchItems.size()))
        return;
    QTreeWidgetItem *item = m_searchItems.at(int(handle - 1));
    if (!item)
        return;
    selectItem(item);
    itemClicked(item, 0);
    if (item->childCount() > 0)
        item->setExpanded(true);
}

void SmartTreeView::selectItem(QTreeWidgetItem *item)
{
    QTreeWidget *tree = m_ui->treeWidget;
    tree->clearSelection();
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
    item->setSelected(true);
}

void SmartTreeView::findAndSelectStation(int iLokRef, const QString &tofName)
{
    Q_UNUSED(tofName)
    const QTreeWidgetItem *current = m_ui->treeWidget->currentItem();
    if (current && stationOf(current) == iLokRef)
        return;
    for (QTreeWidgetItemIterator it(m_ui->treeWidget, QTreeWidgetItemIterator::NoChildren); *it;
         ++it) {
        if (stationOf(*it) == iLokRef) {
            selectItem(*it);
            return;
        }
    }
}

void SmartTreeView::findAndSelectNextOrPrevStation(int iLokRef, bool bNext)
{
    QTreeWidgetItem *group = nullptr;
    if (const QTreeWidgetItem *current = m_ui->treeWidget->currentItem()) {
        if (stationOf(current) != iLokRef)
            return;
        group = current->parent();
    } else {
        for (QTreeWidgetItemIterator it(m_ui->treeWidget, QTreeWidgetItemIterator::NoChildren); *it;
             ++it) {
            if (stationOf(*it) == iLokRef) {
                group = (*it)->parent();
                break;
            }
        }
    }
    if (!group)
        return;

    // The group's stations up to its first sub-group, in tree order.
    QVector<QTreeWidgetItem *> stations;
    for (QTreeWidgetItemIterator it(group, QTreeWidgetItemIterator::NoChildren); *it; ++it) {
        if ((*it)->parent() != group)
            break;
        if (stationOf(*it) >= 1)
            stations.append(*it);
    }
    if (stations.isEmpty())
        return;
    int at = -1;
    for (int i = 0; i < stations.size() && at < 0; ++i) {
        if (stationOf(stations.at(i)) == iLokRef)
            at = i;
    }
    // Both directions wrap around; a station not found counts as standing before the first.
    const int count = stations.size();
    QTreeWidgetItem *chosen = nullptr;
    if (bNext)
        chosen = stations.at(at + 1 < count ? at + 1 : 0);
    else
        chosen = stations.at(at > 0 ? at - 1 : count - 1);

    selectItem(chosen);
    const QString key = statusPictureName(stationOf(chosen));
    if (!key.isEmpty())
        callMainWindow("OpenPicture", Q_ARG(QString, key));
}

void SmartTreeView::addPictureItems(const QStringList &lines)
{
    QTreeWidget *tree = m_ui->treeWidget;
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() < pictureLineParts)
            continue;
        QTreeWidgetItem *parent = nullptr;
        for (const QString &segment : parts.at(0).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const auto found = tree->findItems(segment, Qt::MatchExactly | Qt::MatchRecursive, 0);
            if (found.isEmpty())
                continue;
            QTreeWidgetItem *next = parent ? nullptr : found.first();
            for (QTreeWidgetItem *candidate : found) {
                if (parent && candidate->parent() == parent) {
                    next = candidate;
                    break;
                }
            }
            if (next)
                parent = next;
        }
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        const QString &title = parts.at(1);
        item->setText(0, title);
        item->setIcon(0, QIcon(QStringLiteral(":/overzicht")));
        item->setData(0, Qt::UserRole, QLatin1Char('&') + parts.mid(2).join(QLatin1Char(',')));
        item->setDisabled(!holds(Privilege::StationPictures));
        addSearchWord(title, item);
    }
}
