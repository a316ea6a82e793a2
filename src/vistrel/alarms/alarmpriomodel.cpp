// Copyright (c) Vistrel developers
#include "alarms/alarmpriomodel.h"

#include <QColor>

namespace {
// Keeps a station's alarms as table rows and lets the priority code of each be edited and compared
// with a stored list. User edits through setData and server codes through takeCodes both end in
// setCode, which accepts just the codes that m_names holds. setPoints has to come before
// setStoredPriorities, because it replaces the rows and with them the stored values. Names are
// looked up when a cell is read, so the rows hold codes alone and sendList can pass them on
// unchanged.
const QColor differs(255, 0, 0);
} // namespace

AlarmPrioModel::AlarmPrioModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_names(alarmpriotext::defaultNames())
    , m_icon(QStringLiteral(":/alarmprioriteit"))
{
}

void AlarmPrioModel::setPriorityNames(const QMap<QString, QString> &names)
{
    // The keys of this map also decide which codes setCode accepts and which choices the editors
    // offer.
    m_names = names;
    // An empty table has no last row to name in the signal. Columns 2 to 4 cover both cells that
    // show names.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, PriorityColumn), index(m_rows.size() - 1, StoredColumn));
}

void AlarmPrioModel::setPoints(QVector<AlarmPoint> points)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(points.size());
    // The points are moved out of the by-value argument, and each row starts without a stored
    // priority.
    for (AlarmPoint &point : points)
        m_rows.append({std::move(point), false, QString()});
    endResetModel();
}

void AlarmPrioModel::takeCodes(const QMap<QString, QString> &codes)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const auto it = codes.constFind(m_rows.at(row).point.reference);
        // Goes through setCode, so a code without a name is ignored and an unchanged one raises no
        // signal.
        if (it != codes.cend())
            setCode(row, it.value());
    }
}

bool AlarmPrioModel::setCode(int row, const QString &code)
{
    if (row < 0 || row >= m_rows.size() || !m_names.contains(code))
        return false;
    QString &current = m_rows[row].point.code;
    if (current != code) {
        current = code;
        rowChanged(row);
    }
    // True also when the row already had the code: the result tells whether the code is
    // acceptable, not whether it changed.
    return true;
}

void AlarmPrioModel::setStoredPriorities(const QVector<StoredPriority> &list)
{
    for (const StoredPriority &stored : list) {
        for (int row = 0; row < m_rows.size(); ++row) {
            Row &candidate = m_rows[row];
            // Both parts must match, as one item can have several sub-items.
            if (candidate.point.item != stored.item || candidate.point.subItem != stored.subItem)
                continue;
            candidate.hasStored = true;
            candidate.storedCode = stored.code;
            rowChanged(row);
            // Stops at the first matching row. If the list names the same pair twice, the later
            // entry overwrites the earlier one in that row.
            break;
        }
    }
}

void AlarmPrioModel::clearStoredPriorities()
{
    for (Row &row : m_rows)
        row.hasStored = false;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, StoredColumn), index(m_rows.size() - 1, StoredColumn));
}

bool AlarmPrioModel::differsFromStored(int row) const
{
    const Row &entry = m_rows.at(row);
    // Names are compared, not codes: if B and D are both named "Low", they count as equal. The row
    // must exist, as it is not checked here.
    return entry.hasStored && nameOf(entry.storedCode) != nameOf(entry.point.code);
}

QStringList AlarmPrioModel::sendList(const QString &stationNumber) const
{
    QStringList list{stationNumber};
    // Station "7" with alarm "12" at priority B gives "7", "12|B". The codes go out, never the
    // translated names.
    for (const Row &row : m_rows)
        list.append(row.point.reference + QLatin1Char('|') + row.point.code);
    return list;
}

void AlarmPrioModel::rowChanged(int row)
{
    // Includes the stored column because its red background depends on the current code too.
    emit dataChanged(index(row, PriorityColumn), index(row, StoredColumn));
}

int AlarmPrioModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int AlarmPrioModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AlarmPrioModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Answered before the column is looked at, so any valid index will do. keys() and values()
    // both follow the key order of the map, so position i in one belongs to position i in the
    // other.
    if (role == CodesRole)
        return QStringList(m_names.keys());
    if (role == NamesRole)
        return QStringList(m_names.values());
    const Row &row = m_rows.at(index.row());
    const AlarmPoint &point = row.point;
    // These three columns answer several roles and return in every case; the others have display
    // text alone and are handled below, where CodeColumn matches nothing and stays empty.
    switch (index.column()) {
    case NumberColumn:
        if (role == Qt::UserRole)
            return point.reference;
        if (role == Qt::DecorationRole)
            return m_icon;
        return role == Qt::DisplayRole ? point.number : QVariant();
    case PriorityColumn:
        if (role == Qt::EditRole)
            return point.code;
        return role == Qt::DisplayRole ? nameOf(point.code) : QVariant();
    case StoredColumn:
        if (!row.hasStored)
            return {};
        if (role == Qt::BackgroundRole && differsFromStored(index.row()))
            return differs;
        return role == Qt::DisplayRole ? nameOf(row.storedCode) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case AlarmColumn:
        return point.text;
    case DescriptionColumn:
        return point.description;
    case ItemColumn:
        return point.item;
    case SubItemColumn:
        return point.subItem;
    }
    return {};
}

bool AlarmPrioModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != PriorityColumn || role != Qt::EditRole)
        return false;
    // An unknown code that the editor hands back unchanged is refused here, which leaves the row
    // as it was.
    return setCode(index.row(), value.toString());
}

QVariant AlarmPrioModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows in the vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return tr("Alarmnumber");
    case AlarmColumn:
        return tr("Alarm");
    case PriorityColumn:
        return tr("Priority");
    case CodeColumn:
        return tr("Alarmcode");
    case StoredColumn:
        return tr("Alarmcode backup");
    case DescriptionColumn:
        return tr("Description");
    case ItemColumn:
        return tr("Item");
    case SubItemColumn:
        return tr("SubItem");
    }
    return {};
}

Qt::ItemFlags AlarmPrioModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case NumberColumn:
        return Qt::ItemIsEnabled;
    case PriorityColumn:
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    case CodeColumn:
        return Qt::NoItemFlags;
    // Without a stored priority the cell is neither enabled nor selectable, so the flags change
    // with the stored list.
    case StoredColumn:
        return m_rows.at(index.row()).hasStored ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                : Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
