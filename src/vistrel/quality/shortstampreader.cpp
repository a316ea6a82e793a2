// Copyright (c) Vistrel developers
#include "quality/shortstampreader.h"

#include <QDateTime>

namespace {

constexpr int yearDigits = 4;
constexpr int partDigits = 2;
constexpr int msDigits = 3;
constexpr int fullLength = 14;
constexpr int fullLengthWithMs = fullLength + msDigits;

// A fixed-width group of digits as a base-10 integer; 0 when it is not one.
int readPart(const char *text, int digits)
{
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return QByteArray::fromRawData(text, digits).toInt(nullptr, 10);
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

void ShortStampReader::read(const char *text, int length)
{
    m_parts.millisecond = 0;
    int end = length; // where the seconds end
    switch (length) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case fullLength:
        break;
    case fullLengthWithMs:
        end = fullLength;
        m_parts.millisecond = readPart(text + fullLength, msDigits);
        break;
    default:
        return;
    }
    // From the right: second, minute, hour, day, month, then the four digits of the year.
    int *const fields[] = {&m_parts.second, &m_parts.minute, &m_parts.hour, &m_parts.day,
                           &m_parts.month};
    int position = end;
    for (int *field : fields) {
        if (position < partDigits)
            break;
        position -= partDigits;
        *field = readPart(text + position, partDigits);
    }
    if (position == yearDigits)
        m_parts.year = readPart(text, yearDigits);
}

QDateTime ShortStampReader::dateTime()
{
    LocalStamps::Stamp stamp;
    if (!m_local.convert(m_parts, &stamp))
        return {};
    return QDateTime::fromMSecsSinceEpoch(stamp.msecs, Qt::LocalTime);
}
