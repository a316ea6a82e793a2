// Copyright (c) Vistrel developers
#include "pictures/tof/tofrectangle.h"

void tofRectangle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintRectangular(painter, false);
}
