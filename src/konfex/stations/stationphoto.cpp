// Copyright (c) Vistrel developers
#include "stations/stationphoto.h"

#include <QBuffer>
#include <QImageReader>

namespace stationphoto {

namespace {
// A picture claiming more is not decoded: its header alone could ask for gigabytes.
constexpr qint64 largestPixelCount = qint64(4096) * 4096;
} // namespace

QImage decode(QIODevice &device)
{
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > largestPixelCount)
        return {};
    return reader.read();
}

QImage decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return decode(buffer);
}

QPixmap preview(const QImage &image)
{
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image.scaledToWidth(previewSide, Qt::FastTransformation));
}

QByteArray png(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace stationphoto
