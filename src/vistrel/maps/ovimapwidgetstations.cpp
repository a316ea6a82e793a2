// Copyright (c) Vistrel developers
// The station layer of the map window. Its operations are declared here so that the main
// window, the layer chooser and the server link reach them by name; they say in the log what
// they were asked until the station layer is built.
#include "maps/ovimapwidget.h"

#include "maps/logging.h"

void OviMapWidget::addRtu(QString lokRef, qreal latitude, qreal longitude, QString station,
                          QString toolTipText)
{
    Q_UNUSED(latitude)
    Q_UNUSED(longitude)
    Q_UNUSED(toolTipText)
    qCDebug(lcMapsWindow) << "addRtu" << lokRef << station << "waits for the station layer";
}

void OviMapWidget::addToUpdateList(QRectF r)
{
    qCDebug(lcMapsWindow) << "addToUpdateList" << r << "waits for the station layer";
}

void OviMapWidget::processMapInfo(qint16 iCompressie, QByteArray mapInfo)
{
    qCDebug(lcMapsWindow) << "processMapInfo" << iCompressie << mapInfo.size()
                          << "bytes wait for the station layer";
}

geoObject *OviMapWidget::getStationObjects(QString lokRef)
{
    return stationObjects.value(lokRef);
}

QString OviMapWidget::stationToolTip(QString lokRef) const
{
    qCDebug(lcMapsWindow) << "stationToolTip" << lokRef << "waits for the station layer";
    return {};
}

void OviMapWidget::receiveFile(QString fileName, QByteArray ba)
{
    qCDebug(lcMapsWindow) << "receiveFile" << fileName << ba.size()
                          << "bytes wait for the station layer";
}

void OviMapWidget::loadPicture3()
{
    qCDebug(lcMapsWindow) << "loadPicture3 waits for the station layer";
}

void OviMapWidget::pinPointStation(qint16 lokRef)
{
    qCDebug(lcMapsWindow) << "pinPointStation" << lokRef << "waits for the station layer";
}

void OviMapWidget::removeAnimatedStation()
{
    qCDebug(lcMapsWindow) << "removeAnimatedStation waits for the station layer";
}

void OviMapWidget::showStationInfo(QString s)
{
    qCDebug(lcMapsWindow) << "showStationInfo" << s << "waits for the station layer";
}

void OviMapWidget::blinkObjects()
{
    qCDebug(lcMapsWindow) << "blinkObjects waits for the station layer";
}

void OviMapWidget::switchLayer(int iLayer)
{
    qCDebug(lcMapsWindow) << "switchLayer" << iLayer << "waits for the station layer";
}

void OviMapWidget::updateVisibleStations(QStringList stations)
{
    qCDebug(lcMapsWindow) << "updateVisibleStations" << stations.size()
                          << "stations wait for the station layer";
}

QStringList OviMapWidget::referencedFiles(QByteArray picture)
{
    qCDebug(lcMapsWindow) << "referencedFiles of" << picture.size()
                          << "bytes waits for the station layer";
    return {};
}
