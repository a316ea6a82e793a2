// Copyright (c) Vistrel developers
#include "records/privilegedefinition.h"

#include "records/fieldjoiner.h"

#include <QStringList>

namespace {

// Reads a privilege from a barred line and writes it back, leaving the assignment of the split
// fields to readNamedFields().
constexpr int minimumFieldCount = 3;
enum Field { Number, Name, Description };

const QChar fieldSeparator = QLatin1Char('|');

} // namespace

int PrivilegeDefinition::fromText(PrivilegeDefinition &definition, const QString &text)
{
    const QStringList fields = text.split(fieldSeparator);
    // "1|a" is too short and "|a|b" has no number, so both are refused before the definition
    // changes. More than three fields are accepted.
    if (fields.size() < minimumFieldCount || fields.at(Number).isEmpty())
        return 0;
    definition.readNamedFields(fields);
    return 1;
}

QString PrivilegeDefinition::toText(const PrivilegeDefinition &definition, QString *errorMessage)
{
    records::FieldJoiner text("privilege", QString(fieldSeparator));
    text.add(definition.number())
        .add(definition.name(), "name")
        .add(definition.description(), "description");
    return text.text(errorMessage);
}
