// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

/// The text of the picture object at `topLeft`, its top-left corner there, in its font (the
/// point size shown as size / 1.2 pixels). Writes the text block.
class geoText : public geoShape
{
public:
    explicit geoText(QObject *owner = nullptr);

    void initialize() override;
    /// From now on the text is drawn with the outline pen and the fill brush.
    void refresh() override;
    QString toText() const override;
};
