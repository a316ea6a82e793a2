// Copyright (c) Vistrel developers
#pragma once
#include "maps/geotof.h"

#include <memory>

class QPixmap;

/// A data group of a station on the map: its mini picture when it was given one, otherwise a
/// 16-pixel neutral status icon centred on its position. It reports (-pictureNumber,
/// -pictureNumber, size, size) as its rectangle, so that the station layer finds it by station
/// number and group id.
class geoDGTof : public geoTof
{
public:
    /// Side of the status icon, in pixels.
    static constexpr int iconSide = 16;

    explicit geoDGTof(QObject *owner = nullptr);
    geoDGTof(DBMemory *dataStore, QObject *owner);

    QRectF boundingRect() const override;
    void initialize() override;
    bool toggleBlink() override;
    void refresh() override;
    /// The MINIDGTOF block; without a file name it has no FILENAME line.
    QString toText() const override;
    void setPicture(tofObject *item) override;

    bool hasPicture() const { return m_hasPicture; }
    /// The neutral status icon; null without a data store.
    std::unique_ptr<QPixmap> statusPixmap() const;

private:
    bool m_hasPicture = false;
};
