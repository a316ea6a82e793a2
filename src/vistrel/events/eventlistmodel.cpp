// Copyright (c) Vistrel developers
#include "events/eventlistmodel.h"

#include "data/sortfilterproxymodel.h"

#include <QCoreApplication>

// Holds event rows and answers a table view in terms of presented columns, which sourceColumn()
// maps to the fixed Column values before a text, icon or title is chosen. While m_columns is empty
// the mapping changes nothing; otherwise it decides both the order and the number of columns.
// Changes to the rows stand between the begin and end calls that keep attached views and proxies
// in step, and a new comment signals just its own cell.
EventListModel::EventListModel(bool actionTitle, QObject *parent)
    : QAbstractTableModel(parent)
    , m_actionTitle(actionTitle)
    , m_icon(QStringLiteral(":/eventitem"))
{}

void EventListModel::setRows(QVector<EventRow> rows)
{
    // Indexes held by views do not survive the reset, so an event has to be found again by its
    // record id.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void EventListModel::appendRow(const EventRow &row)
{
    // Both ends are inclusive and counted before the append: with 3 rows held, the new one is
    // announced as row 3 to 3.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(row);
    endInsertRows();
}

int EventListModel::rowOfRecord(const QString &recordId) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).recordId == recordId)
            return row;
    }
    return -1;
}

void EventListModel::setComment(int row, const QString &comment)
{
    // rowOfRecord() gives -1 for an event that a later answer has dropped, and keepComment()
    // passes that on as it is.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].comment = comment;
    // The comment's place depends on the presented columns: 9 by default, 8 when the group is left
    // out. If it is not presented, the text is stored without a signal.
    for (int column = 0; column < columnCount(); ++column) {
        if (sourceColumn(column) == CommentColumn)
            emit dataChanged(index(row, column), index(row, column),
                             {Qt::DisplayRole, Qt::EditRole});
    }
}

void EventListModel::setPresentedColumns(const QVector<int> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

QString EventListModel::columnTitle(int column, bool actionTitle)
{
    // Column indexes this table, so both must keep the same order. The macro only marks the texts
    // for translation; the lookup is done at the return.
    static const char *const titles[ColumnCount] = {
        QT_TRANSLATE_NOOP("SmartEventWidget", "Date/Time"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Group"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Station"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Type"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Description"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Item"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Subitem"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Value"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "User"),
        QT_TRANSLATE_NOOP("SmartEventWidget", "Comment"),
    };
    if (column < 0 || column >= ColumnCount)
        return {};
    if (column == TypeColumn && actionTitle)
        return QCoreApplication::translate("SmartEventWidget", "Action");
    return QCoreApplication::translate("SmartEventWidget", titles[column]);
}

QString EventListModel::cellText(const EventRow &event, int column)
{
    switch (column) {
    case StampColumn:
        return event.stamp.displayText();
    case GroupColumn:
        return event.group;
    case StationColumn:
        return event.station;
    case TypeColumn:
        return event.type;
    case DescriptionColumn:
        return event.description;
    case ItemColumn:
        return event.item;
    case SubitemColumn:
        return event.subitem;
    case ValueColumn:
        return event.value;
    case UserColumn:
        return event.user;
    case CommentColumn:
        return event.comment;
    }
    return {};
}

int EventListModel::sourceColumn(int column) const
{
    // With columns 0, 2 and 3 presented, column 1 maps to 2 and column 5 to -1, for which
    // cellText() and columnTitle() return an empty text.
    return m_columns.isEmpty() ? column : m_columns.value(column, -1);
}

int EventListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int EventListModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(ColumnCount) : m_columns.size();
}

QVariant EventListModel::data(const QModelIndex &index, int role) const
{
    // The filters and the date sort ask for every row: a bounds check, not checkIndex(), which
    // asks the model for its counts and the index for its parent on every call.
    if (!index.isValid() || index.model() != this || index.row() >= m_rows.size())
        return {};
    const EventRow &event = m_rows.at(index.row());
    const int column = sourceColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(event, column);
    case Qt::UserRole:
        return column == StampColumn ? QVariant(event.recordId) : QVariant();
    case Qt::DecorationRole:
        return column == StampColumn ? QVariant(m_icon) : QVariant();
    case SortFilterProxyModel::StampRole:
        // Sorting by date reads the number, never the text.
        return column == StampColumn ? QVariant(event.stamp.value()) : QVariant();
    }
    return {};
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows in the vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(sourceColumn(section), m_actionTitle);
}
