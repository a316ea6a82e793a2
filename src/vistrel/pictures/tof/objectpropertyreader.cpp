// Copyright (c) Vistrel developers
#include "pictures/tof/objectpropertyreader.h"

#include "data/dbmemory.h"
#include "pictures/tof/tofobject.h"

#include <QVector>
#include <QtAlgorithms>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// A part of a text, without the out-of-line copy checks of QStringRef::mid.
QStringRef sliceOf(const QStringRef &text, int from, int length)
{
    return QStringRef(text.string(), text.position() + from, length);
}

// QChar::isSpace with one test for the printable ASCII that nearly every line starts and
// ends with.
bool isSpaceCharacter(QChar c)
{
    constexpr ushort firstPrintable = 0x21;
    constexpr ushort lastPrintable = 0x7e;
    const ushort code = c.unicode();
    return (code < firstPrintable || code > lastPrintable) && c.isSpace();
}

// Moves `begin` and `end` past white space at either end of the characters between them:
// inlined into the line loop, which trims every key and value of a picture.
inline void trimPositions(const QChar *characters, int &begin, int &end)
{
    while (begin < end && isSpaceCharacter(characters[begin]))
        ++begin;
    while (end > begin && isSpaceCharacter(characters[end - 1]))
        --end;
}

// The part of the text from `begin` to `end` without white space at either end.
inline QStringRef trimmedSlice(const QString &text, int begin, int end)
{
    trimPositions(text.constData(), begin, end);
    return QStringRef(&text, begin, end - begin);
}

// The position of the first line end or `other` from `at` on; `size` when there is none. Eight
// characters are compared at once: the scan over every character of a picture is most of what
// reading its lines costs, and a call to Qt's search for each line costs more to set up.
inline int nextLineBreakOr(char other, const QChar *characters, int at, int size)
{
#if defined(__SSE2__)
    constexpr int lanes = int(sizeof(__m128i) / sizeof(QChar));
    constexpr int bytesPerLane = int(sizeof(QChar));
    const __m128i newline = _mm_set1_epi16(short('\n'));
    const __m128i wanted = _mm_set1_epi16(short(other));
    for (; at + lanes <= size; at += lanes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + at));
        const int found = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chunk, newline), _mm_cmpeq_epi16(chunk, wanted)));
        if (found != 0)
            return at + int(qCountTrailingZeroBits(uint(found))) / bytesPerLane;
    }
#endif
    for (; at < size; ++at) {
        if (characters[at] == QLatin1Char('\n') || characters[at] == QLatin1Char(other))
            return at;
    }
    return size;
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Up to nine digits after an optional minus, the whole of nearly every whole number of a
// picture, read in place; false for anything else, which the full conversion then reads.
inline bool plainInt(const QChar *characters, int size, int &value)
{
    constexpr int maxPlainDigits = 9; // below 10^9: no overflow
    constexpr int decimalBase = 10;
    const bool negative = size > 0 && characters[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    if (size <= first || size - first > maxPlainDigits)
        return false;
    int digits = 0;
    for (int at = first; at < size; ++at) {
        if (!isDigit(characters[at]))
            return false;
        digits = digits * decimalBase + (characters[at].unicode() - '0');
    }
    value = negative ? -digits : digits;
    return true;
}
} // namespace

ObjectPropertyReader::ObjectPropertyReader(const KeyTable &keys, ChannelRange channels,
                                           std::initializer_list<Field> ownFields)
    : m_keys(keys)
    , m_channels(channels)
{
    for (const Field field : ownFields)
        m_ownFields.set(size_t(field));
}

ObjectPropertyReader::~ObjectPropertyReader() = default;

QStringRef ObjectPropertyReader::trimmedRef(const QStringRef &text)
{
    if (!text.string())
        return text;
    return trimmedSlice(*text.string(), text.position(), text.position() + text.size());
}

int ObjectPropertyReader::intValue(const QStringRef &text)
{
    int value = 0;
    if (plainInt(text.unicode(), text.size(), value))
        return value;
    constexpr int decimalBase = 10;
    bool ok = false;
    value = text.toInt(&ok, decimalBase);
    return ok ? value : 0;
}

double ObjectPropertyReader::numberValue(const QStringRef &text)
{
    // Up to 15 digits the digits make an exact double, and so does a power of ten up to 10^15;
    // their quotient is rounded once, correctly, as the full conversion rounds.
    constexpr int maxPlainDigits = 15;
    static constexpr double powersOfTen[maxPlainDigits + 1] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int decimalBase = 10;
    const QChar *const characters = text.unicode();
    const int size = text.size();
    const bool negative = size > 0 && characters[0] == QLatin1Char('-');
    // The whole digits, then those after a point, each in a loop of its own: the numbers of a
    // picture's coordinates are read by the hundred thousand. Unsigned, so that an overlong
    // number, which the full conversion reads instead, wraps without harm.
    const int wholeFrom = negative ? 1 : 0;
    int at = wholeFrom;
    quint64 digits = 0;
    for (; at < size && isDigit(characters[at]); ++at)
        digits = digits * decimalBase + (characters[at].unicode() - '0');
    const int wholeDigits = at - wholeFrom;
    int fractionDigits = 0;
    bool hasPoint = false;
    if (at < size && characters[at] == QLatin1Char('.')) {
        hasPoint = true;
        const int fractionFrom = ++at;
        for (; at < size && isDigit(characters[at]); ++at)
            digits = digits * decimalBase + (characters[at].unicode() - '0');
        fractionDigits = at - fractionFrom;
    }
    const bool plain = at == size && wholeDigits > 0 && (!hasPoint || fractionDigits > 0) &&
                       wholeDigits + fractionDigits <= maxPlainDigits;
    if (plain) {
        // Whole numbers, half of a picture's coordinates, skip the division's long wait.
        const double value =
            fractionDigits == 0 ? double(digits) : double(digits) / powersOfTen[fractionDigits];
        return negative ? -value : value;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" read as numbers, but no picture means them.
    return ok && std::isfinite(value) ? value : 0.0;
}

float ObjectPropertyReader::floatValue(const QStringRef &text)
{
    // Beyond single precision the conversion is undefined: the value stops at its limits.
    constexpr double largest = std::numeric_limits<float>::max();
    return float(std::clamp(numberValue(text), -largest, largest));
}

double ObjectPropertyReader::coordinateValue(const QStringRef &text)
{
    // Written from an unset coordinate as "nan"; a sign before it is taken as well.
    const bool signedText = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'));
    if (text.mid(signedText ? 1 : 0).compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return numberValue(text);
}

QColor ObjectPropertyReader::colourValue(const QStringRef &text) const
{
    constexpr int channels = 3;
    constexpr int channelMax = 255;
    constexpr int maxPlainDigits = 9; // below 10^9: no overflow
    constexpr uint decimalBase = 10;
    int rgb[channels] = {0, 0, 0};
    int channel = 0;
    int start = 0;
    const QChar *const characters = text.unicode();
    const int size = text.size();
    while (channel < channels && start <= size) {
        // A picture has a colour or two for each of its objects: a plain channel, blanks, an
        // optional minus and digits up to its comma, is read in the one pass that finds it.
        int at = start;
        while (at < size && isSpaceCharacter(characters[at]))
            ++at;
        const bool negative = at < size && characters[at] == QLatin1Char('-');
        at += negative ? 1 : 0;
        const int digitsFrom = at;
        uint digits = 0;
        for (; at < size && isDigit(characters[at]); ++at)
            digits = digits * decimalBase + (characters[at].unicode() - '0');
        const int digitCount = at - digitsFrom;
        while (at < size && isSpaceCharacter(characters[at]))
            ++at;
        if (digitCount > 0 && digitCount <= maxPlainDigits &&
            (at == size || characters[at] == QLatin1Char(','))) {
            rgb[channel++] = negative ? -int(digits) : int(digits);
            start = at + 1;
            continue;
        }
        // Anything else is trimmed and read in full.
        int comma = at;
        while (comma < size && characters[comma] != QLatin1Char(','))
            ++comma;
        int begin = start;
        int end = comma;
        trimPositions(characters, begin, end);
        rgb[channel++] = intValue(sliceOf(text, begin, end - begin));
        start = comma + 1;
    }
    for (int &value : rgb) {
        if (value >= 0 && value <= channelMax)
            continue;
        if (m_channels == ChannelRange::InvalidColour)
            return QColor();
        value = std::clamp(value, 0, channelMax);
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QString ObjectPropertyReader::metafileAsSvg(QString name)
{
    for (const QLatin1String extension : {QLatin1String(".EMF"), QLatin1String(".WMF")}) {
        if (name.contains(extension, Qt::CaseInsensitive))
            name.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
    }
    return name;
}

QString ObjectPropertyReader::plainToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

void ObjectPropertyReader::readLines(const QString &text)
{
    int start = 0;
    const int size = text.size();
    const QChar *const characters = text.constData();
    while (start <= size) {
        // One pass finds the line's end and its first "=": past that only the end is sought.
        int equals = -1;
        int end = nextLineBreakOr('=', characters, start, size);
        if (end < size && characters[end] == QLatin1Char('=')) {
            equals = end - start;
            end = nextLineBreakOr('\n', characters, end + 1, size);
        }
        const int lineStart = start;
        start = end + 1;
        if (equals >= 0 && lineStart + equals + 1 < end) {
            if (!m_object)
                continue;
            const QStringRef value = trimmedSlice(text, lineStart + equals + 1, end);
            if (value.isEmpty())
                continue;
            // The blanks that indent nearly every key line are passed in a loop of their own,
            // which costs a fraction of the full test for white space.
            int keyStart = lineStart;
            while (keyStart < lineStart + equals && characters[keyStart] == QLatin1Char(' '))
                ++keyStart;
            keyLine(trimmedSlice(text, keyStart, lineStart + equals), value);
            continue;
        }
        blockLine(QStringRef(&text, lineStart, equals >= 0 ? equals : end - lineStart));
    }
    // Their keys point into the text.
    m_texts.clear();
}

void ObjectPropertyReader::keyLine(const QStringRef &key, const QStringRef &value)
{
    const keyrules::Rule<Field> *rule = keyrules::find(m_keys, key);
    if (!rule || (rule->graphOnly && m_object->kind != tofObject::GraphKind))
        return;
    if (m_ownFields.test(size_t(rule->field)))
        apply(rule->field, value);
    else
        applyShared(rule->field, value);
}

const QString &ObjectPropertyReader::interned(const QStringRef &text)
{
    auto found = m_texts.constFind(text);
    if (found == m_texts.cend())
        found = m_texts.insert(text, text.toString());
    return *found;
}

void ObjectPropertyReader::readPoints(const QStringRef &value)
{
    tofObject &object = *m_object;
    object.fileName = value.toString();
    const QVector<QStringRef> parts = value.split(QLatin1Char(','));
    const int count = std::min(intValue(trimmedRef(parts.value(0))), maxPointCount);
    object.pointCount = count;
    if (count < 1)
        return;
    object.points = QVector<QPoint>(count);
    for (int i = 0; i < count; ++i) {
        const int xAt = 2 * i + 1;
        object.points[i] =
            QPoint(xAt < parts.size() ? intValue(trimmedRef(parts.at(xAt))) : 0,
                   xAt + 1 < parts.size() ? intValue(trimmedRef(parts.at(xAt + 1))) : 0);
    }
}

QString ObjectPropertyReader::readTooltip(const QStringRef &value)
{
    const Expression &completed = expression(value);
    const QString source = completed.text;
    collect(completed.tags, false);
    if (DBMemory *data = store()) {
        bool error = false;
        m_object->setToolTip(plainToolTip(data->evaluateExpression(source, 1, &error)));
    }
    return source;
}

void ObjectPropertyReader::applyShared(Field field, const QStringRef &value)
{
    tofObject &object = *m_object;
    // The expression keys: completed, their tags collected and registered with the object.
    const auto intoExpression = [&](QString &target) {
        const Expression &completed = expression(value);
        target = completed.text;
        collect(completed.tags, true);
    };
    switch (field) {
    case Field::Alignment:
        object.alignment = intValue(value);
        return;
    case Field::Alfanumeric:
        object.alfanumeric = intValue(value);
        return;
    case Field::Characters:
        object.characters = intValue(value);
        return;
    case Field::BackgroundColor:
        object.backgroundColor = colourValue(value);
        return;
    case Field::Action: {
        const Expression &completed = expression(value);
        object.actions.append(completed.text);
        object.setAcceptHoverEvents(true);
        collect(completed.tags, true);
        return;
    }
    case Field::Bold:
        object.bold = intValue(value);
        return;
    case Field::Decimals:
        object.decimals = intValue(value);
        return;
    case Field::FontSize:
        object.fontSize = intValue(value);
        return;
    case Field::FontName:
        object.fontName = interned(value);
        return;
    case Field::FillStyle:
        object.fillStyle = interned(value);
        return;
    case Field::FillSource:
        intoExpression(object.fillSource);
        return;
    case Field::FillMin:
        object.fillMinValue = numberValue(value);
        return;
    case Field::FillMax:
        object.fillMaxValue = numberValue(value);
        return;
    case Field::Gradient:
        object.gradient = intValue(value);
        return;
    case Field::Italic:
        object.italic = intValue(value);
        return;
    case Field::LineColor:
        object.lineColor = colourValue(value);
        return;
    case Field::Enable:
        // Completing an expression only lengthens a text that holds "=": the completed text
        // is "0" exactly when the value is.
        if (value == QLatin1String("0"))
            return;
        intoExpression(object.enableSource);
        return;
    case Field::LineStyle:
        object.lineStyle = intValue(value);
        return;
    case Field::LineWidth:
        object.lineWidth = intValue(value);
        return;
    case Field::MoveSource:
        intoExpression(object.moveSource);
        return;
    case Field::TagName:
        object.setTagName(interned(value));
        return;
    case Field::Points:
        readPoints(value);
        return;
    case Field::ColorSource:
        intoExpression(object.colorSource);
        return;
    case Field::StringTable:
        object.stringTable = interned(value).toUpper();
        object.hasStringTable = !object.stringTable.isEmpty();
        return;
    case Field::Scale:
        object.scale = floatValue(value);
        return;
    case Field::Text:
        object.text = interned(value);
        return;
    case Field::ValueText: {
        const Expression &completed = expression(value);
        const QString source = completed.text;
        object.setAltTagName(source);
        collect(completed.tags, true);
        if (DBMemory *data = store()) {
            bool error = false;
            object.setValueText(data->evaluateExpression(source, object.alfanumeric, &error));
        }
        return;
    }
    case Field::Tooltip:
        readTooltip(value);
        return;
    case Field::Underlined:
        object.underlined = intValue(value);
        return;
    case Field::FillPattern:
        object.fillPattern = intValue(value);
        return;
    case Field::FillColor:
        object.fillColor = colourValue(value);
        return;
    case Field::VisibleEnabled:
        object.visibleEnabled = intValue(value);
        return;
    case Field::VisibleSource:
        intoExpression(object.visibleSource);
        return;
    case Field::VisibleWhen: {
        const QChar when = value.size() == 1 ? value.at(0) : QChar();
        const bool known = when == QLatin1Char('>') || when == QLatin1Char('<') ||
                           when == QLatin1Char('=') || when == QLatin1Char('#');
        object.visibleWhen = known ? char(when.unicode()) : ' ';
        return;
    }
    case Field::VisibleValue:
        object.visibleValue = numberValue(value);
        return;
    case Field::Xl:
        object.xl = floatValue(value);
        return;
    case Field::Xr:
        object.xr = floatValue(value);
        return;
    case Field::Xe:
    case Field::Ye: {
        // A rounded rectangle's file gives the corner's diameters.
        float corner = floatValue(value);
        if (object.kind == tofObject::RoundRectKind && corner > 0)
            corner /= 2;
        (field == Field::Xe ? object.xe : object.ye) = corner;
        return;
    }
    case Field::MoveFromX:
        object.moveFromX = floatValue(value);
        return;
    case Field::MoveToX:
        object.moveToX = floatValue(value);
        return;
    case Field::Yl:
        object.yl = floatValue(value);
        return;
    case Field::Yr:
        object.yr = floatValue(value);
        return;
    case Field::MoveFromY:
        object.moveFromY = floatValue(value);
        return;
    case Field::MoveToY:
        object.moveToY = floatValue(value);
        return;
    default:
        return;
    }
}
