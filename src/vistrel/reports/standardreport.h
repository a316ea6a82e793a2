// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

class QStandardItemModel;

/// A station's standard report as the server sends it (answer 210): the period's begin and end,
/// the tags (name and description in turn) and the records (a label, then a value per tag).
/// It lays itself out as a table: vertical (tags down, five records to a block) or
/// horizontal (tags across, six to a block).
class StandardReport
{
public:
    /// The report types of request 209 and answer 210.
    enum Type : qint16 { Day = 0, Week = 1, Month = 2, Year = 3 };
    enum class Layout { Vertical, Horizontal };
    /// The most cells a report table is laid out in; a larger report is refused.
    static constexpr qint64 maximumCells = 500000;
    /// The background of the heading cells.
    static const QColor &highlightColor();

    /// Reads the "|"-separated text: begin "yyyyMMdd", end, the tag list, then the records.
    static StandardReport read(const QString &text);

    QDate begin() const { return m_begin; }
    QDate end() const { return m_end; }
    int tagCount() const { return m_tags.size() / 2; }
    int recordCount() const { return m_records.size(); }
    /// "Weekreport: week 9 from ..." and the like, translated as the report window's texts.
    QString periodTitle(qint16 reportType) const;
    /// Empties the model and fills it in the layout. Cells stay plain texts. False, with the
    /// model left empty and a message for the operator, when the table would have more than
    /// `maximumCells` cells.
    bool fill(QStandardItemModel &model, Layout layout, QString *errorMessage = nullptr) const;

private:
    /// The number of blocks of the vertical layout.
    int verticalBlocks() const;
    /// The table's columns (width) and rows (height) in each layout.
    QSize verticalSize() const;
    QSize horizontalSize() const;
    void fillVertical(QStandardItemModel &model) const;
    void fillHorizontal(QStandardItemModel &model) const;
    QString tagName(int pair) const { return m_tags.value(2 * pair); }
    QString tagDescription(int pair) const { return m_tags.value(2 * pair + 1); }
    int pairCount() const { return (m_tags.size() + 1) / 2; }

    QDate m_begin;
    QDate m_end;
    QStringList m_tags;
    QStringList m_records;
};
