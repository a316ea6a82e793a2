// Copyright (c) Vistrel developers
// The rule editor's cells: pick lists, the clipboard, the Down key and the properties dialog.
#include "quality/blueprintconfigproperties.h"
#include "quality/blueprintconfigwidget.h"

#include "core/clock.h"
#include "ui/celleditors.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_blueprintconfigwidget.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// Handles what the user does in the rule table: choosing from pick lists, copying, cutting and
// pasting, adding rows and opening the properties dialog. Period and operation cells carry their
// code under Qt::UserRole beside the shown text, and Description cells carry the rule id there, so
// code that replaces an item must carry that data over. A pick list lies over its cell as a combo
// box, and its choice reaches the item only through takePickChoice. Cells must therefore be
// settled with takeTypedCells before they are read while a list or an editor may still be open.
struct PickEntry
{
    QString text;
    int code;
};

// The first entry is what showPickList falls back to, so the order here matters. Any other column
// gives an empty list, which is how callers recognise a cell without a pick list.
QVector<PickEntry> pickEntries(int column)
{
    if (column == BluePrintConfigWidget::PeriodColumn)
        return {{BluePrintConfigWidget::tr("Day"), BluePrintRule::PerDay},
                {BluePrintConfigWidget::tr("Week"), BluePrintRule::PerWeek},
                {BluePrintConfigWidget::tr("Month"), BluePrintRule::PerMonth}};
    if (column == BluePrintConfigWidget::OperationColumn)
        return {{QStringLiteral("<"), 1}, {QStringLiteral(">="), BluePrintRule::atLeastOperation}};
    return {};
}

} // namespace

// Matches against the translated texts, ignoring case and surrounding blanks, so " day " gives
// PerDay where the text is "Day". On false, *code is left untouched.
bool BluePrintConfigWidget::codeOf(int column, const QString &text, int *code)
{
    for (const PickEntry &entry : pickEntries(column)) {
        if (entry.text.compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            *code = entry.code;
            return true;
        }
    }
    return false;
}

void BluePrintConfigWidget::cellPressed(int row, int column)
{
    showPickList(row, column);
}

void BluePrintConfigWidget::cellActivated(int row, int column)
{
    showPickList(row, column);
    // Opened by Return: the list takes the keys that choose from it, which the table would
    // otherwise take to move to another cell, closing it.
    QTableWidget *table = m_ui->tableWidget;
    celleditors::focusEditor(table, table->model()->index(row, column));
}

// Does nothing on a cell whose list is already open, so pressing and then activating the same cell
// keeps the one combo box and the choice made in it.
void BluePrintConfigWidget::showPickList(int row, int column)
{
    QTableWidget *table = m_ui->tableWidget;
    const QVector<PickEntry> entries = pickEntries(column);
    QTableWidgetItem *item = table->item(row, column);
    if (entries.isEmpty() || !item || table->cellWidget(row, column))
        return;
    auto *box = new QComboBox;
    for (const PickEntry &entry : entries)
        box->addItem(entry.text, entry.code);
    // Sorting by text makes a position in the box differ from the position in entries: in English,
    // Day, Week, Month becomes Day, Month, Week. The index is therefore looked up by text below,
    // and the code travels as item data.
    box->model()->sort(0, Qt::AscendingOrder);
    box->setEditable(false);
    const int matching = box->findText(item->text(), Qt::MatchFixedString);
    // A blank or unknown text preselects the first entry, Day or "<", and that becomes the cell's
    // value once the list is closed.
    box->setCurrentIndex(matching >= 0 ? matching : box->findText(entries.first().text));
    table->setCellWidget(row, column, box);
}

void BluePrintConfigWidget::currentCellChanged(int, int, int previousRow, int previousColumn)
{
    // Pick lists exist only in these two columns. The test also drops the -1 that Qt passes when
    // there was no previous cell.
    if (previousColumn != PeriodColumn && previousColumn != OperationColumn)
        return;
    takePickChoice(previousRow, previousColumn);
}

// Visits each row rather than just the current one; takePickChoice returns at once where no list
// is open.
void BluePrintConfigWidget::takeTypedCells()
{
    QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        takePickChoice(row, PeriodColumn);
        takePickChoice(row, OperationColumn);
    }
    celleditors::commitEditing(table);
}

void BluePrintConfigWidget::takePickChoice(int row, int column)
{
    QTableWidget *table = m_ui->tableWidget;
    auto *box = qobject_cast<QComboBox *>(table->cellWidget(row, column));
    if (!box)
        return;
    // Text and code are read from the box before removeCellWidget below, which gives the box up
    // for deletion.
    auto *item = new QTableWidgetItem(box->currentText());
    if (box->currentIndex() >= 0)
        item->setData(Qt::UserRole, box->currentData());
    // Without ItemIsEditable the cell cannot be typed into, so its text changes through the pick
    // list, paste or the dialog.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->removeCellWidget(row, column);
    table->setItem(row, column, item);
}

void BluePrintConfigWidget::del()
{
    if (!canWrite())
        return;
    QTableWidget *table = m_ui->tableWidget;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // Row and column are taken from the old item before setItem, which deletes it. Selected cells
    // that have no item are not in this list and stay without one.
    for (QTableWidgetItem *old : selected) {
        const int row = old->row();
        const int column = old->column();
        auto *blank = new QTableWidgetItem;
        // A blanked Description keeps its rule's id: saving then removes that rule.
        blank->setData(Qt::UserRole,
                       column == DescriptionColumn ? old->data(Qt::UserRole).toInt() : 0);
        table->setItem(row, column, blank);
    }
}

void BluePrintConfigWidget::cut()
{
    if (!canWrite())
        return;
    // The copy has to come first, because del blanks the very cells it reads.
    copy();
    del();
}

// Puts the first selected range on the clipboard with tabs between cells and newlines between
// rows, the form paste splits again. Further ranges are ignored.
void BluePrintConfigWidget::copy()
{
    if (!canWrite())
        return;
    const QTableWidget *table = m_ui->tableWidget;
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange range = ranges.first();
    QStringList lines;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            // A cell without an item still adds an empty field, so the later columns of the row
            // stay aligned.
            cells << (item ? item->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void BluePrintConfigWidget::paste()
{
    if (!canWrite())
        return;
    QTableWidget *table = m_ui->tableWidget;
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange range = ranges.first();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // The first line alone sets the width: "a\tb\tc" has two tabs, so the block is three columns
    // wide. An empty clipboard still splits into one empty line, so first() is valid.
    const int width = lines.first().count(QLatin1Char('\t')) + 1;
    // A single selected cell acts as the top left corner for a block of any size; a larger
    // selection must match the block exactly. Two lines of three fields fit a 2 by 3 selection or
    // one cell.
    const bool single = range.rowCount() == 1 && range.columnCount() == 1;
    if (!single && (range.rowCount() != lines.size() || range.columnCount() != width)) {
        QMyMessageBox::information(this, tr("Blueprint Configuration"),
                                   tr("The information cannot be pasted because the copy and "
                                      "paste areas aren't the same size."));
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        const int row = range.topRow() + i;
        // A line shorter than the first leaves the remaining cells of its row as they were, and
        // fields beyond the width are dropped.
        for (int j = 0; j < width && j < fields.size(); ++j) {
            const int column = range.leftColumn() + j;
            // Pasting never adds rows or columns. Four lines pasted at row 8 of a ten-row table
            // fill rows 8 and 9, and the rest is skipped.
            if (row >= table->rowCount() || column >= table->columnCount())
                continue;
            const QTableWidgetItem *old = table->item(row, column);
            auto *item = new QTableWidgetItem(fields.at(j));
            // The row keeps its rule, and a known period or operation its code.
            int code = 0;
            if (column == DescriptionColumn && old)
                item->setData(Qt::UserRole, old->data(Qt::UserRole));
            else if (codeOf(column, fields.at(j), &code))
                item->setData(Qt::UserRole, code);
            else if (old && (column == PeriodColumn || column == OperationColumn))
                item->setData(Qt::UserRole, old->data(Qt::UserRole));
            table->setItem(row, column, item);
        }
    }
}

// Down on the last row appends a new rule and moves to it; other keys, and Down elsewhere or
// without a current cell, go to the base class.
void BluePrintConfigWidget::keyPressEvent(QKeyEvent *event)
{
    QTableWidget *table = m_ui->tableWidget;
    const int current = table->currentRow();
    if (event->key() != Qt::Key_Down || current < 0 || current != table->rowCount() - 1) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The rows keep their order: a sort here would move the rows under the user's hands.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    BluePrintRule rule;
    // The negative id marks the row as not yet stored; with -3 as the smallest id in the table,
    // the new one is -4.
    rule.setId(nextNewId());
    rule.setDuration(1);
    rule.setOperation(1); // shown as "<", so stored as "<"
    rule.setRegistrationDate(Clock::instance().now());
    const int column = table->currentColumn();
    // The row count is the index just past the last row, so setRow appends. The last index used
    // below is then the new row.
    setRow(table->rowCount(), rule);
    if (column >= 0)
        table->setCurrentCell(table->rowCount() - 1, column);
    table->setSortingEnabled(sorting);
}

void BluePrintConfigWidget::runProperties(const BluePrintRule &rule, int rowCount)
{
    BluePrintConfigProperties dialog(rule, rowCount, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // Starting from a copy of the given rule keeps whatever the dialog does not set. A cancelled
    // dialog has returned already, leaving the table unchanged.
    BluePrintRule result = rule;
    dialog.getRule(result);
    // The selected station replaces the rule's own; without one, the rule keeps the station it
    // has.
    if (currentStation() > 0)
        result.setStation(currentStation());
    putRule(result);
}

void BluePrintConfigWidget::itemDoubleClicked(QTableWidgetItem *qwi)
{
    if (!qwi || !qwi->tableWidget())
        return;
    BluePrintRule rule;
    // Fails for a row without a Description cell, which has no rule to edit.
    if (!getRow(qwi->row(), rule))
        return;
    selectRow(qwi->row());
    runProperties(rule, m_ui->tableWidget->rowCount());
}

void BluePrintConfigWidget::addNewClicked()
{
    BluePrintRule rule;
    rule.setId(nextNewId());
    // The count includes the row this rule will take, which putRule appends only if the dialog is
    // accepted.
    runProperties(rule, m_ui->tableWidget->rowCount() + 1);
}
