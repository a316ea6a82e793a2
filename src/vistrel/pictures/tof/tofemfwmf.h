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

    /// Copies everything the image holds; `clone` uses it.
    virtual void copyFrom(const tofEmfWmf &other) { copyCommonFields(other); }
};
