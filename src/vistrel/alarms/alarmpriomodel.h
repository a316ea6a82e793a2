// Copyright (c) Vistrel developers
#pragma once
#include "alarms/alarmpriotext.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QMap>
#include <QVector>

/// The alarms of one station with their priorities, as the priorities window shows them. The
/// priority (column 2) is edited by code; a stored list chosen for comparison puts its priority
/// in column 4, red where it differs from the row's current one. The codes are named by the
/// server's priority names.
class AlarmPrioModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        NumberColumn,   ///< user role: the alarm reference
        AlarmColumn,
        PriorityColumn, ///< shows the code's name; edit role: the code
        CodeColumn,     ///< stays empty (hidden)
        StoredColumn,   ///< the chosen stored list's priority (hidden without a list)
        DescriptionColumn,
        ItemColumn,     ///< hidden
        SubItemColumn,  ///< hidden
        ColumnCount
    };
    /// The codes in code order, for editors (a QStringList on any index).
    static constexpr int CodesRole = Qt::UserRole + 1;
    /// Their names, in the same order.
    static constexpr int NamesRole = Qt::UserRole + 2;

    explicit AlarmPrioModel(QObject *parent = nullptr);

    void setPriorityNames(const QMap<QString, QString> &names);
    const QMap<QString, QString> &priorityNames() const { return m_names; }
    /// The name of one of the five codes; another code (one the server sent) stands for itself.
    QString nameOf(const QString &code) const { return m_names.value(code, code); }

    /// Replaces every row. A code that is none of the five stays as it came, and is sent so,
    /// until the user picks a priority for it.
    void setPoints(QVector<AlarmPoint> points);
    const AlarmPoint &point(int row) const { return m_rows.at(row).point; }
    /// Gives the rows whose reference the map holds that code (the server's after a send).
    void takeCodes(const QMap<QString, QString> &codes);
    /// Sets the row's priority; false for a code that is none of the five.
    bool setCode(int row, const QString &code);
    /// Puts the stored list's priorities in column 4 of the first row with each item and
    /// sub-item; rows the list does not name keep what they showed.
    void setStoredPriorities(const QVector<StoredPriority> &list);
    /// Empties column 4.
    void clearStoredPriorities();
    /// Whether the row's stored priority differs from its current one.
    bool differsFromStored(int row) const;
    /// The station number text, then "reference|code" of every row (messages 196 and 337).
    QStringList sendList(const QString &stationNumber) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        AlarmPoint point;
        bool hasStored = false;
        QString storedCode;
    };

    void rowChanged(int row);

    QVector<Row> m_rows;
    QMap<QString, QString> m_names;
    QIcon m_icon;
};
