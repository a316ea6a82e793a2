// Copyright (c) Vistrel developers
#include "wire/compression.h"

#include <QTest>

using wire::boundedUncompress;

// Tests unpacking with a size limit, and the payload functions that pack or unpack depending on a
// compression value. Good data must survive the way through qCompress and back. Data that is too
// large, damaged or cut short must give an empty result, a false ok and a warning.
class tst_Compression : public QObject
{
    Q_OBJECT
private slots:
    void unpacksWhatQCompressPacks_data();
    void unpacksWhatQCompressPacks();
    void refusesOversizedOrDamagedInput_data();
    void refusesOversizedOrDamagedInput();
    void unpacksPayloadsOnlyWhenFlagged();
    void packsPayloadsOnlyWhenFlagged();
};

void tst_Compression::unpacksWhatQCompressPacks_data()
{
    QTest::addColumn<QByteArray>("plain");
    // An empty result is also what a refusal gives; only ok tells the two apart.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("LOK1|Gemaal Noord;LOK2|Gemaal Zuid");
    QTest::newRow("larger than one chunk") << QByteArray(300000, 'x');
}

void tst_Compression::unpacksWhatQCompressPacks()
{
    QFETCH(QByteArray, plain);
    // Starts as the opposite of what is expected, so the call has to set it.
    bool ok = false;
    QCOMPARE(boundedUncompress(qCompress(plain), wire::defaultUncompressLimit, &ok), plain);
    QVERIFY(ok);
}

void tst_Compression::refusesOversizedOrDamagedInput_data()
{
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<qint64>("limit");

    // The first four bytes of qCompress output hold the unpacked size, highest byte first. A claim
    // of 8 passes the limit of 1000, so only the unpacking itself can reveal the 5000 bytes.
    QByteArray lyingSize = qCompress(QByteArray(5000, 'y'));
    lyingSize[0] = 0; // claims 8 bytes; the stream holds more
    lyingSize[1] = 0;
    lyingSize[2] = 0;
    lyingSize[3] = 8;
    QByteArray damaged = qCompress(QByteArray("abcdefabcdef"));
    // A zlib stream ends in a four-byte checksum; this changes one of its bytes, so the text
    // unpacks but the check fails.
    damaged[damaged.size() - 3] = char(damaged.at(damaged.size() - 3) ^ 0x55);

    QTest::newRow("claims too much") << qCompress(QByteArray(2000, 'z')) << qint64(1000);
    QTest::newRow("holds more than it claims") << lyingSize << qint64(1000);
    QTest::newRow("damaged stream") << damaged << wire::defaultUncompressLimit;
    // Four bytes of size and only four of the stream.
    QTest::newRow("truncated") << qCompress(QByteArray(500, 'q')).left(8)
                               << wire::defaultUncompressLimit;
    QTest::newRow("too short") << QByteArray("ab") << wire::defaultUncompressLimit;
}

void tst_Compression::refusesOversizedOrDamagedInput()
{
    QFETCH(QByteArray, packed);
    QFETCH(qint64, limit);
    bool ok = true;
    // The pattern fits any warning that is not empty. QTest fails the row if none comes, so each
    // refusal has to be reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QVERIFY(boundedUncompress(packed, limit, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_Compression::unpacksPayloadsOnlyWhenFlagged()
{
    const QByteArray plain("1|Gemaal;2|Stuw");
    QCOMPARE(wire::unpackPayload(0, plain), plain);
    // Any value but 0 means packed, also a negative one.
    QCOMPARE(wire::unpackPayload(-1, qCompress(plain)), plain);
    QCOMPARE(wire::unpackPayload(9, qCompress(plain, 9)), plain);
}

void tst_Compression::packsPayloadsOnlyWhenFlagged()
{
    const QByteArray plain("1|Gemaal;2|Stuw");
    QCOMPARE(wire::packPayload(0, plain), plain);
    QCOMPARE(wire::packPayload(-1, plain), qCompress(plain));
    // A level above 9 is packed as 9.
    QCOMPARE(wire::packPayload(42, plain), qCompress(plain, 9));
    QCOMPARE(wire::unpackPayload(6, wire::packPayload(6, plain)), plain);
}

QTEST_GUILESS_MAIN(tst_Compression)
#include "tst_compression.moc"
