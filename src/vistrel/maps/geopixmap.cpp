// Copyright (c) Vistrel developers
#include "maps/geopixmap.h"

#include "core/boundedimage.h"
#include "geomap/geomappixmapobject.h"
#include "maps/svgpicturepainter.h"

#include <QPainter>

#include <algorithm>

geoPixmap::geoPixmap(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

QSize geoPixmap::pictureSize() const
{
    return QSize(std::clamp(truncated(double(xr) - xl), 0, maxSide),
                 std::clamp(truncated(double(yr) - yl), 0, maxSide));
}

QPoint geoPixmap::offset() const
{
    if (!m_centered)
        return {};
    const QSize size = pictureSize();
    return QPoint(truncated(-size.width() / 2.0), truncated(-size.height() / 2.0));
}

QPixmap geoPixmap::drawnPixmap() const
{
    const QSize size = pictureSize();
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_svg.isEmpty())
        svgpicturepainter::paint(m_svg, &painter);
    else if (!m_image.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), m_image);
    return pixmap;
}

void geoPixmap::initialize()
{
    auto *picture = new GeoMapPixmapObject;
    picture->setCoordinate(topLeft());
    picture->setOffset(offset());
    picture->setPixmap(drawnPixmap());
    adoptMapObject(picture);
}

void geoPixmap::setCentered(bool on)
{
    m_centered = on;
    if (auto *picture = heldMapObject<GeoMapPixmapObject>())
        picture->setOffset(offset());
}

void geoPixmap::setImageData(const QByteArray &data)
{
    m_imageData = data;
    // The picture's file name once led to a local file for empty data; data from an analysis
    // file must never name what is read from this machine, so empty data reads nothing.
    if (data.isEmpty())
        return;
    if (fileName.endsWith(QLatin1String("SVG"), Qt::CaseInsensitive)) {
        m_image = QImage();
        m_svg = data;
    } else {
        m_svg.clear();
        // A picture larger than fits is read smaller; it is decoded whole first, so what it
        // decodes to is bounded as every other image is.
        m_image =
            boundedimage::decode(data, {boundedimage::defaultLargestPixelCount, maxSide, true});
    }
    if (auto *picture = heldMapObject<GeoMapPixmapObject>())
        picture->setPixmap(drawnPixmap());
}
