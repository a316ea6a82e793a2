// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

namespace vsvg {

/// The bytes of a file of the picture file cache, by the file's base name; empty when the cache
/// has no such file.
using ImageSource = std::function<QByteArray(const QString &name)>;

/// What a picture may read besides its own text. Pictures come from the server, so their
/// references never name a local file: "data:" references carry their bytes, "cache:" names a
/// file of the picture file cache (read through the image source), and only a picture read from
/// a file may name a file inside that file's own folder.
class PictureResources
{
public:
    enum class Status { Read, Missing, Refused, Unrecognized };

    /// Larger files in the picture's folder are not read.
    static constexpr qint64 maximumFileSize = qint64(64) << 20;

    void setImageSource(const ImageSource &source) { m_imageSource = source; }
    const ImageSource &imageSource() const { return m_imageSource; }
    /// The folder of the picture's file; empty for pictures not read from a file.
    void setLocalFolder(const QString &folder) { m_localFolder = folder; }
    QString localFolder() const { return m_localFolder; }

    /// The bytes a reference stands for: Unrecognized for a "data" reference without
    /// "base64,", Missing when the cache or the folder has no such file, Refused for any
    /// reference the picture may not follow.
    Status read(const QString &reference, QByteArray *bytes) const;

private:
    Status readLocalFile(const QString &name, QByteArray *bytes) const;

    ImageSource m_imageSource;
    QString m_localFolder;
};

} // namespace vsvg
