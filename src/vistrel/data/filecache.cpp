// Copyright (c) Vistrel developers
#include "data/filecache.h"

#include "core/safefilename.h"
#include "data/logging.h"

#include <QDataStream>
#include <QIODevice>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QUrl>

#include <memory>

namespace {

// Keeps whole files and maps of tag values side by side in a single QNetworkDiskCache. File calls
// reduce the name with safeName and turn it into a URL with fileUrl; tag calls build theirs with
// groupUrl. Both routes meet in readEntry and writeEntry, which move the bytes out of and into the
// cache. Storing tag values is a read, merge and write of a group's whole entry.
const char *const seedKeys[] = {"tooltip:DUMMY.TXT", "lumadata:DUMMY.TXT", "feltrix:DUMMY.TXT",
                                "report:DUMMY.TXT", "file:DUMMY.TXT"};
const char seedText[] = "trigger om cache structuur aan te maken";

// A scheme of their own keeps group entries apart from files and keeps every group name,
// "#" and ":" included, an exact and valid key.
QUrl groupUrl(const QString &group)
{
    QUrl url;
    url.setScheme(QStringLiteral("tagvalues"));
    // Decoded mode takes "%" literally as well, so a group "A%42" does not fall together with
    // "AB".
    url.setPath(group, QUrl::DecodedMode);
    return url;
}

} // namespace

FileCache::FileCache(const QString &directory, QObject *parent)
    : m_cache(new QNetworkDiskCache(parent))
{
    m_cache->setCacheDirectory(directory);
}

QString FileCache::directory() const
{
    return m_cache->cacheDirectory();
}

QString FileCache::safeName(const QString &name)
{
    return safeBaseName(name);
}

// Expects a name that has passed safeName and is not empty. The path stays relative: "dummy.txt"
// becomes file:DUMMY.TXT, which is also one of the seed keys.
QUrl FileCache::fileUrl(const QString &safe)
{
    return QUrl::fromLocalFile(safe.toUpper());
}

bool FileCache::read(const QString &name, QByteArray &data) const
{
    const QString safe = safeName(name);
    return !safe.isEmpty() && readEntry(fileUrl(safe), data);
}

bool FileCache::write(const QString &name, const QByteArray &data)
{
    const QString safe = safeName(name);
    if (safe.isEmpty()) {
        qCWarning(lcDataCache) << "refused to cache a file without a usable name";
        return false;
    }
    return writeEntry(fileUrl(safe), data);
}

bool FileCache::remove(const QString &name)
{
    const QString safe = safeName(name);
    return !safe.isEmpty() && m_cache->remove(fileUrl(safe));
}

bool FileCache::contains(const QString &name) const
{
    const QString safe = safeName(name);
    return !safe.isEmpty() && m_cache->metaData(fileUrl(safe)).isValid();
}

void FileCache::clear()
{
    m_cache->clear();
}

bool FileCache::readEntry(const QUrl &url, QByteArray &data) const
{
    // The caller owns the device that data() returns, hence the unique_ptr.
    const std::unique_ptr<QIODevice> device(m_cache->data(url));
    if (!device)
        return false;
    data = device->readAll();
    return true;
}

bool FileCache::writeEntry(const QUrl &url, const QByteArray &data)
{
    QNetworkCacheMetaData metaData;
    metaData.setUrl(url);
    metaData.setSaveToDisk(true);
    // The cache keeps owning this device, so it is not deleted here; the entry can be read only
    // once insert has been called.
    QIODevice *device = m_cache->prepare(metaData);
    if (!device) {
        qCWarning(lcDataCache) << "the cache refused an entry of" << data.size() << "bytes";
        return false;
    }
    device->write(data);
    m_cache->insert(device);
    return true;
}

QString FileCache::tagGroup(const QString &tagName)
{
    // indexOf gives -1 without a ".", and left(-1) returns the whole text. "PUMP.1.SP" gives
    // "PUMP"; a name starting with "." gives "".
    return tagName.left(tagName.indexOf(QLatin1Char('.')));
}

QMap<QString, QString> FileCache::tagValues(const QString &group) const
{
    QMap<QString, QString> values;
    QByteArray bytes;
    if (group.isEmpty() || !readEntry(groupUrl(group), bytes))
        return values;
    QDataStream in(bytes);
    in >> values;
    if (in.status() != QDataStream::Ok) {
        // The caller sees an empty map, so the next storeTagValues for this group writes a fresh
        // entry over the unreadable one.
        qCWarning(lcDataCache) << "unreadable tag values of group" << group;
        values.clear();
    }
    return values;
}

void FileCache::storeTagValues(const QMap<QString, QString> &values)
{
    QString group;
    QMap<QString, QString> merged;
    const auto flush = [this, &group, &merged] {
        if (group.isEmpty())
            return;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << merged;
        writeEntry(groupUrl(group), bytes);
    };
    // Names of one group need not be neighbours: "A", "A-1.x", "A.x" is the map's order, as "-"
    // sorts before ".". Group A is then flushed, and read back when it turns up again.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString keyGroup = tagGroup(it.key());
        if (keyGroup != group) {
            flush();
            group = keyGroup;
            merged = tagValues(group);
        }
        merged.insert(it.key(), it.value());
    }
    // The loop flushes only on a change of group, so the last group is still waiting here.
    flush();
}

void FileCache::writeSeedEntries()
{
    for (const char *key : seedKeys) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Streaming a char pointer writes a 32-bit length first, so the entry is more than the
        // bare text.
        out << seedText;
        writeEntry(QUrl(QLatin1String(key)), bytes);
    }
}
