// Copyright (c) Vistrel developers
#pragma once
#include <QString>

namespace records {

/// The value a system tag holds until something sets it, by its field (the part after
/// "SYSTEM."): "0" for the user level, menu and area tags, so that a window reading them before
/// the first log-on sees no rights; empty for the others.
QString systemTagStartValue(const QString &field);

} // namespace records
