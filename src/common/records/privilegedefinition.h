// Copyright (c) Vistrel developers
#pragma once
#include "records/nameddefinition.h"

/// One privilege of the server's privilege list: its number, name and description.
class PrivilegeDefinition : public NamedDefinition
{
public:
    /// Reads "number|name|description"; returns 1 when read and 0, leaving the definition
    /// unchanged, for fewer than 3 fields or an empty number field.
    static int fromText(PrivilegeDefinition &definition, const QString &text);
    /// A null text when the name or description holds "|", with the reason in `errorMessage`.
    static QString toText(const PrivilegeDefinition &definition, QString *errorMessage = nullptr);
};
