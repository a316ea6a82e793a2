// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QIODevice;
class QuaZip;

namespace konfex {

/// Packs a template directory into the zip archive the server takes as a template upload:
/// one deflated entry per regular file below the directory, named by its path relative to it
/// with "/" between the levels, subdirectories before files and both in name order without
/// regard to case; the archive comment is the template name. Hidden entries are left out, and
/// linked directories are not followed (a link loop would never end).
class TemplateArchive
{
public:
    /// Writes the archive at archivePath, replacing a file there. False with *error set when a
    /// file could not be read whole or the archive could not be written; a partial archive is
    /// removed.
    static bool write(const QString &directory, const QString &archivePath,
                      const QString &templateName, QString *error);
    /// Adds every file below directory, named relative to root.
    static bool addDirectoryToZip(QuaZip *zip, const QString &directory, const QString &root,
                                  QString *error);
    /// Adds the file at path as the entry entryName, with the file's time stamp.
    static bool addFileToZip(QuaZip *zip, const QString &path, const QString &entryName,
                             QString *error);
    /// Copies source into the entry that is open for writing; a read or write error ends the
    /// copy with false, so an entry is never cut short silently.
    static bool copyIntoEntry(QIODevice &source, QIODevice &entry, QString *error);
};

} // namespace konfex
