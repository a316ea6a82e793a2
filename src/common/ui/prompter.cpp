// Copyright (c) Vistrel developers
#include "ui/prompter.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace {
// Sends the dialogs that callers ask for to one replaceable object. Callers go through instance(),
// which gives the installed prompter or else the built-in one, whose methods open the Qt dialogs
// and block until they are answered. The value questions use their pointer both for the initial
// value and for the answer, so it must not be null.
Prompter s_realPrompter;
Prompter *s_installedPrompter = nullptr;
} // namespace

Prompter::~Prompter() = default;

Prompter &Prompter::instance()
{
    return s_installedPrompter ? *s_installedPrompter : s_realPrompter;
}

// The pointer is only stored, never deleted, so the object must live until another is installed;
// null brings back the built-in one.
void Prompter::install(Prompter *prompter)
{
    s_installedPrompter = prompter;
}

int Prompter::exec(QDialog &dialog)
{
    return dialog.exec();
}

QString Prompter::openFileName(QWidget *parent, const QString &caption, const QString &directory,
                               const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList Prompter::openFileNames(QWidget *parent, const QString &caption,
                                    const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString Prompter::saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                               const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString Prompter::existingDirectory(QWidget *parent, const QString &caption,
                                    const QString &directory)
{
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

// Cancelling gives an invalid colour, not the initial one, so callers should test isValid().
QColor Prompter::color(const QColor &initial, QWidget *parent, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title);
}

bool Prompter::text(QWidget *parent, const QString &title, const QString &label, QString *value,
                    QLineEdit::EchoMode echo)
{
    // The flag tells a confirmed empty text from a cancelled dialog, which returns an empty string
    // too; on cancel the caller's value stays unchanged.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, echo, *value, &ok);
    if (ok)
        *value = answer;
    return ok;
}

bool Prompter::integer(QWidget *parent, const QString &title, const QString &label, int *value,
                       int minimum, int maximum)
{
    bool ok = false;
    // The 1 is the step of the spin box's arrows.
    const int answer = QInputDialog::getInt(parent, title, label, *value, minimum, maximum, 1, &ok);
    if (ok)
        *value = answer;
    return ok;
}

bool Prompter::item(QWidget *parent, const QString &title, const QString &label,
                    const QStringList &items, QString *value)
{
    bool ok = false;
    // A value that is not in the list gives index -1, which is raised to 0 so that the first entry
    // is preselected.
    const int current = qMax(0, items.indexOf(*value));
    // The false makes the list not editable, so the user can only pick an existing entry.
    const QString answer = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
    if (ok)
        *value = answer;
    return ok;
}
