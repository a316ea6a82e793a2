// Copyright (c) Vistrel developers
#include "scriptedprompter.h"

#include <QDialog>
#include <QMessageBox>

// Takes the place of the program's prompter and answers modal questions without showing them. The
// answer methods fill first-in, first-out queues; each override records its question, then takes
// the next entry of the matching queue, or cancels when that is empty. Answers must therefore be
// queued before the code under test asks. File and directory questions share one queue, and so do
// text and item questions.
ScriptedPrompter::ScriptedPrompter()
{
    install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    // A prompter installed after this one is left in place.
    if (&instance() == this)
        install(nullptr);
}

void ScriptedPrompter::answerDialog(int result)
{
    m_dialogs.enqueue([result](QDialog &) { return result; });
}

void ScriptedPrompter::answerDialog(DialogAnswer answer)
{
    m_dialogs.enqueue(std::move(answer));
}

void ScriptedPrompter::answerPath(const QString &path)
{
    // Stored as a list of one, so the same answer also serves openFileNames().
    m_paths.enqueue(QStringList{path});
}

void ScriptedPrompter::answerPaths(const QStringList &paths)
{
    m_paths.enqueue(paths);
}

void ScriptedPrompter::answerText(const QString &text)
{
    m_texts.enqueue(text);
}

void ScriptedPrompter::answerInteger(int value)
{
    m_integers.enqueue(value);
}

void ScriptedPrompter::answerColor(const QColor &color)
{
    m_colors.enqueue(color);
}

QStringList ScriptedPrompter::messages() const
{
    QStringList texts;
    for (const Question &question : m_questions) {
        // Input questions keep their label in the text field, so they are left out by kind. File,
        // colour and plain dialog questions have an empty text and drop out by that.
        if (!question.text.isEmpty() && question.kind != QLatin1String("text") &&
            question.kind != QLatin1String("integer") && question.kind != QLatin1String("item"))
            texts.append(question.text);
    }
    return texts;
}

int ScriptedPrompter::exec(QDialog &dialog)
{
    const auto *box = qobject_cast<QMessageBox *>(&dialog);
    // Recorded before the answer function runs, so the entry shows the dialog as the program set
    // it up.
    m_questions.append({QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(),
                        box ? box->text() : QString()});
    // For a plain dialog 0 equals QDialog::Rejected.
    if (m_dialogs.isEmpty())
        return 0;
    const int result = m_dialogs.dequeue()(dialog);
    // Lets a caller that reads dialog.result() see the same value. No accepted or finished signal
    // comes with it.
    dialog.setResult(result);
    return result;
}

QString ScriptedPrompter::nextPath(const QString &kind, const QString &caption)
{
    m_questions.append({kind, caption, QString()});
    // One question uses up a whole entry: of a list of several paths the first is returned and the
    // rest are dropped. An empty list gives an empty path.
    return m_paths.isEmpty() ? QString() : m_paths.dequeue().value(0);
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &caption, const QString &,
                                       const QString &)
{
    return nextPath(QStringLiteral("openFileName"), caption);
}

QStringList ScriptedPrompter::openFileNames(QWidget *, const QString &caption, const QString &,
                                            const QString &)
{
    m_questions.append({QStringLiteral("openFileNames"), caption, QString()});
    return m_paths.isEmpty() ? QStringList() : m_paths.dequeue();
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &caption, const QString &,
                                       const QString &)
{
    return nextPath(QStringLiteral("saveFileName"), caption);
}

QString ScriptedPrompter::existingDirectory(QWidget *, const QString &caption, const QString &)
{
    return nextPath(QStringLiteral("existingDirectory"), caption);
}

QColor ScriptedPrompter::color(const QColor &, QWidget *, const QString &title)
{
    m_questions.append({QStringLiteral("color"), title, QString()});
    return m_colors.isEmpty() ? QColor() : m_colors.dequeue();
}

bool ScriptedPrompter::text(QWidget *, const QString &title, const QString &label, QString *value,
                            QLineEdit::EchoMode)
{
    m_questions.append({QStringLiteral("text"), title, label});
    if (m_texts.isEmpty())
        return false;
    *value = m_texts.dequeue();
    return true;
}

// The answer is forced into the range, as an input box would do: 50 for a range of 1 to 20 gives
// 20. On a cancel the value stays untouched.
bool ScriptedPrompter::integer(QWidget *, const QString &title, const QString &label, int *value,
                               int minimum, int maximum)
{
    m_questions.append({QStringLiteral("integer"), title, label});
    if (m_integers.isEmpty())
        return false;
    *value = qBound(minimum, m_integers.dequeue(), maximum);
    return true;
}

bool ScriptedPrompter::item(QWidget *, const QString &title, const QString &label,
                            const QStringList &items, QString *value)
{
    m_questions.append({QStringLiteral("item"), title, label});
    if (m_texts.isEmpty())
        return false;
    // Taken from the queue before it is checked, so an answer that is not among the items is used
    // up and the question counts as cancelled.
    const QString answer = m_texts.dequeue();
    if (!items.contains(answer))
        return false;
    *value = answer;
    return true;
}
