// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The base name of a file name that came from outside (the server, a picture, a page): the text
/// after the last "/" or "\", so that writing it can never leave its folder. Empty when nothing
/// usable is left ("", "." or "..").
QString safeBaseName(const QString &name);
