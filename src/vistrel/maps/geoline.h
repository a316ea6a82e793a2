// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// A straight line on the map from `topLeft` to `bottomRight`, in the line colour, style and width.
/// Writes the line block.
class geoLine : public geoShape
{
public:
    explicit geoLine(QObject *owner = nullptr);

    void initialize() override;
    void refresh() override;
    QString toText() const override;
};
