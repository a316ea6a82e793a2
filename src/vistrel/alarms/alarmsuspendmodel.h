// Copyright (c) Vistrel developers
#pragma once
#include "alarms/alarmsuspendtext.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

/// The alarms of the suspension list with the hour until which each is suspended. Rows are
/// found by alarm reference, never by a cell's text.
class AlarmSuspendModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        HourColumn,        ///< "dd-MM-yyyy - HH"; user role: the alarm reference
        StationColumn,     ///< the station's name; user role: its key
        DescriptionColumn,
        ReferenceColumn,   ///< the alarm reference (hidden)
        ColumnCount
    };

    /// What the columns sort by: the hour as "yyyyMMddHH", the other columns' texts.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit AlarmSuspendModel(QObject *parent = nullptr);

    /// Appends the alarms after the rows there are.
    void appendAlarms(const QVector<SuspendedAlarm> &alarms);
    const SuspendedAlarm &alarm(int row) const { return m_alarms.at(row); }
    /// The row of the first alarm with the reference; -1 when none has it.
    int rowOf(const QString &reference) const;
    void setHour(int row, const QString &hour);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVector<SuspendedAlarm> m_alarms;
    QHash<QString, int> m_rows; ///< reference -> first row
};
