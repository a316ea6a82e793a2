// Copyright (c) Vistrel developers
#include "bytefeed.h"

#include <cstring>

// Keeps all fed bytes in one array and moves a read position over them, so reading never shortens
// it.
ByteFeed::ByteFeed(QObject *parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ByteFeed::feed(const QByteArray &bytes)
{
    m_bytes.append(bytes);
}

qint64 ByteFeed::bytesAvailable() const
{
    return m_bytes.size() - m_position + QIODevice::bytesAvailable();
}

qint64 ByteFeed::readData(char *data, qint64 maxSize)
{
    // With 10 bytes fed and 4 read, a request for 8 copies 6; the next gets 0 until more is fed.
    const qint64 count = qMin(maxSize, qint64(m_bytes.size()) - m_position);
    std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
    m_position += count;
    return count;
}

qint64 ByteFeed::writeData(const char *, qint64)
{
    return -1;
}
