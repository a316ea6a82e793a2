// Copyright (c) Vistrel developers
#include "stations/stationoverview.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int overviewRowHeight = 15;
constexpr int infoTypeProperties = 6;
// The station's key rides on the row; the RTU ID shown is not a station reference.
constexpr int recordNumberRole = Qt::UserRole + 1;
} // namespace

// Works on its own copy of the map, so later changes to the caller's map show only after
// setStations.
StationOverview::StationOverview(const QMap<int, konfex::KnownStation> &stations, QWidget *parent)
    : QWidget(parent)
    , m_stations(stations)
    , m_view(new QTableView(this))
    , m_model(new QStandardItemModel(this))
{
    buildTable();
    connect(m_view, &QTableView::doubleClicked, this, &StationOverview::dubleClicked);
}

StationOverview::~StationOverview() = default;

// The order of the items must match the header labels in buildTable; the fifth, empty item belongs
// to the blank last column. The items have no owner until the caller appends them to a model.
QList<QStandardItem *> StationOverview::makeRow(const QString &name, const QString &protocol,
                                                const QString &rtuId, const QString &group)
{
    return {new QStandardItem(name), new QStandardItem(protocol), new QStandardItem(rtuId),
            new QStandardItem(group), new QStandardItem(QString())};
}

void StationOverview::setStations(const QMap<int, konfex::KnownStation> &stations)
{
    m_stations = stations;
    // Removing the rows keeps the header labels, which clearing the whole model would drop.
    m_model->removeRows(0, m_model->rowCount());
    fillRows();
}

// Only appends, so the model must hold no rows beforehand. The map's order puts the stations in
// ascending order of their key.
void StationOverview::fillRows()
{
    for (auto it = m_stations.cbegin(); it != m_stations.cend(); ++it) {
        const konfex::KnownStation &record = it.value();
        QList<QStandardItem *> row =
            makeRow(record.name(), record.protocol(), record.rtuId(), record.group());
        // Each cell carries the key, so a double click works in whichever column it lands.
        for (QStandardItem *item : row)
            item->setData(it.key(), recordNumberRole);
        m_model->appendRow(row);
    }
}

void StationOverview::buildTable()
{
    fillRows();
    m_model->setHorizontalHeaderLabels(
        {tr("Station name"), tr("Protocol"), tr("Station number"), tr("Groupname"), QString()});
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The blank last column takes up the spare width, and the named columns stay as wide as their
    // contents.
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setDefaultSectionSize(overviewRowHeight);
    m_view->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
}

// Being a public slot, it can also be called with an invalid index, which is ignored.
void StationOverview::dubleClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // The integer key is sent as text, 12 as "12".
    const QString station = index.data(recordNumberRole).toString();
    emit stationChosen(station, infoTypeProperties, true);
}
