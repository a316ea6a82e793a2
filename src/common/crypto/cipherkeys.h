// Copyright (c) Vistrel developers
#pragma once
#include "crypto/simplecrypt.h"

class QSettings;

/// What a cipher key is used for; each role has its own fixed key that the server shares.
enum class CipherRole { Settings, Credentials, UserAdministration };

/// The one place that knows the cipher keys. The built-in values are what the server expects;
/// an installation may override them in its settings ("Cipher/SettingsKey" and so on, as
/// hexadecimal text), which is why nothing else may hard-code a key.
class CipherKeys
{
public:
    static quint64 key(CipherRole role);
    static quint64 builtInKey(CipherRole role);
    /// A cipher under the role's key with the default policies.
    static SimpleCrypt cipher(CipherRole role);

    /// Reads overrides from the settings; absent or unreadable values keep the built-in key.
    static void loadOverrides(const QSettings &settings);
    static void setKey(CipherRole role, quint64 key);
    static void resetToBuiltIn();
};
