// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// A numbered pair of 8-bit texts with a choice between them: at most one of the two flags is
/// set by selection. It travels as "number|first|second|secondFlag|firstFlag".
class FlaggedTextPair
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const std::string &firstText() const { return m_firstText; }
    void setFirstText(const std::string &value) { m_firstText = value; }
    const std::string &secondText() const { return m_secondText; }
    void setSecondText(const std::string &value) { m_secondText = value; }
    bool firstFlag() const { return m_firstFlag; }
    bool secondFlag() const { return m_secondFlag; }
    void selectFirstFlag();
    void selectSecondFlag();

    /// An empty text when a text holds "|", with the reason in `errorMessage`.
    static std::string toText(const FlaggedTextPair &pair, QString *errorMessage = nullptr);
    /// 1 when read, 0, leaving the pair as it was, for fewer than 5 fields. A positive flag
    /// field selects its flag, the first flag winning when both are; with neither the flags
    /// stay as they were.
    static int fromText(FlaggedTextPair &pair, const QString &text);

private:
    int m_number = 0;
    std::string m_firstText;
    std::string m_secondText;
    bool m_firstFlag = false;
    bool m_secondFlag = false;
};
