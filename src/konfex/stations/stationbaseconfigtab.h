// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"
#include "lists/tagrecord.h"
#include "records/stationconfiguration.h"

#include <QList>
#include <QWidget>

class QTableView;
class StationTagTableModel;

/// What a station's configuration tabs share: the station (a record or a configuration), its
/// tags and telegrams, and, for the five table tabs, the tab's own read-only table. Each tab
/// keeps and refreshes its table through its own pointer, so two open stations of one number
/// and name never take each other's tables.
class StationBaseConfigTab : public QWidget
{
    Q_OBJECT
public:
    /// The table tabs' kinds, numbered as their tabs are.
    enum TableKind { TelegramTable = 1, TrendTable, AlarmTable, ReportTable, SetpointTable };

    explicit StationBaseConfigTab(QWidget *parent = nullptr);
    /// A table tab's state; the table itself comes with createTable().
    StationBaseConfigTab(const QString &suffix, const QList<TagRecord> &tags,
                         const QList<TagRecord> &telegrams, QWidget *parent);
    ~StationBaseConfigTab() override;

    /// Makes the tab's table of that kind (1 to 5) and fills it; other kinds do nothing, and so
    /// does a second call.
    void createTable(int kind);
    /// Empties the tab's table and fills it again from the tab's lists, named with suffix.
    void refreshTable(const QString &suffix);

    void setTagList(const QList<TagRecord> &list) { m_tagList = list; }
    void setTelegramList(const QList<TagRecord> &list) { m_telegramList = list; }
    const QList<TagRecord> &tagList() const { return m_tagList; }
    const QList<TagRecord> &telegramList() const { return m_telegramList; }
    QTableView *table() const { return m_table; }
    StationTagTableModel *tableModel() const { return m_model; }
    const QString &suffix() const { return m_suffix; }

    /// The station number of at least three digits, zero-padded, then the name: the SCADA id
    /// as the number, or the plant number when the SCADA id is empty; no number gives 0.
    static QString tableSuffix(const QString &scadaId, const QString &plantNumber,
                               const QString &name);
    static QString tableSuffix(const StationRecord &record);
    static QString tableSuffix(const StationConfiguration &configuration);
    /// A table tab's label, which is also its table's name before the suffix.
    static QString label(int kind);

protected:
    StationConfiguration m_configuration;
    StationRecord m_record;
    QString m_suffix;

private:
    const QList<TagRecord> &listOf(int kind) const;

    QTableView *m_table = nullptr;
    StationTagTableModel *m_model = nullptr;
    QList<TagRecord> m_tagList;
    QList<TagRecord> m_telegramList;
};
