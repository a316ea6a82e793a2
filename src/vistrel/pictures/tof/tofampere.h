// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// An ampere dial.
class tofAmpere : public tofObject
{
public:
    explicit tofAmpere(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = AmpereKind;
    }

    /// Copies everything the ampere dial holds; `clone` uses it.
    virtual void copyFrom(const tofAmpere &other) { copyCommonFields(other); }
};
