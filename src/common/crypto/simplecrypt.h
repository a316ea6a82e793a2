// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

/// The system's symmetric cipher for short texts: credentials, ini passwords, user records and
/// user-administration payloads. Its byte layout is shared with the server and with stored ini
/// files, so it is kept bit for bit. It is obfuscation with a fixed key, not secrecy.
class SimpleCrypt
{
public:
    enum class CompressionMode { CompressWhenSmaller, CompressAlways, CompressNever };
    enum class IntegrityProtectionMode { IntegrityNone, IntegrityChecksum, IntegritySha1 };
    enum class Error { CipherOk, CipherNoKey, CipherBadVersion, CipherIntegrityFailed };

    /// Keyless: serves only hashToHex(); every cipher operation fails with CipherNoKey.
    SimpleCrypt() = default;
    explicit SimpleCrypt(quint64 key);

    void assignKey(quint64 key);
    quint64 key() const { return m_key; }

    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    CompressionMode compressionMode() const { return m_compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { m_integrityMode = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return m_integrityMode; }
    Error lastError() const { return m_lastError; }

    QByteArray encryptBytes(const QByteArray &plaintext);
    QByteArray encryptToBytes(const QString &plaintext);
    QString encryptToString(const QString &plaintext);
    QString encryptBytesToString(const QByteArray &plaintext);

    /// Every decrypt gives an empty result when the input does not decipher.
    QByteArray decryptBytes(const QByteArray &cyphertext);
    QByteArray decryptToBytes(const QString &cyphertext);
    QString decryptToString(const QString &cyphertext);
    QString decryptBytesToString(const QByteArray &cyphertext);

    /// SHA-384 of the text's Latin-1 bytes as 96 upper-case hex digits; needs no key.
    QString hashToHex(const QString &text) const;

    /// Source of the random byte that opens every enciphered block; tests fix it.
    using RandomByteSource = quint8 (*)();
    static void setRandomByteSource(RandomByteSource source);

private:
    quint64 m_key = 0;
    QByteArray m_keyBytes;
    CompressionMode m_compressionMode = CompressionMode::CompressWhenSmaller;
    IntegrityProtectionMode m_integrityMode = IntegrityProtectionMode::IntegrityChecksum;
    Error m_lastError = Error::CipherOk;
};
