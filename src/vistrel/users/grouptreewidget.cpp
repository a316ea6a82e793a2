// Copyright (c) Vistrel developers
#include "users/grouptreewidget.h"

#include <QDropEvent>

// Filters drops in a single-selection tree by the entry under the cursor, leaving the accepted
// ones to `QTreeWidget`.
GroupTreeWidget::GroupTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void GroupTreeWidget::dropEvent(QDropEvent *event)
{
    // Null over empty space, which refuses the drop. An entry with data "R5" takes it if its flags
    // allow drops; "U7", "G2" or empty data do not.
    const QTreeWidgetItem *target = itemAt(event->pos());
    const QString data = target ? target->data(0, Qt::UserRole).toString() : QString();
    const bool onRole = target && target->flags().testFlag(Qt::ItemIsDropEnabled) &&
                        !data.isEmpty() && !data.startsWith(QLatin1Char('U')) &&
                        !data.startsWith(QLatin1Char('G'));
    if (!onRole) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
}
