// Copyright (c) Vistrel developers
#include "events/logbookmodel.h"

#include "data/sortfilterproxymodel.h"

#include <QCoreApplication>

namespace {

// Turns the server's logbook text into rows and serves them to a table view. rowsFromText is
// static and touches no model, so a caller parses first and then hands the rows to setRows; later
// edits come through appendRow, changeEntry and removeEntry. m_rows is the one store behind them,
// and each change to it is announced to attached views with the matching Qt signals. The constants
// here are field positions within a record, so their order must follow the answer's.
enum LogbookField { EntryStamp, EntryCategory, EntryStation, EntryUser, EntryText };

} // namespace

LogbookModel::LogbookModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_icon(QStringLiteral(":/logboek"))
{}

QVector<LogbookRow> LogbookModel::rowsFromText(const QString &text)
{
    QVector<LogbookRow> rows;
    const QVector<QStringRef> records = text.splitRef(QLatin1Char(';'));
    rows.reserve(records.size());
    for (const QStringRef &record : records) {
        const QVector<QStringRef> fields = record.split(QLatin1Char('|'));
        // A record cut short yields empty strings rather than a read past the end:
        // "20240315123045|Pump" has two fields, so station, user and text come out empty.
        const auto field = [&fields](int at) {
            return at < fields.size() ? fields.at(at).toString() : QString();
        };
        LogbookRow row;
        const QString stamp = field(EntryStamp);
        row.stamp = ListStamp::fromDigits(stamp);
        row.category = field(EntryCategory);
        row.station = field(EntryStation);
        row.user = field(EntryUser);
        row.text = field(EntryText);
        // Built from the raw digits, not from row.stamp, so that it keeps what the server sent
        // even when the stamp names no time: "20240315123045" and "op1" give "20240315123045_op1".
        row.reference = stamp + QLatin1Char('_') + row.user;
        rows.append(row);
    }
    return rows;
}

QString LogbookModel::monthOfShownTime(const QString &shown)
{
    const qint64 stamp = SortFilterProxyModel::stampOfText(shown);
    // yyyyMMddHHmmss -> yyyyMM
    constexpr qint64 belowMonth = 100000000;
    // Integer division drops the last eight digits, ddHHmmss: 20240315123045 / 100000000 is
    // 202403.
    return stamp > 0 ? QString::number(stamp / belowMonth) : QString();
}

void LogbookModel::setRows(QVector<LogbookRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void LogbookModel::appendRow(const LogbookRow &row)
{
    // First and last are both the present size, which means one new row after the last. The
    // announcement has to precede the append.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(row);
    endInsertRows();
}

void LogbookModel::removeEntry(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void LogbookModel::changeEntry(int row, const QString &category, const QString &station,
                               const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    LogbookRow &entry = m_rows[row];
    // Stamp and user stay as they are, and with them the reference, so rowsOfReference still finds
    // the entry afterwards.
    entry.category = category;
    entry.station = station;
    entry.text = text;
    emit dataChanged(index(row, CategoryColumn), index(row, TextColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

// Two entries by one user within the same second share a reference, so the search collects every
// match instead of stopping at the first.
QVector<int> LogbookModel::rowsOfReference(const QString &reference) const
{
    QVector<int> found;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).reference == reference)
            found.append(row);
    }
    return found;
}

int LogbookModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int LogbookModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant LogbookModel::data(const QModelIndex &index, int role) const
{
    // checkIndex also compares row and column with the present counts, which keeps m_rows.at below
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LogbookRow &entry = m_rows.at(index.row());
    const bool stampColumn = index.column() == StampColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case StampColumn:
            return entry.stamp.displayText();
        case CategoryColumn:
            return entry.category;
        case StationColumn:
            return entry.station;
        case UserColumn:
            return entry.user;
        case TextColumn:
            return entry.text;
        }
        return {};
    case Qt::UserRole:
        return stampColumn ? QVariant(entry.reference) : QVariant();
    case SortFilterProxyModel::StampRole:
        return stampColumn ? QVariant(entry.stamp.value()) : QVariant();
    case Qt::DecorationRole:
        return stampColumn ? QVariant(m_icon) : QVariant();
    }
    return {};
}

QVariant LogbookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const titles[ColumnCount] = {
        QT_TRANSLATE_NOOP("LogboekWidget", "Date/Time"),
        QT_TRANSLATE_NOOP("LogboekWidget", "Category"),
        QT_TRANSLATE_NOOP("LogboekWidget", "Station"),
        QT_TRANSLATE_NOOP("LogboekWidget", "User"),
        QT_TRANSLATE_NOOP("LogboekWidget", "Description"),
    };
    // Sections outside 0 to 4 go to the base class, which keeps titles[section] within the array.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("LogboekWidget", titles[section]);
}
