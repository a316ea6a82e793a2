// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A rectangle with corner radii xe and ye.
class tofRoundRect : public tofObject
{
public:
    explicit tofRoundRect(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = RoundRectKind;
    }
};
