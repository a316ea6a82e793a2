// Copyright (c) Vistrel developers
#include "maps/mapwidgetbase.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/displayhost.h"
#include "net/tcpclient.h"

#include <QTimer>

namespace {
// Holds what the station maps share: registration with the server link, the request for map
// information and the response to a click on a station. link() casts the guarded pointer at each
// use, so a link that is absent or already destroyed is simply skipped. widgetRef means something
// only to the link that issued it, so the two are replaced together. The map information request
// is queued to the client's event loop, and clicks reach the main window through DisplayHost.
constexpr double latitudeLimit = 90;
constexpr double longitudeLimit = 180;
/// Fields of a data group's description up to its data key (field 5).
constexpr int dataKeyField = 5;
constexpr int dataTitleField = 2;
} // namespace

MapWidgetBase::MapWidgetBase(QObject *tcpClient, DBMemory *dbMemory, QString providerName,
                             bool spareFlag, bool legendEnabled, qreal defaultLatitude,
                             qreal defaultLongitude, qreal defaultZoomLevel, QWidget *parent)
    : QWidget(parent)
    , mainWindow(parent)
    , tcpClient(tcpClient)
    , dbMemory(dbMemory)
    , spareFlag(spareFlag)
    , legendEnabled(legendEnabled)
    , providerName(std::move(providerName))
    , defaultLatitude(defaultLatitude)
    , defaultLongitude(defaultLongitude)
    , defaultZoomLevel(defaultZoomLevel)
{
    if (TcpClient *client = link())
        widgetRef = client->registerWidget(this);
}

MapWidgetBase::~MapWidgetBase()
{
    delete blinkTimer;
    if (TcpClient *client = link())
        client->unregisterWidget(widgetRef);
}

bool MapWidgetBase::isValidCoordinate(qreal latitude, qreal longitude)
{
    // Zero counts as no position, so a place exactly on the equator or the prime meridian is
    // refused too. NaN fails the range comparisons.
    return latitude != 0 && longitude != 0 && latitude >= -latitudeLimit &&
           latitude <= latitudeLimit && longitude >= -longitudeLimit &&
           longitude <= longitudeLimit;
}

TcpClient *MapWidgetBase::link() const
{
    return qobject_cast<TcpClient *>(tcpClient.data());
}

void MapWidgetBase::setServerLink(QObject *newLink)
{
    // The old reference goes first: a window must not stay reachable under two references.
    if (TcpClient *client = link())
        client->unregisterWidget(widgetRef);
    tcpClient = newLink;
    widgetRef = 0;
    if (TcpClient *client = link())
        widgetRef = client->registerWidget(this);
}

QString MapWidgetBase::stationToolTip(const QString &lokRef) const
{
    Q_UNUSED(lokRef)
    return {};
}

void MapWidgetBase::buildStationLayer()
{
    TcpClient *client = link();
    if (!client)
        return;
    // The lambda runs later, so it gets copies and does not touch this widget.
    const qint16 reference = widgetRef;
    const QStringList fields{QStringLiteral("P1RUN"), QStringLiteral("P2RUN")};
    QMetaObject::invokeMethod(
        client, [=] { client->requestMapInfo(reference, fields); }, Qt::QueuedConnection);
    pendingFiles = 0;
}

void MapWidgetBase::stationClicked(const QString &lokRef)
{
    if (!dbMemory || dbMemory->hasPrivilege(Privilege::StationPictures, Access::None))
        return;
    QString key = lokRef;
    const int underscore = lokRef.indexOf(QLatin1Char('_'));
    // For "12_3" the underscore is at 2. If a text is known under that key, its data page opens;
    // otherwise the key becomes "12" and the click counts as one on the station.
    if (underscore > 0) {
        const auto found = lumaDataTexts.constFind(lokRef);
        if (found != lumaDataTexts.constEnd()) {
            const QStringList fields = found.value().split(QLatin1Char('|'));
            // Field 5 must exist, so a text with fewer than six fields opens nothing.
            if (fields.size() > dataKeyField)
                DisplayHost::post(
                    mainWindow, [bagId = fields.at(dataKeyField), name = fields.at(dataTitleField)](
                                    DisplayHost &host) { host.openPortal(bagId, name); });
            return;
        }
        key = lokRef.left(underscore);
    }
    const StationEntry &station = dbMemory->station(key);
    if (station.name().isEmpty() || station.firstList().isEmpty())
        return;
    // The picture is the part before the first "|": "pump.tof|x" of station 12 is opened as
    // "PUMP.TOF#12".
    const QString picture = station.firstList().constFirst().section(QLatin1Char('|'), 0, 0);
    DisplayHost::post(mainWindow, [toOpen = picture.toUpper() + QLatin1Char('#') +
                                            key](DisplayHost &host) { host.openPicture(toOpen); });
}
