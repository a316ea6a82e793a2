// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A rectangle with rounded corners, with a level fill when it has a fill direction.
class tofRoundRect : public tofObject
{
public:
    explicit tofRoundRect(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = RoundRectKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
