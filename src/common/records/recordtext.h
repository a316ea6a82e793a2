// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QDateTime;

#include <map>
#include <optional>
#include <string>

/// Small text, number and hexadecimal functions that the record codecs share. They work on the
/// 8-bit texts of the records and never depend on the user's locale: the server reads what they
/// write.
namespace records {

// Numbers and time

/// Decimal text with "-" before negative values, the most negative int included.
std::string intToText(int value);
std::string uintToText(unsigned int value);
/// Leading white space, one optional "-" (a "+" gives 0), then digits up to the first other
/// character; wraps on overflow like the server's reader.
int textToInt(const char *text);
/// Fixed point with `decimals` digits after the point (as C's "%.*f", always with a point).
std::string doubleToText(double value, int decimals);
/// The local date and time now (of the installed Clock) as "yyyy-MM-ddTHH:mm:ss".
std::string currentStampText();
/// A valid date and time as "yyyyMMddHHmmss", an invalid or null one as an empty text.
QString stampText(const QDateTime &moment);
/// Sets `moment` (local time) from a text of more than 13 characters that reads as
/// "yyyyMMddHHmmss"; any other text leaves it as it was.
void readStamp(const QString &text, QDateTime &moment);
/// Minutes as "hh:mm" (quotient and remainder truncated toward zero; 1500 gives "25:00").
std::string minutesToClockText(int minutes);
/// What C's atoi reads: leading white space, an optional sign, then digits; 0 without digits.
int cIntValue(const char *text);
inline int cIntValue(const std::string &text)
{
    return cIntValue(text.c_str());
}
/// What C's strtod reads in the C locale, whatever the program's locale: leading white space,
/// an optional sign, then the longest decimal number (exponent included); 0 without one.
double cDoubleValue(const std::string &text);
/// The finite number a whole text holds in the C locale, blanks around it allowed; none for
/// any other text. Group separators are refused: "1,500" is a Dutch operator's 1.5, never 1500.
/// For numbers that an operator types or a station sends.
std::optional<double> numberFromText(const QString &text);

// Trimming and time-stamp digits

/// Tab, line feed, form feed, carriage return and blank.
bool isWhitespace(int character);
/// In place: cuts trailing white space and returns a pointer to the first other character.
char *trimWhitespace(char *text);
/// In place: removes trailing, then leading blanks (not tabs).
void trimSpaces(std::string &text);
/// In place: removes every "-", ":" and "T" ("yyyy-MM-ddTHH:mm:ss" becomes "yyyyMMddHHmmss").
std::string &stripStampSeparators(std::string &text);
/// A copy without any " ", "-", ":" or "T".
std::string stampDigits(const char *text);
/// As stampDigits(), cut to its first 14 characters.
std::string stampDigits14(const char *text);

// Texts read back

/// The text a number field was read from (with QString::toInt) while it still reads as
/// `value`, so that what the server sent comes back as it came: leading zeros, an empty field,
/// decimals or letters it reads as 0. Else the decimal text of `value`.
QString keptNumberText(const QString &sent, qint64 value);
/// As keptNumberText(), for a flag read as "a number above 0": else "1" or "0".
QString keptFlagText(const QString &sent, bool value);

// Other texts

std::string textOrEmpty(const char *text);
/// The text between an opening and a closing double quote, else the text unchanged.
QString unquote(const QString &text);
/// Replaces every `what` in `text` by `with`, never searching inserted text again, and returns a
/// copy of the result. An empty `what` leaves the text unchanged.
std::string replaceAll(std::string &text, const std::string &what, const std::string &with);
/// "key=value;" for each entry with a non-empty key, in key order.
std::string mapToKeyValueText(const std::map<std::string, std::string> &map);

// Hexadecimal

/// Two upper-case digits per byte, high nibble first.
std::string bytesToHex(const std::string &bytes);
/// The reverse of bytesToHex(); an odd length or any character that is not an upper-case hex
/// digit gives an empty result.
std::string hexToBytes(const std::string &text);

} // namespace records
