// Copyright (c) Vistrel developers
#include "records/namedvalue.h"

#include "records/fieldjoiner.h"

// Joins name, value and number with bars; the number comes last here, although the constructor
// takes it first.
QString NamedValue::toText(const NamedValue &entry, QString *errorMessage)
{
    records::FieldJoiner text("named value", QStringLiteral("|"));
    text.add(entry.m_name, "name").add(entry.m_value, "value").add(entry.m_number);
    return text.text(errorMessage);
}
