// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// A rectangle between the corners `topLeft` and `bottomRight`.
class geoRectangle : public geoShape
{
public:
    explicit geoRectangle(QObject *owner = nullptr);

    void initialize() override;
    void refresh() override;
};
