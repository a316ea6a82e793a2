// Copyright (c) Vistrel developers
#include "geomap/geoimagereader.h"

#include <QBuffer>
#include <QImageReader>

namespace geoimagereader {

QImage read(const QByteArray &bytes, int maxSide, Oversize oversize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    if (size.width() > maxSide || size.height() > maxSide) {
        if (oversize == Oversize::Refuse)
            return {};
        // Must be set before read(), which then delivers the picture at this size. With maxSide
        // 1000, a 4000 x 2000 picture becomes 1000 x 500; one within the limit keeps its size.
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

} // namespace geoimagereader
