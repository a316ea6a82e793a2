// Copyright (c) Vistrel developers
#pragma once
#include <QIcon>

/// Makes the icons of the event windows available (the library is linked statically), with
/// those of the paged lists they use.
void initEventResources();

/// The resource icon ":/name", with ":/name" + `checkedSuffix` for its checked state.
QIcon checkableIcon(const QString &name, const QString &checkedSuffix);
