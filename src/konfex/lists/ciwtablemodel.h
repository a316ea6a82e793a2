// Copyright (c) Vistrel developers
#pragma once
#include "lists/ciwrecord.h"

#include <QAbstractTableModel>
#include <QVector>

namespace konfex {

/// The CIW editor's table: one editable row per record number (row r is record r + 1) and a
/// column per CIW field after the record number. Rows that no record fills are empty records.
class CiwTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int columnCountOfTable = CiwRecord::fieldCount - 1;

    explicit CiwTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// Replaces every row: rowCount rows, row r holding the fields of records[r + 1] if any.
    void reset(int rowCount, const QMap<int, CiwRecord> &records = {});
    /// The row as a record, its record number the row's.
    CiwRecord record(int row) const;

private:
    QVector<CiwRecord> m_rows;
};

} // namespace konfex
