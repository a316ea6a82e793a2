// Copyright (c) Vistrel developers
#include "wire/bufferedframecutter.h"

#include "wire/fieldtype.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace wire {

namespace {
// What one read asks the device for: many small frames, and room for a held body whole.
constexpr qint64 chunkSize = 2 * BufferedFrameCutter::heldBodyLimit;
} // namespace

// Frames are cut from a window of bytes in memory that fill() tops up from the device. next()
// takes the length, then announces the body; the caller reads it through body() and calls
// frameDone(), without which the same frame would be announced again. An end marker or a bad
// length is remembered, and next() repeats that result until reset().
void BufferedFrameCutter::reset()
{
    dropHeld();
    m_length = 0;
    m_haveLength = false;
    m_ended = false;
    m_broken = false;
}

void BufferedFrameCutter::frameDone()
{
    if (!m_haveLength)
        return;
    // The part of a large body beyond the held bytes came straight from the device, so the window
    // moves on by its held part alone.
    m_begin += qMin(held(), m_length);
    m_length = 0;
    m_haveLength = false;
    if (m_begin == m_end)
        dropHeld();
}

bool BufferedFrameCutter::fill(QIODevice *device, qint64 wanted)
{
    const qint64 have = held();
    if (have >= wanted)
        return true;
    // Moving the held bytes to the front makes room behind them, but overwrites the memory a
    // reader from body() points at.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(have));
        m_begin = 0;
        m_end = have;
    }
    const qint64 capacity = qMax(chunkSize, wanted);
    if (m_buffer.size() < capacity)
        m_buffer.resize(int(capacity));
    const qint64 got = device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got > 0)
        m_end += got;
    return held() >= wanted;
}

BufferedFrameCutter::Result BufferedFrameCutter::next(QIODevice *device)
{
    if (m_ended)
        return Result::EndMarker;
    if (m_broken)
        return Result::BadLength;
    if (!m_haveLength) {
        if (!fill(device, lengthFieldSize))
            return Result::NeedMore;
        m_length = qFromBigEndian<qint64>(m_buffer.constData() + m_begin);
        m_begin += lengthFieldSize;
        const Result judged =
            FrameCutter::judgeLength(m_length, FrameCutter::EndMarkerRule::Honour);
        if (judged != Result::Frame) {
            // Nothing after either can be read as frames of this connection.
            m_ended = judged == Result::EndMarker;
            m_broken = judged == Result::BadLength;
            m_length = 0;
            dropHeld();
            return judged;
        }
        m_haveLength = true;
    }
    if (m_length <= heldBodyLimit)
        return fill(device, m_length) ? Result::Frame : Result::NeedMore;
    // A large body stays split: with 20000 bytes announced and 5000 held, the device must have
    // 15000 available.
    return held() + device->bytesAvailable() >= m_length ? Result::Frame : Result::NeedMore;
}

} // namespace wire
