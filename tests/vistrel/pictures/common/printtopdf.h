// Copyright (c) Vistrel developers
#pragma once
#include "scriptedprompter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QString>

/// Answers the next modal dialog, a print dialog, by printing into the PDF file at `path`; any
/// other dialog is rejected.
inline void answerPrintToPdf(ScriptedPrompter &prompter, const QString &path)
{
    prompter.answerDialog([path](QDialog &dialog) {
        auto *printDialog = qobject_cast<QPrintDialog *>(&dialog);
        if (!printDialog)
            return int(QDialog::Rejected);
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
}
