// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationlinkdescription.h"
#include "stations/substationrow.h"

#include "core/fieldcheck.h"

#include <QMap>
#include <QPointer>
#include <QVector>
#include <QTabWidget>

#include <initializer_list>
#include <memory>

namespace Ui {
class StationWidget;
}
namespace konfex {
class DBMemory;
class RequestRelay;
class TableClipboard;
} // namespace konfex

/// A station's window in the configuration program's work area: its settings read-only, the
/// table of its up to 32 sub-stations (the server's DG ini text) and the stations it pumps to
/// and is pumped from. Named by the work area after the station reference, which routes the DG
/// ini answers back here; every request the window makes carries that reference.
class StationWidget : public QTabWidget
{
    Q_OBJECT
public:
    /// Rows of the sub-station table.
    static constexpr int rowCount = 32;

    /// The relay sends the window's requests and answers the right question; relay and
    /// dataStore may be null.
    StationWidget(konfex::RequestRelay *relay, konfex::DBMemory *dataStore,
                  const QString &stationRef, QWidget *parent = nullptr);
    ~StationWidget() override;

    QString stationRef() const { return m_stationRef; }
    qint16 widgetRef() const { return m_widgetRef; }
    /// The stored sub-stations by key (from 1).
    const QMap<int, SubStationRow> &rows() const { return m_rows; }
    /// Whether a table row differs from the stored sub-station of its key.
    bool hasUnsavedRows() const;
    /// The rule of each column of the sub-station table, in the order of `SubStationRow`.
    static const QVector<fieldcheck::Rule> &subStationRules();
    /// Fills the properties view anew from the data store, as the server now holds the
    /// station; the sub-stations and links, which may hold unsent edits, stay as they are.
    void refreshProperties();

private slots:
    void copy();
    void paste();
    void cut();
    void del();
    void update();
    void cellChanged(int row, int column);

public slots:
    void resetTableView(QString type);
    void responseDgIni(qint16 iCompressie, QByteArray iniData);
    void applyButton();
    void responseSaveDgIni(qint16 iStatus);
    void responseStationLink(qint16 iCompressie, QByteArray baDesc);
    void saveStationLink();
    void responseSaveStationLink(quint16 iLokRef, qint16 iStatus);

private:
    bool maySave() const;
    /// The row's stored sub-station with the cells the administrator changed, typed texts
    /// trimmed: a cell that still shows its stored text keeps it, blanks included, and the
    /// fields the table has no column for stay. A cell that does not exist counts as empty.
    SubStationRow readRow(int row) const;
    /// Why the fields the administrator changed in sub-station `key` cannot be sent, one a
    /// field, each naming its row and column; empty when all can.
    QStringList typedProblems(int key, const SubStationRow &texts,
                              const SubStationRow &stored) const;
    void requestStationLink();
    void setUpClipboard();
    void clearLinkBoxes();
    /// What the administrator changed in the link boxes since the description was shown.
    StationLinkDescription::Edits linkEdits() const;
    /// Why the typed link texts cannot be sent, one a field; empty when they can.
    QStringList linkProblems(const StationLinkDescription::Edits &edits) const;
    /// The save answer's box: success at 1 or more, else the error of the status.
    void showStatus(qint16 status, const QString &success,
                    std::initializer_list<qint16> fileErrors);
    void markUnsentEdits();

    std::unique_ptr<Ui::StationWidget> m_ui;
    QPointer<konfex::RequestRelay> m_relay;
    konfex::DBMemory *m_dataStore;
    qint16 m_widgetRef = 0;
    QString m_stationRef;
    QMap<int, SubStationRow> m_rows;
    /// The rows of the save awaiting its answer; they become the stored rows when it succeeds.
    QMap<int, SubStationRow> m_sentRows;
    std::unique_ptr<konfex::TableClipboard> m_clipboard;
    /// The link description as the server last sent or stored it; a save writes back its
    /// parts the administrator did not change as they stand.
    StationLinkDescription m_link;
    /// The description of the save awaiting its answer.
    QString m_sentLink;
};
