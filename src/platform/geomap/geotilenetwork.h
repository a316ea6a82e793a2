// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;
class QUrl;

/// The one network access of every map in the program: a network access manager with a
/// capped disk cache in the "maptiles" folder of the cache location, the application proxy,
/// and at most two downloads at a time per host, so that a map never floods a tile server.
class GeoTileNetwork : public QObject
{
    Q_OBJECT
public:
    static constexpr int downloadsPerHost = 2;
    static constexpr qint64 defaultDiskCacheBytes = qint64(200) * 1024 * 1024;

    /// Made on first use, as a child of the application object.
    static GeoTileNetwork &instance();

    /// Starts a download when the host has a free place, else returns null. A tile that is
    /// in the disk cache is read from there whatever its age: tiles rarely change, and a map
    /// that pans back and forth must not ask the server again.
    QNetworkReply *tryGet(const QUrl &url);
    /// Gives the host's place back; call once for every reply `tryGet` returned.
    void release(const QUrl &url);

    void setDiskCacheSize(qint64 bytes);
    QString diskCacheDirectory() const;
    /// "<application>/<version> (map tiles)", sent as User-Agent with every tile request.
    static QByteArray userAgent();

signals:
    /// A host has a free place again.
    void placeFreed();

private:
    explicit GeoTileNetwork(QObject *parent);
    static QString hostKey(const QUrl &url);

    QNetworkAccessManager *m_access = nullptr;
    QNetworkDiskCache *m_cache = nullptr;
    QHash<QString, int> m_running; ///< downloads in progress per host key
};
