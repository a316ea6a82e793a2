// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// A number with an 8-bit text, as "number|text".
class NumberedText
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const std::string &text() const { return m_text; }
    void setText(const std::string &value) { m_text = value; }

    /// An empty text when the text holds "|", with the reason in `errorMessage`.
    static std::string toText(const NumberedText &record, QString *errorMessage = nullptr);
    /// 1 when read, 0 for fewer than 2 fields, -1 for an empty text; a refused text leaves the
    /// record as it was.
    static int fromText(NumberedText &record, const QString &text);

private:
    int m_number = 0;
    std::string m_text;
};
