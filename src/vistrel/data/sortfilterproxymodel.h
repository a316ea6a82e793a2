// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

/// The client-side filter of the lists that load a whole period: a containment filter per
/// column 1 to 8 (one column may demand equality), the days of column 0's stamp between two
/// bounds or else the last n rows, and column 0 sorted by its stamp. Column 0's sort key is
/// read from `StampRole` (the stamp yyyyMMddHHmmss as a number) when the source offers it,
/// else from its "dd-MM-yyyy HH:mm:ss" text.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    /// A period: days added to today (0, -7, -31, -365).
    enum CalValue { Day = 0, Week = -7, Month = -31, Year = -365 };
    Q_ENUM(CalValue)
    /// Column 0's stamp as a qint64 yyyyMMddHHmmss; 0 or absent when the cell has none.
    static constexpr int StampRole = Qt::UserRole + 1;
    static constexpr int filterColumns = 9;

    explicit SortFilterProxyModel(QObject *parent = nullptr);

    /// Column 0 keeps the text before its first blank (and filters nothing); columns 1 to 8 the
    /// upper-cased text; other columns are ignored.
    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const;
    /// Clears every column filter and the exact match.
    void clearFilters();

    /// With exact match on, a filter of the exact-match column must equal the cell (ignoring
    /// case) instead of being contained in it.
    bool exactMatch() const { return m_exactMatch; }
    void setExactMatch(bool exact);
    int exactMatchColumn() const { return m_exactColumn; }
    void setExactMatchColumn(int column);

    /// The lower bound: that day at 00:00:00; setting it also lifts the row limit. An invalid
    /// date lifts the bound.
    void setFilterMinimumDate(const QDate &date);
    void setFilterMaximumDate(const QDate &date);
    QDateTime filterMinimumDate() const { return m_minimum; }
    QDateTime filterMaximumDate() const { return m_maximum; }
    /// Without both date bounds, only the last n source rows pass (n > 0).
    void setRowLimit(int rows);
    int rowLimit() const { return m_rowLimit; }

    /// The yyyyMMddHHmmss number of a "dd-MM-yyyy HH:mm:ss" text; 0 when it is none.
    static qint64 stampOfText(const QString &text);

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    qint64 stampOf(const QModelIndex &index) const;
    qint64 stampOfCell(const QModelIndex &index) const;
    void forgetStamps() { m_stamps.clear(); }
    bool datesBound() const { return m_minimum.isValid() && m_maximum.isValid(); }

    QString m_filters[filterColumns];
    bool m_exactMatch = false;
    int m_exactColumn = 1;
    QDateTime m_minimum;
    QDateTime m_maximum;
    qint64 m_minimumDay = 0; ///< yyyyMMdd of the bounds, compared with a stamp's day
    qint64 m_maximumDay = 0;
    int m_rowLimit = 0;
    /// Column 0's stamp of every top-level source row, read once after each change of the
    /// source: a date sort compares each row many times. Empty until needed.
    mutable QVector<qint64> m_stamps;
};
