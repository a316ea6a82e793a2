// Copyright (c) Vistrel developers
#include "reports/tablepagepainter.h"

#include "core/clock.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLocale>
#include <QPen>
#include <QTableView>

#include <cmath>

namespace {
// Page layout in hundredths of an inch.
constexpr int leftMargin = 80;
constexpr int rightMargin = 80;
constexpr int topMargin = 40;
constexpr int bottomMargin = 40;
constexpr int spacing = 4;
// The header band runs from y 40 to y 100, where its line is drawn; `paginate` takes both bands
// and both margins off the sheet height before it counts rows.
constexpr int headerHeight = 60;
constexpr int footerHeight = 60;
// The rows are laid out as if three more than fit: room for the column header row and air.
constexpr int reservedRows = 3;
// The grid and the shading start this fraction of a row below the text's top.
constexpr int gridOffsetDivisor = 5;
// A view column of n pixels takes n + this many units of paper.
constexpr int columnPadding = 4;

constexpr int titlePointSize = 24;
constexpr int bodyPointSize = 9;

// Takes the font by value, so the view's own font stays as it is. Weight and underline are reset
// because the view may use either.
QFont titleFont(QFont font)
{
    font.setPointSize(titlePointSize);
    font.setWeight(QFont::Normal);
    font.setUnderline(false);
    return font;
}

QFont headerFont(QFont font)
{
    font.setWeight(QFont::Bold);
    font.setUnderline(true);
    font.setPointSize(bodyPointSize);
    return font;
}

QFont bodyFont(QFont font)
{
    font.setPointSize(bodyPointSize);
    return font;
}

// Takes the time from `Clock` and formats it in the application's default locale.
QString dateTimeText()
{
    const QDateTime now = Clock::instance().now();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ") +
           locale.toString(now.time(), QLocale::ShortFormat);
}
} // namespace

// The initialisers rely on the order in which the header declares the members: the metrics and the
// row height are built from fonts set just before them. The row height is 9 points plus 4 spacing,
// so 13 units. The date text is taken once here, so pages painted at different moments carry the
// same time. A null view gives default fonts and no model.
TablePagePainter::TablePagePainter(const QTableView *view)
    : m_view(view)
    , m_model(view ? view->model() : nullptr)
    , m_titleFont(titleFont(view ? view->font() : QFont()))
    , m_headerFont(headerFont(view ? view->font() : QFont()))
    , m_bodyFont(bodyFont(view ? view->font() : QFont()))
    , m_titleMetrics(m_titleFont)
    , m_headerMetrics(m_headerFont)
    , m_bodyMetrics(m_bodyFont)
    , m_dateTimeText(dateTimeText())
    , m_pageLabel(QCoreApplication::translate("TDPreviewDialog", "Page: "))
    , m_rowHeight(m_bodyFont.pointSizeF() + spacing)
{
    // A model can only have come from a view, so a column count above 0 means that `m_view` can be
    // read.
    const int columns = m_model ? m_model->columnCount() : 0;
    m_columnWidths.reserve(columns);
    for (int column = 0; column < columns; ++column)
        m_columnWidths.append(m_view->columnWidth(column) + columnPadding);
}

// Letter paper is 1100 units high: 1100 - 40 - 40 - 60 - 60 leaves 900, which is 69.2 rows of 13;
// less the 3 reserved and cut to a whole number, 66 rows go on a page.
void TablePagePainter::paginate(const QSizeF &sheetSize)
{
    m_sheet = QRectF(QPointF(0, 0), sheetSize);
    const double usableHeight =
        sheetSize.height() - topMargin - bottomMargin - headerHeight - footerHeight;
    // A sheet too small for a single row still takes one per page rather than none, which
    // would leave the page count undefined and the rows unprinted.
    m_rowsPerPage = qMax(1, static_cast<int>(usableHeight / m_rowHeight - reservedRows));
    const int rows = m_model ? m_model->rowCount() : 0;
    // Rounds up: 200 rows at 66 a page give 265 / 66 = 4 pages, the last with 2 rows.
    m_pageCount = qMax(1, (rows + m_rowsPerPage - 1) / m_rowsPerPage);
}

// Needs `paginate` first, which sets the sheet and the rows per page. Clearing deletes the items
// of the page painted before, so one scene can serve page after page.
void TablePagePainter::paint(QGraphicsScene &scene, int page) const
{
    scene.clear();
    scene.setSceneRect(m_sheet);
    const QVector<int> columns = logicalColumnsInVisualOrder();
    if (m_showColumnHeaders)
        paintColumnHeaders(scene, columns);
    paintRows(scene, columns, page);
    paintHeaderBand(scene);
    paintFooterBand(scene, page);
}

// Follows the header's visual order, so columns the user has dragged print where the view shows
// them. Without a model the list is empty, and the column header loop then has nothing to look up
// in the model.
QVector<int> TablePagePainter::logicalColumnsInVisualOrder() const
{
    QVector<int> columns;
    if (!m_model)
        return columns;
    const QHeaderView *header = m_view->horizontalHeader();
    const int count = m_model->columnCount();
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header->logicalIndex(visual);
        // Columns the model gained after the widths were read have no width to print at.
        if (logical >= 0 && logical < m_columnWidths.size())
            columns.append(logical);
    }
    return columns;
}

QString TablePagePainter::cellText(int row, int column) const
{
    const QModelIndex index = m_model->index(row, column);
    const QString text = m_model->data(index, Qt::DisplayRole).toString();
    if (!text.isEmpty())
        return text;
    // Lists that edit a cell through a combo box keep its value in the widget, not the model.
    if (const auto *combo = qobject_cast<const QComboBox *>(m_view->indexWidget(index)))
        return combo->currentText();
    return text;
}

void TablePagePainter::paintColumnHeaders(QGraphicsScene &scene, const QVector<int> &columns) const
{
    double x = 0;
    // Gives y 108, between the band's line at 100 and the first row at 126.
    const double y = topMargin + headerHeight + 2 * spacing;
    for (const int column : columns) {
        const double width = m_columnWidths.at(column);
        const QString text = m_model->headerData(column, Qt::Horizontal).toString();
        addText(scene, m_headerMetrics.elidedText(text, Qt::ElideRight, qRound(width)),
                m_headerFont, QPointF(leftMargin + x, y));
        x += width;
    }
}

// Rows start at a fixed y of 126 (40 + 60 + two rows of 13), so hiding the column headers leaves
// their room empty and does not move the rows.
void TablePagePainter::paintRows(QGraphicsScene &scene, const QVector<int> &columns, int page) const
{
    if (!m_model)
        return;
    const bool grid = m_gridMode == Grids::NormalGrid || m_gridMode == Grids::AlternateWithGrid;
    const bool shade =
        m_gridMode == Grids::AlternateColor || m_gridMode == Grids::AlternateWithGrid;
    QPen gridPen(Qt::black);
    // A cosmetic pen keeps its width whatever the scale, so zooming or a high printer resolution
    // does not thicken the grid.
    gridPen.setCosmetic(true);
    const QPen shadePen(Qt::gray, 1);
    const QBrush shadeBrush(Qt::gray);
    // 13 / 5 is cut to 2, so a row's frame runs from 2 units below its y to 15 below.
    const int gridOffset = static_cast<int>(m_rowHeight / gridOffsetDivisor);
    const int rowCount = m_model->rowCount();

    for (int position = 0; position < m_rowsPerPage; ++position) {
        // Pages count from 1: at 66 rows a page, page 2 starts at row 66. The check below ends a
        // short last page and leaves a page number outside the table without rows.
        const int row = (page - 1) * m_rowsPerPage + position;
        if (row < 0 || row >= rowCount)
            break;
        const double y = position * m_rowHeight + topMargin + headerHeight + 2 * m_rowHeight;
        double x = 0;
        for (const int column : columns) {
            const double width = m_columnWidths.at(column);
            addText(scene,
                    m_bodyMetrics.elidedText(cellText(row, column), Qt::ElideRight, qRound(width)),
                    m_bodyFont, QPointF(leftMargin + x, y));
            if (grid)
                scene.addRect(QRectF(leftMargin + x, y + gridOffset, width, m_rowHeight), gridPen);
            x += width;
        }
        // Every other row of the page is shaded, counted within the page.
        if (shade && position % 2 == 0) {
            // By now x is the sum of the column widths, so one band covers the whole row.
            QGraphicsRectItem *band = scene.addRect(
                QRectF(leftMargin, y + gridOffset, x, m_rowHeight), shadePen, shadeBrush);
            // The texts and grid frames of the row were added before the band at the default depth
            // 0; at -1 the band lies behind them.
            band->setZValue(-1);
        }
    }
}

void TablePagePainter::paintHeaderBand(QGraphicsScene &scene) const
{
    const double width = m_sheet.width();
    const double lineY = topMargin + headerHeight;
    scene.addLine(leftMargin, lineY, width - rightMargin, lineY, QPen(Qt::black, 1));
    const double titleX = width * 0.5 - m_titleMetrics.horizontalAdvance(m_title) / 2;
    // Centres the title's height in the band: half of 60, less half the text height, below the top
    // margin.
    const int titleY = headerHeight / 2 - m_titleMetrics.height() / 2 + topMargin;
    addText(scene, m_title, m_titleFont, QPointF(titleX, titleY));
    // The date line starts at y 83, so its 13 units end 4 above the band's line at 100.
    addText(scene, m_dateTimeText, m_bodyFont,
            QPointF(leftMargin, headerHeight - m_rowHeight - spacing + topMargin));
}

void TablePagePainter::paintFooterBand(QGraphicsScene &scene, int page) const
{
    // On Letter the line lies at y 1000. The last of 66 rows starts at 971 and its frame ends at
    // 986, so the reserved rows keep the table clear of the footer.
    const double lineY = m_sheet.height() - footerHeight - bottomMargin;
    scene.addLine(leftMargin, lineY, m_sheet.width() - rightMargin, lineY, QPen(Qt::black, 1));
    const QString text =
        m_pageLabel + QString::number(page) + QStringLiteral(" / ") + QString::number(m_pageCount);
    addText(scene, text, m_bodyFont, QPointF(leftMargin, lineY + spacing));
}

// The scene takes ownership of the item and deletes it at the next `clear`.
void TablePagePainter::addText(QGraphicsScene &scene, const QString &text, const QFont &font,
                               const QPointF &topLeft)
{
    auto *item = new QGraphicsTextItem;
    // Plain text, so a cell that contains markup prints as it was typed.
    item->setPlainText(text);
    item->setFont(font);
    item->setPos(topLeft);
    scene.addItem(item);
}
