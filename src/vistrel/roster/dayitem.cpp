// Copyright (c) Vistrel developers
#include "roster/dayitem.h"

#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/calendarstyle.h"
#include "roster/daycontentitem.h"
#include "roster/quickcalendarview.h"
#include "roster/weekitem.h"

#include "core/clock.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

// Fills, lays out and paints one day cell. dataChanged() gathers and sorts the day's appointments,
// layoutChanged() turns them into finished lines with text, insets and top, and paint() draws
// those lines as they stand. The top of a bar is kept in the appointment itself, so the cells that
// show the same appointment share it. That is why the data pass has to be over for the days in
// view before their layout pass starts, and why the layout pass goes by date.
constexpr int dayHourQuarters = 96;
constexpr int labelInset = 5;
constexpr int lineInset = 5;
constexpr int lineTextSpare = 10;
constexpr int lineGap = 3;
constexpr int dayIconSize = 16;
constexpr int barAlpha = 159;
constexpr int startMarkWidth = 3;
constexpr int textLeftVCenter = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int textRightVCenter = Qt::AlignRight | Qt::AlignVCenter;
const QColor outOfRangeColor(127, 127, 127);
const QColor outOfRangeLabel(63, 63, 63);
const QColor todayHover(255, 255, 255, 97);
const QColor dayHover(56, 128, 189, 97);

QString dayHourText(const QDateTime &moment)
{
    return moment.time().toString(QStringLiteral("H:mm"));
}

} // namespace

// The cell starts without label, appointments or lines: dataChanged() and then layoutChanged()
// have to run before paint() has anything of the day to show.
DayItem::DayItem(QuickCalendarView *view, const QDate &date, QGraphicsItem *parent)
    : ClickableCalendarItem(ClickButtons::LeftOnly, parent)
    , m_view(view)
    , m_date(date)
    , m_contentItem(new DayContentItem(this))
{}

// The week row deletes its day cells before its grid container, so the grid is still ours.
DayItem::~DayItem()
{
    delete m_contentItem;
}

// A top of -1 is read by layoutLines() as no height given yet. Since the appointment holds it, the
// reset also counts for the other days of a long appointment, so it belongs before a layout pass
// and not between two of its cells.
void DayItem::resetBars()
{
    for (Appointment *appointment : qAsConst(m_appointments))
        appointment->setBarTop(-1);
}

// The lines made earlier stay as they are here, so a layout has to follow before the next paint.
void DayItem::dataChanged()
{
    m_appointments.clear();
    for (const Calendar *calendar : m_view->calendars()) {
        if (!calendar->isShown())
            continue;
        for (Appointment *appointment : calendar->appointmentsOn(m_date)) {
            // An earlier layout may have left a top behind; without the reset a bar could keep a
            // height from a day that is no longer in view.
            appointment->setBarTop(-1);
            m_appointments.append(appointment);
        }
    }
    // Stable, so appointments that compare equal keep the order of the calendars and their bars do
    // not change places at a refresh.
    std::stable_sort(m_appointments.begin(), m_appointments.end(), Appointment::startsEarlier);
    m_contentItem->dataChanged();
}

// The cell's position and size have to be set before this call, since the grid and the lines are
// measured from them. The font is chosen before layoutLines(), which places the first bar below
// the label.
void DayItem::layoutChanged()
{
    const CalendarStyle &style = m_view->style();
    const int height = int(rect().height());
    m_contentItem->setPos(pos().x(), 0);
    // The grid is as wide as the cell, but its height comes from the hours alone: 96 quarters at a
    // quarterHeight of 10 give 960 pixels.
    m_contentItem->setSize(int(rect().width()), dayHourQuarters * style.quarterHeight);

    const QDate today = Clock::instance().now().date();
    const CalendarStyle::DayLook &look = style.dayLook(CalendarStyle::dayTimeOf(m_date, today));
    // Qt numbers the days from Monday as 1, so this holds for Saturday (6) and Sunday (7).
    m_gradient = look.background(m_date.dayOfWeek() >= Qt::Saturday);
    m_gradient.setFinalStop(0, height);
    m_pen = look.pen;

    if (const WeekItem *expanded = m_view->expandedWeek())
        m_font =
            expanded->containsDate(m_date) ? style.expandedWeekDayFont : style.otherWeekDayFont;
    else
        m_font = style.dayLabelFont;

    m_label = QString::number(m_date.day());
    // The first cell in view and each first of a month also name the month: from 29 April on, the
    // labels read 29 Apr, 30, 1 May, 2.
    if (m_date == m_view->firstDate() || m_date.day() == 1)
        m_label +=
            QLatin1Char(' ') + QLocale::system().monthName(m_date.month(), QLocale::ShortFormat);
    m_labelFlags = Qt::AlignLeft;
    layoutLines();
    m_contentItem->layoutChanged();
    update();
}

// Makes the line for this day except its top, which layoutLines() fills in. An inset of 0 lets the
// bar run on to the cell's edge, where it meets the bar of the neighbouring day; an inset of 5
// ends it there, and paint() then draws an edge line.
DayItem::Line DayItem::lineFor(Appointment *appointment, int width) const
{
    const QFontMetrics list(m_view->style().listFont);
    const auto fits = [&list, width](const QString &text) {
        // paint() elides at the same width: in a cell of 100 pixels a text may take 90.
        return list.horizontalAdvance(text) <= width - lineTextSpare;
    };
    Line line;
    line.appointment = appointment;
    line.leftInset = lineInset;
    line.rightInset = lineInset;
    line.textFlags = textLeftVCenter;
    const QDate startDate = appointment->start().date();
    const QDate endDate = appointment->end().date();
    const QString start = dayHourText(appointment->start());
    if ((startDate == m_date && endDate == m_date) || appointment->isRecurring()) {
        line.text = QStringLiteral("%1 %2 %3")
                        .arg(start, dayHourText(appointment->end()), appointment->text());
        // The end time goes first, then the start time. The bare text is taken even if it is too
        // wide, and paint() shortens it.
        if (!fits(line.text))
            line.text = QStringLiteral("%1 %2").arg(start, appointment->text());
        if (!fits(line.text))
            line.text = appointment->text();
        line.startMark = appointment->start().time() == QTime(0, 0) &&
                         appointment->end().time().hour() == 23 &&
                         appointment->end().time().minute() == 59;
    } else if (startDate == m_date) {
        line.text = QStringLiteral("%1 %2").arg(start, appointment->text());
        if (!fits(line.text))
            line.text = appointment->text();
        line.rightInset = 0;
        line.startMark = true;
    } else if (endDate == m_date) {
        line.text = dayHourText(appointment->end());
        line.textFlags = textRightVCenter;
        line.leftInset = 0;
    } else {
        line.leftInset = 0;
        line.rightInset = 0;
        // Days in the middle carry a bar without text. Only the first day in view names an
        // appointment that began earlier, with its start date, because the day that would name it
        // is not shown; the indent keeps the text clear of the arrow.
        if (startDate < m_view->firstDate() && m_date == m_view->firstDate()) {
            line.continuesFromBefore = true;
            line.textIndent = dayIconSize;
            line.text = QStringLiteral("%1 %2").arg(
                startDate.toString(QStringLiteral("dd-MM-yyyy")), appointment->text());
        }
    }
    return line;
}

// Bars are placed here, in the layout pass, while the days are laid out in date order: a bar
// that runs on over later days takes the height it got on its first day in all of them.
void DayItem::layoutLines()
{
    m_lines.clear();
    m_moreIcon = false;
    if (m_appointments.isEmpty() || m_view->weekCount() <= 1 || m_view->expandedWeek())
        return;
    const int width = int(rect().width());
    const int height = int(rect().height());
    const QFontMetrics label(m_font);
    const int lineHeight = QFontMetrics(m_view->style().listFont).height();
    // With a label height of 15 and a descent of 3 the first bar starts at 3 + 15 + 3 = 21.
    int y = label.descent() + label.height() + lineGap;
    for (Appointment *appointment : qAsConst(m_appointments)) {
        Line line = lineFor(appointment, width);
        const bool startsHere = appointment->start().date() == m_date &&
                                appointment->end().date() != m_date && !appointment->isRecurring();
        if (startsHere)
            appointment->setBarTop(y);
        // A bar placed by an earlier day decides the height here, and the next ones follow below
        // it: if it lies at 51 and this day had reached 21, y becomes 51 and, with lines of 15,
        // the next bar gets 66.
        if (appointment->barTop() >= 0)
            y = appointment->barTop();
        line.top = y;
        m_lines.append(line);
        y += lineHeight;
    }
    m_moreIcon = height < label.height() + lineTextSpare;
}

void DayItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int width = int(rect().width());
    const int height = int(rect().height());
    // The layout does not drop lines that run past the bottom; the clip cuts them off.
    painter->setClipRect(rect());
    painter->setBrush(m_outOfRange ? QBrush(outOfRangeColor) : QBrush(m_gradient));
    painter->drawRect(0, 0, width, height);
    if (isHovered()) {
        painter->setBrush(m_date == Clock::instance().now().date() ? todayHover : dayHover);
        painter->drawRect(0, 0, width, height);
    }
    painter->setFont(m_font);
    painter->setPen(m_outOfRange ? QPen(outOfRangeLabel) : m_pen);
    painter->drawText(QRect(labelInset, labelInset, width - labelInset, height), m_labelFlags,
                      m_label);

    const QFontMetrics label(m_font);
    const QPoint moreAt(label.horizontalAdvance(m_label) + lineTextSpare,
                        label.height() + 1 - label.ascent());
    const QPixmap more(QStringLiteral(":/quickcalendar/down"));
    if (!m_lines.isEmpty()) {
        const CalendarStyle &style = m_view->style();
        const int lineHeight = QFontMetrics(style.listFont).height();
        painter->setFont(style.listFont);
        for (const Line &line : qAsConst(m_lines)) {
            const Calendar *calendar = line.appointment->calendar();
            const QColor colour = calendar ? calendar->color() : QColor(Qt::gray);
            if (line.continuesFromBefore)
                painter->drawPixmap(QRect(0, line.top, dayIconSize, dayIconSize),
                                    QPixmap(QStringLiteral(":/quickcalendar/left")));
            QColor bar = colour;
            bar.setAlpha(barAlpha);
            painter->setPen(bar);
            painter->setBrush(bar);
            painter->drawRect(line.leftInset, line.top, width - line.rightInset - line.leftInset,
                              lineHeight);
            if (line.startMark) {
                painter->setPen(Qt::white);
                painter->setBrush(Qt::white);
                painter->drawRect(1, line.top, startMarkWidth, lineHeight);
            }
            painter->setPen(colour);
            painter->setBrush(colour);
            if (line.leftInset != 0)
                painter->drawLine(line.leftInset, line.top, line.leftInset, line.top + lineHeight);
            if (line.rightInset != 0)
                painter->drawLine(width - line.rightInset, line.top, width - line.rightInset,
                                  line.top + lineHeight);
            if (line.text.isEmpty())
                continue;
            painter->setPen(style.textPen);
            const QString shown =
                painter->fontMetrics().elidedText(line.text, Qt::ElideRight, width - lineTextSpare);
            painter->drawText(QRect(line.textIndent + labelInset, line.top,
                                    width - line.textIndent - lineTextSpare, lineHeight),
                              line.textFlags, shown);
        }
        if (m_moreIcon)
            painter->drawPixmap(QRect(moreAt, QSize(dayIconSize, dayIconSize)), more);
    }
    // While another week is expanded this cell has no lines, so the arrow alone tells that the day
    // has appointments.
    const WeekItem *expanded = m_view->expandedWeek();
    if (expanded && m_view->weekCount() > 1 && !m_appointments.isEmpty() &&
        !expanded->containsDate(m_date))
        painter->drawPixmap(QRect(moreAt, QSize(dayIconSize, dayIconSize)), more);
}

void DayItem::clicked()
{
    m_view->expandDate(m_date);
}
