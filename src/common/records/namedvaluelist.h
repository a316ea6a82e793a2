// Copyright (c) Vistrel developers
#pragma once
#include "records/namedvalue.h"

#include <QMap>
#include <QString>

#include <string>

/// Two numbers, three texts and a numbered list of named values. It travels as
/// "firstNumber;thirdText;secondNumber;firstText;secondText", then ";name|value" per entry.
/// An entry with an empty name or value does not survive the text.
class NamedValueList
{
public:
    int firstNumber() const { return m_firstNumber; }
    void setFirstNumber(int value) { m_firstNumber = value; }
    int secondNumber() const { return m_secondNumber; }
    void setSecondNumber(int value) { m_secondNumber = value; }
    const QString &firstText() const { return m_firstText; }
    void setFirstText(const QString &value) { m_firstText = value; }
    const QString &secondText() const { return m_secondText; }
    void setSecondText(const QString &value) { m_secondText = value; }
    const QString &thirdText() const { return m_thirdText; }
    void setThirdText(const QString &value) { m_thirdText = value; }

    /// Numbered from 1 in the order added.
    const QMap<int, NamedValue> &entries() const { return m_entries; }
    /// Adds a copy numbered one above the count of entries.
    void addEntry(const NamedValue &entry);

    /// An empty text when a text holds ";" or an entry's name holds "|", with the reason in
    /// `errorMessage`.
    static std::string toText(const NamedValueList &list, QString *errorMessage = nullptr);
    /// Reads the five leading fields as far as the text has them and adds an entry for every
    /// further field with a name, "|" and a value. Returns 1.
    static int fromText(NamedValueList &list, const QString &text);

private:
    int m_firstNumber = 0;
    int m_secondNumber = 0;
    QString m_firstText;
    QString m_secondText;
    QString m_thirdText;
    QMap<int, NamedValue> m_entries;
};
