// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A rectangle, optionally filled to a live level.
class tofRectangle : public tofObject
{
public:
    explicit tofRectangle(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = RectangleKind;
    }
};
