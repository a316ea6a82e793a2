// Copyright (c) Vistrel developers
#include "wire/framereader.h"

#include "wire/logging.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace wire {

namespace {
// Fields are decoded from a body that may lie in memory, in a device or across both. The typed
// readers go through readRaw(), which falls back to readRawSlow() when memory does not hold the
// whole field, and m_remaining marks the body's end for all of them. A malformed field gives up
// the rest of the body, so later reads return their defaults.
constexpr quint32 nullCount = 0xFFFFFFFF;
constexpr qint64 countSize = 4;
constexpr qint64 skipChunk = 4096;
} // namespace

FrameReader::FrameReader(const char *data, qint64 size)
    : FrameReader(data, size, nullptr, size)
{}

FrameReader::FrameReader(QIODevice *device, qint64 size)
    : FrameReader(nullptr, 0, device, size)
{}

// Both sizes are clamped so that the reader stays inside the body: 50 held bytes for a body of 20
// count as 20, and a negative size makes an empty body.
FrameReader::FrameReader(const char *held, qint64 heldSize, QIODevice *device, qint64 size)
    : m_data(held)
    , m_held(qBound<qint64>(0, heldSize, qMax<qint64>(size, 0)))
    , m_device(device)
    , m_remaining(qMax<qint64>(size, 0))
{}

bool FrameReader::readRawSlow(char *target, qint64 count)
{
    if (m_remaining <= 0)
        return false; // a missing trailing field: it keeps its default
    // A field cut short is damage, unlike a field missing altogether, which leaves the flag alone.
    if (count > m_remaining) {
        giveUp();
        return false;
    }
    const qint64 fromMemory = qMin(count, m_held);
    if (fromMemory > 0) {
        std::memcpy(target, m_data, size_t(fromMemory));
        m_data += fromMemory;
        m_held -= fromMemory;
        m_remaining -= fromMemory;
    }
    // A field of 10 bytes with 4 held takes those 4 from memory and the other 6 from the device,
    // placed right behind them.
    const qint64 fromDevice = count - fromMemory;
    if (fromDevice > 0) {
        if (!m_device || m_device->read(target + fromMemory, fromDevice) != fromDevice) {
            // The caller promised the whole body is buffered; a short read means it is not.
            qCWarning(lcWire) << "device delivered less than the frame body";
            // Ending the body here makes the readers that follow return defaults instead of asking
            // the device again.
            m_remaining = 0;
            m_held = 0;
            m_damaged = true;
            return false;
        }
        m_remaining -= fromDevice;
    }
    return true;
}

void FrameReader::giveUp()
{
    m_damaged = true;
    // Reading on to the body's end leaves the device at the start of the next frame.
    skipRest();
}

void FrameReader::skipRest()
{
    if (m_remaining <= 0)
        return;
    m_data += m_held;
    m_remaining -= m_held;
    m_held = 0;
    if (m_device) {
        char sink[skipChunk];
        while (m_remaining > 0) {
            const qint64 got = m_device->read(sink, qMin(m_remaining, skipChunk));
            if (got <= 0)
                break;
            m_remaining -= got;
        }
    }
    m_remaining = 0;
}

qint16 FrameReader::readInt16()
{
    char bytes[sizeof(qint16)];
    return readRaw(bytes, sizeof bytes) ? qFromBigEndian<qint16>(bytes) : qint16(0);
}

quint16 FrameReader::readUInt16()
{
    char bytes[sizeof(quint16)];
    return readRaw(bytes, sizeof bytes) ? qFromBigEndian<quint16>(bytes) : quint16(0);
}

qint64 FrameReader::readInt64()
{
    char bytes[sizeof(qint64)];
    return readRaw(bytes, sizeof bytes) ? qFromBigEndian<qint64>(bytes) : qint64(0);
}

bool FrameReader::readCount(quint32 *count)
{
    // An ended body returns false without damage; one that stops inside the count is marked
    // damaged by readRaw().
    if (atEnd())
        return false;
    char bytes[countSize];
    if (!readRaw(bytes, countSize))
        return false;
    *count = qFromBigEndian<quint32>(bytes);
    return true;
}

QString FrameReader::readString()
{
    quint32 byteCount = 0;
    if (!readCount(&byteCount) || byteCount == nullCount)
        return {};
    // The count is in bytes and each UTF-16 unit takes two, so an odd count is malformed. Testing
    // it against the rest of the body first keeps a false count from causing a huge allocation.
    if (byteCount > m_remaining || byteCount % 2 != 0) {
        giveUp();
        return {};
    }
    QString text(int(byteCount / 2), Qt::Uninitialized);
    // Held text is converted straight into the string; otherwise the raw bytes are read into the
    // string's own memory and swapped there in place.
    if (byteCount <= m_held) {
        qFromBigEndian<ushort>(m_data, text.size(), text.data());
        m_data += byteCount;
        m_held -= byteCount;
        m_remaining -= byteCount;
    } else if (readRaw(reinterpret_cast<char *>(text.data()), byteCount)) {
        qFromBigEndian<ushort>(text.constData(), text.size(), text.data());
    } else {
        return {};
    }
    return text;
}

QByteArray FrameReader::readByteArray()
{
    quint32 byteCount = 0;
    if (!readCount(&byteCount) || byteCount == nullCount)
        return {};
    if (byteCount > m_remaining) {
        giveUp();
        return {};
    }
    QByteArray bytes(int(byteCount), Qt::Uninitialized);
    if (!readRaw(bytes.data(), byteCount))
        return {};
    return bytes;
}

QStringList FrameReader::readStringList()
{
    quint32 count = 0;
    if (!readCount(&count))
        return {};
    QStringList list;
    // Every item takes at least its 4-byte count, so a lying count cannot make us reserve much.
    list.reserve(int(qMin<qint64>(count, m_remaining / countSize)));
    // A damaged item is appended as an empty string, and since it also ends the body, the loop
    // stops after it whatever the count says.
    for (quint32 i = 0; i < count && !atEnd(); ++i)
        list.append(readString());
    return list;
}

QVariant FrameReader::read(FieldType type)
{
    switch (type) {
    case FieldType::Int16:
        // fromValue() keeps the variant a short; the plain constructor would promote the value to
        // int.
        return QVariant::fromValue(readInt16());
    case FieldType::UInt16:
        return QVariant::fromValue(readUInt16());
    case FieldType::String:
        return QVariant(readString());
    case FieldType::ByteArray:
        return QVariant(readByteArray());
    case FieldType::StringList:
        return QVariant(readStringList());
    }
    return {};
}

} // namespace wire
