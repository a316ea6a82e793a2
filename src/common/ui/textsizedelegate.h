// Copyright (c) Vistrel developers
#pragma once
#include "ui/celldelegate.h"

#include <QFont>
#include <QHash>

class QStyle;

/// The program's cell delegate (`CellDelegate`), but the size of a cell that shows plain text is
/// measured once for each text: sizing a column to its contents lays out the text of every sampled
/// cell, and the cells of most columns repeat a few texts ("0", a unit, the station's name). Meant
/// for table views, which measure every cell in one state.
class TextSizeDelegate : public CellDelegate
{
public:
    explicit TextSizeDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // What besides the text decides a plain cell's size; the sizes are measured anew when it
    // changes. Wrapped text is laid out in the cell's width, so one column's cells share their
    // sizes.
    struct Measure
    {
        QFont font;
        const QStyle *style = nullptr;
        QSize cellSize;
        bool wraps = false;
        QStyleOptionViewItem::Position decorationPosition = QStyleOptionViewItem::Left;
        bool operator==(const Measure &other) const;
    };

    mutable Measure m_measure;
    mutable QHash<QString, QSize> m_sizes;
};
