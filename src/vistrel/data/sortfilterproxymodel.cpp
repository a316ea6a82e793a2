// Copyright (c) Vistrel developers
#include "data/sortfilterproxymodel.h"

namespace {

/// yyyyMMddHHmmss / this = yyyyMMdd.
constexpr qint64 timeOfDayDigits = 1000000;
// Shifts a number by two decimal digits: it makes room for the day in a day number, then for hour,
// minute and second in a stamp.
constexpr qint64 dayFactor = 100;
constexpr qint64 monthFactor = 10000;
constexpr int lastFilterColumn = 8;

qint64 dayNumber(const QDate &date)
{
    // 5 March 2024 becomes 20240305. Later dates give larger numbers, so days can be compared as
    // plain integers.
    return date.year() * monthFactor + date.month() * dayFactor + date.day();
}

/// The digits of `text` from `at`, `count` long, as a number; -1 when one is no digit.
int digitsAt(const QString &text, int at, int count)
{
    // The caller makes sure that `at + count` stays within the text; nothing here checks it.
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The proxy keeps this sort column and order for the source model set later, so the latest
    // stamps come first while no row limit is set.
    sort(0, Qt::DescendingOrder);
}

void SortFilterProxyModel::setColumnFilter(int column, const QString &text)
{
    if (column < 0 || column > lastFilterColumn)
        return;
    QString stored;
    if (column == 0) {
        // Only the date part is kept: "05-03-2024 14:30:00" is stored as "05-03-2024".
        // `filterAcceptsRow` starts at column 1 and does not read this entry.
        const int blank = text.indexOf(QLatin1Char(' '));
        stored = blank >= 0 ? text.left(blank) : text;
    } else {
        stored = text.toUpper();
    }
    // Compared after normalising, so a text that differs only in case, or in column 0 only after
    // the blank, does not filter the rows again.
    if (stored == m_filters[column])
        return;
    m_filters[column] = stored;
    invalidateFilter();
}

QString SortFilterProxyModel::columnFilter(int column) const
{
    return column >= 0 && column <= lastFilterColumn ? m_filters[column] : QString();
}

void SortFilterProxyModel::clearFilters()
{
    // The date bounds, the row limit and the choice of the exact column stay as they are.
    m_exactMatch = false;
    for (QString &filter : m_filters)
        filter.clear();
    invalidateFilter();
}

void SortFilterProxyModel::setExactMatch(bool exact)
{
    if (exact == m_exactMatch)
        return;
    m_exactMatch = exact;
    invalidateFilter();
}

void SortFilterProxyModel::setExactMatchColumn(int column)
{
    if (column == m_exactColumn)
        return;
    m_exactColumn = column;
    invalidateFilter();
}

void SortFilterProxyModel::setFilterMinimumDate(const QDate &date)
{
    const QDateTime bound = date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    if (bound == m_minimum)
        return;
    m_rowLimit = 0;
    m_minimum = bound;
    // Without a date the lower bound is 0, which is also the day of a cell whose stamp is 0.
    m_minimumDay = date.isValid() ? dayNumber(date) : 0;
    invalidateFilter();
}

void SortFilterProxyModel::setFilterMaximumDate(const QDate &date)
{
    const QDateTime bound = date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    if (bound == m_maximum)
        return;
    m_maximum = bound;
    m_maximumDay = date.isValid() ? dayNumber(date) : 0;
    invalidateFilter();
}

void SortFilterProxyModel::setRowLimit(int rows)
{
    if (rows == m_rowLimit)
        return;
    m_rowLimit = rows;
    // The limit reverses the date order.
    invalidate();
}

qint64 SortFilterProxyModel::stampOfText(const QString &text)
{
    // "dd-MM-yyyy HH:mm:ss"
    constexpr int length = 19;
    // The length check keeps every position read below in range. Text after the first 19
    // characters is ignored, and the separators are not checked.
    if (text.size() < length)
        return 0;
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    // Digits alone are not enough: "31-02-2024 10:00:00" is no date and gives 0, which sorts
    // before every real stamp.
    if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0 ||
        !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return 0;
    // "05-03-2024 14:30:00" grows from 20240305 to 2024030514, 202403051430 and 20240305143000.
    return ((dayNumber(QDate(year, month, day)) * dayFactor + hour) * dayFactor + minute) *
               dayFactor +
           second;
}

void SortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel())
        return;
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Stamps are kept by source row number, so those of the previous model mean nothing for the
    // next.
    forgetStamps();
    // Connected before the base class connects its own handlers, so that the stamps are
    // forgotten before it sorts or filters the changed rows.
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &SortFilterProxyModel::forgetStamps);
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &SortFilterProxyModel::forgetStamps);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &SortFilterProxyModel::forgetStamps);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &SortFilterProxyModel::forgetStamps);
        connect(model, &QAbstractItemModel::rowsMoved, this, &SortFilterProxyModel::forgetStamps);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft) {
                    // The top left cell has the lowest column of the changed range, so a range
                    // that touches column 0 starts there.
                    if (topLeft.column() == 0)
                        forgetStamps();
                });
    }
    QSortFilterProxyModel::setSourceModel(model);
}

qint64 SortFilterProxyModel::stampOf(const QModelIndex &index) const
{
    const QAbstractItemModel *source = sourceModel();
    // The cache covers only top-level cells of column 0 in the current source; other cells are
    // read directly.
    if (index.model() != source || index.column() != 0 || index.parent().isValid())
        return stampOfCell(index);
    // The first request reads the stamps of all rows, so that the many comparisons of a sort
    // become array look-ups.
    if (m_stamps.isEmpty()) {
        const int rows = source->rowCount();
        m_stamps.reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_stamps.append(stampOfCell(source->index(row, 0)));
    }
    return index.row() < m_stamps.size() ? m_stamps.at(index.row()) : stampOfCell(index);
}

qint64 SortFilterProxyModel::stampOfCell(const QModelIndex &index) const
{
    // A stamp from the role must have the same yyyyMMddHHmmss form as one read from text, since
    // both are compared and divided alike.
    const QVariant stamp = index.data(StampRole);
    if (stamp.isValid())
        return stamp.toLongLong();
    return stampOfText(index.data(Qt::DisplayRole).toString());
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    // Filters for columns the source does not have are ignored.
    const int columns = qMin(source->columnCount(sourceParent), lastFilterColumn + 1);
    for (int column = 1; column < columns; ++column) {
        const QString &filter = m_filters[column];
        if (filter.isEmpty())
            continue;
        const QString cell = source->index(sourceRow, column, sourceParent).data().toString();
        // Case-insensitive comparison stands in for upper-casing each cell: no copy per row.
        if (m_exactMatch && column == m_exactColumn) {
            if (cell.compare(filter, Qt::CaseInsensitive) != 0)
                return false;
        } else if (!cell.contains(filter, Qt::CaseInsensitive)) {
            return false;
        }
    }
    if (datesBound()) {
        // 20240305143000 becomes 20240305: the time of day drops out, so both boundary days are
        // included whole.
        const qint64 day = stampOf(source->index(sourceRow, 0, sourceParent)) / timeOfDayDigits;
        return day >= m_minimumDay && day <= m_maximumDay;
    }
    // Reached only without date bounds. Of 500 source rows a limit of 100 keeps rows 400 to 499; a
    // limit above the row count keeps all. The column filters have already been applied, so fewer
    // rows may remain.
    if (m_rowLimit > 0)
        return sourceRow >= source->rowCount(sourceParent) - m_rowLimit;
    return true;
}

bool SortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.column() != 0)
        return QSortFilterProxyModel::lessThan(left, right);
    const qint64 leftStamp = stampOf(left);
    const qint64 rightStamp = stampOf(right);
    // With a row limit the order is reversed: the last n rows, oldest first when descending.
    return m_rowLimit > 0 ? rightStamp < leftStamp : leftStamp < rightStamp;
}
