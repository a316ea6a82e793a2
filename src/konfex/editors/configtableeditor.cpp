// Copyright (c) Vistrel developers
#include "editors/configtableeditor.h"

#include "editors/editorhost.h"
#include "editors/editorresources.h"
#include "editors/editortablerows.h"
#include "editors/progresswidget.h"
#include "net/requestrelay.h"
#include "ui/celleditors.h"
#include "ui/listfileprompts.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QBrush>
#include <QColor>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace konfex {

namespace {
// The buttons are polled at this interval, in milliseconds, so a change that no signal announces
// here still shows up about a second later.
constexpr int buttonRefreshMs = 1000;

/// The background of a row changed here and on the server since.
QBrush changedOnServerColour()
{
    return QBrush(QColor(255, 214, 204));
}

// Shared by the constructor and useTable(), so the clipboard keeps the same title and paste rule
// when it is replaced.
TableClipboard::Options clipboardOptions(const QString &boxTitle)
{
    TableClipboard::Options options;
    options.boxTitle = boxTitle;
    // A cell shown only keeps what the server holds; a paste there would never be sent.
    options.keepReadOnlyCells = true;
    return options;
}
} // namespace

// With sorting on, a QTableWidget moves a row as soon as its cell in the sort column is set, and
// the cells set after it would land in another row. The earlier state is remembered, so a pause
// inside another one restores "off" and leaves the outer one in force.
ConfigTableEditor::SortingPause::SortingPause(QTableWidget *table)
    : m_table(table)
    , m_wasOn(table->isSortingEnabled())
{
    m_table->setSortingEnabled(false);
}

ConfigTableEditor::SortingPause::~SortingPause()
{
    // Switching sorting back on makes Qt sort the table at once, not at the next edit.
    m_table->setSortingEnabled(m_wasOn);
}

// The host may be null; the editor then has no relay, and the methods that need one refuse or
// return false. The clipboard has no table until useTable() is called.
ConfigTableEditor::ConfigTableEditor(EditorHost *host, const QString &boxTitle, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_clipboard(nullptr, clipboardOptions(boxTitle))
    , m_boxTitle(boxTitle)
{
    initEditorResources();
    // Closing the editor deletes it, so it has to live on the heap, and a plain pointer to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_relay = m_host ? m_host->relay() : nullptr;
    if (m_relay)
        m_widgetRef = m_relay->registerReceiver(this);
}

ConfigTableEditor::~ConfigTableEditor()
{
    // Null when the editor goes away before startWatching() has run.
    if (m_buttonTimer)
        m_buttonTimer->stop();
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

// Has to run before startWatching() and the row methods, which use m_table without a null test.
void ConfigTableEditor::useTable(QTableWidget *table)
{
    m_table = table;
    // The server's reports rewrite cells while the administrator may be typing in one.
    celleditors::keepTypedText(table);
    m_clipboard = TableClipboard(table, clipboardOptions(m_boxTitle));
}

void ConfigTableEditor::addClipboardKeys(QWidget *where)
{
    konfex::addClipboardKeys(where, this, &ConfigTableEditor::copy, &ConfigTableEditor::cut,
                             &ConfigTableEditor::del, &ConfigTableEditor::paste);
}

// Call it once, after useTable(): a second call would connect the handlers twice and leave the
// first timer running. The rules are matched to columns by index and copied into the handler; a
// column past the end of the list keeps its text as typed.
void ConfigTableEditor::startWatching(const QVector<fieldcheck::Rule> &columnRules)
{
    m_buttonTimer = new QTimer(this);
    connect(m_buttonTimer, &QTimer::timeout, this, [this] { updateButtons(); });
    m_buttonTimer->start(buttonRefreshMs);

    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::itemChanged, this, [this, columnRules](QTableWidgetItem *cell) {
        // Set while the program itself writes cells, so that only other changes reach
        // markEdited().
        if (m_filling)
            return;
        // " 1 " typed over "1" is no edit, and the cell keeps "1": a later enrolment compares
        // with what the cell holds once the server has it.
        if (const int column = cell->column(); column >= 0 && column < columnRules.size()) {
            const QString sent = fieldcheck::sentText(columnRules.at(column), cell->text());
            if (sent != cell->text()) {
                // setText() emits itemChanged again; without the flag this handler would re-enter
                // itself and mark the same edit twice.
                m_filling = true;
                cell->setText(sent);
                m_filling = false;
            }
        }
        markEdited();
    });
}

int ConfigTableEditor::rowCount() const
{
    return m_table->rowCount();
}

int ConfigTableEditor::rowId(int row) const
{
    return editortablerows::rowId(*m_table, row);
}

void ConfigTableEditor::selectRow(int row)
{
    celleditors::selectRow(m_table, row);
}

QTableWidgetSelectionRange ConfigTableEditor::selectedRange() const
{
    return editortablerows::firstSelectedRange(*m_table);
}

void ConfigTableEditor::blockDialog(bool bBlock)
{
    setWidgetsEnabled(!bBlock);
}

bool ConfigTableEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The table keeps Down for itself; on its last row the editor takes it to add a row.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Rows count from 0: with three rows the last is row 2. An empty table has the current row
        // -1, which equals rowCount() - 1, so the count is tested first.
        if (key->key() == Qt::Key_Down && m_table->rowCount() > 0 &&
            m_table->currentRow() == m_table->rowCount() - 1) {
            keyPressEvent(key);
            // Consumes the key, so the table does not handle the same Down as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QTableWidgetItem *ConfigTableEditor::newCell(int column, const QString &text) const
{
    Q_UNUSED(column)
    return new QTableWidgetItem(text);
}

void ConfigTableEditor::appendBlankRow(const QString &firstText)
{
    // The cursor stays in its column when a row is added; with no current cell currentColumn() is
    // -1, which becomes column 0.
    const int column = std::max(m_table->currentColumn(), 0);
    // Taken before the new row exists, so the search for an id sees only the rows already there.
    const int id = editortablerows::temporaryId(*m_table, 0);
    const int row = m_table->rowCount();
    {
        SortingPause pause(m_table);
        // The blank cells, the first text and the id all change items; the flag keeps a row nobody
        // has typed in from counting as an edit.
        m_filling = true;
        m_table->setRowCount(row + 1);
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_table->setItem(row, c, newCell(c));
        QTableWidgetItem *first = m_table->item(row, 0);
        if (!firstText.isEmpty())
            first->setText(firstText);
        first->setData(Qt::UserRole, id);
        m_filling = false;
    }
    m_table->setCurrentCell(row, column);
}

// Each colour and tip set here emits itemChanged, so a caller that does not want the row marked as
// edited sets m_filling around the call. Columns without an item are skipped.
void ConfigTableEditor::markChangedOnBothSides(int row, int columns, const QString &changes)
{
    const QString tip = tr("Changed here and on the server since: %1").arg(changes);
    for (int column = 0; column < columns; ++column) {
        if (QTableWidgetItem *cell = m_table->item(row, column)) {
            cell->setBackground(changedOnServerColour());
            cell->setToolTip(tip);
        }
    }
}

std::optional<QByteArray> ConfigTableEditor::readListFile(const QString &title)
{
    // Asked before the file prompt, so a refusal ends the matter without a file being chosen.
    if (!mayDropEdits(tr("Opening a file")))
        return std::nullopt;
    std::optional<QByteArray> bytes = listfileprompts::askAndRead(this, title);
    // The old rows go only once the bytes are there; without them the table stays as it was. An
    // empty file still counts as read and clears the table.
    if (bytes)
        clearTableView();
    return bytes;
}

QString ConfigTableEditor::askSaveFileName()
{
    return listfileprompts::askSaveName(this);
}

void ConfigTableEditor::writeListFile(const QString &title, const QString &fileName,
                                      const QByteArray &content, filesave::Access access,
                                      const QString &error)
{
    listfileprompts::write(this, title, fileName, content, access, error);
}

void ConfigTableEditor::reportErrorLines(const QString &title, const QList<int> &lines)
{
    listfileprompts::reportErrorLines(this, title, lines);
}

bool ConfigTableEditor::mayDropEdits(const QString &action)
{
    return listfileprompts::mayDiscard(this, m_boxTitle, action, hasUnsentEdits());
}

// Finds the first bad cell, row by row and then column by column. The stored callback gives a
// row's earlier texts; an empty list means there are none, and every cell with a rule is checked.
QString ConfigTableEditor::typedProblem(const QVector<fieldcheck::Rule> &rules,
                                        const std::function<QStringList(int row)> &stored) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QStringList cells = editortablerows::cellTexts(*m_table, row, rules.size());
        const QStringList before = stored(row);
        for (int column = 0; column < rules.size(); ++column) {
            const QString text = cells.value(column);
            // Compared as it stands, before blanks are dropped: an unchanged cell passes even if
            // its value breaks the rule, while a changed one is checked.
            if (!before.isEmpty() && text == before.value(column))
                continue;
            const fieldcheck::Rule &rule = rules.at(column);
            // A number is read, and sent, without the blanks around it.
            const QString sent = fieldcheck::sentText(rule, text);
            // The message counts rows from 1, so index 2 is reported as "Row 3".
            if (const QString problem = fieldcheck::problem(rule, sent); !problem.isEmpty())
                return fieldcheck::refusal(tr("Row %1, %2").arg(row + 1).arg(rule.field), problem);
        }
    }
    return {};
}

// Unlike typedProblem(), this looks at every column, with or without a rule, and also at cells
// nobody changed.
QString ConfigTableEditor::unfitCellProblem() const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column) {
            const QTableWidgetItem *cell = m_table->item(row, column);
            if (!cell)
                continue;
            const QString problem = fieldcheck::textProblem(cell->text(), QString());
            if (problem.isEmpty())
                continue;
            // A column may have no header item; the message then names the row alone.
            const QTableWidgetItem *header = m_table->horizontalHeaderItem(column);
            return fieldcheck::refusal(
                tr("Row %1, %2").arg(row + 1).arg(header ? header->text() : QString()), problem);
        }
    }
    return {};
}

// True means the user has been told and the caller must stop; the other refuse methods answer in
// the same way.
bool ConfigTableEditor::refuseTypedForEnrolment(const QString &title)
{
    const QString problem = typedProblem();
    if (problem.isEmpty())
        return false;
    QMyMessageBox::critical(this, title, tr("Nothing was enrolled. %1").arg(problem));
    return true;
}

// Typed values are checked first, and the wider search through all cells runs only when they pass,
// so the user sees one message at a time.
bool ConfigTableEditor::refuseTypedForFile(const QString &title)
{
    QString problem = typedProblem();
    if (problem.isEmpty())
        problem = unfitCellProblem();
    if (problem.isEmpty())
        return false;
    QMyMessageBox::critical(this, title, tr("Nothing was saved. %1").arg(problem));
    return true;
}

bool ConfigTableEditor::refuseWhileActionsPending()
{
    // Without a host nothing can be pending, so this does not refuse.
    if (!m_host || !m_host->configurationActionsPending())
        return false;
    QMyMessageBox::critical(this, tr("Konfex"),
                            tr("There are still configuration actions being processed"));
    return true;
}

bool ConfigTableEditor::refuseWithoutConnection()
{
    // A missing relay counts as no connection and is refused.
    if (m_relay && m_relay->isConnected())
        return false;
    QMyMessageBox::critical(this, tr("Konfex"),
                            tr("There is no connection to the server; nothing was enrolled."));
    return true;
}

bool ConfigTableEditor::refuseUnfitText(const QString &title, const QString &unfit)
{
    if (unfit.isEmpty())
        return false;
    // The document travels as Latin-1: a character it lacks would reach the server as "?".
    QMyMessageBox::critical(this, title,
                            tr("The text of %1 holds characters the server cannot store "
                               "(Latin-1 only). Nothing was sent.")
                                .arg(unfit));
    return true;
}

// The request is a relay method passed as a member pointer. The progress dialog is built first
// because the request carries its reference. False comes back without the dialog being shown if
// there is no relay or the request is not accepted, and also when the dialog ends without success.
bool ConfigTableEditor::sendConfigurationActions(ActionsRequest request, const QStringList &actions,
                                                 const QString &document)
{
    ProgressWidget progress(m_relay, this);
    if (!m_relay || !(m_relay.data()->*request)(progress.widgetRef(), actions, document))
        return false;
    // The server reports what it stored while the dialog still shows the end: merged then, the
    // rows just sent would count as unsent edits over it (and a new row as a second one).
    const HeldReports::Wait wait(m_heldReports);
    Prompter::instance().exec(progress);
    const bool stored = progress.succeeded();
    // Runs while the reports are still held, as the wait lasts until the function returns; on
    // failure the edits stay unsent.
    if (stored)
        sentWasStored();
    return stored;
}

// The four clipboard slots go through m_clipboard at the time of the call, so keys bound before
// useTable() replaces it still reach the current one.
void ConfigTableEditor::copy()
{
    m_clipboard.copy();
}

void ConfigTableEditor::cut()
{
    m_clipboard.cut();
}

void ConfigTableEditor::del()
{
    m_clipboard.del();
}

void ConfigTableEditor::paste()
{
    m_clipboard.paste();
}

} // namespace konfex
