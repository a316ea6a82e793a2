// Copyright (c) Vistrel developers
#include "pictures/tof/tofmeter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {
// Reads a dial's settings out of its action entries and paints the dial from them and the live
// level. Settings have to be read before painting, because the default of zero steps shows no
// scale. Painting goes from back to front: edge, face, scale, caption, value box, needle and
// pivot. Scale and needle turn an angle into a point the same way, x from the sine and y from the
// cosine, and both start from the same first angle.
constexpr int meterFontSize = 20;
// The dial's own conversion: 3.14 and 1.57, not pi, so needles land where pictures expect.
constexpr double degreesToRadians = 3.14 / 180;
// Added to the start angle so that 0 degrees gives a sine of 1, three o'clock. 90 degrees gives a
// cosine near -1, which is up because y grows downward.
constexpr double quarterTurn = 1.57;
constexpr double fontShrink = 1.3;
constexpr double edgeStop1 = 0.8;
constexpr double edgeStop2 = 0.9;
constexpr int edgeExtra = 5;
constexpr int faceInset = 10;   ///< the face is inset by a tenth of each side
constexpr double labelRadius = 0.25;
constexpr int dotInset = 25;
constexpr int dotWidth = 3;
constexpr int labelLift = 24;
constexpr int captionPoints = 12;
constexpr int boxGap = 6;
constexpr int boxPadding = 4;
constexpr int boxPenWidth = 2;
constexpr int needleWidth = 2;
constexpr int needleShort = 2;
constexpr int pivotWidth = 10;
} // namespace

tofMeter::tofMeter(QObject *owner)
    : tofDial(owner, MeterKind, meterFontSize)
{
}

void tofMeter::initialize()
{
    // The entries leave the actions here, so a second call finds none. A key that is absent keeps
    // the field's default.
    const auto settings =
        takeSettings({"STARTANGLE", "ENDANGLE", "STEPS", "SHOWVALUE", "SHOWEDGE", "TEXT"});
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // Text that is no whole number reads as 0, so "SHOWVALUE==yes" leaves the box off. For
        // "TEXT" the number goes unused.
        const int number = it.value().toInt();
        if (it.key() == QLatin1String("STARTANGLE"))
            startAngle = number;
        else if (it.key() == QLatin1String("ENDANGLE"))
            endAngle = number;
        else if (it.key() == QLatin1String("STEPS"))
            steps = number;
        else if (it.key() == QLatin1String("SHOWVALUE"))
            showValue = number != 0;
        else if (it.key() == QLatin1String("SHOWEDGE"))
            showEdge = number != 0;
        else
            caption = it.value().trimmed();
    }
}

void tofMeter::copyFrom(const tofMeter &other)
{
    copyCommonFields(other);
    steps = other.steps;
    endAngle = other.endAngle;
    startAngle = other.startAngle;
    showValue = other.showValue;
    showEdge = other.showEdge;
    caption = other.caption;
}

void tofMeter::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // An empty range would divide by zero in the needle angle. Returning before save keeps save
    // and restore paired.
    if (!visibleState || fillMaxValue == fillMinValue)
        return;
    painter->save();
    // A font size of 20 gives 20 / 1.3 = 15.38, so 15.
    painter->setFont(dialFont(truncated(fontSize / fontShrink)));
    const double w = xr - xl;
    const double h = yr - yl;
    if (showEdge) {
        painter->setPen(Qt::NoPen);
        const QPointF centre(xl + w / 2, yl + h / 2);
        // With w = 200 the gradient radius is 105, so the rim at 100 falls at stop 0.95, between
        // white and black.
        QRadialGradient edge(centre, w * 0.5 + edgeExtra, centre);
        edge.setColorAt(0, Qt::lightGray);
        edge.setColorAt(edgeStop1, Qt::darkGray);
        edge.setColorAt(edgeStop2, Qt::white);
        edge.setColorAt(1, Qt::black);
        painter->setBrush(edge);
        painter->drawEllipse(QRect(truncated(xl), truncated(yl), truncated(w), truncated(h)));
    }
    painter->setBrush(fillColor);
    // With w = 200 the face starts 20 in and is 160 wide, which leaves 20 on the right as well.
    painter->drawEllipse(QRect(truncated(xl + w / faceInset), truncated(yl + h / faceInset),
                               truncated(w - w / (faceInset / 2)),
                               truncated(h - h / (faceInset / 2))));

    const int r = truncated(labelRadius * h);
    const int cx = truncated(xl + 0.5 * w);
    const int cy = truncated(yl + 0.5 * h);
    const double a0 = startAngle * degreesToRadians + quarterTurn;
    // Zero steps would divide by zero: such a meter shows no scale.
    if (steps > 0) {
        const double step = (endAngle - startAngle) / steps * degreesToRadians;
        const QFontMetricsF metrics(painter->font());
        // Both ends get a label: 4 steps over 0 to 100 give 0, 25, 50, 75 and 100.
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + i * step;
            const QString label = QString::number(
                fillMinValue + (fillMaxValue - fillMinValue) / steps * i, 'f', decimals);
            const double tw = metrics.horizontalAdvance(label);
            const double th = metrics.height();
            painter->setPen(lineColor);
            painter->drawText(QPointF(cx + truncated(r * std::sin(a) - tw * 0.5),
                                      cy + truncated(r * std::cos(a) + th / labelLift)),
                              label);
            painter->setPen(QPen(lineColor, dotWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPoint(cx + truncated((r - dotInset) * std::sin(a)),
                               cy + truncated((r - dotInset) * std::cos(a)));
        }
    }
    QFont captionFont = painter->font();
    captionFont.setPointSize(captionPoints);
    captionFont.setWeight(QFont::Normal);
    if (!caption.isEmpty()) {
        painter->setPen(lineColor);
        painter->setBrush(lineColor);
        const double tw = QFontMetricsF(captionFont).horizontalAdvance(caption);
        QPainterPath path;
        // The position is the left end of the baseline, so half the text width is taken off to
        // centre it.
        path.addText(QPointF(cx - tw / 2, cy), captionFont, caption);
        painter->drawPath(path);
    }
    if (showValue) {
        const QString text = QString::number(fillLevel, 'f', decimals);
        QFont boxFont = caption.isEmpty() ? painter->font() : captionFont;
        const QFontMetricsF metrics(boxFont);
        const double tw = metrics.horizontalAdvance(text);
        const double th = metrics.height();
        const int boxX = truncated(cx - tw / 2);
        // The box hangs just below the pivot, whose height is computed with the same cosine;
        // change both together.
        const int boxY = cy + truncated(std::cos(a0) * r) + boxGap;
        painter->setPen(QPen(QColor(0, 0, 255), boxPenWidth));
        painter->setBrush(backgroundColor);
        painter->drawRect(boxX - boxPadding, boxY, truncated(tw + 2 * boxPadding),
                          truncated(th + boxPadding));
        boxFont.setWeight(QFont::Normal);
        QPainterPath path;
        path.addText(QPointF(boxX, boxY + th), boxFont, text);
        painter->setPen(lineColor);
        painter->setBrush(lineColor);
        painter->drawPath(path);
    }
    // The level maps linearly onto the angles and is not clamped. From 225 to -45 degrees over 0
    // to 100, a level of 50 turns by -135 to 90 degrees, straight up.
    const double aV = a0 + (fillLevel - fillMinValue) * (endAngle - startAngle) /
                               (fillMaxValue - fillMinValue) * degreesToRadians;
    // The pivot lies at the height where the scale starts, not at the centre: a start of 225
    // degrees with r = 50 puts it 35 below.
    const QPoint pivot(cx, cy + truncated(std::cos(a0) * r));
    painter->setPen(QPen(QColor(255, 0, 0), needleWidth, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    // The tip runs on a circle about the centre while the tail stays at the pivot, so the needle's
    // length varies with the level.
    painter->drawLine(pivot, QPoint(cx + truncated(std::sin(aV) * (r - needleShort)),
                                    cy + truncated(std::cos(aV) * (r - needleShort))));
    // A point drawn with a round cap comes out as a disc as wide as the pen.
    painter->setPen(QPen(QColor(255, 0, 0), pivotWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawPoint(pivot);
    painter->restore();
}
