// Copyright (c) Vistrel developers
#include "roster/weekitem.h"

#include "roster/appointment.h"
#include "roster/calendarstyle.h"
#include "roster/clockbar.h"
#include "roster/daycontentitem.h"
#include "roster/dayitem.h"
#include "roster/quickcalendarview.h"
#include "roster/scrollareaitem.h"

#include "core/clock.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Builds a calendar row from one DayItem per date plus a scroll area, and lays it out in one of
// two ways, depending on whether the view names this row as its expanded week. Collapsed, the day
// cells fill the row and the scroll area is hidden. Expanded, the cells shrink to header height
// and their content items, which the constructor moved into the shared scroll content, show below
// them beside the clock bar. A click only passes the row to the view, which holds the expanded
// state.
constexpr int weekLastDayOffset = 6;
constexpr int weekHourQuarters = 96;
const QColor currentWeekTop(239, 210, 168);
const QColor currentWeekBottom(229, 173, 94);
const QColor otherWeekTop(255, 255, 255);
const QColor otherWeekBottom(191, 191, 191);
const QColor currentWeekHover(255, 255, 255, 97);
const QColor otherWeekHover(56, 128, 189, 97);
constexpr int weekNumberX = 10;
constexpr int weekNumberDrop = 3;

} // namespace

WeekItem::WeekItem(QuickCalendarView *view, const QDate &rangeStart, const QDate &rangeEnd,
                   QGraphicsItem *parent)
    : ClickableCalendarItem(ClickButtons::LeftOnly, parent)
    , m_view(view)
    , m_rangeStart(rangeStart)
    , m_rangeEnd(rangeEnd)
    , m_font(view->style().weekFont)
{
    m_daysItem = new CalendarItem(this);
    // The clock bar and the day contents both hang under this one item, so hours and appointments
    // scroll together. It has no parent until setContent hands it to the scroll area.
    m_scrollContent = new CalendarItem;
    m_clockBar = new ClockBar(m_scrollContent);
    m_contentsItem = new CalendarItem(m_scrollContent);
    m_scrollArea = new ScrollAreaItem(this);
    m_scrollArea->setContent(m_scrollContent);

    const bool wholeWeeks = view->displayMode() == QuickCalendarView::DisplayMode::WholeWeeks;
    QDate last = m_rangeEnd;
    if (wholeWeeks) {
        // Monday is 1 in Qt, so a range starting on a Wednesday goes back 1 - 3 = -2 days to its
        // Monday.
        m_weekStart = m_rangeStart.addDays(1 - m_rangeStart.dayOfWeek());
        // The row stands for a single week, so a range that runs past its Sunday is cut there.
        if (m_rangeEnd > m_weekStart.addDays(weekLastDayOffset))
            m_rangeEnd = m_weekStart.addDays(weekLastDayOffset);
        // Cells are built up to Sunday even when the range ends earlier, which gives seven
        // columns; the loop marks the surplus days as out of range.
        last = m_weekStart.addDays(weekLastDayOffset);
    } else {
        m_weekStart = m_rangeStart;
    }
    for (QDate date = m_weekStart; date <= last; date = date.addDays(1)) {
        auto *day = new DayItem(view, date, m_daysItem);
        // The cell stays in the header strip while its content item moves to the scrolling part,
        // so one day has items in two branches of the item tree.
        day->contentItem()->setParentItem(m_contentsItem);
        day->setOutOfRange(wholeWeeks && (date < m_rangeStart || date > m_rangeEnd));
        m_days.append(day);
    }
}

// Day cells go before the grid container, since each deletes its own hour grid.
WeekItem::~WeekItem()
{
    // Deleting the container deletes the day cells in it. The base destructor then deletes the
    // children still left, including the scroll area.
    delete m_daysItem;
}

// In whole-week mode the days outside the range count as well, since they have cells in the row;
// in range mode only the range itself counts.
bool WeekItem::containsDate(const QDate &date) const
{
    switch (m_view->displayMode()) {
    case QuickCalendarView::DisplayMode::WholeWeeks:
        return m_weekStart <= date && date <= m_weekStart.addDays(weekLastDayOffset);
    case QuickCalendarView::DisplayMode::RangeOnly:
        return m_rangeStart <= date && date <= m_rangeEnd;
    }
    return false;
}

int WeekItem::columnOf(const QDate &date) const
{
    if (!containsDate(date))
        return -1;
    if (m_view->displayMode() == QuickCalendarView::DisplayMode::WholeWeeks)
        return date.dayOfWeek();
    // Range mode counts from the first day shown: in a row starting on Thursday, Saturday is
    // column 3, where whole-week mode gives 6.
    return int(m_rangeStart.daysTo(date)) + 1;
}

void WeekItem::scrollTo(qreal y)
{
    m_scrollArea->scrollTo(y);
}

void WeekItem::resetBars()
{
    for (DayItem *day : qAsConst(m_days))
        day->resetBars();
}

bool WeekItem::isExpanded() const
{
    return m_view->expandedWeek() == this;
}

void WeekItem::layoutChanged()
{
    const CalendarStyle &style = m_view->style();
    const int width = int(rect().width());
    const int height = int(rect().height());
    // The full day at its natural height, whatever the height of the row: with quarters of 10
    // pixels it is 960, and the scroll area shows a part of it.
    const int gridHeight = weekHourQuarters * style.quarterHeight;
    m_clockBar->setSize(style.leftMargin, gridHeight);
    const int dayArea = width - style.rightMargin - style.leftMargin;
    m_daysItem->setPos(style.leftMargin, 0);
    int dayHeight = height;
    if (isExpanded()) {
        m_daysItem->setSize(dayArea, style.dayHeaderHeight);
        m_contentsItem->setPos(style.leftMargin, 0);
        m_contentsItem->setSize(dayArea, gridHeight);
        m_scrollContent->setSize(dayArea, gridHeight);
        m_scrollArea->setPos(0, style.dayHeaderHeight);
        m_scrollArea->setSize(width, height - style.dayHeaderHeight);
        m_scrollArea->layoutChanged();
        m_scrollArea->show();
        dayHeight = style.dayHeaderHeight;
    } else {
        m_daysItem->show();
        m_daysItem->setSize(dayArea, height);
        m_scrollArea->hide();
    }
    // View columns count from 0 for Monday, so a row that starts on Thursday begins with the width
    // of column 3.
    int column = m_weekStart.dayOfWeek() - 1;
    // Widths can differ by column, so each cell starts where the previous ones end.
    qreal x = 0;
    for (DayItem *day : qAsConst(m_days)) {
        const int dayWidth = m_view->columnWidth(column++);
        day->setPos(x, 0);
        day->setSize(dayWidth, dayHeight);
        x += dayWidth;
        day->layoutChanged();
    }
}

void WeekItem::dataChanged()
{
    for (DayItem *day : qAsConst(m_days))
        day->dataChanged();
}

void WeekItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int width = int(rect().width());
    const int height = int(rect().height());
    painter->setClipRect(rect());
    const QDate today = Clock::instance().now().date();
    const bool current =
        m_weekStart.weekNumber() == today.weekNumber() && m_weekStart.year() == today.year();
    // When expanded, the gradient ends at the header's height and the area below keeps its last
    // colour, as Qt pads gradients by default.
    QLinearGradient gradient(0, 0, 0, isExpanded() ? m_view->style().dayHeaderHeight : height);
    gradient.setColorAt(0, current ? currentWeekTop : otherWeekTop);
    gradient.setColorAt(1, current ? currentWeekBottom : otherWeekBottom);
    painter->setBrush(gradient);
    painter->drawRect(0, 0, width, height);
    if (isHovered()) {
        painter->setBrush(current ? currentWeekHover : otherWeekHover);
        painter->drawRect(0, 0, width, height);
    }
    painter->setFont(m_font);
    // Text drawn at a point sits on its baseline, so the ascent is added to bring the top of the
    // number just below the edge.
    painter->drawText(QPointF(weekNumberX, QFontMetrics(m_font).ascent() + weekNumberDrop),
                      QString::number(m_weekStart.weekNumber()));
}

void WeekItem::clicked()
{
    m_view->expandWeek(this);
}
