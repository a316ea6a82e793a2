// Copyright (c) Vistrel developers
#pragma once
#include "ui/indicatorstyle.h"

#include <QString>

namespace konfex::dialogstyle {

/// The height (pixels) of a row in the editors' tables, where a station, tag, user or rule
/// fills one row.
constexpr int tableRowHeight = 22;

/// The main window's ground: a grey to white gradient that every widget below it takes.
inline QString gradient()
{
    return QStringLiteral(
        "* { background-color: qlineargradient(spread:pad, x1:0.44, y1:1, x2:0.44, y2:0, "
        "stop:0.107955 rgba(215, 215, 215, 255), stop:1 rgba(255, 255, 255, 255)); }");
}

/// Combo boxes and their drop-down lists on white: on the gradient, whose plain colour is black,
/// they showed black without readable text. A combo box with a background of its own draws the
/// entry under the mouse in that background with white text, so the entry takes the selection
/// colours of the program's lists.
inline QString comboBoxes()
{
    return QStringLiteral(" QComboBox, QComboBox QAbstractItemView { background-color: white; }"
                          " QComboBox { selection-background-color: rgb(48, 140, 198);"
                          " selection-color: white; }");
}

/// The main window's background gradient reaches every dialog below it and paints its fields
/// and combo boxes dark; dialogs draw with the palette instead.
inline QString palette()
{
    return QStringLiteral("QWidget { background-color: palette(window); }"
                          " QLineEdit, QPlainTextEdit, QAbstractItemView {"
                          " background-color: palette(base); }") +
           comboBoxes();
}

/// The main window's background gradient reaches every dialog below it and paints the
/// indicators of check boxes and radio buttons black whatever their state; dialogs set this
/// flat look of their own (and white combo boxes and date edits).
inline QString flatIndicators()
{
    return indicatorstyle::flat() + comboBoxes() +
           QStringLiteral(" QDateEdit { background-color: rgb(255, 255, 255); }");
}

} // namespace konfex::dialogstyle
