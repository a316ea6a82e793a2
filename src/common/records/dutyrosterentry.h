// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>
#include <QVector>

/// One entry of the server's duty roster answer for a period: an entry number, 15 texts and 24
/// numeric slots, ";"-separated. The server defines what the texts and slots mean; the display
/// keeps them as received.
class DutyRosterEntry
{
public:
    static constexpr int textCount = 15;
    static constexpr int slotCount = 24;

    DutyRosterEntry();

    int number() const { return m_number; }
    /// Always `textCount` texts.
    const QStringList &texts() const { return m_texts; }
    /// Always `slotCount` values. ("slots" itself is a Qt keyword.)
    const QVector<int> &slotValues() const { return m_slotValues; }
    /// Stores a value in slot 0 to 23; other indexes change nothing.
    void setSlot(int index, int value);

    /// Fills the entry from its text: number, 15 texts, then slot values from slot 0 on. A text
    /// of fewer than 17 fields leaves the entry unchanged and returns false; slots without a
    /// field keep their value and fields beyond the last slot are ignored.
    bool fromString(const QString &text);
    /// The text form: what was read comes back as it was sent (the numbers' own texts, as many
    /// slots, later fields) where the entry still holds what it said.
    QString toText() const;

    bool operator==(const DutyRosterEntry &other) const
    {
        return m_number == other.m_number && m_texts == other.m_texts &&
               m_slotValues == other.m_slotValues;
    }
    bool operator!=(const DutyRosterEntry &other) const { return !(*this == other); }

private:
    int m_number = 0;
    QStringList m_texts;
    QVector<int> m_slotValues;
    /// The fields of the text last read.
    QStringList m_sentFields;
};
