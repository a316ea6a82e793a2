// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// A number with two 8-bit texts. It travels as "number{}first{}second", or in its "|" form.
class NumberedTextPair
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const std::string &firstText() const { return m_firstText; }
    void setFirstText(const std::string &value) { m_firstText = value; }
    const std::string &secondText() const { return m_secondText; }
    void setSecondText(const std::string &value) { m_secondText = value; }

    /// The "{}" form. An empty text when a text holds "{}", with the reason in `errorMessage`.
    static std::string toText(const NumberedTextPair &pair, QString *errorMessage = nullptr);
    /// Reads the "{}" form: 1 when read, 0 for fewer than 3 fields, -1 for an empty text; a
    /// refused text leaves the pair as it was.
    static int fromText(NumberedTextPair &pair, const QString &text);
    /// The "|" form. An empty text when a text holds "|" or "{}", with the reason in
    /// `errorMessage`.
    static std::string toBarText(const NumberedTextPair &pair, QString *errorMessage = nullptr);
    /// Reads the "|" form, with the results of fromText().
    static int fromBarText(NumberedTextPair &pair, const QString &text);

private:
    static std::string joined(const NumberedTextPair &pair, const QString &separator,
                              QString *errorMessage);
    static int read(NumberedTextPair &pair, const QString &text, const QString &separator);

    int m_number = 0;
    std::string m_firstText;
    std::string m_secondText;
};
