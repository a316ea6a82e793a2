// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A meter dial.
class tofMeter : public tofObject
{
public:
    explicit tofMeter(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = MeterKind;
    }

    /// Copies everything the meter holds; `clone` uses it.
    virtual void copyFrom(const tofMeter &other) { copyCommonFields(other); }
};
