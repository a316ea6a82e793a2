// Copyright (c) Vistrel developers
#include "ui/documentfolder.h"

#include "core/filesave.h"
#include "core/safefilename.h"

#include <QDir>
#include <QStandardPaths>


// Turns a name from outside into a path directly inside one folder and writes data there. save()
// asks filePath(), which asks safeFileName(), so a refused name becomes an empty string at the
// first step and travels up as one. Building the object touches no disk; the folder is made when
// save() runs.
DocumentFolder::DocumentFolder(const QString &path)
    : m_path(path)
{}

DocumentFolder DocumentFolder::inCache(const QString &name)
{
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    return DocumentFolder(cache.filePath(name));
}

QString DocumentFolder::safeFileName(const QString &name)
{
    const QString base = safeBaseName(name);
    // A hidden file is never a document: it could be a shell's or a program's settings.
    if (base.startsWith(QLatin1Char('.')))
        return {};
    return base;
}

QString DocumentFolder::filePath(const QString &name) const
{
    const QString base = safeFileName(name);
    // Without this test an empty name would give the folder's own path, which callers would take
    // for a file.
    return base.isEmpty() ? QString() : QDir(m_path).filePath(base);
}

QString DocumentFolder::save(const QString &name, const QByteArray &data,
                             QString *errorMessage) const
{
    const QString path = filePath(name);
    QString problem;
    if (path.isEmpty())
        problem = tr("The file name \"%1\" names no file.").arg(name);
    else if (!QDir().mkpath(m_path))
        problem = tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(m_path));

    if (problem.isEmpty() && filesave::write(path, data, filesave::Access::Shared, &problem))
        return path;
    if (errorMessage)
        *errorMessage = problem;
    return {};
}
