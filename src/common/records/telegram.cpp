// Copyright (c) Vistrel developers
#include "records/telegram.h"

#include "records/csvline.h"

// Writes three texts of a telegram as one CSV line and compares telegrams by value. The number
// counts in the comparison but is not in the line.
std::string Telegram::toCsvLine(const Telegram &telegram, QString *errorMessage)
{
    records::CsvLineWriter line("telegram");
    line.add(telegram.m_start, "start")
        .add(telegram.m_length, "length")
        .add(telegram.m_when, "when");
    return line.line(errorMessage);
}

int Telegram::compare(const Telegram &first, const Telegram &second)
{
    // Ties references, so no text is copied. The spare number is left out here, while operator==
    // includes it.
    const auto compared = [](const Telegram &telegram) {
        return std::tie(telegram.m_number, telegram.m_start, telegram.m_length, telegram.m_when);
    };
    return compared(first) == compared(second) ? 0 : -1;
}
