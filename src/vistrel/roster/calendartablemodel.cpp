// Copyright (c) Vistrel developers
#include "roster/calendartablemodel.h"

#include "roster/calendar.h"

// Presents a borrowed list of groups as a flat table, one row per group, in list order. The model
// copies nothing: each call reads the list through the pointer, so the list must outlive its use
// here. Reads and edits find their group through calendarAt(), which turns a missing list or a row
// out of range into a null pointer, and both then do nothing.
CalendarTableModel::CalendarTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void CalendarTableModel::setCalendars(QList<Calendar *> *calendars)
{
    // The pointer changes between the two reset calls, so that attached views drop the indexes and
    // row count of the old list.
    beginResetModel();
    m_calendars = calendars;
    endResetModel();
}

Calendar *CalendarTableModel::calendarAt(int row) const
{
    if (!m_calendars || row < 0 || row >= m_calendars->size())
        return nullptr;
    return m_calendars->at(row);
}

int CalendarTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    if (parent.isValid() || !m_calendars)
        return 0;
    return m_calendars->size();
}

int CalendarTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CalendarTableModel::data(const QModelIndex &index, int role) const
{
    const Calendar *calendar = index.isValid() ? calendarAt(index.row()) : nullptr;
    if (!calendar)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (index.column() == ShownColumn && role == Qt::CheckStateRole)
        return calendar->isShown() ? Qt::Checked : Qt::Unchecked;
    if (index.column() == NameColumn && role == Qt::DisplayRole)
        return calendar->name();
    return {};
}

QVariant CalendarTableModel::headerData(int, Qt::Orientation, int) const
{
    // An empty value for every section leaves the headers without text.
    return {};
}

Qt::ItemFlags CalendarTableModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // Without this flag the view's delegate would not let the user toggle the box.
    if (index.isValid() && index.column() == ShownColumn)
        return base | Qt::ItemIsUserCheckable;
    return base;
}

bool CalendarTableModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    Calendar *calendar = index.isValid() ? calendarAt(index.row()) : nullptr;
    if (!calendar || index.column() != ShownColumn || role != Qt::CheckStateRole)
        return false;
    calendar->setShown(!calendar->isShown());
    // Tells the views to redraw the box and lets listeners react to the changed visibility.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}
