// Copyright (c) Vistrel developers
#include "records/blueprintresult.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

namespace {

// Turns one expected-value result into a nine-field text and back. Both directions rely on the
// same field order; writing refuses texts that hold a separator, and reading fills the result once
// the split has succeeded.
constexpr char recordName[] = "expected-value result";
const QString separator = QStringLiteral(";");
const QString listSeparator = QStringLiteral("{}");

enum Field {
    Id,
    Station,
    Source,
    Value,
    Advice,
    Unit,
    RegistrationDate,
    StartDate,
    EndDate,
    FieldCount
};

} // namespace

std::string BluePrintResult::toText(const BluePrintResult &result, QString *errorMessage)
{
    // "{}" is refused besides ";" because it separates the results of a list and would cut this
    // one in two.
    records::FieldJoiner text(recordName, separator, {listSeparator});
    text.add(result.m_id)
        .add(result.m_station)
        .add(result.m_source, "source")
        .add(result.m_value, "value")
        .add(result.m_advice, "advice")
        .add(result.m_unit, "unit")
        .addUnchecked(records::stampText(result.m_registrationDate))
        .addUnchecked(records::stampText(result.m_startDate))
        .addUnchecked(records::stampText(result.m_endDate));
    return text.latin1(errorMessage);
}

int BluePrintResult::fromText(BluePrintResult &result, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    if (split < 1)
        return split;
    result.m_id = fields.at(Id).toInt();
    result.m_station = fields.at(Station).toInt();
    result.m_source = records::toLatin1(fields.at(Source));
    result.m_value = records::toLatin1(fields.at(Value));
    result.m_advice = records::toLatin1(fields.at(Advice));
    result.m_unit = records::toLatin1(fields.at(Unit));
    // An empty or unreadable date does not clear the member: a result object that is reused keeps
    // its earlier date, so read into a new one where that matters.
    records::readStamp(fields.at(RegistrationDate), result.m_registrationDate);
    records::readStamp(fields.at(StartDate), result.m_startDate);
    records::readStamp(fields.at(EndDate), result.m_endDate);
    return 1;
}
