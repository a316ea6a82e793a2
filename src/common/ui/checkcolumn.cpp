// Copyright (c) Vistrel developers
#include "ui/checkcolumn.h"

#include <QTableWidget>

void checkcolumn::set(QTableWidget *table, int column, Qt::CheckState state)
{
    // A changed check state makes the table emit itemChanged, so a connected slot runs for each
    // such row inside this loop.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *item = table->item(row, column))
            item->setCheckState(state);
    }
}

void checkcolumn::toggle(QTableWidget *table, int column)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        // A partially checked box counts as not checked and becomes checked.
        if (QTableWidgetItem *item = table->item(row, column))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}
