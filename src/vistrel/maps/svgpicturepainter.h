// Copyright (c) Vistrel developers
#pragma once
#include <functional>

class QByteArray;
class QPainter;

/// Where the map's pictures have SVG documents painted: the program installs a painter built
/// on its SVG engine. Until one is installed, SVG pictures stay empty.
namespace svgpicturepainter {

/// Paints the whole document onto the painter's whole device (its view box, or the drawing's
/// bounds, stretched over the device); false when the document could not be read.
using Painter = std::function<bool(const QByteArray &document, QPainter *painter)>;

/// Replaces the installed painter; an empty function removes it.
void install(Painter painter);
/// False when no painter is installed or the document could not be painted.
bool paint(const QByteArray &document, QPainter *painter);

} // namespace svgpicturepainter
