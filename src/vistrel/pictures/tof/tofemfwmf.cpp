// Copyright (c) Vistrel developers
#include "pictures/tof/tofemfwmf.h"

#include "core/boundedimage.h"
#include "pictures/svg/engine/svgrenderer.h"

#include <QImage>
#include <QPainter>

tofEmfWmf::tofEmfWmf(QObject *owner)
    : tofObject(owner)
{
    kind = EmfWmfKind;
}

tofEmfWmf::~tofEmfWmf() = default;

void tofEmfWmf::setData(const QByteArray &bytes)
{
    m_bytes = bytes;
    // Empty bytes keep nothing: the picture's file is missing, and no local path is tried in
    // its place, so the placeholder outline shows.
    if (bytes.isEmpty())
        return;
    if (fileName.endsWith(QLatin1String("svg"), Qt::CaseInsensitive)) {
        m_image.reset();
        m_drawing = std::make_unique<vsvg::QSvgRenderer>(bytes);
        return;
    }
    m_drawing.reset();
    decodeImage();
}

void tofEmfWmf::decodeImage()
{
    // The declared size is checked before decoding: a small file may declare gigabytes.
    QImage image = boundedimage::decode(m_bytes);
    if (image.isNull())
        m_image.reset();
    else
        m_image = std::make_unique<QImage>(std::move(image));
}

void tofEmfWmf::copyFrom(const tofEmfWmf &other)
{
    copyCommonFields(other);
    m_image.reset();
    m_drawing.reset();
    m_bytes = other.m_bytes;
    if (other.m_drawing) {
        if (!m_bytes.isEmpty())
            m_drawing = std::make_unique<vsvg::QSvgRenderer>(m_bytes);
    } else if (other.m_image) {
        decodeImage();
    }
}

void tofEmfWmf::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!visibleState)
        return;
    const QRect target = integerRect();
    if (m_image) {
        painter->drawImage(target, *m_image);
        return;
    }
    if (m_drawing) {
        m_drawing->render(painter, QRectF(target));
        return;
    }
    painter->save();
    QPen outline(lineColor, 1);
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(target);
    painter->restore();
}
