// Copyright (c) Vistrel developers
#include "wire/framecutter.h"

#include "wire/fieldtype.h"
#include "wire/logging.h"

#include <QIODevice>
#include <QtEndian>

namespace wire {

// Frame boundaries are found while the bodies stay in the device. next() takes off the length,
// judges it and announces the frame once the whole body is available; the caller then reads
// length() bytes and calls frameDone() before asking again. An end marker or a bad length sticks
// until reset().
FrameCutter::FrameCutter(EndMarkerRule rule)
    : m_rule(rule)
{}

void FrameCutter::reset()
{
    m_pending = 0;
    m_haveLength = false;
    m_ended = false;
    m_broken = false;
}

FrameCutter::Result FrameCutter::judgeLength(qint64 length, EndMarkerRule rule)
{
    // Tested before the range, since 65535 is also a valid body length and counts as one under
    // Ignore.
    if (rule == EndMarkerRule::Honour && length == endMarkerLength) {
        qCWarning(lcWire) << "end marker received; reading stops until the next connection";
        return Result::EndMarker;
    }
    if (length < 0 || length > maxFrameLength) {
        qCWarning(lcWire) << "frame length out of range:" << length;
        return Result::BadLength;
    }
    return Result::Frame;
}

FrameCutter::Result FrameCutter::next(QIODevice *device)
{
    if (m_ended)
        return Result::EndMarker;
    if (m_broken)
        return Result::BadLength;
    if (!m_haveLength) {
        if (device->bytesAvailable() < lengthFieldSize)
            return Result::NeedMore;
        char bytes[lengthFieldSize];
        if (device->read(bytes, lengthFieldSize) != lengthFieldSize)
            return Result::NeedMore;
        m_pending = qFromBigEndian<qint64>(bytes);
        // The length has now left the device, so it must survive a NeedMore: later calls wait for
        // the body alone.
        m_haveLength = true;
        const Result judged = judgeLength(m_pending, m_rule);
        m_ended = judged == Result::EndMarker;
        m_broken = judged == Result::BadLength;
        if (judged != Result::Frame)
            return judged;
    }
    if (device->bytesAvailable() < m_pending)
        return Result::NeedMore;
    return Result::Frame;
}

} // namespace wire
