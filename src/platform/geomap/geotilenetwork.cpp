// Copyright (c) Vistrel developers
#include "geomap/geotilenetwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Sends tile requests through one shared access manager and counts the running downloads per host.
// A caller takes a place with tryGet() and must give it back with release(), passing the same
// address; release() then signals placeFreed, on which waiting callers try again. The shared
// instance belongs to the application object, and the guarded pointer turns null when that object
// deletes it.
constexpr int maxRedirects = 5;
QPointer<GeoTileNetwork> s_instance;
} // namespace

GeoTileNetwork &GeoTileNetwork::instance()
{
    if (!s_instance)
        s_instance = new GeoTileNetwork(QCoreApplication::instance());
    return *s_instance;
}

GeoTileNetwork::GeoTileNetwork(QObject *parent)
    : QObject(parent)
    , m_access(new QNetworkAccessManager(this))
    , m_cache(new QNetworkDiskCache(this))
{
    const QDir cacheRoot(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    m_cache->setCacheDirectory(cacheRoot.filePath(QStringLiteral("maptiles")));
    m_cache->setMaximumCacheSize(defaultDiskCacheBytes);
    m_access->setCache(m_cache); // takes no ownership: the cache is our child
    // The manager's default proxy is the application proxy, which the map windows set.
}

// An address that names no port has port -1, so "https/host:-1" and "https/host:443" are counted
// as separate hosts.
QString GeoTileNetwork::hostKey(const QUrl &url)
{
    return url.scheme().toLower() + QLatin1Char('/') + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port());
}

QNetworkReply *GeoTileNetwork::tryGet(const QUrl &url)
{
    // A host not seen before starts at 0. With two places, counts 0 and 1 let the request through
    // and 2 returns null.
    int &running = m_running[hostKey(url)];
    if (running >= downloadsPerHost)
        return nullptr;
    ++running;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Redirects are followed except from https to http. The place stays counted under the address
    // first asked for, so that one is needed for the release.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    return m_access->get(request);
}

void GeoTileNetwork::release(const QUrl &url)
{
    const QString key = hostKey(url);
    auto found = m_running.find(key);
    if (found == m_running.end())
        return;
    // Entries that reach 0 are removed, so the table holds only hosts with downloads running.
    if (--found.value() <= 0)
        m_running.erase(found);
    // Comes after the count is lowered, so that a slot calling tryGet() directly finds the place
    // free.
    emit placeFreed();
}

void GeoTileNetwork::setDiskCacheSize(qint64 bytes)
{
    m_cache->setMaximumCacheSize(bytes);
}

QString GeoTileNetwork::diskCacheDirectory() const
{
    return m_cache->cacheDirectory();
}

// Without an application name and version this gives "geomap/0 (map tiles)".
QByteArray GeoTileNetwork::userAgent()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("geomap");
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("0");
    return (name + QLatin1Char('/') + version + QLatin1String(" (map tiles)")).toUtf8();
}
