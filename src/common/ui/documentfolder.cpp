// Copyright (c) Vistrel developers
#include "ui/documentfolder.h"

#include "core/safefilename.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>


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
    return safeBaseName(name);
}

QString DocumentFolder::filePath(const QString &name) const
{
    const QString base = safeFileName(name);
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

    if (problem.isEmpty()) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
            return path;
        problem = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    if (errorMessage)
        *errorMessage = problem;
    return {};
}
