// Copyright (c) Vistrel developers
#include "data/numberfilterproxymodel.h"

// Shows one page of a source model by accepting only the rows of a window that starts at m_first.
// The page calls work out a new first row and pass it to moveTo, whose invalidateFilter makes the
// base class ask filterAcceptsRow again.
NumberFilterProxyModel::NumberFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

void NumberFilterProxyModel::setPage(int first, int size)
{
    if (first == m_first && size == m_size)
        return;
    m_first = first;
    m_size = size;
    invalidateFilter();
}

void NumberFilterProxyModel::moveTo(int first)
{
    m_first = first;
    invalidateFilter();
}

void NumberFilterProxyModel::nextPage()
{
    if (!sourceModel())
        return;
    // Stays put when the next page would start past the end: with 25 rows and size 10 it goes from
    // 0 to 10 to 20, and remains there.
    moveTo(m_first + m_size < sourceModel()->rowCount() ? m_first + m_size : m_first);
}

void NumberFilterProxyModel::previousPage()
{
    if (sourceModel())
        moveTo(qMax(0, m_first - m_size));
}

void NumberFilterProxyModel::firstPage()
{
    if (sourceModel())
        moveTo(0);
}

void NumberFilterProxyModel::lastPage()
{
    if (!sourceModel() || m_size <= 0)
        return;
    // An empty source has 0 pages, which would give a negative first row, and that lets every row
    // through.
    moveTo(qMax(0, (pageCount() - 1) * m_size));
}

int NumberFilterProxyModel::setCurrentPage(int n)
{
    const int pages = pageCount();
    if (sourceModel() && m_size > 0 && n >= 1 && n <= pages)
        moveTo((n - 1) * m_size);
    return pages;
}

int NumberFilterProxyModel::currentPage() const
{
    if (!sourceModel() || m_size <= 0)
        return 0;
    return m_first / m_size + 1;
}

int NumberFilterProxyModel::pageCount() const
{
    if (!sourceModel() || m_size < 1)
        return 0;
    // 25 rows in pages of 10 give 34 / 10 = 3.
    return (sourceModel()->rowCount() + m_size - 1) / m_size;
}

bool NumberFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_size <= 0 || m_first < 0)
        return true;
    return sourceRow >= m_first && sourceRow < m_first + m_size;
}
