// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A polygon or polyline through its points.
class tofPoly : public tofObject
{
public:
    explicit tofPoly(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = PolyKind;
    }
};
