// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A bitmap or metafile image.
class tofEmfWmf : public tofObject
{
public:
    explicit tofEmfWmf(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = EmfWmfKind;
    }
};
