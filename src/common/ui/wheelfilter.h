// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

class QWidget;

/// The mouse wheel over a pick box or spin box (date and time edits too) changes its value only
/// while the user has it open or focused: one notch over a box the user did not pick, in a
/// table cell or a dialog's form, would otherwise change a value nobody chose, and a window
/// would count it as an edit and send it. Over such a box the wheel scrolls the table or the
/// scroll area the box stands in, or does nothing. One filter on the application serves every
/// window of both programs.
class WheelFilter : public QObject
{
    Q_OBJECT
public:
    /// Installs the filter on the application; a second call does nothing. Each program's main
    /// calls it before it builds a window, and so does a test that turns the wheel.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFilter(QObject *parent);
};
