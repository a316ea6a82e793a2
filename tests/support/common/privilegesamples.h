// Copyright (c) Vistrel developers
// Privilege definitions and account types read from their text forms, for the tests of the
// windows that show or edit them.
#pragma once
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "testtext.h"

#include <QMap>

#include <initializer_list>

namespace privilegesamples {

/// The definitions of "number|name|description" texts, by number.
inline QMap<quint16, PrivilegeDefinition> definitions(std::initializer_list<const char *> texts)
{
    QMap<quint16, PrivilegeDefinition> privileges;
    for (const char *text : texts) {
        PrivilegeDefinition definition;
        PrivilegeDefinition::fromText(definition, s(text));
        privileges.insert(quint16(definition.number()), definition);
    }
    return privileges;
}

/// The account type of a "number|name|description|privilege,level|..." text.
inline UserAccountType accountType(const char *text)
{
    UserAccountType type;
    UserAccountType::fromText(type, s(text));
    return type;
}

} // namespace privilegesamples
