// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilekey.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

class GeoTileSource;
class QNetworkReply;

/// Downloads the tiles that maps want from one tile source, nearest first, through the
/// program's tile network. A tile that no map wants any more is dropped from the queue or its
/// download cancelled; a tile that failed is asked again only after a pause, so a server that
/// fails every tile is not asked in a loop.
class GeoTileFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 retryPauseMs = 30000;
    /// Larger pictures are refused before they are decoded.
    static constexpr int maxTileSide = 1024;
    /// The most bytes a tile may have: a tile server that does not end its answer is cut off
    /// there rather than read into memory without end.
    static constexpr qint64 maxTileBytes = qint64(4) * 1024 * 1024;

    /// The source must outlive the fetcher.
    explicit GeoTileFetcher(const GeoTileSource &source, QObject *parent = nullptr);
    ~GeoTileFetcher() override;

    /// What one requester wants now, most wanted first; replaces what it wanted before.
    void setWanted(const void *requester, const QVector<GeoTileKey> &keys);
    /// True while the tile waits or downloads.
    bool isPending(const GeoTileKey &key) const { return m_jobs.contains(key); }

signals:
    void tileFetched(const GeoTileKey &key, const QImage &image);

private:
    struct Job
    {
        QSet<const void *> requesters;
        QUrl url;
        QNetworkReply *reply = nullptr;
        qint64 priority = 0; ///< lower first
    };

    void start();
    void finished(const GeoTileKey &key, QNetworkReply *reply);
    void cancel(const GeoTileKey &key);
    bool isPaused(const GeoTileKey &key) const;
    void forgetOldFailures();

    const GeoTileSource &m_source;
    QHash<GeoTileKey, Job> m_jobs;
    QHash<GeoTileKey, qint64> m_failedAt; ///< monotonic milliseconds
    QSet<QString> m_warnedHosts;
    qint64 m_round = 0;
    /// Set while the job list is being changed: a place freed meanwhile is used afterwards.
    bool m_holdStart = false;
};
