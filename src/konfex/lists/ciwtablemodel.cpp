// Copyright (c) Vistrel developers
#include "lists/ciwtablemodel.h"

#include <QCoreApplication>

namespace konfex {

namespace {
// Column c shows the field after the record number.
int ciwFieldOfColumn(int column)
{
    // Column 0 shows field 1 (RTU REF) and column 11 shows field 12 (EQUIPMENT NR). Field 0 needs
    // no column, as the row's position gives the record number.
    return column + 1;
}
} // namespace

CiwTableModel::CiwTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int CiwTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children: Qt asks with a valid parent for those, and a flat table must answer
    // 0.
    return parent.isValid() ? 0 : m_rows.size();
}

int CiwTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCountOfTable;
}

QVariant CiwTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row()).field(ciwFieldOfColumn(index.column()));
}

bool CiwTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::EditRole)
        return false;
    CiwRecord &row = m_rows[index.row()];
    const int field = ciwFieldOfColumn(index.column());
    const QString before = row.field(field);
    // An editor left without typing gives the cell's own text back: a stored number keeps
    // its blanks, and the row is no edit.
    const QString text =
        fieldcheck::keptText(CiwRecord::rules().at(field), value.toString(), before);
    // Unchanged text counts as success but emits nothing, so listeners to dataChanged are not told
    // of an edit that did not happen.
    if (text == before)
        return true;
    row.setField(field, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags CiwTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant CiwTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCountOfTable)
        return {};
    // The context must stay "CIWEditor" for the captions' translations to be found, although this
    // class has another name.
    return QCoreApplication::translate("CIWEditor", CiwRecord::caption(ciwFieldOfColumn(section)));
}

void CiwTableModel::reset(int rowCount, const QMap<int, CiwRecord> &records)
{
    beginResetModel();
    // Every row starts as a new empty record, so nothing of the former table survives; a negative
    // count gives no rows.
    m_rows = QVector<CiwRecord>(qMax(0, rowCount));
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        // With 999 rows, record 999 goes to row 998, while keys 0 and 1000 have no row and are
        // left out.
        if (it.key() >= 1 && it.key() <= m_rows.size())
            m_rows[it.key() - 1] = it.value();
    }
    // The position alone carries the number, so a stored one could only disagree with it; record()
    // puts it back from the row.
    for (CiwRecord &row : m_rows)
        row.setRecordNr(QString());
    endResetModel();
}

CiwRecord CiwTableModel::record(int row) const
{
    // value() gives an empty record for a row outside the table instead of failing.
    CiwRecord record = m_rows.value(row);
    record.setRecordNr(QString::number(row + 1));
    return record;
}

} // namespace konfex
