// Copyright (c) Vistrel developers
#include "records/recordtext.h"

#include "core/clock.h"
#include "core/timeunits.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace records {

namespace {

// Converts between the texts of records and numbers, times, flags and bytes. The integer writers
// share integerText() and the integer readers share readDigits(), while the stamp functions build
// on one character filter. Character tests are spelled out here, so the program's locale cannot
// change what counts as a blank or a digit. Readers report bad input through their result, such as
// 0, an empty text or an untouched argument, so callers that must tell failure from a real zero
// need numberFromText().
constexpr char hexDigits[] = "0123456789ABCDEF";
constexpr int hexBase = 16;
constexpr int decimalBase = 10;
using timeunits::minutesPerHour;
constexpr std::size_t stampDigitCount = 14;
// Enough for any int or unsigned int with its sign.
constexpr std::size_t integerTextCapacity = 16;
// The longest fixed-point double: 309 integer digits, a sign and a point, plus the decimals.
constexpr std::size_t doubleIntegerCapacity = 320;
// Past this a double has no more exact decimals to show.
constexpr int maxDecimals = 1100;
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");

// The C library's white space in the C locale, whatever locale the program runs under.
bool isCSpace(char character)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Digits from `text` on, accumulated with wrap-around as the C readers do.
unsigned int readDigits(const char *text)
{
    // Unsigned, because its overflow is defined: "4294967297" wraps to 1, where a signed value
    // would be undefined behaviour.
    unsigned int value = 0;
    for (; isDigit(*text); ++text)
        value = value * decimalBase + unsigned(*text - '0');
    return value;
}

template<typename Number>
std::string integerText(Number value)
{
    char buffer[integerTextCapacity];
    // to_chars() writes no closing zero, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string withoutCharacters(const char *text, const char *unwanted)
{
    std::string result = textOrEmpty(text);
    // strchr() would also match a zero character, but a text made from a C string holds none.
    result.erase(std::remove_if(result.begin(), result.end(),
                                [unwanted](char c) { return std::strchr(unwanted, c) != nullptr; }),
                 result.end());
    return result;
}

} // namespace

std::string intToText(int value)
{
    return integerText(value);
}

std::string uintToText(unsigned int value)
{
    return integerText(value);
}

int textToInt(const char *text)
{
    if (!text)
        return 0;
    while (isCSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (negative)
        ++text;
    const unsigned int magnitude = readDigits(text);
    // Negating while still unsigned lets "-2147483648" through without signed overflow.
    return int(negative ? 0u - magnitude : magnitude);
}

int cIntValue(const char *text)
{
    if (!text)
        return 0;
    while (isCSpace(*text))
        ++text;
    // Only the "+" needs handling here, as textToInt() covers the rest. Digits must follow at
    // once: "+-5" gives 0.
    if (*text == '+')
        return int(readDigits(text + 1));
    return textToInt(text);
}

double cDoubleValue(const std::string &text)
{
    const char *begin = text.c_str();
    const char *end = begin + text.size();
    while (begin < end && isCSpace(*begin))
        ++begin;
    // from_chars takes a "-" but no "+"; it never reads the locale's decimal point.
    if (begin < end && *begin == '+' && begin + 1 < end && begin[1] != '-')
        ++begin;
    // A "+" before a "-" was left in place above, so from_chars() rejects "+-5" instead of reading
    // -5. It stops at the first character that does not fit: "1.5abc" gives 1.5.
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : 0.0;
}

std::optional<double> numberFromText(const QString &text)
{
    // Built once, on the first call, and shared by later ones.
    static const QLocale numbers = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = numbers.toDouble(text.trimmed(), &ok);
    // A conversion can succeed and still give an infinity, so ok alone is not enough.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string doubleToText(double value, int decimals)
{
    // The lower bound matters for the buffer size below: a negative count would turn into a huge
    // unsigned one.
    const int precision = std::clamp(decimals, 0, maxDecimals);
    std::string text(doubleIntegerCapacity + std::size_t(precision), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, precision);
    // Cuts the buffer to what was written: 1.5 with 2 decimals leaves the 4 characters "1.50".
    text.resize(std::size_t(result.ptr - text.data()));
    return text;
}

std::string currentStampText()
{
    // The clock is asked once, so date and time belong together even around midnight.
    const QDateTime now = Clock::instance().now();
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second())
        .toStdString();
}

QString stampText(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(stampFormat) : QString();
}

void readStamp(const QString &text, QDateTime &moment)
{
    constexpr int shortestStamp = 14;
    if (text.size() < shortestStamp)
        return;
    // Parsed into a local first, so 14 digits with a month of 13 do not disturb the caller's
    // value.
    const QDateTime read = QDateTime::fromString(text, stampFormat);
    if (read.isValid())
        moment = read;
}

std::string minutesToClockText(int minutes)
{
    // 125 minutes give 2 and 5, so "02:05".
    return QString::asprintf("%02d:%02d", minutes / minutesPerHour, minutes % minutesPerHour)
        .toStdString();
}

bool isWhitespace(int character)
{
    // Unlike isCSpace(), this leaves out the vertical tab.
    return character == '\t' || character == '\n' || character == '\f' || character == '\r' ||
           character == ' ';
}

char *trimWhitespace(char *text)
{
    if (!text)
        return text;
    // The end is cut first. In a text of blanks only, end moves back to the start, the zero is
    // written there and the second loop stops at once. The returned pointer can lie past the start
    // of the buffer, so the caller must keep the original pointer to release it.
    char *end = text + std::strlen(text);
    while (end > text && isWhitespace(static_cast<unsigned char>(end[-1])))
        --end;
    *end = '\0';
    while (isWhitespace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

void trimSpaces(std::string &text)
{
    // Blanks only, or an empty text, have no last character to keep. Once that case is gone, the
    // search for the first one is sure to succeed.
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

std::string &stripStampSeparators(std::string &text)
{
    // Blanks stay, unlike in stampDigits().
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == '-' || c == ':' || c == 'T'; }),
               text.end());
    return text;
}

std::string stampDigits(const char *text)
{
    return withoutCharacters(text, " -:T");
}

std::string stampDigits14(const char *text)
{
    // Drops what follows the seconds, such as a fraction; a shorter text comes back whole, without
    // padding.
    return stampDigits(text).substr(0, stampDigitCount);
}

std::string textOrEmpty(const char *text)
{
    return text ? std::string(text) : std::string();
}

QString keptNumberText(const QString &sent, qint64 value)
{
    // "007" stays "007" while the value is 7 and becomes "8" once it is 8.
    return sent.toLongLong() == value ? sent : QString::number(value);
}

QString keptFlagText(const QString &sent, bool value)
{
    // The same test as when a flag is read, so "2" stays "2" for a set flag.
    if ((sent.toInt() > 0) == value)
        return sent;
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString unquote(const QString &text)
{
    const QChar quote = QLatin1Char('"');
    if (!text.startsWith(quote) || !text.endsWith(quote))
        return text;
    constexpr int quoteCount = 2;
    // A lone quote character both starts and ends the text, so it gets this far and gives an empty
    // result, as does a pair with nothing between.
    if (text.size() <= quoteCount)
        return QString();
    return text.mid(1, text.size() - quoteCount);
}

std::string replaceAll(std::string &text, const std::string &what, const std::string &with)
{
    // An empty text is found at every position, so the loop below would not end.
    if (what.empty())
        return text;
    // The search goes on behind the inserted text: replacing "a" by "aa" in "aa" gives "aaaa" and
    // stops.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string mapToKeyValueText(const std::map<std::string, std::string> &map)
{
    std::string text;
    for (const auto &[key, value] : map) {
        if (key.empty())
            continue;
        text += key;
        text += '=';
        text += value;
        text += ';';
    }
    return text;
}

std::string bytesToHex(const std::string &bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could give negative indexes.
        // 0xAF splits into 10 and 15, so "AF".
        const auto value = static_cast<unsigned char>(byte);
        text += hexDigits[value / hexBase];
        text += hexDigits[value % hexBase];
    }
    return text;
}

std::string hexToBytes(const std::string &text)
{
    // An empty text passes this test and also gives an empty result, so the result alone does not
    // tell it from a refused one.
    if (text.size() % 2 != 0)
        return {};
    const auto digitValue = [](char c) {
        if (isDigit(c))
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + decimalBase;
        return -1;
    };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const int high = digitValue(text[at]);
        const int low = digitValue(text[at + 1]);
        // One bad digit discards the bytes already read. For "1F" the digits are 1 and 15, which
        // make 31.
        if (high < 0 || low < 0)
            return {};
        bytes += char(high * hexBase + low);
    }
    return bytes;
}

} // namespace records
