// Copyright (c) Vistrel developers
#include "shell/templatearchive.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>

#include <zlib.h>

namespace konfex {

namespace {
// Packing runs from write through addDirectoryToZip, which walks the folders recursively, to
// addFileToZip for each file and copyIntoEntry for its bytes. The first failure stops the whole
// walk: each level returns false and passes the error text up, and write puts its own words in
// front. The error pointer may be null throughout, in which case only the result tells of the
// failure.
constexpr qint64 templateCopyBlock = 64 * 1024;

// The helper names the "Konfex" context itself, so these texts are looked up among the main
// window's translations.
QString archiveText(const char *text)
{
    return QCoreApplication::translate("Konfex", text);
}
} // namespace

bool TemplateArchive::copyIntoEntry(QIODevice &source, QIODevice &entry, QString *error)
{
    QByteArray block;
    for (;;) {
        // Reading in blocks keeps memory use small for large files. A file of 150000 bytes goes
        // over as 65536, 65536 and 18928 bytes, and the next, empty read ends the loop.
        block = source.read(templateCopyBlock);
        if (block.isEmpty()) {
            // An empty read is the end only when the device says so; else it failed.
            if (source.atEnd() || source.isSequential())
                return true;
            if (error)
                *error = source.errorString();
            return false;
        }
        // A short write counts as a failure just like -1, since the rest of the block would be
        // missing from the entry.
        if (entry.write(block) != block.size()) {
            if (error)
                *error = entry.errorString();
            return false;
        }
    }
}

bool TemplateArchive::addFileToZip(QuaZip *zip, const QString &path, const QString &entryName,
                                   QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = archiveText("Can't read %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QuaZipFile entry(zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, path), nullptr, 0, Z_DEFLATED,
                    Z_DEFAULT_COMPRESSION)) {
        if (error)
            *error = archiveText("Can't add %1 to the archive (error %2)")
                         .arg(entryName)
                         .arg(entry.getZipError());
        return false;
    }
    QString copyError;
    const bool copied = copyIntoEntry(file, entry, &copyError);
    // Closing flushes the remaining compressed data and can fail itself, so the zip error is
    // checked only afterwards, even when the copy went well.
    entry.close();
    if (!copied || entry.getZipError() != ZIP_OK) {
        // A failed copy reports the device's text; if only the closing failed, the zip error
        // number takes its place.
        if (error)
            *error = archiveText("Can't read %1: %2")
                         .arg(QDir::toNativeSeparators(path),
                              copied ? QString::number(entry.getZipError()) : copyError);
        return false;
    }
    return true;
}

// The root is passed unchanged through the recursion while directory descends, so names stay
// relative to the top: with root /t, the file /t/a/b.txt becomes the entry a/b.txt. A directory
// that does not exist adds nothing and counts as success.
bool TemplateArchive::addDirectoryToZip(QuaZip *zip, const QString &directory, const QString &root,
                                        QString *error)
{
    const QDir dir(directory);
    if (!dir.exists())
        return true;
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const QFileInfoList subdirectories =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, order);
    for (const QFileInfo &subdirectory : subdirectories) {
        if (!addDirectoryToZip(zip, subdirectory.absoluteFilePath(), root, error))
            return false;
    }
    const QDir rootDir(root);
    // The archive may lie inside the directory (a template folder above the temporary one):
    // copying it into itself would never end.
    const QString archive = QFileInfo(zip->getZipName()).absoluteFilePath();
    const QFileInfoList files = dir.entryInfoList(QDir::Files, order);
    for (const QFileInfo &file : files) {
        if (!file.isFile() || file.absoluteFilePath() == archive)
            continue;
        const QString entryName = rootDir.relativeFilePath(file.absoluteFilePath());
        if (!addFileToZip(zip, file.absoluteFilePath(), entryName, error))
            return false;
    }
    return true;
}

bool TemplateArchive::write(const QString &directory, const QString &archivePath,
                            const QString &templateName, QString *error)
{
    // An old archive that cannot be removed ends the call before anything is packed.
    if (QFile::exists(archivePath) && !QFile::remove(archivePath)) {
        if (error)
            *error =
                archiveText("Error creating zipfile: ") + QDir::toNativeSeparators(archivePath);
        return false;
    }
    bool written = false;
    {
        // The block ends the life of the QuaZip before the removal below. After a failed add it is
        // still open, and its destructor closes it; Windows would refuse to delete a file that is
        // still open.
        QuaZip zip(archivePath);
        if (!zip.open(QuaZip::mdCreate)) {
            if (error)
                *error =
                    archiveText("Error creating zipfile: ") + QDir::toNativeSeparators(archivePath);
            return false;
        }
        zip.setComment(templateName);
        QString addError;
        if (!addDirectoryToZip(&zip, QDir(directory).absolutePath(), QDir(directory).absolutePath(),
                               &addError)) {
            if (error)
                *error = archiveText("Error zipping files: ") + addError;
        } else {
            // Closing writes the zip's central directory, without which the archive is unreadable,
            // so success is decided only after it.
            zip.close();
            written = zip.getZipError() == ZIP_OK;
            if (!written && error)
                *error = archiveText("Zipfile corrupt: ") + QDir::toNativeSeparators(archivePath);
        }
    }
    if (!written)
        QFile::remove(archivePath);
    return written;
}

} // namespace konfex
