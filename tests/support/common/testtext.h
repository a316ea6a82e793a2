// Copyright (c) Vistrel developers
// The tests' short form of a QString from a literal. Tests include it instead of defining their
// own: the test files of one folder share a unit in unity builds, where two file-local
// definitions clash. Literals are UTF-8, as the sources are.
#pragma once

#include <QString>

inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}
