// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>
#include <string>

/// Ten 8-bit texts, numbered from 1. Its "|" text has the second and third text in swapped
/// places.
class TenTextRecord
{
public:
    static constexpr int textCount = 10;

    /// Text 1 to 10; an empty text for any other index.
    const std::string &text(int index) const;
    void setText(int index, const std::string &value);

    /// A null text when a text holds "|", with the reason in `errorMessage`.
    static QString toText(const TenTextRecord &record, QString *errorMessage = nullptr);

private:
    std::array<std::string, textCount> m_texts;
};
