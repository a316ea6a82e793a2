// Copyright (c) Vistrel developers
#include "stations/stationphoto.h"

#include "core/boundedimage.h"

#include <QBuffer>

namespace stationphoto {

QImage decode(QIODevice &device)
{
    return boundedimage::decode(device);
}

QImage decode(const QByteArray &bytes)
{
    return boundedimage::decode(bytes);
}

QPixmap preview(const QImage &image)
{
    if (image.isNull())
        return {};
    // Only the width is fixed and the height follows: 200 × 100 becomes 50 × 25.
    return QPixmap::fromImage(image.scaledToWidth(previewSide, Qt::FastTransformation));
}

QByteArray png(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so a failed save returns a fresh empty array instead
    // of what was written so far.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace stationphoto
