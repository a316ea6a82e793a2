// Copyright (c) Vistrel developers
// The configuration tree as the user sees it, for the tests of the tree.
#pragma once
#include <QStringList>
#include <QTreeWidget>

/// Indented captions, one line per item, "[open]" after an expanded item and "[selected]"
/// after the selected current one; a selection without the current item, or the reverse, is
/// marked as such.
inline QStringList treeViewOutline(const QTreeWidget &tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        int depth = 0;
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            ++depth;
        QString line = QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        if (item->isExpanded())
            line += QLatin1String(" [open]");
        const bool current = tree.currentItem() == item;
        if (item->isSelected() && current)
            line += QLatin1String(" [selected]");
        else if (item->isSelected())
            line += QLatin1String(" [selected, not current]");
        else if (current)
            line += QLatin1String(" [current, not selected]");
        lines.append(line);
    }
    return lines;
}
