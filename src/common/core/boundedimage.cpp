// Copyright (c) Vistrel developers
#include "core/boundedimage.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

namespace boundedimage {

namespace {

bool isRasterFormat(const QByteArray &format)
{
    static const QSet<QByteArray> raster = {"png", "jpeg", "jpg", "gif", "bmp", "ico",
                                            "pbm", "pgm",  "ppm", "xbm", "xpm"};
    return raster.contains(format.toLower());
}

} // namespace

QImage decode(const QByteArray &bytes, qint64 largestPixelCount)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return decode(buffer, largestPixelCount);
}

QImage decode(QIODevice &device, qint64 largestPixelCount)
{
    QImageReader reader(&device);
    if (!isRasterFormat(reader.format()))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() ||
        qint64(size.width()) * size.height() > largestPixelCount)
        return {};
    return reader.read();
}

} // namespace boundedimage
