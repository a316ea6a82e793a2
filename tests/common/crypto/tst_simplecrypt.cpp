// Copyright (c) Vistrel developers
#include "crypto/simplecrypt.h"

#include <QTest>

namespace {
// Checks SimpleCrypt against fixed cyphertexts, by round trips, and with input it has to refuse. A
// random byte goes into each enciphering, so tests that need repeatable bytes set s_fixedByte and
// install fixedRandomByte as the source. That source is static state: cleanup takes it out after
// each test, and a test that relies on it has to install it again. Many tests decipher with a
// newly made cipher, so nothing but the key and the bytes can carry over.
quint8 s_fixedByte = 0;
quint8 fixedRandomByte()
{
    return s_fixedByte;
}
} // namespace

class tst_SimpleCrypt : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SimpleCrypt::setRandomByteSource(nullptr); }

    void enciphersBitForBit_data();
    void enciphersBitForBit();
    void emptyPlaintextIsFiveBytes();
    void roundTrips_data();
    void roundTrips();
    void compressesOnlyWhenSmaller();
    void refusesWhatDoesNotDecipher_data();
    void refusesWhatDoesNotDecipher();
    void versionByteAloneIsEmptyAndOk();
    void bothIntegrityFlagsTestTheChecksumOnly();
    void keylessCipherFails();
    void zeroKeyStillScrambles();
    void randomByteMakesEncipheringsDiffer();
    void hashesWithSha384_data();
    void hashesWithSha384();
};

// Each row fixes the key, the random byte, the text and the integrity mode, which together decide
// the cyphertext down to the last bit. A change in any of these results means that text enciphered
// earlier can no longer be read.
void tst_SimpleCrypt::enciphersBitForBit_data()
{
    QTest::addColumn<quint64>("key");
    QTest::addColumn<int>("randomByte");
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<bool>("sha1");
    QTest::addColumn<QString>("cyphertext");

    // Worked out by hand from the format: 0x03, flags, then P[i] ^ E[i-1] ^ keyByte[i % 8].
    QTest::newRow("checksum") << quint64(0x3c94d2) << 0x5a << QStringLiteral("abc") << false
                              << QStringLiteral("AwKIgpv6mPs=");
    // The last letter takes two bytes in UTF-8, so this row fails if the text is converted in
    // another encoding.
    QTest::newRow("utf-8 text") << quint64(0x71f4b08e) << 0xa7 << QStringLiteral("gebruiker \u00f6")
                                << false << QStringLiteral("AwIpdElfOlgqX7hj8vHREqQ=");
    // The 20 bytes of a SHA-1 digest take the place of the two-byte checksum.
    QTest::newRow("sha-1") << quint64(0x3c94d2) << 0x00 << QStringLiteral("secret") << true
                           << QStringLiteral("AwTSo3aMlzQq5y9TIFWfNXI91SckIdWmw6AA8bk=");
    QTest::newRow("empty") << quint64(0x9e27) << 0x11 << QString() << false
                           << QStringLiteral("AwI2qKg=");
}

void tst_SimpleCrypt::enciphersBitForBit()
{
    QFETCH(quint64, key);
    QFETCH(int, randomByte);
    QFETCH(QString, plaintext);
    QFETCH(bool, sha1);
    QFETCH(QString, cyphertext);

    s_fixedByte = quint8(randomByte);
    SimpleCrypt::setRandomByteSource(&fixedRandomByte);
    SimpleCrypt cipher(key);
    if (sha1)
        cipher.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode::IntegritySha1);
    QCOMPARE(cipher.encryptToString(plaintext), cyphertext);
    QCOMPARE(cipher.lastError(), SimpleCrypt::Error::CipherOk);
    // This cipher is given no integrity mode, even for the SHA-1 row: deciphering has to find it
    // in the flags byte.
    QCOMPARE(SimpleCrypt(key).decryptToString(cyphertext), plaintext);
}

void tst_SimpleCrypt::emptyPlaintextIsFiveBytes()
{
    SimpleCrypt cipher(0x3c94d2);
    const QByteArray bytes = cipher.encryptBytes(QByteArray());
    // Version, flags, random byte and a checksum of two bytes: 1 + 1 + 1 + 2 = 5.
    QCOMPARE(bytes.size(), 5);
    QCOMPARE(bytes.at(0), char(0x03));
    QCOMPARE(bytes.at(1), char(0x02));
    // Base64 writes three bytes as four characters and pads the rest, so five bytes become eight
    // characters.
    QCOMPARE(cipher.encryptToString(QString()).size(), 8);
}

void tst_SimpleCrypt::roundTrips_data()
{
    QTest::addColumn<QString>("plaintext");
    // Cast to IntegrityProtectionMode in roundTrips, so renumbering that enum changes what the
    // rows cover.
    QTest::addColumn<int>("integrity");
    QTest::newRow("plain") << QStringLiteral("operator") << 1;
    // The last character lies outside the basic plane: two UTF-16 units in the QString and four
    // bytes in UTF-8.
    QTest::newRow("beyond latin-1") << QStringLiteral("\u20ac \u6c34 \U0001F4A7") << 1;
    QTest::newRow("separators") << QStringLiteral("a;b|c") << 2;
    QTest::newRow("no integrity") << QStringLiteral("gemaal") << 0;
    // 12 characters 200 times over, 2400 in all, and repetitive enough to gain from compression.
    QTest::newRow("long") << QStringLiteral("pompstation ").repeated(200) << 1;
}

void tst_SimpleCrypt::roundTrips()
{
    QFETCH(QString, plaintext);
    QFETCH(int, integrity);
    SimpleCrypt cipher(0x9e27);
    cipher.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode(integrity));
    const QString text = cipher.encryptToString(plaintext);
    QCOMPARE(SimpleCrypt(0x9e27).decryptToString(text), plaintext);
    const QByteArray bytes = cipher.encryptToBytes(plaintext);
    QCOMPARE(SimpleCrypt(0x9e27).decryptBytesToString(bytes), plaintext);
}

void tst_SimpleCrypt::compressesOnlyWhenSmaller()
{
    const QByteArray repetitive = QByteArray("station;").repeated(100);
    SimpleCrypt cipher(1);
    // Bit 0x01 of the flags byte marks compressed content. These 800 repetitive bytes shrink,
    // while the zlib framing alone would make the two bytes below longer.
    QVERIFY(cipher.encryptBytes(repetitive).at(1) & 0x01);
    QVERIFY(!(cipher.encryptBytes("ab").at(1) & 0x01));

    cipher.setCompressionMode(SimpleCrypt::CompressionMode::CompressNever);
    QVERIFY(!(cipher.encryptBytes(repetitive).at(1) & 0x01));
    cipher.setCompressionMode(SimpleCrypt::CompressionMode::CompressAlways);
    const QByteArray always = cipher.encryptBytes("ab");
    QVERIFY(always.at(1) & 0x01);
    // Deciphering follows the flag, not the compression mode of the cipher, so a newly made cipher
    // can read it.
    QCOMPARE(SimpleCrypt(1).decryptBytes(always), QByteArray("ab"));
}

// The bad inputs are derived from one good cyphertext, made with a fixed random byte so that each
// run tests the same bytes.
void tst_SimpleCrypt::refusesWhatDoesNotDecipher_data()
{
    QTest::addColumn<QByteArray>("cyphertext");
    QTest::addColumn<quint64>("key");
    QTest::addColumn<int>("error");

    s_fixedByte = 0x5a;
    SimpleCrypt::setRandomByteSource(&fixedRandomByte);
    const QByteArray good = SimpleCrypt(0x3c94d2).encryptBytes("wachtwoord");
    QByteArray flipped = good;
    // The chain runs forward only, so a flipped bit in the last byte damages just the last byte of
    // the content. The checksum has to notice even that.
    flipped[flipped.size() - 1] = char(flipped.at(flipped.size() - 1) ^ 0x01);
    QByteArray badVersion = good;
    badVersion[0] = 0x02;
    // The flags announce a SHA-1 digest, but ten bytes cannot hold the random byte and the 20
    // bytes of the digest.
    QByteArray shaTooShort = QByteArray::fromHex("0304") + QByteArray(10, 'x');

    using E = SimpleCrypt::Error;
    QTest::newRow("wrong key") << good << quint64(0x71f4b08e) << int(E::CipherIntegrityFailed);
    QTest::newRow("damaged") << flipped << quint64(0x3c94d2) << int(E::CipherIntegrityFailed);
    QTest::newRow("bad version") << badVersion << quint64(0x3c94d2) << int(E::CipherBadVersion);
    QTest::newRow("sha-1 field cut")
        << shaTooShort << quint64(0x3c94d2) << int(E::CipherIntegrityFailed);
    // After version and flags there is one byte, the random one, and nothing is left for the
    // checksum.
    QTest::newRow("checksum field cut")
        << QByteArray::fromHex("030200") << quint64(0x3c94d2) << int(E::CipherIntegrityFailed);
}

void tst_SimpleCrypt::refusesWhatDoesNotDecipher()
{
    QFETCH(QByteArray, cyphertext);
    QFETCH(quint64, key);
    QFETCH(int, error);
    SimpleCrypt cipher(key);
    QVERIFY(cipher.decryptBytes(cyphertext).isEmpty());
    // An empty result is also what an empty text deciphers to, so lastError is what tells a
    // failure from success.
    QCOMPARE(int(cipher.lastError()), error);
    QVERIFY(cipher.decryptToString(QString::fromLatin1(cyphertext.toBase64())).isEmpty());
}

void tst_SimpleCrypt::versionByteAloneIsEmptyAndOk()
{
    SimpleCrypt cipher(0x3c94d2);
    // There is not even a flags byte here. This counts as empty content, unlike the three bytes
    // 030200 above, which fail the integrity check.
    QVERIFY(cipher.decryptBytes(QByteArray(1, char(0x03))).isEmpty());
    QCOMPARE(cipher.lastError(), SimpleCrypt::Error::CipherOk);
}

void tst_SimpleCrypt::bothIntegrityFlagsTestTheChecksumOnly()
{
    QByteArray bytes = SimpleCrypt(0x3c94d2).encryptBytes("peil");
    bytes[1] = char(0x06); // the header is not chained, so only the flags change
    SimpleCrypt cipher(0x3c94d2);
    // Both 0x02 and 0x04 are set now. Behind the header stand 1 + 2 + 4 = 7 bytes, too few for a
    // SHA-1 digest, so getting the text back shows that the checksum flag goes first.
    QCOMPARE(cipher.decryptBytes(bytes), QByteArray("peil"));
}

void tst_SimpleCrypt::keylessCipherFails()
{
    SimpleCrypt cipher;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(cipher.encryptToString(QStringLiteral("x")).isEmpty());
    QCOMPARE(cipher.lastError(), SimpleCrypt::Error::CipherNoKey);
    // An expected message is used up by one warning, so the second call needs its own.
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(cipher.decryptToString(QStringLiteral("AwI2qKg=")).isEmpty());
}

void tst_SimpleCrypt::zeroKeyStillScrambles()
{
    SimpleCrypt cipher(0);
    const QByteArray bytes = cipher.encryptBytes("zzzzzzzz");
    // With a zero key, what remains is P[i] ^ E[i-1]. For a run of z, which is 0x7a, the bytes
    // then alternate between some x and x ^ 0x7a, so no two neighbours are equal.
    QVERIFY(!bytes.contains("zzzz"));
    QCOMPARE(cipher.decryptBytes(bytes), QByteArray("zzzzzzzz"));
}

void tst_SimpleCrypt::randomByteMakesEncipheringsDiffer()
{
    SimpleCrypt::setRandomByteSource(&fixedRandomByte);
    SimpleCrypt cipher(0x3c94d2);
    s_fixedByte = 1;
    const QByteArray first = cipher.encryptBytes("gemaal");
    s_fixedByte = 2;
    const QByteArray second = cipher.encryptBytes("gemaal");
    // Version and flags stay outside the chain and do not depend on the random byte.
    QCOMPARE(first.left(2), second.left(2));
    // The random bytes 1 and 2 differ by 1 ^ 2 = 3. Each byte is combined with the enciphered one
    // before it, so that difference of 3 carries through to the last byte.
    for (int i = 2; i < first.size(); ++i)
        QVERIFY2(first.at(i) != second.at(i), qPrintable(QString::number(i)));
}

void tst_SimpleCrypt::hashesWithSha384_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("abc") << QStringLiteral("abc")
                         << QStringLiteral("CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED163"
                                           "1A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7");
    QTest::newRow("empty") << QString()
                           << QStringLiteral("38B060A751AC96384CD9327EB1B1E36A21FDB71114BE0743"
                                             "4C0CC7BF63F6E1DA274EDEBFE76F65FBD51AD2F14898B95B");
}

void tst_SimpleCrypt::hashesWithSha384()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    // Hashing needs no key, so a cipher without one will do. The digest of 48 bytes is expected as
    // 96 upper-case hex digits, and an empty text has a digest too.
    QCOMPARE(SimpleCrypt().hashToHex(text), digest);
}

QTEST_GUILESS_MAIN(tst_SimpleCrypt)
#include "tst_simplecrypt.moc"
