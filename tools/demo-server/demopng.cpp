// Copyright (c) Vistrel developers
#include "demopng.h"

#include <QBuffer>
#include <QImage>

// Encodes the image as PNG in memory, through a buffer writing into the returned bytes.
QByteArray demoPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
