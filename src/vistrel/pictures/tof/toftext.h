// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A fixed text or a live value text.
class tofText : public tofObject
{
public:
    explicit tofText(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = TextKind;
    }
};
