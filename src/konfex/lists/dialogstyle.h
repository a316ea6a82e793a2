// Copyright (c) Vistrel developers
#pragma once
#include "ui/indicatorstyle.h"

#include <QString>

namespace konfex::dialogstyle {

/// The height (pixels) of a row in the editors' tables, where a station, tag, user or rule
/// fills one row.
constexpr int tableRowHeight = 22;

/// The main window's background gradient reaches every dialog below it and paints its fields
/// and combo boxes dark; dialogs draw with the palette instead.
inline QString palette()
{
    // A combo box's own base is the gradient's plain colour, black: it takes white outright.
    return QStringLiteral("QWidget { background-color: palette(window); }"
                          " QLineEdit, QPlainTextEdit, QAbstractItemView {"
                          " background-color: palette(base); }"
                          " QComboBox, QComboBox QAbstractItemView { background-color: white; }");
}

/// The main window's background gradient reaches every dialog below it and paints the
/// indicators of check boxes and radio buttons black whatever their state; dialogs set this
/// flat look of their own (and white combo boxes and date edits).
inline QString flatIndicators()
{
    return indicatorstyle::flat() +
           QStringLiteral(" QComboBox, QComboBox QAbstractItemView, QDateEdit {"
                          " background-color: rgb(255, 255, 255); }");
}

} // namespace konfex::dialogstyle
