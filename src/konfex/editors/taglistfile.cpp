// Copyright (c) Vistrel developers
#include "editors/taglistfile.h"

#include "editors/tagcolumns.h"
#include "records/csvline.h"

#include <QVector>

#include <iterator>

namespace konfex {

namespace {

// Writes and reads tag list files, with one table of columns giving the field order of a line. On
// writing, the table supplies the header while ConfigTag writes the tag lines, so the table must
// follow the record's own order. On reading, a header that names the record number yields a map
// from the file's order to the record's, and the lines below it are rearranged before ConfigTag
// parses them. A line that fails is noted by its number and reading goes on with the next.
constexpr int tagFileMinLineLength = 3;
// Besides heading the first field, this name decides on reading whether a header is used to
// rearrange the lines below it.
const char tagFileRecordHeader[] = "RECORDNR";
const char tagFileClosingHeader[] = "CLOSING_0";
const char tagFileCommentStart = ';';

/// The fields of a tag record's CSV line by the editor's column, in line order; the record
/// number and the closing field stand around them.
const TagColumns::Column tagLineColumns[] = {TagColumns::RtuName,
                                             TagColumns::Item,
                                             TagColumns::SubItem,
                                             TagColumns::AlarmPriority,
                                             TagColumns::AlarmPolarity,
                                             TagColumns::LocalAlarm,
                                             TagColumns::CentralAlarm,
                                             TagColumns::AlarmPrintRtuA,
                                             TagColumns::AlarmPrintRtuB,
                                             TagColumns::AlarmPrintRtuC,
                                             TagColumns::RtuLabel,
                                             TagColumns::Setpoint,
                                             TagColumns::Description,
                                             TagColumns::RtuAddress,
                                             TagColumns::DatadrumAddress,
                                             TagColumns::RtuMin,
                                             TagColumns::RtuMax,
                                             TagColumns::HmiMin,
                                             TagColumns::HmiMax,
                                             TagColumns::Decimals,
                                             TagColumns::RawRtuValue,
                                             TagColumns::HmiValue,
                                             TagColumns::HgrValue,
                                             TagColumns::Unit,
                                             TagColumns::HoursDaySegment,
                                             TagColumns::ReportDaySegment,
                                             TagColumns::DayReport,
                                             TagColumns::WeekReport,
                                             TagColumns::MonthReport,
                                             TagColumns::YearReport,
                                             TagColumns::SumDivide,
                                             TagColumns::ReportNr,
                                             TagColumns::AlarmCode,
                                             TagColumns::VisibleInReport,
                                             TagColumns::LocalEvent,
                                             TagColumns::CentralEvent,
                                             TagColumns::TgW5,
                                             TagColumns::TgW6,
                                             TagColumns::TgW7,
                                             TagColumns::ReferenceAddress,
                                             TagColumns::BorderMin,
                                             TagColumns::BorderMax,
                                             TagColumns::FluctMax,
                                             TagColumns::RefRtu,
                                             TagColumns::RefItem,
                                             TagColumns::RefSubItem,
                                             TagColumns::RefFluct,
                                             TagColumns::AlarmType,
                                             TagColumns::DataType,
                                             TagColumns::DecisionHkv,
                                             TagColumns::Digital0,
                                             TagColumns::Digital1,
                                             TagColumns::WvkAddress,
                                             TagColumns::WvkMin,
                                             TagColumns::WvkMax,
                                             TagColumns::DataType2,
                                             TagColumns::DataDescription,
                                             TagColumns::Extra1,
                                             TagColumns::Extra2};

// The 59 columns plus the record number and the closing field make 61, the same as maxFields; a
// column added to the table needs that limit raised too.
constexpr int tagLineFieldCount = int(std::size(tagLineColumns)) + 2;

/// The header's names of the line's fields, in line order.
QStringList tagLineHeaders()
{
    QStringList names{QString::fromLatin1(tagFileRecordHeader)};
    for (TagColumns::Column column : tagLineColumns)
        names << TagColumns::header(column);
    names << QString::fromLatin1(tagFileClosingHeader);
    return names;
}

/// For each field of a header naming the record number, the field of the tag record's line it
/// carries (-1: none). Of two fields with one name the first takes the first such field.
QVector<int> tagLineFieldsOfHeader(const QStringList &header)
{
    const QStringList names = tagLineHeaders();
    // Marks fields already claimed by an earlier header entry; without it both "DATA TYPE" entries
    // would land on the same field and the other would stay empty.
    QVector<bool> taken(names.size(), false);
    QVector<int> fields;
    for (const QString &entry : header) {
        // Stays -1 for a name the record does not know, and read() then drops that entry from the
        // lines. A header of record number, Item and RtuName gives 0, 2, 1.
        int field = -1;
        for (int index = 0; index < names.size(); ++index) {
            if (!taken[index] && names.at(index) == entry.trimmed()) {
                field = index;
                taken[index] = true;
                break;
            }
        }
        fields << field;
    }
    return fields;
}

// Looks for the untranslated names, in whatever position they stand. A header in another language
// is caught by read() through the first-line rule instead.
bool isTagFileHeader(const QStringList &fields)
{
    return fields.contains(TagColumns::header(TagColumns::RtuName)) &&
           fields.contains(TagColumns::header(TagColumns::Item));
}

} // namespace

QByteArray TagListFile::header()
{
    return tagLineHeaders().join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// One tag that cannot be written empties the whole result, so the caller never gets a file with
// tags left out.
QByteArray TagListFile::write(const std::vector<ConfigTag> &tags, QString *errorMessage)
{
    QByteArray out = header();
    for (const ConfigTag &tag : tags) {
        std::string line = ConfigTag::toCsvLine(tag, errorMessage);
        // An empty line is the record's sign of failure, and it has to be caught before pop_back,
        // which needs at least one character.
        if (line.empty())
            return {};
        line.pop_back(); // the record's line feed
        out += QByteArray::fromStdString(line) + "\r\n";
    }
    return out;
}

// Goes through the text line by line; what carries over from one line to the next is the field
// order set by the latest header that names the record number, and whether a first line was seen.
TagListFile::Contents TagListFile::read(const QByteArray &content, const QString &stationName)
{
    Contents contents;
    QByteArray bytes = content;
    // The text ends at the first zero byte; what follows it is not read.
    if (const int end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    QVector<int> fieldOfEntry; // empty: the fields stand in the record's own order
    bool seenLine = false;
    for (int index = 0; index < lines.size(); ++index) {
        // Skipped lines are counted as well, so a reported number is the line's place in the file.
        const int lineNumber = index + 1;
        QString line = lines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Too short to be a record: passed over without an error, and not taken for the first line
        // either, so blank lines may stand above the header.
        if (line.size() < tagFileMinLineLength)
            continue;
        QStringList fields = records::splitCsvLine(line);
        const bool firstLine = !seenLine;
        seenLine = true;
        bool numbered = false;
        // The number itself is not used here; the conversion just tells a record from a header.
        fields.first().trimmed().toInt(&numbered);
        // The first line is the header whenever it is no record, in any language.
        if (isTagFileHeader(fields) || (firstLine && !numbered)) {
            // A header that names the record number names the fields of the lines below; the
            // older one names the editor's columns, whose lines are in the record's order all
            // the same.
            if (fields.contains(QLatin1String(tagFileRecordHeader)))
                fieldOfEntry = tagLineFieldsOfHeader(fields);
            continue;
        }
        // A wrong field count is an error unless the line starts with ";" or its first field is
        // exactly "0"; such lines are passed over silently.
        if (fields.size() < minFields || fields.size() > maxFields) {
            const QString first = fields.first();
            if (!first.startsWith(QLatin1Char(tagFileCommentStart)) && first != QLatin1String("0"))
                contents.errorLines << lineNumber;
            continue;
        }
        if (!fieldOfEntry.isEmpty()) {
            QStringList ordered;
            // Every field of the record's line gets a place first, so one the header does not name
            // is read as empty and those after it do not shift.
            for (int field = 0; field < tagLineFieldCount; ++field)
                ordered << QString();
            // A line may hold fewer or more fields than its header, so both lengths bound the
            // loop; entries beyond the header have no name and are dropped.
            for (int entry = 0; entry < fields.size() && entry < fieldOfEntry.size(); ++entry) {
                if (fieldOfEntry.at(entry) >= 0)
                    ordered[fieldOfEntry.at(entry)] = fields.at(entry);
            }
            fields = ordered;
        }
        Line read;
        read.lineNumber = lineNumber;
        bool isNumber = false;
        // toInt gives 0 on failure as well as for "0", so the flag decides whether the line is
        // refused.
        read.recordNr = fields.first().trimmed().toInt(&isNumber);
        if (!isNumber) {
            contents.errorLines << lineNumber;
            continue;
        }
        // The record reads only lines numbered from 1; the number is kept apart.
        fields[0] = QStringLiteral("1");
        // A result other than 1 means the record did not accept the line.
        if (ConfigTag::fromCsvLine(read.tag, fields.join(QLatin1Char(','))) != 1) {
            contents.errorLines << lineNumber;
            continue;
        }
        // Takes back the "1" put in for parsing; the file's own number is left in read.recordNr
        // for the caller.
        read.tag.setRecordNr(0);
        // A name of blanks or tabs counts as empty too and gets the station's name.
        if (read.tag.rtuName().find_first_not_of(" \t") == std::string::npos)
            read.tag.setRtuName(stationName.toLatin1().toStdString());
        contents.lines.push_back(std::move(read));
    }
    return contents;
}

} // namespace konfex
