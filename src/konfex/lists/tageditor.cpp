// Copyright (c) Vistrel developers
#include "lists/tageditor.h"

#include "lists/dialogstyle.h"
#include "data/privileges.h"

#include "lists/listicons.h"
#include "ui_tageditor.h"

#include "lists/tableclipboard.h"
#include "lists/tagenrolment.h"
#include "lists/tagproperties.h"
#include "lists/tagtablemodel.h"

#include "core/fieldcheck.h"
#include "core/filesave.h"
#include "net/requestrelay.h"
#include "ui/listfileprompts.h"
#include "ui/celleditors.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/textsizedelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QMap>
#include <QVector>

#include <utility>

// Shows one station's tags as an editable table and carries the edits to CSV files and, through
// the relay, to the server. tableOf() puts a tag list into rows by record number, the model holds
// the cells, and getTag() hands them back as records for saving and enrolling. m_tags stays the
// list that edits are measured against, m_unsent tells whether the table holds edits not yet sent,
// and m_enrolledSinceLoad with m_sentTable remembers what an enrolment sent until a list from the
// server, a reset or a lost link settles it. An enrolment locks the table, and updateButtons()
// opens it again once no configuration action is pending.
static void initListsResources()
{
    konfex::initListIcons();
}

namespace {
// Rows measured when the columns are sized to their contents: about a screenful, a true
// picture of a station's tags without measuring thousands of rows.
constexpr int sizingRows = 40;

QString boxTitle()
{
    return TagEditor::tr("Tag Editor");
}
} // namespace

// The model must be set before the first fill, since resetTableView() sizes the columns from its
// rows. The write right is read once here and decides which buttons, keys and edit triggers are
// wired. Without it only Refresh is connected and cells cannot be typed in.
TagEditor::TagEditor(const QList<TagRecord> &tags, int stationNumber, const QString &stationName,
                     konfex::RequestRelay *relay, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TagEditor>())
    , m_tags(tags)
    , m_stationNumber(stationNumber)
    , m_stationName(stationName)
    , m_relay(relay)
    , m_model(new TagTableModel(this))
{
    initListsResources();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->tableWidget->setModel(m_model);
    // A cell delegate: the server's tags are merged into the rows while one may be typed in.
    m_ui->tableWidget->setItemDelegate(new TextSizeDelegate(m_ui->tableWidget));
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(konfex::dialogstyle::tableRowHeight);
    m_ui->tableWidget->horizontalHeader()->setResizeContentsPrecision(sizingRows);
    m_clipboard = std::make_unique<konfex::TableClipboard>(
        m_ui->tableWidget, konfex::TableClipboard::Options{
                               boxTitle(), konfex::TableClipboard::RefusalBox::Standard, false});
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &TagEditor::reloadTable);
    const bool mayChange = hasWriteRight();
    if (mayChange) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &TagEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &TagEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &TagEditor::Doorvoeren);
    } else {
        m_ui->loadButton->setEnabled(false);
        m_ui->saveButton->setEnabled(false);
        m_ui->enrollButton->setEnabled(false);
        m_ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    resetTableView();
    // Wired only with the write right because the clipboard slots and the properties dialog write
    // into the model directly, which NoEditTriggers would not stop.
    if (mayChange) {
        konfex::addClipboardKeys(m_ui->tableWidget, this, &TagEditor::copy, &TagEditor::cut,
                                 &TagEditor::del, &TagEditor::paste);
        connect(m_ui->tableWidget, &QAbstractItemView::doubleClicked, this,
                &TagEditor::itemDoubleClicked);
        celleditors::leaveDoubleClickToWindow(m_ui->tableWidget);
    }
    // An editor opened while actions are still being processed starts locked;
    // pendingActionsChanged later leads to updateButtons(), which unlocks it.
    if (actionsPending())
        lock();
    // Connected after the first fill, so nothing the model emits while it is filled can count as
    // an edit.
    connect(m_model, &TagTableModel::edited, this, [this] { setUnsent(true); });
    if (m_relay) {
        connect(m_relay, &konfex::RequestRelay::rightsChanged, this, &TagEditor::updateButtons);
        connect(m_relay, &konfex::RequestRelay::pendingActionsChanged, this,
                &TagEditor::updateButtons);
        connect(m_relay, &konfex::RequestRelay::linkLost, this, &TagEditor::forgetEnrolment);
    }
}

// Defined here because the header only forward-declares Ui::TagEditor and TableClipboard, and
// unique_ptr needs the complete types to delete them.
TagEditor::~TagEditor() = default;

// A null relay, or one already deleted (m_relay is a QPointer), counts as no right, so such an
// editor opens read-only.
bool TagEditor::hasWriteRight() const
{
    return m_relay && m_relay->hasPrivilege(konfex::privilege::tags, konfex::privilege::levelWrite);
}

bool TagEditor::actionsPending() const
{
    return m_relay && m_relay->configurationActionsPending();
}

// Emits only when the state flips, so callers may call it after every change without flooding the
// listeners.
void TagEditor::setUnsent(bool unsent)
{
    if (m_unsent == unsent)
        return;
    m_unsent = unsent;
    emit unsentEditsChanged(unsent);
}

void TagEditor::forgetEnrolment()
{
    // Tests and clears the flag in one step: without an enrolment under way a lost link changes
    // nothing, and a second linkLost finds nothing to do.
    if (!std::exchange(m_enrolledSinceLoad, false))
        return;
    m_sentTable.clear();
    const QVector<TagRecord> server = tableOf(m_tags);
    TagRecord blank;
    blank.setRecordNr(QStringLiteral("0"));
    bool unsent = false;
    // Compares the table with the last known list and stops at the first difference. If row 5 was
    // enrolled as "B" over a server text "A" and the link drops, the row differs again and the
    // edit is back to unsent.
    for (int row = 0; row < m_model->rowCount() && !unsent; ++row)
        unsent = m_model->tag(row) != (row < server.size() ? server.at(row) : blank);
    setUnsent(unsent);
}

// Keeps the table as it was sent until the actions are done: an edit made in between would not be
// part of what went out. updateButtons() is the counterpart that lifts it.
void TagEditor::lock()
{
    m_ui->enrollButton->setEnabled(false);
    m_ui->tableWidget->setEnabled(false);
}

// ---- Rows ------------------------------------------------------------------------------------

bool TagEditor::getTag(int row, TagRecord &record, bool *descriptionCut) const
{
    if (row < 0 || row >= m_model->rowCount())
        return false;
    // Works on a copy, so the cut shortens only what is saved, sent or shown in the dialog; the
    // cell in the model keeps its full text. descriptionCut may be null for callers that don't
    // need to know.
    record.assign(m_model->tag(row));
    const bool cut = record.description().size() > TagTableModel::textLimit;
    if (cut)
        record.setDescription(record.description().left(TagTableModel::textLimit));
    if (descriptionCut)
        *descriptionCut = cut;
    return true;
}

// A row outside the table is ignored silently and leaves the unsent flag alone.
void TagEditor::setTag(int row, const TagRecord &record)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->setTag(row, record);
    setUnsent(true);
}

bool TagEditor::findFreeRow(int &row, int start) const
{
    // Bounded by both the row limit and the rows present, so the model is never asked for a row it
    // lacks. A negative start counts as 0, and row is left untouched when nothing is free.
    const int end = qMin(m_rowLimit, m_model->rowCount());
    for (int candidate = qMax(start, 0); candidate < end; ++candidate) {
        // toInt() gives 0 for text that is no number, so an empty RECORDNR and one such as "abc"
        // both read as free.
        if (m_model->tag(candidate).recordNr().trimmed().toInt() == 0) {
            row = candidate;
            return true;
        }
    }
    return false;
}

void TagEditor::selectRow(int row)
{
    celleditors::selectRow(m_ui->tableWidget, row);
}

void TagEditor::sizeColumns()
{
    // Sized once, now: a header left in ResizeToContents would measure on every change, and one
    // switched back to Interactive at once would never measure.
    m_ui->tableWidget->resizeColumnsToContents();
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

// Rows are addressed by number, not by position in the list: tag 7 lands at index 6. With the
// default limit of 1024, a list holding number 2000 gives 2000 rows and raises m_rowLimit to 2000.
// The limit never shrinks again, so a later shorter list keeps the longer table.
QVector<TagRecord> TagEditor::tableOf(const QList<TagRecord> &tags)
{
    int rows = qMax(m_rowLimit, tags.size());
    for (const TagRecord &tag : tags)
        rows = qMax(rows, tag.recordNumber());
    m_rowLimit = qMax(m_rowLimit, rows);
    TagRecord blank;
    blank.setRecordNr(QStringLiteral("0"));
    QVector<TagRecord> table(rows, blank);
    for (const TagRecord &tag : tags) {
        const int number = tag.recordNumber();
        // A tag without a positive number has no row of its own and is left out; indexing with
        // number - 1 would run off the front. Of two tags with the same number the later one
        // stays.
        if (number > 0)
            table[number - 1].assign(tag);
    }
    return table;
}

// Drops every edit without asking, so callers that may lose the user's work ask first. The
// enrolment memory goes with it, because the table shows m_tags again and m_sentTable would no
// longer describe it.
void TagEditor::resetTableView()
{
    m_model->reset(tableOf(m_tags));
    sizeColumns();
    m_enrolledSinceLoad = false;
    m_sentTable.clear();
    setUnsent(false);
}

void TagEditor::setServerTags(const QList<TagRecord> &tags)
{
    // The list is captured by value, since the caller's reference may be gone by the time the held
    // call runs. That call goes through this whole function again and merges with the table as it
    // is then.
    if (m_heldReports.hold([this, tags] { setServerTags(tags); }))
        return;
    // The old list is kept because the merge needs three sides: what was loaded, what is shown now
    // and what the server has. The open cell must be committed before m_unsent is tested, or a
    // text still being typed would be lost to the plain reset below.
    const QList<TagRecord> before = std::exchange(m_tags, tags);
    // A cell being typed in is an edit as well, kept over the server's tags like the others.
    celleditors::commitOpen(m_ui->tableWidget);
    if (!m_unsent) {
        resetTableView();
        return;
    }
    // Each cell as the user left it where he changed it, else as the server now has it. After
    // an enrolment the cells it sent are no change of the user's: the server's form is shown.
    const QVector<TagRecord> was = m_enrolledSinceLoad ? m_sentTable : tableOf(before);
    const QVector<TagRecord> now = tableOf(m_tags);
    const int shown = m_model->rowCount();
    TagRecord blank;
    blank.setRecordNr(QStringLiteral("0"));
    QVector<TagRecord> merged(qMax(shown, now.size()), blank);
    bool unsent = false;
    // Cell by cell, with "A" loaded and "C" now on the server: a cell still showing "A" becomes
    // "C", while one typed as "B" stays "B". Rows beyond the shown table cannot hold edits and
    // take the server's text whole.
    for (int row = 0; row < merged.size(); ++row) {
        const TagRecord &server = row < now.size() ? now.at(row) : blank;
        if (row >= shown) {
            merged[row].assign(server);
            continue;
        }
        const TagRecord &typed = m_model->tag(row);
        const TagRecord &loaded = row < was.size() ? was.at(row) : blank;
        merged[row].assign(server);
        for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
            const TagRecord::Field field = TagRecord::csvField(column);
            // A value the server now holds in a form of its own (an enrolled "1,5" back as
            // "1.5") is the server's.
            if (typed.field(field) != loaded.field(field) &&
                !fieldcheck::sameValue(TagTableModel::rules().at(column), typed.field(field),
                                       server.field(field)))
                merged[row].setField(field, typed.field(field));
        }
        // Measured against the new list, not the old one. If the user's typed texts all match what
        // the server now holds, nothing is left unsent although the table was edited.
        unsent = unsent || merged.at(row) != server;
    }
    // More rows than the model holds need a full reset.
    if (merged.size() > shown) {
        m_model->reset(merged);
    } else {
        // Cell by cell: the marks of cut texts stay on the cells the user keeps.
        for (int row = 0; row < shown; ++row) {
            for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
                const TagRecord::Field field = TagRecord::csvField(column);
                // Writes only cells that really change, so the rest of the table is left
                // undisturbed.
                if (merged.at(row).field(field) != m_model->tag(row).field(field))
                    m_model->setServerText(row, column, merged.at(row).field(field));
            }
        }
    }
    m_enrolledSinceLoad = false;
    m_sentTable.clear();
    setUnsent(unsent);
}

// Two separate losses are asked about: unsent edits, and the view of what was enrolled. After an
// enrolment m_unsent is false, so the first question alone would let the older list replace the
// sent table without a word.
void TagEditor::reloadTable()
{
    if (!listfileprompts::mayDiscard(this, boxTitle(), tr("Refresh"), m_unsent))
        return;
    // The list is the one this editor was opened with; the server's answer to an enrolment
    // does not bring a new one here.
    if (m_enrolledSinceLoad &&
        QMyMessageBox::question(this, boxTitle(),
                                tr("Refresh shows the tags as they were when this editor was "
                                   "opened, without the changes enrolled since. Open the "
                                   "station's tags again to see what the server stored. Show "
                                   "the old list?"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
        return;
    resetTableView();
}

// Leaves m_tags and the unsent flag as they are; Openen() marks the table itself once the file is
// in.
void TagEditor::clearTableView()
{
    m_model->resetBlank(m_rowLimit);
    sizeColumns();
}

// ---- Clipboard -------------------------------------------------------------------------------

void TagEditor::copy()
{
    m_clipboard->copy();
}

void TagEditor::paste()
{
    // A refused paste writes nothing, so it must not mark the table as edited.
    if (m_clipboard->paste())
        setUnsent(true);
}

void TagEditor::cut()
{
    m_clipboard->cut();
    setUnsent(true);
}

void TagEditor::del()
{
    m_clipboard->del();
    setUnsent(true);
}

// ---- Files -----------------------------------------------------------------------------------

void TagEditor::Openen()
{
    if (!listfileprompts::mayDiscard(this, boxTitle(), tr("Opening a file"), m_unsent))
        return;
    // The file is read before the table is cleared, so cancelling the choice leaves the table as
    // it was.
    const std::optional<QByteArray> bytes = listfileprompts::askAndRead(this, boxTitle());
    if (!bytes)
        return;
    // m_tags is kept, so the loaded file is later compared with the server's list. If the server
    // holds tag 7 and row 7 stays blank after loading, enrolling reports that tag as a removal.
    clearTableView();
    const QList<int> errors = m_model->loadCsv(*bytes, m_stationName);
    setUnsent(true);
    listfileprompts::reportErrorLines(this, boxTitle(), errors);
    // Sized again because clearTableView() measured blank rows only.
    sizeColumns();
}

void TagEditor::Bewaren()
{
    // Checked before the file is chosen: what cannot be written is told before the choice.
    if (const QString problem = typedProblem(); !problem.isEmpty()) {
        QMyMessageBox::critical(this, boxTitle(), tr("Nothing was saved. %1").arg(problem));
        return;
    }
    QString body;
    QStringList refused;
    // Collects every refused row instead of stopping at the first, so the user can mend them all
    // in one go. A refused row yields an empty line, and nothing is written as long as the list of
    // refusals has an entry.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        TagRecord record;
        if (!getTag(row, record))
            continue;
        QString problem;
        const QString line = tagenrolment::csvLine(record, &problem);
        if (line.isEmpty())
            refused << tr("Row %1: %2").arg(row + 1).arg(problem);
        body += line;
    }
    if (!refused.isEmpty()) {
        QMyMessageBox::critical(this, boxTitle(),
                                tr("These rows cannot be written, nothing was saved:\n") +
                                    refused.join(QLatin1Char('\n')));
        return;
    }
    if (body.isEmpty()) {
        QMyMessageBox::critical(this, boxTitle(), tr("Nothing to export"));
        return;
    }
    const QString fileName = listfileprompts::askSaveName(this);
    if (fileName.isEmpty())
        return;
    QStringList header;
    const QHeaderView *view = m_ui->tableWidget->horizontalHeader();
    for (int visual = 0; visual < view->count(); ++visual)
        header << m_model->headerData(view->logicalIndex(visual), Qt::Horizontal).toString();
    // csvLine() has already refused cells with characters above U+00FF, so toLatin1() writes the
    // cells without replacing anything.
    const QString text = header.join(QLatin1Char(',')) + QLatin1String(",CLOSING_0\r\n") + body;
    listfileprompts::write(this, boxTitle(), fileName, text.toLatin1(), filesave::Access::Shared);
}

// Returns at the first problem, scanning row by row and then column by column. Both Bewaren() and
// Doorvoeren() call it before they touch a file or the relay.
QString TagEditor::typedProblem() const
{
    QMap<int, TagRecord> server;
    for (const TagRecord &tag : m_tags) {
        if (tag.recordNumber() > 0)
            server.insert(tag.recordNumber(), tag);
    }
    TagRecord blank;
    blank.setRecordNr(QStringLiteral("0"));
    const QVector<fieldcheck::Rule> &rules = TagTableModel::rules();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const TagRecord &typed = m_model->tag(row);
        // The server's tags are looked up by number, and row + 1 is the number a row stands for. A
        // row without a tag is compared with a blank record, so each text in it counts as typed.
        const auto held = server.constFind(row + 1);
        // Only what was typed or loaded: the texts the server sent are its own.
        const TagRecord &before = held == server.cend() ? blank : *held;
        for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
            const TagRecord::Field field = TagRecord::csvField(column);
            if (typed.field(field) == before.field(field))
                continue;
            const fieldcheck::Rule &rule = rules.at(column);
            // The check runs on the text in the form it would be sent, not as typed, so a value is
            // judged by what the server would get.
            const QString text = fieldcheck::sentText(rule, typed.field(field));
            if (const QString problem = fieldcheck::problem(rule, text); !problem.isEmpty())
                return fieldcheck::refusal(tr("Row %1, %2").arg(row + 1).arg(rule.field), problem);
        }
    }
    return {};
}

// ---- Enrolment -------------------------------------------------------------------------------

void TagEditor::Doorvoeren()
{
    if (!m_relay)
        return;
    if (actionsPending()) {
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("There are still configuration actions being processed"));
        return;
    }
    if (const QString problem = typedProblem(); !problem.isEmpty()) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Nothing was enrolled. %1").arg(problem));
        return;
    }
    // The whole table is handed over, blank rows included, because a blank row is how a removal
    // shows.
    QVector<tagenrolment::Row> rows;
    rows.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        tagenrolment::Row line;
        line.number = row + 1;
        bool descriptionCut = false;
        getTag(row, line.record, &descriptionCut);
        line.cutColumns = m_model->cutColumns(row);
        // The cut made by getTag() is added to the cuts the model noted, once only, so the report
        // names DESCRIPTION a single time.
        if (descriptionCut && !line.cutColumns.contains(QLatin1String("DESCRIPTION")))
            line.cutColumns << QStringLiteral("DESCRIPTION");
        rows.append(line);
    }
    const tagenrolment::Result result = tagenrolment::compare(rows, m_tags);
    const auto box = [](const QString &text, const QString &details,
                        QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton defaultButton) {
        return QMyMessageBox::withDetails(tr("Konfex"), text, details, buttons, defaultButton);
    };
    // Stops before the questions: with a duplicate number or a refused row, csvText does not
    // describe a table that may be sent.
    if (result.duplicates || !result.refusedRows.isEmpty()) {
        box(result.duplicates ? tr("Duplicate(s) encountered.\nThese changes cannot be enrolled.")
                              : tr("Rows that cannot be written encountered.\nThese changes "
                                   "cannot be enrolled."),
            result.report, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // An empty report means no row differs from the server's list and no text was cut. A cut text
    // alone puts a line in the report, so such a table can still be enrolled.
    if (result.report.isEmpty()) {
        box(tr("No changes to enroll !"), QString(), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (box(tr("The following changes will be enrolled.\nAre you sure?"), result.report,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString force = tr("Force apply changes");
    const QStringList choices{tr("Only apply changes if necessary"), force};
    QString choice = choices.first();
    if (!Prompter::instance().item(this, tr("Enroll tags"), tr("How to enroll tags:"), choices,
                                   &choice) ||
        choice.isEmpty())
        return;
    // The CSV text holds every row of the table, not just the changed ones; the report is only
    // what the user sees.
    if (result.csvText.isEmpty())
        return;
    const quint16 forceFlag = choice == force ? 1 : 0;
    // A refused request (no right, text the server cannot store, no link) leaves the table
    // open and counts no action that the server would never report on.
    if (!m_relay->importTagList(qint16(m_stationNumber), forceFlag, result.csvText))
        return;
    // Counted only after the request was accepted. From here actionsPending() keeps a second
    // enrolment out until the server has reported.
    m_relay->addOpenConfigurationAction();
    lock();
    m_enrolledSinceLoad = true;
    m_sentTable.clear();
    m_sentTable.reserve(m_model->rowCount());
    // Copies the model's own cells rather than the records from getTag(), because setServerTags()
    // compares this copy with the model. With the cut texts, a long description would look like a
    // fresh edit.
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_sentTable.append(m_model->tag(row));
    setUnsent(false);
}

// ---- Properties and buttons ------------------------------------------------------------------

void TagEditor::itemDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != m_model)
        return;
    TagRecord record;
    if (!getTag(index.row(), record))
        return;
    // The dialog edits a copy of the record, so closing it without OK leaves the table as it was.
    selectRow(index.row());
    // Until OK is written into the table, a refresh of the station's tags waits: merged after
    // it, the fields the dialog changed stay and the others take the server's newer values.
    const konfex::HeldReports::Wait wait(m_heldReports);
    TagProperties dialog(record, index.row() + 1, m_model->rowCount(), this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    dialog.storeTag(record);
    const int number = record.recordNumber();
    // The record goes to the row of its number, which need not be the row that was clicked: opened
    // on row 3 and given number 7, it is written to row 7. Without a positive number nothing is
    // written, and setTag() ignores a number beyond the table.
    if (number > 0)
        setTag(number - 1, record);
}

void TagEditor::updateButtons()
{
    // While actions are pending only enrolling is blocked; the table stays as it is, locked if
    // lock() was called and usable if not.
    if (actionsPending()) {
        m_ui->enrollButton->setEnabled(false);
        return;
    }
    if (!m_ui->enrollButton->isEnabled() && hasWriteRight())
        m_ui->enrollButton->setEnabled(true);
    // Unlocked whatever the rights are: an editor opened without the write right has its edit
    // triggers off, so its table can be scrolled and read but not typed in.
    if (!m_ui->tableWidget->isEnabled())
        m_ui->tableWidget->setEnabled(true);
}
