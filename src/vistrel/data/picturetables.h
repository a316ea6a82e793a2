// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

/// Readers of the lookup tables of picture objects: files of fixed-size little-endian records
/// without a header, each a value range (two 32-bit floats, low and high, both inclusive) and
/// what the object shows for a value in it. The first record in file order whose range holds
/// the value wins; bytes after the last whole record are ignored, and nothing is read beyond
/// the data, whatever the file holds.
namespace pictureTables {

/// A colour of a colour table record: red, green, blue as stored (0 to 255; all three negative
/// means "leave the object's colour as it is").
struct TableColor
{
    int red = 0;
    int green = 0;
    int blue = 0;
    /// Not all three components negative.
    bool isSet() const { return red >= 0 || green >= 0 || blue >= 0; }
};

/// One record of a colour table (48 bytes).
struct ColorEntry
{
    TableColor line;
    TableColor fill;
    TableColor blink;
    qint8 blinkFlag = 0; ///< above 0: the object blinks
};

/// One record of a string table: a ".DST" record (108 bytes) holds only `text`, an ".ST" record
/// (220 bytes) also `secondText`; both Latin-1, ended by a NUL or their field's end.
struct StringEntry
{
    QString text;
    QString secondText;
};

enum class StringTableFormat { Dst, St, None };

/// The format the file name's ending (".DST" or ".ST", any case) names.
StringTableFormat stringTableFormat(const QString &fileName);

std::optional<ColorEntry> findColor(const QByteArray &table, float value);
std::optional<StringEntry> findString(const QByteArray &table, StringTableFormat format,
                                      float value);

} // namespace pictureTables
