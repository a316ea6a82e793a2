// Copyright (c) Vistrel developers
#include "roster/clockbar.h"

#include "core/timeunits.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

using timeunits::hoursPerDay;

constexpr int clockFontSize = 12;
// Pixels, whereas clockFontSize is in points.
constexpr int clockMinuteSize = 10;
constexpr int clockHourHeight = 40;
constexpr int clockSpare = 10;
constexpr int clockTextShift = 5;
const QColor clockBackground(200, 200, 200);
const QColor clockText(80, 80, 80);

QFont clockFont()
{
    return QFont(QStringLiteral("Arial"), clockFontSize, QFont::Normal);
}

} // namespace

ClockBar::ClockBar(QGraphicsItem *parent)
    : CalendarItem(parent)
{
    // The width follows the font, two capital M plus 10 spare pixels; the height is 24 hours of 40
    // pixels, 960.
    setSize(QFontMetrics(clockFont()).horizontalAdvance(QStringLiteral("MM")) + clockSpare,
            hoursPerDay * clockHourHeight);
}

void ClockBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal width = rect().width();
    const qreal height = rect().height();
    painter->setBrush(clockBackground);
    // A QRect built from two points includes both: height 960 gives a bottom row of 958, and the
    // outline, one pixel larger than the rectangle, fills the bar to row 959.
    painter->drawRect(QRect(QPoint(0, 0), QPoint(int(width - 0.5) - 1, int(height - 0.5) - 1)));
    QFont font = clockFont();
    painter->setFont(font);
    painter->setPen(clockText);
    const int markWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("MM"));
    // The box reaches from -5 to markWidth - 5, so the right-aligned hour ends where the minutes
    // below begin.
    QRect box(-clockTextShift, 0, markWidth, QFontMetrics(font).height());
    for (int hour = 0; hour < hoursPerDay; ++hour) {
        painter->drawLine(QPointF(0, clockHourHeight * hour),
                          QPointF(width, clockHourHeight * hour));
        painter->drawText(box, Qt::AlignRight, QString::number(hour));
        box.translate(0, clockHourHeight);
    }
    // Replaces the point size, so it has to wait until the hours are drawn in the larger font.
    font.setPixelSize(clockMinuteSize);
    painter->setFont(font);
    // Text drawn at a point stands on its baseline; adding the ascent hangs the minutes from the
    // hour line, level with the top of the hour.
    const int ascent = QFontMetrics(font).ascent();
    for (int hour = 0; hour < hoursPerDay; ++hour)
        painter->drawText(QPoint(markWidth - clockTextShift, clockHourHeight * hour + ascent),
                          QStringLiteral("00"));
}
