// Copyright (c) Vistrel developers
#include "roster/daycontentitem.h"

#include "core/timeunits.h"
#include "roster/appointment.h"
#include "roster/appointmentitem.h"
#include "roster/calendar.h"
#include "roster/dayitem.h"
#include "roster/quickcalendarview.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using timeunits::hoursPerDay;

constexpr int gridHourHeight = 40;
constexpr int gridThirds = 3;
constexpr int lastMinuteHour = 23;
constexpr int lastMinute = 59;
constexpr int halfHourMinute = 30;
const QColor workdayMiddle(255, 255, 233);
const QColor weekendMiddle(225, 225, 203);
const QColor workdayEdge(233, 233, 233);
const QColor weekendEdge(203, 203, 203);
const QColor hourLine(127, 127, 127);
const QColor halfHourLine(191, 191, 191);
const QColor selectionColor(0, 63, 255, 127);

// One part of the day to be drawn as a block; an appointment gives as many as it has spans on the
// date.
struct GridBlock
{
    Appointment *appointment;
    SlotSpan span;
};

// A grid position in pixels to a time of day: the half hour it starts, 24:00 as 23:59.
QTime gridTime(int y)
{
    const int hour = y / gridHourHeight;
    // The lower edge of the grid, 960, would be hour 24, which a QTime cannot hold.
    if (hour >= hoursPerDay)
        return QTime(lastMinuteHour, lastMinute);
    // Position 100 is hour 2 with 20 pixels left over, so 2:30.
    return QTime(hour, y % gridHourHeight > 0 ? halfHourMinute : 0);
}

} // namespace

DayContentItem::DayContentItem(DayItem *day)
    : m_day(day)
{
    setFlag(ItemIsSelectable);
    setAcceptHoverEvents(true);
}

QList<AppointmentItem *> DayContentItem::appointmentItems() const
{
    QList<AppointmentItem *> items;
    // The cast is unchecked: nothing but AppointmentItem may be made a child of this item.
    for (QGraphicsItem *child : childItems())
        items.append(static_cast<AppointmentItem *>(child));
    return items;
}

// Every part of the day an appointment covers gets a block: the morning of a night duty begun
// the day before as well as the occurrence that begins on the day.
void DayContentItem::dataChanged()
{
    // Deleting a child also takes it out of its parent and scene. childItems() returns a list of
    // its own, so the deletions do not disturb the loop.
    qDeleteAll(childItems());
    const QDate date = m_day->date();
    QVector<GridBlock> blocks;
    for (const Calendar *calendar : m_day->view()->calendars()) {
        if (!calendar->isShown())
            continue;
        for (Appointment *appointment : calendar->appointmentsCovering(date)) {
            for (const SlotSpan &span : appointment->slotSpans(date))
                blocks.append({appointment, span});
        }
    }
    // The column search below remembers only where each column's last block ends, which is enough
    // only if blocks come by rising start. The stable sort keeps blocks with the same start in
    // calendar and list order.
    std::stable_sort(blocks.begin(), blocks.end(), [](const GridBlock &a, const GridBlock &b) {
        return a.span.first < b.span.first;
    });

    // Columns by the slot where each becomes free; a block takes the widest run of free
    // columns, or a new column when none is free at its start.
    QVector<int> columnEnds{0};
    int best = 0;
    for (const GridBlock &block : qAsConst(blocks)) {
        auto *item = new AppointmentItem(block.appointment, m_day, block.span, this);
        // Presses fall through to this item, which handles selection and double clicks itself and
        // finds the block with itemAt().
        item->setAcceptedMouseButtons(Qt::NoButton);
        // Finds the column that becomes free first; on a tie the leftmost stays.
        int earliest = AppointmentData::slotsPerDay;
        for (int i = 0; i < columnEnds.size(); ++i) {
            if (columnEnds.at(i) < earliest) {
                earliest = columnEnds.at(i);
                best = i;
            }
        }
        const int start = block.span.first;
        // Not even the earliest column is free. Blocks 0-4 and 2-6: the second starts at 2 while
        // column 0 is taken until 4, so it opens column 1.
        if (start < earliest) {
            item->setColumns(columnEnds.size(), 1);
            columnEnds.append(block.span.last);
            continue;
        }
        // A run of one keeps the column found above; only a wider run replaces it, and of equally
        // wide runs the leftmost wins. With columns ending at 8 and 6, a block 8-10 finds both
        // free and spans the two from column 0.
        int run = 1;
        for (int c = 0; c < columnEnds.size(); ++c) {
            // The end slot is exclusive, so a block may start in the very slot where the one
            // before it ends.
            if (columnEnds.at(c) > start)
                continue;
            int following = 0;
            while (c + 1 + following < columnEnds.size() &&
                   columnEnds.at(c + 1 + following) <= start)
                ++following;
            if (1 + following > run) {
                run = 1 + following;
                best = c;
            }
        }
        item->setColumns(best, run);
        // Each column of the run is taken, or a later block could be placed over this one.
        for (int c = best; c < best + run; ++c)
            columnEnds[c] = block.span.last;
    }
    // The list starts with one column and never shrinks, so the count is at least 1 even on an
    // empty day, and layoutChanged() can divide by it.
    m_columnCount = columnEnds.size();
}

void DayContentItem::layoutChanged()
{
    const int width = int(rect().width());
    const int columnWidth = width / m_columnCount;
    // The pixels left over go to column 0, and the other columns move right by as much: width 305
    // in 3 columns gives 101 each, column 0 is 103 wide and column 1 starts at 103.
    const int remainder = width % m_columnCount;
    for (AppointmentItem *item : appointmentItems()) {
        const int top = slotHeight * item->span().first;
        const int height = slotHeight * (item->span().last - item->span().first);
        const int blockWidth = columnWidth * item->columnSpan();
        if (item->column() == 0) {
            item->setPos(0, top);
            item->setSize(remainder + blockWidth, height);
        } else {
            item->setPos(item->column() * columnWidth + remainder, top);
            item->setSize(blockWidth, height);
        }
        // Comes after the new size, since the block's text depends on its width.
        item->layoutChanged();
    }
}

void DayContentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int width = int(rect().width());
    const int height = int(rect().height());
    const bool weekend = m_day->date().dayOfWeek() >= Qt::Saturday;
    // Three bands of 8 hours: for height 960 they start at 0, 320 and 640, and the middle one gets
    // its own colour.
    const int third = height / gridThirds;
    painter->setBrush(weekend ? weekendEdge : workdayEdge);
    painter->drawRect(QRect(QPoint(0, 0), QPoint(width - 1, third - 1)));
    painter->drawRect(QRect(QPoint(0, 2 * height / gridThirds),
                            QPoint(width - 1, third + 2 * height / gridThirds - 1)));
    painter->setBrush(weekend ? weekendMiddle : workdayMiddle);
    painter->drawRect(QRect(QPoint(0, third), QPoint(width - 1, 2 * third - 1)));
    // The lines follow the bands, whose fill would cover them.
    painter->setPen(hourLine);
    for (int y = 0; y < hoursPerDay * gridHourHeight; y += gridHourHeight)
        painter->drawLine(0, y, width, y);
    painter->setPen(halfHourLine);
    for (int y = halfHourHeight; y < hoursPerDay * gridHourHeight; y += gridHourHeight)
        painter->drawLine(0, y, width, y);
    // Drawn last and half transparent, so the grid shows through the selection.
    if (m_selecting) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(selectionColor);
        painter->drawRect(QRect(QPoint(0, m_selectionStart),
                                QPoint(width - 1, m_selectionStart + m_selectionLength - 1)));
    }
}

void DayContentItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int y = int(event->pos().y());
    // Rounds down to the half hour that was pressed.
    m_selectionStart = y - y % halfHourHeight;
    // Stays 0 until the mouse moves, which is how the release tells a plain click from a drag.
    m_selectionLength = 0;
    m_selecting = true;
    event->accept();
}

void DayContentItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_selecting)
        return;
    const int y = int(event->pos().y());
    // The selection ends at the lower edge of the half hour under the pointer. Pressed in half
    // hour 4, a pointer still in 4 gives a length of one, in 3 gives 0, and in 1 gives minus two,
    // an upward drag.
    m_selectionLength = (y / halfHourHeight) * halfHourHeight + halfHourHeight - m_selectionStart;
    update();
}

void DayContentItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (!m_selecting || m_selectionLength == 0) {
        m_selecting = false;
        update();
        return;
    }
    const QDate date = m_day->date();
    const QDateTime first(date, gridTime(m_selectionStart));
    // A selection down to the end of the grid ends at 23:59 of the same date, not at midnight of
    // the next.
    const QDateTime second(date, gridTime(m_selectionStart + m_selectionLength));
    // The window takes the new appointment over from here.
    auto *appointment = new Appointment;
    // After an upward drag the second time is the earlier one, so the two change places.
    if (second < first)
        appointment->setTimes(second, first);
    else
        appointment->setTimes(first, second);
    // The selection ends before the form is requested, so the grid no longer marks it and further
    // moves do not extend it.
    m_selecting = false;
    update();
    m_day->view()->showAppointmentForm(appointment);
}

AppointmentItem *DayContentItem::itemAt(const QPointF &scenePos) const
{
    for (AppointmentItem *item : appointmentItems()) {
        // Both sides are in scene coordinates. Where blocks touch or overlap, the first in child
        // order is taken.
        if (item->sceneBoundingRect().contains(scenePos))
            return item;
    }
    return nullptr;
}

void DayContentItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The release that follows a double click then finds no selection and creates no new
    // appointment.
    m_selecting = false;
    if (AppointmentItem *item = itemAt(event->scenePos()))
        m_day->view()->showAppointmentForm(item->appointment());
}

void DayContentItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // Away from the blocks no menu is requested.
    if (AppointmentItem *item = itemAt(event->scenePos()))
        m_day->view()->showAppointmentContextMenu(event->scenePos(), item->appointment());
}
