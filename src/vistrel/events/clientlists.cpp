// Copyright (c) Vistrel developers
#include "events/clientlists.h"

#include "data/numberfilterproxymodel.h"
#include "events/logging.h"
#include "lists/modelcsvwriter.h"
#include "reports/tdpreviewdialog.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTableView>

namespace clientlists {

// Serves the client-side lists with three independent helpers: one brings the page combo in line
// with the pager, one writes rows to a CSV file and one shows them in a print preview. They keep
// no state between calls. Export and print run modal dialogs, during which the calling window may
// be destroyed.
void showPages(QComboBox *pages, QLabel *total, const NumberFilterProxyModel &pager)
{
    // Without this, changing the entries or the index would signal a page change back to the list
    // that is being updated.
    const QSignalBlocker blocker(pages);
    if (pager.pageSize() < 1) {
        total->clear();
        pages->clear();
        return;
    }
    const int count = pager.pageCount();
    // Only the difference is changed: going from 3 pages to 5 adds 4 and 5, going to 2 removes the
    // last entry. Page n always sits at index n - 1.
    while (pages->count() > count)
        pages->removeItem(pages->count() - 1);
    for (int page = pages->count() + 1; page <= count; ++page) {
        pages->addItem(QString::number(page), page);
        pages->setItemData(page - 1, Qt::AlignHCenter, Qt::TextAlignmentRole);
    }
    total->setText(QString::number(count));
    const int current = pager.currentPage();
    if (pages->count() > 0 && current > 0)
        pages->setCurrentIndex(current - 1);
    // Only an editable combo has a line edit; it is used here for centring and must not accept
    // typing.
    if (pages->lineEdit()) {
        pages->lineEdit()->setReadOnly(true);
        pages->lineEdit()->setAlignment(Qt::AlignHCenter);
    }
}

bool exportRows(QWidget *window, const QTableView &table, const QAbstractItemModel &rows,
                const QString &failure)
{
    const QPointer<QWidget> alive(window);
    const QString title = QCoreApplication::translate("EventWidget", "Export to CSV");
    QString path = Prompter::instance().saveFileName(
        window, title, QStringLiteral("."),
        QCoreApplication::translate("EventWidget", "CSV files (*.csv)"));
    if (!alive || path.isEmpty())
        return false;
    path = ModelCsvWriter::withCsvSuffix(path);
    const QHeaderView *header = table.horizontalHeader();
    QVector<int> columns;
    // If the header shows column 2 first, logicalIndex(0) is 2 and the file starts with that
    // column.
    for (int visual = 0; visual < rows.columnCount(); ++visual)
        columns.append(header->logicalIndex(visual));
    QString error;
    if (!ModelCsvWriter(rows, columns).write(path, &error)) {
        qCWarning(lcEventList) << "list not exported";
        QMyMessageBox::warning(window, title, failure.arg(error));
        return false;
    }
    qCInfo(lcEventList) << rows.rowCount() << "rows exported";
    return true;
}

void printRows(QWidget *window, QAbstractItemModel *rows, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    QTableView view;
    view.setModel(rows);
    view.resizeColumnsToContents();
    // The preview uses the view and printer on this stack, so it is deleted before they go. The
    // guarded pointer covers the case that the parent window has already deleted it.
    const QPointer<TDPreviewDialog> preview = new TDPreviewDialog(&view, &printer, window);
    preview->setTitle(title);
    Prompter::instance().exec(*preview);
    delete preview;
}

} // namespace clientlists
