// Copyright (c) Vistrel developers
#include "pictures/tof/tofgauge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

namespace {
// Turns a level between a minimum and a maximum into a vertical bar beside a tick scale. Settings
// are taken from the actions once and kept in fields; each paint then derives the geometry afresh
// from the rectangle and the painter's font. The left third holds the tick labels, the rest the
// bar, and a strip below is reserved when the value is shown. Painting goes from back to front:
// scale, empty bar, alarm marker, value bar, value text.
constexpr int gaugeFontSize = 20;
constexpr int scaleGap = 10;        ///< the scale line stands this far right of the first third
constexpr int minorTickLength = 6;
constexpr int majorTickLength = 8;
constexpr int majorTickWidth = 2;
constexpr int markerHalfHeight = 11;
constexpr int markerBack = 6;
constexpr double barShineStop = 0.7;
constexpr double valueColourStop = 0.3;
const QColor barShade(80, 80, 80);
const QColor barDark(40, 0, 0);
const QColor valueDark(20, 0, 0);
const QColor plainBar(10, 10, 250);
const QColor alarmBar(250, 10, 10);

// Corners run around the outline from top left, down, right and up; another order could cross the
// edges.
QPolygon barPolygon(int xs, int top, int bottom, int right)
{
    return QPolygon({QPoint(xs, top), QPoint(xs, bottom), QPoint(right, bottom), QPoint(right, top)});
}
} // namespace

tofGauge::tofGauge(QObject *owner)
    : tofDial(owner, GaugeKind, gaugeFontSize)
{
    tableLineColor = Qt::black;
    tableFillColor = defaultGrey;
}

void tofGauge::initialize()
{
    const auto settings = takeSettings({"TICKMAJOR", "TICKMINOR", "ALARMENABLED", "ALARMTRESHOLD",
                                        "SHOWVALUE", "SHOWTICKVALUES"});
    // Text that is not a whole number gives 0, which turns a flag off and, for the major ticks,
    // drops the scale. The last branch takes whatever key is left, so a key added to the list
    // needs its own branch before it.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const int number = it.value().toInt();
        if (it.key() == QLatin1String("TICKMAJOR"))
            tickMajor = number;
        else if (it.key() == QLatin1String("TICKMINOR"))
            tickMinor = number;
        else if (it.key() == QLatin1String("ALARMENABLED"))
            alarmEnabled = number != 0;
        else if (it.key() == QLatin1String("ALARMTRESHOLD"))
            alarmThreshold = it.value().toDouble();
        else if (it.key() == QLatin1String("SHOWVALUE"))
            showValue = number != 0;
        else
            showTickValues = number != 0;
    }
}

// A setting added to the class must be added here too, or a copy keeps its default.
void tofGauge::copyFrom(const tofGauge &other)
{
    copyCommonFields(other);
    tickMajor = other.tickMajor;
    tickMinor = other.tickMinor;
    alarmEnabled = other.alarmEnabled;
    alarmThreshold = other.alarmThreshold;
    showValue = other.showValue;
    showTickValues = other.showTickValues;
}

void tofGauge::paintScale(QPainter *painter, double xs, int bottom, int height,
                          int textHeight) const
{
    // One major tick has no interval to divide; it and a minor count of one draw no scale
    // instead of dividing by zero.
    if (tickMajor < 2)
        return;
    // Ticks stand at both ends, so there is one interval fewer than ticks: 5 ticks over a height
    // of 200 are 50 pixels apart.
    const double interval = double(height) / (tickMajor - 1);
    const double range = fillMaxValue - fillMinValue;
    const int third = truncated(xr - xl) / 3;
    const QPen minorPen(Qt::black, 1);
    const QPen majorPen(Qt::black, majorTickWidth);
    for (int i = 0; i < tickMajor; ++i) {
        const double yM = bottom - i * interval;
        // The topmost major tick has no interval above it, so minor ticks stop one short.
        if (i < tickMajor - 1 && tickMinor > 1) {
            painter->setPen(minorPen);
            for (int j = 0; j < tickMinor; ++j) {
                // Minor ticks include both ends of the interval: 5 of them over 50 pixels lie 0,
                // 12.5, 25, 37.5 and 50 above the major tick, the outer two coinciding with major
                // ticks.
                const double ym = yM - interval * j / (tickMinor - 1);
                painter->drawLine(QPointF(xs, ym), QPointF(xs - minorTickLength, ym));
            }
        }
        painter->setPen(majorPen);
        painter->drawLine(QPointF(xs, yM), QPointF(xs - majorTickLength, yM));
        if (showTickValues) {
            // With limits 0 and 100 and 5 ticks, the second tick from the bottom (i = 1) is
            // labelled 25.
            const double label = fillMinValue + i * range / (tickMajor - 1);
            painter->drawText(QRectF(xl, yM - textHeight / 2, third, textHeight),
                              Qt::AlignRight | Qt::AlignVCenter,
                              QString::number(label, 'f', decimals));
        }
    }
}

void tofGauge::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!visibleState)
        return;
    painter->save();
    const int pix = painter->fontInfo().pixelSize();
    // From here on this is the foot of the bar, not of the object: the value text takes one font
    // height plus a pixel off it.
    int bottom = truncated(yr);
    if (showValue)
        bottom -= pix + 1;
    const int height = truncated(bottom - yl);
    const int width = truncated(xr - xl);
    // The height divides the range below, so a flat gauge ends here; the restore pairs with the
    // save above.
    if (height == 0) {
        painter->restore();
        return;
    }
    const double range = fillMaxValue - fillMinValue;
    // Value units per pixel: a range of 100 over 200 pixels gives 0.5, so a level 30 above the
    // minimum stands 60 pixels high.
    const double perPixel = range / height;
    const int third = width / 3;
    const double xs = xl + third + scaleGap;

    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(truncated(xs), truncated(yl), truncated(xs), bottom);
    paintScale(painter, xs, bottom, height, pix);

    QColor line = Qt::black;
    QColor fill = plainBar;
    if (hasColorTable)
        currentColors(line, fill);
    painter->setPen(line);

    const int right = truncated(xl + width);
    // Both ends lie at mid-height, so the shading runs sideways from the scale line to the right
    // edge.
    QLinearGradient shine(xs, yl + height / 2.0, xr, bottom - height / 2.0);
    shine.setColorAt(0, Qt::white);
    shine.setColorAt(barShineStop, barShade);
    shine.setColorAt(1, barDark);
    painter->setBrush(shine);
    painter->drawPolygon(barPolygon(truncated(xs), truncated(yl), bottom, right), Qt::OddEvenFill);

    // The comparison is strict: a level equal to the threshold raises no alarm. The marker below
    // depends only on the alarm being enabled, not on this.
    const bool alarmActive = alarmEnabled && alarmThreshold < fillLevel;
    if (alarmEnabled && range != 0 && bottom - yl != 0 && perPixel != 0) {
        const double yA = (height + yl) - (alarmThreshold - fillMinValue) / perPixel;
        const QPolygon marker({QPoint(truncated(xl + third - markerBack),
                                      truncated(yA - markerHalfHeight)),
                               QPoint(truncated(xl + third + scaleGap), truncated(yA)),
                               QPoint(truncated(xl + third - markerBack),
                                      truncated(yA + markerHalfHeight))});
        painter->setBrush(Qt::green);
        painter->drawPolygon(marker);
    }
    if (perPixel != 0) {
        const double yV = (height + yl) - (fillLevel - fillMinValue) / perPixel;
        QLinearGradient value(xs, yl + height / 2.0, xr, bottom - height / 2.0);
        value.setColorAt(0, Qt::white);
        // A colour table takes precedence over the alarm colour, so with a table the alarm does
        // not recolour the bar.
        value.setColorAt(valueColourStop,
                         hasColorTable ? fill : (alarmActive ? alarmBar : plainBar));
        value.setColorAt(1, valueDark);
        painter->setBrush(value);
        painter->drawPolygon(barPolygon(truncated(xs), truncated(yV), bottom, right),
                             Qt::OddEvenFill);
    }
    if (showValue) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::black);
        painter->drawText(QRectF(truncated(xl + third + 2), bottom + 1, width - third - 2, pix),
                          Qt::AlignHCenter | Qt::AlignBottom,
                          QString::number(fillLevel, 'f', decimals));
    }
    painter->restore();
}
