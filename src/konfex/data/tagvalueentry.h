// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// One tag in the configuration program's data store: the server's reference and the values it
/// pushed. A SYSTEM tag also keeps the parts of its name.
class TagValueEntry
{
public:
    const QString &tagRef() const { return m_tagRef; }
    void setTagRef(const QString &tagRef) { m_tagRef = tagRef; }
    /// The second part of a SYSTEM tag name.
    const QString &namePart1() const { return m_namePart1; }
    void setNamePart1(const QString &part) { m_namePart1 = part; }
    /// The third part of a SYSTEM tag name, often empty.
    const QString &namePart2() const { return m_namePart2; }
    void setNamePart2(const QString &part) { m_namePart2 = part; }
    const QString &history() const { return m_history; }
    void setHistory(const QString &value) { m_history = value; }
    const QString &raw() const { return m_raw; }
    void setRaw(const QString &value) { m_raw = value; }
    const QString &actual() const { return m_actual; }
    void setActual(const QString &value) { m_actual = value; }
    /// How often the store wrote the entry for the logged-on user.
    int updateCount() const { return m_updateCount; }
    void countUpdate() { ++m_updateCount; }

private:
    QString m_tagRef;
    QString m_namePart1;
    QString m_namePart2;
    QString m_history;
    QString m_raw;
    QString m_actual;
    int m_updateCount = 0;
};
