// Copyright (c) Vistrel developers
#pragma once
#include "editors/configtableeditor.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <memory>

class QMenu;
class QTableWidgetItem;
class StationConfiguration;
namespace Ui {
class ConfigStationEditor;
}

namespace konfex {
class DBMemory;

/// The station list of XML configuration mode: every stored station configuration as one row
/// of 37 columns, edited in place, through the station properties dialog, the clipboard and
/// files, and enrolled on the server in two phases (templates first, then the differences with
/// the stored configurations). Rows carry their station's id; rows the editor adds carry
/// temporary negative ids until the server's report gives them theirs.
class ConfigStationEditor : public ConfigTableEditor
{
    Q_OBJECT
public:
    /// How long the enrolment waits for the answer to its end marker (milliseconds).
    static constexpr qint64 endMarkerLimitMs = 30000;

    /// The host and the store must outlive the editor.
    ConfigStationEditor(EditorHost *host, DBMemory *dataStore, QWidget *parent = nullptr);
    ~ConfigStationEditor() override;

    // Row operations, shared with the properties dialog and the enrolment.
    void setupColumns();
    void fillRow(int row, const StationConfiguration &station);
    /// Reads the row onto the station (fields without a column keep their values); false when
    /// the row does not exist or has no first cell. A first cell without an id gets a temporary
    /// one.
    bool readRow(int row, StationConfiguration &station);
    bool findStationRow(const StationConfiguration &station, int &row) const;
    bool nextTemporaryStationId(int &id, int fromRow) const;
    bool upsertStation(const StationConfiguration &station);
    bool validateRow(const StationConfiguration &station, QStringList &errors) const;
    QStringList groupNames() const;
    /// Cells compare with the station the row carries, as the server last gave it; a row of a
    /// loaded file carries the stored station of its name.
    QString typedProblem() const override;

    /// True between the request of the end marker and its answer.
    bool isWaitingForEndMarker() const { return m_pendingMarkers > 0; }
    /// Ends a wait whose end marker did not come in time or whose link is gone.
    void checkEnrolmentWait();
    const QMap<QString, QString> &templateCache() const { return m_templates; }
    /// The server's templates changed (an upload): the next enrolment fetches those it needs.
    void forgetTemplates() { m_templates.clear(); }

public slots:
    /// The server stored or deleted the station (its id as decimal text); the work area calls
    /// these by name. While a dialog of the editor is open (a station's properties, an
    /// enrolment's progress) they wait until it has closed.
    void updateStation(const QString &stationRef);
    void removeStation(const QString &stationRef);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void addNewConfigStation();
    void itemDoubleClicked(QTableWidgetItem *qwi);
    void responseTemplateFile(QString fileName, qint16 iCompressie, QByteArray content);
    void requestEndTrendMarker();
    void resetTableView();
    /// The Refresh button: the server's stations, once the user lets unsent edits go.
    void reloadTable();
    void clearTableView() override;
    void Openen();
    void Bewaren();
    void Doorvoeren();
    void updateButtons() override;
    void csvContextMenu(QPoint pos);
    void enrollStations();
    void RetrySPOC();

private:
    bool mayEdit() const;
    void setWidgetsEnabled(bool enabled) override;
    /// Reads every row onto a copy of its stored configuration.
    template<typename Row> std::vector<Row> readRows();
    void runPropertiesDialog(StationConfiguration station, int position, int count, bool isNew);
    void markEdited() override;
    bool hasUnsentEdits() const override;
    void sentWasStored() override;
    /// Shows the server's new values of a station in its row, keeping the columns the user
    /// changed since `before` (the row as the server last filled it).
    void mergeServerRow(int row, const QStringList &before, const QStringList &fresh);

    std::unique_ptr<Ui::ConfigStationEditor> m_ui;
    DBMemory *m_dataStore;
    std::unique_ptr<QMenu> m_contextMenu;
    QMap<QString, QString> m_templates;
    /// Each station's cells as the server last gave them, by station id.
    QHash<int, QStringList> m_serverCells;
    int m_pendingMarkers = 0;
    qint64 m_waitStartedMs = 0;
};

} // namespace konfex
