// Copyright (c) Vistrel developers
#include "lists/tagrecord.h"

#include "records/configtag.h"
#include "records/csvline.h"
#include "records/telegram.h"

#include <QCoreApplication>

namespace {
using Field = TagRecord::Field;

/// How the writer puts a column on the line.
enum class Write { Plain, Quoted, Point };

// One column of the tag CSV line. Writing, reading, csvField() and csvCaptions() share the table
// below, so its order is the file format. Columns must be told apart by field, not by caption:
// "DATA TYPE" occurs twice.
struct TagColumn
{
    const char *caption;
    Field field;
    Write write;
};

// The tag CSV line's columns 1 to 60, in order.
const std::array<TagColumn, TagRecord::csvColumnCount> tagColumns = {{
    {"RECORDNR", Field::RecordNr, Write::Plain},
    {"RTUNAME", Field::RtuName, Write::Quoted},
    {"ITEM", Field::Item, Write::Plain},
    {"SUBITEM", Field::SubItem, Write::Plain},
    {"ALARMPRIORITY", Field::AlarmPriority, Write::Plain},
    {"ALARM POLARITY", Field::AlarmPolarity, Write::Plain},
    {"LOCAL ALARM", Field::LocalAlarm, Write::Plain},
    {"CENTRAL ALARM", Field::CentralAlarm, Write::Plain},
    {"ALARM PRINT RTU A", Field::AlarmPrintRtuA, Write::Plain},
    {"ALARM PRINT RTU B", Field::AlarmPrintRtuB, Write::Plain},
    {"ALARM PRINT RTU C", Field::AlarmPrintRtuC, Write::Plain},
    {"RTU LABEL", Field::RtuLabel, Write::Plain},
    {"SETPOINT", Field::Setpoint, Write::Plain},
    {"DESCRIPTION", Field::Description, Write::Quoted},
    {"RTU ADDRESS", Field::RtuAddress, Write::Plain},
    {"DATADRUM ADDRESS", Field::DatadrumAddress, Write::Plain},
    {"RTU MIN", Field::RtuMin, Write::Point},
    {"RTU MAX", Field::RtuMax, Write::Point},
    {"HMI MIN", Field::HmiMin, Write::Point},
    {"HMI MAX", Field::HmiMax, Write::Point},
    {"DECIMALS", Field::Decimals, Write::Plain},
    {"RAW RTU VALUE", Field::RawRtuValue, Write::Point},
    {"HMI VALUE", Field::HmiValue, Write::Point},
    {"HGR VALUE", Field::HgrValue, Write::Point},
    {"UNIT", Field::Unit, Write::Quoted},
    {"HOURS DAYSEGMENT", Field::HoursDaySegment, Write::Plain},
    {"REPORT DAYSEGMENT", Field::ReportDaySegment, Write::Plain},
    {"DAYREPORT", Field::DayReport, Write::Plain},
    {"WEEKREPORT", Field::WeekReport, Write::Plain},
    {"MONTHREPORT", Field::MonthReport, Write::Plain},
    {"YEARREPORT", Field::YearReport, Write::Plain},
    {"SUMDIVIDE", Field::SumDivide, Write::Plain},
    {"REPORTNR", Field::ReportNr, Write::Plain},
    {"ALARMCODE", Field::AlarmCode, Write::Plain},
    {"VISIBLE IN REPORT", Field::VisibleInReport, Write::Plain},
    {"LOCAL EVENT", Field::LocalEvent, Write::Plain},
    {"CENTRAL EVENT", Field::CentralEvent, Write::Plain},
    {"TG_W_5", Field::TgW5, Write::Plain},
    {"TG_W_6", Field::TgW6, Write::Plain},
    {"TG_W_7", Field::TgW7, Write::Plain},
    {"REFERENCE ADDRESS", Field::ReferenceAddress, Write::Plain},
    {"BORDER MIN", Field::BorderMin, Write::Plain},
    {"BORDER MAX", Field::BorderMax, Write::Plain},
    {"FLUCT MAX", Field::FluctMax, Write::Plain},
    {"REF RTU", Field::RefRtu, Write::Plain},
    {"REF ITEM", Field::RefItem, Write::Plain},
    {"REF SUBITEM", Field::RefSubItem, Write::Plain},
    {"REF FLUCT", Field::RefFluct, Write::Plain},
    {"ALARM TYPE", Field::AlarmType, Write::Plain},
    {"DATA TYPE", Field::DataType, Write::Plain},
    {"DECISION HKV", Field::DecisionHkv, Write::Plain},
    {"DIGITAL0", Field::Digital0, Write::Plain},
    {"DIGITAL1", Field::Digital1, Write::Plain},
    {"WVK ADDRESS", Field::WvkAddress, Write::Plain},
    {"WVK MIN", Field::WvkMin, Write::Point},
    {"WVK MAX", Field::WvkMax, Write::Point},
    {"DATA TYPE", Field::DataType2, Write::Plain},
    {"DATA DESCRIPTION", Field::DataDescription, Write::Plain},
    {"EXTRA 1", Field::Extra1, Write::Quoted},
    {"EXTRA 2", Field::Extra2, Write::Quoted},
}};

// Lines of fewer fields are not tag lines; 61 with the closing "0".
constexpr int minimumParts = 56;
constexpr int maximumParts = 61;
// Columns 57 to 60 came later; shorter lines leave them alone.
constexpr int laterColumnsFrom = 56;

// Picks out the two fields that clear(), assign() and the comparison pass over. No CSV column
// carries them; assignFromConfigTag() sets them.
bool isFlag(int index)
{
    return index == int(Field::AlarmFlag) || index == int(Field::SetpointFlag);
}

// Turns each byte into one character, so the conversion cannot fail. The size is passed along, so
// the text does not end at a zero byte.
QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', qMax(0, decimals));
}

// The second text is looked up at run time, so callers must mark it with QT_TRANSLATE_NOOP in the
// same "TagRecord" context for the translation tools to find it. The caption stays untranslated,
// as in the header line.
QString refusal(const char *caption, const char *what)
{
    return QCoreApplication::translate("TagRecord", "The column %1 cannot hold %2.")
        .arg(QLatin1String(caption), QCoreApplication::translate("TagRecord", what));
}
} // namespace

// The list is taken from tagColumns once, on the first call, and lives until the program ends, so
// callers may keep the reference.
const std::array<const char *, TagRecord::csvColumnCount> &TagRecord::csvCaptions()
{
    static const std::array<const char *, csvColumnCount> captions = [] {
        std::array<const char *, csvColumnCount> list{};
        for (int i = 0; i < csvColumnCount; ++i)
            list[size_t(i)] = tagColumns[size_t(i)].caption;
        return list;
    }();
    return captions;
}

TagRecord::Field TagRecord::csvField(int column)
{
    Q_ASSERT(column >= 0 && column < csvColumnCount);
    // The assertion works in debug builds only. Elsewhere a column out of range is moved to the
    // nearest end: -1 gives RECORDNR and 60 gives EXTRA 2.
    return tagColumns[size_t(qBound(0, column, csvColumnCount - 1))].field;
}

// Goes by field, not by CSV column, so the spare and telegram texts are emptied as well.
void TagRecord::clear()
{
    for (int i = 0; i < fieldCount; ++i) {
        if (!isFlag(i))
            m_fields[size_t(i)].clear();
    }
}

// Unlike the built-in operator=, which copies the flags too, this leaves the target its own alarm
// and setpoint flags.
void TagRecord::assign(const TagRecord &other)
{
    for (int i = 0; i < fieldCount; ++i) {
        if (!isFlag(i))
            m_fields[size_t(i)] = other.m_fields[size_t(i)];
    }
}

// Texts are compared, not their numeric values: "5" differs from "05", and an empty field from
// "0". The spare and telegram texts count as well.
bool TagRecord::operator==(const TagRecord &other) const
{
    for (int i = 0; i < fieldCount; ++i) {
        if (!isFlag(i) && m_fields[size_t(i)] != other.m_fields[size_t(i)])
            return false;
    }
    return true;
}

// Works through the columns in table order and stops at the first refused one, so a single problem
// is reported even if several columns have one. On success errorMessage is left untouched.
QString TagRecord::toCsvLine(QString *errorMessage) const
{
    QStringList columns;
    for (const TagColumn &column : tagColumns) {
        // A copy, so that the decimal point and the quotes added below reach the line but not the
        // record.
        QString text = field(column.field);
        QString problem;
        if (text.contains(QLatin1Char('"')))
            problem = refusal(column.caption, QT_TRANSLATE_NOOP("TagRecord", "a double quote"));
        else if (column.write == Write::Plain
                 && (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'))))
            problem = refusal(column.caption, QT_TRANSLATE_NOOP("TagRecord", "\",\" or \";\""));
        else if (column.write == Write::Point && text.contains(QLatin1Char(';')))
            problem = refusal(column.caption, QT_TRANSLATE_NOOP("TagRecord", "\";\""));
        if (!problem.isEmpty()) {
            if (errorMessage)
                *errorMessage = problem;
            return {};
        }
        // Turns "1,5" into "1.5". These columns are not quoted, so a comma left in would split the
        // value into two fields and shift the columns after it.
        if (column.write == Write::Point)
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        else if (column.write == Write::Quoted
                 && (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'))))
            text = QLatin1Char('"') + text + QLatin1Char('"');
        columns.append(text);
    }
    // The 60 columns and the closing "0" make 61 fields, the most that fromCsvLine() accepts.
    return columns.join(QLatin1Char(',')) + QLatin1String(",0\r\n");
}

// The number of fields is checked before the record number, so a line of the wrong length cannot
// clear the record.
void TagRecord::fromCsvLine(const QString &line)
{
    const QStringList parts = records::splitCsvLine(line);
    if (parts.size() < minimumParts || parts.size() > maximumParts)
        return;
    const auto unquoted = [&parts](int index) {
        const QString &part = parts.at(index);
        // Takes off one pair of enclosing quotes. A lone quote both starts and ends with one,
        // hence the size test, which gives an empty text for it.
        if (part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))
            return part.size() <= 2 ? QString() : part.mid(1, part.size() - 2);
        return part;
    };
    // An empty, non-numeric, zero or negative record number marks an empty row. The record is then
    // emptied rather than filled from the other columns.
    if (unquoted(0).toInt() <= 0) {
        clear();
        return;
    }
    // Either 60 columns are read or 56, nothing in between. A line of 56 columns with its closing
    // "0" has 57 fields, and reading the last one would put that "0" into a column. With 61 fields
    // the closing one is skipped too.
    const int last = parts.size() >= csvColumnCount ? csvColumnCount : laterColumnsFrom;
    for (int i = 0; i < last; ++i)
        setField(tagColumns[size_t(i)].field, unquoted(i));
}

// Sets the fields one by one in the order of the CSV columns, without using tagColumns, so a
// column added there needs its own line here. The spare and telegram texts keep what they held.
void TagRecord::assignFromConfigTag(const ConfigTag &tag)
{
    setRecordNr(QString::number(tag.recordNr()));
    setRtuName(latin1(tag.rtuName()));
    setItem(latin1(tag.item()));
    setSubItem(latin1(tag.subItem()));
    setAlarmPriority(latin1(tag.alarmPriority()));
    setAlarmPolarity(latin1(tag.alarmPolarity()));
    setLocalAlarm(latin1(tag.localAlarm()));
    setCentralAlarm(latin1(tag.centralAlarm()));
    setAlarmPrintRtuA(latin1(tag.alarmPrintRtuA()));
    setAlarmPrintRtuB(latin1(tag.alarmPrintRtuB()));
    setAlarmPrintRtuC(latin1(tag.alarmPrintRtuC()));
    setRtuLabel(latin1(tag.rtuLabel()));
    setSetpoint(latin1(tag.setpoint()));
    // The description and the two extra texts are passed on directly, without the Latin-1
    // conversion that the other texts go through.
    setDescription(tag.description());
    setRtuAddress(latin1(tag.rtuAddress()));
    setDatadrumAddress(latin1(tag.datadrumAddress()));
    // The four RTU and HMI limits arrive as numbers and are rounded to the tag's decimals: with 1
    // decimal, 4 becomes "4.0" and 2.76 becomes "2.8".
    setRtuMin(fixed(tag.rtuMin(), tag.decimals()));
    setRtuMax(fixed(tag.rtuMax(), tag.decimals()));
    setHmiMin(fixed(tag.hmiMin(), tag.decimals()));
    setHmiMax(fixed(tag.hmiMax(), tag.decimals()));
    setDecimals(QString::number(tag.decimals()));
    setRawRtuValue(latin1(tag.rawRtuValue()));
    setHmiValue(latin1(tag.hmiValue()));
    setHgrValue(latin1(tag.hgrValue()));
    setUnit(latin1(tag.unit()));
    setHoursDaySegment(latin1(tag.hoursDaySegment()));
    setReportDaySegment(latin1(tag.reportDaySegment()));
    setDayReport(latin1(tag.dayReport()));
    setWeekReport(latin1(tag.weekReport()));
    setMonthReport(latin1(tag.monthReport()));
    setYearReport(latin1(tag.yearReport()));
    setSumDivide(latin1(tag.sumDivide()));
    setReportNr(latin1(tag.reportNr()));
    setAlarmCode(latin1(tag.alarmCode()));
    setVisibleInReport(latin1(tag.visibleInReport()));
    setLocalEvent(latin1(tag.localEvent()));
    setCentralEvent(latin1(tag.centralEvent()));
    setTgW5(latin1(tag.tgW5()));
    setTgW6(latin1(tag.tgW6()));
    setTgW7(latin1(tag.tgW7()));
    setReferenceAddress(latin1(tag.referenceAddress()));
    setBorderMin(latin1(tag.borderMin()));
    setBorderMax(latin1(tag.borderMax()));
    setFluctMax(latin1(tag.fluctMax()));
    setRefRtu(latin1(tag.refRtu()));
    setRefItem(latin1(tag.refItem()));
    setRefSubItem(latin1(tag.refSubItem()));
    setRefFluct(latin1(tag.refFluct()));
    setAlarmType(latin1(tag.alarmType()));
    setDataType(latin1(tag.dataType()));
    setDecisionHkv(latin1(tag.decisionHkv()));
    setDigital0(latin1(tag.digital0()));
    setDigital1(latin1(tag.digital1()));
    setWvkAddress(latin1(tag.wvkAddress()));
    // Unlike the RTU and HMI limits, these two come as texts and keep the decimals they were
    // written with.
    setWvkMin(latin1(tag.wvkMin()));
    setWvkMax(latin1(tag.wvkMax()));
    setDataType2(latin1(tag.dataType2()));
    setDataDescription(latin1(tag.dataDescription()));
    setExtra1(tag.extra1());
    setExtra2(tag.extra2());
    // isAlarm() and isSetpoint() only ask whether these flags are empty. assign() does not carry
    // them to another record.
    setAlarmFlag(latin1(tag.alarmKind()));
    setSetpointFlag(latin1(tag.setpointKind()));
}

// Leaves the other fields alone. The three telegram texts have no CSV column, so toCsvLine() does
// not write them.
void TagRecord::assignTelegram(const Telegram &telegram)
{
    setRecordNr(QString::number(telegram.number()));
    setTelegramStart(latin1(telegram.start()));
    setTelegramLength(latin1(telegram.length()));
    setTelegramWhen(latin1(telegram.when()));
}

// One of the three signs is enough: LOCAL ALARM or CENTRAL ALARM above 0, or a flag that is not
// empty, whatever its text.
bool TagRecord::isAlarm() const
{
    return number(localAlarm()) > 0 || number(centralAlarm()) > 0 || !alarmFlag().isEmpty();
}

// A SETPOINT of "0" still counts as a setpoint when the flag holds a text.
bool TagRecord::isSetpoint() const
{
    return number(setpoint()) > 0 || !setpointFlag().isEmpty();
}
