// Copyright (c) Vistrel developers
#include "pictures/tof/tofellipse.h"

void tofEllipse::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintInscribedEllipse(painter);
}
