// Copyright (c) Vistrel developers
#pragma once
#include "users/blockingrule.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QPointer>
#include <QVector>

namespace konfex {

class DBMemory;
class KnownStation;

/// The alarm-blocking table: one row per rule number (row r is rule r + 1), each row holding the
/// rule it shows. A row starts from the server's copy of its rule, so fields no column edits
/// (auxiliary and server fields) stay as they came; the station columns show the station the
/// row's reference names in the store (its RTU ID as the station list shows it), and typing an
/// RTU ID or a plant number changes that reference.
class BlockingTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        IdColumn,
        RtuIdColumn,
        RtuNameColumn,
        GroupNameColumn,
        BlockRtuIdColumn,
        BlockRtuNameColumn,
        BlockGroupNameColumn,
        AlarmMrcColumn,
        ActPasColumn,
        PhoneNumberColumn,
        ReturnActColumn,
        ReturnPasColumn,
        ItemColumn,
        SubitemColumn,
        ActualValueColumn,
        ActLimitColumn,
        ActDelayColumn,
        ActRepeatDelayColumn,
        ActRepeatsColumn,
        PasLimitColumn,
        PasDelayColumn,
        PasRepeatDelayColumn,
        PasRepeatsColumn,
        StatusColumn,
        RepeatsLeftColumn,
        BlokActItemColumn,
        BlokActSubitemColumn,
        BlokActValueColumn,
        BlokPasItemColumn,
        BlokPasSubitemColumn,
        BlokPasValueColumn,
        ColumnCount
    };

    /// store gives the station map; writable decides whether any cell can be edited.
    explicit BlockingTableModel(const DBMemory *store, QObject *parent = nullptr);

    void setWritable(bool writable);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// Rebuilds rowCount rows from the server's rules: a stored rule without station becomes a
    /// row of "-" that cannot be edited, rule numbers without a stored rule empty rows.
    void reset(int rowCount, const QMap<int, BlockingRule> &stored);
    /// The row's rule as it would be saved.
    BlockingRule rule(int row) const;
    /// Whether the row shows a stored rule without station ("-" in every cell).
    bool isWithoutStation(int row) const;
    /// Takes the fields the rule dialog edits, and its display texts, into the row.
    void setRule(int row, const BlockingRule &edited);
    /// Whether the store knows a station of this reference.
    bool knowsStation(int reference) const;
    /// A station changed in the store: the views show its plant number, name and group anew.
    void stationsChanged();

signals:
    /// A typed cell was not taken; message names the column and the reason, typed is the text
    /// as it was typed into the cell of (row, column).
    void refused(const QString &message, int row, int column, const QString &typed);

private:
    struct Row
    {
        BlockingRule rule;
        bool withoutStation = false;
    };

    const KnownStation *station(int reference) const;
    QString text(const Row &row, int column) const;
    bool isEditable(const Row &row, int column) const;
    /// The station reference of a typed RTU ID or plant number; 0 for an empty text, -1 when
    /// none matches.
    int referenceOfRtuId(const QString &typed) const;

    QPointer<const DBMemory> m_store;
    QVector<Row> m_rows;
    bool m_writable = false;
};

} // namespace konfex
