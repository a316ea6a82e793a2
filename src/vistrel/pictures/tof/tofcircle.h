// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A circle; in a rectangle that is not square, an ellipse.
class tofCircle : public tofObject
{
public:
    explicit tofCircle(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = CircleKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
