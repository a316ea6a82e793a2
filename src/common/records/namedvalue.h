// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// A named value with a number: an entry of a NamedValueList. Its own text is
/// "name|value|number".
class NamedValue
{
public:
    NamedValue() = default;
    NamedValue(int number, const QString &name, const QString &value)
        : m_number(number)
        , m_name(name)
        , m_value(value)
    {}

    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

    /// A null text when the name or the value holds "|", with the reason in `errorMessage`.
    static QString toText(const NamedValue &entry, QString *errorMessage = nullptr);

    bool operator==(const NamedValue &other) const
    {
        return m_number == other.m_number && m_name == other.m_name && m_value == other.m_value;
    }
    bool operator!=(const NamedValue &other) const { return !(*this == other); }

private:
    int m_number = 0;
    QString m_name;
    QString m_value;
};
