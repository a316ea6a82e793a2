// Copyright (c) Vistrel developers
#include "records/csvline.h"

#include "records/latin1.h"
#include "records/fieldjoiner.h"

#include <algorithm>

namespace records {

namespace {

// Reads and writes single CSV lines. Reading takes two steps: a line is first split into raw
// fields that still carry their quotes, then each raw field is unquoted by itself. Writing goes
// through a CsvLineWriter, whose text methods check a field before they append it. The first
// refused field sets a message that stays, so the later text fields are skipped and the finished
// line comes out empty.
constexpr char quote = '"';
constexpr char comma = ',';

std::string quoted(const std::string &text)
{
    std::string field(1, quote);
    field.reserve(text.size() + 2);
    for (const char character : text) {
        if (character == quote)
            field += quote;
        field += character;
    }
    field += quote;
    return field;
}

} // namespace

QStringList splitCsvLine(const QString &line)
{
    // The quotes still ahead decide, as in the look-ahead ",(?=(?:[^"]*"[^"]*")*(?![^"]*"))";
    // counting them down keeps the split linear.
    int quotesAhead = line.count(QLatin1Char(quote));
    QStringList fields;
    int start = 0;
    for (int at = 0; at < line.size(); ++at) {
        const QChar character = line.at(at);
        if (character == QLatin1Char(quote)) {
            // In `a,"b,c",d` the first comma has 2 quotes ahead and splits, the one between b and
            // c has 1 and does not, and the last has 0 and splits. A doubled quote inside a field
            // takes two off the count, so it leaves the parity as it was.
            --quotesAhead;
        } else if (character == QLatin1Char(comma) && quotesAhead % 2 == 0) {
            fields.append(line.mid(start, at - start));
            start = at + 1;
        }
    }
    // What follows the last comma is a field even when it is empty, so "a," gives two fields.
    fields.append(line.mid(start));
    return fields;
}

QString csvFieldText(const QString &field)
{
    const QChar quoteCharacter = QLatin1Char(quote);
    if (!field.startsWith(quoteCharacter) || !field.endsWith(quoteCharacter))
        return field;
    constexpr int quoteCount = 2;
    // A single quote character both begins and ends its field, so a field of size 1 gets this far;
    // its length below would be -1, which mid() takes as "to the end".
    if (field.size() <= quoteCount)
        return QString();
    QString text = field.mid(1, field.size() - quoteCount);
    // The replacement runs from left to right without overlap, so four quotes in a row become two.
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString csvField(const QString &text, bool alwaysQuoted)
{
    static const QString needsQuotes = QStringLiteral(",\"\r\n");
    const bool quotes =
        alwaysQuoted || std::any_of(text.cbegin(), text.cend(), [](QChar character) {
            return needsQuotes.contains(character);
        });
    if (!quotes)
        return text;
    const QString doubleQuote = QString(QLatin1Char(quote));
    // replace() changes its string in place, hence the copy of `text`. For example, `a"b` becomes
    // `"a""b"`.
    return doubleQuote + QString(text).replace(doubleQuote, doubleQuote + doubleQuote) +
           doubleQuote;
}

std::string csvFieldLatin1(const QString &field)
{
    return toLatin1(csvFieldText(field));
}

CsvLineWriter::CsvLineWriter(const char *recordName, LineBreaks lineBreaks)
    : m_recordName(recordName)
    , m_lineBreaks(lineBreaks)
{}

CsvLineWriter &CsvLineWriter::add(int number)
{
    append(std::to_string(number));
    return *this;
}

CsvLineWriter &CsvLineWriter::add(const std::string &text, const char *fieldName)
{
    // A refused text appends nothing, not even its comma; that gap never shows, since line() gives
    // no text after a refusal.
    if (accept(text, fieldName))
        append(text.find_first_of(",\"\r\n") == std::string::npos ? text : quoted(text));
    return *this;
}

CsvLineWriter &CsvLineWriter::add(const QString &text, const char *fieldName)
{
    return add(toLatin1(text), fieldName);
}

CsvLineWriter &CsvLineWriter::addQuoted(const std::string &text, const char *fieldName)
{
    if (accept(text, fieldName))
        append(quoted(text));
    return *this;
}

CsvLineWriter &CsvLineWriter::addQuoted(const QString &text, const char *fieldName)
{
    return addQuoted(toLatin1(text), fieldName);
}

std::string CsvLineWriter::line(QString *errorMessage) const
{
    if (!m_refusal.isEmpty()) {
        if (errorMessage)
            *errorMessage = m_refusal;
        return {};
    }
    return m_line + '\n';
}

bool CsvLineWriter::accept(const std::string &text, const char *fieldName)
{
    // Returning here keeps the message of the first refusal.
    if (!m_refusal.isEmpty())
        return false;
    // Where line breaks are kept, each text passes, and add() then quotes a field with a break
    // because its own search includes CR and LF.
    if (m_lineBreaks == LineBreaks::Quoted || text.find_first_of("\r\n") == std::string::npos)
        return true;
    m_refusal = refusalMessage(m_recordName, fieldName, lineBreakText());
    return false;
}

void CsvLineWriter::append(const std::string &field)
{
    // Counting the fields, instead of testing whether the line is empty, keeps an empty first
    // field: "" and then "x" give ",x".
    if (m_fieldCount++ > 0)
        m_line += comma;
    m_line += field;
}

} // namespace records
