// Copyright (c) Vistrel developers
#include "geomap/geotilefetcher.h"

#include "core/boundedimage.h"
#include "core/clock.h"
#include "geomap/geotilenetwork.h"
#include "geomap/geotilesource.h"
#include "geomap/logging.h"

#include <QNetworkReply>

#include <algorithm>

namespace {
// Priorities: the request round first, then the place in that round's list.
constexpr qint64 keysPerRound = 1 << 20;

// Leaves the user name and password out of an address before it is written to the log.
QString loggable(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}
} // namespace

// All fetchers share one tile network, so start() also runs when a download of another fetcher
// gives its place back. The signal arrives inside release(), which is why changes to the job list
// have to hold start() off.
GeoTileFetcher::GeoTileFetcher(const GeoTileSource &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    connect(&GeoTileNetwork::instance(), &GeoTileNetwork::placeFreed, this, &GeoTileFetcher::start);
}

GeoTileFetcher::~GeoTileFetcher()
{
    // Each cancelled download frees a place, which would make start() begin queued jobs again
    // during destruction.
    m_holdStart = true;
    // A copy of the keys, because cancel() erases from the job list.
    const QList<GeoTileKey> keys = m_jobs.keys();
    for (const GeoTileKey &key : keys)
        cancel(key);
}

// A tile that failed at 10000 ms is paused up to 39999 ms and may be asked for again from 40000
// ms.
bool GeoTileFetcher::isPaused(const GeoTileKey &key) const
{
    const auto failed = m_failedAt.constFind(key);
    return failed != m_failedAt.constEnd() &&
           Clock::instance().monotonicMs() - failed.value() < retryPauseMs;
}

// First adds or updates a job for every usable key, then takes the requester off all other jobs.
// The requester serves only as an identity and is never dereferenced; an empty list withdraws
// everything it wanted.
void GeoTileFetcher::setWanted(const void *requester, const QVector<GeoTileKey> &keys)
{
    forgetOldFailures();
    m_holdStart = true;
    ++m_round;
    QSet<GeoTileKey> wanted;
    for (int i = 0; i < keys.size(); ++i) {
        const GeoTileKey &key = keys.at(i);
        if (wanted.contains(key) || isPaused(key))
            continue;
        const GeoTileAddress address = m_source.address(key);
        if (address.kind != GeoTileAddress::Kind::Network)
            continue;
        wanted.insert(key);
        Job &job = m_jobs[key];
        job.requesters.insert(requester);
        job.url = address.url;
        // Earlier rounds go first: place 5 of round 3 gets 3 * 1048576 + 5 = 3145733, ahead of
        // round 4, which begins at 4194304. The cap keeps a very long list from running into the
        // next round's numbers. A job already downloading no longer needs a priority.
        if (!job.reply)
            job.priority = m_round * keysPerRound + std::min<qint64>(i, keysPerRound - 1);
    }
    // A job stays as long as another requester wants it. The rest are collected first, since
    // cancelling inside the loop would erase entries under the iterator.
    QList<GeoTileKey> unwanted;
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        if (wanted.contains(it.key()))
            continue;
        it->requesters.remove(requester);
        if (it->requesters.isEmpty())
            unwanted.append(it.key());
    }
    for (const GeoTileKey &key : unwanted)
        cancel(key);
    m_holdStart = false;
    start();
}

void GeoTileFetcher::forgetOldFailures()
{
    // Failures are kept for their pause only, so that a long session does not collect them.
    constexpr int keptWithoutLooking = 256;
    // Expired entries left in a small table do no harm, because isPaused() compares the time
    // itself.
    if (m_failedAt.size() <= keptWithoutLooking)
        return;
    const qint64 now = Clock::instance().monotonicMs();
    for (auto it = m_failedAt.begin(); it != m_failedAt.end();) {
        if (now - it.value() >= retryPauseMs)
            it = m_failedAt.erase(it);
        else
            ++it;
    }
}

void GeoTileFetcher::cancel(const GeoTileKey &key)
{
    const auto found = m_jobs.find(key);
    if (found == m_jobs.end())
        return;
    // Reply and address are copied out because erasing the job invalidates `found`.
    QNetworkReply *reply = found->reply;
    const QUrl url = found->url;
    m_jobs.erase(found);
    if (!reply)
        return;
    qCDebug(lcGeoTiles) << "cancelled" << loggable(url);
    // abort() emits finished; without disconnecting first, the cancellation would come back into
    // finished().
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    GeoTileNetwork::instance().release(url);
}

void GeoTileFetcher::start()
{
    if (m_holdStart)
        return;
    QVector<GeoTileKey> waiting;
    for (auto it = m_jobs.cbegin(); it != m_jobs.cend(); ++it) {
        if (!it->reply)
            waiting.append(it.key());
    }
    // The job list is unordered, so the waiting keys are sorted by priority before places are
    // handed out.
    std::sort(waiting.begin(), waiting.end(), [this](const GeoTileKey &a, const GeoTileKey &b) {
        return m_jobs.value(a).priority < m_jobs.value(b).priority;
    });
    GeoTileNetwork &network = GeoTileNetwork::instance();
    for (const GeoTileKey &key : waiting) {
        Job &job = m_jobs[key];
        QNetworkReply *reply = network.tryGet(job.url);
        if (!reply)
            continue; // that host is busy; another host may not be
        job.reply = reply;
        qCDebug(lcGeoTiles) << "fetching" << loggable(job.url);
        connect(reply, &QNetworkReply::finished, this,
                [this, key, reply] { finished(key, reply); });
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received) {
            if (received > maxTileBytes)
                reply->abort(); // finished follows, as for a failed tile
        });
    }
}

// Takes the job off the list and gives its place back before decoding, so the next download can
// begin at once. release() can run start() within this call, so the address is copied first and
// `found` is not used afterwards.
void GeoTileFetcher::finished(const GeoTileKey &key, QNetworkReply *reply)
{
    reply->deleteLater();
    const auto found = m_jobs.find(key);
    // A reply counts only while it is still the one its job is waiting for.
    if (found == m_jobs.end() || found->reply != reply)
        return;
    const QUrl url = found->url;
    m_jobs.erase(found);
    GeoTileNetwork::instance().release(url);

    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image = boundedimage::decode(reply->readAll(),
                                     {qint64(maxTileSide) * maxTileSide, maxTileSide, false});
    // A network error and data that cannot be decoded both end here, and both start the pause.
    if (image.isNull()) {
        m_failedAt.insert(key, Clock::instance().monotonicMs());
        // The reply's own error text repeats the address with its user information: the
        // error code and the HTTP status say enough.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QString reason =
            reply->error() == QNetworkReply::NoError
                ? QStringLiteral("no picture")
                : QStringLiteral("error %1, HTTP status %2")
                      .arg(int(reply->error()))
                      .arg(status.isValid() ? status.toString() : QStringLiteral("none"));
        // One warning per host is enough to find the cause; the rest would flood the log.
        if (!m_warnedHosts.contains(url.host())) {
            m_warnedHosts.insert(url.host());
            qCWarning(lcGeoTiles) << "tile failed, retried after a pause:" << loggable(url)
                                  << reason;
        } else {
            qCDebug(lcGeoTiles) << "tile failed:" << loggable(url) << reason;
        }
        return;
    }
    m_failedAt.remove(key);
    // Emitted last, when the job and any old failure are gone, so a receiver may call setWanted()
    // from its slot.
    emit tileFetched(key, image);
}
