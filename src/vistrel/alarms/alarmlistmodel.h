// Copyright (c) Vistrel developers
#pragma once
#include "alarms/alarmrow.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QVector>

/// The alarms of the alarm list: one page as the server sent it for the window's table, or all
/// matching alarms for printing and export. Ten columns; the state and the reference also sit
/// in hidden columns, where acknowledge and delete read them.
class AlarmListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        StatusColumn, ///< the state's icon; user role: the state as a number
        StampColumn,  ///< user role: the alarm's reference
        GroupColumn,
        StationColumn,
        AlarmIdColumn,
        DescriptionColumn,
        PriorityColumn,
        SentToColumn,
        StateColumn,     ///< the state as sent (hidden)
        ReferenceColumn, ///< the alarm's reference (hidden)
        ColumnCount
    };

    explicit AlarmListModel(QObject *parent = nullptr);

    /// Replaces every row.
    void setRows(QVector<AlarmRow> rows);
    const QVector<AlarmRow> &rows() const { return m_rows; }
    const AlarmRow &row(int row) const { return m_rows.at(row); }
    /// Shows the row as acknowledged here: the grey icon and the state 3.
    void acknowledge(int row);
    /// Presents only these columns, in this order (for printing); every column by default.
    void setPresentedColumns(const QVector<int> &columns);
    /// Shows the state's text in the status column beside its icon (for printing).
    void setStateTextShown(bool shown);

    /// "Active", "Dropped" or "Acknowlegded" for the states 1 to 3, else empty.
    static QString stateText(int state);
    /// The title of a column as the table heads it.
    static QString columnTitle(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    QVariant display(const AlarmRow &alarm, int column) const;
    const QIcon &stateIcon(int state) const;

    QVector<AlarmRow> m_rows;
    QVector<int> m_columns; ///< presented column -> column; empty: all, in order
    bool m_stateTextShown = false;
    QIcon m_active;
    QIcon m_dropped;
    QIcon m_acknowledged;
    QFont m_suspendedFont;
};
