// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// One privilege of the server's privilege list: its number, name and description.
class PrivilegeDefinition
{
public:
    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

    /// Reads "number|name|description"; returns 1 when read and 0, leaving the definition
    /// unchanged, for fewer than 3 fields or an empty number field.
    static int fromText(PrivilegeDefinition &definition, const QString &text);
    /// A null text when the name or description holds "|", with the reason in `errorMessage`.
    static QString toText(const PrivilegeDefinition &definition, QString *errorMessage = nullptr);

private:
    int m_number = 0;
    QString m_name;
    QString m_description;
};
