// Copyright (c) Vistrel developers
#include "editors/configstationeditor.h"

#include "data/messagekind.h"
#include "data/privileges.h"

#include "ui_configstationeditor.h"

#include "core/clock.h"
#include "editors/editorresources.h"
#include "data/dbmemory.h"
#include "editors/configstationproperties.h"
#include "editors/editortablerows.h"
#include "editors/editorhost.h"
#include "editors/maskedcelldelegate.h"
#include "editors/stationcolumns.h"
#include "editors/stationenrolment.h"
#include "editors/stationlistfile.h"
#include "net/requestrelay.h"
#include "records/latin1.h"
#include "records/stationconfiguration.h"
#include "data/unsentedits.h"
#include "ui/celleditors.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"
#include "lists/serverchanges.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace konfex {

namespace {

// Shows the data store's stations in an editable table and sends the changes to the server.
// `resetTableView` fills the rows and keeps the server's cells in `m_serverCells`, against which
// `updateStation` merges later reports; `m_serverChanges` notes columns changed on both sides.
// Enrolment runs in steps: `Doorvoeren` checks the rows and requests templates,
// `responseTemplateFile` collects them, and `requestEndTrendMarker` plans and sends.
// `checkEnrolmentWait` gives up a wait that lasts too long. An id in the row's first cell ties it
// to its station; a negative id marks a new station.
QString stationListTitle()
{
    return ConfigStationEditor::tr("Station List");
}
} // namespace

// The editing buttons are connected only when the user may edit at this moment. Enabling one of
// them later would not make it work for a user who lacked the right when the window was made.
ConfigStationEditor::ConfigStationEditor(EditorHost *host, DBMemory *dataStore, QWidget *parent)
    : ConfigTableEditor(host, QStringLiteral("Konfex"), parent)
    , m_ui(std::make_unique<Ui::ConfigStationEditor>())
    , m_dataStore(dataStore)
{
    m_ui->setupUi(this);
    useTable(m_ui->tableWidget);
    m_ui->tableWidget->setItemDelegate(
        new MaskedCellDelegate(StationColumns::Password, StationColumns::RtuId,
                               StationColumns::ProtocolCode, m_ui->tableWidget));
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &ConfigStationEditor::reloadTable);

    const bool edit = mayEdit();
    if (edit) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &ConfigStationEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &ConfigStationEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &ConfigStationEditor::Doorvoeren);
        connect(m_ui->pbAddStation, &QPushButton::clicked, this,
                &ConfigStationEditor::addNewConfigStation);
        connect(m_ui->tableWidget, &QTableWidget::itemDoubleClicked, this,
                &ConfigStationEditor::itemDoubleClicked);
        // A double click opens the properties dialog here, so the table must not open a cell
        // editor on the same click.
        celleditors::leaveDoubleClickToWindow(m_ui->tableWidget);
    }
    for (QPushButton *button : {m_ui->loadButton, m_ui->saveButton, m_ui->enrollButton,
                                m_ui->retrySPOCButton, m_ui->pbAddStation})
        button->setEnabled(edit);
    resetTableView();

    if (edit)
        addClipboardKeys(this);
    // Actions still open when the window starts hold enrolment back; `updateButtons` enables the
    // button once none is pending.
    if (m_host && m_host->openActionCount() > 0)
        m_ui->enrollButton->setEnabled(false);
    // No message exists to retry or force a failed configuration action, so the retry button
    // and the "Force enroll" entry stay hidden.
    m_ui->retrySPOCButton->hide();
    m_ui->retrySPOCButton->setEnabled(false);
    m_contextMenu = std::make_unique<QMenu>();
    startWatching(StationColumns::rules());
}

// Defined here, where the Ui class and `QMenu` are complete types, which the unique pointers need
// to delete them.
ConfigStationEditor::~ConfigStationEditor() = default;

// Needs both the write level on the station list and user kind zero; without a host the window
// only shows. It is asked again whenever buttons are enabled, so it follows what the host says
// then.
bool ConfigStationEditor::mayEdit() const
{
    return m_host && m_host->hasPrivilege(privilege::stationList, privilege::levelWrite) &&
           m_host->userKindIsZero();
}

void ConfigStationEditor::markEdited()
{
    unsentedits::mark(this, true);
}

bool ConfigStationEditor::hasUnsentEdits() const
{
    return unsentedits::has(this);
}

// The table is rebuilt from the data store, not by a new request to the server. Typed values and
// rows not yet enrolled are lost, so `mayDropEdits` has to agree first.
void ConfigStationEditor::reloadTable()
{
    if (mayDropEdits(tr("Refresh")))
        resetTableView();
}

void ConfigStationEditor::setupColumns()
{
    editortablerows::setHeaders(*m_ui->tableWidget, StationColumns::translatedHeaders());
}

// Puts new items into the row, so any marking on the old items goes with them. `mergeServerRow`
// relies on this to turn an edited row back into a plain one.
void ConfigStationEditor::fillRow(int row, const StationConfiguration &station)
{
    QTableWidget *table = m_ui->tableWidget;
    // The earlier value is put back at the end, not false, so that a caller which is itself
    // filling stays in that state.
    const bool wasFilling = m_filling;
    m_filling = true;
    // With sorting on, setting a cell of the sorted column can move the row at once, and the
    // remaining cells would land in another station's row.
    SortingPause pause(table);
    const QStringList cells = StationColumns::cells(station);
    for (int column = 0; column < cells.size(); ++column) {
        QTableWidgetItem *cell = new QTableWidgetItem(cells.at(column));
        // The id is stored on the name cell, while `readRow` takes it from column 0: the name has
        // to stay the first column.
        if (column == StationColumns::RtuName)
            cell->setData(Qt::UserRole, station.id());
        table->setItem(row, column, cell);
    }
    m_filling = wasFilling;
}

// Writes the row's cells over the station passed in, so a caller with a stored station passes a
// copy of that one. When the row or its first cell does not exist, the result is false and the
// station is untouched.
bool ConfigStationEditor::readRow(int row, StationConfiguration &station)
{
    QTableWidget *table = m_ui->tableWidget;
    if (row < 0 || row >= table->rowCount())
        return false;
    QTableWidgetItem *first = table->item(row, 0);
    if (!first)
        return false;
    // A row without an id (its first cell made anew) would read as station 0, and emptied it
    // would go out as the removal of station 0: it becomes a new station instead.
    if (!first->data(Qt::UserRole).isValid()) {
        int id = -1;
        nextTemporaryStationId(id, 0);
        const bool wasFilling = m_filling;
        m_filling = true;
        first->setData(Qt::UserRole, id);
        m_filling = wasFilling;
    }
    // The id is set before the cells are read, because the server's cells are looked up by it. A
    // new station has none and gets an empty list.
    station.setId(first->data(Qt::UserRole).toInt());
    StationColumns::read(editortablerows::cellTexts(*table, row, StationColumns::ColumnCount),
                         station, m_serverCells.value(station.id()));
    return true;
}

// The result does not tell whether the station was found; `row` does. A row at or past
// `rowCount()` means that no row has this id, and `upsertStation` then adds one there.
bool ConfigStationEditor::findStationRow(const StationConfiguration &station, int &row) const
{
    row = editortablerows::rowWithId(*m_ui->tableWidget, station.id());
    return true;
}

bool ConfigStationEditor::nextTemporaryStationId(int &id, int fromRow) const
{
    id = editortablerows::temporaryId(*m_ui->tableWidget, fromRow);
    return true;
}

bool ConfigStationEditor::upsertStation(const StationConfiguration &station)
{
    int row = 0;
    findStationRow(station, row);
    // With 5 rows and an unknown id the row is 5, so the table grows to 6 and the new last row is
    // filled. A known id has its row overwritten.
    if (row >= rowCount()) {
        m_ui->tableWidget->setRowCount(row + 1);
        m_ui->tableWidget->setRowHeight(row, rowHeight);
    }
    fillRow(row, station);
    selectRow(row);
    markEdited();
    return true;
}

bool ConfigStationEditor::validateRow(const StationConfiguration &station,
                                      QStringList &errors) const
{
    return StationColumns::validate(station, errors);
}

// Offers "Main" first, then the groups in row order, each once. They come from the cells, so a
// group typed but not yet enrolled can be chosen for another station too.
QStringList ConfigStationEditor::groupNames() const
{
    QStringList names{tr("Main")};
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *cell = m_ui->tableWidget->item(row, StationColumns::Group);
        if (cell && !cell->text().isEmpty() && !names.contains(cell->text()))
            names << cell->text();
    }
    return names;
}

QString ConfigStationEditor::typedProblem() const
{
    return ConfigTableEditor::typedProblem(
        StationColumns::rules(), [this](int row) { return m_serverCells.value(rowId(row)); });
}

void ConfigStationEditor::resetTableView()
{
    clearTableView();
    if (!m_dataStore)
        return;
    const QMap<int, StationConfiguration> &stations = m_dataStore->configStations();
    QTableWidget *table = m_ui->tableWidget;
    // The pause spans the whole loop: were sorting to resume after each row, filled rows could
    // move and `row` would point at one already filled.
    SortingPause pause(table);
    table->setRowCount(stations.size());
    m_serverCells.clear();
    m_serverChanges.clear();
    int row = 0;
    for (const StationConfiguration &station : stations) {
        table->setRowHeight(row, rowHeight);
        fillRow(row++, station);
        // This copy is the base of later merges: a cell that differs from it counts as typed by
        // the user.
        m_serverCells.insert(station.id(), StationColumns::cells(station));
    }
    table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    unsentedits::mark(this, false);
}

// Also sets the column headers, which is why `resetTableView` calls it before looking for a data
// store: without one, the window shows an empty table with its headers.
void ConfigStationEditor::clearTableView()
{
    QTableWidget *table = m_ui->tableWidget;
    table->clearContents();
    table->setRowCount(0);
    setupColumns();
    table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void ConfigStationEditor::keyPressEvent(QKeyEvent *event)
{
    const QTableWidget *table = m_ui->tableWidget;
    // In an empty table the current row is -1 and so is the row count less one, so the Down key
    // also makes the first row.
    if (event->key() == Qt::Key_Down && table->currentRow() == table->rowCount() - 1)
        appendBlankRow(QString());
}

// The station is a copy and the dialog's result goes only into the table, so cancelling changes
// nothing and OK sends nothing; that is left to the enrolment.
void ConfigStationEditor::runPropertiesDialog(StationConfiguration station, int position, int count,
                                              bool isNew)
{
    QMap<QString, QStringList> templates;
    if (m_dataStore)
        templates = m_dataStore->templates();
    // Until OK is written into the table, the server's reports wait: merged after it, they keep
    // what the dialog changed and bring the server's newer values into the rest of the row.
    const HeldReports::Wait wait(m_heldReports);
    ConfigStationProperties dialog(station, position, count, groupNames(), templates, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    if (!dialog.getConfigStation(station))
        return;
    Q_UNUSED(isNew)
    // The result belongs to the station the dialog shows at OK, which stepping may have
    // changed: it is filed under that station's id.
    upsertStation(station);
}

void ConfigStationEditor::addNewConfigStation()
{
    StationConfiguration station;
    int id = -1;
    nextTemporaryStationId(id, 0);
    station.setId(id);
    // The row is not made until OK. With 12 rows the dialog gets position 13 of 13, and cancelling
    // leaves no blank row behind.
    runPropertiesDialog(station, rowCount() + 1, rowCount() + 1, true);
}

void ConfigStationEditor::itemDoubleClicked(QTableWidgetItem *qwi)
{
    if (!qwi)
        return;
    const int row = qwi->row();
    StationConfiguration station;
    if (row < 0 || row >= rowCount())
        return;
    // The stored station comes first and the cells are read over it, so the dialog opens with what
    // the user typed, not with the server's older values.
    if (const int id = rowId(row); m_dataStore && id > 0)
        station = m_dataStore->configStation(id);
    if (!readRow(row, station))
        return;
    selectRow(row);
    runPropertiesDialog(station, row + 1, rowCount(), false);
}

// Brings a server report into the table. A row with the station's id is merged; failing that, the
// first new row with the same name becomes the station; with neither, the table stays as it is.
// While a dialog holds reports back, the call is kept and run again later.
void ConfigStationEditor::updateStation(const QString &stationRef)
{
    if (m_heldReports.hold([this, stationRef] { updateStation(stationRef); }))
        return;
    bool ok = false;
    const int id = stationRef.toInt(&ok);
    if (!m_dataStore || !ok || id <= 0)
        return;
    const StationConfiguration &stored = m_dataStore->configStation(id);
    // A station the store does not know comes back without a positive id.
    if (stored.id() <= 0)
        return;
    const QStringList fresh = StationColumns::cells(stored);
    // Taken before the new cells replace it: the merge needs the old server values to tell typed
    // cells from untouched ones.
    const QStringList before = m_serverCells.value(id);
    m_serverCells.insert(id, fresh);
    QList<int> newRows;
    for (int row = 0; row < rowCount(); ++row) {
        const int rowStation = rowId(row);
        if (rowStation == id) {
            mergeServerRow(row, before, fresh);
            return;
        }
        if (rowStation < 0)
            newRows << row;
    }
    // An enrolled new station is reported under the server's id while its row still has a
    // temporary one. The name joins the two, and filling the row gives it the real id, so the next
    // enrolment does not treat it as new. These rows wait until the loop ends, as a later row may
    // carry the id itself.
    for (int row : qAsConst(newRows)) {
        const QTableWidgetItem *name = m_ui->tableWidget->item(row, StationColumns::RtuName);
        if (name && name->text() == stored.name()) {
            fillRow(row, stored);
            return;
        }
    }
}

// Compares three texts per column: the cell, the server's value before the report and its value
// now. The cell takes the new value unless the user typed something else, and only a column
// changed by both sides is noted.
void ConfigStationEditor::mergeServerRow(int row, const QStringList &before,
                                         const QStringList &fresh)
{
    QTableWidget *table = m_ui->tableWidget;
    const QStringList typed = editortablerows::cellTexts(*table, row, StationColumns::ColumnCount);
    const int id = rowId(row);
    // Without earlier server cells nothing can be told apart as typed, so the whole row takes the
    // server's values, as does a row without edits.
    if (before.isEmpty() || typed == before) {
        fillRow(row, m_dataStore->configStation(id));
        m_serverChanges.remove(id);
        return;
    }
    // Another window changed the station while this row holds edits: the edits stay on top of
    // the server's new values, and where both changed a column the row says so.
    const QStringList headers = StationColumns::translatedHeaders();
    QStringList both;
    const bool wasFilling = m_filling;
    m_filling = true;
    SortingPause pause(table);
    for (int column = 0; column < StationColumns::ColumnCount; ++column) {
        const QString mine = typed.value(column);
        // An untouched cell, and a typed one the server now holds in its own form ("07:30"
        // for "7:30"), show the server's text.
        if (mine == before.value(column) ||
            fieldcheck::sameValue(StationColumns::rules().at(column), mine, fresh.value(column))) {
            if (QTableWidgetItem *cell = table->item(row, column))
                cell->setText(fresh.value(column));
            continue;
        }
        // With 10 before and 20 typed, a report of 10 leaves a plain edit, while a report of 30 is
        // noted as changed on both sides. The cell shows 20 in either case.
        if (fresh.value(column) != before.value(column))
            both << serverchanges::difference(headers.value(column), mine, fresh.value(column));
    }
    m_filling = wasFilling;
    if (both.isEmpty()) {
        m_serverChanges.remove(id);
        // Every typed cell now holds what the server holds: the row is the server's again.
        if (editortablerows::cellTexts(*table, row, StationColumns::ColumnCount) == fresh)
            fillRow(row, m_dataStore->configStation(id));
        return;
    }
    const QString text = both.join(QLatin1String("; "));
    // Kept by station id for `Doorvoeren`, which lists these texts and asks before the typed
    // values replace the server's.
    m_serverChanges.insert(id, text);
    markChangedOnBothSides(row, StationColumns::ColumnCount, text);
}

void ConfigStationEditor::removeStation(const QString &stationRef)
{
    if (m_heldReports.hold([this, stationRef] { removeStation(stationRef); }))
        return;
    bool ok = false;
    const int id = stationRef.toInt(&ok);
    if (!ok || id <= 0)
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (rowId(row) == id) {
            // The rows below move up, so the search ends here and does not go on with indexes that
            // no longer fit.
            m_ui->tableWidget->removeRow(row);
            return;
        }
    }
}

// Adds the file's rows below those in the table and replaces none. Lines that cannot be read do
// not stop the others; they are reported together at the end.
void ConfigStationEditor::Openen()
{
    const std::optional<QByteArray> bytes = readListFile(stationListTitle());
    if (!bytes)
        return;
    const StationListFile::Contents contents = StationListFile::read(*bytes);
    // Rows of stations the store holds by name take their ids, so enrolling a saved list
    // changes those stations instead of creating them again.
    QMap<QString, int> storedIds;
    if (m_dataStore) {
        for (const StationConfiguration &station : m_dataStore->configStations())
            storedIds.insert(station.name(), station.id());
    }
    QTableWidget *table = m_ui->tableWidget;
    SortingPause pause(table);
    for (const QStringList &cells : contents.rows) {
        const int row = table->rowCount();
        // Asked for anew in each step, after the row before has its id, so that two new stations
        // do not share one. It is used only when the store has no station of exactly this name.
        int id = -1;
        nextTemporaryStationId(id, 0);
        table->setRowCount(row + 1);
        table->setRowHeight(row, rowHeight);
        m_filling = true;
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        table->item(row, 0)->setData(Qt::UserRole,
                                     storedIds.value(cells.at(StationColumns::RtuName), id));
        m_filling = false;
    }
    // The loaded rows are so far only in the table, so they count as unsent. A file that gave no
    // rows leaves the mark alone.
    if (!contents.rows.isEmpty())
        markEdited();
    reportErrorLines(stationListTitle(), contents.errorLines);
}

void ConfigStationEditor::Bewaren()
{
    // Checked before the file is chosen: what cannot be written is told before the choice.
    if (refuseTypedForFile(stationListTitle()))
        return;
    QTableWidget *table = m_ui->tableWidget;
    if (table->rowCount() == 0) {
        QMyMessageBox::critical(this, stationListTitle(), tr("Nothing to export"));
        return;
    }
    const QString fileName = askSaveFileName();
    if (fileName.isEmpty())
        return;
    QStringList headers;
    QList<int> order;
    // The file follows the column order on screen: if the user dragged column 3 to the front,
    // `order` starts with 3. Headers and cells both go by this list, which keeps them matched.
    for (int visual = 0; visual < table->columnCount(); ++visual) {
        const int column = table->horizontalHeader()->logicalIndex(visual);
        order << column;
        headers << StationColumns::header(column);
    }
    QVector<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column : qAsConst(order)) {
            // A cell without an item is written as empty text; leaving it out would shift the rest
            // of the line under the wrong headers.
            const QTableWidgetItem *cell = table->item(row, column);
            cells << (cell ? cell->text() : QString());
        }
        rows << cells;
    }
    QString error;
    const QByteArray content = StationListFile::write(headers, rows, &error);
    // The list carries the stations' connection passwords.
    writeListFile(stationListTitle(), fileName, content, filesave::Access::OwnerOnly, error);
}

// Locks the window while an enrolment runs. Each way out of the enrolment has to call this with
// true again, or the table stays disabled.
void ConfigStationEditor::setWidgetsEnabled(bool enabled)
{
    m_ui->tableWidget->setEnabled(enabled);
    const bool edit = enabled && mayEdit();
    m_ui->enrollButton->setEnabled(edit);
    m_ui->loadButton->setEnabled(edit);
    m_ui->saveButton->setEnabled(edit);
    m_ui->pbAddStation->setEnabled(edit);
}

void ConfigStationEditor::updateButtons()
{
    // The limit on an enrolment's wait is tested in this call, so the window must go on being
    // updated while it waits.
    checkEnrolmentWait();
    if (!m_host || isWaitingForEndMarker())
        return;
    if (m_host->configurationActionsPending()) {
        // The disabled table is the sign that an enrolment is still running, so the button is not
        // enabled behind its back.
        if (m_ui->enrollButton->isEnabled())
            m_ui->enrollButton->setEnabled(false);
    } else if (!m_ui->enrollButton->isEnabled() && mayEdit() && m_ui->tableWidget->isEnabled()) {
        m_ui->enrollButton->setEnabled(true);
    }
}

void ConfigStationEditor::csvContextMenu(QPoint pos)
{
    Q_UNUSED(pos) // "Force enroll" has no message to send; the menu is not offered
}

void ConfigStationEditor::enrollStations()
{
    refuseWhileActionsPending();
}

void ConfigStationEditor::RetrySPOC() {}

// Collects the table for the enrolment's check and plan; `Row` needs the members `number`,
// `station` and `readable`. Numbers count from 1, as the user sees them, and a row that cannot be
// read stays in the list with `readable` false.
template<typename Row>
std::vector<Row> ConfigStationEditor::readRows()
{
    std::vector<Row> rows;
    const QMap<int, StationConfiguration> *stored =
        m_dataStore ? &m_dataStore->configStations() : nullptr;
    for (int row = 0; row < rowCount(); ++row) {
        Row read;
        read.number = row + 1;
        const int id = rowId(row);
        // Starts from the stored station where there is one. A new row, or an id the store does
        // not hold, starts from a blank station.
        if (stored && id > 0) {
            const auto it = stored->constFind(id);
            if (it != stored->constEnd())
                read.station = *it;
        }
        read.readable = readRow(row, read.station);
        rows.push_back(std::move(read));
    }
    return rows;
}

void ConfigStationEditor::Doorvoeren()
{
    // The tests stop at the first refusal, so the later ones are not run.
    if (!m_host || refuseWhileActionsPending() || refuseTypedForEnrolment(stationListTitle()) ||
        refuseWithoutConnection())
        return;
    if (!m_serverChanges.isEmpty()) {
        QStringList rows;
        for (auto it = m_serverChanges.cbegin(); it != m_serverChanges.cend(); ++it)
            rows << tr("Station %1: %2").arg(it.key()).arg(it.value());
        // The administrator chooses: his values over the server's newer ones, or nothing yet.
        if (QMyMessageBox::withDetails(
                tr("Konfex"),
                tr("Other windows changed stations you edited. Send your values over theirs?"),
                rows.join(QLatin1Char('\n')), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // From here until the end marker is handled or the wait is given up, the user cannot type, so
    // the rows planned later are not edited after this check.
    setWidgetsEnabled(false);
    // A static empty map lets both branches of the choice below be a lasting map, so the store's
    // stations are not copied.
    static const QMap<int, StationConfiguration> noStations;
    const StationEnrolment::Check check = StationEnrolment::check(
        readRows<StationEnrolment::Row>(), m_dataStore ? m_dataStore->configStations() : noStations,
        m_templates);
    if (!check.report.isEmpty()) {
        QMyMessageBox::withDetails(QString(), tr("These changes cannot be enrolled."), check.report,
                                   QMessageBox::Ok);
        setWidgetsEnabled(true);
        return;
    }
    // The wait is recorded before anything is requested, because `requestEndTrendMarker` does
    // nothing while the count is 0.
    ++m_pendingMarkers;
    m_waitStartedMs = Clock::instance().monotonicMs();
    for (const QString &name : check.templates)
        m_relay->requestTemplateFile(m_widgetRef, name);
    // Without templates there is no answer to wait for. The queued call takes the same path as a
    // marker from the server, but only after this method has returned.
    if (check.templates.isEmpty()) {
        QMetaObject::invokeMethod(this, &ConfigStationEditor::requestEndTrendMarker,
                                  Qt::QueuedConnection);
        return;
    }
    // Answered once every template before it was.
    m_relay->requestEndMarker(m_widgetRef);
}

void ConfigStationEditor::responseTemplateFile(QString fileName, qint16 iCompressie,
                                               QByteArray content)
{
    QByteArray bytes = wire::unpackPayload(iCompressie, content);
    // The text ends at the first zero byte, and what follows is dropped: the bytes "AB", 0, "C"
    // give "AB". Content without a zero byte is kept whole.
    if (const int end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    // A file that comes after the wait has ended is still stored, but starts nothing; a later
    // answer under the same name replaces it.
    m_templates.insert(fileName, QString::fromLatin1(bytes));
}

void ConfigStationEditor::checkEnrolmentWait()
{
    if (!isWaitingForEndMarker())
        return;
    const bool linkGone = !m_relay || !m_relay->isConnected();
    // A lost connection ends the wait at once and gets its own message. The monotonic clock keeps
    // a change of the system time from shortening or stretching the limit.
    if (!linkGone && Clock::instance().monotonicMs() - m_waitStartedMs <= endMarkerLimitMs)
        return;
    // Clearing the count makes a marker that arrives late do nothing, so an enrolment reported as
    // failed is not sent after all.
    m_pendingMarkers = 0;
    // The message names the limit in words, so it has to change together with `endMarkerLimitMs`.
    const QString text = linkGone ? tr("The connection to the server ended before the enrolment "
                                       "could be sent; nothing was enrolled.")
                                  : tr("The server did not answer within 30 seconds; nothing was "
                                       "enrolled.");
    if (m_host)
        m_host->message(text, messagekind::error);
    setWidgetsEnabled(true);
}

void ConfigStationEditor::requestEndTrendMarker()
{
    // An end marker whose wait has ended (or that nobody asked for) starts nothing.
    if (m_pendingMarkers <= 0)
        return;
    --m_pendingMarkers;
    static const QMap<int, StationConfiguration> noStations;
    // The rows are read anew and planned with the templates that have arrived since the check.
    const StationEnrolment::Plan plan = StationEnrolment::plan(
        readRows<StationEnrolment::Row>(), m_dataStore ? m_dataStore->configStations() : noStations,
        m_templates, m_protocol);
    // An empty report skips the question and goes on to the sending. Otherwise only Yes sends; No,
    // Cancel and closing the box unlock the window and keep the edits.
    if (!plan.report.isEmpty()) {
        if (QMyMessageBox::withDetails(
                QString(), tr("The following changes will be enrolled.\nAre you sure?"),
                plan.report, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::No) != QMessageBox::Yes) {
            setWidgetsEnabled(true);
            return;
        }
    }
    // Tested on the finished plan, which is what gets sent. One character outside Latin-1, such as
    // "€", stops the whole enrolment before anything goes out.
    if (refuseUnfitText(QString(), StationEnrolment::nonLatin1Field(plan))) {
        setWidgetsEnabled(true);
        return;
    }
    // A clean result clears the mark (sentWasStored), a refusal keeps it.
    sendConfigurationActions(&RequestRelay::enrollStationConfigurations, plan.actions,
                             StationEnrolment::document(plan));
    setWidgetsEnabled(true);
}

void ConfigStationEditor::sentWasStored()
{
    // The rows as sent are what the server holds: its reports, which come during the progress
    // dialog or after it, compare with them and show the stored values in the server's own
    // form, instead of keeping the sent texts as edits on both sides.
    for (int row = 0; row < rowCount(); ++row) {
        // New rows still have temporary ids and get no entry; the server's report finds them by
        // name in `updateStation`.
        if (const int id = rowId(row); id > 0)
            m_serverCells.insert(id, editortablerows::cellTexts(*m_ui->tableWidget, row,
                                                                StationColumns::ColumnCount));
    }
    // The typed values have replaced the server's, so the notes about columns changed on both
    // sides no longer apply.
    m_serverChanges.clear();
    unsentedits::mark(this, false);
}

} // namespace konfex
