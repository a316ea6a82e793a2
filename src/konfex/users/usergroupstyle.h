// Copyright (c) Vistrel developers
#pragma once
#include <QWidget>

namespace konfex::usergroupstyle {

/// The main window's style sheet gives every widget a gradient background, which paints tabs
/// and the check boxes of list and table items black and hides the circles of radio buttons:
/// the levels, members and group types these dialogs and their sub-dialogs show could not be
/// read. Set on the dialog, it reaches its sub-dialogs.
inline void apply(QWidget &dialog)
{
    dialog.setStyleSheet(QStringLiteral(
        "QTabBar::tab { background-color: transparent; padding: 4px 10px;"
        " border: 1px solid transparent; }"
        "QTabBar::tab:selected { background-color: white; border-color: gray;"
        " border-bottom-color: white; }"
        "QAbstractItemView { background-color: white; }"
        "QRadioButton::indicator { background-color: white; border: 1px solid gray;"
        " border-radius: 6px; width: 12px; height: 12px; }"
        "QRadioButton::indicator:checked { background-color: qradialgradient(cx:0.5, cy:0.5,"
        " radius:0.5, fx:0.5, fy:0.5, stop:0 black, stop:0.45 black, stop:0.5 white,"
        " stop:1 white); }"));
}

} // namespace konfex::usergroupstyle
