// Copyright (c) Vistrel developers
#include "wire/framewriter.h"

#include <QTest>

using wire::FrameWriter;

// Pins the bytes that FrameWriter produces against handwritten hex, independent of any reader, so
// a change of the wire format shows here even if reader and writer change together.
class tst_FrameWriter : public QObject
{
    Q_OBJECT
private slots:
    void writesLengthNumberAndReference();
    void encodesFields_data();
    void encodesFields();
};

void tst_FrameWriter::writesLengthNumberAndReference()
{
    const QByteArray frame = FrameWriter::frame(170, qint16(1234));
    // Length 8, message number 2, one qint16 2. The length field says 4, as it leaves out its own
    // eight bytes; 170 is 00aa and 1234 is 04d2.
    QCOMPARE(frame.size(), 12);
    QCOMPARE(frame.toHex(), QByteArray("0000000000000004"
                                       "00aa"
                                       "04d2"));
}

void tst_FrameWriter::encodesFields_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("fieldsHex");

    QTest::newRow("negative qint16") << FrameWriter::frame(1, qint16(-2)) << QByteArray("fffe");
    QTest::newRow("quint16") << FrameWriter::frame(1, quint16(65535)) << QByteArray("ffff");
    QTest::newRow("null string") << FrameWriter::frame(1, QString()) << QByteArray("ffffffff");
    // Null and empty differ on the wire: a null string has the count ffffffff, an empty one 0.
    // QLatin1String("") gives a string that is empty but not null.
    QTest::newRow("empty string") << FrameWriter::frame(1, QString(QLatin1String("")))
                                  << QByteArray("00000000");
    // The count is in bytes, not characters: two characters give 4.
    QTest::newRow("string utf-16") << FrameWriter::frame(1, QStringLiteral("A\u20ac"))
                                   << QByteArray("00000004"
                                                 "0041"
                                                 "20ac");
    QTest::newRow("null bytes") << FrameWriter::frame(1, QByteArray()) << QByteArray("ffffffff");
    QTest::newRow("bytes") << FrameWriter::frame(1, QByteArray("\x01\x02", 2))
                           << QByteArray("00000002"
                                         "0102");
    // The first count is the number of items; each item then follows as a string with its own byte
    // count.
    QTest::newRow("string list") << FrameWriter::frame(1,
                                                       QStringList{QStringLiteral("a"), QString()})
                                 << QByteArray("00000002"
                                               "00000002"
                                               "0061"
                                               "ffffffff");
}

void tst_FrameWriter::encodesFields()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, fieldsHex);
    const QByteArray fields = QByteArray::fromHex(fieldsHex);
    QCOMPARE(frame.mid(10).toHex(), fields.toHex());
    // The length is that of the fields plus 2 for the message number, as 16 hex digits. The string
    // list has 14 bytes of fields, so its length is 16, or 10 in hex.
    QCOMPARE(frame.left(8).toHex(),
             QByteArray::number(qlonglong(2 + fields.size()), 16).rightJustified(16, '0'));
}

QTEST_GUILESS_MAIN(tst_FrameWriter)
#include "tst_framewriter.moc"
