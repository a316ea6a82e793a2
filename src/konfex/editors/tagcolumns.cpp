// Copyright (c) Vistrel developers
#include "editors/tagcolumns.h"

#include "records/configtag.h"
#include "core/fieldcheck.h"
#include "records/latin1.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace konfex {

namespace {

using records::fromLatin1;
using records::toLatin1;

/// Digits a cell shows at most; more carry nothing a double holds.
constexpr int mostShownDecimals = 15;

// Indexed by the Column value, so the entries must stand in the order of the enum; a missing one
// would leave a null pointer at the end. The macro only marks the texts for translation, and
// translatedHeaders() looks them up. "DATA TYPE" stands here twice, so a header text alone does
// not always identify one column.
const char *const tagHeaderTexts[TagColumns::ColumnCount] = {
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RTUNAME"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DESCRIPTION"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ITEM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "SUBITEM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RTU ADDRESS"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RAW RTU VALUE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "HMI VALUE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "UNIT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RTU MIN"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RTU MAX"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "HMI MIN"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "HMI MAX"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DECIMALS"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "HGR VALUE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARMPRIORITY"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARM POLARITY"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "LOCAL ALARM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "CENTRAL ALARM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARM PRINT RTU A"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARM PRINT RTU B"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARM PRINT RTU C"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "RTU LABEL"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "SETPOINT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DATADRUM ADDRESS"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "HOURS DAYSEGMENT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REPORT DAYSEGMENT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DAYREPORT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "WEEKREPORT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "MONTHREPORT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "YEARREPORT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "SUMDIVIDE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REPORTNR"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARMCODE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "VISIBLE IN REPORT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "LOCAL EVENT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "CENTRAL EVENT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "TG_W_5"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "TG_W_6"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "TG_W_7"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REFERENCE ADDRESS"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "BORDER MIN"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "BORDER MAX"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "FLUCT MAX"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REF RTU"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REF ITEM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REF SUBITEM"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "REF FLUCT"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "ALARM TYPE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DATA TYPE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DECISION HKV"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DIGITAL0"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DIGITAL1"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "WVK ADDRESS"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "WVK MIN"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "WVK MAX"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DATA TYPE"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "DATA DESCRIPTION"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "EXTRA 1"),
    QT_TRANSLATE_NOOP("ConfigTagEditor", "EXTRA 2"),
};

/// The plain 8-bit text columns: shown and read back unchanged.
struct TagTextColumn
{
    // The place of the text in the list that cells() returns and read() takes.
    TagColumns::Column column;
    // Getter and setter must belong to the same field: cells() shows through the one and read()
    // writes back through the other, so a mixed pair would copy one field into another.
    const std::string &(ConfigTag::*get)() const;
    void (ConfigTag::*set)(const std::string &);
};

// Each entry names its column, so the order here is free. Columns that need a conversion, a length
// limit or a shared flag are left out and handled one by one in cells() and read(); a new plain
// text column needs only a line here and its header.
const TagTextColumn tagTextColumns[] = {
    {TagColumns::Item, &ConfigTag::item, &ConfigTag::setItem},
    {TagColumns::SubItem, &ConfigTag::subItem, &ConfigTag::setSubItem},
    {TagColumns::RtuAddress, &ConfigTag::rtuAddress, &ConfigTag::setRtuAddress},
    {TagColumns::Unit, &ConfigTag::unit, &ConfigTag::setUnit},
    {TagColumns::AlarmPolarity, &ConfigTag::alarmPolarity, &ConfigTag::setAlarmPolarity},
    {TagColumns::LocalAlarm, &ConfigTag::localAlarm, &ConfigTag::setLocalAlarm},
    {TagColumns::AlarmPrintRtuA, &ConfigTag::alarmPrintRtuA, &ConfigTag::setAlarmPrintRtuA},
    {TagColumns::AlarmPrintRtuB, &ConfigTag::alarmPrintRtuB, &ConfigTag::setAlarmPrintRtuB},
    {TagColumns::AlarmPrintRtuC, &ConfigTag::alarmPrintRtuC, &ConfigTag::setAlarmPrintRtuC},
    {TagColumns::RtuLabel, &ConfigTag::rtuLabel, &ConfigTag::setRtuLabel},
    {TagColumns::Setpoint, &ConfigTag::setpoint, &ConfigTag::setSetpoint},
    {TagColumns::DatadrumAddress, &ConfigTag::datadrumAddress, &ConfigTag::setDatadrumAddress},
    {TagColumns::HoursDaySegment, &ConfigTag::hoursDaySegment, &ConfigTag::setHoursDaySegment},
    {TagColumns::ReportDaySegment, &ConfigTag::reportDaySegment, &ConfigTag::setReportDaySegment},
    {TagColumns::DayReport, &ConfigTag::dayReport, &ConfigTag::setDayReport},
    {TagColumns::WeekReport, &ConfigTag::weekReport, &ConfigTag::setWeekReport},
    {TagColumns::MonthReport, &ConfigTag::monthReport, &ConfigTag::setMonthReport},
    {TagColumns::YearReport, &ConfigTag::yearReport, &ConfigTag::setYearReport},
    {TagColumns::SumDivide, &ConfigTag::sumDivide, &ConfigTag::setSumDivide},
    {TagColumns::ReportNr, &ConfigTag::reportNr, &ConfigTag::setReportNr},
    {TagColumns::AlarmCode, &ConfigTag::alarmCode, &ConfigTag::setAlarmCode},
    {TagColumns::VisibleInReport, &ConfigTag::visibleInReport, &ConfigTag::setVisibleInReport},
    {TagColumns::LocalEvent, &ConfigTag::localEvent, &ConfigTag::setLocalEvent},
    {TagColumns::CentralEvent, &ConfigTag::centralEvent, &ConfigTag::setCentralEvent},
    {TagColumns::TgW5, &ConfigTag::tgW5, &ConfigTag::setTgW5},
    {TagColumns::TgW6, &ConfigTag::tgW6, &ConfigTag::setTgW6},
    {TagColumns::TgW7, &ConfigTag::tgW7, &ConfigTag::setTgW7},
    {TagColumns::ReferenceAddress, &ConfigTag::referenceAddress, &ConfigTag::setReferenceAddress},
    {TagColumns::BorderMin, &ConfigTag::borderMin, &ConfigTag::setBorderMin},
    {TagColumns::BorderMax, &ConfigTag::borderMax, &ConfigTag::setBorderMax},
    {TagColumns::FluctMax, &ConfigTag::fluctMax, &ConfigTag::setFluctMax},
    {TagColumns::RefRtu, &ConfigTag::refRtu, &ConfigTag::setRefRtu},
    {TagColumns::RefItem, &ConfigTag::refItem, &ConfigTag::setRefItem},
    {TagColumns::RefSubItem, &ConfigTag::refSubItem, &ConfigTag::setRefSubItem},
    {TagColumns::RefFluct, &ConfigTag::refFluct, &ConfigTag::setRefFluct},
    {TagColumns::AlarmType, &ConfigTag::alarmType, &ConfigTag::setAlarmType},
    {TagColumns::DataType, &ConfigTag::dataType, &ConfigTag::setDataType},
    {TagColumns::DecisionHkv, &ConfigTag::decisionHkv, &ConfigTag::setDecisionHkv},
    {TagColumns::Digital0, &ConfigTag::digital0, &ConfigTag::setDigital0},
    {TagColumns::Digital1, &ConfigTag::digital1, &ConfigTag::setDigital1},
    {TagColumns::WvkAddress, &ConfigTag::wvkAddress, &ConfigTag::setWvkAddress},
    {TagColumns::WvkMin, &ConfigTag::wvkMin, &ConfigTag::setWvkMin},
    {TagColumns::WvkMax, &ConfigTag::wvkMax, &ConfigTag::setWvkMax},
    {TagColumns::DataType2, &ConfigTag::dataType2, &ConfigTag::setDataType2},
    {TagColumns::DataDescription, &ConfigTag::dataDescription, &ConfigTag::setDataDescription},
};

} // namespace

// Keeps the alarm kind and the central and local flags in step, because the editor shows them as
// the single CENTRAL ALARM cell.
void TagColumns::setAlarm(bool on, ConfigTag &tag)
{
    if (on) {
        // A tag that is already an alarm keeps its own kind; only one that was none gets the
        // general "alarm". The local flag is left as it is.
        if (!tag.isAlarmTag())
            tag.setAlarmKind("alarm");
        tag.setCentralAlarm("1");
        return;
    }
    tag.setAlarmKind(std::string());
    // Switching off writes "0" only where a flag had a text. Central "1" with an empty local flag
    // becomes "0" and empty, while a tag with no flags at all keeps both empty, so reading back an
    // untouched row does not fill them.
    tag.setCentralAlarm(tag.centralAlarm().empty() ? std::string() : std::string("0"));
    if (!tag.localAlarm().empty())
        tag.setLocalAlarm("0");
}

// A column outside the table gives an empty text, so callers may pass an unchecked index.
QString TagColumns::header(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(tagHeaderTexts[column])
                                               : QString();
}

QStringList TagColumns::translatedHeaders()
{
    QStringList headers;
    for (const char *text : tagHeaderTexts)
        headers << tr(text);
    return headers;
}

// With 2 decimals 12.5 shows as "12.50". With 0 decimals it cannot be shown whole, so the cell
// says "12.5" in spite of the setting.
QString TagColumns::rangeText(double value, int decimals)
{
    // Rounded to the display decimals only where that keeps the value: a cell that showed
    // -13 for -12.5 would send -13, and count as changed, without anybody touching it.
    const QString shown = QString::number(value, 'f', std::clamp(decimals, 0, mostShownDecimals));
    // The rounded text is read back and compared exactly, which is the test whether rounding lost
    // anything.
    if (shown.toDouble() == value)
        return shown;
    // The shortest form has just enough digits to give the same double again, so read() returns
    // the value the tag already had.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool TagColumns::isCarried(int column)
{
    // The station document has no attribute for these.
    // LOCAL ALARM and CENTRAL ALARM share its one alarm flag, which CENTRAL ALARM shows.
    static const QSet<int> shownOnly{
        HgrValue,       AlarmPolarity,  LocalAlarm,       AlarmPrintRtuA,
        AlarmPrintRtuB, AlarmPrintRtuC, HoursDaySegment,  ReportDaySegment,
        DayReport,      WeekReport,     MonthReport,      YearReport,
        SumDivide,      LocalEvent,     CentralEvent,     TgW5,
        TgW6,           TgW7,           ReferenceAddress, BorderMin,
        BorderMax,      FluctMax,       RefRtu,           RefItem,
        RefSubItem,     RefFluct,       AlarmType,        DataType,
        DecisionHkv,    Digital0,       Digital1,         WvkAddress,
        WvkMin,         WvkMax};
    // Every valid column missing from the set counts as carried. A new column that the document
    // cannot hold must therefore be added to the set, or its edits would be taken as if they were
    // sent.
    return column >= 0 && column < ColumnCount && !shownOnly.contains(column);
}

QString TagColumns::notCarriedReason()
{
    return tr("Shown only: the station document has no place for this field, so the server "
              "never gets a change to it.");
}

// Text that is no number, the empty cell included, reads as 0, so a faulty entry has to be caught
// by rules() beforehand; here it can no longer be told from a typed 0.
double TagColumns::rangeValue(const QString &text)
{
    return fieldcheck::decimalValue(text).value_or(0.0);
}

const QVector<fieldcheck::Rule> &TagColumns::rules()
{
    using fieldcheck::Rule;
    // Built at the first call and kept from then on. The names are translated at that moment, so
    // the translation must be loaded before anything asks for the rules.
    static const QVector<Rule> table = [] {
        constexpr double widestRange = 1e300;
        constexpr qint64 highestPriority = 99;
        const QStringList names = translatedHeaders();
        QVector<Rule> rules;
        // Each pass must append exactly one rule: read() takes the rule of a cell by its column
        // number, and a skipped or doubled entry would shift all the later ones.
        for (int column = 0; column < ColumnCount; ++column) {
            const QString name = names.at(column);
            switch (column) {
            case RtuMin:
            case RtuMax:
            case HmiMin:
            case HmiMax:
                rules << Rule::decimal(name, -widestRange, widestRange, false);
                break;
            case Decimals:
                // The same bound that rangeText() clamps to, so a number of decimals that passes
                // this check is used there as typed.
                rules << Rule::whole(name, 0, mostShownDecimals, false);
                break;
            case AlarmPriority:
                rules << Rule::whole(name, 0, highestPriority, false);
                break;
            case CentralAlarm: {
                Rule flag = Rule::flag(name);
                flag.required = false; // an empty cell is no alarm
                rules << flag;
                break;
            }
            // The record keeps no more: a longer text would be cut without a word.
            case Description:
                rules << Rule::text(name, ConfigTag::descriptionLength);
                break;
            // These three are cut by their setters as well, so their length is checked while the
            // user can still shorten the text.
            case RawRtuValue:
            case HmiValue:
            case HgrValue:
                rules << Rule::text(name, ConfigTag::valueLength);
                break;
            default:
                rules << Rule::text(name, -1);
                break;
            }
        }
        return rules;
    }();
    return table;
}

// The inverse of read(): what it writes into a cell, read() must be able to turn back into the
// same field, or an untouched row would count as changed.
QStringList TagColumns::cells(const ConfigTag &tag)
{
    QStringList cells;
    cells.reserve(ColumnCount);
    // All places are made first, so the lines below can fill them by column in whatever order they
    // come.
    for (int column = 0; column < ColumnCount; ++column)
        cells << QString();
    // The plain texts come from the table; the columns it leaves out follow one by one.
    for (const TagTextColumn &text : tagTextColumns)
        cells[text.column] = fromLatin1((tag.*text.get)());
    cells[RtuName] = fromLatin1(tag.rtuName());
    cells[Description] = tag.description();
    cells[RawRtuValue] = fromLatin1(tag.rawRtuValue());
    cells[HmiValue] = fromLatin1(tag.hmiValue());
    cells[HgrValue] = fromLatin1(tag.hgrValue());
    cells[AlarmPriority] = fromLatin1(tag.alarmPriority());
    // Shows whether the tag is an alarm at all, not the text of its central flag, so an alarm tag
    // with an empty flag still shows "1". The way back goes through setAlarm(), which sets kind
    // and flags together.
    cells[CentralAlarm] = tag.isAlarmTag() ? QStringLiteral("1") : QStringLiteral("0");
    // The four range cells follow the tag's own decimals: a maximum of 100 with 1 decimal shows as
    // "100.0".
    cells[RtuMin] = rangeText(tag.rtuMin(), tag.decimals());
    cells[RtuMax] = rangeText(tag.rtuMax(), tag.decimals());
    cells[HmiMin] = rangeText(tag.hmiMin(), tag.decimals());
    cells[HmiMax] = rangeText(tag.hmiMax(), tag.decimals());
    cells[Decimals] = QString::number(tag.decimals());
    cells[Extra1] = tag.extra1();
    cells[Extra2] = tag.extra2();
    return cells;
}

// Writes a row's cells into a tag that already exists. With carriedOnly, the fields the station
// document has no place for keep what the tag holds; the others are overwritten, and a missing
// cell counts as empty.
void TagColumns::read(const QStringList &cells, ConfigTag &tag, bool carriedOnly,
                      const QStringList &held)
{
    // Typed numbers pass their check without the blanks around them and are kept so.
    const auto cell = [&cells, &held](int column) {
        // The rule tells how the column's text is to be treated, and the held cell is what the row
        // showed before editing. value() gives an empty text when either list is too short, so
        // held may be left out.
        return fieldcheck::keptText(rules().at(column), cells.value(column), held.value(column));
    };
    for (const TagTextColumn &text : tagTextColumns) {
        // This loop also writes the local alarm flag when all columns are read, so it must run
        // before setAlarm() below, which may still turn that flag to "0".
        if (!carriedOnly || isCarried(text.column))
            (tag.*text.set)(toLatin1(cell(text.column)));
    }
    // The columns from here on are carried ones and are read without asking, apart from the HGR
    // value.
    tag.setRtuName(toLatin1(cell(RtuName)));
    tag.setDescription(cell(Description));
    // The value setters keep their first 20 characters; reading a row is no run-time change.
    tag.setRawRtuValue(toLatin1(cell(RawRtuValue)), false);
    tag.setHmiValue(toLatin1(cell(HmiValue)), false);
    // The one column outside the table that isCarried() refuses, which is why the flag is tested
    // here directly.
    if (!carriedOnly)
        tag.setHgrValue(toLatin1(cell(HgrValue)), false);
    tag.setAlarmPriority(toLatin1(cell(AlarmPriority)), false);
    // Only "1" switches the alarm on; an empty cell or another text switches it off. A row with
    // LOCAL ALARM "1" and CENTRAL ALARM "0" ends with both at "0", since this comes after the
    // table's loop.
    setAlarm(cell(CentralAlarm).trimmed() == QLatin1String("1"), tag);
    // The ranges are stored as typed and not rounded to the DECIMALS cell: "12.5" with 0 decimals
    // stays 12.5, and rangeText() shows it in full again.
    tag.setRtuMin(rangeValue(cell(RtuMin)));
    tag.setRtuMax(rangeValue(cell(RtuMax)));
    tag.setHmiMin(rangeValue(cell(HmiMin)));
    tag.setHmiMax(rangeValue(cell(HmiMax)));
    bool ok = false;
    // Text that is no whole number gives 0 decimals: " 2 " reads as 2, but "2.5" and an empty cell
    // read as 0.
    const int decimals = cell(Decimals).trimmed().toInt(&ok);
    tag.setDecimals(ok ? decimals : 0);
    tag.setExtra1(cell(Extra1));
    tag.setExtra2(cell(Extra2));
}

} // namespace konfex
