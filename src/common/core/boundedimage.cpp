// Copyright (c) Vistrel developers
#include "core/boundedimage.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

namespace boundedimage {

namespace {

/// How the size a format's decoder allocates is known before it decodes.
enum class SizeRule {
    Declared,  ///< the size the header declares is the size decoded
    GifScreen, ///< every frame is drawn on the logical screen the header names
    Icon       ///< the first image of the directory, at the size its own header declares
};

/// The formats that are read. Every other format the image plug-ins offer is refused: "svg" and
/// "svgz" (a vector reader follows references of its own), and any plug-in not checked here
/// (tiff, webp, icns, tga, wbmp ...), should one be installed later.
bool sizeRuleOf(const QByteArray &format, SizeRule *rule)
{
    static const QHash<QByteArray, SizeRule> rules = {
        {"png", SizeRule::Declared},  {"jpeg", SizeRule::Declared}, {"jpg", SizeRule::Declared},
        {"bmp", SizeRule::Declared},  {"pbm", SizeRule::Declared},  {"pgm", SizeRule::Declared},
        {"ppm", SizeRule::Declared},  {"xbm", SizeRule::Declared},  {"xpm", SizeRule::Declared},
        {"gif", SizeRule::GifScreen}, {"ico", SizeRule::Icon},      {"cur", SizeRule::Icon},
    };
    const auto found = rules.constFind(format.toLower());
    if (found == rules.constEnd())
        return false;
    *rule = *found;
    return true;
}

quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 littleEndian32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

/// Restores a device's position when it goes out of scope.
class PositionKeeper
{
public:
    explicit PositionKeeper(QIODevice &device)
        : m_device(device)
        , m_position(device.pos())
    {}
    ~PositionKeeper() { m_device.seek(m_position); }
    PositionKeeper(const PositionKeeper &) = delete;
    PositionKeeper &operator=(const PositionKeeper &) = delete;

private:
    QIODevice &m_device;
    const qint64 m_position;
};

/// Up to `count` bytes at `position`, wherever the device stands (and stays).
QByteArray bytesAt(QIODevice &device, qint64 position, int count)
{
    const PositionKeeper keeper(device);
    if (!device.seek(position))
        return {};
    return device.read(count);
}

/// A GIF's decoder allocates the logical screen its header names and draws the frames on it,
/// while the size it declares may be that of the first frame alone (a 35-byte file can declare
/// 1 x 1 and decode to 65535 x 65535).
QSize gifDecodedSize(QIODevice &device, qint64 start, const QSize &declared)
{
    constexpr int screenWidthAt = 6; // after "GIF89a"
    constexpr int screenHeightAt = 8;
    constexpr int headerBytes = 10;
    const QByteArray header = bytesAt(device, start, headerBytes);
    if (header.size() < headerBytes)
        return {};
    return declared.expandedTo(
        QSize(littleEndian16(header, screenWidthAt), littleEndian16(header, screenHeightAt)));
}

/// An icon's directory says at most 256 x 256, but its decoder reads the first image at the
/// size that image's own header declares: an embedded PNG at the PNG's size, a bitmap at the
/// bitmap header's width and half its height wherever the directory says 0. Invalid when the
/// size cannot be known.
QSize iconDecodedSize(QIODevice &device, qint64 start)
{
    constexpr int directoryBytes = 6;
    constexpr int entryBytes = 16;
    constexpr int entryWidthAt = directoryBytes;
    constexpr int entryHeightAt = directoryBytes + 1;
    constexpr int entryLengthAt = directoryBytes + 8;
    constexpr int entryOffsetAt = directoryBytes + 12;
    constexpr int pngHeaderBytes = 24; // signature, IHDR length and type, width, height
    constexpr int pngChunkTypeAt = 12;
    constexpr int pngWidthAt = 16;
    constexpr int pngHeightAt = 20;
    constexpr int bitmapHeaderBytes = 12; // header size, width, height
    constexpr int bitmapWidthAt = 4;
    constexpr int bitmapHeightAt = 8;
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

    // The decoder seeks to the image's offset from the start of the device, not of the icon.
    if (device.isSequential() || start != 0)
        return {};
    const QByteArray head = bytesAt(device, start, directoryBytes + entryBytes);
    if (head.size() < directoryBytes + entryBytes)
        return {};
    const quint32 offset = littleEndian32(head, entryOffsetAt);
    const quint32 length = littleEndian32(head, entryLengthAt);
    // The decoder reads the image's whole declared length into memory first.
    if (offset > quint64(device.size()) || length > quint64(device.size()) - offset)
        return {};
    const QByteArray image = bytesAt(device, offset, pngHeaderBytes);
    if (image.startsWith(pngSignature)) {
        if (image.size() < pngHeaderBytes || image.mid(pngChunkTypeAt, 4) != "IHDR")
            return {};
        const quint32 width = qFromBigEndian<quint32>(image.constData() + pngWidthAt);
        const quint32 height = qFromBigEndian<quint32>(image.constData() + pngHeightAt);
        if (width > quint32(INT_MAX) || height > quint32(INT_MAX))
            return {};
        return QSize(int(width), int(height));
    }
    if (image.size() < bitmapHeaderBytes)
        return {};
    const int entryWidth = quint8(head.at(entryWidthAt));
    const int entryHeight = quint8(head.at(entryHeightAt));
    const quint32 width = entryWidth ? quint32(entryWidth) : littleEndian32(image, bitmapWidthAt);
    const quint32 height =
        entryHeight ? quint32(entryHeight) : littleEndian32(image, bitmapHeightAt) / 2;
    if (width > quint32(INT_MAX) || height > quint32(INT_MAX))
        return {};
    return QSize(int(width), int(height));
}

bool withinLimits(const QSize &size, const Limits &limits)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    if (qint64(size.width()) * size.height() > limits.largestPixelCount)
        return false;
    if (limits.largestSide <= 0 || limits.scaleDown)
        return true;
    return size.width() <= limits.largestSide && size.height() <= limits.largestSide;
}

QImage refused(Refusal why, Refusal *refusal)
{
    if (refusal)
        *refusal = why;
    return {};
}

} // namespace

QImage decode(const QByteArray &bytes, const Limits &limits, Refusal *refusal)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return refused(Refusal::NotRaster, refusal);
    return decode(buffer, limits, refusal);
}

QImage decode(QIODevice &device, const Limits &limits, Refusal *refusal)
{
    const qint64 start = device.pos();
    QImageReader reader(&device);
    // The content decides, as it does for the decoder anyway: a name is no promise.
    reader.setDecideFormatFromContent(true);
    SizeRule rule = SizeRule::Declared;
    if (!sizeRuleOf(reader.format(), &rule))
        return refused(Refusal::NotRaster, refusal);
    QSize size = reader.size();
    if (size.isValid() && rule == SizeRule::GifScreen)
        size = gifDecodedSize(device, start, size);
    else if (size.isValid() && rule == SizeRule::Icon)
        size = iconDecodedSize(device, start);
    if (!withinLimits(size, limits))
        return refused(Refusal::Size, refusal);
    if (limits.scaleDown && limits.largestSide > 0 &&
        (size.width() > limits.largestSide || size.height() > limits.largestSide))
        reader.setScaledSize(
            size.scaled(limits.largestSide, limits.largestSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return refused(Refusal::Broken, refusal);
    if (refusal)
        *refusal = Refusal::None;
    return image;
}

} // namespace boundedimage
