// Copyright (c) Vistrel developers
#include "alarms/alarmsuspendmodel.h"

// Holds the suspended alarms as a flat table in the order they arrive. Rows are only appended,
// never moved or removed, which keeps the row numbers in m_rows valid. A caller finds an alarm's
// row by its reference through rowOf and passes it to setHour, which updates the one cell.
AlarmSuspendModel::AlarmSuspendModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AlarmSuspendModel::appendAlarms(const QVector<SuspendedAlarm> &alarms)
{
    if (alarms.isEmpty())
        return;
    const int first = m_alarms.size();
    // The range is inclusive and announced before the list grows: 2 alarms added to 3 make rows 3
    // to 4.
    beginInsertRows(QModelIndex(), first, first + alarms.size() - 1);
    for (const SuspendedAlarm &alarm : alarms) {
        // The size before the append is the new alarm's row. A repeated reference still gets a row
        // of its own, but rowOf keeps giving the first.
        if (!m_rows.contains(alarm.reference))
            m_rows.insert(alarm.reference, m_alarms.size());
        m_alarms.append(alarm);
    }
    endInsertRows();
}

int AlarmSuspendModel::rowOf(const QString &reference) const
{
    // An unknown reference gives -1, which setHour ignores.
    return m_rows.value(reference, -1);
}

void AlarmSuspendModel::setHour(int row, const QString &hour)
{
    if (row < 0 || row >= m_alarms.size())
        return;
    m_alarms[row].hour = hour;
    emit dataChanged(index(row, HourColumn), index(row, HourColumn));
}

int AlarmSuspendModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_alarms.size();
}

int AlarmSuspendModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AlarmSuspendModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_alarms.size())
        return {};
    const SuspendedAlarm &alarm = m_alarms.at(index.row());
    // Carries the keys behind the texts: the alarm's reference on the hour column, the station key
    // on the station column.
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case HourColumn:
            return alarm.reference;
        case StationColumn:
            return alarm.stationKey;
        }
        return {};
    }
    // Sorting uses the hour as stored: in "yyyyMMddHH" the larger units come first, so text order
    // is time order.
    if (role == SortRole && index.column() == HourColumn)
        return alarm.hour;
    if (role != Qt::DisplayRole && role != SortRole)
        return {};
    switch (index.column()) {
    case HourColumn:
        return suspendtext::shownHour(alarm.hour);
    case StationColumn:
        return alarm.stationName;
    case DescriptionColumn:
        return alarm.description;
    case ReferenceColumn:
        return alarm.reference;
    }
    return {};
}

QVariant AlarmSuspendModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case HourColumn:
        return tr("Suspend until");
    case StationColumn:
        return tr("Station");
    case DescriptionColumn:
        return tr("Description");
    }
    return QString();
}

Qt::ItemFlags AlarmSuspendModel::flags(const QModelIndex &index) const
{
    // Without flags the reference cells stay out of a row's selection.
    if (!index.isValid() || index.column() == ReferenceColumn)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
