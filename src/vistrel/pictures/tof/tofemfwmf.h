// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

#include <QByteArray>

#include <memory>

class QImage;
namespace vsvg { class QSvgRenderer; }

/// An image file stretched over the object rectangle: a raster image through QImage or an SVG
/// drawing through our SVG engine (metafile names are read as ".SVG"). Without either it shows
/// a one-pixel outline in the line colour.
class tofEmfWmf : public tofObject
{
public:
    explicit tofEmfWmf(QObject *owner = nullptr);
    ~tofEmfWmf() override;

    /// Keeps the file bytes and decodes them once: SVG when the file name ends in "svg" (any
    /// case), else a raster image whose format is read from the data, when its header declares
    /// no more than 16 megapixels. Nothing is ever read from a local path.
    void setData(const QByteArray &bytes);
    bool hasImage() const { return bool(m_image); }
    /// A renderer is kept for SVG bytes even when they hold no valid document (it draws nothing).
    bool hasDrawing() const { return bool(m_drawing); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// Copies everything the image holds, decoding the bytes anew; `clone` uses it.
    virtual void copyFrom(const tofEmfWmf &other);

private:
    /// The raster image of the bytes, or none.
    void decodeImage();

    QByteArray m_bytes;
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<vsvg::QSvgRenderer> m_drawing;
};
