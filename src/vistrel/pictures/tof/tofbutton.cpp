// Copyright (c) Vistrel developers
#include "pictures/tof/tofbutton.h"

#include "pictures/tof/objectfont.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {
// Draws a push button as an outlined, shaded rectangle with centred bold text. Each paint starts
// from fixed black and grey, lets a colour table replace both, and draws the caption last so that
// the face does not cover it. Blinking is handed to the shared text blinking of the base.
constexpr double buttonPointsPerPixel = 1.2;
constexpr int faceLightness = 150;
const QColor buttonLine(0, 0, 0);
const QColor buttonFace(192, 192, 192);
} // namespace

tofButton::tofButton(QObject *owner)
    : tofObject(owner)
{
    kind = ButtonKind;
    lineColor = buttonLine;
    tableLineColor = buttonLine;
    fillColor = buttonFace;
    tableFillColor = buttonFace;
}

QFont tofButton::paintFont() const
{
    // Captions are always bold.
    return objectFont(*this, buttonPointsPerPixel, true, italic != 0);
}

void tofButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!visibleState)
        return;
    QColor line = buttonLine;
    QColor face = buttonFace;
    if (hasColorTable)
        currentColors(line, face);
    const double middle = xl + (double(xr) - double(xl)) * 0.5;
    QLinearGradient shade(middle, yl, middle, yr);
    // Brightness is multiplied by 1.5 and capped: grey 192 would reach 288, so it becomes white,
    // and an uncoloured button runs white, grey, white from top to bottom.
    const QColor light = face.lighter(faceLightness);
    shade.setColorAt(0, light);
    shade.setColorAt(0.5, face);
    shade.setColorAt(1, light);
    QPen pen(line, 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(shade));
    const QRect outline = integerRect();
    painter->drawRect(outline);
    painter->setFont(paintFont());
    painter->drawText(outline, Qt::AlignCenter, shownText());
}

bool tofButton::toggleBlink()
{
    return toggleTextBlink();
}
