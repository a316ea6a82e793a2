// Copyright (c) Vistrel developers
#pragma once
#include <QSize>

#include <initializer_list>

class QAbstractButton;

/// The icon size the windows give their tool buttons: the one the settings chose, or the
/// windows' own default (32 pixels) while none is chosen.
namespace buttonicons {

inline constexpr int defaultSide = 32; ///< pixels

/// Gives every button the size; a size without width (none chosen) gives the default.
void setIconSize(std::initializer_list<QAbstractButton *> buttons, const QSize &size);

} // namespace buttonicons
