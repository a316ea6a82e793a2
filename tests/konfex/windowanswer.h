// Copyright (c) Vistrel developers
// An answer handed to the configuration program's main window by its slot's name, as the answer
// table hands it over.
#pragma once
#include "shell/konfex.h"

#include <QMetaObject>

/// Invokes the window's slot at once with Q_ARG arguments; false when it has no such slot.
template<typename... Arguments>
bool deliverAnswer(Konfex &window, const char *slot, Arguments... arguments)
{
    return QMetaObject::invokeMethod(&window, slot, Qt::DirectConnection, arguments...);
}
