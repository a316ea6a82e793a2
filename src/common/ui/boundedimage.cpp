// Copyright (c) Vistrel developers
#include "ui/boundedimage.h"

#include "ui/logging.h"

#include <QBuffer>
#include <QImageReader>

// Reads the declared size through the reader before any pixel is decoded, so an oversized picture
// costs only its header.
QImage readBoundedImage(const QByteArray &bytes, qint64 maxPixels)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Widened to 64 bits before multiplying: 65536 x 65536 is 4294967296, which would overflow an
    // int.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels) {
        qCWarning(lcUiImage) << "picture of" << bytes.size() << "bytes declaring" << size
                        << "not decoded";
        return {};
    }
    return reader.read();
}
