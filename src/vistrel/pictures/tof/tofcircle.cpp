// Copyright (c) Vistrel developers
#include "pictures/tof/tofcircle.h"

void tofCircle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintInscribedEllipse(painter);
}
