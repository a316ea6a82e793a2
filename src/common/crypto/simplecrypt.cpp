// Copyright (c) Vistrel developers
#include "crypto/simplecrypt.h"

#include "crypto/logging.h"
#include "wire/compression.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

// Turns bytes into a version byte, a flags byte and a chained XOR block, and back. The block holds
// a random byte, then a checksum or hash if the mode asks for one, then the payload, compressed or
// not. Encrypting follows the object's modes and records them in the flags; decrypting follows the
// flags alone, so the modes of the two sides need not match. The string methods only convert
// around `encryptBytes` and `decryptBytes`, which leave their outcome in `m_lastError`.
constexpr char formatVersion = 0x03;
constexpr char flagCompressed = 0x01;
constexpr char flagChecksum = 0x02;
constexpr char flagHash = 0x04;
constexpr int headerSize = 2;
constexpr int checksumSize = 2;
constexpr int sha1Size = 20;
constexpr int keyByteCount = 8;
constexpr int compressionLevel = 9;
// Ciphered texts are short; a compressed one claiming more is damaged or hostile.
constexpr qint64 maxPlaintextSize = 16 * 1024 * 1024;

quint8 systemRandomByte()
{
    return quint8(QRandomGenerator::global()->generate());
}

// Shared by all SimpleCrypt objects, so replacing the source affects each later encryption in the
// process.
SimpleCrypt::RandomByteSource s_randomByte = &systemRandomByte;

quint16 checksumOf(const QByteArray &bytes)
{
    return qChecksum(bytes.constData(), uint(bytes.size()));
}

} // namespace

SimpleCrypt::SimpleCrypt(quint64 key)
{
    assignKey(key);
}

void SimpleCrypt::assignKey(quint64 key)
{
    m_key = key;
    m_keyBytes.resize(keyByteCount);
    // Takes the lowest byte first: key 0x0102 gives the bytes 02, 01 and then six zeros, on any
    // machine.
    for (int i = 0; i < keyByteCount; ++i)
        m_keyBytes[i] = char(key >> (8 * i));
}

void SimpleCrypt::setRandomByteSource(RandomByteSource source)
{
    s_randomByte = source ? source : &systemRandomByte;
}

QByteArray SimpleCrypt::encryptBytes(const QByteArray &plaintext)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcCrypto) << "No key set.";
        m_lastError = Error::CipherNoKey;
        return {};
    }

    char flags = 0;
    QByteArray payload = plaintext;
    if (m_compressionMode == CompressionMode::CompressAlways) {
        payload = qCompress(payload, compressionLevel);
        flags |= flagCompressed;
    } else if (m_compressionMode == CompressionMode::CompressWhenSmaller) {
        const QByteArray compressed = qCompress(payload, compressionLevel);
        // Short texts often grow, since qCompress adds its own header; the flag is set only when
        // the compressed form is really used.
        if (compressed.size() < payload.size()) {
            payload = compressed;
            flags |= flagCompressed;
        }
    }

    QByteArray block;
    block.reserve(1 + sha1Size + payload.size());
    // The chaining carries this byte into everything after it, so the same text encrypts
    // differently from one call to the next.
    block.append(char(s_randomByte()));
    if (m_integrityMode == IntegrityProtectionMode::IntegrityChecksum) {
        flags |= flagChecksum;
        char field[checksumSize];
        // Taken over the payload as stored, after compression, so decrypting can check it before
        // it uncompresses. The fixed byte order makes it readable on any machine.
        qToBigEndian<quint16>(checksumOf(payload), field);
        block.append(field, checksumSize);
    } else if (m_integrityMode == IntegrityProtectionMode::IntegritySha1) {
        flags |= flagHash;
        block.append(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
    }
    block.append(payload);

    char previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        // Each byte is mixed with the encrypted byte before it and a key byte. With key bytes 01,
        // 02 the input 10, 20 (hex) gives 10^00^01 = 11, then 20^11^02 = 33.
        block[i] = char(block.at(i) ^ previous ^ m_keyBytes.at(i % keyByteCount));
        previous = block.at(i);
    }

    m_lastError = Error::CipherOk;
    // Even an empty plaintext gives at least three bytes here, so an empty result means that no
    // key was set.
    return QByteArray(1, formatVersion) + QByteArray(1, flags) + block;
}

QByteArray SimpleCrypt::encryptToBytes(const QString &plaintext)
{
    return encryptBytes(plaintext.toUtf8());
}

QString SimpleCrypt::encryptToString(const QString &plaintext)
{
    return QString::fromLatin1(encryptBytes(plaintext.toUtf8()).toBase64());
}

QString SimpleCrypt::encryptBytesToString(const QByteArray &plaintext)
{
    return QString::fromLatin1(encryptBytes(plaintext).toBase64());
}

QByteArray SimpleCrypt::decryptBytes(const QByteArray &cyphertext)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcCrypto) << "No key set.";
        m_lastError = Error::CipherNoKey;
        return {};
    }
    if (cyphertext.isEmpty())
        return {};
    if (cyphertext.at(0) != formatVersion) {
        qCWarning(lcCrypto) << "Invalid version or not a cyphertext.";
        m_lastError = Error::CipherBadVersion;
        return {};
    }

    // A lone version byte counts as having no flags, and mid() then gives an empty block.
    const char flags = cyphertext.size() > 1 ? cyphertext.at(1) : char(0);
    QByteArray block = cyphertext.mid(headerSize);
    char previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        // The chain runs over the encrypted bytes, so this one is kept before it is overwritten in
        // place: 33^11^02 gives 20 again.
        const char received = block.at(i);
        block[i] = char(received ^ previous ^ m_keyBytes.at(i % keyByteCount));
        previous = received;
    }
    block.remove(0, 1); // the random byte

    if (flags & flagChecksum) {
        if (block.size() < checksumSize) {
            m_lastError = Error::CipherIntegrityFailed;
            return {};
        }
        // The stored checksum must be cut off before the new one is computed, as it does not cover
        // itself.
        const quint16 stored = qFromBigEndian<quint16>(block.constData());
        block.remove(0, checksumSize);
        if (stored != checksumOf(block)) {
            m_lastError = Error::CipherIntegrityFailed;
            return {};
        }
    } else if (flags & flagHash) {
        if (block.size() < sha1Size) {
            m_lastError = Error::CipherIntegrityFailed;
            return {};
        }
        const QByteArray stored = block.left(sha1Size);
        block.remove(0, sha1Size);
        if (stored != QCryptographicHash::hash(block, QCryptographicHash::Sha1)) {
            m_lastError = Error::CipherIntegrityFailed;
            return {};
        }
    }

    // This comes after the integrity check, which covers the compressed bytes.
    if (flags & flagCompressed)
        block = wire::boundedUncompress(block, maxPlaintextSize);
    m_lastError = Error::CipherOk;
    return block;
}

QByteArray SimpleCrypt::decryptToBytes(const QString &cyphertext)
{
    // fromBase64 skips characters outside its alphabet, so line breaks in the text do not matter.
    return decryptBytes(QByteArray::fromBase64(cyphertext.toLatin1()));
}

QString SimpleCrypt::decryptToString(const QString &cyphertext)
{
    return QString::fromUtf8(decryptToBytes(cyphertext));
}

QString SimpleCrypt::decryptBytesToString(const QByteArray &cyphertext)
{
    return QString::fromUtf8(decryptBytes(cyphertext));
}

QString SimpleCrypt::hashToHex(const QString &text) const
{
    // Hashes the Latin-1 bytes, not the UTF-8 that the encrypting methods use, and gives 96
    // upper-case digits; a change of encoding would change the hash of accented texts.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha384).toHex().toUpper());
}
