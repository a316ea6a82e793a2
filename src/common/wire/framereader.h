// Copyright (c) Vistrel developers
#pragma once
#include "wire/fieldtype.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstring>

class QIODevice;

namespace wire {

/// Reads the fields of one frame body in the wire format, never past the body's end.
/// A field the body does not hold (wholly) keeps its default, 0 or empty: the body's end is
/// the only end. Reads from memory, or straight from a device that holds the whole body, so
/// that a large byte array is copied once, from the device into its own array, or from both:
/// the body's first bytes already read into memory, the rest from the device.
class FrameReader
{
public:
    FrameReader(const char *data, qint64 size);
    FrameReader(QIODevice *device, qint64 size);
    /// The body's first `heldSize` bytes lie at `held`; the device holds the rest.
    FrameReader(const char *held, qint64 heldSize, QIODevice *device, qint64 size);

    bool atEnd() const { return m_remaining <= 0; }
    qint64 remaining() const { return m_remaining; }
    /// True when a field was cut short or malformed; the rest of the body was given up.
    bool isDamaged() const { return m_damaged; }

    qint16 readInt16();
    quint16 readUInt16();
    qint64 readInt64();
    QString readString();
    QByteArray readByteArray();
    QStringList readStringList();
    /// The field as a variant of its exact type (short, ushort, QString, QByteArray, QStringList).
    QVariant read(FieldType type);

    /// Consumes what the body still holds.
    void skipRest();

private:
    // Most fields lie wholly in memory: that case is inlined into the field readers.
    bool readRaw(char *target, qint64 count)
    {
        if (count > m_held || count <= 0)
            return readRawSlow(target, count);
        std::memcpy(target, m_data, size_t(count));
        m_data += count;
        m_held -= count;
        m_remaining -= count;
        return true;
    }
    bool readRawSlow(char *target, qint64 count);
    bool readCount(quint32 *count);
    void giveUp();

    const char *m_data = nullptr;
    qint64 m_held = 0; ///< bytes left at m_data; the device holds the rest of the body
    QIODevice *m_device = nullptr;
    qint64 m_remaining = 0;
    bool m_damaged = false;
};

} // namespace wire
