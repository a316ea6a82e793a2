// Copyright (c) Vistrel developers
#include "analysis/design/analysetextitem.h"

// Shows a text that can be dragged and selected, switches editing on at a double click and off
// when the focus leaves, and reports selection and focus changes as signals.
AnalyseTextItem::AnalyseTextItem(QGraphicsItem *parent, QGraphicsScene *)
    : QGraphicsTextItem(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
}

QVariant AnalyseTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSelectedHasChanged)
        emit selectedChange(this);
    return value;
}

void AnalyseTextItem::focusOutEvent(QFocusEvent *event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    emit lostFocus(this);
    QGraphicsTextItem::focusOutEvent(event);
}

void AnalyseTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Set before the base handler runs, so this same double click already meets editable text.
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}
