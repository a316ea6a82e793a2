// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// An area through the points of the point text, outlined and (from the first refresh on) filled.
class geoPolygon : public geoShape
{
public:
    explicit geoPolygon(QObject *owner = nullptr);

    void initialize() override;
    void refresh() override;
};
