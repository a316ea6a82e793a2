// Copyright (c) Vistrel developers
#include "smarttrend/draggablechartitem.h"

#include <QGraphicsSceneMouseEvent>

// Lets a box follow the mouse: accepting the press makes it receive the moves, and each move with
// the left button held hands dragTo the position that keeps the grabbed spot under the cursor.
void DraggableChartItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void DraggableChartItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    dragTo(mapToParent(event->pos() - event->buttonDownPos(Qt::LeftButton)));
    event->accept();
}
