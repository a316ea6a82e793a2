// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A push button that carries out its click actions.
class tofButton : public tofObject
{
public:
    explicit tofButton(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = ButtonKind;
    }

    /// Copies everything the button holds; `clone` uses it.
    virtual void copyFrom(const tofButton &other) { copyCommonFields(other); }
};
