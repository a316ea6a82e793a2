// Copyright (c) Vistrel developers
#include "lists/ciwrecord.h"

#include "core/fieldcheck.h"
#include "records/csvline.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
// The order must follow the Field enum, because caption(), rules() and toCsvLine() all index this
// array by field number; a caption moved alone would put the wrong name on a column and its error
// messages.
const std::array<const char *, CiwRecord::fieldCount> ciwCaptions = {
    {"RECORDNR", "RTU REF", "OVERFLOW NR", "COMMUNITY", "AREA", "MEASURE LOCATION", "RD-X", "RD-Y",
     "TRESHOLD HEIGHT MNAP", "TRESHOLD WIDTH MNAP", "COEFFICIENT", "MEASURE PARAMETER",
     "EQUIPMENT NR"}};

// Lines this short are separators or stray line ends, never records.
constexpr int shortestCiwLine = 3;

/// A quoted part without its quotes; the writer never doubles quotes inside, so neither does
/// this reader.
QString unquotedCiwPart(const QString &part)
{
    const QChar quote = QLatin1Char('"');
    // A lone quote is both the first and the last character, so the size test is needed to keep it
    // from passing as a pair; it is returned as it stands.
    if (part.size() < 2 || !part.startsWith(quote) || !part.endsWith(quote))
        return part;
    // Two characters that got this far are just the pair of quotes and read as empty. A longer
    // part loses one character at each end: "a;b" with its quotes is 5 long, and mid(1, 3) gives
    // a;b.
    return part.size() < shortestCiwLine ? QString() : part.mid(1, part.size() - 2);
}
} // namespace

void CiwRecord::clear()
{
    for (QString &field : m_fields)
        field.clear();
}

bool CiwRecord::isEmptyRow() const
{
    // Starts at 1 because field 0 is the record number, which says nothing about whether the row
    // holds data.
    for (int i = 1; i < fieldCount; ++i) {
        if (!m_fields[size_t(i)].isEmpty())
            return false;
    }
    return true;
}

const char *CiwRecord::caption(int index)
{
    return ciwCaptions[size_t(index)];
}

QString CiwRecord::toCsvLine(QString *errorMessage) const
{
    QStringList parts;
    for (int i = 0; i < fieldCount; ++i) {
        const QString &text = m_fields[size_t(i)];
        // Tested on the raw text, before this function adds quotes of its own.
        if (text.contains(QLatin1Char('"'))) {
            if (errorMessage)
                *errorMessage = QCoreApplication::translate(
                                    "CiwRecord", "The column %1 cannot hold a double quote.")
                                    .arg(QLatin1String(ciwCaptions[size_t(i)]));
            return {};
        }
        if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')))
            parts.append(QLatin1Char('"') + text + QLatin1Char('"'));
        else
            parts.append(text);
    }
    return parts.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

const QVector<fieldcheck::Rule> &CiwRecord::rules()
{
    using fieldcheck::Rule;
    // Built by the lambda on the first call and shared afterwards. Callers look a rule up by field
    // number, so each pass of the loop must append exactly one rule.
    static const QVector<Rule> table = [] {
        constexpr double widest = 1e12;
        constexpr qint64 highestRecordNumber = 99999;
        // The writer quotes "," and ";" but has no escape for a double quote.
        const QString doubleQuote = QStringLiteral("\"");
        QVector<Rule> rules;
        for (int i = 0; i < fieldCount; ++i) {
            const QString name = QLatin1String(ciwCaptions[size_t(i)]);
            switch (Field(i)) {
            case Field::RecordNr:
                rules << Rule::whole(name, 0, highestRecordNumber, false);
                break;
            case Field::RdX:
            case Field::RdY:
            case Field::ThresholdHeight:
            case Field::ThresholdWidth:
            case Field::Coefficient:
                rules << Rule::decimal(name, -widest, widest, false);
                break;
            default:
                rules << Rule::text(name, -1, false, doubleQuote);
                break;
            }
        }
        return rules;
    }();
    return table;
}

void CiwRecord::setTypedField(int index, const QString &value)
{
    setField(index, fieldcheck::sentText(rules().at(index), value));
}

QString CiwRecord::typedProblem(const CiwRecord *held) const
{
    for (int i = 0; i < fieldCount; ++i) {
        const QString &text = m_fields[size_t(i)];
        // A text equal to the held one is not checked, so an old value that the rules would refuse
        // does not block a change to another field of the same record.
        if (held && text == held->field(i))
            continue;
        const fieldcheck::Rule &rule = rules().at(i);
        const QString sent = fieldcheck::sentText(rule, text);
        // The first refusal in field order is returned; later fields are then not looked at.
        if (const QString refusal = fieldcheck::check(rule, sent); !refusal.isEmpty())
            return refusal;
    }
    return {};
}

bool CiwRecord::fromCsvLine(const QString &line)
{
    const QStringList parts = records::splitCsvLine(line);
    // Tested before any field is written. readServerList() relies on this: a line that fails
    // leaves its new record empty, record number included.
    if (parts.size() != fieldCount)
        return false;
    for (int i = 0; i < fieldCount; ++i)
        m_fields[size_t(i)] = unquotedCiwPart(parts.at(i));
    return true;
}

QMap<int, CiwRecord> CiwRecord::readServerList(const QString &text)
{
    QMap<int, CiwRecord> list;
    if (text.isEmpty())
        return list;
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    const QStringList lines = text.split(lineEnd);
    for (const QString &line : lines) {
        if (line.size() < shortestCiwLine)
            continue;
        CiwRecord record;
        record.fromCsvLine(line);
        // toInt() gives 0 for text that is no number, so such a line lands under key 0 together
        // with the failed ones. CiwTableModel::reset() places keys from 1 up, which keeps that
        // entry out of the table.
        const int number = record.recordNr().toInt();
        if (number >= 0)
            list.insert(number, record);
    }
    return list;
}
