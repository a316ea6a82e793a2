// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A closed polygon through its points, filled by the odd-even rule, with an optional level fill.
class tofPoly : public tofObject
{
public:
    explicit tofPoly(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = PolyKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    /// The rectangle as the base scales it, then each point, truncated toward zero.
    void scaleBy(float factor) override;
};
