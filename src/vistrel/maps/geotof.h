// Copyright (c) Vistrel developers
#pragma once
#include "maps/geoobject.h"

class DBMemory;
class GeoMapCustomObject;

/// A mini picture: a small copy of a station's TOF picture at the station's position. It owns
/// the picture (in practice the group of all items of the station's picture) and shows a clone
/// of it on the map, which follows the live values on `refresh` and blinks. The station layer
/// builds them with the data store; the analysis tool builds them from its files.
class geoTof : public geoObject
{
public:
    explicit geoTof(QObject *owner = nullptr);
    /// `dataStore` evaluates the picture; not owned, may be null.
    geoTof(DBMemory *dataStore, QObject *owner);
    ~geoTof() override;

    /// (size, size, size, size): the station layer finds the object again by it.
    QRectF boundingRect() const override;
    /// Shows a new clone of the picture on a new map object; nothing without a picture.
    void initialize() override;
    /// Flips the blink phase; true when the clone on the map blinks.
    bool toggleBlink() override;
    /// Evaluates the picture and its clone against the live values and redraws.
    void refresh() override;
    /// Detaches the clone from the map object held, then keeps the new pointer.
    void setMapObject(GeoMapObject *object) override;
    /// The MINITOF block.
    QString toText() const override;
    /// Percent; applied to the picture when above 0 and not 100, compounding earlier ones.
    void setScale(float scale) override;
    QGraphicsItem *pictureItem() const override;

    /// Takes the picture (a null one is ignored); the one held before is deleted.
    virtual void setPicture(tofObject *item);
    /// Offsets the map object held by minus half the object's rectangle, or not at all.
    void setCentered(bool on);
    bool isCentered() const { return m_centered; }
    /// The number that follows "#" in the block's file name; 0 for none.
    int pictureNumber() const { return m_pictureNumber; }
    void setPictureNumber(int number) { m_pictureNumber = number; }
    DBMemory *dataStore() const { return m_dataStore; }

protected:
    /// The file name line of the blocks ("   FILENAME=name.tof#n").
    QString fileNameLine() const;
    /// MINITOF or MINIDGTOF with the given file name line.
    QString block(const char *name, const QString &fileLine) const;
    /// Builds the map object from a clone of the picture.
    void buildPictureObject();
    GeoMapCustomObject *customObject() const;
    /// The blink step of a picture on the map: true when the clone blinks.
    bool toggleCloneBlink(bool ownResult);
    void refreshPicture();
    /// Takes the new map object, naming it; deletes the previous one and its clone.
    void adopt(GeoMapObject *fresh, tofObject *clone);

    tofObject *m_picture = nullptr;

private:
    /// The scale factor applies when the scale is above 0 and not 100.
    bool scaleApplies() const;
    void applyScale(QGraphicsItem *item) const;

    bool m_centered = false;
    int m_pictureNumber = 0;
    DBMemory *m_dataStore = nullptr;
    tofObject *m_clone = nullptr; ///< shown by the map object; owned here
    /// The first build scales the picture; a rebuild (layer or provider switch) must not
    /// shrink it again.
    bool m_builtScaled = false;
};
