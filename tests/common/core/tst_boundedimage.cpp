// Copyright (c) Vistrel developers
#include "core/boundedimage.h"

#include "testtext.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(boundedimage::Refusal)

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// One bit a pixel keeps the fixtures small: what the header declares is what costs.
QByteArray monoPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    return encoded(image, "PNG");
}

void appendLittleEndian16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

void appendLittleEndian32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

/// An icon directory of one entry whose image is `image`, saying `side` x `side` (0: 256).
QByteArray iconHolding(const QByteArray &image, quint8 side, quint16 bitCount = 32)
{
    QByteArray bytes;
    appendLittleEndian16(bytes, 0); // reserved
    appendLittleEndian16(bytes, 1); // an icon
    appendLittleEndian16(bytes, 1); // one image
    bytes.append(char(side)).append(char(side)).append('\0').append('\0');
    appendLittleEndian16(bytes, 1); // planes
    appendLittleEndian16(bytes, bitCount);
    appendLittleEndian32(bytes, quint32(image.size()));
    appendLittleEndian32(bytes, quint32(bytes.size() + 4));
    return bytes + image;
}

/// A one-bit icon bitmap of `side` x `side` pixels: header, two colours, pixels and mask.
QByteArray iconBitmap(int side)
{
    QByteArray bytes;
    appendLittleEndian32(bytes, 40);
    appendLittleEndian32(bytes, quint32(side));
    appendLittleEndian32(bytes, quint32(side) * 2); // pixels and mask
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 1);
    for (int field = 0; field < 4; ++field)
        appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, 2); // colours used
    appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, 0x000000);
    appendLittleEndian32(bytes, 0xffffff);
    const int rowBytes = (side + 31) / 32 * 4;
    return bytes + QByteArray(2 * side * rowBytes, '\0');
}

/// A GIF whose logical screen is `screen` and whose one frame is a single pixel.
QByteArray gifOnScreen(const QSize &screen)
{
    QByteArray bytes("GIF89a");
    appendLittleEndian16(bytes, quint16(screen.width()));
    appendLittleEndian16(bytes, quint16(screen.height()));
    bytes += QByteArray::fromHex("800000000000ffffff"); // global table of two colours
    bytes += ',';
    for (const quint16 field : {0, 0, 1, 1})
        appendLittleEndian16(bytes, field);
    bytes += QByteArray::fromHex("0002024c01003b"); // the pixel, then the trailer
    return bytes;
}

} // namespace

/// The shared image reader against files whose decoder would take more than they declare.
class tst_BoundedImage : public QObject
{
    Q_OBJECT
private slots:
    void decodesOnlyWithinTheLimit_data();
    void decodesOnlyWithinTheLimit();
    void theContentDecidesTheFormatNotTheName();
    void scalesDownButBoundsWhatItDecodesFirst();
};

void tst_BoundedImage::decodesOnlyWithinTheLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QSize>("decoded"); // invalid: refused
    QTest::addColumn<boundedimage::Refusal>("refusal");
    using boundedimage::Refusal;
    const qint64 standard = boundedimage::defaultLargestPixelCount;
    const qint64 iconSized = 256 * 256;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char *format : {"png", "jpeg", "bmp", "ppm", "xpm", "xbm", "ico"})
        QTest::newRow(format) << encoded(picture, format) << standard << QSize(40, 30)
                              << Refusal::None;
    QTest::newRow("GIF of one pixel")
        << gifOnScreen(QSize(1, 1)) << standard << QSize(1, 1) << Refusal::None;
    QTest::newRow("icon holding a PNG")
        << iconHolding(monoPng(48, 48), 16) << standard << QSize(48, 48) << Refusal::None;
    QTest::newRow("icon holding a bitmap")
        << iconHolding(iconBitmap(200), 0, 1) << iconSized << QSize(200, 200) << Refusal::None;

    QTest::newRow("PNG declaring more")
        << monoPng(300, 300) << iconSized << QSize() << Refusal::Size;
    QTest::newRow("XBM declaring 20000 x 20000")
        << QByteArray(
               "#define x_width 20000\n#define x_height 20000\nstatic char x_bits[]={0x00};\n")
        << standard << QSize() << Refusal::Size;
    // The directory says 16 x 16; the decoder reads the PNG at the size the PNG declares.
    QTest::newRow("icon holding a PNG of 25 megapixels")
        << iconHolding(monoPng(5000, 5000), 16) << standard << QSize() << Refusal::Size;
    QTest::newRow("icon holding a larger PNG")
        << iconHolding(monoPng(300, 300), 16) << iconSized << QSize() << Refusal::Size;
    // A directory width of 0 reads as 256, and the decoder allocates the bitmap header's width
    // (and then fails to read beyond 256 here, having allocated it).
    QTest::newRow("icon holding a wider bitmap")
        << iconHolding(iconBitmap(300), 0, 1) << iconSized << QSize() << Refusal::Size;
    QByteArray beyondItsEnd = iconHolding(monoPng(16, 16), 16);
    beyondItsEnd.chop(1);
    QTest::newRow("icon whose image runs beyond the file")
        << beyondItsEnd << standard << QSize() << Refusal::Size;
    // The frame declares 1 x 1; the decoder allocates the screen and draws the frame on it.
    QTest::newRow("GIF frame on a screen of 25 megapixels")
        << gifOnScreen(QSize(5000, 5000)) << standard << QSize() << Refusal::Size;
    QTest::newRow("GIF frame on a larger screen")
        << gifOnScreen(QSize(2560, 2560)) << iconSized << QSize() << Refusal::Size;

    QTest::newRow("vector drawing")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>") << standard
        << QSize() << Refusal::NotRaster;
    QTest::newRow("no image") << QByteArray("plain text") << standard << QSize()
                              << Refusal::NotRaster;
    QTest::newRow("nothing") << QByteArray() << standard << QSize() << Refusal::NotRaster;
}

void tst_BoundedImage::decodesOnlyWithinTheLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(QSize, decoded);
    QFETCH(boundedimage::Refusal, refusal);
    QVERIFY(!bytes.isEmpty() || refusal == boundedimage::Refusal::NotRaster);
    boundedimage::Refusal why = boundedimage::Refusal::Broken;
    const QImage image = boundedimage::decode(bytes, {limit, 0, false}, &why);
    QCOMPARE(image.isNull() ? QSize() : image.size(), decoded);
    QCOMPARE(why, refusal);
}

// A file named .png or .jpg that holds an icon is read as an icon, so it is checked as one.
void tst_BoundedImage::theContentDecidesTheFormatNotTheName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto decodedFile = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QSize(-2, -2);
        file.close();
        if (!file.open(QIODevice::ReadOnly))
            return QSize(-2, -2);
        const QImage image = boundedimage::decode(file);
        return image.isNull() ? QSize() : image.size();
    };
    QCOMPARE(decodedFile(s("photo.png"), iconHolding(monoPng(5000, 5000), 16)), QSize());
    QCOMPARE(decodedFile(s("photo.jpg"), gifOnScreen(QSize(5000, 5000))), QSize());
    QCOMPARE(decodedFile(s("photo.jpg"), iconHolding(monoPng(48, 48), 16)), QSize(48, 48));
}

void tst_BoundedImage::scalesDownButBoundsWhatItDecodesFirst()
{
    const QByteArray wide = monoPng(300, 150);
    QCOMPARE(boundedimage::decode(wide, {boundedimage::defaultLargestPixelCount, 64, true}).size(),
             QSize(64, 32));
    QVERIFY(
        boundedimage::decode(wide, {boundedimage::defaultLargestPixelCount, 64, false}).isNull());
    // Scaled down or not, the decoder allocates the whole image first.
    QVERIFY(boundedimage::decode(wide, {300 * 100, 64, true}).isNull());
    QVERIFY(
        boundedimage::decode(iconHolding(monoPng(300, 300), 16), {256 * 256, 64, true}).isNull());
}

QTEST_GUILESS_MAIN(tst_BoundedImage)
#include "tst_boundedimage.moc"
