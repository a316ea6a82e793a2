// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgvaluereaders.h"

#include "pictures/svg/engine/svghandler.h"

#include <QtMath>

#include <array>
#include <charconv>
#include <cmath>

namespace vsvg {

namespace {

// Longest number read; the rest of a longer one is left for the next read.
constexpr int maxNumberLength = 255;
// Shorter numbers without exponent are converted exactly with integer arithmetic.
constexpr int integerPathLength = 10;
constexpr int listReserve = 32;
constexpr double percent = 100;
constexpr double byteMaximum = 255;
// Absolute units are read at 90 pixels per inch, not CSS's 96: the stored pictures were drawn
// with editors that used 90, and their mm, cm, in and pt would no longer fit their view boxes.
constexpr double pointsToPixels = 1.25;
// An inch is 25.4 mm, so this is 90 / 25.4. The point above follows the same way as 90 / 72. All
// four factors must change together if the resolution does.
constexpr double millimetresToPixels = 3.543307;
constexpr double centimetresToPixels = 35.43307;
constexpr double inchesToPixels = 90;
constexpr int hexBase = 16;
// The "#" and twelve digits, four for each component.
constexpr int maxHexColorLength = 13;
constexpr int rgbMinimumLength = 7;

// ASCII digits only. QChar::isDigit would also accept digits of other scripts, which readNumber
// could not narrow to char.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r';
}

void skipSpace(const QChar *&position, const QChar *end)
{
    while (position < end && isSpace(*position))
        ++position;
}

// Every character accepted here is one that readNumber consumes, a lone sign or point included.
// readList depends on that to move forward in each pass.
bool startsNumber(QChar c)
{
    return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
}

// Gathers all digits into one integer and divides once: "-12.5" gives 125 with one decimal, then
// 12.5, then the sign. The text may hold only digits, a point and a leading "-", and must be
// shorter than integerPathLength. Both operands are then exact in a double, so only the division
// rounds.
double integerValue(const char *buffer, int length)
{
    qint64 digits = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (int i = 0; i < length; ++i) {
        const char c = buffer[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c != '-') {
            digits = digits * 10 + (c - '0');
            if (afterPoint)
                ++decimals;
        }
    }
    double value = double(digits);
    static constexpr std::array<double, integerPathLength> powers = {
        1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // With at most nine characters, one of them the point, there are at most eight decimals, so
    // the index stays inside the table.
    value /= powers[decimals];
    return length > 0 && buffer[0] == '-' ? -value : value;
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Expects the "#" at the front without checking it. "#fa0" gives 255, 170, 0, and the twelve
// digits of "#ffff80000000" give 255, 128, 0. Digits beyond the second of a component do not
// affect the colour but must still be hexadecimal.
QColor readHexColor(QStringView text)
{
    const int digits = text.size() - 1;
    if (text.size() > maxHexColorLength || (digits != 3 && digits != 6 && digits != 9 && digits != 12))
        return {};
    const int perComponent = digits / 3;
    std::array<int, 3> components{};
    for (int component = 0; component < 3; ++component) {
        const QStringView part = text.mid(1 + component * perComponent, perComponent);
        for (const QChar c : part) {
            if (hexValue(c) < 0)
                return {};
        }
        // Three digits double each one (f is ff); longer forms keep the first two.
        const int high = hexValue(part.at(0));
        const int low = perComponent == 1 ? high : hexValue(part.at(1));
        components[component] = high * hexBase + low;
    }
    return QColor(components[0], components[1], components[2]);
}

// Expects a text starting with "rgb(". It is first read as plain numbers; for "100%, 50%, 0%" that
// stops at the first "%" with a single value, which is the sign to go back to listStart and read
// percentages.
QColor readRgbColor(QStringView text)
{
    const QChar *position = text.begin() + 4;
    const QChar *end = text.end();
    const QChar *listStart = position;
    QVector<double> values = readNumberList(position, end);
    if (values.size() == 1) {
        position = listStart;
        values = readPercentList(position, end);
        // As 255 / 100 rather than 2.55, so that 100% is 255 exactly.
        for (double &value : values)
            value = value * byteMaximum / percent;
    }
    if (values.size() != 3)
        return {};
    // Fractions are cut off, not rounded: 50% becomes 127.5 and then 127. The range is checked on
    // the cut values.
    const int red = int(values[0]);
    const int green = int(values[1]);
    const int blue = int(values[2]);
    const auto inRange = [](int v) { return v >= 0 && v <= 255; };
    if (!inRange(red) || !inRange(green) || !inRange(blue))
        return {};
    return QColor(red, green, blue);
}

} // namespace

// Copies the characters of one number into a char buffer while moving a local pointer, then
// converts the buffer. For "1.5e3px" the buffer holds "1.5e3", the result is 1500 and position
// ends at the "p". Each append is guarded by fits(), apart from the sign, which goes into the
// empty buffer.
double readNumber(const QChar *&position, const QChar *end)
{
    std::array<char, maxNumberLength + 1> buffer;
    int length = 0;
    const QChar *p = position;
    const auto fits = [&length] { return length < maxNumberLength; };
    const auto collectDigits = [&] {
        while (p < end && isDigit(*p) && fits())
            buffer[length++] = char(p++->unicode());
    };

    if (p < end && (*p == QLatin1Char('-') || *p == QLatin1Char('+'))) {
        // A leading "+" is used up but not stored, because std::from_chars does not accept one.
        if (*p == QLatin1Char('-'))
            buffer[length++] = '-';
        ++p;
    }
    collectDigits();
    if (p < end && *p == QLatin1Char('.') && fits()) {
        buffer[length++] = '.';
        ++p;
        collectDigits();
    }
    bool exponent = false;
    if (p < end && (*p == QLatin1Char('e') || *p == QLatin1Char('E')) && fits()) {
        exponent = true;
        buffer[length++] = 'e';
        ++p;
        if (p < end && (*p == QLatin1Char('-') || *p == QLatin1Char('+')) && fits())
            buffer[length++] = char(p++->unicode());
        collectDigits();
    }
    // Written back before the conversion, so the caller moves on even if the characters turn out
    // to give 0.
    position = p;

    if (length == 0)
        return 0;
    // The length counts the sign and the point as well, which keeps integerValue within its table.
    if (!exponent && length < integerPathLength)
        return integerValue(buffer.data(), length);
    double value = 0;
    // from_chars ignores the locale, so a point is the decimal sign everywhere. It reports a
    // number too large for a double as an error, which gives 0 here.
    const std::from_chars_result result = std::from_chars(buffer.data(), buffer.data() + length,
                                                          value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

// Leading white space is not skipped, so callers trim first where it may occur. An empty text
// gives 0 with whole set to true, since nothing was left over; a caller to whom that matters has
// to test for empty itself.
double readNumber(QStringView text, bool *whole)
{
    const QChar *position = text.begin();
    const double value = readNumber(position, text.end());
    if (whole)
        *whole = position == text.end();
    return value;
}

// The suffix is cut off before the number is read, so whole concerns only what stood before it:
// "12px" gives 12 and true, "12abc" gives 12 and false.
double readLength(QStringView text, LengthUnit *unit, const QSvgHandler *handler, bool *whole)
{
    static const std::array<std::pair<QLatin1String, LengthUnit>, 7> suffixes = {{
        {QLatin1String("%"), LengthUnit::Percent},
        {QLatin1String("px"), LengthUnit::Px},
        {QLatin1String("pc"), LengthUnit::Pc},
        {QLatin1String("pt"), LengthUnit::Pt},
        {QLatin1String("mm"), LengthUnit::Mm},
        {QLatin1String("cm"), LengthUnit::Cm},
        {QLatin1String("in"), LengthUnit::In},
    }};
    QStringView number = text.trimmed();
    LengthUnit found = handler ? handler->defaultLengthUnit() : LengthUnit::Px;
    // The order of the table does not matter, as no suffix is the ending of another. The
    // comparison is case-sensitive; an unknown unit stays in the text and the default unit
    // applies.
    for (const auto &suffix : suffixes) {
        if (number.endsWith(suffix.first)) {
            found = suffix.second;
            number.chop(suffix.first.size());
            break;
        }
    }
    if (unit)
        *unit = found;
    return readNumber(number, whole);
}

// Two inches give 180 pixels. A percentage comes back unchanged, because the size it refers to is
// not known here.
double lengthToPixels(double length, LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Pt: return length * pointsToPixels;
    case LengthUnit::Mm: return length * millimetresToPixels;
    case LengthUnit::Cm: return length * centimetresToPixels;
    case LengthUnit::In: return length * inchesToPixels;
    case LengthUnit::Percent:
    case LengthUnit::Px:
    case LengthUnit::Pc:
    case LengthUnit::Other:
        break;
    }
    return length;
}

// When the handler's default unit is Percent, a bare number is divided too: "50" then gives 0.5.
double readNumberOrPercent(QStringView text, const QSvgHandler *handler, bool *whole)
{
    LengthUnit unit = LengthUnit::Px;
    const double value = readLength(text, &unit, handler, whole);
    return unit == LengthUnit::Percent ? value / percent : value;
}

namespace {
/// Numbers separated by white space and single commas; with `percentSigns` each number may be
/// followed by a "%".
QVector<double> readList(const QChar *&position, const QChar *end, bool percentSigns)
{
    QVector<double> values;
    values.reserve(listReserve);
    skipSpace(position, end);
    // Separators are optional, so "10-5" gives 10 and -5. Only one comma is taken after a number:
    // "1,,2" ends after 1 with position at the second comma. Callers look at position to see what
    // stopped the list.
    while (position < end && startsNumber(*position)) {
        values.append(readNumber(position, end));
        skipSpace(position, end);
        if (percentSigns && position < end && *position == QLatin1Char('%')) {
            ++position;
            skipSpace(position, end);
        }
        if (position < end && *position == QLatin1Char(','))
            ++position;
        skipSpace(position, end);
    }
    return values;
}
} // namespace

QVector<double> readNumberList(const QChar *&position, const QChar *end)
{
    return readList(position, end, false);
}

QVector<double> readNumberList(QStringView text)
{
    const QChar *position = text.begin();
    return readNumberList(position, text.end());
}

QVector<double> readPercentList(const QChar *&position, const QChar *end)
{
    return readList(position, end, true);
}

// Tries the forms in turn: "#" digits, rgb(), the two keywords, then colour names. An invalid
// colour is the answer both for "inherit" and for text that cannot be read, so a caller cannot
// tell the two apart.
QColor readColor(QStringView text, const QSvgHandler *handler)
{
    const QStringView color = text.trimmed();
    if (color.isEmpty())
        return {};
    if (color.at(0) == QLatin1Char('#'))
        return readHexColor(color);
    // readRgbColor skips four characters without looking, so the prefix has to be confirmed here.
    if (color.at(0) == QLatin1Char('r') && color.size() >= rgbMinimumLength
        && color.endsWith(QLatin1Char(')')) && color.startsWith(QLatin1String("rgb(")))
        return readRgbColor(color);
    if (color == QLatin1String("currentColor"))
        return handler ? handler->currentColor() : QColor(Qt::black);
    if (color == QLatin1String("inherit"))
        return {};
    // The named lookup warns about names it does not know; pictures may hold any text.
    if (!QColor::isValidColor(color))
        return {};
    QColor named;
    named.setNamedColor(color);
    return named;
}

QColor readColorWithOpacity(QStringView color, QStringView opacity, const QSvgHandler *handler)
{
    QColor result = readColor(color, handler);
    if (!result.isValid() || opacity.isEmpty())
        return result;
    bool whole = false;
    const double alpha = readNumber(opacity, &whole);
    // An opacity of "0.5" gives half transparency and "1.5" is held at 1. A text that is not
    // entirely a number makes the colour opaque, while an empty one, handled above, leaves the
    // alpha of readColor alone.
    result.setAlphaF(whole ? qBound(0.0, alpha, 1.0) : 1.0);
    return result;
}

// For "(#grad1)" the result is "grad1". The bracket and the "#" are both optional, and without a
// closing bracket the id runs to the end of the text.
QString readPaintLink(QStringView textAfterUrl)
{
    const QChar *position = textAfterUrl.begin();
    const QChar *end = textAfterUrl.end();
    skipSpace(position, end);
    if (position < end && *position == QLatin1Char('('))
        ++position;
    skipSpace(position, end);
    if (position < end && *position == QLatin1Char('#'))
        ++position;
    const QChar *start = position;
    while (position < end && *position != QLatin1Char(')'))
        ++position;
    return QString(start, int(position - start));
}

// Reads one item per pass and multiplies it into result. With "translate(10,0) scale(2)" the point
// (1,0) is scaled to (2,0) first and then moved to (12,0). An empty text gives the identity.
QTransform readTransform(QStringView text)
{
    enum class Item { Matrix, Translate, Rotate, Scale, SkewX, SkewY };
    static const std::array<std::pair<QLatin1String, Item>, 6> keywords = {{
        {QLatin1String("matrix"), Item::Matrix},
        {QLatin1String("translate"), Item::Translate},
        {QLatin1String("rotate"), Item::Rotate},
        {QLatin1String("scale"), Item::Scale},
        {QLatin1String("skewX"), Item::SkewX},
        {QLatin1String("skewY"), Item::SkewY},
    }};
    constexpr int matrixArguments = 6;

    QTransform result;
    const QChar *position = text.begin();
    const QChar *end = text.end();
    for (;;) {
        while (position < end && (isSpace(*position) || *position == QLatin1Char(',')))
            ++position;
        if (position == end)
            break;
        const QStringView rest(position, end);
        const auto keyword = std::find_if(keywords.begin(), keywords.end(), [&rest](const auto &k) {
            return rest.startsWith(k.first);
        });
        // Keywords are matched by prefix and case-sensitively. None is the beginning of another,
        // so at most one can match.
        if (keyword == keywords.end())
            break;
        position += keyword->first.size();
        skipSpace(position, end);
        if (position == end || *position != QLatin1Char('('))
            break;
        ++position;
        // The list must end exactly at the closing bracket: "rotate(45deg)" stops at the "d", and
        // the item is dropped together with all that follow.
        const QVector<double> args = readNumberList(position, end);
        skipSpace(position, end);
        if (position == end || *position != QLatin1Char(')'))
            break;
        ++position;

        const int count = args.size();
        QTransform item;
        switch (keyword->second) {
        case Item::Matrix:
            // A wrong number of arguments has to return, since a break would leave only the switch
            // and multiply an identity item before reading on.
            if (count != matrixArguments)
                return result;
            item = QTransform(args[0], args[1], args[2], args[3], args[4], args[5]);
            break;
        case Item::Translate:
            if (count != 1 && count != 2)
                return result;
            item.translate(args[0], count == 2 ? args[1] : 0);
            break;
        case Item::Rotate:
            if (count == 1) {
                item.rotate(args[0]);
            } else if (count == 3) {
                // Each QTransform call takes effect before the earlier ones, so the last line
                // moves the centre to the origin, the rotation follows, and the first line moves
                // it back. rotate(90,10,0) takes (20,0) to (10,10).
                item.translate(args[1], args[2]);
                item.rotate(args[0]);
                item.translate(-args[1], -args[2]);
            } else {
                return result;
            }
            break;
        case Item::Scale:
            if (count != 1 && count != 2)
                return result;
            // A single factor scales both axes alike, whereas a single argument of translate above
            // leaves y unmoved.
            item.scale(args[0], count == 2 ? args[1] : args[0]);
            break;
        case Item::SkewX:
            if (count != 1)
                return result;
            // The angle comes in degrees and shear wants its tangent: skewX(45) moves a point at y
            // = 10 by 10 to the right.
            item.shear(std::tan(qDegreesToRadians(args[0])), 0);
            break;
        case Item::SkewY:
            if (count != 1)
                return result;
            item.shear(0, std::tan(qDegreesToRadians(args[0])));
            break;
        }
        // The first item of the list is the outermost: later items apply first.
        result = item * result;
    }
    return result;
}

// Takes the numbers in pairs, so "0,0 10,0 5" gives two points. A character that ends the list
// also ends the points, and those before it are kept.
QPolygonF readPoints(QStringView text)
{
    const QVector<double> numbers = readNumberList(text);
    QPolygonF points;
    points.reserve(numbers.size() / 2);
    for (int i = 0; i + 1 < numbers.size(); i += 2)
        points.append(QPointF(numbers[i], numbers[i + 1]));
    return points;
}

} // namespace vsvg
