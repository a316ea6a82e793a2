// Copyright (c) Vistrel developers
#include "shell/plainquestion.h"

#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

// Fills a question box on the stack, hands it to the prompter and returns the prompter's result as
// the button pressed.
QMessageBox::StandardButton askPlainQuestion(QWidget *parent, const QString &title,
                                             const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(buttons);
    QMyMessageBox::translateButtons(box, buttons);
    // Qt looks this button up among those already in the box, so the call has to follow
    // setStandardButtons.
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(Prompter::instance().exec(box));
}
