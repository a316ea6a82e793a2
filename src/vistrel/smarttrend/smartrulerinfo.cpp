// Copyright (c) Vistrel developers
#include "smarttrend/smartrulerinfo.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>

namespace {

// Draws a small table that compares the trends at two rulers: a header with a sample of each
// ruler's line and a difference icon, then a row for each visible trend. Rows are kept by trend
// number, and a setter given an unknown number creates the row. Changes to the number of rows
// announce a new geometry first, since the box's height follows from it; other changes just
// repaint. Dragging ends in setPosition, which keeps the stored position and the item's own in
// step.
constexpr qreal boxCornerRadius = 5;
constexpr qreal headerY = 8;
constexpr qreal firstRowBaseline = 25;
constexpr qreal columnInset = 2;
constexpr int iconSize = 16;
constexpr int columnCount = 3;

} // namespace

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initSmartTrendResource()
{
    // Refers to the resource by name, so the linker keeps its object file; from a static library
    // it could otherwise be left out and the icon would be empty.
    Q_INIT_RESOURCE(smarttrend);
}

SmartRulerInfo::SmartRulerInfo(QGraphicsItem *parent)
    : DraggableChartItem(parent)
{
    initSmartTrendResource(); // ":/difference" lives in this static library
}

void SmartRulerInfo::setPosition(const QPointF &position)
{
    m_position = position;
    setPos(position);
}

// In parent coordinates. The box begins boxMargin to the left of and above the item's position, so
// its corner is not pos() itself.
QRectF SmartRulerInfo::frameRect() const
{
    return boundingRect().translated(pos());
}

// The pen styles come as plain integers and are cast to Qt::PenStyle when painting, so they must
// be values of that enum.
void SmartRulerInfo::setRulerStyles(const QColor &firstColor, int firstPenStyle,
                                    const QColor &secondColor, int secondPenStyle)
{
    m_firstColor = firstColor;
    m_firstPenStyle = firstPenStyle;
    m_secondColor = secondColor;
    m_secondPenStyle = secondPenStyle;
    update();
}

// Indexing a missing number inserts a default row, which makes the box taller; hence the notice
// beforehand, and just in that case. Use the reference before the entries change again.
RulerInfoEntry &SmartRulerInfo::entry(int nr)
{
    if (!m_entries.contains(nr))
        prepareGeometryChange();
    return m_entries[nr];
}

// A number already present has its row replaced. The braces fill the entry by position, so their
// order must match its fields.
void SmartRulerInfo::addTrendEntry(int nr, const QColor &color, const QString &valueAtFirst,
                                   const QString &valueAtSecond, const QString &difference,
                                   bool visible)
{
    prepareGeometryChange();
    m_entries.insert(nr, {color, valueAtFirst, valueAtSecond, difference, visible});
    update();
}

void SmartRulerInfo::removeTrendEntry(int nr)
{
    prepareGeometryChange();
    m_entries.remove(nr);
    update();
}

void SmartRulerInfo::setTrendValues(int nr, const QString &valueAtFirst,
                                    const QString &valueAtSecond, const QString &difference)
{
    RulerInfoEntry &row = entry(nr);
    row.valueAtFirst = valueAtFirst;
    row.valueAtSecond = valueAtSecond;
    row.difference = difference;
    update();
}

void SmartRulerInfo::setTrendColor(int nr, const QColor &color)
{
    entry(nr).color = color;
    update();
}

void SmartRulerInfo::setTrendVisible(int nr, bool visible)
{
    entry(nr).visible = visible;
    update();
}

void SmartRulerInfo::clearEntries()
{
    prepareGeometryChange();
    m_entries.clear();
    update();
}

QRectF SmartRulerInfo::boundingRect() const
{
    // One line for the header and one for each entry, hidden ones included, so showing or hiding a
    // known trend leaves the size alone. Two entries at a line height of 15 give 45 plus the
    // margins.
    const qreal h = QFontMetricsF(m_font).height() * (m_entries.size() + 1);
    return QRectF(-boxMargin, -boxMargin, textWidth + 2 * boxMargin, h + 2 * boxMargin);
}

void SmartRulerInfo::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal lineHeight = QFontMetricsF(painter->font()).height();
    const qreal h = lineHeight * (m_entries.size() + 1);
    const QRectF boxRect(-boxMargin, -boxMargin, textWidth + 2 * boxMargin, h + 2 * boxMargin);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(boxRect, boxCornerRadius, boxCornerRadius, Qt::AbsoluteSize);

    // Column width cut to whole pixels: a text width of 200 would give 66, with columns starting
    // at 0, 66 and 132.
    const int c = int(textWidth / columnCount);
    painter->setPen(QPen(QBrush(m_firstColor), 2, Qt::PenStyle(m_firstPenStyle), Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawLine(QLineF(columnInset, headerY, c - columnInset, headerY));
    painter->setPen(QPen(QBrush(m_secondColor), 2, Qt::PenStyle(m_secondPenStyle), Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawLine(QLineF(c + columnInset, headerY, 2 * c - columnInset, headerY));
    const QPixmap difference = QIcon(QStringLiteral(":/difference")).pixmap(iconSize, iconSize);
    // The whole pixmap is scaled into the icon square, whatever its own size in pixels.
    painter->drawPixmap(QRectF(2 * c + columnInset, 0, iconSize, iconSize), difference,
                        QRectF(difference.rect()));

    // A baseline, not a top edge, as drawText with a point expects. Hidden rows are skipped before
    // y advances, so visible ones close up: of three rows with the middle one hidden, at line
    // height 15, the baselines are 25 and 40.
    qreal y = firstRowBaseline;
    for (const RulerInfoEntry &row : m_entries) {
        if (!row.visible)
            continue;
        painter->setPen(QPen(row.color));
        painter->drawText(QPointF(columnInset, y), row.valueAtFirst);
        painter->drawText(QPointF(c + columnInset, y), row.valueAtSecond);
        painter->drawText(QPointF(2 * c + columnInset, y), row.difference);
        y += lineHeight;
    }
}

// Limits the item's position, not the far corner of the box. In a view from x 0 to 400 the
// position can go as far as 400 less boxMargin. The view must be at least boxMargin wide and high,
// since qBound needs its lower limit not to exceed the upper.
void SmartRulerInfo::dragTo(const QPointF &moved)
{
    const qreal x = qBound(m_viewRect.x(), moved.x(),
                           m_viewRect.x() + m_viewRect.width() - boxMargin);
    const qreal y = qBound(m_viewRect.y(), moved.y(),
                           m_viewRect.y() + m_viewRect.height() - boxMargin);
    setPosition(QPointF(x, y));
}
