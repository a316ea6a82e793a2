// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// An ellipse inside the object rectangle.
class tofEllipse : public tofObject
{
public:
    explicit tofEllipse(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = EllipseKind;
    }
};
