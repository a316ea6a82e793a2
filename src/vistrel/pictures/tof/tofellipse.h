// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// An ellipse in the object rectangle.
class tofEllipse : public tofObject
{
public:
    explicit tofEllipse(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = EllipseKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
