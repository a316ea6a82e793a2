// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringView>

/// One tag in the data store: its server reference, name parts, the three value texts the
/// server sends and how many holders keep it. A plain value copied in and out of the store.
/// The value texts come first: a pushed change touches only them.
class TagEntry
{
public:
    const QString &tagRef() const { return m_tagRef; }
    void setTagRef(const QString &tagRef) { m_tagRef = tagRef; }
    const QString &firstNamePart() const { return m_firstNamePart; }
    void setFirstNamePart(const QString &part) { m_firstNamePart = part; }
    const QString &secondNamePart() const { return m_secondNamePart; }
    void setSecondNamePart(const QString &part) { m_secondNamePart = part; }
    /// The value of the tag written with a leading "#".
    const QString &historyValue() const { return m_historyValue; }
    void setHistoryValue(const QString &value) { m_historyValue = value; }
    const QString &rawValue() const { return m_rawValue; }
    void setRawValue(const QString &value) { m_rawValue = value; }
    /// The value windows show.
    const QString &actualValue() const { return m_actualValue; }
    void setActualValue(const QString &value) { m_actualValue = value; }
    /// Sets actual, raw and history value at once.
    void setValues(const QString &actual, const QString &raw, const QString &history)
    {
        m_actualValue = actual;
        m_rawValue = raw;
        m_historyValue = history;
    }
    /// As `setValues`, copying into the present texts where nobody else holds them and they
    /// are long enough: a pushed change then neither allocates nor frees.
    void writeValues(QStringView actual, QStringView raw, QStringView history);
    /// Gives each value text a buffer of its own with room for a usual value, so that the
    /// first pushed change, like every later one, writes in place.
    void makeRoomForValues();
    /// Takes over every field of `other`, writing its value texts into this entry's own
    /// buffers where they fit and nobody else holds them, so that the texts stay where they
    /// were made.
    void assignKeepingValues(const TagEntry &other);
    /// Starts fetching the three value texts into the caches, for a `writeValues` soon after.
    void prefetchValues();
    /// False once the server answered a subscription with the name itself as reference.
    bool valid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }

    int refCount() const { return m_refCount; }
    void addReference() { ++m_refCount; }
    /// Gives one reference back (never below 0) and returns how many are left.
    int dropReference();

private:
    bool isWithinValues(QStringView text) const;

    QString m_actualValue = QStringLiteral("0");
    QString m_rawValue = QStringLiteral("0");
    QString m_historyValue = QStringLiteral("0");
    QString m_tagRef;
    QString m_firstNamePart;
    QString m_secondNamePart;
    bool m_valid = true;
    int m_refCount = 0;
};
