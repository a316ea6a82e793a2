// Copyright (c) Vistrel developers
#include "lists/tableclipboard.h"

#include "ui/qmymessagebox.h"
#include "ui/prompter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTableView>
#include <QVector>

namespace konfex {

namespace {
// Moves blocks of cells between a table view and the clipboard as text, with tabs between columns
// and newlines between rows. Copying and pasting use the first rectangle of the selection, which
// is invalid when nothing is selected, while del goes through all selected cells. pasteBlock
// splits the text, checks its shape against the rectangle and writes through the model's setData,
// so the model decides what becomes of each value.
QItemSelectionRange firstRange(const QTableView *table)
{
    const QItemSelectionModel *selection = table->selectionModel();
    if (!selection || selection->selection().isEmpty())
        return {};
    return selection->selection().first();
}

QString sizeMismatchText()
{
    return QCoreApplication::translate(
        "TableClipboard", "The information cannot be pasted because the copy and paste areas "
                          "aren't the same size.");
}
} // namespace

TableClipboard::TableClipboard(QTableView *table, Options options)
    : m_table(table)
    , m_options(std::move(options))
{}

QString TableClipboard::selectedBlock() const
{
    const QItemSelectionRange range = firstRange(m_table);
    if (!range.isValid())
        return {};
    const QAbstractItemModel *model = m_table->model();
    QString block;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        if (row > range.top())
            block += QLatin1Char('\n');
        for (int column = range.left(); column <= range.right(); ++column) {
            if (column > range.left())
                block += QLatin1Char('\t');
            // Reads the same role that pasteBlock writes, so a block carries the values to edit
            // and not their display form.
            block += model->index(row, column).data(Qt::EditRole).toString();
        }
    }
    return block;
}

void TableClipboard::copy() const
{
    QApplication::clipboard()->setText(selectedBlock(), QClipboard::Clipboard);
}

void TableClipboard::cut() const
{
    // The copy must come first, as del empties the cells it reads.
    copy();
    del();
}

void TableClipboard::del() const
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    if (!selection)
        return;
    QAbstractItemModel *model = m_table->model();
    const QModelIndexList cells = selection->selectedIndexes();
    for (const QModelIndex &cell : cells) {
        if (writable(cell))
            model->setData(cell, QString(), Qt::EditRole);
    }
}

bool TableClipboard::paste() const
{
    return pasteBlock(QApplication::clipboard()->text(QClipboard::Clipboard));
}

QVector<QStringList> TableClipboard::splitBlock(const QString &block)
{
    QString text = block;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // One closing newline ends the last row and does not start another: two lines that each end in
    // CR LF give two rows. An empty block still gives one row with one empty text, so pasteBlock
    // can rely on first().
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QVector<QStringList> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

bool TableClipboard::pasteBlock(const QString &block) const
{
    const QItemSelectionRange range = firstRange(m_table);
    const QVector<QStringList> rows = splitBlock(block);
    const int width = rows.first().size();
    // A single selected cell is the top left corner for a block of any size; a larger selection
    // must match the block's rows and columns exactly. Without a selection both tests fail and the
    // paste is refused.
    const bool oneCell = range.isValid() && range.height() == 1 && range.width() == 1;
    const bool sameShape =
        range.isValid() && range.height() == rows.size() && range.width() == width;
    if (!oneCell && !sameShape) {
        if (m_options.box == RefusalBox::Program) {
            QMyMessageBox::information(m_table, m_options.boxTitle, sizeMismatchText());
        } else {
            QMessageBox box(QMessageBox::Information, m_options.boxTitle, sizeMismatchText(),
                            QMessageBox::Ok, m_table);
            Prompter::instance().exec(box);
        }
        return false;
    }
    QAbstractItemModel *model = m_table->model();
    const int rowCount = model->rowCount();
    const int columnCount = model->columnCount();
    for (int i = 0; i < rows.size(); ++i) {
        const int row = range.top() + i;
        // What reaches past the table is dropped: five rows pasted at row 98 of 100 fill rows 98
        // and 99.
        if (row >= rowCount)
            break;
        const QStringList &cells = rows.at(i);
        for (int j = 0; j < width && j < cells.size(); ++j) {
            const int column = range.left() + j;
            if (column >= columnCount)
                break;
            // The text for column 0 is passed over, not shifted, so the later texts still land in
            // their own columns.
            if (column == 0 && m_options.skipFirstColumn)
                continue;
            const QModelIndex cell = model->index(row, column);
            if (writable(cell))
                model->setData(cell, cells.at(j), Qt::EditRole);
        }
    }
    return true;
}

bool TableClipboard::writable(const QModelIndex &cell) const
{
    // Without keepReadOnlyCells the item flags are not consulted and setData alone decides.
    return !m_options.keepReadOnlyCells || (cell.flags() & Qt::ItemIsEditable);
}

QAction *addClipboardKey(QWidget *where, QKeySequence::StandardKey key)
{
    auto *action = new QAction(where);
    action->setShortcut(key);
    // The key works while the focus is in the widget or one of its children. The action belongs to
    // the widget and is returned for the caller to connect.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    where->addAction(action);
    return action;
}

} // namespace konfex
