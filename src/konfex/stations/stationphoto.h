// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>

class QIODevice;

/// Station photos: decoded with a size cap (they come from the server or from any file the
/// administrator picks), stored as PNG and shown as a small preview.
namespace stationphoto {

/// The preview's width and the label's side, pixels.
constexpr int previewSide = 50;

/// The image, or a null image when it is no raster image, its size is unknown, or it claims
/// more than 4096 × 4096 pixels.
QImage decode(QIODevice &device);
QImage decode(const QByteArray &bytes);
/// The image scaled to the preview's width; null for a null image.
QPixmap preview(const QImage &image);
/// The image as PNG bytes at full size; empty for a null image.
QByteArray png(const QImage &image);

} // namespace stationphoto
