// Copyright (c) Vistrel developers
#include "records/configtag.h"

#include "records/commandtexts.h"
#include "records/csvline.h"
#include "records/fieldjoiner.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace {

// Turns a tag into one CSV line and back, compares two tags and builds the alarm suspension text.
// The writer holds the column order in its chain of add() calls and the reader in TagColumn, so
// the two must change together, and compare() must take in a new column as well. The setters with
// markChange collect their bits in m_changeMask, which nothing here clears. Reading a line passes
// false to them and so raises no bits.
constexpr char tagRecordName[] = "tag";

// The record number may carry the station number times 10000; the line holds the tag's own.
constexpr int mostRangeDecimals = 6;
// Stands in for RTU MAX and HMI MAX when their field is "'"; the two minimums use 0 instead.
constexpr double defaultRangeMax = 16;
const QString defaultRangeField = QStringLiteral("'");

// The columns of a tag line, counted from 1 as in the file's header.
enum TagColumn {
    // Counting from 1 means that each access to the field list subtracts 1: DecimalsColumn is 21
    // and is read from fields.at(20).
    RecordNrColumn = 1,
    RtuNameColumn,
    ItemColumn,
    SubItemColumn,
    AlarmPriorityColumn,
    AlarmPolarityColumn,
    LocalAlarmColumn,
    CentralAlarmColumn,
    AlarmPrintRtuAColumn,
    AlarmPrintRtuBColumn,
    AlarmPrintRtuCColumn,
    RtuLabelColumn,
    SetpointColumn,
    DescriptionColumn,
    RtuAddressColumn,
    DatadrumAddressColumn,
    RtuMinColumn,
    RtuMaxColumn,
    HmiMinColumn,
    HmiMaxColumn,
    DecimalsColumn,
    RawRtuValueColumn,
    HmiValueColumn,
    HgrValueColumn,
    UnitColumn,
    HoursDaySegmentColumn,
    ReportDaySegmentColumn,
    DayReportColumn,
    WeekReportColumn,
    MonthReportColumn,
    YearReportColumn,
    SumDivideColumn,
    ReportNrColumn,
    AlarmCodeColumn,
    VisibleInReportColumn,
    LocalEventColumn,
    CentralEventColumn,
    TgW5Column,
    TgW6Column,
    TgW7Column,
    ReferenceAddressColumn,
    BorderMinColumn,
    BorderMaxColumn,
    FluctMaxColumn,
    RefRtuColumn,
    RefItemColumn,
    RefSubItemColumn,
    RefFluctColumn,
    AlarmTypeColumn,
    DataTypeColumn,
    DecisionHkvColumn,
    Digital0Column,
    Digital1Column,
    WvkAddressColumn,
    WvkMinColumn,
    WvkMaxColumn,
    DataType2Column,
    DataDescriptionColumn,
    Extra1Column,
    Extra2Column,
};

// A line reads its columns up to REFERENCE ADDRESS, and further groups only when it reaches
// their last column; the line's last field is the closing "0".
constexpr int shortLineFieldCount = ReferenceAddressColumn + 1;
// This comes to 61, the 60 columns and the closing field; shortLineFieldCount comes to 42 in the
// same way.
constexpr int longestLineFieldCount = Extra2Column + 1;
// This comes to 62, one more than the longest line needs. A line of 62 or 63 fields therefore gets
// 0 from fromCsvLine(), and only one of 64 or more gets -1.
constexpr int mostSeparators = longestLineFieldCount + 1;

// "'" stands for the column's default; anything else is read as C's strtod reads it.
double rangeValue(const QString &field, double defaultValue)
{
    // The match is exact and is made on the field as it was split. An empty field is not the
    // default: it reads as 0, for a maximum too.
    return field == defaultRangeField ? defaultValue
                                      : records::cDoubleValue(records::toLatin1(field));
}

// The end of an alarm suspension as "yyyyMMddHH", read in one of its three stored forms; a null
// text when it is none of them. Date and hour are read apart so that no time zone rule can
// make a stored hour invalid.
QString suspensionHourText(const QString &until)
{
    constexpr int hourForm = 10;
    constexpr int secondsForm = 14;
    constexpr int isoForm = 19;
    constexpr int dateDigits = 8;
    constexpr int isoDateLength = 10;
    QDate date;
    QTime time;
    // The length alone picks the form, so a text of any other length, the empty one included, is
    // refused without parsing.
    switch (until.size()) {
    case hourForm:
        date = QDate::fromString(until.left(dateDigits), QStringLiteral("yyyyMMdd"));
        time = QTime::fromString(until.mid(dateDigits), QStringLiteral("HH"));
        break;
    case secondsForm:
        date = QDate::fromString(until.left(dateDigits), QStringLiteral("yyyyMMdd"));
        time = QTime::fromString(until.mid(dateDigits), QStringLiteral("HHmmss"));
        break;
    case isoForm:
        // Date and time are cut out on either side of this character, so neither parse would
        // notice a wrong one; a "T" here gives a null text.
        if (until.at(isoDateLength) != QLatin1Char(' '))
            return QString();
        date = QDate::fromString(until.left(isoDateLength), QStringLiteral("yyyy-MM-dd"));
        time = QTime::fromString(until.mid(isoDateLength + 1), QStringLiteral("HH:mm:ss"));
        break;
    default:
        return QString();
    }
    // A right length is not enough: "2024023010" has ten digits, but February 30 is no date, so
    // the result is null.
    if (!date.isValid() || !time.isValid())
        return QString();
    // Minutes and seconds are dropped, not rounded: "2024-03-05 14:59:00" gives "2024030514".
    return date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HH"));
}

// Stores the first `length` bytes of the value; npos keeps the whole text. The bit is raised even
// when the new value equals the old one, so the mask tells which fields were set with marking, not
// which ones differ. Without markChange, a bit raised earlier stays as it is.
void setMarked(std::string &field, const std::string &value, std::size_t length, bool markChange,
               quint16 bit, quint16 &changeMask)
{
    field = value.substr(0, length);
    if (markChange)
        changeMask |= bit;
}

} // namespace

void ConfigTag::setAlarmPriority(const std::string &value, bool markChange)
{
    setMarked(m_alarmPriority, value, std::string::npos, markChange, alarmPriorityChanged,
              m_changeMask);
}

void ConfigTag::setDescription(QString value)
{
    // The value is taken as a copy, so it can be cut in place and then moved into the member.
    value.truncate(descriptionLength);
    m_description = std::move(value);
}

void ConfigTag::setRawRtuValue(const std::string &value, bool markChange)
{
    // Cut to 20 bytes like the other two received values, whereas priority, suspension end and
    // setpoint value are stored whole.
    setMarked(m_rawRtuValue, value, valueLength, markChange, rawRtuValueChanged, m_changeMask);
}

void ConfigTag::setHmiValue(const std::string &value, bool markChange)
{
    setMarked(m_hmiValue, value, valueLength, markChange, hmiValueChanged, m_changeMask);
}

void ConfigTag::setHgrValue(const std::string &value, bool markChange)
{
    setMarked(m_hgrValue, value, valueLength, markChange, hgrValueChanged, m_changeMask);
}

void ConfigTag::setAlarmAcknowledged(int value, bool markChange)
{
    // The number needs no cutting, so this setter repeats the marking rule of setMarked() instead
    // of calling it.
    m_alarmAcknowledged = value;
    if (markChange)
        m_changeMask |= alarmAcknowledgedChanged;
}

void ConfigTag::setAlarmSuspendedUntil(const std::string &value, bool markChange)
{
    setMarked(m_alarmSuspendedUntil, value, std::string::npos, markChange,
              alarmSuspendedUntilChanged, m_changeMask);
}

void ConfigTag::setSetpointValue(const std::string &value, bool markChange)
{
    setMarked(m_setpointValue, value, std::string::npos, markChange, setpointValueChanged,
              m_changeMask);
}

bool ConfigTag::isAlarmTag() const
{
    return !m_alarmKind.empty() || records::cIntValue(m_centralAlarm) > 0 ||
           records::cIntValue(m_localAlarm) > 0;
}

bool ConfigTag::isSetpointTag() const
{
    return !m_setpointKind.empty() || records::cIntValue(m_setpoint) > 0;
}

bool ConfigTag::isPictureNumberTag() const
{
    // The item must equal "PICTURE" exactly, in capitals, while "NR" may stand anywhere in the
    // sub-item.
    return m_item == "PICTURE" && m_subItem.find("NR") != std::string::npos;
}

QString ConfigTag::metaTag() const
{
    return isPictureNumberTag() ? m_extra1 : records::fromLatin1(m_dataDescription);
}

bool ConfigTag::operator==(const ConfigTag &other) const
{
    // This is stricter than compare(): it also covers the update masks, the change mask, the alarm
    // and setpoint kinds and the run-time state, and it compares the ranges exactly. Two tags for
    // which compare() returns 0 can therefore still be unequal here.
    return fields() == other.fields();
}

std::string ConfigTag::toCsvLine(const ConfigTag &tag, QString *errorMessage)
{
    // Only the number of decimals in the four ranges is limited. The DECIMALS column gets the
    // stored value, so a tag with 8 decimals writes 8 there and ranges with six.
    const int rangeDecimals = std::clamp(tag.m_decimals, 0, mostRangeDecimals);
    const auto range = [rangeDecimals](double value) {
        return records::doubleToText(value, rangeDecimals);
    };
    // Record number 120034 is written as 34. For 120000 the remainder is 0, which fromCsvLine()
    // would refuse, so the whole number is written; zero and negative numbers also go out
    // unchanged.
    const int ownNumber = tag.m_recordNr % records::referencesPerStation;
    const int recordNr = tag.m_recordNr > 0 && ownNumber > 0 ? ownNumber : tag.m_recordNr;

    records::CsvLineWriter line(tagRecordName);
    // The position in this chain is what gives a value its column, so the calls must follow
    // TagColumn one for one. The final add(0) is the closing 61st field, which the reader counts
    // but does not store.
    line.add(recordNr)
        .addQuoted(tag.m_rtuName, "RTUNAME")
        .add(tag.m_item, "ITEM")
        .add(tag.m_subItem, "SUBITEM")
        .add(tag.m_alarmPriority, "ALARMPRIORITY")
        .add(tag.m_alarmPolarity, "ALARM POLARITY")
        .add(tag.m_localAlarm, "LOCAL ALARM")
        .add(tag.m_centralAlarm, "CENTRAL ALARM")
        .add(tag.m_alarmPrintRtuA, "ALARM PRINT RTU A")
        .add(tag.m_alarmPrintRtuB, "ALARM PRINT RTU B")
        .add(tag.m_alarmPrintRtuC, "ALARM PRINT RTU C")
        .add(tag.m_rtuLabel, "RTU LABEL")
        .add(tag.m_setpoint, "SETPOINT")
        .addQuoted(tag.m_description, "DESCRIPTION")
        .add(tag.m_rtuAddress, "RTU ADDRESS")
        .add(tag.m_datadrumAddress, "DATADRUM ADDRESS")
        .add(range(tag.m_rtuMin), "RTU MIN")
        .add(range(tag.m_rtuMax), "RTU MAX")
        .add(range(tag.m_hmiMin), "HMI MIN")
        .add(range(tag.m_hmiMax), "HMI MAX")
        .add(tag.m_decimals)
        .add(tag.m_rawRtuValue, "RAW RTU VALUE")
        .add(tag.m_hmiValue, "HMI VALUE")
        .add(tag.m_hgrValue, "HGR VALUE")
        .add(tag.m_unit, "UNIT")
        .add(tag.m_hoursDaySegment, "HOURS DAYSEGMENT")
        .add(tag.m_reportDaySegment, "REPORT DAYSEGMENT")
        .add(tag.m_dayReport, "DAYREPORT")
        .add(tag.m_weekReport, "WEEKREPORT")
        .add(tag.m_monthReport, "MONTHREPORT")
        .add(tag.m_yearReport, "YEARREPORT")
        .add(tag.m_sumDivide, "SUMDIVIDE")
        .add(tag.m_reportNr, "REPORTNR")
        .add(tag.m_alarmCode, "ALARMCODE")
        .add(tag.m_visibleInReport, "VISIBLE IN REPORT")
        .add(tag.m_localEvent, "LOCAL EVENT")
        .add(tag.m_centralEvent, "CENTRAL EVENT")
        .add(tag.m_tgW5, "TG_W_5")
        .add(tag.m_tgW6, "TG_W_6")
        .add(tag.m_tgW7, "TG_W_7")
        .add(tag.m_referenceAddress, "REFERENCE ADDRESS")
        .add(tag.m_borderMin, "BORDER MIN")
        .add(tag.m_borderMax, "BORDER MAX")
        .add(tag.m_fluctMax, "FLUCT MAX")
        .add(tag.m_refRtu, "REF RTU")
        .add(tag.m_refItem, "REF ITEM")
        .add(tag.m_refSubItem, "REF SUBITEM")
        .add(tag.m_refFluct, "REF FLUCT")
        .add(tag.m_alarmType, "ALARM TYPE")
        .add(tag.m_dataType, "DATA TYPE")
        .add(tag.m_decisionHkv, "DECISION HKV")
        .add(tag.m_digital0, "DIGITAL0")
        .add(tag.m_digital1, "DIGITAL1")
        .add(tag.m_wvkAddress, "WVK ADDRESS")
        .add(tag.m_wvkMin, "WVK MIN")
        .add(tag.m_wvkMax, "WVK MAX")
        .add(tag.m_dataType2, "DATA TYPE")
        .add(tag.m_dataDescription, "DATA DESCRIPTION")
        .addQuoted(tag.m_extra1, "EXTRA 1")
        .addQuoted(tag.m_extra2, "EXTRA 2")
        .add(0);
    return line.line(errorMessage);
}

int ConfigTag::fromCsvLine(ConfigTag &tag, const QString &line)
{
    // Commas inside quotes do not count: a description may hold as many as it likes.
    const QStringList fields = records::splitCsvLine(line);
    // This test comes before the general count test because that one would answer 0 for such a
    // line as well, and the caller could no longer tell the two cases apart.
    if (fields.size() - 1 > mostSeparators)
        return -1;
    const int fieldCount = fields.size();
    if (fieldCount < shortLineFieldCount || fieldCount > longestLineFieldCount)
        return 0;
    // toInt() gives 0 for a text that is no number, so a line of column names is refused here.
    // This is the last refusal, and it stands before the first assignment so that a refused line
    // leaves the tag untouched.
    const int recordNr = fields.at(RecordNrColumn - 1).toInt();
    if (recordNr < 1)
        return 0;

    // Fetches a column as 8-bit text for the std::string members; it takes the column number
    // counted from 1.
    const auto text = [&fields](int column) {
        return records::csvFieldLatin1(fields.at(column - 1));
    };
    // The same for the QString members, which are the description and the two extra texts.
    const auto field = [&fields](int column) {
        return records::csvFieldText(fields.at(column - 1));
    };

    // The number is stored as it stands in the line. A station part that toCsvLine() took off is
    // not put back, so a caller that needs it must add it.
    tag.m_recordNr = recordNr;
    tag.m_rtuName = text(RtuNameColumn);
    tag.m_item = text(ItemColumn);
    tag.m_subItem = text(SubItemColumn);
    tag.m_alarmPriority = text(AlarmPriorityColumn);
    tag.m_alarmPolarity = text(AlarmPolarityColumn);
    tag.m_localAlarm = text(LocalAlarmColumn);
    tag.m_centralAlarm = text(CentralAlarmColumn);
    tag.m_alarmPrintRtuA = text(AlarmPrintRtuAColumn);
    tag.m_alarmPrintRtuB = text(AlarmPrintRtuBColumn);
    tag.m_alarmPrintRtuC = text(AlarmPrintRtuCColumn);
    tag.m_rtuLabel = text(RtuLabelColumn);
    tag.m_setpoint = text(SetpointColumn);
    // Going through the setter applies the limit of 50 characters to a longer text in the line.
    tag.setDescription(field(DescriptionColumn));
    tag.m_rtuAddress = text(RtuAddressColumn);
    tag.m_datadrumAddress = text(DatadrumAddressColumn);
    // The ranges bypass the text helpers, as rangeValue() must see the "'" mark itself. A mark
    // gives 0 for a minimum and 16 for a maximum.
    tag.m_rtuMin = rangeValue(fields.at(RtuMinColumn - 1), 0);
    tag.m_rtuMax = rangeValue(fields.at(RtuMaxColumn - 1), defaultRangeMax);
    tag.m_hmiMin = rangeValue(fields.at(HmiMinColumn - 1), 0);
    tag.m_hmiMax = rangeValue(fields.at(HmiMaxColumn - 1), defaultRangeMax);
    // No limit is applied on reading; a field that is no number gives 0.
    tag.m_decimals = fields.at(DecimalsColumn - 1).toInt();
    // The three setters cut to 20 bytes, and false keeps a value loaded from a file from counting
    // as a change.
    tag.setRawRtuValue(text(RawRtuValueColumn), false);
    tag.setHmiValue(text(HmiValueColumn), false);
    tag.setHgrValue(text(HgrValueColumn), false);
    tag.m_unit = text(UnitColumn);
    tag.m_hoursDaySegment = text(HoursDaySegmentColumn);
    tag.m_reportDaySegment = text(ReportDaySegmentColumn);
    tag.m_dayReport = text(DayReportColumn);
    tag.m_weekReport = text(WeekReportColumn);
    tag.m_monthReport = text(MonthReportColumn);
    tag.m_yearReport = text(YearReportColumn);
    tag.m_sumDivide = text(SumDivideColumn);
    tag.m_reportNr = text(ReportNrColumn);
    tag.m_alarmCode = text(AlarmCodeColumn);
    tag.m_visibleInReport = text(VisibleInReportColumn);
    tag.m_localEvent = text(LocalEventColumn);
    tag.m_centralEvent = text(CentralEventColumn);
    tag.m_tgW5 = text(TgW5Column);
    tag.m_tgW6 = text(TgW6Column);
    tag.m_tgW7 = text(TgW7Column);
    tag.m_referenceAddress = text(ReferenceAddressColumn);
    // The group from BORDER MIN to WVK MAX is read whole or not at all: a line of 50 fields holds
    // some of these columns, yet it ends here with success and leaves them as they were in the
    // tag.
    if (fieldCount < WvkMaxColumn)
        return 1;

    tag.m_borderMin = text(BorderMinColumn);
    tag.m_borderMax = text(BorderMaxColumn);
    tag.m_fluctMax = text(FluctMaxColumn);
    tag.m_refRtu = text(RefRtuColumn);
    tag.m_refItem = text(RefItemColumn);
    tag.m_refSubItem = text(RefSubItemColumn);
    tag.m_refFluct = text(RefFluctColumn);
    tag.m_alarmType = text(AlarmTypeColumn);
    tag.m_dataType = text(DataTypeColumn);
    tag.m_decisionHkv = text(DecisionHkvColumn);
    tag.m_digital0 = text(Digital0Column);
    tag.m_digital1 = text(Digital1Column);
    tag.m_wvkAddress = text(WvkAddressColumn);
    tag.m_wvkMin = text(WvkMinColumn);
    tag.m_wvkMax = text(WvkMaxColumn);
    // The last four columns follow the same rule, so a line of 57 fields, with WVK MAX and the
    // closing field, ends here. Without this test its closing "0" would be stored as the second
    // data type.
    if (fieldCount < Extra2Column)
        return 1;

    tag.m_dataType2 = text(DataType2Column);
    tag.m_dataDescription = text(DataDescriptionColumn);
    tag.m_extra1 = field(Extra1Column);
    tag.m_extra2 = field(Extra2Column);
    return 1;
}

int ConfigTag::compare(const ConfigTag &first, const ConfigTag &second)
{
    // std::tie holds references into the tag, so nothing is copied; the tuples stay valid because
    // both tags outlive the comparison.
    const auto identity = [](const ConfigTag &tag) {
        // The full record number counts here, without the modulo of toCsvLine(): tags 10034 and
        // 20034 differ although both write 34.
        return std::tie(tag.m_recordNr, tag.m_rtuName, tag.m_item, tag.m_subItem, tag.m_description,
                        tag.m_rtuAddress, tag.m_datadrumAddress, tag.m_hmiValue, tag.m_unit,
                        tag.m_setpoint, tag.m_decimals);
    };
    // This must come before the range test: it makes sure that both tags have the same number of
    // decimals, so the one taken from `first` suits both.
    if (identity(first) != identity(second))
        return -1;

    // Differences below the shown precision do not count.
    const auto ranges = [decimals = first.m_decimals](const ConfigTag &tag) {
        // With one decimal, 10.01 and 10.04 both become "10.0" and count as equal. The number of
        // decimals is passed on without the 0 to 6 limit used for the CSV line.
        return std::array<std::string, 4>{records::doubleToText(tag.m_rtuMin, decimals),
                                          records::doubleToText(tag.m_rtuMax, decimals),
                                          records::doubleToText(tag.m_hmiMin, decimals),
                                          records::doubleToText(tag.m_hmiMax, decimals)};
    };
    if (ranges(first) != ranges(second))
        return -1;

    // Holds the 45 CSV columns not covered by the two groups above. Run-time alarm and setpoint
    // state, the masks and the two kinds are left out on purpose of the result: tags that differ
    // only in those give 0.
    const auto settings = [](const ConfigTag &tag) {
        return std::tie(
            tag.m_dataType, tag.m_localEvent, tag.m_centralEvent, tag.m_localAlarm,
            tag.m_centralAlarm, tag.m_alarmCode, tag.m_alarmPriority, tag.m_reportNr,
            tag.m_hoursDaySegment, tag.m_dayReport, tag.m_weekReport, tag.m_monthReport,
            tag.m_yearReport, tag.m_alarmPolarity, tag.m_alarmPrintRtuA, tag.m_alarmPrintRtuB,
            tag.m_alarmPrintRtuC, tag.m_rtuLabel, tag.m_rawRtuValue, tag.m_hgrValue,
            tag.m_reportDaySegment, tag.m_sumDivide, tag.m_visibleInReport, tag.m_tgW5, tag.m_tgW6,
            tag.m_tgW7, tag.m_referenceAddress, tag.m_borderMin, tag.m_borderMax, tag.m_fluctMax,
            tag.m_refRtu, tag.m_refItem, tag.m_refSubItem, tag.m_refFluct, tag.m_alarmType,
            tag.m_decisionHkv, tag.m_digital0, tag.m_digital1, tag.m_wvkAddress, tag.m_wvkMin,
            tag.m_wvkMax, tag.m_dataType2, tag.m_dataDescription, tag.m_extra1, tag.m_extra2);
    };
    return settings(first) == settings(second) ? 0 : -1;
}

QString ConfigTag::alarmSuspensionText(const ConfigTag &tag, QString *errorMessage)
{
    records::FieldJoiner text(tagRecordName, QStringLiteral("|"));
    text.add(tag.m_recordNr).add(tag.m_description, "description");
    // A suspension end that is empty or unreadable is no error: the text then simply has two
    // parts.
    const QString until = suspensionHourText(records::fromLatin1(tag.m_alarmSuspendedUntil));
    // The hour text was formatted from a valid date and time and cannot hold "|", so it needs no
    // check. Tag 120034 with description "Pump" and an end of "2024-03-05 14:30:00" gives
    // "120034|Pump|2024030514", with the record number in full.
    if (!until.isNull())
        text.addUnchecked(until);
    return text.text(errorMessage);
}
