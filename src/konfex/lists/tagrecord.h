// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>

class ConfigTag;
class Telegram;

// Every field of a tag record, in declaration order: (getter, setter suffix).
#define KONFEX_TAG_RECORD_FIELDS(X)                                                            \
    X(rtuName, RtuName) X(item, Item) X(subItem, SubItem) X(description, Description)          \
    X(rtuAddress, RtuAddress) X(datadrumAddress, DatadrumAddress) X(hmiValue, HmiValue)        \
    X(unit, Unit) X(setpoint, Setpoint) X(rtuMin, RtuMin) X(rtuMax, RtuMax) X(hmiMin, HmiMin) \
    X(hmiMax, HmiMax) X(decimals, Decimals) X(dataType, DataType) X(localEvent, LocalEvent)    \
    X(centralEvent, CentralEvent) X(localAlarm, LocalAlarm) X(centralAlarm, CentralAlarm)      \
    X(alarmCode, AlarmCode) X(alarmPriority, AlarmPriority) X(spare1, Spare1)                  \
    X(reportNr, ReportNr) X(hoursDaySegment, HoursDaySegment) X(dayReport, DayReport)          \
    X(weekReport, WeekReport) X(monthReport, MonthReport) X(yearReport, YearReport)            \
    X(spare2, Spare2) X(recordNr, RecordNr) X(alarmPolarity, AlarmPolarity)                    \
    X(alarmPrintRtuA, AlarmPrintRtuA) X(alarmPrintRtuB, AlarmPrintRtuB)                        \
    X(alarmPrintRtuC, AlarmPrintRtuC) X(rtuLabel, RtuLabel) X(rawRtuValue, RawRtuValue)        \
    X(hgrValue, HgrValue) X(reportDaySegment, ReportDaySegment) X(sumDivide, SumDivide)        \
    X(visibleInReport, VisibleInReport) X(tgW5, TgW5) X(tgW6, TgW6) X(tgW7, TgW7)              \
    X(referenceAddress, ReferenceAddress) X(borderMin, BorderMin) X(borderMax, BorderMax)      \
    X(fluctMax, FluctMax) X(refRtu, RefRtu) X(refItem, RefItem) X(refSubItem, RefSubItem)      \
    X(refFluct, RefFluct) X(alarmType, AlarmType) X(decisionHkv, DecisionHkv)                  \
    X(digital0, Digital0) X(digital1, Digital1) X(wvkAddress, WvkAddress) X(wvkMin, WvkMin)    \
    X(wvkMax, WvkMax) X(dataType2, DataType2) X(dataDescription, DataDescription)              \
    X(extra1, Extra1) X(extra2, Extra2) X(alarmFlag, AlarmFlag) X(setpointFlag, SetpointFlag)  \
    X(telegramStart, TelegramStart) X(telegramLength, TelegramLength)                          \
    X(telegramWhen, TelegramWhen)

/// One tag (datapoint) of a station in the configuration program, every setting a text: the
/// unit of the tag CSV line (the tag files and the server's tag lists), of the station
/// configuration tabs' rows and of the tag editor. A value type.
class TagRecord
{
public:
    enum class Field {
#define KONFEX_TAG_FIELD_ENUM(getter, suffix) suffix,
        KONFEX_TAG_RECORD_FIELDS(KONFEX_TAG_FIELD_ENUM)
#undef KONFEX_TAG_FIELD_ENUM
            FieldCount
    };
    static constexpr int fieldCount = int(Field::FieldCount);
    /// Columns of the tag CSV line before the closing "0".
    static constexpr int csvColumnCount = 60;

#define KONFEX_TAG_FIELD_ACCESS(getter, suffix)                                                \
    const QString &getter() const { return m_fields[int(Field::suffix)]; }                     \
    void set##suffix(const QString &value) { m_fields[int(Field::suffix)] = value; }
    KONFEX_TAG_RECORD_FIELDS(KONFEX_TAG_FIELD_ACCESS)
#undef KONFEX_TAG_FIELD_ACCESS

    const QString &field(Field field) const { return m_fields[int(field)]; }
    void setField(Field field, const QString &value) { m_fields[int(field)] = value; }

    /// Every field empty but the alarm and setpoint flags.
    void clear();
    /// Every field of other but the alarm and setpoint flags.
    void assign(const TagRecord &other);
    /// Every field equal but the alarm and setpoint flags, as exact text.
    bool operator==(const TagRecord &other) const;
    bool operator!=(const TagRecord &other) const { return !(*this == other); }

    /// The tag CSV line: columns 1 to 60, then ",0" and CR LF. A decimal comma of the range and
    /// value columns is written as a point; the name, description, unit and extra columns are
    /// quoted when they hold "," or ";". The line has no escape, so a field holding a double
    /// quote, or "," or ";" in a column that is not quoted, is refused: the result is empty and
    /// errorMessage names the column.
    QString toCsvLine(QString *errorMessage = nullptr) const;
    /// The caption of every CSV column, in column order (the header line's texts, untranslated).
    static const std::array<const char *, csvColumnCount> &csvCaptions();
    /// The field of a CSV column, counted from 0 (column 0 is RECORDNR).
    static Field csvField(int column);
    /// Reads one tag CSV line. A line of fewer than 56 or more than 61 fields leaves the record
    /// as it was; one whose first field is no number above 0 clears it; a line of fewer than 60
    /// fields leaves the last four columns as they were.
    void fromCsvLine(const QString &line);

    /// Fills the columns and the two flags from a station configuration's tag; the ranges with
    /// as many decimals as the tag's decimals value.
    void assignFromConfigTag(const ConfigTag &tag);
    /// Fills the record number and the three telegram texts.
    void assignTelegram(const Telegram &telegram);

    /// A record whose record number is no decimal number above 0 is an empty row.
    int recordNumber() const { return number(recordNr()); }
    bool hasDatadrumAddress() const { return !datadrumAddress().isEmpty(); }
    bool isAlarm() const;
    bool isReport() const { return number(reportNr()) > 0; }
    bool isSetpoint() const;

    /// The field as QString::toInt() reads it. Tables ask for these numbers per row and per
    /// redraw; plain digits, what nearly every field holds, skip the general conversion.
    static int number(const QString &text)
    {
        constexpr int mostDigits = 9; // stays below the overflow of int
        const int size = text.size();
        if (size == 0 || size > mostDigits)
            return text.toInt();
        const QChar *characters = text.constData();
        int value = 0;
        for (int i = 0; i < size; ++i) {
            const ushort code = characters[i].unicode();
            if (code < '0' || code > '9')
                return text.toInt();
            value = value * 10 + int(code - '0');
        }
        return value;
    }

private:
    std::array<QString, fieldCount> m_fields;
};
