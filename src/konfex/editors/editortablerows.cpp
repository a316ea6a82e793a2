// Copyright (c) Vistrel developers
#include "editors/editortablerows.h"

#include <QTableWidget>

#include <algorithm>

namespace konfex::editortablerows {

// Small helpers for tables whose rows carry a numeric id in the user data of their first cell. Ids
// below zero are temporary, and 0 stands for a row without one.
void setHeaders(QTableWidget &table, const QStringList &headers)
{
    table.setColumnCount(headers.size());
    for (int column = 0; column < headers.size(); ++column)
        table.setHorizontalHeaderItem(column, new QTableWidgetItem(headers.at(column)));
}

int rowId(const QTableWidget &table, int row)
{
    const QTableWidgetItem *cell = table.item(row, 0);
    // A missing cell and a cell without an id both read as 0.
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

int rowWithId(const QTableWidget &table, int id)
{
    const int count = table.rowCount();
    for (int row = 0; row < count; ++row) {
        const QTableWidgetItem *cell = table.item(row, 0);
        // Without the isValid test, a search for id 0 would match any first cell that has no id.
        if (cell && cell->data(Qt::UserRole).isValid() && cell->data(Qt::UserRole).toInt() == id)
            return row;
    }
    // Not found is the row count, one past the last row, not -1.
    return count;
}

int temporaryId(const QTableWidget &table, int fromRow)
{
    int smallest = 0;
    for (int row = std::max(fromRow, 0); row < table.rowCount(); ++row)
        smallest = std::min(smallest, rowId(table, row));
    // Ids 7, -1 and -3 give -4; without negative ids the result is -1. Rows before fromRow are not
    // considered.
    return smallest - 1;
}

QStringList cellTexts(const QTableWidget &table, int row, int columns)
{
    QStringList cells;
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        // Missing cells become empty texts, so the list has an entry for every column.
        const QTableWidgetItem *cell = table.item(row, column);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

QTableWidgetSelectionRange firstSelectedRange(const QTableWidget &table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    // Without a selection the range is the default one, whose topRow is -1.
    return ranges.isEmpty() ? QTableWidgetSelectionRange() : ranges.first();
}

} // namespace konfex::editortablerows
