// Copyright (c) Vistrel developers
#include "roster/appointmentitem.h"

#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/calendarstyle.h"
#include "roster/dayitem.h"
#include "roster/quickcalendarview.h"

#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// Out of 255, so what lies beneath the block shines through.
constexpr int blockAlpha = 159;
constexpr qreal blockRadius = 10;
constexpr int blockFontSize = 12;
constexpr int narrowBlock = 40;
constexpr int recurIconSize = 16;
constexpr int recurIconX = 3;
constexpr int recurIconY = 5;
constexpr int blockTextLeft = 3;
constexpr int blockTextTop = 3;
constexpr int recurTextTop = 19;

// Gives 8:05 without a leading zero, and an empty text when the time is invalid.
QString blockTime(const QDateTime &moment)
{
    return moment.time().toString(QStringLiteral("H:mm"));
}

} // namespace

AppointmentItem::AppointmentItem(Appointment *appointment, DayItem *day, const SlotSpan &span,
                                 QGraphicsItem *parent)
    : CalendarItem(parent)
    , m_appointment(appointment)
    , m_day(day)
    , m_span(span)
    , m_font(QStringLiteral("Arial"), blockFontSize, QFont::Bold)
    , m_text(appointment->text())
{
    // Without a day the Arial font set above remains.
    if (day)
        m_font = day->view()->style().listFont;
    // Needs m_appointment and m_text, both set by the initialisers. The colour is not taken here
    // but in layoutChanged.
    refreshToolTip();
    setFlag(ItemIsSelectable);
}

// Only stores the values; it neither moves nor repaints the block.
void AppointmentItem::setColumns(int column, int span)
{
    m_column = column;
    m_columnSpan = span;
}

void AppointmentItem::refreshToolTip()
{
    setToolTip(
        QStringLiteral("%1 %2 %3")
            .arg(blockTime(m_appointment->start()), blockTime(m_appointment->end()), m_text));
}

// Text and colour are copies, so this must run after the appointment's text or its calendar's
// colour changes. The times are read afresh at each painting, but the tool tip is renewed only
// here, after m_text.
void AppointmentItem::layoutChanged()
{
    const Calendar *calendar = m_appointment->calendar();
    m_color = calendar ? calendar->color() : QColor();
    m_text = m_appointment->text();
    refreshToolTip();
    update();
}

QString AppointmentItem::blockText() const
{
    const QString start = blockTime(m_appointment->start());
    // The end time is shown only when it falls on the start's date.
    const QString text =
        m_appointment->start().date() == m_appointment->end().date()
            ? QStringLiteral("%1 %2 %3").arg(start, blockTime(m_appointment->end()), m_text)
            : QStringLiteral("%1 %2").arg(start, m_text);
    // Too wide for one line, the text loses its times first.
    if (QFontMetrics(m_font).horizontalAdvance(text) > rect().width())
        return m_text;
    return text;
}

int AppointmentItem::textFlags() const
{
    const qreal width = rect().width();
    // Measures what blockText has already shortened. A block under 40 wide whose text still does
    // not fit is not wrapped, so the text stays on one line.
    if (QFontMetrics(m_font).horizontalAdvance(blockText()) > width && width < narrowBlock)
        return Qt::AlignLeft;
    return Qt::TextWordWrap | Qt::AlignLeft;
}

void AppointmentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF block = rect();
    painter->setFont(m_font);
    painter->setPen(m_color);
    // Only this copy turns translucent; the pen keeps the calendar's own colour for the outline.
    QColor fill = m_color;
    fill.setAlpha(blockAlpha);
    painter->setBrush(fill);
    painter->drawRoundedRect(block, blockRadius, blockRadius);
    const Calendar *calendar = m_appointment->calendar();
    if (calendar && calendar->isStandBy()) {
        // A second pass over the same shape lays black dots on the fill, which marks stand-by
        // while the colour stays visible.
        painter->setBrush(QBrush(Qt::black, Qt::Dense7Pattern));
        painter->drawRoundedRect(block, blockRadius, blockRadius);
    }
    // The day may be null, as in the constructor; the text is then white.
    painter->setPen(m_day ? m_day->view()->style().textPen : QPen(Qt::white));
    QRectF textRect = block.adjusted(blockTextLeft, blockTextTop, 0, 0);
    if (m_appointment->isRecurring()) {
        painter->drawPixmap(QRect(int(block.x() + recurIconX), int(block.y() + recurIconY),
                                  recurIconSize, recurIconSize),
                            QPixmap(QStringLiteral(":/quickcalendar/recur")));
        // Starts the text lower, at 19 instead of 3, to make room for the icon.
        textRect = block.adjusted(blockTextLeft, recurTextTop, 0, 0);
    }
    painter->drawText(textRect, textFlags(), blockText());
}

// Blocks live in a day grid, which answers for them; these pass the event on to it.
void AppointmentItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
}

void AppointmentItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // An ignored event is offered by the scene to the item beneath.
    event->ignore();
}
