// Copyright (c) Vistrel developers
#pragma once
#include "editors/tagenrolment.h"
#include "lists/tableclipboard.h"
#include "protocols/protocol.h"
#include "records/stationconfiguration.h"

#include <QMap>
#include <QPointer>
#include <QTableWidgetSelectionRange>
#include <QWidget>

#include <memory>
#include <vector>

class QTableWidgetItem;
class QTimer;
class ConfigTag;
namespace Ui {
class ConfigTagEditor;
}

namespace konfex {
class EditorHost;
class TcpClient;

/// The tags of one station configuration in XML configuration mode, one row of 59 columns per
/// tag, edited in place, through the tag properties dialog, the clipboard and tag list files,
/// and enrolled on the server as one update of the station carrying only the affected tags.
/// Rows carry their tag's id; rows the editor adds carry temporary negative ids. The editor's
/// copy of the station configuration is the reference the enrolment compares with.
class ConfigTagEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 22;
    /// Rows of the blank table a file is loaded into.
    static constexpr int blankRowCount = 1024;

    /// The host must outlive the editor; it may be null (no rights, no server).
    ConfigTagEditor(const StationConfiguration &configuration, EditorHost *host,
                    QWidget *parent = nullptr);
    ~ConfigTagEditor() override;

    /// Replaces the copy and the table; edits in the table are discarded.
    void setStationConfiguration(const StationConfiguration &configuration);
    const StationConfiguration &stationConfiguration() const { return m_station; }

    // Row operations, shared with the properties dialog, the enrolment and the files.
    void setupColumns();
    void fillRow(int row, const ConfigTag &tag);
    /// Reads the row onto the tag (fields without a column keep their values); false when the
    /// row does not exist or has no first cell. A first cell without an id reads as id 0.
    bool readRow(int row, ConfigTag &tag) const;
    /// Why a cell the administrator typed cannot be enrolled, naming its row and column; empty
    /// when all can.
    QString typedProblem() const;
    /// Puts the user's edits of a row back over the server's new texts; true when any stays.
    bool keepEdits(int row, const QStringList &typed, const QStringList &before);
    bool findTagRow(const ConfigTag &tag, int &row) const;
    bool nextTemporaryTagId(int &id, int fromRow) const;
    bool upsertTag(const ConfigTag &tag);
    void selectRow(int row);
    QTableWidgetSelectionRange selectedRange() const;
    /// The id a row's first cell carries; 0 when it carries none.
    int rowId(int row) const;
    /// Reads the row onto a copy of its stored tag, for the properties dialog. A row without an
    /// id (loaded or pasted) first gets one: that of the stored tag of its ITEM.SUBITEM when no
    /// other row carries it, else a temporary one, so the dialog writes back into this row.
    bool tagOfRow(int row, ConfigTag &tag);
    int rowCount() const;
    /// The rows as the enrolment sees them: read onto a copy of their stored tag, rows without
    /// an id matched to a stored tag by ITEM.SUBITEM or made new, blank rows left out.
    std::vector<TagEnrolment::Row> enrolmentRows() const;
    bool hasUnsentEdits() const { return m_unsent; }

signals:
    /// The table holds edits the server has not confirmed (true), or no longer does.
    void unsentEditsChanged(bool unsent);

public slots:
    void blockDialog(bool bBlock);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void resetTableView();
    void clearTableView();
    void copy();
    void paste();
    void cut();
    void del();
    void Openen();
    void Bewaren();
    void Doorvoeren();
    void itemDoubleClicked(QTableWidgetItem *qwi);
    void updateButtons();
    void addNewConfigTag();

private:
    bool mayEdit() const;
    void setWidgetsEnabled(bool enabled);
    void sizeColumns();
    void setUnsent(bool unsent);
    void appendRow();

    std::unique_ptr<Ui::ConfigTagEditor> m_ui;
    EditorHost *m_host;
    QPointer<TcpClient> m_tcpClient;
    qint16 m_widgetRef = 0;
    StationConfiguration m_station;
    Protocol m_protocol;
    TableClipboard m_clipboard;
    QTimer *m_buttonTimer = nullptr;
    bool m_filling = false;
    bool m_unsent = false;
    /// Tags changed here and on the server since, by id, with the columns both changed.
    QMap<int, QString> m_serverChanges;
};

} // namespace konfex
