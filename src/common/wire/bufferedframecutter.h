// Copyright (c) Vistrel developers
#pragma once
#include "wire/framecutter.h"
#include "wire/framereader.h"

#include <QByteArray>

class QIODevice;

namespace wire {

/// Cuts frames like FrameCutter, honouring the end marker, but takes what the device holds in
/// chunks and cuts small frames out of its own memory: a burst of small answers costs one device
/// read per chunk instead of four calls per frame. A large body is read from the device after
/// the part that a chunk already took, so that its payload is still copied about once.
class BufferedFrameCutter
{
public:
    using Result = FrameCutter::Result;
    /// Bodies up to this size are held whole before they are announced.
    static constexpr qint64 heldBodyLimit = 16 * 1024;

    Result next(QIODevice *device);
    /// Body length of the frame that next() announced (bytes).
    qint64 length() const { return m_length; }
    /// A reader over the announced body: the part held in memory, then the device. Valid until
    /// the next call of next().
    FrameReader body(QIODevice *device) const
    {
        return FrameReader(m_buffer.constData() + m_begin, qMin(held(), m_length), device,
                           m_length);
    }
    /// The caller has read the announced body to its end (FrameReader::skipRest). Does nothing
    /// after reset(), so a new connection begun while a body was read keeps its own bytes.
    void frameDone();
    /// A new connection: forget the bytes held, a pending length and an end marker. The memory
    /// stays in place until the next call of next(), for a body still being read.
    void reset();
    /// True once the end marker has come: nothing more is read until reset().
    bool hasEnded() const { return m_ended; }

private:
    qint64 held() const { return m_end - m_begin; }
    /// Reads more from the device until `wanted` bytes are held; false when it has fewer.
    bool fill(QIODevice *device, qint64 wanted);
    void dropHeld() { m_begin = m_end = 0; }

    QByteArray m_buffer;
    qint64 m_begin = 0; ///< first byte not handed out
    qint64 m_end = 0;   ///< end of the bytes read
    qint64 m_length = 0;
    bool m_haveLength = false;
    bool m_ended = false;
    bool m_broken = false;
};

} // namespace wire
