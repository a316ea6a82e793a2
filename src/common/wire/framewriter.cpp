// Copyright (c) Vistrel developers
#include "wire/framewriter.h"

#include "wire/fieldtype.h"

#include <QtEndian>

namespace wire {

// A frame is streamed into one byte array behind a zero length that finish() later overwrites. The
// stream version is set before the first field goes out, since it governs the encoding.
FrameWriter::FrameWriter(quint16 messageNumber)
    : m_stream(&m_bytes, QIODevice::WriteOnly)
{
    m_stream.setVersion(streamVersion);
    m_stream << qint64(0) << messageNumber;
}

FrameWriter &FrameWriter::operator<<(qint16 value)
{
    m_stream << value;
    return *this;
}

FrameWriter &FrameWriter::operator<<(quint16 value)
{
    m_stream << value;
    return *this;
}

FrameWriter &FrameWriter::operator<<(const QString &value)
{
    m_stream << value;
    return *this;
}

FrameWriter &FrameWriter::operator<<(const QByteArray &value)
{
    m_stream << value;
    return *this;
}

FrameWriter &FrameWriter::operator<<(const QStringList &value)
{
    m_stream << value;
    return *this;
}

QByteArray FrameWriter::finish()
{
    m_stream.setDevice(nullptr);
    // The length leaves out its own 8 bytes: frame(170, qint16(1234)) makes 12 bytes and stores 4.
    const qint64 length = m_bytes.size() - lengthFieldSize;
    qToBigEndian<qint64>(length, m_bytes.data());
    return std::move(m_bytes);
}

} // namespace wire
