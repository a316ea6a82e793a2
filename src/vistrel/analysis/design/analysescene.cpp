// Copyright (c) Vistrel developers
#include "analysis/design/analysescene.h"

#include "analysis/design/analyseitem.h"
#include "analysis/design/analysescenehost.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/arrow.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>

namespace {
// Turns mouse input into edits of the drawing, with the mode deciding what a left press and the
// following moves mean. A press creates an item or grabs a line end and keeps a pointer to it,
// moves reshape it, and the release finishes the gesture and clears the pointers. A station object
// is already in the scene when the host is asked for its properties, and it is taken out again on
// refusal. Colours, line width and font are kept for later items and also applied to the first
// selected item where its type fits.
constexpr qreal textZValue = 1000;
constexpr qreal arrowZValue = -1000;
constexpr int naturalScale = 100;
// A press this close to a line's end point (each way) grabs that end.
constexpr qreal grabReach = 10;

// A square centred on the end point: for (50,30) it runs from (40,20) to (60,40).
QRectF grabSquare(const QPointF &end)
{
    return QRectF(end - QPointF(grabReach, grabReach), QSizeF(2 * grabReach, 2 * grabReach));
}

// The first item at the point that is not the connector itself.
QGraphicsItem *firstItemAt(const QGraphicsScene &scene, const QPointF &point,
                           const QGraphicsItem *connector)
{
    // The scene lists items topmost first. The connector ends exactly at the points looked up, so
    // it can cover the object underneath.
    QList<QGraphicsItem *> items = scene.items(point);
    if (!items.isEmpty() && items.first() == connector)
        items.removeFirst();
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

AnalyseScene::AnalyseScene(QMenu *itemMenu, QObject *parent)
    : QGraphicsScene(parent)
    , m_itemMenu(itemMenu)
{
}

void AnalyseScene::setItemIcon(const QIcon &icon, const QSize &size)
{
    m_itemIcon = icon;
    m_itemWidth = size.width();
    m_itemHeight = size.height();
}

QPen AnalyseScene::drawingPen() const
{
    return QPen(QBrush(m_lineColor), m_lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QGraphicsItem *AnalyseScene::firstSelected() const
{
    const QList<QGraphicsItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool AnalyseScene::selectionHasType(int type) const
{
    const QList<QGraphicsItem *> selected = selectedItems();
    return std::any_of(selected.cbegin(), selected.cend(),
                       [type](const QGraphicsItem *item) { return item->type() == type; });
}

void AnalyseScene::changeLineColor(const QColor &color)
{
    m_lineColor = color;
    QGraphicsItem *first = firstSelected();
    // Arrows take precedence over plain lines in a mixed selection. The type of the first item is
    // tested again before the cast, because the match may have been another selected item.
    if (selectionHasType(Arrow::Type)) {
        if (first && first->type() == Arrow::Type)
            static_cast<Arrow *>(first)->setColor(m_lineColor);
        update();
    } else if (selectionHasType(QGraphicsLineItem::Type)) {
        if (first && first->type() == QGraphicsLineItem::Type)
            static_cast<QGraphicsLineItem *>(first)->setPen(drawingPen());
        update();
    }
}

void AnalyseScene::changeFillColor(const QColor &)
{
    // No item kind of the designer is filled.
}

void AnalyseScene::changeLineWidth(int width)
{
    m_lineWidth = width;
    QGraphicsItem *first = firstSelected();
    if (selectionHasType(Arrow::Type)) {
        update(); // arrows keep their own width
    } else if (selectionHasType(QGraphicsLineItem::Type)) {
        if (first && first->type() == QGraphicsLineItem::Type)
            static_cast<QGraphicsLineItem *>(first)->setPen(drawingPen());
        update();
    }
}

void AnalyseScene::changeTextColor(const QColor &color)
{
    m_textColor = color;
    QGraphicsItem *first = firstSelected();
    if (selectionHasType(AnalyseTextItem::Type) && first && first->type() == AnalyseTextItem::Type)
        static_cast<AnalyseTextItem *>(first)->setDefaultTextColor(m_textColor);
}

void AnalyseScene::changeTextFont(const QFont &font)
{
    m_textFont = font;
    QGraphicsItem *first = firstSelected();
    if (selectionHasType(AnalyseTextItem::Type) && first && first->type() == AnalyseTextItem::Type)
        static_cast<AnalyseTextItem *>(first)->setFont(m_textFont);
}

void AnalyseScene::editorLostFocus(AnalyseTextItem *item)
{
    // textCursor() returns a copy, so the cleared selection takes effect when the cursor is set
    // back.
    QTextCursor cursor = item->textCursor();
    cursor.clearSelection();
    item->setTextCursor(cursor);
    if (item->toPlainText().isEmpty()) {
        // The empty text leaves the scene at once, while the object itself lives on until control
        // returns to the event loop.
        removeItem(item);
        item->deleteLater(); // called from the item's own focus handling
    }
}

bool AnalyseScene::placeObject(const QPointF &point)
{
    auto *item = new AnalyseItem(m_itemType, m_itemIcon, m_itemWidth, m_itemHeight,
                                 m_itemPictureName, m_itemMenu);
    addItem(item);
    // The position is set before the host is asked, as it is also the starting value for the
    // station's own position below.
    item->setPos(point);
    if (!m_host) {
        emit itemInserted(item);
        return true;
    }
    AnalyseSceneHost::ObjectProperties properties;
    properties.offerOwnCoordinates = true;
    if (!m_host->runObjectProperties(properties)) {
        // removeItem() hands ownership back to the caller, so the item has to be deleted here.
        removeItem(item);
        delete item;
        return false;
    }
    item->stationNumber = m_host->stationNumber(properties.stationText);
    item->scale = properties.scale;
    // Stays at the clicked point unless own coordinates were chosen and the host knows the
    // station's position.
    QPointF stationPoint = item->pos();
    if (properties.ownCoordinates && m_host->getStationPosition(item->stationNumber, stationPoint))
        item->setPos(stationPoint);
    QIcon icon;
    int width = 0;
    int height = 0;
    // At 100 percent the current picture is kept. At 50 the host is asked for a resized one, and
    // if it has none the item keeps its picture although its scale says 50.
    if (properties.scale != naturalScale
        && m_host->miniPictureIcon(item->pictureName(), properties.scale, icon, width, height))
        item->setPicture(icon, width, height);
    // Sent last, so receivers see the final station, scale, position and picture.
    emit itemInserted(item);
    return true;
}

AnalyseTextItem *AnalyseScene::addText(const QString &text, const QPointF &point, const QFont &font,
                                       const QColor &colour)
{
    auto *item = new AnalyseTextItem();
    item->setPlainText(text);
    item->setFont(font);
    item->setTextInteractionFlags(Qt::TextEditorInteraction);
    item->setZValue(textZValue);
    connect(item, &AnalyseTextItem::lostFocus, this, &AnalyseScene::editorLostFocus);
    connect(item, &AnalyseTextItem::selectedChange, this, &AnalyseScene::itemSelected);
    addItem(item);
    item->setDefaultTextColor(colour);
    item->setPos(point);
    return item;
}

void AnalyseScene::placeText(const QPointF &point)
{
    m_textItem = addText(QString(), point, m_textFont, m_textColor);
    emit textInserted(m_textItem);
}

void AnalyseScene::grabLineEnd(const QPointF &point)
{
    // Just the topmost item counts: a line end covered by another item cannot be grabbed.
    QGraphicsItem *top = itemAt(point, QTransform());
    if (!top || top->type() != QGraphicsLineItem::Type)
        return;
    auto *line = static_cast<QGraphicsLineItem *>(top);
    // Compared where the line is shown: a moved line keeps its stored points, offset by its
    // position.
    const QPointF local = line->mapFromScene(point);
    // For a line from (0,0) to (100,0) moved by (50,20), a press at (152,25) maps to (102,5) and
    // grabs the second end. On a line so short that both squares overlap, the first end wins.
    if (grabSquare(line->line().p1()).contains(local))
        m_grabbedFirstEnd = true;
    else if (grabSquare(line->line().p2()).contains(local))
        m_grabbedFirstEnd = false;
    else
        return;
    m_grabbedLine = line;
    // Leaving Pointer mode keeps the following moves from the base class, which would drag the
    // whole line instead of its end. The release switches back.
    m_mode = MoveLineEnd;
}

void AnalyseScene::mousePressEvent(QGraphicsSceneMouseEvent *mouseEvent)
{
    if (mouseEvent->button() != Qt::LeftButton)
        return;
    const QPointF point = mouseEvent->scenePos();
    switch (m_mode) {
    case PlaceObject:
        // After a refusal the press is not passed on to the base class either.
        if (!placeObject(point))
            return;
        break;
    case ConnectObjects:
        m_connector = new QGraphicsLineItem(QLineF(point, point));
        m_connector->setPen(drawingPen());
        addItem(m_connector);
        break;
    case PlaceText:
        placeText(point);
        break;
    case Pointer:
        grabLineEnd(point);
        break;
    case DrawLine:
        // Starts with no length, and the moves pull the second point along. It becomes selectable
        // at the release.
        m_drawnLine = new QGraphicsLineItem(QLineF(point, point));
        m_drawnLine->setPen(drawingPen());
        m_drawnLine->setFlag(QGraphicsItem::ItemIsMovable, true);
        addItem(m_drawnLine);
        break;
    case MoveLineEnd:
        break;
    case DrawRectangle:
        m_drawnRectangle = new QGraphicsRectItem(QRectF(point, QSizeF(0, 0)));
        m_drawnRectangle->setPen(drawingPen());
        m_drawnRectangle->setFlag(QGraphicsItem::ItemIsMovable, true);
        addItem(m_drawnRectangle);
        break;
    }
    // The base class still gets the press, which it needs for selecting items, starting a drag and
    // giving a text the focus.
    QGraphicsScene::mousePressEvent(mouseEvent);
}

void AnalyseScene::mouseMoveEvent(QGraphicsSceneMouseEvent *mouseEvent)
{
    const QPointF point = mouseEvent->scenePos();
    if (m_mode == ConnectObjects && m_connector) {
        m_connector->setLine(QLineF(m_connector->line().p1(), point));
    } else if (m_mode == DrawLine && m_drawnLine) {
        m_drawnLine->setLine(QLineF(m_drawnLine->line().p1(), point));
    } else if (m_mode == DrawRectangle && m_drawnRectangle) {
        // Dragged up or left the sizes go negative and stay so.
        QRectF rect = m_drawnRectangle->rect();
        // The pressed corner stays fixed: from (100,80) to (60,50) the width becomes -40 and the
        // height -30.
        rect.setWidth(point.x() - rect.left());
        rect.setHeight(point.y() - rect.top());
        m_drawnRectangle->setRect(rect);
    } else if (m_mode == MoveLineEnd && m_grabbedLine
               && m_grabbedLine->type() == QGraphicsLineItem::Type) {
        // Mapped to the line's own coordinates, in which its end points are stored, so a line
        // moved earlier does not jump.
        const QPointF local = m_grabbedLine->mapFromScene(point);
        const QLineF line = m_grabbedLine->line();
        m_grabbedLine->setLine(m_grabbedFirstEnd ? QLineF(local, line.p2())
                                                 : QLineF(line.p1(), local));
    } else if (m_mode == Pointer) {
        // Item dragging by the base class is confined to this mode; while drawing or connecting,
        // moves change just the new item.
        QGraphicsScene::mouseMoveEvent(mouseEvent);
    }
}

void AnalyseScene::finishConnection()
{
    const QLineF line = m_connector->line();
    // Both ends are looked up while the connector is still in the scene, and firstItemAt() skips
    // it. It is then deleted whatever was found, as it merely previews the arrow.
    QGraphicsItem *start = firstItemAt(*this, line.p1(), m_connector);
    QGraphicsItem *end = firstItemAt(*this, line.p2(), m_connector);
    removeItem(m_connector);
    delete m_connector;
    m_connector = nullptr;
    // An arrow needs two different station objects; a drag that ends on empty ground, a text or
    // its own start leaves nothing behind.
    if (!start || !end || start == end || start->type() != AnalyseItem::Type
        || end->type() != AnalyseItem::Type)
        return;
    auto *startItem = static_cast<AnalyseItem *>(start);
    auto *endItem = static_cast<AnalyseItem *>(end);
    auto *arrow = new Arrow(startItem, endItem);
    arrow->setColor(m_lineColor);
    // Both ends list the arrow, so moving either one updates it and deleteArrows() works from
    // either side.
    startItem->attachArrow(arrow);
    endItem->attachArrow(arrow);
    // Far below the other items, so the arrow runs behind the pictures it joins.
    arrow->setZValue(arrowZValue);
    addItem(arrow);
    arrow->updateLine();
}

void AnalyseScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *mouseEvent)
{
    if (m_connector && m_mode == ConnectObjects)
        finishConnection();
    if (m_drawnLine)
        m_drawnLine->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Clears the gesture's pointers without deleting anything: finished lines and rectangles
    // belong to the scene.
    m_connector = nullptr;
    m_drawnLine = nullptr;
    m_drawnRectangle = nullptr;
    m_grabbedLine = nullptr;
    if (m_mode == MoveLineEnd)
        m_mode = Pointer;
    QGraphicsScene::mouseReleaseEvent(mouseEvent);
}
