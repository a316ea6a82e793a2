// Copyright (c) Vistrel developers
#pragma once
#include "testtext.h"

#include <QStringList>

#include <initializer_list>

/// A list of texts from literals.
inline QStringList textList(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}
