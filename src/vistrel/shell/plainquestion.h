// Copyright (c) Vistrel developers
#pragma once
#include <QMessageBox>

/// Asks a question whose text is shown as plain text, through the prompter, with translated
/// buttons. For texts that come from pictures or the server: shown as rich text they could
/// make the box read local files.
QMessageBox::StandardButton askPlainQuestion(QWidget *parent, const QString &title,
                                             const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton);
