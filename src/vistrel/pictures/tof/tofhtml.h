// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A block of HTML drawn into the object rectangle.
class tofHtml : public tofObject
{
public:
    explicit tofHtml(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = HtmlKind;
    }

    /// Copies everything the HTML block holds; `clone` uses it.
    virtual void copyFrom(const tofHtml &other) { copyCommonFields(other); }
};
