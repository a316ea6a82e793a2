// Copyright (c) Vistrel developers
#include "reports/standardreport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardItemModel>

#include <algorithm>
#include <limits>

namespace {

constexpr char reportContext[] = "ReportModuleWidget";
constexpr int blockColumns = 7;         ///< columns of a block: headings and values
constexpr int verticalLastColumn = 6;   ///< a record past this column starts a new block
constexpr int verticalTailRecords = 4;  ///< the last records that get a block of their own
constexpr int headingRows = 2;          ///< name and description rows of a horizontal block
constexpr int blockGapRows = 1;         ///< the empty row between two blocks
constexpr int headingWeight = 75;
const QString dateFormat = QStringLiteral("yyyyMMdd");

QString reportText(const char *text)
{
    return QCoreApplication::translate(reportContext, text);
}

/// Puts a text into a cell of the rows laid out so far (`rows`); cells outside them, or
/// outside the table, are not shown.
void putCell(QStandardItemModel &model, int rows, int row, int column, const QString &text,
             bool highlight, bool rightAligned)
{
    if (row < 0 || column < 0 || row >= rows || row >= model.rowCount() ||
        column >= model.columnCount())
        return;
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (highlight) {
        item->setBackground(StandardReport::highlightColor());
        QFont font = item->font();
        font.setWeight(headingWeight);
        item->setFont(font);
    }
    if (rightAligned)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model.setItem(row, column, item);
}

} // namespace

const QColor &StandardReport::highlightColor()
{
    static const QColor color(255, 200, 180);
    return color;
}

StandardReport StandardReport::read(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    StandardReport report;
    report.m_begin = QDate::fromString(parts.value(0), dateFormat);
    report.m_end = QDate::fromString(parts.value(1), dateFormat);
    // An empty tag list holds no tag, not one without a name.
    if (!parts.value(2).isEmpty())
        report.m_tags = parts.at(2).split(QLatin1Char(';'));
    report.m_records = parts.mid(3);
    return report;
}

QString StandardReport::periodTitle(qint16 reportType) const
{
    const QLocale locale;
    switch (reportType) {
    case Week:
        return reportText("Weekreport: week %1 from %2 to %3")
            .arg(m_begin.weekNumber())
            .arg(locale.toString(m_begin, QStringLiteral("dddd dd MMM yyyy")),
                 locale.toString(m_end, QStringLiteral("dddd dd MMM yyyy")));
    case Month:
        return reportText("Monthreport: %1 %2")
            .arg(m_begin.isValid() ? locale.monthName(m_begin.month()) : QString())
            .arg(m_begin.isValid() ? m_begin.year() : 0);
    case Year:
        return reportText("Yearreport: %1").arg(m_begin.isValid() ? m_begin.year() : 0);
    default:
        return reportText("Dayreport: %1")
            .arg(locale.toString(m_begin, QStringLiteral("dddd dd MMMM yyyy")));
    }
}

bool StandardReport::fill(QStandardItemModel &model, Layout layout, QString *errorMessage) const
{
    model.clear();
    const QSize size = layout == Layout::Vertical ? verticalSize() : horizontalSize();
    // Each block repeats the tags or the record labels: a small answer with many of both
    // would make a table of gigabytes.
    if (qint64(size.width()) * size.height() > maximumCells) {
        if (errorMessage)
            *errorMessage = reportText("The report has %1 tags and %2 records, more than a table "
                                       "can show; choose a shorter period or fewer tags.")
                                .arg(tagCount())
                                .arg(recordCount());
        return false;
    }
    // The table gets its size at once: row by row it would be laid out again for each row.
    model.setColumnCount(size.width());
    model.setRowCount(size.height());
    if (layout == Layout::Vertical)
        fillVertical(model);
    else
        fillHorizontal(model);
    return true;
}

int StandardReport::verticalBlocks() const
{
    const int records = recordCount();
    int blocks = 0;
    int column = blockColumns;
    for (int index = 0; index < records; ++index) {
        if (column > verticalLastColumn || index == records - verticalTailRecords) {
            ++blocks;
            column = 2;
        }
        ++column;
    }
    return blocks;
}

QSize StandardReport::verticalSize() const
{
    const qint64 blocks = verticalBlocks();
    if (blocks == 0)
        return {blockColumns, 0};
    const qint64 rows = blocks * (1 + pairCount()) + (blocks - 1) * blockGapRows;
    return {blockColumns + 1, int(std::min<qint64>(rows, std::numeric_limits<int>::max()))};
}

QSize StandardReport::horizontalSize() const
{
    const int perBlock = verticalLastColumn;
    const qint64 blocks = (pairCount() + perBlock - 1) / perBlock;
    if (blocks == 0)
        return {blockColumns, 0};
    const qint64 rows =
        blocks * (qint64(recordCount()) + headingRows) + (blocks - 1) * blockGapRows;
    return {blockColumns, int(std::min<qint64>(rows, std::numeric_limits<int>::max()))};
}

void StandardReport::fillVertical(QStandardItemModel &model) const
{
    // Tags run down, records across; the table's last column stays empty. `rows` counts the
    // rows of the blocks laid out so far: a record's cells stay within its block.
    const int tags = tagCount();
    const int records = recordCount();
    int rows = 0;
    int blockRow = 0;
    int column = blockColumns;
    bool firstBlock = true;
    for (int index = 0; index < records; ++index) {
        if (column > verticalLastColumn || index == records - verticalTailRecords) {
            ++rows;
            if (firstBlock) {
                firstBlock = false;
            } else {
                rows += blockGapRows;
                blockRow += tags + headingRows;
            }
            putCell(model, rows, blockRow, 0, reportText("Station"), true, false);
            putCell(model, rows, blockRow, 1, reportText("Description"), true, false);
            for (int pair = 0; pair < pairCount(); ++pair) {
                ++rows;
                putCell(model, rows, blockRow + 1 + pair, 0, tagName(pair), true, false);
                putCell(model, rows, blockRow + 1 + pair, 1, tagDescription(pair), true, false);
            }
            column = 2;
        }
        const QStringList cells = m_records.at(index).split(QLatin1Char(';'));
        for (int cell = 0; cell < cells.size(); ++cell)
            putCell(model, rows, blockRow + cell, column, cells.at(cell), cell == 0, true);
        ++column;
    }
}

void StandardReport::fillHorizontal(QStandardItemModel &model) const
{
    // Tags run across, records down; each block repeats the record labels in column 0.
    const int records = recordCount();
    const int rows = model.rowCount();
    const int blockStep = records + headingRows + blockGapRows;
    int blockRow = 0;
    int column = blockColumns;
    bool firstBlock = true;
    for (int pair = 0; pair < pairCount(); ++pair) {
        if (column > verticalLastColumn) {
            if (!firstBlock)
                blockRow += blockStep;
            firstBlock = false;
            putCell(model, rows, blockRow, 0, reportText("Station"), true, false);
            putCell(model, rows, blockRow + 1, 0, reportText("Description"), true, false);
            column = 1;
        }
        putCell(model, rows, blockRow, column, tagName(pair), true, false);
        putCell(model, rows, blockRow + 1, column, tagDescription(pair), true, false);
        ++column;
    }
    for (int index = 0; index < records; ++index) {
        int row = headingRows + index;
        const QStringList cells = m_records.at(index).split(QLatin1Char(';'));
        int cellColumn = 0;
        for (const QString &cell : cells) {
            if (cellColumn > verticalLastColumn) {
                row += blockStep;
                putCell(model, rows, row, 0, cells.first(), true, true);
                cellColumn = 1;
            }
            putCell(model, rows, row, cellColumn, cell, cellColumn == 0, true);
            ++cellColumn;
        }
    }
}
