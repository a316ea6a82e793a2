// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A circle inside the object rectangle.
class tofCircle : public tofObject
{
public:
    explicit tofCircle(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = CircleKind;
    }
};
