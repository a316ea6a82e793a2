// Copyright (c) Vistrel developers
#include "stations/stationinfo.h"

#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "stations/panelsupport.h"
#include "stations/stationinfocache.h"
#include "ui/plaintextlabels.h"
#include "ui_stationinfo.h"

#include <QDockWidget>

namespace {
// Fills the docked station panel from the store's entry and asks the server when that entry is
// incomplete. A selection clears the labels, shows what the entry holds and, where needed, sends
// one request under the widget's registration. Both answers come back the same way: the cache puts
// them in the entry, and the labels are filled from there if the answered station is still the
// remembered one. The remembered station text ties these steps together, so it is set before
// anything is shown or asked.
constexpr int shownPhotoSide = 64;
/// Request 316 asks for everything the server has of the station.
constexpr quint16 everything = 0;
} // namespace

StationInfo::StationInfo(TcpClient *client, DBMemory *memory, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::StationInfo>())
    , m_memory(memory)
    , m_compression(compressionsetting::of(parent, -1))
{
    panelsupport::initResources();
    m_ui->setupUi(this);
    // Names, periods and answers of the server are shown as the texts they are.
    showLabelsAsPlainText(this);
    if (client)
        m_registration.reset(client, this);
    // Needs the labels that `setupUi` made, so it comes after it; the panel starts with the empty
    // picture.
    clearStationInfo();
}

StationInfo::~StationInfo() = default;

StationInfo *StationInfo::createInDock(QDockWidget *dock, TcpClient *client, DBMemory *memory,
                                       QWidget *mainWindow)
{
    return panelsupport::createInDock<StationInfo>(dock, client, memory, mainWindow);
}

void StationInfo::setTcpClient(TcpClient *client)
{
    m_registration.reset(client, this);
    m_station.clear();
}

void StationInfo::clearStationInfo()
{
    m_ui->lbStationPhoto->setPixmap(
        QPixmap(QStringLiteral(":/emptystationpicture")).scaled(shownPhotoSide, shownPhotoSide));
    for (QLabel *label : {m_ui->lbName, m_ui->lbAddress, m_ui->lbPostalCode, m_ui->lbCity,
                          m_ui->lbId, m_ui->lbBagId})
        label->clear();
}

// Id, BAG id and photo are written only when the entry has them. Labels of a former station would
// therefore stay, so a change of station must clear the panel first, as `updateStationInfo` does.
void StationInfo::stationToStationInfo(const QString &station)
{
    const StationEntry *entry = StationInfoCache::entry(m_memory, station);
    if (!entry)
        return;
    m_ui->lbName->setText(entry->name());
    m_ui->lbAddress->setText(entry->address());
    m_ui->lbPostalCode->setText(entry->postalCode());
    m_ui->lbCity->setText(entry->city());
    if (entry->referenceNumber() > 0)
        m_ui->lbId->setText(tr("Id: ") + QString::number(entry->referenceNumber()));
    if (!entry->label().isEmpty())
        m_ui->lbBagId->setText(tr("BAG Id: ") + entry->label());
    const QImage photo = StationInfoCache::photo(*entry, photoSide);
    if (!photo.isNull())
        m_ui->lbStationPhoto->setPixmap(QPixmap::fromImage(photo));
}

void StationInfo::updateStationInfo(const QString &lokRef)
{
    // Selecting the same station again neither redraws nor repeats the request, also while an
    // answer is under way. An empty key never counts as a repeat.
    if (!m_station.isEmpty() && m_station == lokRef)
        return;
    m_station = lokRef;
    // Cleared before the lookup, so a key without an entry leaves an empty panel and not the
    // former station's data.
    clearStationInfo();
    const StationEntry *entry = StationInfoCache::entry(m_memory, lokRef);
    if (!entry)
        return;
    stationToStationInfo(lokRef);
    if (!StationInfoCache::isIncomplete(*entry))
        return;
    // Local copies keep `this` out of the lambda's capture, so the request does not depend on the
    // panel's members when it is made.
    const qint16 reference = m_registration.widgetRef();
    const quint16 station = quint16(entry->numberValue());
    const qint16 compression = m_compression;
    panelsupport::request(m_registration.client(), [=](TcpClient &link) {
        link.requestSmartStationInfo(reference, station, compression, everything);
    });
}

void StationInfo::responseSmartStationInfo(quint16 iLokRef, qint16 iCompressie,
                                           const QByteArray &baDesc)
{
    // Storing comes first because the labels are filled from the entry. An answer about a station
    // that is no longer selected is still cached, but the panel stays as it is.
    if (StationInfoCache::storeAddress(m_memory, iLokRef, iCompressie, baDesc) &&
        StationInfoCache::isShown(m_station, iLokRef))
        stationToStationInfo(m_station);
}

void StationInfo::fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                          const QByteArray &stationAddressPhoto)
{
    if (StationInfoCache::storePhoto(m_memory, stationRef, iCompressie, stationAddressPhoto) &&
        StationInfoCache::isShown(m_station, stationRef))
        stationToStationInfo(m_station);
}
