// Copyright (c) Vistrel developers
#include "roster/quickcalendarview.h"

#include "core/timeunits.h"
#include "roster/appointment.h"
#include "roster/calendaritem.h"
#include "roster/calendarstyle.h"
#include "roster/dayitem.h"
#include "roster/weekdayheaderitem.h"
#include "roster/weekitem.h"

#include <QGraphicsScene>

namespace {

using timeunits::daysPerWeek;

// Draws a range of dates as week rows under a row of day headers. `setRange` rebuilds the rows,
// has them take up their data and then has them laid out; the methods that expand and collapse
// change the expanded week or day and call `layoutChanged`, which works out the sizes and
// positions from that state and the viewport. Week items live until the next `setRange`, so a
// pointer to one must not be kept beyond it. A row that stands alone stays expanded.
const QColor viewSceneColor(127, 127, 127);
// Expanding a week shows 07:00 at the top of its hour grid.
constexpr int morningQuarters = 28;

} // namespace

QuickCalendarView::QuickCalendarView(QWidget *parent)
    : QGraphicsView(parent)
    , m_style(std::make_unique<CalendarStyle>())
    , m_scene(new QGraphicsScene(this))
{
    Q_INIT_RESOURCE(roster); // the items' images
    m_scene->setBackgroundBrush(viewSceneColor);
    m_weeksItem = new CalendarItem;
    m_headerItem = new CalendarItem;
    // Among items of equal z value the scene draws later ones on top, so the header is added after
    // the weeks.
    m_scene->addItem(m_weeksItem);
    m_scene->addItem(m_headerItem);
    for (int day = 1; day <= daysPerWeek; ++day)
        m_headers.append(new WeekDayHeaderItem(this, day, m_headerItem));
    setScene(m_scene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The scene, a child of the view, deletes the items before the style goes.
QuickCalendarView::~QuickCalendarView()
{
    // Left to its parent, the scene would be deleted by the base class destructor, when the member
    // `m_style` is already gone.
    delete m_scene;
}

int QuickCalendarView::expandedWeekNumber() const
{
    return m_expandedWeek ? m_expandedWeek->weekStart().weekNumber() : 0;
}

int QuickCalendarView::columnWidth(int column) const
{
    if (column < 0 || column >= calendargeometry::columnCount)
        return 0;
    return m_columnWidths[std::size_t(column)];
}

// Changes the state and draws nothing; the caller has to call `layoutChanged` or rebuild the rows.
void QuickCalendarView::collapse()
{
    m_expandedWeek = nullptr;
    m_expandedDay = 0;
    m_expandedDate = QDate();
}

void QuickCalendarView::clearWeeks()
{
    // Cleared along with the rows, since it points at one of the items deleted next.
    m_expandedWeek = nullptr;
    qDeleteAll(m_weeks);
    m_weeks.clear();
}

// Both dates are kept in `m_range` as requested, next to the wider or equal range shown, so that a
// change of display mode can start from them again.
void QuickCalendarView::setRange(QDate start, QDate end)
{
    if (m_expandedWeek && m_weeks.size() > 1) {
        collapse();
        layoutChanged();
    }
    clearWeeks();
    m_range = calendargeometry::shownRange(start, end, m_displayMode);
    if (m_range.weekCount > 1) {
        m_expandedDay = 0;
        m_expandedDate = QDate();
    }
    if (m_displayMode == DisplayMode::WholeWeeks) {
        for (int i = 0; i < m_range.weekCount; ++i) {
            // The first row starts on the requested day, the later ones a multiple of seven days
            // after `firstDate`. With `firstDate` on Monday the 1st and a request from Wednesday
            // the 3rd, the rows start on the 3rd, 8th and 15th.
            const QDate rowStart =
                i == 0 ? m_range.requestedStart : m_range.firstDate.addDays(daysPerWeek * i);
            m_weeks.append(new WeekItem(this, rowStart, m_range.requestedEnd, m_weeksItem));
        }
    } else {
        m_weeks.append(new WeekItem(this, m_range.firstDate, m_range.lastDate, m_weeksItem));
    }
    // The rows take up their data first, so that the layout below works on the new contents.
    dataChanged();
    // `clearWeeks` has reset `m_expandedWeek`, so this call expands the row and does not toggle it
    // shut. `expandWeek` does the layout itself.
    if (m_weeks.size() == 1)
        expandWeek(m_weeks.first());
    else
        layoutChanged();
}

void QuickCalendarView::setMonth(int year, int month)
{
    // The first day counts as one: February 2024 has 29 days, so 28 are added and the range ends
    // on the 29th.
    const QDate first(year, month, 1);
    setRange(first, first.addDays(first.daysInMonth() - 1));
}

void QuickCalendarView::setDisplayMode(QuickCalendarView::DisplayMode mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    // Uses the requested dates, not the shown ones, so that switching back and forth does not
    // widen the range.
    setRange(m_range.requestedStart, m_range.requestedEnd);
}

void QuickCalendarView::setCalendars(QList<Calendar *> *calendars)
{
    // Null falls back to the view's own list, so `m_calendars` can be dereferenced at any time.
    // The list passed in is not copied and must outlive its use here.
    m_calendars = calendars ? calendars : &m_ownCalendars;
}

void QuickCalendarView::scrollExpandedToMorning()
{
    // 28 quarters of an hour are seven hours; with quarters 10 pixels high the grid would scroll
    // to 280.
    if (m_expandedWeek)
        m_expandedWeek->scrollTo(morningQuarters * m_style->quarterHeight);
}

// Works as a toggle: the expanded week collapses, another one takes its place. The expanded day
// column stays when moving from one week to another and is dropped on collapsing.
void QuickCalendarView::expandWeek(WeekItem *week)
{
    if (week == m_expandedWeek) {
        if (m_weeks.size() <= 1)
            return;
        collapse();
    } else {
        m_expandedWeek = week;
    }
    layoutChanged();
    scrollExpandedToMorning();
}

void QuickCalendarView::expandWeek(int weekNumber)
{
    // The first row with this number is taken, should a long range contain the same week number of
    // two years. As it calls the toggle above, asking for the expanded week collapses it.
    for (WeekItem *week : qAsConst(m_weeks)) {
        if (week->weekStart().weekNumber() == weekNumber) {
            expandWeek(week);
            return;
        }
    }
}

// Expands the day and its week, or, for the date already expanded, narrows the day again and
// leaves the week open. A date that lies in none of the rows leaves the expanded state as it was.
void QuickCalendarView::expandDate(QDate date)
{
    WeekItem *const before = m_expandedWeek;
    if (date == m_expandedDate) {
        m_expandedDay = 0;
        m_expandedDate = QDate();
    } else {
        for (WeekItem *week : qAsConst(m_weeks)) {
            const int column = week->columnOf(date);
            if (column < 0)
                continue;
            m_expandedWeek = week;
            m_expandedDay = column;
            m_expandedDate = date;
            // Sent when the expanded state is complete but before the new layout is made.
            emit dateExpanded(date);
            break;
        }
    }
    layoutChanged();
    // Scrolls just when another week was opened, so that choosing a day within the open week keeps
    // its scroll position.
    if (m_expandedWeek != before)
        scrollExpandedToMorning();
}

void QuickCalendarView::collapseDate()
{
    m_expandedDay = 0;
    m_expandedDate = QDate();
    layoutChanged();
}

void QuickCalendarView::expandDayOfWeek(int dayOfWeek)
{
    // A day can be widened this way just within an expanded week; without one no signal goes out
    // either.
    if (!m_expandedWeek)
        return;
    m_expandedDay = dayOfWeek;
    layoutChanged();
    emit dateExpanded(m_expandedWeek->weekStart().addDays(dayOfWeek - 1));
}

void QuickCalendarView::collapseAll()
{
    if (!m_expandedWeek || m_weeks.size() <= 1)
        return;
    collapse();
    layoutChanged();
}

void QuickCalendarView::dataChanged()
{
    for (WeekItem *week : qAsConst(m_weeks))
        week->dataChanged();
}

void QuickCalendarView::layoutChanged()
{
    // A resize can arrive before the first `setRange`, when there are no rows to lay out.
    if (m_weeks.isEmpty())
        return;
    const int width = viewport()->width();
    const int height = viewport()->height();
    m_scene->setSceneRect(0, 0, width, height);
    // The widths come first: the header cells below are sized from them, and `columnWidth` hands
    // them to others. The side margins are taken off before the columns share the width.
    m_columnWidths = calendargeometry::columnWidths(
        width - m_style->leftMargin - m_style->rightMargin,
        calendargeometry::firstColumn(m_range, m_displayMode),
        calendargeometry::usedColumns(m_range, m_displayMode), m_expandedDay);

    const int header = calendargeometry::headerHeight(height, m_weeks.size());
    m_headerItem->setPos(m_style->leftMargin, 0);
    m_headerItem->setSize(width, header);
    m_headerItem->setVisible(true);
    qreal x = 0;
    for (int i = 0; i < m_headers.size(); ++i) {
        WeekDayHeaderItem *const cell = m_headers.at(i);
        cell->setPos(x, 0);
        cell->setSize(m_columnWidths[std::size_t(i)], header);
        x += m_columnWidths[std::size_t(i)];
        cell->layoutChanged();
    }

    // Month bars that run over several days keep the height of their first day, so the rows
    // are laid out in date order after every bar has been unplaced.
    for (WeekItem *week : qAsConst(m_weeks))
        week->resetBars();
    // `indexOf` gives -1 for a null `m_expandedWeek`, which stands for no expanded row.
    const QVector<int> heights = calendargeometry::weekHeights(height, header, m_weeks.size(),
                                                               m_weeks.indexOf(m_expandedWeek),
                                                               m_style->collapsedWeekHeight());
    qreal y = header;
    for (int i = 0; i < m_weeks.size(); ++i) {
        WeekItem *const week = m_weeks.at(i);
        week->setPos(0, y);
        week->setSize(width, heights.at(i));
        y += heights.at(i);
        week->layoutChanged();
    }
}

void QuickCalendarView::showAppointmentForm(Appointment *appointment)
{
    emit appointmentProperties(appointment);
}

void QuickCalendarView::showAppointmentContextMenu(QPointF pos, Appointment *ptrAppointment)
{
    emit appointmentContextMenu(pos, ptrAppointment);
}

void QuickCalendarView::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first; then the layout reads the new viewport size.
    QGraphicsView::resizeEvent(event);
    layoutChanged();
}

void QuickCalendarView::onFormClosed(Appointment *appointment)
{
    if (!appointment)
        return;
    // The closed form may have changed the appointment, so the rows take up their data again
    // before they are laid out.
    dataChanged();
    layoutChanged();
}
