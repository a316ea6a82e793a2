// Copyright (c) Vistrel developers
#pragma once
#include <QImage>

class QByteArray;

/// Decodes a picture that came from outside (the server, a document) only when the size that
/// its header declares is within `maxPixels`: a small file can declare a picture of gigabytes.
/// A null image when it declares more, declares no size, or does not decode.
QImage readBoundedImage(const QByteArray &bytes, qint64 maxPixels);
