// Copyright (c) Vistrel developers
#include "alarms/alarmlistmodel.h"

#include <QCoreApplication>

namespace {

// Presents a vector of alarm rows to Qt's views as a flat table that cannot be edited in place. A
// view's column first goes through the list of presented columns, when there is one, and the
// result picks the title, text, icon or user value. Each change to rows or columns is announced
// through the model's reset, removal or data signals, so attached views and their indexes stay in
// step. The titles here are only marked for translation; they are translated when asked for, and
// their order has to match the Column enum.
const char *const columnTitles[AlarmListModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Status"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Date/Time"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Group"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Station"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "AlarmID"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Description"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Priority"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Sent to"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "Status"),
    QT_TRANSLATE_NOOP("SmartAlarmWidget", "AlarmRef"),
};

} // namespace

AlarmListModel::AlarmListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_active(QStringLiteral(":/alarmrood"))
    , m_dropped(QStringLiteral(":/alarmgeel"))
    , m_acknowledged(QStringLiteral(":/alarmgrijs"))
{
    // Only rows marked as suspended get this font; for the others data returns no font and the
    // view uses its own.
    m_suspendedFont.setBold(true);
    m_suspendedFont.setItalic(true);
}

QString AlarmListModel::stateText(int state)
{
    switch (state) {
    case AlarmRow::Active:
        return QCoreApplication::translate("SmartAlarmWidget", "Active");
    case AlarmRow::Dropped:
        return QCoreApplication::translate("SmartAlarmWidget", "Dropped");
    case AlarmRow::Acknowledged:
        return QCoreApplication::translate("SmartAlarmWidget", "Acknowlegded");
    }
    return {};
}

QString AlarmListModel::columnTitle(int column)
{
    if (column < 0 || column >= ColumnCount)
        return {};
    // The context has to be the one the titles are marked with above, otherwise the lookup finds
    // no translation and the source text is shown.
    return QCoreApplication::translate("SmartAlarmWidget", columnTitles[column]);
}

void AlarmListModel::setRows(QVector<AlarmRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void AlarmListModel::acknowledge(int row)
{
    // A row outside the table is ignored, so a caller may pass the row of an invalid index, which
    // is -1.
    if (row < 0 || row >= m_rows.size())
        return;
    // One shared string serves every acknowledged row instead of a new one for each call.
    static const QString acknowledged = QStringLiteral("3");
    AlarmRow &alarm = m_rows[row];
    alarm.state = AlarmRow::Acknowledged;
    alarm.stateText = acknowledged;
    // The whole row is announced because the icon, the user value and the sent state are in
    // different columns, and presentation may have moved them.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::DecorationRole, Qt::UserRole});
}

void AlarmListModel::setPresentedColumns(const QVector<int> &columns)
{
    // A full reset is needed because the number and the meaning of the columns change together. An
    // empty list brings back all ten columns.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void AlarmListModel::setStateTextShown(bool shown)
{
    m_stateTextShown = shown;
    // Without rows there is no bottom right index to announce. Only the display text changes here,
    // so icons need no update.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, columnCount() - 1),
                         {Qt::DisplayRole});
}

int AlarmListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children; this keeps the table flat for views
    // that ask.
    return parent.isValid() ? 0 : m_rows.size();
}

int AlarmListModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(ColumnCount) : m_columns.size();
}

const QIcon &AlarmListModel::stateIcon(int state) const
{
    if (state == AlarmRow::Active)
        return m_active;
    // Any state other than active or dropped gets the acknowledged icon, including 0 for a state
    // that was no number; stateText gives an empty text for such a state.
    return state == AlarmRow::Dropped ? m_dropped : m_acknowledged;
}

QVariant AlarmListModel::display(const AlarmRow &alarm, int column) const
{
    switch (column) {
    case StatusColumn:
        // The status cell normally carries only its icon. The state as sent remains readable in
        // StateColumn, whatever this switch says.
        return m_stateTextShown ? stateText(alarm.state) : QString();
    case StampColumn:
        return alarm.stamp.displayText();
    case GroupColumn:
        return alarm.group;
    case StationColumn:
        return alarm.station;
    case AlarmIdColumn:
        return alarm.alarmId;
    case DescriptionColumn:
        return alarm.description;
    case PriorityColumn:
        return alarm.priority;
    case SentToColumn:
        return alarm.recipients;
    case StateColumn:
        return alarm.stateText;
    case ReferenceColumn:
        return alarm.reference;
    }
    return {};
}

QVariant AlarmListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount())
        return {};
    const AlarmRow &alarm = m_rows.at(index.row());
    // From here on `column` is the enum value, not the view's position. With presented columns {1,
    // 5}, view column 1 becomes 5, the description. A presented number outside the enum gives
    // empty cells and an empty title.
    const int column = m_columns.isEmpty() ? index.column() : m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return display(alarm, column);
    case Qt::DecorationRole:
        return column == StatusColumn ? QVariant(stateIcon(alarm.state)) : QVariant();
    // The state and the reference are available here without the hidden columns; the other columns
    // have no user value.
    case Qt::UserRole:
        if (column == StatusColumn)
            return alarm.state;
        return column == StampColumn ? QVariant(alarm.reference) : QVariant();
    case Qt::FontRole:
        return alarm.suspended ? QVariant(m_suspendedFont) : QVariant();
    }
    return {};
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, other roles and sections out of range go to the base class, which numbers the
    // rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(m_columns.isEmpty() ? section : m_columns.at(section));
}

Qt::ItemFlags AlarmListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool AlarmListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A range that does not fit is refused as a whole: with 10 rows, row 8 and count 3 reach 11,
    // and nothing is removed.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    // Qt expects the last row inclusive, so row 2 and count 3 announce 2 to 4. The announcement
    // has to come before the rows are erased.
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}
