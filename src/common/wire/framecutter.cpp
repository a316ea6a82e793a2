// Copyright (c) Vistrel developers
#include "wire/framecutter.h"

#include "wire/fieldtype.h"
#include "wire/logging.h"

#include <QIODevice>
#include <QtEndian>

namespace wire {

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
        m_haveLength = true;
        if (m_rule == EndMarkerRule::Honour && m_pending == endMarkerLength) {
            qCWarning(lcWire) << "end marker received; reading stops until the next connection";
            m_ended = true;
            return Result::EndMarker;
        }
        if (m_pending < 0 || m_pending > maxFrameLength) {
            qCWarning(lcWire) << "frame length out of range:" << m_pending;
            m_broken = true;
            return Result::BadLength;
        }
    }
    if (device->bytesAvailable() < m_pending)
        return Result::NeedMore;
    return Result::Frame;
}

} // namespace wire
