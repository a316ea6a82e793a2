// Copyright (c) Vistrel developers
#include "pictures/tof/tofline.h"

#include <QPainter>

// Draws an antialiased segment with the pen that beginPaint sets, its ends truncated to integers
// (10.9 becomes 10).
void tofLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!beginPaint(painter, nullptr))
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(truncated(xl), truncated(yl), truncated(xr), truncated(yr));
}
