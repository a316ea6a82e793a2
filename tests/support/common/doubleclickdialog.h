// Copyright (c) Vistrel developers
// A double-click on a table's cell that opens the row's dialog: the real mouse sequence, and what
// must hold once the dialog is answered. Every editor with a row dialog shares these checks.
#pragma once

#include "keytyping.h"
#include "scriptedprompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace doubleclickdialog {

/// How the scripted user leaves the row's dialog.
enum class Answer { Ok, StepDownThenOk, Cancel };

/// Double-clicks `cell` as a mouse does (press, release, double-click, release) while `prompter`
/// answers the dialog it opens. Returns what went wrong, empty when all holds: exactly one
/// dialog opened (the second click of the pair opens no second one), no cell editor stayed
/// behind the dialog, and the focus is back on the table so that keys reach it.
inline QStringList openOnly(ScriptedPrompter &prompter, QAbstractItemView *view,
                            const QModelIndex &cell, Answer answer)
{
    int dialogs = 0;
    prompter.answerDialog([&dialogs, answer](QDialog &dialog) {
        ++dialogs;
        if (answer == Answer::StepDownThenOk)
            dialog.findChild<QPushButton *>(QStringLiteral("moveDownButton"))->click();
        return int(answer == Answer::Cancel ? QDialog::Rejected : QDialog::Accepted);
    });

    keytyping::doubleClick(view, cell);

    QStringList faults;
    if (dialogs != 1)
        faults << QStringLiteral("%1 dialogs opened").arg(dialogs);
    if (view->indexWidget(cell))
        faults << QStringLiteral("a cell editor stayed open");
    if (QApplication::focusWidget() != view)
        faults << QStringLiteral("the focus is not on the table");
    return faults;
}

} // namespace doubleclickdialog

Q_DECLARE_METATYPE(doubleclickdialog::Answer)
