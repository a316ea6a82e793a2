// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <string>

/// The CSV lines of the station, tag and CIW lists. Our writers quote as RFC 4180 does (a quoted
/// field doubles its quotes; a field that holds a comma or a quote is quoted) and refuse line
/// breaks, since every reader takes one line; our readers read what the writers write, and also
/// the older unescaped lines.
namespace records {

/// Splits at every comma that has an even number of double quotes after it on the line, which
/// is a comma outside quotes for any line with balanced quotes. One pass over the line; empty
/// fields are kept, so an empty line gives one empty field.
QStringList splitCsvLine(const QString &line);

/// A field as written: when it both begins and ends with a double quote, the text between them
/// with every doubled quote made single (a field of fewer than 3 characters, a lone quote among
/// them, gives an empty text); any other field as it is.
QString csvFieldText(const QString &field);
/// The field as our writers write it: in double quotes, with its quotes doubled, when it holds
/// a comma, a double quote or a line break, or always when `alwaysQuoted`; else as it is.
QString csvField(const QString &text, bool alwaysQuoted = false);
/// As csvFieldText(), as 8-bit Latin-1 text.
std::string csvFieldLatin1(const QString &field);

/// Builds one CSV line, field by field, ending in a line feed.
class CsvLineWriter
{
public:
    /// The record files read one line per record and refuse a line break in a field; tables
    /// written for spreadsheets keep it inside the field's quotes, as RFC 4180 does.
    enum class LineBreaks { Refused, Quoted };

    /// `recordName` names the record in the message of a refusal.
    explicit CsvLineWriter(const char *recordName, LineBreaks lineBreaks = LineBreaks::Refused);

    CsvLineWriter &add(int number);
    /// As it is, or quoted when it holds a comma, a double quote or a kept line break.
    CsvLineWriter &add(const std::string &text, const char *fieldName);
    CsvLineWriter &add(const QString &text, const char *fieldName);
    /// Always in double quotes.
    CsvLineWriter &addQuoted(const std::string &text, const char *fieldName);
    CsvLineWriter &addQuoted(const QString &text, const char *fieldName);

    /// The line with its line feed, or an empty text when a field held a line break, with the
    /// reason in `errorMessage`.
    std::string line(QString *errorMessage = nullptr) const;

private:
    bool accept(const std::string &text, const char *fieldName);
    void append(const std::string &field);

    const char *m_recordName;
    LineBreaks m_lineBreaks;
    std::string m_line;
    int m_fieldCount = 0;
    QString m_refusal;
};

} // namespace records
