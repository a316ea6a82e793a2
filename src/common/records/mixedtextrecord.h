// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>
#include <string>

/// A number with six 8-bit texts and four Qt texts, numbered from 1 as text1 to text6 and
/// qtext1 to qtext4. Its "|" text carries them in the order number, text1, text2, text3,
/// qtext1, text4, text5, text6, qtext4, qtext2, qtext3.
class MixedTextRecord
{
public:
    static constexpr int textCount = 6;
    static constexpr int qtextCount = 4;

    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    /// Text 1 to 6; an empty text for any other index.
    const std::string &text(int index) const;
    void setText(int index, const std::string &value);
    /// Qt text 1 to 4; an empty text for any other index.
    const QString &qtext(int index) const;
    void setQtext(int index, const QString &value);

    /// An empty text when a text holds "|", with the reason in `errorMessage`.
    static std::string toText(const MixedTextRecord &record, QString *errorMessage = nullptr);

private:
    int m_number = 0;
    std::array<std::string, textCount> m_texts;
    std::array<QString, qtextCount> m_qtexts;
};
