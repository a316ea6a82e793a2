// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>
#include <string>

/// A keyed record of ten numbers and nine 8-bit texts whose mask says which fields a text
/// carries; the same mask records which fields were changed. Fields are numbered from 1, as
/// number1 to number10 and text1 to text9. Its text is "key|mask" followed by "|value" for each
/// selected field, in a fixed order of mask bits; a mask of 0 (written as -1) selects all.
class MaskedValueRecord
{
public:
    static constexpr int numberCount = 10;
    static constexpr int textCount = 9;

    int key() const { return m_key; }
    void setKey(int value) { m_key = value; }
    int mask() const { return m_mask; }
    void setMask(int value) { m_mask = value; }

    /// Number 1 to 10; 0 for any other index.
    int number(int index) const;
    /// Sets number 1 to 10 and, with `markChange`, raises its bit in the mask.
    void setNumber(int index, int value, bool markChange);
    /// Text 1 to 9; an empty text for any other index.
    const std::string &text(int index) const;
    /// Sets text 1 to 9 and returns whether the text changed. With `markChange` the text's bit
    /// is raised, except for text 1, which is never marked, and text 2, which is marked and
    /// assigned only when it changes.
    bool setText(int index, const std::string &value, bool markChange);

    /// An empty text when a selected text holds "|", with the reason in `errorMessage`.
    static std::string toText(const MaskedValueRecord &record, QString *errorMessage = nullptr);
    /// 1 when read, 0, leaving the record as it was, for fewer than 2 fields. The selected
    /// fields are read in bit order while the text has fields; the others keep their values.
    static int fromText(MaskedValueRecord &record, const QString &text);

private:
    int m_key = 0;
    std::array<int, numberCount> m_numbers{};
    int m_mask = 0;
    std::array<std::string, textCount> m_texts;
};
