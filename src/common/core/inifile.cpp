// Copyright (c) Vistrel developers
#include "core/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Reads and writes settings through QSettings, with an index beside it that leads from a
// lower-case key to the spellings stored. Reads ask the index for the stored spelling first, while
// `setValue` reduces the spellings of its key to one. The constructor builds the index, and after
// that only `setValue` changes it. A file that is to hold secrets goes through `restrictToOwner`
// before the first `setValue`, and `save` then reports whether the changes reached the disk.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString tr(const char *text)
{
    return QCoreApplication::translate("IniFile", text);
}
} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
    , m_settings(path, QSettings::IniFormat)
{
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys)
        m_spellings[key.toLower()].append(key);
}

QString IniFile::storedKey(const QString &key) const
{
    const QStringList spellings = m_spellings.value(key.toLower());
    if (spellings.contains(key))
        return key;
    // An unknown key has an empty list, so this gives an empty string, which `value` and
    // `contains` take as "not there".
    return spellings.value(0);
}

QVariant IniFile::value(const QString &key, const QVariant &defaultValue) const
{
    const QString stored = storedKey(key);
    return stored.isEmpty() ? defaultValue : m_settings.value(stored, defaultValue);
}

QString IniFile::text(const QString &key, const QString &defaultValue) const
{
    const QVariant stored = value(key, defaultValue);
    // An unquoted a,b arrives as the list "a" and "b", for which QVariant's toString would give an
    // empty string.
    if (stored.userType() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

bool IniFile::isLink() const
{
    return QFileInfo(m_path).isSymLink();
}

QString IniFile::linkRefusal() const
{
    return tr("Cannot write the settings file %1: it is a symbolic link.")
        .arg(QDir::toNativeSeparators(m_path));
}

void IniFile::setValue(const QString &key, const QVariant &value)
{
    // QSettings writes through a link to wherever it points, also when it is destroyed: no
    // change is taken that it could write there; `save` says why.
    if (isLink())
        return;
    QStringList &spellings = m_spellings[key.toLower()];
    // Setting "Map/Zoom" when the file holds "MAP/Zoom" removes the latter, or its old value would
    // stay beside the new one. The list is replaced only after the loop that walks it.
    for (const QString &other : qAsConst(spellings)) {
        if (other != key)
            m_settings.remove(other);
    }
    spellings = QStringList{key};
    m_settings.setValue(key, value);
}

bool IniFile::restrictToOwner(QString *errorMessage)
{
    if (isLink()) {
        if (errorMessage)
            *errorMessage = linkRefusal();
        return false;
    }
    QFile file(m_path);
    // Created empty first, so that no moment passes in which others could read what follows.
    if (!file.exists() && !file.open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = tr("Cannot create the settings file %1: %2")
                                .arg(QDir::toNativeSeparators(m_path), file.errorString());
        return false;
    }
    file.close();
    if (!file.setPermissions(ownerOnly)) {
        if (errorMessage)
            *errorMessage = tr("Cannot protect the settings file %1: %2")
                                .arg(QDir::toNativeSeparators(m_path), file.errorString());
        return false;
    }
    return true;
}

bool IniFile::save(QString *errorMessage)
{
    if (isLink()) {
        if (errorMessage)
            *errorMessage = linkRefusal();
        return false;
    }
    // QSettings otherwise writes at a time of its own choosing; the status tells of a failure only
    // after the sync.
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError)
        return true;
    if (errorMessage)
        *errorMessage =
            tr("Cannot write the settings file %1.").arg(QDir::toNativeSeparators(m_path));
    return false;
}
