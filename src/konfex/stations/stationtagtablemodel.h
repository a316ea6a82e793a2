// Copyright (c) Vistrel developers
#pragma once
#include "lists/tagrecord.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

/// A read-only table of a station's configuration tabs: the telegrams, or the tags that have
/// one role (trend, alarm, report, setpoint) with the columns that matter for it.
class StationTagTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /// The tabs' kinds, numbered as the tabs are.
    enum class Kind { Telegrams = 1, Trends, Alarms, Reports, Setpoints };

    explicit StationTagTableModel(Kind kind, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// Shows the records of the list that pass the kind's test, in list order.
    void fill(const QList<TagRecord> &records);
    void clearRows();
    Kind kind() const { return m_kind; }
    /// Whether the kind's table shows the record.
    static bool shows(Kind kind, const TagRecord &record);

private:
    Kind m_kind;
    QList<TagRecord> m_records;
    QVector<int> m_rows;
};
