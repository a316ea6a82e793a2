// Copyright (c) Vistrel developers
#include "maps/geotof.h"

#include "data/dbmemory.h"
#include "geomap/geomapcustomobject.h"
#include "maps/numberedpicture.h"
#include "pictures/tof/pictureobjectevaluator.h"

#include <QTransform>

namespace {
// Shows a station's picture on the map through a clone, so that picture and map copy live
// separately. setPicture hands over the picture, then initialize clones it, scales both and wraps
// the clone in a new map object. From then on refresh and blinking have to reach the clone as
// well, because it is what the map draws. The map object points at the clone without owning it,
// which fixes the order in which the two are deleted.
constexpr float fullScale = 100.0f;
} // namespace

geoTof::geoTof(QObject *owner)
    : geoTof(nullptr, owner)
{}

geoTof::geoTof(DBMemory *dataStore, QObject *owner)
    : geoObject(owner)
    , m_dataStore(dataStore)
{
    setMapKind(TofMapKind);
    kind = MapPictureKind;
}

geoTof::~geoTof()
{
    // The map object goes first: it still points at the clone.
    delete m_mapObject;
    m_mapObject = nullptr;
    delete m_clone;
    delete m_picture;
}

QRectF geoTof::boundingRect() const
{
    return QRectF(size(), size(), size(), size());
}

QGraphicsItem *geoTof::pictureItem() const
{
    return m_picture;
}

GeoMapCustomObject *geoTof::customObject() const
{
    return qobject_cast<GeoMapCustomObject *>(m_mapObject);
}

void geoTof::setPicture(tofObject *item)
{
    if (!item)
        return;
    // The item must not be the picture already held, which is deleted here. A clone on the map
    // keeps showing the former picture until the next initialize.
    delete m_picture;
    m_picture = item;
    m_builtScaled = false;
}

bool geoTof::scaleApplies() const
{
    return scale > 0 && scale != fullScale;
}

void geoTof::applyScale(QGraphicsItem *item) const
{
    const qreal factor = qreal(scale) / qreal(fullScale);
    // The true argument combines the factor with the transform already present: 50 percent applied
    // twice leaves a quarter of the size.
    item->setTransform(QTransform::fromScale(factor, factor), true);
}

void geoTof::setScale(float value)
{
    scale = value;
    if (m_picture && scaleApplies())
        applyScale(m_picture);
}

void geoTof::setCentered(bool on)
{
    m_centered = on;
    GeoMapCustomObject *object = customObject();
    if (!object)
        return;
    // The offset goes to the map object held now, so this belongs after initialize. A rectangle 51
    // wide gives -25.5, cut to -25.
    object->setOffset(on ? centringOffset() : QPoint());
}

void geoTof::adopt(GeoMapObject *fresh, tofObject *clone)
{
    if (!name().isEmpty())
        fresh->setObjectName(name());
    // The old map object still points at the old clone, so it has to go first.
    delete m_mapObject;
    delete m_clone;
    m_mapObject = fresh;
    m_clone = clone;
}

void geoTof::buildPictureObject()
{
    // Cloned before the picture's first scaling, so that factor cannot be in the copy yet; the
    // clone gets its own below.
    tofObject *clone = m_picture->clone();
    if (scaleApplies()) {
        // Rebuilds skip the picture, whose transform already carries the factor, but a new clone
        // is scaled on each build.
        if (!m_builtScaled)
            applyScale(m_picture);
        if (clone)
            applyScale(clone);
    }
    m_builtScaled = true;
    auto *object = new GeoMapCustomObject;
    object->setGraphicsItem(clone);
    object->setCoordinate(coordinate());
    adopt(object, clone);
}

void geoTof::initialize()
{
    if (m_picture)
        buildPictureObject();
}

void geoTof::setMapObject(GeoMapObject *object)
{
    // The clone stays with this object; the map object taken away no longer shows it.
    if (GeoMapCustomObject *held = customObject())
        held->setGraphicsItem(nullptr);
    // The former object is not deleted here; the new one will be, by the destructor or the next
    // initialize.
    m_mapObject = object;
}

bool geoTof::toggleCloneBlink(bool ownResult)
{
    if (!m_mapObject)
        return false;
    GeoMapCustomObject *held = customObject();
    // The clone's phase flips only while the map object shows an item; the update then redraws it
    // in the new phase.
    if (held && held->graphicsItem() && m_clone && m_clone->toggleBlink()) {
        held->update();
        return true;
    }
    // Without a blinking clone the object's own answer stands, whereas without a map object the
    // answer is false.
    return ownResult;
}

bool geoTof::toggleBlink()
{
    // Runs before the picture check, so the object's own phase advances even when there is no
    // picture.
    const bool flipped = tofObject::toggleBlink();
    if (!m_picture)
        return flipped;
    return toggleCloneBlink(flipped);
}

void geoTof::refreshPicture()
{
    if (!m_mapObject)
        return;
    if (m_dataStore) {
        // The clone does not follow the picture by itself, so both are evaluated. Without a data
        // store the map object is merely redrawn.
        if (m_picture)
            PictureObjectEvaluator::of(*m_dataStore).evaluateObject(m_picture);
        GeoMapCustomObject *held = customObject();
        if (held && held->graphicsItem() && m_clone)
            PictureObjectEvaluator::of(*m_dataStore).evaluateObject(m_clone);
    }
    m_mapObject->update();
}

void geoTof::refresh()
{
    refreshPicture();
}

QString geoTof::fileNameLine() const
{
    // The extension is always added: the files name the picture without it.
    return keyLine("FILENAME",
                   numberedpicture::joined(fileName + QLatin1String(".tof"), m_pictureNumber));
}

// GEOXC carries the latitude and GEOYC the longitude. The block name and the file line are what
// callers vary.
QString geoTof::block(const char *name, const QString &fileLine) const
{
    return blockLine(name, false) + keyLine("GEOXC", coordinateText(coordinate().latitude())) +
           keyLine("GEOYC", coordinateText(coordinate().longitude())) + fileLine +
           keyLine("LAYER", QString::number(blockLayer)) +
           keyLine("SCHAAL", scaleText(scale)) +
           blockLine(name, true);
}

QString geoTof::toText() const
{
    return block("MINITOF", fileNameLine());
}
