// Copyright (c) Vistrel developers
// The station tree: clicks, the status buttons, the search box, programmatic selection and the
// picture items of groups.
#include "stations/smarttreeview.h"

#include "data/configurationnames.h"
#include "data/dbmemory.h"
#include "data/stationbounds.h"
#include "stations/stationpicture.h"
#include "stations/stationtreemodel.h"
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"
#include "ui_smarttreeview.h"

namespace {

// Turns clicks, search choices and calls from the main window into a selection in the tree and
// into requests to that window. A handler takes the station from the index or from
// m_currentStation, tests the right where one applies, and queues the request through callHost, so
// names and numbers are captured by value at the time of the click. The search box refers to
// entries by handles into m_searchItems. Stepping to a neighbouring station selects it and also
// opens its status picture.
constexpr double latitudeLimit = 90.0;
constexpr double longitudeLimit = 180.0;

int stationOf(const QModelIndex &index)
{
    return StationTreeModel::stationOf(index);
}

/// The entry and everything below it, breadth first.
QVector<QModelIndex> subtree(const QModelIndex &top)
{
    // The top entry must be valid, because the model is taken from the index itself.
    QVector<QModelIndex> indexes{top};
    for (int i = 0; i < indexes.size(); ++i) {
        // A copy, not a reference: the append below may reallocate the vector. The loop reads the
        // size anew each round and so also visits what it appends.
        const QModelIndex parent = indexes.at(i);
        const QAbstractItemModel *model = parent.model();
        for (int row = 0; row < model->rowCount(parent); ++row)
            indexes.append(model->index(row, 0, parent));
    }
    return indexes;
}

/// The station entries in tree order.
QVector<QModelIndex> stationEntries(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    // Depth first, with an entry ahead of those below it; the default invalid parent stands for
    // the root. A station placed in several groups appears once for each.
    QVector<QModelIndex> found;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (stationOf(index) >= 1)
            found.append(index);
        found += stationEntries(model, index);
    }
    return found;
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
    // NaN is refused as well, since every range comparison with it is false. The limits themselves
    // are accepted.
    return latitude != 0.0 && longitude != 0.0 && latitude >= -latitudeLimit &&
           latitude <= latitudeLimit && longitude >= -longitudeLimit && longitude <= longitudeLimit;
}

QModelIndex SmartTreeView::currentIndex() const
{
    return m_ui->treeView->currentIndex();
}

int SmartTreeView::currentStationNumber() const
{
    const int station = stationOf(currentIndex());
    // Folds the zero and negative values of groups and pictures into a single 0.
    return station >= 1 ? station : 0;
}

QString SmartTreeView::statusPictureName(int station) const
{
    if (station < 1 || !m_store)
        return {};
    // Returns the first valid picture in the station's list order, which is also the one whose
    // title addPictureButtons puts on the status button.
    const StationEntry &entry = m_store->station(QString::number(station));
    for (const QString &text : entry.firstList()) {
        const StationPicture picture = StationPicture::fromEntry(text, entry.numberValue());
        if (picture.isValid())
            return picture.key;
    }
    return {};
}

void SmartTreeView::itemClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int station = stationOf(index);
    // A station is pinned on the map and its information shown; another entry instead makes the
    // map show all the stations below it.
    if (station >= 1) {
        // The map takes 16-bit station numbers.
        callHost([station](DisplayHost &host) { host.pinPointStation(qint16(station)); });
        callHost([station](DisplayHost &host) { host.showStationInfo(QString::number(station)); });
        return;
    }
    if (!m_store)
        return;

    StationBounds bounds;
    // Stations in sub-groups count too, at whatever depth.
    for (const QModelIndex &visited : subtree(index)) {
        const int number = stationOf(visited);
        if (number < 1)
            continue;
        const StationEntry &entry = m_store->station(QString::number(number));
        // An entry that carries another number than the one asked for, or has no usable position,
        // must not stretch the area.
        if (entry.numberValue() == number && validCoordinates(entry.latitude(), entry.longitude()))
            bounds.add(entry.latitude(), entry.longitude());
    }
    // Both corners, north-west and south-east, must pass the same coordinate test before the map
    // is asked.
    if (!validCoordinates(bounds.north(), bounds.west()) ||
        !validCoordinates(bounds.south(), bounds.east()))
        return;
    // The host takes south, west, north, east, which is a different order from the corner pairs
    // tested above.
    callHost([bounds](DisplayHost &host) {
        host.ensureMapVisible(bounds.south(), bounds.west(), bounds.north(), bounds.east());
    });
}

void SmartTreeView::itemDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int station = stationOf(index);
    if (station >= 1) {
        // Set before the switch because the three handlers below work on m_currentStation, not on
        // the index.
        m_currentStation = station;
        // Action 1 opens the trend and 2 the report; other values, and a missing store, lead to
        // the status picture. Each handler tests its own right.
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
    const QString picture = index.data(StationTreeModel::PictureRole).toString();
    // Here a missing right is passed over silently. The text is read now because the index may no
    // longer be valid when the queued call runs.
    if (!picture.isEmpty() && holds(Privilege::StationPictures))
        callHost([shown = index.data().toString(), picture](DisplayHost &host) {
            host.openExtraPicture(shown, picture);
        });
}

void SmartTreeView::statusPictureClicked()
{
    // The station is tested first, so that with a group selected nothing happens, rather than a
    // refusal being shown.
    if (m_currentStation < 1 ||
        !permitted(holds(Privilege::StationPictures),
                   tr("You have no right to open the pictures of the stations.")))
        return;
    // A station without a valid picture gives an empty key, and then nothing opens.
    const QString key = statusPictureName(m_currentStation);
    if (!key.isEmpty())
        callHost([key](DisplayHost &host) { host.openPicture(key); });
}

void SmartTreeView::defaultTrendClicked()
{
    if (m_currentStation < 1 ||
        !permitted(holdsForStation(Privilege::Trends, m_currentStation), trendRefusal()))
        return;
    // The name is formed at the click; by the time the queued call runs, another station may be
    // current.
    callHost([item = ConfigurationNames::defaultTrendName(m_currentStation)](DisplayHost &host) {
        host.openTrend(item);
    });
}

QString SmartTreeView::defaultReportName(int station) const
{
    // Uses the store without a test of its own: the caller gets here only after holdsForStation,
    // which is false without a store.
    const QString name = m_store->defaultReportName(station);
    if (!m_store->hasDefaultReport(station))
        return name;
    // The shared configuration in full, with its parameters.
    const QStringList shared = m_store->reportConfigurations().names();
    for (const QString &configuration : shared) {
        // Looks for the name anywhere in the configuration, so "12_Day" finds "*12_Day|a=1"
        // despite the "*" before it and the parameters behind it. The first match in list order is
        // taken.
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
    callHost(
        [item = defaultReportName(m_currentStation)](DisplayHost &host) { host.openReport(item); });
}

void SmartTreeView::alarmsClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::AlarmList, m_currentStation),
                  tr("You have no right to open the alarm list of this station.")))
        openForStation(DisplayHost::StationModule::AlarmList);
}

void SmartTreeView::lumaDataClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::StationPortal, m_currentStation),
                  tr("You have no right to open the station portal of this station.")))
        openForStation(DisplayHost::StationModule::StationPortal);
}

void SmartTreeView::bluePrintClicked()
{
    if (m_currentStation >= 1 &&
        permitted(holdsForStation(Privilege::ExpectedValueRules, m_currentStation),
                  tr("You have no right to open the expected values of this station.")))
        openForStation(DisplayHost::StationModule::ExpectedValues);
}

void SmartTreeView::blockClicked()
{
    const QModelIndex item = currentIndex();
    // The user's general right comes first for every item; a single station must then pass its own
    // test as well.
    if (!item.isValid() || !permitted(holds(Privilege::StationBlocking),
                                      tr("You have no right to block or unblock stations.")))
        return;
    const int station = stationOf(item);
    if (station >= 1) {
        if (permitted(holdsForStation(Privilege::StationBlocking, station),
                      tr("You have no right to block or unblock this station.")))
            callHost([station](DisplayHost &host) { host.openBlock(QString::number(station)); });
        return;
    }
    // A group goes out as one request with all its stations, under the general right alone.
    callHost([stations = blockList(item)](DisplayHost &host) { host.openBlock(stations); });
}

QString SmartTreeView::blockList(const QModelIndex &group) const
{
    // Only a folder yields a list; a picture item gives an empty text.
    if (group.data(StationTreeModel::KindRole).toInt() != int(StationDirectory::Kind::Folder))
        return {};
    // The group's own stations first, then those of its sub-groups, level by level.
    QStringList stations;
    QVector<QModelIndex> groups{group};
    for (int i = 0; i < groups.size(); ++i) {
        // Copied because appending to the list may move its elements.
        const QModelIndex folder = groups.at(i);
        for (int row = 0; row < m_model->rowCount(folder); ++row) {
            const QModelIndex member = m_model->index(row, 0, folder);
            // With stations 4 and 7 in the group and 9 in a sub-group the result is "4;7;9", even
            // if the sub-group stands above station 7, since sub-groups wait their turn at the end
            // of the list.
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
    // The button belongs to the entry shown in the pane, so m_currentStation decides which
    // station's right is tested.
    if (!key.isEmpty() && permitted(holdsForStation(Privilege::StationPictures, m_currentStation),
                                    tr("You have no right to open the pictures of this station.")))
        callHost([key](DisplayHost &host) { host.openPicture(key); });
}

void SmartTreeView::openTrendItem(const QString &toOpen)
{
    // For a group m_currentStation is below 1, and the user's own right is tested instead of a
    // station's.
    if (!toOpen.isEmpty() &&
        permitted(holdsForStation(Privilege::Trends, m_currentStation), trendRefusal()))
        callHost([toOpen](DisplayHost &host) { host.openTrend(toOpen); });
}

void SmartTreeView::openReportItem(const QString &toOpen)
{
    if (!toOpen.isEmpty() &&
        permitted(holdsForStation(Privilege::Reports, m_currentStation), reportRefusal()))
        callHost([toOpen](DisplayHost &host) { host.openReport(toOpen); });
}

void SmartTreeView::addSearchWord(const QString &text, const QModelIndex &index)
{
    // Handles are positions in a list of our own that the tree empties with its entries, so a
    // word never leads to an entry that is gone.
    m_searchItems.append(QPersistentModelIndex(index));
    // The handle is the list size after the append, so the first word gets 1 and 0 never stands
    // for an entry. The append must therefore come first.
    m_searchBox->addCompletion(text, quintptr(m_searchItems.size()));
}

void SmartTreeView::searchWordChosen(quintptr handle)
{
    // Handle 3 leads to position 2. A handle beyond the end can come from before the list was
    // emptied and is ignored.
    if (handle < 1 || handle > quintptr(m_searchItems.size()))
        return;
    // The persistent index follows its entry when rows move and turns invalid when the entry is
    // removed.
    const QModelIndex index = m_searchItems.at(int(handle - 1));
    if (!index.isValid())
        return;
    selectIndex(index);
    // Setting the current index emits no click, so the map and station information are asked for
    // here, as they would be for a real click.
    itemClicked(index);
    if (m_model->rowCount(index) > 0)
        m_ui->treeView->expand(index);
}

void SmartTreeView::selectIndex(const QModelIndex &index)
{
    QTreeView *tree = m_ui->treeView;
    tree->clearSelection();
    // scrollTo also expands collapsed folders above the entry, so it becomes visible wherever it
    // lies.
    tree->scrollTo(index);
    tree->setCurrentIndex(index);
}

void SmartTreeView::findAndSelectStation(int iLokRef, const QString &tofName)
{
    // The number alone decides. If that station is already current, nothing moves; otherwise the
    // first entry with the number in tree order is selected, and an unknown number changes
    // nothing.
    Q_UNUSED(tofName)
    if (stationOf(currentIndex()) == iLokRef && currentIndex().isValid())
        return;
    for (const QModelIndex &entry : stationEntries(*m_model)) {
        if (stationOf(entry) == iLokRef) {
            selectIndex(entry);
            return;
        }
    }
}

void SmartTreeView::findAndSelectNextOrPrevStation(int iLokRef, bool bNext)
{
    QModelIndex group;
    bool found = false;
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        // A step counts from the current entry only if that is the station the caller names. This
        // also keeps to the right group when a station stands in several.
        if (stationOf(current) != iLokRef)
            return;
        group = current.parent();
        found = true;
    } else {
        // Without a current entry, the first place of the station in the tree decides the group.
        for (const QModelIndex &entry : stationEntries(*m_model)) {
            if (stationOf(entry) == iLokRef) {
                group = entry.parent();
                found = true;
                break;
            }
        }
    }
    // A station at the top level has no parent folder, so there is nothing to step through.
    if (!found || !group.isValid())
        return;

    // The group's stations up to its first sub-group, in tree order.
    QVector<QModelIndex> stations;
    for (int row = 0; row < m_model->rowCount(group); ++row) {
        const QModelIndex member = m_model->index(row, 0, group);
        // Rows 4, 7, a filled sub-group and 9 give only 4 and 7. An empty folder does not end the
        // list; it is skipped as no station.
        if (m_model->rowCount(member) > 0)
            break;
        if (stationOf(member) >= 1)
            stations.append(member);
    }
    if (stations.isEmpty())
        return;
    // Stays -1 when the station stands behind the sub-group that ended the list.
    int at = -1;
    for (int i = 0; i < stations.size() && at < 0; ++i) {
        if (stationOf(stations.at(i)) == iLokRef)
            at = i;
    }
    // Both directions wrap around; a station not found counts as standing before the first.
    const int count = stations.size();
    // With 4, 7 and 9, next from 9 gives 4 and previous from 4 gives 9. From -1, next gives the
    // first and previous the last.
    const QModelIndex chosen =
        bNext ? stations.at(at + 1 < count ? at + 1 : 0) : stations.at(at > 0 ? at - 1 : count - 1);

    selectIndex(chosen);
    // Taken from the chosen station, not from m_currentStation. Without a valid picture only the
    // selection moves.
    const QString key = statusPictureName(stationOf(chosen));
    if (!key.isEmpty())
        callHost([key](DisplayHost &host) { host.openPicture(key); });
}
