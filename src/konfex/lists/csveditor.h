// Copyright (c) Vistrel developers
#pragma once
#include <QPoint>
#include <QWidget>

#include <memory>

class QMenu;
class QTableView;
class StationListHost;
class StationListModel;
class StationRecord;
namespace Ui {
class CSVEditor;
}
namespace konfex {
class TableClipboard;
}

/// The station list editor: every station of the server as one row of a spreadsheet-like
/// table (row r is station r + 1), reloaded from the server's stations, cleared, read from and
/// saved to station list files, edited cell by cell or through the clipboard, and enrolled on
/// the server. Rows the user changed and has not enrolled are kept when the server reports
/// their station anew, and the user is asked before anything drops them.
class CSVEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fewestRows = 999;

    explicit CSVEditor(std::unique_ptr<StationListHost> host, QWidget *parent = nullptr);
    ~CSVEditor() override;

    /// Rows: 999, or the user's highest station when that is higher.
    int maxRows() const { return m_maxRows; }
    StationListModel *model() const { return m_model; }
    QTableView *table() const;
    QMenu *contextMenu() const { return m_contextMenu; }

    void writeRecordToRow(int row, const StationRecord &record);
    bool rowToRecord(int row, StationRecord &record) const;

public slots:
    void resetTableView();
    void clearTableView();
    void copy();
    void paste();
    void cut();
    void del();
    void Openen();
    void Bewaren();
    void Doorvoeren();
    void enrollStations();
    void RetrySPOC();
    /// The user's rights or the server's report on the configuration actions changed.
    void updateButtons();
    /// The link went: rows enrolled and not yet answered are unsent edits again.
    void forgetSent();
    void csvContextMenu(QPoint pos);
    /// The server added or re-read the station: its row shows it, unless the user changed the
    /// row and has not enrolled it.
    void refreshStationRow(QString stationRef);
    /// The server removed the station: its row empties, with the same exception.
    void clearStationRow(QString stationRef);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayChange() const;
    /// True when there are no unsent edits, or the user lets them go.
    bool confirmDiscard(const QString &action);
    bool refuseWhilePending();
    void stationRowChanged(const QString &stationRef, bool removed);

    std::unique_ptr<Ui::CSVEditor> m_ui;
    std::unique_ptr<StationListHost> m_host;
    StationListModel *m_model;
    std::unique_ptr<konfex::TableClipboard> m_clipboard;
    QMenu *m_contextMenu = nullptr;
    int m_maxRows = fewestRows;
};
