// Copyright (c) Vistrel developers
#include "pictures/tof/tofroundrect.h"

void tofRoundRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintRectangular(painter, true);
}
