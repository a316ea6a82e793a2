// Copyright (c) Vistrel developers
#pragma once
#include <QSortFilterProxyModel>

/// One page of its source's rows: the rows from the first row, page size many (fewer on the
/// last page). A page size of 0 or less, or a negative first row, lets every row through.
class NumberFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit NumberFilterProxyModel(QObject *parent = nullptr);

    int firstRow() const { return m_first; }
    int pageSize() const { return m_size; }
    void setPage(int first, int size);
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();
    /// Goes to page n (from 1) when it exists; returns the page count.
    int setCurrentPage(int n);
    /// The page shown, from 1; 0 without a source or page size.
    int currentPage() const;
    /// The source's rows divided by the page size, rounded up; 0 without a source or page size.
    int pageCount() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void moveTo(int first);

    int m_first = 0;
    int m_size = 0;
};
