// Copyright (c) Vistrel developers
#include "records/autoreportentry.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

#include <tuple>

namespace {

// Converts one automatic report between its member values and two text forms. The positional form
// carries 14 fields by place; reading it also stores the raw fields in m_readFields, which writing
// consults so that an unchanged number keeps its spelling. The keyed form carries nine values by
// name, leaves out entry, name and the three numbered values, and neither uses nor updates the raw
// fields. Both writers check their texts through a FieldJoiner.
constexpr char recordName[] = "automatic report";
const QString separator = QStringLiteral(";");

// The order is the wire order, with Number3 ahead of Number1 and Number2. Email has to stay last,
// because reading joins everything from it onwards, and FieldCount (14) is the least number of
// fields accepted.
enum Field {
    Entry,
    Name,
    Type,
    Path,
    Day,
    Week,
    Month,
    Year,
    Disk,
    Printer,
    Number3,
    Number1,
    Number2,
    Email,
    FieldCount
};

const std::string dayKey = "DAY";
const std::string diskKey = "DISK";
const std::string emailKey = "EMAIL";
const std::string monthKey = "MONTH";
const std::string pathKey = "PATH";
const std::string printerKey = "PRINTER";
const std::string typeKey = "TYPE";
const std::string weekKey = "WEEK";
const std::string yearKey = "YEAR";

} // namespace

std::string AutoReportEntry::toText(const AutoReportEntry &entry, QString *errorMessage)
{
    // A number still holding what it read as goes back in the text it came in.
    const auto number = [&entry](Field field, int value) {
        // An entry that was never read has no stored fields, so value() falls back to the plain
        // decimal text. After reading "01" the day is 1 and goes out as "01"; after setDay(2) the
        // stored text no longer matches and 2 is written.
        return records::keptNumberText(entry.m_readFields.value(field, QString::number(value)),
                                       value);
    };
    records::FieldJoiner text(recordName, separator);
    text.add(entry.m_entry, "entry")
        .add(entry.m_name, "name")
        .add(entry.m_type, "type")
        .add(entry.m_path, "path")
        .addUnchecked(number(Day, entry.m_day))
        .addUnchecked(number(Week, entry.m_week))
        .addUnchecked(number(Month, entry.m_month))
        .addUnchecked(number(Year, entry.m_year))
        .addUnchecked(number(Disk, entry.m_disk))
        .addUnchecked(number(Printer, entry.m_printer))
        .addUnchecked(number(Number3, entry.m_number3))
        .addUnchecked(number(Number1, entry.m_number1))
        .addUnchecked(number(Number2, entry.m_number2))
        .addUnchecked(entry.m_email); // read back to the end of the text
    return text.latin1(errorMessage);
}

int AutoReportEntry::fromText(AutoReportEntry &entry, const QString &text)
{
    const QStringList fields = text.split(separator);
    if (fields.size() < FieldCount)
        return 0;
    // toInt() gives 0 for a text such as "1.5"; the original stays in m_readFields and is written
    // back while the number is still 0.
    const auto number = [&fields](Field field) { return fields.at(field).toInt(); };
    entry.m_entry = records::toLatin1(fields.at(Entry));
    entry.m_name = records::toLatin1(fields.at(Name));
    entry.m_type = records::toLatin1(fields.at(Type));
    entry.m_path = records::toLatin1(fields.at(Path));
    entry.m_day = number(Day);
    entry.m_week = number(Week);
    entry.m_month = number(Month);
    entry.m_year = number(Year);
    entry.m_disk = number(Disk);
    entry.m_printer = number(Printer);
    entry.m_number3 = number(Number3);
    entry.m_number1 = number(Number1);
    entry.m_number2 = number(Number2);
    // The split also cut the e-mail text at its own separators: with "a;b" at the end there are 15
    // fields, and joining from index 13 restores "a;b".
    entry.m_email = records::toLatin1(fields.mid(Email).join(separator));
    // Indexes 0 to 12 match the Field values, which is how toText() finds the text of a number.
    entry.m_readFields = fields.mid(0, Email);
    return 1;
}

std::string AutoReportEntry::toKeyedText(const AutoReportEntry &entry, QString *errorMessage)
{
    // The joiner only checks the values; the keyed text itself is written by its own writer.
    records::FieldJoiner check(recordName, separator);
    // Unlike in toText(), the e-mail text is checked too, since here it is not the last value and
    // a ";" in it would end it early.
    check.add(entry.m_type, "type").add(entry.m_path, "path").add(entry.m_email, "e-mail");
    if (check.text(errorMessage).isNull())
        return {};

    const std::map<std::string, std::string> values = {
        {typeKey, entry.m_type},
        {pathKey, entry.m_path},
        {emailKey, entry.m_email},
        {dayKey, records::intToText(entry.m_day)},
        {weekKey, records::intToText(entry.m_week)},
        {monthKey, records::intToText(entry.m_month)},
        {yearKey, records::intToText(entry.m_year)},
        {diskKey, records::intToText(entry.m_disk)},
        {printerKey, records::intToText(entry.m_printer)},
    };
    return records::mapToKeyValueText(values);
}

int AutoReportEntry::fromKeyedText(AutoReportEntry &entry, const std::string &text)
{
    const std::map<std::string, std::string> values = records::parseKeyValueMap(text);
    // A missing key leaves its field alone, so a partial text updates the entry; start from a new
    // entry if old values must not remain.
    const auto setText = [&values](const std::string &key, std::string &field) {
        const auto found = values.find(key);
        if (found != values.end())
            field = found->second;
    };
    const auto setNumber = [&values](const std::string &key, int &field) {
        const auto found = values.find(key);
        if (found != values.end())
            field = records::textToInt(found->second.c_str());
    };
    setText(typeKey, entry.m_type);
    setText(pathKey, entry.m_path);
    setText(emailKey, entry.m_email);
    setNumber(dayKey, entry.m_day);
    setNumber(weekKey, entry.m_week);
    setNumber(monthKey, entry.m_month);
    setNumber(yearKey, entry.m_year);
    setNumber(diskKey, entry.m_disk);
    setNumber(printerKey, entry.m_printer);
    return 1;
}

bool AutoReportEntry::operator==(const AutoReportEntry &other) const
{
    // m_readFields is left out, so entries read with "01" and "1" compare equal although toText()
    // writes them differently.
    const auto fields = [](const AutoReportEntry &e) {
        return std::tie(e.m_number1, e.m_number2, e.m_number3, e.m_entry, e.m_name, e.m_type,
                        e.m_path, e.m_day, e.m_week, e.m_month, e.m_year, e.m_disk, e.m_printer,
                        e.m_email);
    };
    return fields(*this) == fields(other);
}
