// Copyright (c) Vistrel developers
#pragma once
#include <Qt>

class QTableWidget;

/// The select-all, deselect-all and toggle buttons of the privilege tables: every check box of
/// one column at once. Rows without an item in the column are passed over.
namespace checkcolumn {
void set(QTableWidget *table, int column, Qt::CheckState state);
void toggle(QTableWidget *table, int column);
} // namespace checkcolumn
