// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A rectangle, with a level fill when it has a fill direction.
class tofRectangle : public tofObject
{
public:
    explicit tofRectangle(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = RectangleKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
