// Copyright (c) Vistrel developers
#include "crypto/cipherkeys.h"

#include "crypto/logging.h"

#include <QSettings>

#include <array>

namespace {

// Keeps the current key of each role in one table for the whole process, which starts as a copy of
// the built-in keys. Overrides and `setKey` change only that copy, so the built-in keys remain for
// a reset. A cipher takes its key when it is made, so one handed out earlier keeps the old key.
constexpr int roleCount = 3;

constexpr std::array<quint64, roleCount> builtInKeys = {
    0x3c94d2,   // Settings: ini passwords, user records
    0x71f4b08e, // Credentials: log-on name and password
    0x9e27,     // UserAdministration: user-administration payloads
};

const std::array<const char *, roleCount> settingNames = {
    "Cipher/SettingsKey",
    "Cipher/CredentialsKey",
    "Cipher/UserAdministrationKey",
};

std::array<quint64, roleCount> s_keys = builtInKeys;

int indexOf(CipherRole role)
{
    // The role's number indexes the arrays, so their entries must stand in the order of the enum.
    return int(role);
}

} // namespace

quint64 CipherKeys::key(CipherRole role)
{
    return s_keys.at(indexOf(role));
}

quint64 CipherKeys::builtInKey(CipherRole role)
{
    return builtInKeys.at(indexOf(role));
}

SimpleCrypt CipherKeys::cipher(CipherRole role)
{
    return SimpleCrypt(key(role));
}

void CipherKeys::loadOverrides(const QSettings &settings)
{
    for (int i = 0; i < roleCount; ++i) {
        const QString name = QString::fromLatin1(settingNames.at(i));
        if (!settings.contains(name))
            continue;
        bool ok = false;
        // Base 0 lets the prefix decide: "0x1f" and "31" both give 31, while "010" is octal and
        // gives 8.
        const quint64 value = settings.value(name).toString().trimmed().toULongLong(&ok, 0);
        if (ok)
            s_keys.at(i) = value;
        else
            qCWarning(lcCrypto) << "ignoring unreadable cipher key setting" << name;
    }
}

void CipherKeys::setKey(CipherRole role, quint64 key)
{
    s_keys.at(indexOf(role)) = key;
}

void CipherKeys::resetToBuiltIn()
{
    s_keys = builtInKeys;
}
