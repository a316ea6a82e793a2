// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

class QNetworkDiskCache;
class QObject;
class QUrl;

/// The disk cache of files fetched from the server and of the last values of pictures' tags,
/// shared by all instances of the display. Files are kept under their name in upper case
/// (pomp1.tof and POMP1.TOF are one entry); tag values in one entry per group, the part of
/// the tag name before its first ".".
class FileCache
{
public:
    /// The cache lives in `directory`; `parent` owns its underlying cache object.
    FileCache(const QString &directory, QObject *parent);

    QString directory() const;

    /// The base name of a file name (after the last "/" or "\"); "" for a name that leaves
    /// nothing, "." or "..", which is refused. Names come from the server and from pictures.
    static QString safeName(const QString &name);

    /// False for a refused name or a file the cache does not hold (`data` is then unchanged).
    bool read(const QString &name, QByteArray &data) const;
    /// Replaces an older entry; false for a refused name or when the cache refuses the entry.
    bool write(const QString &name, const QByteArray &data);
    bool remove(const QString &name);
    bool contains(const QString &name) const;
    void clear();

    /// Merges the values into their groups' entries: older values of other tags stay.
    void storeTagValues(const QMap<QString, QString> &values);
    /// The values stored for a group; empty when there are none.
    QMap<QString, QString> tagValues(const QString &group) const;
    /// The text before the first "." (the whole name when it has none).
    static QString tagGroup(const QString &tagName);

    /// Writes the placeholder entries the cache starts with.
    void writeSeedEntries();

private:
    static QUrl fileUrl(const QString &safe);
    bool readEntry(const QUrl &url, QByteArray &data) const;
    bool writeEntry(const QUrl &url, const QByteArray &data);

    QNetworkDiskCache *m_cache;
};
