// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

/// A folder that receives files whose names come from the server or from a web page. A file
/// is written only inside the folder, under its base name, and replaces an older file of that
/// name as a whole (never half written).
class DocumentFolder
{
    Q_DECLARE_TR_FUNCTIONS(DocumentFolder)
public:
    explicit DocumentFolder(const QString &path);
    /// The folder `name` below the user's cache location of the program.
    static DocumentFolder inCache(const QString &name);

    const QString &path() const { return m_path; }

    /// The part after the last "/" or "\"; empty for a name that leaves nothing or a hidden
    /// file's name (one that starts with "."), which is refused.
    static QString safeFileName(const QString &name);
    /// Where a file of that name lives in the folder; empty for a refused name.
    QString filePath(const QString &name) const;
    /// Writes `data` under the base name of `name`, creating the folder when it is missing.
    /// Returns the path written; empty with a message for the operator when the name is
    /// refused, the target is a symbolic link or the file cannot be written.
    QString save(const QString &name, const QByteArray &data, QString *errorMessage) const;

private:
    QString m_path;
};
