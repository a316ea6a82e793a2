// Copyright (c) Vistrel developers
#pragma once

class NumberFilterProxyModel;
class QAbstractItemModel;
class QComboBox;
class QLabel;
class QString;
class QTableView;
class QWidget;

/// What the lists that filter and page on the client share: their pager row, the CSV export
/// and the print of the filtered rows.
namespace clientlists {

/// Gives the combo one centred entry per page of the pager (none without a page size), the
/// label the page count, and selects the page shown; the combo sends no signal meanwhile.
void showPages(QComboBox *pages, QLabel *total, const NumberFilterProxyModel &pager);

/// Asks for a file and writes every row of the model to it as CSV, its columns in the order
/// the table's header shows them; "csv" is added to a name without an extension. A failure is
/// told in a box naming `what` ("The events were not exported. ..."). False when nothing was
/// written; the window may be gone when it returns.
bool exportRows(QWidget *window, const QTableView &table, const QAbstractItemModel &rows,
                const QString &failure);

/// Shows the model's rows in the print preview under the title.
void printRows(QWidget *window, QAbstractItemModel *rows, const QString &title);

} // namespace clientlists
