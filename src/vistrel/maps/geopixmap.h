// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoshape.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

/// A picture at `topLeft` (or centred there), XR - XL by YR - YL pixels, showing the image or
/// SVG document given as data, stretched to that size. Pictures are never read from local
/// files: without data the picture stays empty.
class geoPixmap : public geoShape
{
public:
    /// Larger pictures and images are drawn at this size at most (pixels a side).
    static constexpr int maxSide = 4096;

    explicit geoPixmap(QObject *owner = nullptr);

    void initialize() override;
    /// Keeps the data: an SVG document when the file name ends in "SVG" (any case), else an
    /// image in any format Qt reads (null when it does not read). Empty data changes nothing
    /// else. A picture on the map shows the new data at once.
    void setImageData(const QByteArray &data);
    /// Centres the picture on its point (offset of minus half its size) or puts its top-left
    /// corner there.
    void setCentered(bool on);

    bool isCentered() const { return m_centered; }
    QByteArray imageData() const { return m_imageData; }
    QImage image() const { return m_image; }
    bool hasSvg() const { return !m_svg.isEmpty(); }

private:
    QSize pictureSize() const;
    QPoint offset() const;
    /// The data painted on a transparent pixmap of the picture's size.
    QPixmap drawnPixmap() const;

    bool m_centered = false;
    QByteArray m_imageData;
    QImage m_image;
    QByteArray m_svg;
};
