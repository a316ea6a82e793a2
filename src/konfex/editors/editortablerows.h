// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>
#include <QTableWidgetSelectionRange>

class QTableWidget;

namespace konfex {

/// What the two configuration editors do alike with their table rows: each row carries the id
/// of its record (negative while only the editor knows it) on its first cell.
namespace editortablerows {

/// Sets the column count and the header texts.
void setHeaders(QTableWidget &table, const QStringList &headers);
/// The id on the row's first cell; 0 for a row without one.
int rowId(const QTableWidget &table, int row);
/// The row holding the id, or the row count when none does.
int rowWithId(const QTableWidget &table, int id);
/// A temporary id below every id from the row on (and below 0).
int temporaryId(const QTableWidget &table, int fromRow);
/// The texts of the row's first `columns` cells; empty for cells not there.
QStringList cellTexts(const QTableWidget &table, int row, int columns);
/// The first selected range, or an empty one.
QTableWidgetSelectionRange firstSelectedRange(const QTableWidget &table);

} // namespace editortablerows

} // namespace konfex
