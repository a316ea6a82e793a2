// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QtEndian>

#include <cstring>

/// Builds the records of colour and string table files as the server writes them:
/// little-endian, fixed size, no header.
namespace tableFiles {

struct Rgb
{
    qint32 red;
    qint32 green;
    qint32 blue;
};

/// The colour a table leaves as it is.
constexpr Rgb unchanged{-1, -1, -1};

inline void appendFloat(QByteArray &bytes, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char raw[sizeof bits];
    qToLittleEndian(bits, raw);
    bytes.append(raw, sizeof raw);
}

inline void appendInt(QByteArray &bytes, qint32 value)
{
    char raw[sizeof value];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

// Latin-1 text in a field of its size; a text that fills it has no NUL.
inline void appendText(QByteArray &bytes, const QByteArray &latin1, int size)
{
    QByteArray field = latin1.left(size);
    field.append(size - field.size(), '\0');
    bytes.append(field);
}

/// 48 bytes: range, line, fill and blink colours, blink flag and three unread bytes.
inline QByteArray colorRecord(float low, float high, Rgb line, Rgb fill, Rgb blink = unchanged,
                              qint8 blinkFlag = 0)
{
    QByteArray record;
    appendFloat(record, low);
    appendFloat(record, high);
    for (const Rgb &color : {line, fill, blink}) {
        appendInt(record, color.red);
        appendInt(record, color.green);
        appendInt(record, color.blue);
    }
    record.append(char(blinkFlag));
    record.append(3, '\x7f');
    return record;
}

/// 108 bytes of a ".DST" table.
inline QByteArray dstRecord(float low, float high, const QByteArray &text)
{
    QByteArray record;
    appendFloat(record, low);
    appendFloat(record, high);
    appendText(record, text, 100);
    return record;
}

/// 220 bytes of an ".ST" table.
inline QByteArray stRecord(float low, float high, const QByteArray &text,
                           const QByteArray &secondText)
{
    QByteArray record;
    appendFloat(record, low);
    appendFloat(record, high);
    appendText(record, text, 105);
    appendText(record, secondText, 107);
    return record;
}

} // namespace tableFiles
