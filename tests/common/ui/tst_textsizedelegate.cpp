// Copyright (c) Vistrel developers
#include "ui/textsizedelegate.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {
// Checks that TextSizeDelegate gives cells the same sizes as the delegate Qt uses by default. One
// test gives two table views the same model, sets the delegate on one of them, sizes both to their
// contents and compares widths and heights, first in the normal font and then in a larger one. The
// other skips the views' own sizing and asks a single delegate object for the same cell in
// changing widths, so that a size remembered from an earlier call would show if it were used
// wrongly.
constexpr int rowCount = 12;
constexpr int narrowWidth = 40;
constexpr int wideWidth = 400;
constexpr int largerFontPoints = 17;

// Columns of repeated short texts, of texts that wrap, of icons and of check boxes.
QStandardItemModel *filledModel(QObject *parent)
{
    auto *model = new QStandardItemModel(rowCount, 4, parent);
    QPixmap icon(16, 16);
    icon.fill(Qt::darkBlue);
    for (int row = 0; row < rowCount; ++row) {
        // Rows 0, 3, 6 and 9 get the longer text, so the widest cell is not always the one
        // measured last.
        model->setItem(row, 0,
                       new QStandardItem(row % 3 ? QStringLiteral("0") : QStringLiteral("m3/h")));
        // Twelve rows share four texts (row % 4), so each text comes back three times.
        model->setItem(
            row, 1,
            new QStandardItem(
                QStringLiteral("Meetpunt %1 van het gemaal aan de oostkant").arg(row % 4)));
        auto *counted = new QStandardItem(QStringLiteral("0"));
        // The text is "0" with and without an icon: a size remembered by text alone would be wrong
        // for half of the rows.
        if (row % 2)
            counted->setIcon(QIcon(icon));
        model->setItem(row, 2, counted);
        auto *checked = new QStandardItem(QStringLiteral("Alarm"));
        checked->setCheckable(row % 2 == 0);
        model->setItem(row, 3, checked);
    }
    return model;
}

struct Views
{
    QTableView plain;
    QTableView cached;
};

QList<int> columnWidths(const QTableView &view)
{
    QList<int> widths;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        widths << view.columnWidth(column);
    return widths;
}

QList<int> rowHeights(const QTableView &view)
{
    QList<int> heights;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        heights << view.rowHeight(row);
    return heights;
}
} // namespace

class tst_TextSizeDelegate : public QObject
{
    Q_OBJECT
private slots:
    void sizesAsThePlainDelegate_data();
    void sizesAsThePlainDelegate();
    void aTextWrappedInAnotherWidthIsMeasuredAgain();
};

void tst_TextSizeDelegate::sizesAsThePlainDelegate_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("firstWidth");
    QTest::newRow("wrapped, narrow columns") << true << narrowWidth;
    QTest::newRow("wrapped, wide columns") << true << wideWidth;
    QTest::newRow("one line") << false << narrowWidth;
}

// Columns and rows sized to their contents come out alike, also once the font changed.
void tst_TextSizeDelegate::sizesAsThePlainDelegate()
{
    QFETCH(bool, wordWrap);
    QFETCH(int, firstWidth);
    Views views;
    QStandardItemModel *model = filledModel(this);
    // The view does not take ownership of a delegate, hence the parent.
    views.cached.setItemDelegate(new TextSizeDelegate(&views.cached));
    for (QTableView *view : {&views.plain, &views.cached}) {
        view->setModel(model);
        view->setWordWrap(wordWrap);
        view->horizontalHeader()->setDefaultSectionSize(firstWidth);
        view->resize(wideWidth, wideWidth);
    }
    // The smaller font goes first, so the second round meets a delegate that has already measured
    // these texts.
    for (const bool larger : {false, true}) {
        if (larger) {
            QFont font = views.plain.font();
            font.setPointSize(largerFontPoints);
            views.plain.setFont(font);
            views.cached.setFont(font);
        }
        for (QTableView *view : {&views.plain, &views.cached}) {
            // Columns before rows: the height of a wrapped text depends on the column width.
            view->resizeColumnsToContents();
            view->resizeRowsToContents();
        }
        QCOMPARE(columnWidths(views.cached), columnWidths(views.plain));
        QCOMPARE(rowHeights(views.cached), rowHeights(views.plain));
    }
}

void tst_TextSizeDelegate::aTextWrappedInAnotherWidthIsMeasuredAgain()
{
    QTableView view;
    QStandardItemModel *model = filledModel(&view);
    view.setModel(model);
    const QStyledItemDelegate plain;
    const TextSizeDelegate cached;
    const QModelIndex wrapping = model->index(0, 1);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.features = QStyleOptionViewItem::WrapText;
    // Going back to the narrow width also catches a delegate that keeps only its last answer per
    // text.
    for (const int width : {narrowWidth, wideWidth, narrowWidth}) {
        option.rect = QRect(0, 0, width, view.rowHeight(0));
        QCOMPARE(cached.sizeHint(option, wrapping), plain.sizeHint(option, wrapping));
    }
}

QTEST_MAIN(tst_TextSizeDelegate)
#include "tst_textsizedelegate.moc"
