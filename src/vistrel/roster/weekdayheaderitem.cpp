// Copyright (c) Vistrel developers
#include "roster/weekdayheaderitem.h"

#include "roster/calendarstyle.h"
#include "roster/quickcalendarview.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace {

// Draws one weekday's name as a column header and passes a click to the view to expand that day.
// layoutChanged chooses name, alignment, font and colours from the item's size and the view's
// style and stores them; paint uses the stored results, so a new style shows only after another
// layout pass.
constexpr int headerNameSpare = 10;
const QColor headerHoverColor(56, 128, 189, 97);

} // namespace

WeekDayHeaderItem::WeekDayHeaderItem(QuickCalendarView *view, int dayOfWeek, QGraphicsItem *parent)
    : ClickableCalendarItem(ClickButtons::Any, parent)
    , m_view(view)
    , m_dayOfWeek(dayOfWeek)
    , m_text(QLocale::system().dayName(dayOfWeek, QLocale::LongFormat))
{}

void WeekDayHeaderItem::layoutChanged()
{
    const CalendarStyle &style = m_view->style();
    const int width = int(rect().width());
    const int height = int(rect().height());
    m_font = style.headerFont;
    const QFontMetrics metrics(m_font);
    const QString longName = QLocale::system().dayName(m_dayOfWeek, QLocale::LongFormat);
    // A long name 60 pixels wide needs a cell of at least 71; at 70 the short name is used.
    if (metrics.horizontalAdvance(longName) + headerNameSpare < width) {
        m_text = longName;
        m_alignment = Qt::AlignCenter;
    } else {
        m_text = QLocale::system().dayName(m_dayOfWeek, QLocale::ShortFormat);
        // A short name that is still too wide is aligned left, which keeps its first letters in
        // the cell.
        m_alignment = metrics.horizontalAdvance(m_text) <= width
                          ? int(Qt::AlignCenter)
                          : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const CalendarStyle::DayLook &look = style.dayLook(CalendarStyle::DayTime::Future);
    // Qt numbers Saturday 6 and Sunday 7, so the comparison holds for both.
    m_gradient = look.background(m_dayOfWeek >= Qt::Saturday);
    m_gradient.setFinalStop(0, height);
    m_pen = look.pen;
}

void WeekDayHeaderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(m_font);
    painter->setPen(m_pen);
    painter->setBrush(m_gradient);
    painter->drawRect(rect());
    painter->drawText(rect(), m_alignment, m_text);
    if (isHovered() && m_view->expandedWeek()) {
        painter->setBrush(headerHoverColor);
        painter->drawRect(0, 0, int(rect().width()), int(rect().height()));
    }
}

void WeekDayHeaderItem::clicked()
{
    const QDate expanded = m_view->expandedDate();
    // With no expanded day this is 0, which equals no weekday, so the click goes through.
    const int expandedWeekday = expanded.isValid() ? expanded.dayOfWeek() : 0;
    if (m_dayOfWeek != expandedWeekday)
        m_view->expandDayOfWeek(m_dayOfWeek);
}
