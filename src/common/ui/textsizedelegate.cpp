// Copyright (c) Vistrel developers
#include "textsizedelegate.h"

#include <QApplication>
#include <QStyle>

namespace {
// Enough for the sampled rows of a wide table; the sizes are measured anew beyond it.
constexpr int maximumTexts = 4096;
// A decoration or a check box make the size depend on more than the text; a cell without text
// costs little to measure.
constexpr QStyleOptionViewItem::ViewItemFeatures notPlainText =
    QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
} // namespace

TextSizeDelegate::TextSizeDelegate(QObject *parent)
    : CellDelegate(parent)
{}

bool TextSizeDelegate::Measure::operator==(const Measure &other) const
{
    return style == other.style && cellSize == other.cellSize && wraps == other.wraps &&
           decorationPosition == other.decorationPosition && font == other.font;
}

QSize TextSizeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return qvariant_cast<QSize>(given);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if ((cell.features & notPlainText) || !(cell.features & QStyleOptionViewItem::HasDisplay))
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
    const Measure measure{cell.font, style, cell.rect.size(),
                          cell.features.testFlag(QStyleOptionViewItem::WrapText),
                          cell.decorationPosition};
    if (!(measure == m_measure) || m_sizes.size() >= maximumTexts) {
        m_sizes.clear();
        m_measure = measure;
    }
    auto known = m_sizes.constFind(cell.text);
    if (known == m_sizes.constEnd())
        known = m_sizes.insert(
            cell.text, style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget));
    return known.value();
}
