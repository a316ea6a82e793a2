// Copyright (c) Vistrel developers
#pragma once
#include "events/eventrow.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QVector>

/// The events of the event list: one page as the server sent it for the window's table, or all
/// matching events for printing and export. Ten columns; the record id sits under the user role
/// of the date column.
class EventListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        StampColumn, ///< "dd-MM-yyyy HH:mm:ss"; user role: the record id
        GroupColumn,
        StationColumn,
        TypeColumn,
        DescriptionColumn,
        ItemColumn,
        SubitemColumn,
        ValueColumn,
        UserColumn,
        CommentColumn,
        ColumnCount
    };

    /// `actionTitle`: the type column is headed "Action" (the newer server kind), else "Type".
    explicit EventListModel(bool actionTitle, QObject *parent = nullptr);

    /// Replaces every row.
    void setRows(QVector<EventRow> rows);
    void appendRow(const EventRow &row);
    const QVector<EventRow> &rows() const { return m_rows; }
    const EventRow &row(int row) const { return m_rows.at(row); }
    /// The row of the event with the record id; -1 when the model does not hold it.
    int rowOfRecord(const QString &recordId) const;
    void setComment(int row, const QString &comment);
    /// Presents only these columns, in this order (for printing); every column by default.
    void setPresentedColumns(const QVector<int> &columns);

    /// The title of a column as the table heads it.
    static QString columnTitle(int column, bool actionTitle);
    /// The text a row shows in a column.
    static QString cellText(const EventRow &event, int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int sourceColumn(int column) const;

    QVector<EventRow> m_rows;
    QVector<int> m_columns; ///< presented column -> column; empty: all, in order
    bool m_actionTitle = false;
    QIcon m_icon;
};
