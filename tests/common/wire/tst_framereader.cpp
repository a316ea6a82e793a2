// Copyright (c) Vistrel developers
#include "wire/bufferedframecutter.h"
#include "wire/framecutter.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QBuffer>
#include <QTest>

using wire::BufferedFrameCutter;
using wire::FieldType;
using wire::FrameCutter;
using wire::FrameReader;
using wire::FrameWriter;

namespace {
// The body of a frame: what follows its length field and message number.
QByteArray bodyOf(const QByteArray &frame)
{
    // Ten bytes are dropped: an eight-byte length and a two-byte message number. The length counts
    // the message number too, so a body is two bytes shorter than its length field says.
    return frame.mid(10);
}
} // namespace

// Tests the reading side of the wire format. Well-formed input comes from FrameWriter, so reader
// and writer are held to the same layout, while broken input is spelled out in hex. The tests
// share no members: each builds its own bytes, device and reader or cutter, so they can run in any
// order.
class tst_FrameReader : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatTheWriterWrites();
    void readsStraightFromADevice();
    void readsAcrossMemoryAndDevice_data();
    void readsAcrossMemoryAndDevice();
    void missingTrailingFieldsTakeDefaults_data();
    void missingTrailingFieldsTakeDefaults();
    void cutOrMalformedFieldsGiveUpTheBody_data();
    void cutOrMalformedFieldsGiveUpTheBody();
    void lyingListCountStopsAtTheBodysEnd();
    void cutterWaitsForWholeFrames();
    void cutterRefusesBadLengths_data();
    void cutterRefusesBadLengths();
    void cutterStopsAtTheEndMarker();
    void bufferedCutterCutsFramesArrivingInAnyPieces_data();
    void bufferedCutterCutsFramesArrivingInAnyPieces();
};

void tst_FrameReader::readsWhatTheWriterWrites()
{
    // The null string and the non-ASCII letter are the edge cases here. QString's comparison
    // treats null and empty as equal, so the list check below does not tell the two apart.
    const QStringList list{QStringLiteral("LOK1.PEIL|12|3,5"), QString(), QStringLiteral("\u00e9")};
    // The casts choose the field type, and the reads below must follow the same order and types.
    // 40000 lies above the qint16 maximum of 32767; read as signed it would come out as -25536.
    const QByteArray body = bodyOf(FrameWriter::frame(
        1, qint16(-7), quint16(40000), QStringLiteral("gemaal"), QByteArray(), list));
    FrameReader reader(body.constData(), body.size());
    QCOMPARE(reader.readInt16(), qint16(-7));
    QCOMPARE(reader.readUInt16(), quint16(40000));
    QCOMPARE(reader.readString(), QStringLiteral("gemaal"));
    const QByteArray nullBytes = reader.readByteArray();
    // Tested with isNull() because comparing QByteArrays treats null and empty as equal.
    QVERIFY(nullBytes.isNull());
    QCOMPARE(reader.readStringList(), list);
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.isDamaged());
}

void tst_FrameReader::readsStraightFromADevice()
{
    const QByteArray payload(100000, 'p');
    QByteArray bytes = bodyOf(FrameWriter::frame(1, qint16(3), payload)) + "next";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The size given is that of the body alone: 2 + 4 + 100000 = 100006 bytes. The four bytes of
    // "next" stand behind it on the device and belong to whoever reads after this reader.
    FrameReader reader(&buffer, bytes.size() - 4);
    // fromValue keeps the qint16 type; QVariant's own constructor would store an int.
    QCOMPARE(reader.read(FieldType::Int16), QVariant::fromValue(qint16(3)));
    QCOMPARE(reader.readByteArray(), payload);
    QVERIFY(reader.atEnd());
    // Finding "next" whole proves that the reader took exactly the body from the device and did
    // not read ahead.
    QCOMPARE(buffer.readAll(), QByteArray("next"));
}

void tst_FrameReader::readsAcrossMemoryAndDevice_data()
{
    // The number of body bytes already in memory; the rest comes from the device. The values cut
    // the body inside each part: 1 in the int16, 4 in the string count, 9 in the middle of a
    // character, 20 in the byte array count, 60 in the bytes. 0 and 122 leave one of the two
    // sources without body bytes.
    QTest::addColumn<int>("held");
    // Body: int16 (0..1), string count (2..5) and characters (6..17), byte array count (18..21)
    // and bytes.
    for (const int held : {0, 1, 4, 9, 20, 60, 121, 122})
        QTest::addRow("%d held", held) << held;
}

void tst_FrameReader::readsAcrossMemoryAndDevice()
{
    QFETCH(int, held);
    const QByteArray payload(100, 'p');
    const QByteArray body =
        bodyOf(FrameWriter::frame(1, qint16(3), QStringLiteral("gemaal"), payload));
    // 2 + 4 + 12 + 4 + 100 = 122. The rows are chosen for this layout, so a change to the fields
    // has to be followed by new values there.
    QCOMPARE(body.size(), 122);
    // Each cut is tried twice: once reading all fields, once leaving the body after its first
    // field.
    for (const bool skip : {false, true}) {
        // The device starts where memory stops. With 122 held it has nothing but "next".
        QByteArray rest = body.mid(held) + "next";
        QBuffer device(&rest);
        device.open(QIODevice::ReadOnly);
        // The last argument is the size of the whole body, held part included, not what is left on
        // the device.
        FrameReader reader(body.constData(), held, &device, body.size());
        QCOMPARE(reader.readInt16(), qint16(3));
        if (skip) {
            // Skipping has to move the device past its share of the body as well, or the next
            // frame would be read from the middle of this one.
            reader.skipRest();
        } else {
            QCOMPARE(reader.readString(), QStringLiteral("gemaal"));
            QCOMPARE(reader.readByteArray(), payload);
        }
        QVERIFY(reader.atEnd());
        QVERIFY(!reader.isDamaged());
        QCOMPARE(device.readAll(), QByteArray("next"));
    }
}

void tst_FrameReader::missingTrailingFieldsTakeDefaults_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("reference only") << bodyOf(FrameWriter::frame(1, qint16(5)));
}

void tst_FrameReader::missingTrailingFieldsTakeDefaults()
{
    QFETCH(QByteArray, body);
    FrameReader reader(body.constData(), body.size());
    // Only the position matters here. It uses up the one field of the second row, so both rows go
    // on from the end of the body.
    reader.readInt16();
    // A body that ends between two fields is not damaged: each further field reads as the default
    // of its type. A body that ends inside a field is, as the "half a number" row below shows.
    QCOMPARE(reader.read(FieldType::Int16), QVariant::fromValue(qint16(0)));
    QCOMPARE(reader.read(FieldType::String), QVariant(QString()));
    QCOMPARE(reader.read(FieldType::ByteArray), QVariant(QByteArray()));
    QCOMPARE(reader.read(FieldType::StringList), QVariant(QStringList()));
    QVERIFY(!reader.isDamaged());
}

void tst_FrameReader::cutOrMalformedFieldsGiveUpTheBody_data()
{
    QTest::addColumn<QByteArray>("body");
    // The field type travels as an int and is cast back in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("type");
    QTest::newRow("half a number") << QByteArray("\x01", 1) << int(FieldType::Int16);
    // The count claims 0x10 = 16 bytes, but only 2 follow.
    QTest::newRow("string longer than body") << QByteArray::fromHex("00000010"
                                                                    "0041")
                                             << int(FieldType::String);
    // All 3 claimed bytes are present, yet UTF-16 takes two bytes a unit, so an odd count cannot
    // be a string.
    QTest::newRow("odd string length") << QByteArray::fromHex("00000003"
                                                              "004142")
                                       << int(FieldType::String);
    // 0x7fffffff is the largest positive 32-bit count. Adding it to an offset in 32 bits would
    // overflow, so the row also guards how the bound is checked.
    QTest::newRow("bytes longer than body") << QByteArray::fromHex("7fffffff"
                                                                   "01")
                                            << int(FieldType::ByteArray);
    // Two of the four bytes of a count.
    QTest::newRow("cut count") << QByteArray::fromHex("0000") << int(FieldType::StringList);
}

void tst_FrameReader::cutOrMalformedFieldsGiveUpTheBody()
{
    QFETCH(QByteArray, body);
    QFETCH(int, type);
    FrameReader reader(body.constData(), body.size());
    const QVariant value = reader.read(FieldType(type));
    // Even a failed read gives a valid QVariant, so callers must ask isDamaged() to learn of the
    // failure.
    QVERIFY(value.isValid());
    QVERIFY(reader.isDamaged());
    QVERIFY(reader.atEnd());
    // Damage gives up the whole body, including bytes that could still be read. In the "string
    // longer than body" row 0041 follows the count and would read as 65, but the reader answers 0.
    QCOMPARE(reader.readInt16(), qint16(0));
}

void tst_FrameReader::lyingListCountStopsAtTheBodysEnd()
{
    // Claims a billion items but holds two: the reader neither allocates for the claim nor
    // reads beyond the body.
    QByteArray body = QByteArray::fromHex("40000000");
    // Strings written as separate fields have the same layout as list items, so two of them can
    // follow the handmade count of 0x40000000.
    body += bodyOf(FrameWriter::frame(1, QStringLiteral("a"), QStringLiteral("b")));
    FrameReader reader(body.constData(), body.size());
    QCOMPARE(reader.readStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The body ends between two items, which counts as missing trailing data and not as damage.
    QVERIFY(!reader.isDamaged());
}

void tst_FrameReader::cutterWaitsForWholeFrames()
{
    // 16 bytes: length 8, number 2, string count 4, one character 2. The pieces below end after
    // byte 5, inside the length, and after byte 11, inside the string count.
    const QByteArray frame = FrameWriter::frame(259, QStringLiteral("?"));
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadWrite);
    FrameCutter cutter;
    // QBuffer has one position for reading and writing. Each feed appends at the end and then goes
    // back to where the cutter stopped; without that the cutter would look for data behind the new
    // bytes.
    const auto feed = [&](const QByteArray &bytes) {
        const qint64 position = buffer.pos();
        buffer.seek(stream.size());
        buffer.write(bytes);
        buffer.seek(position);
    };

    feed(frame.left(5));
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::NeedMore);
    feed(frame.mid(5, 6));
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::NeedMore);
    feed(frame.mid(11));
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::Frame);
    // length() covers the message number and the body but not the length field itself: 8 of the 16
    // bytes.
    QCOMPARE(cutter.length(), qint64(frame.size() - 8));
}

void tst_FrameReader::cutterRefusesBadLengths_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("result");
    QTest::newRow("negative") << QByteArray::fromHex("ffffffffffffffff")
                              << int(FrameCutter::Result::BadLength);
    // 0x10000001 is one more than 0x10000000, or 268435456.
    QTest::newRow("above limit") << QByteArray::fromHex("0000000010000001")
                                 << int(FrameCutter::Result::BadLength);
    // 65534 and 65536 are the neighbours of 65535, the end marker of the next test. Both are
    // ordinary lengths, and since no more than the length is there, the cutter waits.
    QTest::newRow("65534 is a frame")
        << QByteArray::fromHex("000000000000fffe") << int(FrameCutter::Result::NeedMore);
    QTest::newRow("65536 is a frame")
        << QByteArray::fromHex("0000000000010000") << int(FrameCutter::Result::NeedMore);
}

void tst_FrameReader::cutterRefusesBadLengths()
{
    QFETCH(QByteArray, header);
    QFETCH(int, result);
    QBuffer buffer(&header);
    buffer.open(QIODevice::ReadOnly);
    FrameCutter cutter;
    QCOMPARE(int(cutter.next(&buffer)), result);
    // Asking again without new bytes must give the same answer, for a refused length as for an
    // unfinished frame.
    QCOMPARE(int(cutter.next(&buffer)), result);
}

void tst_FrameReader::cutterStopsAtTheEndMarker()
{
    QByteArray bytes =
        QByteArray::fromHex("000000000000ffff") + FrameWriter::frame(259, QStringLiteral("x"));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FrameCutter cutter;
    // Must be set before the call that warns. Qt Test fails the test if the expected message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::EndMarker);
    // The marker holds until reset(), although a whole frame is waiting right behind it.
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::EndMarker);
    // reset() clears the cutter's state and leaves the device where it is, just behind the marker,
    // so the next call finds the frame.
    cutter.reset();
    QCOMPARE(cutter.next(&buffer), FrameCutter::Result::Frame);

    buffer.seek(0);
    FrameCutter serverSide(FrameCutter::EndMarkerRule::Ignore);
    // With the rule set to Ignore, ffff is a plain length of 65535. Only the 16 bytes of the frame
    // follow, so the cutter waits for more.
    QCOMPARE(serverSide.next(&buffer), FrameCutter::Result::NeedMore);
}

void tst_FrameReader::bufferedCutterCutsFramesArrivingInAnyPieces_data()
{
    // Bytes arriving at a time. 3 splits even the eight-byte length field; 40000 is just short of
    // the 40016 bytes of the large frame.
    QTest::addColumn<int>("piece");
    for (const int piece : {3, 1000, 40000, 1 << 20})
        QTest::addRow("pieces of %d bytes", piece) << piece;
}

void tst_FrameReader::bufferedCutterCutsFramesArrivingInAnyPieces()
{
    QFETCH(int, piece);
    // Many small frames, then bodies at and around the limit of what is held whole, a large one
    // whose start a chunk takes along, and small ones again.
    constexpr qint64 limit = BufferedFrameCutter::heldBodyLimit;
    QByteArray stream;
    QByteArrayList expected;
    // Adds to the stream and to the expected list together, so the two stay in step. Tag and
    // payload are joined as "1000:xxx", which shows on a mismatch which frame went wrong.
    const auto add = [&](qint16 tag, const QByteArray &payload) {
        stream += FrameWriter::frame(7, tag, payload);
        expected.append(QByteArray::number(tag) + ':' + payload);
    };
    // Payloads run from 0 to 19 bytes, with empty ones at 0, 20, 40 and so on. The letter changes
    // with i, so bytes of a neighbouring frame would show: i = 45 gives five times 't'.
    for (qint16 i = 0; i < 300; ++i)
        add(i, QByteArray(i % 20, char('a' + i % 26)));
    // Body: number (2), tag (2), count (4) and the payload.
    add(1000, QByteArray(int(limit) - 8, 'x'));
    // 8 + (limit - 7) = limit + 1, the smallest body above the limit; the one before is exactly
    // the limit.
    add(1001, QByteArray(int(limit) - 7, 'y'));
    add(1002, QByteArray(40000, 'L'));
    for (qint16 i = 0; i < 5; ++i)
        add(i, QByteArray(3, 'e'));

    QByteArray received;
    QBuffer device(&received);
    device.open(QIODevice::ReadWrite);
    BufferedFrameCutter cutter;
    QByteArrayList read;
    for (int at = 0; at < stream.size(); at += piece) {
        // Appends the piece and restores the read position, since the device has one position for
        // both. mid() cuts the last piece short at the end of the stream.
        const qint64 position = device.pos();
        device.seek(received.size());
        device.write(stream.mid(at, piece));
        device.seek(position);
        BufferedFrameCutter::Result result;
        // One piece may complete many frames or none, so the cutter is asked until it has no
        // further frame.
        while ((result = cutter.next(&device)) == BufferedFrameCutter::Result::Frame) {
            FrameReader reader = cutter.body(&device);
            // The body from the cutter starts with the message number, unlike what bodyOf()
            // returns.
            QCOMPARE(reader.readUInt16(), quint16(7));
            const qint16 tag = reader.readInt16();
            const QByteArray payload = reader.readByteArray();
            QVERIFY(reader.atEnd() && !reader.isDamaged());
            read.append(QByteArray::number(tag) + ':' + payload);
            // Ends the frame. It comes after the last use of the reader and before next() is
            // called again.
            cutter.frameDone();
        }
        // The loop may stop only for lack of bytes; a refused length would end it too and is
        // caught here.
        QCOMPARE(result, BufferedFrameCutter::Result::NeedMore);
    }
    QCOMPARE(read, expected);
    QVERIFY(device.atEnd());
}

// Needs no GUI, so the test runs on a QCoreApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_FrameReader)
#include "tst_framereader.moc"
