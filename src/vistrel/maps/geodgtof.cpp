// Copyright (c) Vistrel developers
#include "maps/geodgtof.h"

#include "geomap/geomappixmapobject.h"
#include "maps/mapsresources.h"

#include <QPainter>
#include <QPixmap>

// Switches between two ways of drawing. Once setPicture has taken a non-null item, m_hasPicture
// sends building, blinking and refreshing to the inherited picture code; until then they work on
// the small icon that statusPixmap paints. Without a data store there is no icon, and initialize
// then leaves the map object as it is.
geoDGTof::geoDGTof(QObject *owner)
    : geoDGTof(nullptr, owner)
{}

geoDGTof::geoDGTof(DBMemory *dataStore, QObject *owner)
    : geoTof(dataStore, owner)
{
    setMapKind(DataGroupMapKind);
}

QRectF geoDGTof::boundingRect() const
{
    // Picture number 12 and size 5 give (-12, -12, 5, 5): a key to search by, not the area drawn.
    return QRectF(-pictureNumber(), -pictureNumber(), size(), size());
}

void geoDGTof::setPicture(tofObject *item)
{
    if (!item)
        return;
    geoTof::setPicture(item);
    m_hasPicture = true;
}

std::unique_ptr<QPixmap> geoDGTof::statusPixmap() const
{
    if (!dataStore())
        return nullptr;
    mapsresources::init();
    auto pixmap = std::make_unique<QPixmap>(iconSide, iconSide);
    pixmap->fill(Qt::transparent);
    QPainter painter(pixmap.get());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPixmap(QRect(0, 0, iconSide, iconSide),
                       QPixmap(QStringLiteral(":/statovz_neutral"))
                           .scaledToWidth(iconSide, Qt::FastTransformation));
    return pixmap;
}

void geoDGTof::initialize()
{
    if (m_hasPicture) {
        // With the flag set but no picture held, nothing is built; the icon does not step in.
        if (m_picture)
            buildPictureObject();
        return;
    }
    const std::unique_ptr<QPixmap> icon = statusPixmap();
    if (!icon)
        return;
    // Half of 16 is 8, so the offset (-8, -8) puts the icon's middle on the coordinate.
    auto *object = new GeoMapPixmapObject(
        coordinate(), QPoint(-icon->width() / 2, -icon->height() / 2), *icon);
    adopt(object, nullptr);
}

bool geoDGTof::toggleBlink()
{
    const bool flipped = tofObject::toggleBlink();
    if (m_hasPicture)
        return toggleCloneBlink(flipped);
    // The icon shows while the phase is off.
    setVisible(!blinkPhase);
    return flipped;
}

void geoDGTof::refresh()
{
    if (m_hasPicture) {
        refreshPicture();
        return;
    }
    // The cast gives null before initialize has built an icon, and refresh then does nothing.
    auto *icon = qobject_cast<GeoMapPixmapObject *>(m_mapObject);
    if (!icon)
        return;
    if (const std::unique_ptr<QPixmap> pixmap = statusPixmap())
        icon->setPixmap(*pixmap);
}

QString geoDGTof::toText() const
{
    return block("MINIDGTOF", fileName.isEmpty() ? QString() : fileNameLine());
}
