// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A gauge dial.
class tofGauge : public tofObject
{
public:
    explicit tofGauge(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = GaugeKind;
    }

    /// Copies everything the gauge holds; `clone` uses it.
    virtual void copyFrom(const tofGauge &other) { copyCommonFields(other); }
};
