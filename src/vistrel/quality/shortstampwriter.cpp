// Copyright (c) Vistrel developers
#include "quality/shortstampwriter.h"

#include <QDateTime>

namespace {

// Shortens a series of stamps by comparing each with the parts kept from the one before. The kept
// parts start at 0, a year no valid date has, so the first stamp comes out whole.
constexpr int writtenYearDigits = 4;
constexpr int writtenPartDigits = 2;

// Fills from the right with leading zeros: 7 in two digits is "07". `digits` may not exceed the
// buffer's four.
void appendDigits(QByteArray &text, int value, int digits)
{
    char buffer[writtenYearDigits];
    for (int i = digits - 1; i >= 0; --i) {
        buffer[i] = char('0' + value % 10);
        value /= 10;
    }
    text.append(buffer, digits);
}

} // namespace

QByteArray ShortStampWriter::write(const QDateTime &stamp)
{
    if (!stamp.isValid())
        return QByteArray();
    const QDate date = stamp.date();
    const QTime time = stamp.time();
    // From the first part that differs down to the second; each part written is kept.
    const int parts[] = {date.year(), date.month(), date.day(), time.hour(), time.minute()};
    int *const kept[] = {&m_year, &m_month, &m_day, &m_hour, &m_minute};
    constexpr int partCount = 5;
    // Stays at partCount when nothing differs, which leaves the seconds alone: 10:15:20 and then
    // 10:16:05 on the same day gives "1605", and 10:16:09 after that "09".
    int first = partCount;
    for (int i = 0; i < partCount; ++i) {
        if (parts[i] != *kept[i]) {
            first = i;
            break;
        }
    }
    QByteArray text;
    for (int i = first; i < partCount; ++i) {
        appendDigits(text, parts[i], i == 0 ? writtenYearDigits : writtenPartDigits);
        *kept[i] = parts[i];
    }
    appendDigits(text, time.second(), writtenPartDigits);
    return text;
}
