// Copyright (c) Vistrel developers
#include "maps/svgpicturepainter.h"

#include <QByteArray>

namespace svgpicturepainter {

namespace {
// Keeps one painter for the whole program in a function-local static, empty until install replaces
// it, which paint then calls.
Painter &installed()
{
    static Painter painter;
    return painter;
}
} // namespace

void install(Painter painter)
{
    installed() = std::move(painter);
}

bool paint(const QByteArray &document, QPainter *painter)
{
    const Painter &installedPainter = installed();
    // Calling an empty std::function would throw, so it is tested first.
    return installedPainter && painter && installedPainter(document, painter);
}

} // namespace svgpicturepainter
