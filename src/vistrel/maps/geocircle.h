// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// A circle around `coordinate` whose radius in metres is XR - XL, as given (a negative radius
/// draws nothing).
class geoCircle : public geoShape
{
public:
    explicit geoCircle(QObject *owner = nullptr);

    void initialize() override;
    void refresh() override;
};
