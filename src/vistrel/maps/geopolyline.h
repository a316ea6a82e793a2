// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// A line through the points of the point text.
class geoPolyline : public geoShape
{
public:
    explicit geoPolyline(QObject *owner = nullptr);

    void initialize() override;
    void refresh() override;
};
