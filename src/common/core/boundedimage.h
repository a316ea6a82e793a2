// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QImage>

class QIODevice;

/// Decoding of images that come from outside (the server, a picture, a page): the size an
/// image's header declares is checked before any pixel is decoded, since a small file can
/// declare a size that costs gigabytes, and only raster formats are read, since a vector
/// format's reader follows references of its own.
namespace boundedimage {

/// 16 megapixels: 64 MB at 32 bits a pixel, far beyond any screen.
constexpr qint64 defaultLargestPixelCount = qint64(4096) * 4096;

/// The decoded image; null when the bytes are no raster image, their size is unknown, or they
/// declare more than `largestPixelCount` pixels.
QImage decode(const QByteArray &bytes, qint64 largestPixelCount = defaultLargestPixelCount);
/// The same for an open device (a file), read from its current position.
QImage decode(QIODevice &device, qint64 largestPixelCount = defaultLargestPixelCount);

} // namespace boundedimage
