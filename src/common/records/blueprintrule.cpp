// Copyright (c) Vistrel developers
#include "records/blueprintrule.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

#include <tuple>

namespace {

// Turns one expected-value rule into a 12-field text and back, and tells whether two rules are the
// same. Writing and reading share the field order below, and a text that cannot be split into
// enough fields is turned away before the rule changes. Numbers with a fraction lose precision on
// the way, which matters when a rule that was read is compared with its source.
constexpr char recordName[] = "expected-value rule";
// Applies to both the value and the extra value. Digits past the third decimal do not survive the
// text, so 0.12345 does not come back as the same number.
constexpr int valueDecimals = 3;
const QString separator = QStringLiteral(";");
const QString listSeparator = QStringLiteral("{}");

enum Field {
    Id,
    Station,
    Description,
    Source,
    Unit,
    Value,
    RulePeriod,
    ExtraValue,
    Operation,
    Duration,
    Advice,
    RegistrationDate,
    FieldCount
};

} // namespace

std::string BluePrintRule::toText(const BluePrintRule &rule, QString *errorMessage)
{
    // Rules also travel where "{}" separates records, so a description, source, unit or advice
    // holding it is refused just like one holding ";".
    records::FieldJoiner text(recordName, separator, {listSeparator});
    text.add(rule.m_id)
        .add(rule.m_station)
        .add(rule.m_description, "description")
        .add(rule.m_source, "source")
        .add(rule.m_unit, "unit")
        .addUnchecked(records::doubleToText(rule.m_value, valueDecimals))
        .add(rule.m_period)
        .addUnchecked(records::doubleToText(rule.m_extraValue, valueDecimals))
        .add(rule.m_operation)
        .add(rule.m_duration)
        .add(rule.m_advice, "advice")
        .addUnchecked(records::stampText(rule.m_registrationDate));
    return text.latin1(errorMessage);
}

int BluePrintRule::fromText(BluePrintRule &rule, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    if (split < 1)
        return split;
    const auto latin1 = [&fields](Field field) { return records::toLatin1(fields.at(field)); };
    const auto number = [&fields](Field field) { return fields.at(field).toInt(); };

    rule.m_id = number(Id);
    rule.m_station = number(Station);
    rule.m_description = latin1(Description);
    rule.m_source = latin1(Source);
    rule.m_unit = latin1(Unit);
    rule.m_value = records::cDoubleValue(latin1(Value));
    rule.m_period = number(RulePeriod);
    // Written with three decimals, so read as the double it is.
    rule.m_extraValue = records::cDoubleValue(latin1(ExtraValue));
    rule.m_operation = number(Operation);
    rule.m_duration = number(Duration);
    rule.m_advice = latin1(Advice);
    // A date that does not read leaves the rule's earlier date in place, so a reused rule can keep
    // an old one.
    records::readStamp(fields.at(RegistrationDate), rule.m_registrationDate);
    return 1;
}

// Tests equality and gives no order: for two different rules the result is -1 whichever comes
// first, so it cannot serve for sorting.
int BluePrintRule::compare(const BluePrintRule &first, const BluePrintRule &second)
{
    const auto fields = [](const BluePrintRule &rule) {
        return std::tie(rule.m_id, rule.m_station, rule.m_description, rule.m_source, rule.m_unit,
                        rule.m_value, rule.m_period, rule.m_extraValue, rule.m_operation,
                        rule.m_duration, rule.m_advice, rule.m_registrationDate);
    };
    // The doubles are compared exactly, without a tolerance; values of 1.5 and 1.5001 make the
    // rules differ, although both may be written with the same three decimals.
    return fields(first) == fields(second) ? 0 : -1;
}
