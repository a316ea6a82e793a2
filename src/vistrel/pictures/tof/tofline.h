// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A straight line from (xl, yl) to (xr, yr).
class tofLine : public tofObject
{
public:
    explicit tofLine(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = LineKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
