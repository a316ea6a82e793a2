// Copyright (c) Vistrel developers
#pragma once
#include <QString>

namespace indicatorstyle {

/// Check boxes and radio buttons drawn flat, for dialogs of both programs. A background set by
/// a style sheet (the configuration program's gradient on every widget, a transparent button)
/// reaches the indicators too: painted black whatever their state, or not at all. Rules of
/// their own keep every state visible.
inline QString flat()
{
    return QStringLiteral(
        "QCheckBox::indicator, QRadioButton::indicator, QTableView::indicator { width: 12px;"
        " height: 12px; background-color: white; border: 1px solid rgb(110, 110, 110); }"
        " QRadioButton::indicator { border-radius: 7px; }"
        " QCheckBox::indicator:checked, QRadioButton::indicator:checked,"
        " QTableView::indicator:checked { background-color: rgb(42, 127, 212); }"
        " QCheckBox::indicator:disabled { border-color: rgb(180, 180, 180); }"
        " QCheckBox::indicator:checked:disabled { background-color: rgb(150, 180, 210); }");
}

/// The style sheet of a radio button or check box drawn on a transparent background, black
/// text (the forms' "background-color: rgb(255, 255, 255, 0);" and "color: rgb(0, 0, 0);"), as
/// the button's own: without rules for its indicator the transparent background takes the
/// indicator with it, so that a radio button shows no circle, nor a check box its box, until
/// it is checked.
inline QString transparentButton()
{
    return QStringLiteral("QRadioButton, QCheckBox { background-color: rgba(255, 255, 255, 0);"
                          " color: rgb(0, 0, 0); } ") +
           flat();
}

} // namespace indicatorstyle
