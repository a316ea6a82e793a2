// Copyright (c) Vistrel developers
#pragma once
#include "editors/configtableeditor.h"
#include "editors/tagenrolment.h"
#include "records/stationconfiguration.h"

#include <QHash>

#include <memory>
#include <vector>

class QTableWidgetItem;
class ConfigTag;
namespace Ui {
class ConfigTagEditor;
}

namespace konfex {

/// The tags of one station configuration in XML configuration mode, one row of 59 columns per
/// tag, edited in place, through the tag properties dialog, the clipboard and tag list files,
/// and enrolled on the server as one update of the station carrying only the affected tags.
/// Rows carry their tag's id; rows the editor adds carry temporary negative ids. The editor's
/// copy of the station configuration is the reference the enrolment compares with.
class ConfigTagEditor : public ConfigTableEditor
{
    Q_OBJECT
public:
    /// Rows of the blank table a file is loaded into.
    static constexpr int blankRowCount = 1024;

    /// The host must outlive the editor; it may be null (no rights, no server).
    ConfigTagEditor(const StationConfiguration &configuration, EditorHost *host,
                    QWidget *parent = nullptr);
    ~ConfigTagEditor() override;

    /// Replaces the copy and the table with the server's configuration. Unsent edits stay over
    /// its values (a new row whose ITEM.SUBITEM it holds goes onto that tag's row); what an
    /// enrolment the server stored sent is no edit. While a dialog of the editor is open (a
    /// tag's properties, an enrolment's progress) it waits until the dialog has closed.
    void setStationConfiguration(const StationConfiguration &configuration);
    const StationConfiguration &stationConfiguration() const { return m_station; }

    // Row operations, shared with the properties dialog, the enrolment and the files.
    void setupColumns();
    void fillRow(int row, const ConfigTag &tag);
    /// Reads the row onto the tag (fields without a column keep their values); false when the
    /// row does not exist or has no first cell. A first cell without an id reads as id 0.
    bool readRow(int row, ConfigTag &tag) const;
    /// Why a cell the administrator typed cannot be enrolled, naming its row and column; empty
    /// when all can. A row without an id is compared with the stored tag of its ITEM.SUBITEM,
    /// as the enrolment matches it; one that matches none is new and checked whole.
    QString typedProblem() const override;
    using ConfigTableEditor::typedProblem;
    /// Puts the user's edits of a row back over the server's new texts; true when any stays.
    bool keepEdits(int row, const QStringList &typed, const QStringList &before);
    bool findTagRow(const ConfigTag &tag, int &row) const;
    bool nextTemporaryTagId(int &id, int fromRow) const;
    bool upsertTag(const ConfigTag &tag);
    /// Reads the row onto a copy of its stored tag, for the properties dialog. A row without an
    /// id (loaded or pasted) first gets one: that of the stored tag of its ITEM.SUBITEM when no
    /// other row carries it, else a temporary one, so the dialog writes back into this row.
    bool tagOfRow(int row, ConfigTag &tag);
    /// The rows as the enrolment sees them: read onto a copy of their stored tag, rows without
    /// an id matched to a stored tag by ITEM.SUBITEM or made new, blank rows left out.
    std::vector<TagEnrolment::Row> enrolmentRows() const;
    bool hasUnsentEdits() const override { return m_unsent; }

signals:
    /// The table holds edits the server has not confirmed (true), or no longer does.
    void unsentEditsChanged(bool unsent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void resetTableView();
    /// The Refresh button: the station's tags, once the user lets unsent edits go.
    void reloadTable();
    void clearTableView() override;
    void Openen();
    void Bewaren();
    void Doorvoeren();
    void itemDoubleClicked(QTableWidgetItem *qwi);
    void updateButtons() override;
    void addNewConfigTag();

private:
    /// Only the columns the station document carries take typing, in every row.
    QTableWidgetItem *newCell(int column, const QString &text = QString()) const override;
    /// The stored tags' ids by their case-folded ITEM.SUBITEM, for rows without an id.
    QHash<QString, int> storedTagsByKey() const;
    bool mayEdit() const;
    void setWidgetsEnabled(bool enabled) override;
    void markEdited() override;
    void sizeColumns();
    void setUnsent(bool unsent);
    void sentWasStored() override;
    /// The texts a new row's cells were typed over: those of a tag just made, an empty cell
    /// counting as untouched.
    QStringList typedOverNewTag(const QStringList &cells) const;

    std::unique_ptr<Ui::ConfigTagEditor> m_ui;
    StationConfiguration m_station;
    bool m_unsent = false;
    /// Each row's cells as the last enrolment the server stored sent them, until its report.
    QList<QStringList> m_sentRows;
};

} // namespace konfex
