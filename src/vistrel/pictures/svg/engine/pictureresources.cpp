// Copyright (c) Vistrel developers
#include "pictures/svg/engine/pictureresources.h"

#include "core/safefilename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vsvg {

namespace {

// Turns a reference found in a picture into bytes, from one of three sources. read picks the
// source by prefix: inline base64 data, the picture cache through the image source, or the
// picture's own folder. Names for the folder pass a check on the text here, and readLocalFile then
// checks the resolved path again. The outcome is told by the status.
bool isPlainRelativeName(const QString &name)
{
    // No drive, scheme or absolute path, and no step out of the folder.
    if (name.isEmpty() || name.contains(QLatin1Char(':')) || QDir::isAbsolutePath(name) ||
        name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    QString steps = name;
    steps.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Whole steps are compared, so a\..\b.png is turned down while a..b.png passes.
    return !steps.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

} // namespace

PictureResources::Status PictureResources::read(const QString &reference, QByteArray *bytes) const
{
    // Cleared first, so a caller that reuses a buffer finds it empty after a failure.
    bytes->clear();
    if (reference.startsWith(QLatin1String("data"))) {
        static const QLatin1String base64Marker("base64,");
        const int marker = reference.lastIndexOf(base64Marker);
        if (marker < 0)
            return Status::Unrecognized;
        *bytes = QByteArray::fromBase64(reference.midRef(marker + base64Marker.size()).toLatin1());
        return Status::Read;
    }
    static const QLatin1String cachePrefix("cache:");
    if (reference.startsWith(cachePrefix)) {
        const QString name = safeBaseName(reference.mid(cachePrefix.size()));
        if (name.isEmpty())
            return Status::Refused;
        if (!m_imageSource)
            return Status::Missing;
        *bytes = m_imageSource(name);
        return bytes->isEmpty() ? Status::Missing : Status::Read;
    }
    if (m_localFolder.isEmpty() || !isPlainRelativeName(reference))
        return Status::Refused;
    return readLocalFile(reference, bytes);
}

PictureResources::Status PictureResources::readLocalFile(const QString &name,
                                                         QByteArray *bytes) const
{
    // The canonical path is empty when the folder does not exist, which the check below reports as
    // Missing.
    const QString folder = QFileInfo(m_localFolder).canonicalFilePath();
    const QFileInfo file(QDir(m_localFolder).filePath(name));
    if (!file.exists() || folder.isEmpty())
        return Status::Missing;
    // A link inside the folder may still point out of it.
    const QString path = file.canonicalFilePath();
    // The added slash keeps a sibling out: /pics2/a.png starts with /pics but not with /pics/.
    if (!path.startsWith(folder + QLatin1Char('/')))
        return Status::Refused;
    if (!file.isFile() || file.size() > maximumFileSize)
        return Status::Refused;
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly))
        return Status::Missing;
    *bytes = device.read(maximumFileSize);
    return Status::Read;
}

} // namespace vsvg
