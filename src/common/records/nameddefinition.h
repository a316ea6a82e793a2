// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// The number, name and description with which the server's privilege and account type lists
/// start each definition ("number|name|description...").
class NamedDefinition
{
public:
    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

protected:
    /// Takes the number, name and description from the first three fields of a definition's
    /// text; a missing description is empty. The caller has checked that number and name are
    /// there.
    void readNamedFields(const QStringList &fields)
    {
        m_number = fields.at(0).toInt();
        m_name = fields.at(1);
        m_description = fields.value(2);
    }
    bool sameNamedFields(const NamedDefinition &other) const
    {
        return m_number == other.m_number && m_name == other.m_name &&
               m_description == other.m_description;
    }

private:
    int m_number = 0;
    QString m_name;
    QString m_description;
};
