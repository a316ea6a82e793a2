// Copyright (c) Vistrel developers
#include "core/filesave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace filesave {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("FileSave", text);
}
} // namespace

QString linkRefusal(const QString &path)
{
    if (!QFileInfo(path).isSymLink())
        return {};
    return tr("Cannot write %1: it is a symbolic link.").arg(QDir::toNativeSeparators(path));
}

bool write(const QString &path, const QByteArray &data, Access access, QString *errorMessage)
{
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile would write through the link to wherever it points.
    if (const QString refusal = linkRefusal(path); !refusal.isEmpty()) {
        if (errorMessage)
            *errorMessage = refusal;
        return false;
    }
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // The new file is restricted while it is still empty, so no reader ever sees the secret.
    if (written && access == Access::OwnerOnly)
        written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    written = written && file.write(data) == data.size() && file.commit();
    if (!written && errorMessage)
        *errorMessage = tr("Cannot write %1: %2").arg(shown, file.errorString());
    return written;
}

} // namespace filesave
