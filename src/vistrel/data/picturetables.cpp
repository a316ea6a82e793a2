// Copyright (c) Vistrel developers
#include "data/picturetables.h"

#include <QtEndian>

#include <cstring>

namespace pictureTables {

namespace {

// Finds the record for a value in a table's raw bytes and decodes what it holds. Both find
// functions let firstMatch walk the records and then read fields at the fixed offsets given here,
// counted from the record's start. The field readers check no bounds, so every field has to end
// within its record size. Results are copies and do not point into the table.
constexpr int colorRecordSize = 48;
// Three components of 4 bytes make a colour, so the fields follow each other: 8 + 12 = 20, 20 + 12
// = 32, 32 + 12 = 44.
constexpr int colorLineOffset = 8;
constexpr int colorFillOffset = 20;
constexpr int colorBlinkOffset = 32;
constexpr int colorBlinkFlagOffset = 44;
constexpr int componentSize = 4;

constexpr int dstRecordSize = 108;
constexpr int dstTextSize = 100;
constexpr int stRecordSize = 220;
constexpr int stTextSize = 105;
// The first text ends where this one starts, 8 + 105 = 113, and this one ends with the record, 113
// + 107 = 220.
constexpr int stSecondTextOffset = 113;
constexpr int stSecondTextSize = 107;
constexpr int textOffset = 8;
constexpr int highOffset = 4;

float floatAt(const char *record, int offset)
{
    // Read as an integer first, which puts the bytes in the machine's order; memcpy then carries
    // the bits over without the aliasing trouble of a pointer cast.
    const quint32 bits = qFromLittleEndian<quint32>(record + offset);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TableColor colorAt(const char *record, int offset)
{
    return {qFromLittleEndian<qint32>(record + offset),
            qFromLittleEndian<qint32>(record + offset + componentSize),
            qFromLittleEndian<qint32>(record + offset + 2 * componentSize)};
}

// A NUL-ended text that may fill its whole field without the NUL.
QString textAt(const char *record, int offset, int size)
{
    return QString::fromLatin1(record + offset, int(qstrnlen(record + offset, uint(size))));
}

// The first whole record whose range holds the value; null when none does.
const char *firstMatch(const QByteArray &table, int recordSize, float value)
{
    const int count = table.size() / recordSize;
    for (int i = 0; i < count; ++i) {
        const char *record = table.constData() + qsizetype(i) * recordSize;
        // A value on a shared border goes to the earlier record: with 0 to 10 and 10 to 20, 10
        // takes the first. NaN fails both comparisons and matches nothing.
        if (floatAt(record, 0) <= value && value <= floatAt(record, highOffset))
            return record;
    }
    return nullptr;
}

} // namespace

StringTableFormat stringTableFormat(const QString &fileName)
{
    // The dot is part of the ending, so "A.DST" does not pass for an ".ST" file and the order of
    // the two tests is free.
    if (fileName.endsWith(QLatin1String(".DST"), Qt::CaseInsensitive))
        return StringTableFormat::Dst;
    if (fileName.endsWith(QLatin1String(".ST"), Qt::CaseInsensitive))
        return StringTableFormat::St;
    return StringTableFormat::None;
}

std::optional<ColorEntry> findColor(const QByteArray &table, float value)
{
    const char *record = firstMatch(table, colorRecordSize, value);
    if (!record)
        return std::nullopt;
    // The cast makes the flag signed on platforms where char is unsigned too, so a byte of 0xFF
    // reads as -1.
    return ColorEntry{colorAt(record, colorLineOffset), colorAt(record, colorFillOffset),
                      colorAt(record, colorBlinkOffset), qint8(record[colorBlinkFlagOffset])};
}

std::optional<StringEntry> findString(const QByteArray &table, StringTableFormat format,
                                      float value)
{
    switch (format) {
    case StringTableFormat::Dst:
        if (const char *record = firstMatch(table, dstRecordSize, value))
            return StringEntry{textAt(record, textOffset, dstTextSize), QString()};
        break;
    case StringTableFormat::St:
        if (const char *record = firstMatch(table, stRecordSize, value))
            return StringEntry{textAt(record, textOffset, stTextSize),
                               textAt(record, stSecondTextOffset, stSecondTextSize)};
        break;
    case StringTableFormat::None:
        break;
    }
    return std::nullopt;
}

} // namespace pictureTables
