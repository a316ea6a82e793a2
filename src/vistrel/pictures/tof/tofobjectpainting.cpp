// Copyright (c) Vistrel developers
// The painting rules the shapes share: the integer rectangle, the level fill and the tools.
#include "pictures/tof/tofobject.h"

#include <QPainter>
#include <QPen>

#include <cmath>

// Holds the geometry, colour and text rules that picture shapes share when they paint. beginPaint
// is the gate: it refuses a hidden object, otherwise sets the pen and hands back the brush made by
// paintTools. The ellipse and rectangle painters then put in a gradient, or fill just
// levelFillRect, before they draw on integerRect. Sizes are truncated from the exact difference,
// not from truncated corners: xl 0.6 and xr 10.4 give x 0 and width 9.
QRect tofObject::integerRect() const
{
    return QRect(truncated(xl), truncated(yl), truncated(double(xr) - double(xl)),
                 truncated(double(yr) - double(yl)));
}

// Cuts the rectangle down to the share the level has of its range. With range 0 to 200, level 50
// and height 100, "TB" keeps the top 25 rows and the default keeps the bottom 25.
QRect tofObject::levelFillRect() const
{
    QRect part = integerRect();
    const double span = fillMaxValue - fillMinValue;
    // An empty or non-finite range cannot be divided by; the whole rectangle then counts as
    // filled.
    if (span == 0 || !std::isfinite(span))
        return part;
    const double level = fillLevel - fillMinValue;
    const double width = double(xr) - double(xl);
    const double height = double(yr) - double(yl);
    if (fillStyle == QLatin1String("TB")) {
        part.setHeight(truncated(height / span * level));
    } else if (fillStyle == QLatin1String("LR")) {
        part.setWidth(truncated(width / span * level));
    } else if (fillStyle == QLatin1String("RL")) {
        const int x = truncated(double(xr) - width / span * level);
        // setX moves the left edge and leaves the right one, which changes the width, so the width
        // is set afterwards.
        part.setX(x);
        part.setWidth(truncated(double(xr) - x));
    } else {
        const int y = truncated(double(yr) - height / span * level);
        part.setY(y);
        part.setHeight(truncated(double(yr) - y));
    }
    return part;
}

void tofObject::paintTools(QPen &pen, QBrush &brush) const
{
    QColor line;
    QColor fill;
    currentColors(line, fill);
    Qt::PenStyle penStyle = Qt::SolidLine;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    penAndBrushStyle(penStyle, brushStyle);
    pen = QPen(line, lineWidth > 0 ? lineWidth : 1, penStyle);
    brush = QBrush(fill, brushStyle);
}

bool tofObject::beginPaint(QPainter *painter, QBrush *brush) const
{
    if (!visibleState)
        return false;
    QPen pen;
    QBrush plain;
    paintTools(pen, plain);
    painter->setPen(pen);
    if (brush)
        *brush = plain;
    return true;
}

QString tofObject::shownText() const
{
    if (stringSource.isEmpty())
        return text;
    if (hasSecondText && blinkPhase)
        return secondText;
    return valueText;
}

bool tofObject::toggleTextBlink()
{
    if (!blink && !hasSecondText)
        return false;
    blinkPhase = !blinkPhase;
    return true;
}

void tofObject::paintInscribedEllipse(QPainter *painter) const
{
    QBrush brush;
    if (!beginPaint(painter, &brush))
        return;
    if (gradient > 0)
        brush = gradientBrush(brush.color(), xl, yl, xr, yr);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawEllipse(integerRect());
}

void tofObject::paintRectangular(QPainter *painter, bool rounded) const
{
    QBrush brush;
    if (!beginPaint(painter, &brush))
        return;
    const QRect whole = integerRect();
    if (!fillStyle.isEmpty()) {
        const QRect part = levelFillRect();
        const QBrush partBrush =
            gradient > 0 ? gradientBrush(brush.color(), part.x(), part.y(), part.x() + part.width(),
                                         part.y() + part.height())
                         : brush;
        if (part.width() > 0 && part.height() > 0)
            painter->fillRect(part, partBrush);
        // The level is already painted; a brush here would make the outline call fill the whole
        // shape over it.
        brush = Qt::NoBrush;
    } else if (gradient > 0) {
        brush = gradientBrush(brush.color(), xl, yl, xr, yr);
    }
    painter->setBrush(brush);
    if (rounded)
        painter->drawRoundedRect(QRectF(whole), xe, ye, Qt::AbsoluteSize);
    else
        painter->drawRect(whole);
}
