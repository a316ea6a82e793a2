// Copyright (c) Vistrel developers
// Shared by the record tests: an expected record text, read as Latin-1 as the records are.
#pragma once

#include <QString>

#include <string>

inline QString q(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}
