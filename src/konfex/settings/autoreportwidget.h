// Copyright (c) Vistrel developers
#pragma once
#include "records/autoreportrecord.h"

#include "core/fieldcheck.h"

#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class AutoReportWidget;
}

namespace konfex {

class DBMemory;
class RequestRelay;

/// The work area's page of the automatic reports the server makes: for each report whom it
/// belongs to, its tree part and name, the periods it is made for, where it goes and who gets
/// it by e-mail. Periods, destinations and addresses can be changed; the save sends the
/// changed entries, which count as saved once the server has confirmed them.
class AutoReportWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        TypeColumn,
        TreeColumn,
        NameColumn,
        DailyColumn,
        WeeklyColumn,
        MonthlyColumn,
        YearlyColumn,
        PrinterColumn,
        DiskColumn,
        EmailColumn,
        ColumnCount
    };

    /// relay may be null: then nothing is asked or sent. store gives the privilege check and
    /// the station names (not owned).
    AutoReportWidget(RequestRelay *relay, const DBMemory *store, QWidget *parent = nullptr);
    ~AutoReportWidget() override;

    /// The rule of each column of the table, by `Column`; the columns that travel (the flags
    /// and the addresses) carry the fields a save checks, the others none (an empty field).
    static const QVector<fieldcheck::Rule> &columnRules();

    /// The entries as the server last confirmed them, by group name.
    QMap<QString, AutoReportRecord> loadedEntries() const { return m_loadedEntries; }
    /// The entry a table row stands for now (its path empty).
    AutoReportRecord rowEntry(int row) const;
    /// A row differs from what the server last sent or confirmed.
    bool hasUnsentEdits() const;
    /// The station of that number was added or changed: its rows show its name as the store
    /// now holds it.
    void stationChanged(const QString &stationRef);

public slots:
    void resetTableView();
    void responseAutoReportSettings(qint16 iCompressie, QByteArray baLines);
    void Bewaren();
    void responseSaveAutoReportSettings(qint16 iStatus);

private:
    void requestSettings();
    void addRow(const AutoReportRecord &entry, const QMap<int, QString> &stationNames);
    /// The stations' names by number, as the store holds them now.
    QMap<int, QString> stationNames() const;
    /// A tree part that is a station number shows the station's name when it has one.
    static QString treeText(const QString &treePart, const QMap<int, QString> &stationNames);
    bool mayWrite() const;
    /// Keeps the work area's unsent-edits mark in step with the table.
    void updateUnsent();
    /// Why the fields the user changed in a row cannot be sent, one a field, each naming its
    /// row and column; the values the server sent pass as they are.
    QStringList typedProblems(int row, const AutoReportRecord &entry) const;

    std::unique_ptr<Ui::AutoReportWidget> m_ui;
    QPointer<RequestRelay> m_relay;
    const DBMemory *m_store;
    qint16 m_widgetRef = 0;
    QMap<QString, AutoReportRecord> m_loadedEntries;
    /// Rows sent with the last save, taken over once the server confirms it.
    QMap<QString, AutoReportRecord> m_sentEntries;
    /// The rows as the table read them when the server last sent or confirmed them, by key;
    /// a row counts as edited when it reads otherwise now.
    QMap<QString, AutoReportRecord> m_shownEntries;
};

} // namespace konfex
