// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QStringView>
#include <QTransform>
#include <QVector>

#include <algorithm>

class QPainterPath;

/// Readers of SVG attribute values: numbers, lengths, lists, colours, paint links, transform
/// lists, path data and points. They never fail loudly: what cannot be read gives 0, an
/// invalid colour, or what was read before the fault. Numbers are read in the C locale
/// whatever the user's locale.
namespace vsvg {

class QSvgHandler;

enum class LengthUnit { Other, Px, Pc, Pt, Mm, Cm, In, Percent };

/// One number at `position`, which moves past the characters used. A number that overflows
/// reads as 0, so no infinite coordinate reaches the painter.
double readNumber(const QChar *&position, const QChar *end);
/// A number from the start of `text`; `whole` tells whether it used all of it.
double readNumber(QStringView text, bool *whole = nullptr);
/// A length with an optional unit; without one, the handler's default unit (px without a
/// handler). `whole` tells whether the number used all the text before the unit.
double readLength(QStringView text, LengthUnit *unit, const QSvgHandler *handler,
                  bool *whole = nullptr);
double lengthToPixels(double length, LengthUnit unit);
/// A percentage as a fraction (50% is 0.5); other units as they stand.
double readNumberOrPercent(QStringView text, const QSvgHandler *handler, bool *whole = nullptr);
/// Numbers separated by white space and single commas, from `position` on.
QVector<double> readNumberList(const QChar *&position, const QChar *end);
QVector<double> readNumberList(QStringView text);
/// As readNumberList, each number allowed a following "%".
QVector<double> readPercentList(const QChar *&position, const QChar *end);
/// Invalid when the text is no colour. "currentColor" asks the handler (black without one).
QColor readColor(QStringView text, const QSvgHandler *handler);
/// A colour whose alpha comes from an opacity text (0 to 1) when that is a number.
QColor readColorWithOpacity(QStringView color, QStringView opacity, const QSvgHandler *handler);
/// The id of a paint link, from the text after "url".
QString readPaintLink(QStringView textAfterUrl);
/// A transform list; stops at the first item it cannot read and keeps those before it.
QTransform readTransform(QStringView text);
/// Appends the path data's segments to `path`; false when it stopped at an unknown command.
bool readPathData(QStringView text, QPainterPath &path);
/// The points of `polygon` and `polyline`; a lone last number is ignored.
QPolygonF readPoints(QStringView text);

/// Compares a text with an ASCII name, code unit by code unit: inlined, since the reader
/// compares every attribute name it meets.
inline int compareAscii(QStringView text, QLatin1String ascii)
{
    const int common = std::min(int(text.size()), ascii.size());
    const QChar *characters = text.data();
    const char *name = ascii.data();
    for (int i = 0; i < common; ++i) {
        const int difference = int(characters[i].unicode()) - int(uchar(name[i]));
        if (difference != 0)
            return difference;
    }
    return int(text.size()) - ascii.size();
}

inline bool equalsAscii(QStringView text, QLatin1String ascii)
{
    return text.size() == ascii.size() && compareAscii(text, ascii) == 0;
}

} // namespace vsvg
