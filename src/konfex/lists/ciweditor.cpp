// Copyright (c) Vistrel developers
#include "lists/ciweditor.h"

#include "lists/dialogstyle.h"
#include "data/privileges.h"

#include "lists/ciwtablemodel.h"
#include "lists/listicons.h"
#include "lists/tableclipboard.h"
#include "ui_ciweditor.h"

#include "net/requestrelay.h"
#include "data/dbmemory.h"
#include "data/unsentedits.h"
#include "ui/celleditors.h"
#include "ui/listfileprompts.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"
#include "core/filesave.h"

#include <QAction>
#include <QHeaderView>
#include <QRegularExpression>

#include <utility>

namespace konfex {

namespace {
// The enrolment check lists this many lines; later ones only count.
constexpr int listedLineLimit = 20;
// Lines this short are stray line ends, never records.
constexpr int shortestFileLine = 3;

// Looked up through CIWEditor::tr, because a free function has no translation context of its own.
QString ciwBoxTitle()
{
    return CIWEditor::tr("CIW Editor");
}

/// The station number a reference names; 0 when it names none.
int stationNumberOf(const QString &rtuRef)
{
    bool ok = false;
    const int number = rtuRef.toInt(&ok);
    // "12" gives 12; an empty text, "12a", "0" and "-3" all give 0.
    return ok && number > 0 ? number : 0;
}

/// Whether a row holds what the server's record holds, each field as it reads: the server may
/// write the record number otherwise ("05"), so only the fields after it count, and a number it
/// sends back in a form of its own ("1.50" for "1.5") is the number sent.
bool sameAsServer(CiwRecord row, const CiwRecord &held)
{
    // `row` is a copy taken by value, so giving it the server's record number makes that field
    // compare equal without touching the table.
    row.setRecordNr(held.recordNr());
    for (int field = 0; field < CiwRecord::fieldCount; ++field) {
        if (!fieldcheck::sameValue(CiwRecord::rules().at(field), row.field(field),
                                   held.field(field)))
            return false;
    }
    return true;
}

QString listedPoint(const CiwRecord &record)
{
    return record.rtuRef() + QLatin1Char(' ') + record.overflowNr() + QLatin1Char(' ') +
           record.measureLocation();
}
} // namespace

// The editor works with three states of the list: the model holds what is on screen, m_serverCopy
// what the server last sent or accepted, and m_sentRows what a save still waiting for its answer
// carries. Row index n stands for record number n + 1 in all of them. Both `relay` and `store` may
// be null: without a relay nothing is requested or sent, without a store the editor is read-only.
CIWEditor::CIWEditor(RequestRelay *relay, const DBMemory *store, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CiwEditor>())
    , m_relay(relay)
    , m_store(store)
    , m_model(new CiwTableModel(this))
{
    initListIcons();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/ciweditor")));
    // Each station number up to the user's highest gets a row, and there are at least
    // defaultRowCount rows.
    if (store)
        m_rowCount = qMax(defaultRowCount, int(store->user().maxStation()));
    m_ui->tableWidget->setModel(m_model);
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(dialogstyle::tableRowHeight);
    m_clipboard = std::make_unique<TableClipboard>(
        m_ui->tableWidget,
        TableClipboard::Options{tr("Konfex"), TableClipboard::RefusalBox::Program, false});
    // Edits and complete refills both change what counts as unsent, so each of the two signals
    // recomputes the mark.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CIWEditor::updateUnsentMark);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CIWEditor::updateUnsentMark);
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &CIWEditor::reloadTable);
    // Without the write privilege the three buttons are disabled and, further down, the clipboard
    // keys are not bound; refreshing stays possible.
    if (mayWrite()) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &CIWEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &CIWEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &CIWEditor::Doorvoeren);
    } else {
        m_ui->loadButton->setEnabled(false);
        m_ui->saveButton->setEnabled(false);
        m_ui->enrollButton->setEnabled(false);
    }
    resetTableView();
    if (mayWrite()) {
        addClipboardKeys(m_ui->tableWidget, this, &CIWEditor::copy, &CIWEditor::cut,
                         &CIWEditor::del, &CIWEditor::paste);
    }
    // Must come after resetTableView, which has just enabled the button for a writer. The table is
    // still blank here; the server's answer to the request below enables it again.
    m_ui->enrollButton->setEnabled(false);
    // Once the link is lost, the answer to a save under way can no longer be waited for.
    if (m_relay)
        connect(m_relay, &RequestRelay::linkLost, this, &CIWEditor::forgetSentRows);
    askServerList();
}

// Defined here, where Ui::CiwEditor is a complete type, as the unique_ptr needs to delete it.
CIWEditor::~CIWEditor() = default;

bool CIWEditor::mayWrite() const
{
    return m_store && m_store->hasPrivilege(privilege::ciw, privilege::levelWrite);
}

void CIWEditor::askServerList()
{
    if (m_relay)
        m_relay->requestCiwInfo();
}

// Compares with m_serverCopy alone, so rows of a save that is not answered yet still count as
// unsent. Where the server has no record, a row counts as soon as it is not empty.
bool CIWEditor::hasUnsentEdits() const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const CiwRecord shown = m_model->record(row);
        const auto held = m_serverCopy.constFind(row + 1);
        if (held == m_serverCopy.constEnd() ? !shown.isEmptyRow() : !sameAsServer(shown, *held))
            return true;
    }
    return false;
}

void CIWEditor::updateUnsentMark()
{
    unsentedits::mark(this, hasUnsentEdits());
}

void CIWEditor::forgetSentRows()
{
    // With no save under way the button keeps its state; otherwise a lost link would enable it
    // while the first list is still awaited.
    if (m_sentRows.isEmpty())
        return;
    m_sentRows.clear();
    if (mayWrite())
        m_ui->enrollButton->setEnabled(true);
    updateUnsentMark();
}

void CIWEditor::fillTable(int rowCount, const QMap<int, CiwRecord> &records)
{
    m_model->reset(rowCount, records);
    resizeColumns();
}

void CIWEditor::resizeColumns()
{
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    // The last column is released from stretching while widths are measured, so that it is sized
    // to its contents as well; afterwards it fills the remaining room, and the user can drag the
    // columns.
    header->setStretchLastSection(false);
    m_ui->tableWidget->resizeColumnsToContents();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

void CIWEditor::resetTableView()
{
    fillTable(m_rowCount, m_serverCopy);
    if (mayWrite())
        m_ui->enrollButton->setEnabled(true);
}

// Goes back to the list already held in m_serverCopy; no new list is asked from the server.
void CIWEditor::reloadTable()
{
    if (listfileprompts::mayDiscard(this, ciwBoxTitle(), tr("Refresh"), hasUnsentEdits()))
        resetTableView();
}

// Blanks the table but leaves m_serverCopy alone, so rows the server has filled then count as
// unsent edits.
void CIWEditor::clearTableView()
{
    fillTable(m_rowCount, {});
}

void CIWEditor::copy()
{
    m_clipboard->copy();
}

void CIWEditor::cut()
{
    m_clipboard->cut();
}

void CIWEditor::del()
{
    m_clipboard->del();
}

void CIWEditor::paste()
{
    m_clipboard->paste();
}

// Merges a list from the server with what the user typed and what a save has sent. The typed rows
// are collected against the old m_serverCopy, so that copy may be replaced only after the loop and
// the question.
void CIWEditor::responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo)
{
    // Done before unpacking, so a list that cannot be read does not leave the button disabled.
    if (mayWrite())
        m_ui->enrollButton->setEnabled(true);
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(icompressie, baCIWInfo, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked) {
        QMyMessageBox::critical(this, ciwBoxTitle(),
                                tr("The CIW list from the server could not be unpacked; the "
                                   "table was not changed."));
        return;
    }
    const QMap<int, CiwRecord> received = CiwRecord::readServerList(QString::fromLatin1(bytes));
    // A cell being typed in is an edit as well: the list rebuilds the table and its editor.
    celleditors::commitOpen(m_ui->tableWidget);
    // The rows typed since the server's last list; a row a save still under way sent, and not
    // typed over since, is no such edit: it is not asked about.
    QMap<int, CiwRecord> typed;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int number = row + 1;
        const CiwRecord onScreen = m_model->record(row);
        const auto sent = m_sentRows.constFind(number);
        const auto held = m_serverCopy.constFind(number);
        // The yardstick is the newest state the program gave the row: what was sent, else what the
        // server held, else a blank row. A row sent as "1.5" and still showing it is untouched
        // even though m_serverCopy has an older value.
        const bool untouched = sent != m_sentRows.cend()     ? sameAsServer(onScreen, *sent)
                               : held != m_serverCopy.cend() ? sameAsServer(onScreen, *held)
                                                             : onScreen.isEmptyRow();
        if (!untouched)
            typed.insert(number, onScreen);
    }
    // Rows changed and not enrolled stay unless the user lets them go; every other row shows
    // the list just received, so that no row the user left alone goes back over it.
    const bool keepEdits =
        !typed.isEmpty() &&
        QMyMessageBox::question(this, ciwBoxTitle(),
                                tr("The server sent its CIW list. Discard your changes that "
                                   "are not enrolled yet and show the server's list?"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes;
    // From here on edits are measured against the new list, also for rows the user keeps.
    m_serverCopy = received;
    // What a save sent is shown until its answer: a refused save leaves it an unsent edit.
    QMap<int, CiwRecord> shown = received;
    // The layers go on in order: received, then sent, then typed. If record 5 came as A, was sent
    // as B and typed over as C, it shows C when edits are kept and B when they are discarded.
    for (auto it = m_sentRows.cbegin(); it != m_sentRows.cend(); ++it)
        shown.insert(it.key(), it.value());
    if (keepEdits) {
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            shown.insert(it.key(), it.value());
    }
    // The table does not shrink, so rows added by opening a longer file remain.
    fillTable(qMax(m_rowCount, m_model->rowCount()), shown);
}

void CIWEditor::responseSaveCiwInfo(QString fileName, qint16 iStatus)
{
    Q_UNUSED(fileName)
    if (mayWrite())
        m_ui->enrollButton->setEnabled(true);
    // Emptied whatever the outcome, since the save has been answered; the rows are kept locally
    // for the accepted case.
    const QMap<int, CiwRecord> sent = std::exchange(m_sentRows, {});
    // A status below 1 is a refusal. Neither the table nor m_serverCopy changes, so the rows go on
    // counting as unsent and the mark needs no update.
    if (iStatus < 1)
        return;
    // The server now holds what was enrolled: those rows are no longer the user's unsent
    // edits, so the list asked for next is taken without a question unless typed over since.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        m_serverCopy.insert(it.key(), it.value());
    updateUnsentMark();
    askServerList();
}

void CIWEditor::Openen()
{
    if (!listfileprompts::mayDiscard(this, ciwBoxTitle(), tr("Opening a file"), hasUnsentEdits()))
        return;
    // No value means there is no content to load, and the table stays as it is.
    const std::optional<QByteArray> read = listfileprompts::askAndRead(this, ciwBoxTitle());
    if (!read)
        return;
    const QByteArray &bytes = *read;
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    QStringList lines = bytes.isEmpty() ? QStringList() : QString::fromLatin1(bytes).split(lineEnd);
    // The last line's end starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // A file with more lines than the table has rows makes the table grow: 300 lines against 250
    // rows give 300 rows.
    const int rowCount = qMax(m_rowCount, int(lines.size()));
    QMap<int, CiwRecord> loaded;
    QList<int> badLines;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.size() < shortestFileLine)
            continue;
        CiwRecord record;
        if (!record.fromCsvLine(line)) {
            badLines.append(i + 1);
            continue;
        }
        // Each field is written back through setTypedField, so the record holds what that setter
        // makes of the file's text.
        for (int field = 0; field < CiwRecord::fieldCount; ++field)
            record.setTypedField(field, record.field(field));
        const int number = record.recordNr().toInt();
        // The record number, not the line's place, decides the row. Numbers outside the table, and
        // texts that are no number and read as 0, are dropped; of two lines with one number the
        // later wins.
        if (number >= 1 && number <= rowCount)
            loaded.insert(number, record);
    }
    // m_serverCopy is not touched, so loaded rows are edits still to be enrolled. A server record
    // missing from the file shows as a blank row, which Doorvoeren lists as a removal.
    fillTable(rowCount, loaded);
    listfileprompts::reportErrorLines(this, ciwBoxTitle(), badLines);
}

void CIWEditor::Bewaren()
{
    // Checked before the file is chosen: what cannot be written is told before the choice.
    QString lines;
    QStringList refused;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const CiwRecord record = m_model->record(row);
        if (record.isEmptyRow())
            continue;
        // Row index 0 is record number 1; a null pointer tells the check that the server holds no
        // record there.
        const auto held = m_serverCopy.constFind(row + 1);
        QString problem = record.typedProblem(held == m_serverCopy.cend() ? nullptr : &*held);
        // The line is built only if the check found nothing, and toCsvLine can still put a reason
        // of its own into `problem`. An empty line thus means refusal in both cases.
        const QString line = problem.isEmpty() ? record.toCsvLine(&problem) : QString();
        if (line.isEmpty())
            refused.append(tr("Row %1: %2").arg(row + 1).arg(problem));
        lines += line;
    }
    // Rows are all checked before this message, so the user sees each refused row at once and no
    // partial file is written.
    if (!refused.isEmpty()) {
        QMyMessageBox::critical(this, ciwBoxTitle(),
                                tr("Nothing was saved.\n%1").arg(refused.join(QLatin1Char('\n'))));
        return;
    }
    if (lines.isEmpty()) {
        QMyMessageBox::critical(this, ciwBoxTitle(), tr("Nothing to export"));
        return;
    }
    const QString fileName = listfileprompts::askSaveName(this);
    if (fileName.isEmpty())
        return;
    // The table has no column for the record number, since the row stands for it, so its name is
    // put in front of the model's headers.
    QString header = QStringLiteral("RECORDNR");
    for (int column = 0; column < m_model->columnCount(); ++column)
        header += QLatin1Char(',') + m_model->headerData(column, Qt::Horizontal).toString();
    header += QLatin1String("\r\n");
    listfileprompts::write(this, ciwBoxTitle(), fileName, (header + lines).toLatin1(),
                           filesave::Access::Shared);
}

// Checks the rows, shows the resulting additions, changes and removals, and sends after a Yes.
// Duplicates and errors end it before the question is asked. The rows sent are remembered until
// responseSaveCiwInfo or a lost link settles them.
void CIWEditor::Doorvoeren()
{
    const QMap<int, int> stations = m_store ? m_store->stationScadaIds() : QMap<int, int>();
    QString listed;
    QString sendText;
    QMap<int, CiwRecord> sentRows;
    QStringList keys;
    int listedCount = 0;
    bool errors = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int k = row + 1;
        const CiwRecord record = m_model->record(row);
        const QString number = QString::number(k);
        // References "12" and "3" make the key "12_3"; rows with both fields empty are left out,
        // or blank rows would be duplicates of each other.
        if (!record.rtuRef().isEmpty() || !record.overflowNr().isEmpty())
            keys.append(record.rtuRef() + QLatin1Char('_') + record.overflowNr());
        const int station = stationNumberOf(record.rtuRef());
        // A reference that names no station number passes this test; without a store the station
        // list is empty and each numbered station is unknown.
        if (station > 0 && !stations.contains(station)) {
            // Every such row blocks; only the first lines are listed.
            errors = true;
            if (listedCount < listedLineLimit) {
                listed += tr("Unknown Station in row: ") + number + QLatin1Char(' ') +
                          listedPoint(record) + QLatin1Char('\n');
                ++listedCount;
            }
        }
        const auto held = m_serverCopy.constFind(k);
        const bool isNew = held == m_serverCopy.constEnd();
        // A row the server does not hold and that names no station number is neither listed nor
        // sent, which covers the blank rows.
        if (isNew && station <= 0)
            continue;
        QString problem;
        const QString line = record.toCsvLine(&problem);
        // The typed check runs only when the line could be built, so it does not overwrite the
        // reason toCsvLine gave.
        if (!line.isEmpty())
            problem = record.typedProblem(isNew ? nullptr : &*held);
        if (line.isEmpty() || !problem.isEmpty()) {
            errors = true;
            listed += tr("Row %1: %2").arg(number, problem) + QLatin1Char('\n');
            continue;
        }
        if (isNew) {
            listed += tr("Add: ") + number + QLatin1String(" -> ") + listedPoint(record) +
                      QLatin1Char('\n');
        } else if (!sameAsServer(record, *held)) {
            // A record the server holds counts as removed once both its station reference and its
            // overflow number are empty, whatever its other fields still say.
            if (!record.rtuRef().isEmpty() || !record.overflowNr().isEmpty()) {
                if (listedCount < listedLineLimit)
                    listed += tr("Change: ") + number + QLatin1String(" -> ") +
                              listedPoint(record) + QLatin1Char('\n');
                ++listedCount;
            } else {
                listed += tr("Remove: ") + number + QLatin1Char('\n');
                ++listedCount;
            }
        }
        // Unchanged records of the server are included as well, so the text carries the complete
        // list and not just the differences. sentRows holds exactly the same rows, for the
        // comparison when the answer comes.
        sendText += line;
        sentRows.insert(k, record);
    }
    // Sorting brings equal keys next to each other, so comparing neighbours finds them; a third
    // "12_3" is not listed again.
    keys.sort(Qt::CaseSensitive);
    QStringList duplicates;
    for (int i = 1; i < keys.size(); ++i) {
        if (!keys.at(i).isEmpty() && keys.at(i) == keys.at(i - 1) &&
            !duplicates.contains(keys.at(i)))
            duplicates.append(keys.at(i));
    }
    // Taken by value because replace() changes the text in place: "12_3" is shown as "12 , 3".
    // Prepending puts the duplicates above the row lines.
    for (QString duplicate : qAsConst(duplicates))
        listed.prepend(tr("Duplicate ReferenceId: ") +
                       duplicate.replace(QLatin1Char('_'), QLatin1String(" , ")) +
                       QLatin1Char('\n'));
    if (listedCount >= listedLineLimit)
        listed += QLatin1String("...\n");

    // `listed` is captured by reference, so the box shows the text as it stands at the call.
    const auto refuse = [this, &listed](const QString &text) {
        QMyMessageBox::withDetails(this, QMessageBox::Critical, tr("Konfex"), text, listed,
                                   QMessageBox::Ok);
    };
    if (!duplicates.isEmpty()) {
        refuse(tr("Duplicate(s) encountered.\nThese changes cannot be enrolled."));
        return;
    }
    if (errors) {
        refuse(tr("Error(s) encountered.\nThese changes cannot be enrolled."));
        return;
    }
    // An empty list means no row was added, changed or removed, though sendText may well hold the
    // unchanged ones.
    if (listed.isEmpty()) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("No changes to enroll !"));
        return;
    }
    // No is the default button, and any answer but Yes sends nothing.
    if (QMyMessageBox::withDetails(this, QMessageBox::Question, tr("Konfex"),
                                   tr("The following changes will be enrolled.\nAre you sure?"),
                                   listed, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::No) != QMessageBox::Yes ||
        sendText.isEmpty())
        return;
    if (!m_relay)
        return;
    m_relay->restartProgress();
    // If the relay does not take the save, m_sentRows stays as it was and the button stays
    // enabled, so the user can try again.
    if (!m_relay->saveCiwInfo(sendText))
        return;
    m_sentRows = sentRows;
    // Blocks a second save while this one is unanswered; responseSaveCiwInfo and forgetSentRows
    // enable the button again.
    m_ui->enrollButton->setEnabled(false);
}

} // namespace konfex
