// Copyright (c) Vistrel developers
#include "records/privilegedefinition.h"

#include "records/fieldjoiner.h"

#include <QStringList>

namespace {

constexpr int minimumFieldCount = 3;
enum Field { Number, Name, Description };

const QChar fieldSeparator = QLatin1Char('|');

} // namespace

int PrivilegeDefinition::fromText(PrivilegeDefinition &definition, const QString &text)
{
    const QStringList fields = text.split(fieldSeparator);
    if (fields.size() < minimumFieldCount || fields.at(Number).isEmpty())
        return 0;
    definition.m_number = fields.at(Number).toInt();
    definition.m_name = fields.at(Name);
    definition.m_description = fields.at(Description);
    return 1;
}

QString PrivilegeDefinition::toText(const PrivilegeDefinition &definition, QString *errorMessage)
{
    records::FieldJoiner text("privilege", QString(fieldSeparator));
    text.add(definition.m_number)
        .add(definition.m_name, "name")
        .add(definition.m_description, "description");
    return text.text(errorMessage);
}
