// Copyright (c) Vistrel developers
#include "stations/photogadget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "stations/panelsupport.h"
#include "stations/stationinfocache.h"
#include "ui_photogadget.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>

namespace {
/// Request 316 asks for everything the server has of the station.
constexpr quint16 allPhotoInfo = 0;
} // namespace

// Shows a station's photo in a graphics scene, from the cached entry if it has one and otherwise
// after asking the server. updateStationInfo resets the scene, remembers the station and then
// draws or asks. Both answer slots store what came in the same cache and redraw through
// stationToStationInfo when the answer concerns the remembered station.
PhotoGadget::PhotoGadget(TcpClient *client, DBMemory *memory, const QString &station,
                         qint16 compression, QWidget *parent)
    : StationGadget(client, memory, compression, parent)
    , m_ui(std::make_unique<Ui::PhotoGadget>())
    , m_station(station)
{
    m_ui->setupUi(this);
    m_scene = new QGraphicsScene(0, 0, sceneSide, sceneSide, this);
    m_ui->graphicsView->setScene(m_scene);
    clearStationInfo();
    updateStationInfo(station);
}

PhotoGadget::~PhotoGadget() = default;

QSize PhotoGadget::sizeHint() const
{
    return m_ui->graphicsView->sizeHint();
}

QSize PhotoGadget::minimumSizeHint() const
{
    return m_ui->graphicsView->minimumSizeHint();
}

void PhotoGadget::clearStationInfo()
{
    // Clearing the scene deletes its items, the photo included, so the pointer has to be reset
    // with it; otherwise stationToStationInfo would delete the photo a second time.
    m_scene->clear();
    m_photo = nullptr;
    m_scene->addPixmap(
        QPixmap(QStringLiteral(":/emptystationpicture")).scaled(emptySide, emptySide));
}

void PhotoGadget::stationToStationInfo(const QString &lokRef)
{
    const StationEntry *entry = StationInfoCache::entry(store(), lokRef);
    if (!entry)
        return;
    const QImage photo = StationInfoCache::photo(*entry, sceneSide);
    // Without a usable image the picture already in the scene stays.
    if (photo.isNull())
        return;
    // The photo lies over the empty picture; a newer one replaces it.
    delete m_photo;
    m_photo = m_scene->addPixmap(QPixmap::fromImage(photo));
}

void PhotoGadget::updateStationInfo(const QString &lokRef)
{
    // Compared as numbers, so going from "7" to "007" reloads nothing. Text that is not a number
    // counts as 0, as does an empty station.
    if (m_station.toInt(nullptr, 10) == lokRef.toInt(nullptr, 10))
        return;
    clearStationInfo();
    // Set before the request goes out, because the answer slots compare the station of an answer
    // with this one.
    m_station = lokRef;
    const StationEntry *entry = StationInfoCache::entry(store(), lokRef);
    if (!entry)
        return;
    if (!entry->photo().isEmpty()) {
        stationToStationInfo(lokRef);
        return;
    }
    // Local copies keep the queued lambda free of this and of the entry pointer.
    const qint16 reference = widgetRef();
    const quint16 station = quint16(entry->numberValue());
    const qint16 packing = compression();
    panelsupport::request(link(), [=](TcpClient &client) {
        client.requestSmartStationInfo(reference, station, packing, allPhotoInfo);
    });
}

void PhotoGadget::responseSmartStationInfo(quint16 iLokRef, qint16 iCompressie,
                                           const QByteArray &baDesc)
{
    // Storing comes first in the condition, so an answer for a station no longer shown still
    // reaches the cache; only the redraw is left out.
    if (StationInfoCache::storeAddress(store(), iLokRef, iCompressie, baDesc) &&
        StationInfoCache::isShown(m_station, iLokRef))
        stationToStationInfo(m_station);
}

void PhotoGadget::fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                          const QByteArray &stationAddressPhoto)
{
    if (StationInfoCache::storePhoto(store(), stationRef, iCompressie, stationAddressPhoto) &&
        StationInfoCache::isShown(m_station, stationRef))
        stationToStationInfo(m_station);
}
