// Copyright (c) Vistrel developers
#include "pictures/tof/objectfont.h"

#include "pictures/tof/tofobject.h"

// Builds a font from the object's fields, except weight and slant, which the caller decides.
QFont objectFont(const tofObject &object, double pointsPerPixel, bool bold, bool italic)
{
    QFont font;
    if (!object.fontName.isEmpty())
        font.setFamily(object.fontName);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(object.underlined != 0);
    const int pixels = tofObject::truncated(object.fontSize / pointsPerPixel);
    // Qt refuses pixel sizes below 1 with a warning; 9 points at 0.75 per pixel give 12.
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}
