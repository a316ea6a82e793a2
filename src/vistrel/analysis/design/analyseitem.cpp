// Copyright (c) Vistrel developers
#include "analysis/design/analyseitem.h"

#include "analysis/design/arrow.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

// Shows a station picture that can be moved and selected, and keeps the list of arrows joined to
// it. An arrow is listed by both of its end items, so it has to be detached from both before it is
// deleted. Moving an item makes its arrows update their lines, and a right click selects it and
// opens the shared menu.
AnalyseItem::AnalyseItem(int kind, const QIcon &icon, int width, int height,
                         const QString &pictureName, QMenu *contextMenu, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
    , m_kind(kind)
    , m_contextMenu(contextMenu)
    , m_pictureName(pictureName)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setPicture(icon, width, height);
}

AnalyseItem::AnalyseItem(int kind, QMenu *contextMenu, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
    , m_kind(kind)
    , m_contextMenu(contextMenu)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    buildOutline();
}

void AnalyseItem::setPicture(const QIcon &icon, int width, int height)
{
    m_icon = icon;
    m_width = width;
    m_height = height;
    // An icon may deliver a smaller pixmap than asked for, so the result is stretched to exactly
    // the requested size.
    setPixmap(picture().scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    buildOutline();
}

QPixmap AnalyseItem::picture() const
{
    return m_icon.pixmap(m_width, m_height, QIcon::Normal, QIcon::On);
}

void AnalyseItem::buildOutline()
{
    const qreal w = m_width;
    const qreal h = m_height;
    // A closed outline that starts one unit outside the top left: 40 by 30 gives corners (-1,-1),
    // (40,-1), (40,30) and (-1,30).
    m_outline = QPolygonF({{-1, -1}, {w, -1}, {w, h}, {-1, h}, {-1, -1}});
}

void AnalyseItem::attachArrow(Arrow *arrow)
{
    m_arrows.append(arrow);
}

void AnalyseItem::detachArrow(Arrow *arrow)
{
    m_arrows.removeOne(arrow);
}

void AnalyseItem::deleteArrows()
{
    // Iterates over a copy, because detachArrow() shortens m_arrows during the loop.
    const QList<Arrow *> attached = m_arrows;
    for (Arrow *arrow : attached) {
        arrow->startItem()->detachArrow(arrow);
        arrow->endItem()->detachArrow(arrow);
        if (arrow->scene())
            arrow->scene()->removeItem(arrow);
        delete arrow;
    }
}

void AnalyseItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // Leaves this item as the sole selection, so menu actions working on the selection apply to
    // it.
    if (scene())
        scene()->clearSelection();
    setSelected(true);
    if (m_contextMenu)
        m_contextMenu->exec(event->screenPos());
}

QVariant AnalyseItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        for (Arrow *arrow : qAsConst(m_arrows))
            arrow->updateLine();
    }
    return value;
}
