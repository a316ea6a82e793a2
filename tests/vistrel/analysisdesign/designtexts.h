// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>

#include <initializer_list>

/// A list of texts from literals.
inline QStringList stringList(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}
