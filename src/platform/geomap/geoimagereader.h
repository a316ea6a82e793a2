// Copyright (c) Vistrel developers
#pragma once
#include <QImage>

class QByteArray;

/// Decodes pictures that come from outside (tiles, pictures in analysis files) without
/// trusting the size they claim: the size is read first, and a picture whose size is not
/// known before decoding is refused.
namespace geoimagereader {

enum class Oversize {
    Refuse,   ///< a side beyond the limit gives a null image
    ScaleDown ///< decoded at the largest size within the limit, keeping its proportions
};

QImage read(const QByteArray &bytes, int maxSide, Oversize oversize);

} // namespace geoimagereader
