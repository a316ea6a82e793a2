// Copyright (c) Vistrel developers
#include "stations/channelvalue.h"

#include "core/timeunits.h"
#include "records/recordtext.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>
#include <optional>

namespace channelvalue {
namespace {

constexpr int widestPattern = 16;
/// More decimals than a single-precision number holds would only print noise.
constexpr int mostDecimals = 17;
const QChar timeSeparator = QLatin1Char(':');
const QChar blankMark = QLatin1Char('_');

enum class ValueKind { Decimals, Whole, Text, Time, Bits, Other };

ValueKind kindOf(const QString &type, int *decimals)
{
    bool ok = false;
    const int count = type.toInt(&ok, 10);
    if (ok && count >= 1) {
        *decimals = qMin(count, mostDecimals);
        return ValueKind::Decimals;
    }
    const QChar first = type.isEmpty() ? QChar() : type.at(0);
    switch (first.unicode()) {
    case 'M':
    case 'D':
    case '0':
        return ValueKind::Whole;
    case 'C':
    case 'T':
        return ValueKind::Text;
    case 'S':
        return ValueKind::Time;
    case 'I':
        return ValueKind::Bits;
    default:
        return ValueKind::Other;
    }
}

std::optional<double> toNumber(const QString &text)
{
    return records::numberFromText(text);
}

/// A number that does not read counts as 0, as the list has always shown it.
double toDouble(const QString &text)
{
    return toNumber(text).value_or(0.0);
}

/// Truncated toward zero and kept within int.
int toInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return int(qBound(lowest, std::trunc(value), highest));
}

qint64 rounded(double value)
{
    constexpr double limit = 9.0e18;
    return qint64(std::llround(qBound(-limit, value, limit)));
}

float toFloat(const QString &text)
{
    const double value = toDouble(text);
    constexpr double largest = std::numeric_limits<float>::max();
    return float(qBound(-largest, value, largest));
}

int patternWidth(const QString &maximum)
{
    const int width = toInt(toDouble(maximum));
    return width < 1 || width > widestPattern ? widestPattern : width;
}

bool isBinary(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    }
    return true;
}

/// The last 64 digits at most: a longer pattern cannot be a number and keeps its low bits.
quint64 binaryNumber(const QString &digits)
{
    constexpr int bits = 64;
    return digits.right(bits).toULongLong(nullptr, 2);
}

QString formatBits(const QString &value, const QString &maximum)
{
    const int width = patternWidth(maximum);
    const quint64 number =
        isBinary(value) ? binaryNumber(value) : quint64(rounded(toDouble(value)));
    const quint64 mask = (quint64(1) << width) - 1;
    return QString::number(number & mask, 2).rightJustified(width, QLatin1Char('0'));
}

/// The hours and minutes of a text "h:m"; false when either is no whole number.
bool readClock(const QString &text, int separator, qint64 *hours, qint64 *minutes)
{
    bool hoursRead = false;
    bool minutesRead = false;
    *hours = text.leftRef(separator).toInt(&hoursRead, 10);
    *minutes = text.midRef(separator + 1).toInt(&minutesRead, 10);
    return hoursRead && minutesRead;
}

QString formatTime(const QString &value)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    const int separator = value.indexOf(timeSeparator);
    if (separator >= 0) {
        // Parts that do not read count as 0, as for the other numbers of the list.
        readClock(value, separator, &hours, &minutes);
    } else {
        const qint64 total = rounded(toDouble(value));
        hours = total / timeunits::minutesPerHour;
        minutes = total % timeunits::minutesPerHour;
    }
    return QStringLiteral("%1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString formatText(QString value, const QString &maximum)
{
    if (value.trimmed().isEmpty())
        value.clear();
    if (value.isEmpty())
        return QString(blankMark);
    // A negative length keeps the whole text, as the list has always shown it.
    return value.left(toInt(toDouble(maximum)));
}

/// A typed whole number (optional sign, digits) written as the list writes one: without "+",
/// leading zeros or the sign of 0; empty for any other text.
QString wholeDigits(const QString &typed)
{
    QString digits = typed.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.at(0) == QLatin1Char('-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return {};
    for (const QChar digit : qAsConst(digits)) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return {};
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (negative && digits != QLatin1String("0"))
        digits.prepend(QLatin1Char('-'));
    return digits;
}

QString blankAsMark(const QString &text)
{
    return text.trimmed().isEmpty() ? QString(blankMark) : text;
}

QString channelText(const char *text)
{
    return QCoreApplication::translate("ChannelWidget", text);
}

} // namespace

QString format(const QString &value, const QString &minimum, const QString &maximum,
               const QString &type)
{
    Q_UNUSED(minimum)
    int decimals = 0;
    switch (kindOf(type, &decimals)) {
    case ValueKind::Decimals:
        return QString::number(double(toFloat(value)), 'f', decimals);
    case ValueKind::Whole:
        return QString::number(toDouble(value), 'f', 0);
    case ValueKind::Text:
        return formatText(value, maximum);
    case ValueKind::Time:
        return formatTime(value);
    case ValueKind::Bits:
        return formatBits(value, maximum);
    case ValueKind::Other:
        break;
    }
    return QString::number(double(toFloat(value)), 'f', 0);
}

QString typedValue(const QString &typed, const QString &type)
{
    int decimals = 0;
    switch (kindOf(type, &decimals)) {
    case ValueKind::Decimals:
    case ValueKind::Whole:
    case ValueKind::Other:
        return fieldcheck::decimalValue(typed) ? fieldcheck::decimalText(typed) : typed;
    default:
        return typed;
    }
}

bool readsAs(const QString &typed, const QString &maximum, const QString &type)
{
    if (!carryProblem(typed, maximum, type).isEmpty())
        return false;
    int decimals = 0;
    switch (kindOf(type, &decimals)) {
    case ValueKind::Text: {
        const int longest = toInt(toDouble(maximum));
        return longest < 0 || typed.trimmed().isEmpty() || typed.size() <= longest;
    }
    case ValueKind::Time: {
        const int separator = typed.indexOf(timeSeparator);
        qint64 hours = 0;
        qint64 minutes = 0;
        return separator < 0 ? toNumber(typed).has_value()
                             : readClock(typed, separator, &hours, &minutes);
    }
    case ValueKind::Bits: {
        const int width = patternWidth(maximum);
        if (isBinary(typed)) {
            // Zeros in front say nothing: "011" is the pattern 11.
            const int first = typed.indexOf(QLatin1Char('1'));
            return first < 0 || typed.size() - first <= width;
        }
        const std::optional<double> number = toNumber(typed);
        return number && *number >= 0 && std::round(*number) < std::ldexp(1.0, width);
    }
    case ValueKind::Decimals:
    case ValueKind::Whole:
    case ValueKind::Other:
        break;
    }
    return toNumber(typed).has_value();
}

bool sameValue(const QString &central, const QString &station, const QString &type)
{
    if (type.startsWith(QLatin1Char('C')) || type.startsWith(QLatin1Char('T')))
        return blankAsMark(central) == blankAsMark(station);
    // A time and a bit pattern go as a number: "7:05" and "07:05", "011" and "11" are one value.
    if (type.startsWith(QLatin1Char('S')) || type.startsWith(QLatin1Char('I')))
        return central == station || rawValue(central, type) == rawValue(station, type);
    int decimals = 0;
    // Whole numbers are shown from a double: in single precision 16777217 would count as
    // 16777216, and a changed value as none.
    if (kindOf(type, &decimals) == ValueKind::Whole)
        return toDouble(central) == toDouble(station);
    return toFloat(central) == toFloat(station);
}

QString rawValue(const QString &shown, const QString &type)
{
    if (type.startsWith(QLatin1Char('I')))
        return isBinary(shown) ? QString::number(binaryNumber(shown)) : shown;
    if (!type.startsWith(QLatin1Char('S')))
        return shown;
    const int separator = shown.indexOf(timeSeparator);
    qint64 hours = 0;
    qint64 minutes = 0;
    // A text that is no time stays as it is: the range check refuses it.
    if (separator < 1 || !readClock(shown, separator, &hours, &minutes))
        return shown;
    // The time of day lies within one day whether it is sent or stored.
    return QString::number(
        qBound(qint64(0), hours * timeunits::minutesPerHour + minutes, qint64(minutesPerDay)));
}

fieldcheck::Rule rule(const QString &name, const QString &minimum, const QString &maximum,
                      const QString &type)
{
    using fieldcheck::Rule;
    int decimals = 0;
    const ValueKind kind = kindOf(type, &decimals);
    if (kind == ValueKind::Text) {
        // A negative length keeps the whole text, as the list has always shown it.
        const int longest = toInt(toDouble(maximum));
        return Rule::text(name, longest < 0 ? -1 : longest);
    }
    if (kind == ValueKind::Bits) {
        // Sent as the decimal number of the pattern.
        const int width = patternWidth(maximum);
        return Rule::whole(name, 0, qint64((quint64(1) << width) - 1));
    }
    // A bound that is empty or no number does not limit.
    constexpr double widest = std::numeric_limits<double>::max();
    return Rule::decimal(name, toNumber(minimum).value_or(-widest),
                         toNumber(maximum).value_or(widest));
}

QString rangeProblem(const QString &raw, const QString &minimum, const QString &maximum,
                     const QString &type)
{
    const fieldcheck::Rule typed = rule(QString(), minimum, maximum, type);
    const bool number = typed.kind != fieldcheck::Kind::Text;
    // Numbers are read without the blanks around them.
    return fieldcheck::problem(typed, number ? raw.trimmed() : raw);
}

QString carryProblem(const QString &typed, const QString &maximum, const QString &type)
{
    Q_UNUSED(maximum)
    int decimals = 0;
    const ValueKind kind = kindOf(type, &decimals);
    const auto couldGo = [&typed](const QString &sent) {
        return channelText("the channel cannot carry %1 as typed; it could carry %2")
            .arg(typed, sent);
    };
    if (kind == ValueKind::Decimals || kind == ValueKind::Other) {
        const std::optional<double> number = toNumber(typed);
        if (!number)
            return {};
        // Rounding to the channel's decimals is its own; what single precision loses is not.
        const QString exact = QString::number(*number, 'f', decimals);
        const QString carried = QString::number(double(toFloat(typed)), 'f', decimals);
        return exact == carried ? QString() : couldGo(carried);
    }
    if (kind == ValueKind::Whole) {
        // Rounding to a whole number is the channel's own; what a double loses is not.
        const QString digits = wholeDigits(typed);
        if (digits.isEmpty())
            return {};
        const QString carried = wholeDigits(QString::number(toDouble(typed), 'f', 0));
        return digits == carried ? QString() : couldGo(carried);
    }
    if (kind != ValueKind::Time)
        return {};
    qint64 minutes = 0;
    const int separator = typed.indexOf(timeSeparator);
    if (separator >= 0) {
        qint64 hours = 0;
        qint64 rest = 0;
        if (!readClock(typed, separator, &hours, &rest))
            return {};
        minutes = hours * timeunits::minutesPerHour + rest;
    } else {
        const std::optional<double> number = toNumber(typed);
        if (!number)
            return {};
        minutes = rounded(*number);
    }
    if (minutes >= 0 && minutes <= minutesPerDay)
        return {};
    return couldGo(formatTime(QString::number(qBound(qint64(0), minutes,
                                                      qint64(minutesPerDay)))));
}

} // namespace channelvalue
