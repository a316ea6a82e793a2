// Copyright (c) Vistrel developers
#pragma once
#include "lists/liststamp.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QVector>

/// One logbook entry as the logbook window shows it.
struct LogbookRow
{
    ListStamp stamp;   ///< invalid when the server's stamp names no time: the cell stays empty
    QString reference; ///< the stamp as the server sent it, "_" and the user
    QString category;
    QString station;
    QString user;
    QString text;
};

/// The logbook entries of the loaded period: five columns, the entry reference under the user
/// role of the date column and the stamp as a sortable number under the proxy's stamp role.
class LogbookModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { StampColumn, CategoryColumn, StationColumn, UserColumn, TextColumn, ColumnCount };

    explicit LogbookModel(QObject *parent = nullptr);

    /// The entries of a logbook answer (250): records at ";", fields at "|" (stamp, category,
    /// station, user, text), missing fields empty. Every record makes a row, an empty one too.
    static QVector<LogbookRow> rowsFromText(const QString &text);
    /// The month ("yyyyMM") of a shown time ("dd-MM-yyyy HH:mm:ss"); empty when it is none.
    static QString monthOfShownTime(const QString &shown);

    void setRows(QVector<LogbookRow> rows);
    const QVector<LogbookRow> &rows() const { return m_rows; }
    const LogbookRow &row(int row) const { return m_rows.at(row); }
    void appendRow(const LogbookRow &row);
    void removeEntry(int row);
    /// Changes what a confirmed change may change: category, station and text.
    void changeEntry(int row, const QString &category, const QString &station,
                     const QString &text);
    /// The rows holding the reference, in order.
    QVector<int> rowsOfReference(const QString &reference) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<LogbookRow> m_rows;
    QIcon m_icon;
};
