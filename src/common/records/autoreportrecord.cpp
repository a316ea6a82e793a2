// Copyright (c) Vistrel developers
#include "records/autoreportrecord.h"

#include "records/autoreportentry.h"
#include "records/fieldjoiner.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

#include <tuple>

namespace {

// Reads and writes the 11-field text of an automatic report and converts the record to and from
// the 14-field AutoReportEntry. fromText() fills the values and keeps the raw fields, which
// toText() uses to repeat the spelling of unchanged numbers. The entry conversions copy values
// alone, changing between QString and Latin-1 bytes, so the kept spelling does not cross over.
const QString autoRecordSeparator = QStringLiteral(";");

// Positions in the text, also used as indexes into readFields. EmailField must remain the last
// position because it takes the rest of the text.
enum AutoRecordField {
    KeyField,
    NameField,
    TypeField,
    PathField,
    DayField,
    WeekField,
    MonthField,
    YearField,
    DiskField,
    PrinterField,
    EmailField,
    AutoRecordFieldCount
};

// The tuple holds references into r, so it must not outlive the record. readFields is not part of
// it, which keeps the spelling of numbers out of comparisons.
auto autoRecordFields(const AutoReportRecord &r)
{
    return std::tie(r.key, r.name, r.type, r.path, r.day, r.week, r.month, r.year, r.disk,
                    r.printer, r.email);
}

} // namespace

bool AutoReportRecord::operator==(const AutoReportRecord &other) const
{
    return autoRecordFields(*this) == autoRecordFields(other);
}

QString AutoReportRecord::toText(QString *errorMessage) const
{
    const auto number = [this](AutoRecordField field, int value) {
        // readFields is empty for a record that was not read, and value() then returns the
        // number's own decimal text.
        return records::keptNumberText(readFields.value(field, QString::number(value)), value);
    };
    records::FieldJoiner text("automatic report entry", autoRecordSeparator);
    text.add(key, "key")
        .add(name, "name")
        .add(type, "type")
        .add(path, "path")
        .addUnchecked(number(DayField, day))
        .addUnchecked(number(WeekField, week))
        .addUnchecked(number(MonthField, month))
        .addUnchecked(number(YearField, year))
        .addUnchecked(number(DiskField, disk))
        .addUnchecked(number(PrinterField, printer))
        .addUnchecked(email); // read back to the end of the text
    return text.text(errorMessage);
}

bool AutoReportRecord::fromText(const QString &text)
{
    const QStringList fields = text.split(autoRecordSeparator);
    if (fields.size() < AutoRecordFieldCount)
        return false;
    const auto number = [&fields](AutoRecordField field) { return fields.at(field).toInt(); };
    key = fields.at(KeyField);
    name = fields.at(NameField);
    type = fields.at(TypeField);
    path = fields.at(PathField);
    day = number(DayField);
    week = number(WeekField);
    month = number(MonthField);
    year = number(YearField);
    disk = number(DiskField);
    printer = number(PrinterField);
    // A text ending in "a;b" splits into 12 fields; joining from index 10 puts the e-mail text
    // together again.
    email = fields.mid(EmailField).join(autoRecordSeparator);
    readFields = fields.mid(0, EmailField);
    return true;
}

// The entry's number1, number2 and number3 have no place in the record and are dropped, so a later
// toEntry() gives them as 0.
AutoReportRecord AutoReportRecord::fromEntry(const AutoReportEntry &entry)
{
    AutoReportRecord record;
    record.key = records::fromLatin1(entry.entry());
    record.name = records::fromLatin1(entry.name());
    record.type = records::fromLatin1(entry.type());
    record.path = records::fromLatin1(entry.path());
    record.day = entry.day();
    record.week = entry.week();
    record.month = entry.month();
    record.year = entry.year();
    record.disk = entry.disk();
    record.printer = entry.printer();
    record.email = records::fromLatin1(entry.email());
    return record;
}

AutoReportEntry AutoReportRecord::toEntry() const
{
    AutoReportEntry entry;
    entry.setEntry(records::toLatin1(key));
    entry.setName(records::toLatin1(name));
    entry.setType(records::toLatin1(type));
    entry.setPath(records::toLatin1(path));
    entry.setDay(day);
    entry.setWeek(week);
    entry.setMonth(month);
    entry.setYear(year);
    entry.setDisk(disk);
    entry.setPrinter(printer);
    entry.setEmail(records::toLatin1(email));
    return entry;
}
