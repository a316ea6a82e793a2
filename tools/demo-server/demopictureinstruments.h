// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

/// The instruments beside the demo's pump cellar picture: a gauge of the basin level, a meter
/// of the flow, a drawing of the station (named as a metafile, served as SVG) and a mini trend
/// chart of the last two hours of level and flow. They stand right of the cellar, from x 800.
class DemoPictureInstruments
{
public:
    /// The picture blocks, to follow the cellar's own.
    static QByteArray blocks();
    /// The station drawing that the image object names.
    static QByteArray drawing();
    /// The name under which the picture asks for the drawing.
    static const char drawingName[];
};
