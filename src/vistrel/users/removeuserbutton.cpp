// Copyright (c) Vistrel developers
#include "users/removeuserbutton.h"

#include <QDropEvent>
#include <QStandardItemModel>

// Accepts drags, highlights itself while one hovers, and on a drop decodes the entry and emits it
// with its source widget.
RemoveUserButton::RemoveUserButton(QWidget *parent)
    : QPushButton(parent)
{
    setAcceptDrops(true);
}

void RemoveUserButton::dragEnterEvent(QDragEnterEvent *event)
{
    setBackgroundRole(QPalette::Highlight);
    event->acceptProposedAction();
}

void RemoveUserButton::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void RemoveUserButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    setBackgroundRole(QPalette::Button);
    QPushButton::dragLeaveEvent(event);
}

void RemoveUserButton::dropEvent(QDropEvent *event)
{
    setBackgroundRole(QPalette::Button);
    QStandardItemModel dropped(0, 1); // a column to decode into
    // The model owns the decoded item and dies with this function. If nothing can be decoded, the
    // item passed on is null; so is the source for a drag from another application.
    dropped.dropMimeData(event->mimeData(), Qt::CopyAction, 0, 0, QModelIndex());
    emit itemDropped(qobject_cast<QWidget *>(event->source()), dropped.item(0, 0));
    QPushButton::dropEvent(event);
}
