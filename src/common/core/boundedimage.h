// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QImage>

class QIODevice;

/// Decoding of images that come from outside (the server, a picture, a page, a file the user
/// chose): the size the decoder will allocate is checked before any pixel is decoded, since a
/// small file can declare a size that costs gigabytes. Only raster formats whose decoded size
/// can be known from the file are read: the format is taken from the content, never from a
/// name, and for the formats whose decoder may draw beyond the size their header declares
/// (an icon holding a PNG or a wider bitmap, a GIF frame on a larger screen) the size the
/// decoder takes is what is checked. A vector format's reader follows references of its own
/// and is never used.
namespace boundedimage {

/// 16 megapixels: 64 MB at 32 bits a pixel, far beyond any screen.
constexpr qint64 defaultLargestPixelCount = qint64(4096) * 4096;

/// What a caller lets an image cost.
struct Limits
{
    qint64 largestPixelCount = defaultLargestPixelCount; ///< of the image the decoder allocates
    int largestSide = 0;                                 ///< pixels; 0: no limit on a side
    /// A side beyond `largestSide` reads the image smaller, keeping its proportions, rather
    /// than refusing it (the whole image is still decoded first, so the pixel count applies).
    bool scaleDown = false;
};

/// Why an image was not decoded.
enum class Refusal {
    None,
    NotRaster, ///< no image, or a format that is not read (vector, unknown, not checked)
    Size,      ///< the size is unknown or beyond the limits
    Broken     ///< the pixels could not be decoded
};

/// The decoded image; null when the bytes are no raster image that is read, their size is
/// unknown, or they would decode to more than the limits allow. `refusal` says why.
QImage decode(const QByteArray &bytes, const Limits &limits, Refusal *refusal = nullptr);
/// The same for an open device (a file), read from its current position.
QImage decode(QIODevice &device, const Limits &limits, Refusal *refusal = nullptr);

inline QImage decode(const QByteArray &bytes, qint64 largestPixelCount = defaultLargestPixelCount)
{
    return decode(bytes, Limits{largestPixelCount, 0, false});
}

inline QImage decode(QIODevice &device, qint64 largestPixelCount = defaultLargestPixelCount)
{
    return decode(device, Limits{largestPixelCount, 0, false});
}

} // namespace boundedimage
