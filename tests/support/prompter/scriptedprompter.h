// Copyright (c) Vistrel developers
#pragma once
#include "ui/prompter.h"

#include <QList>
#include <QQueue>

#include <functional>

/// Answers the program's modal questions from a script and records what was asked. Installs
/// itself while it lives. An unanswered question is cancelled (result 0, empty, false).
class ScriptedPrompter : public Prompter
{
public:
    struct Question
    {
        QString kind; ///< the dialog's class name, or "openFileName", "text" ...
        QString title;
        QString text; ///< a message box's text, an input's label
    };
    using DialogAnswer = std::function<int(QDialog &)>;

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    /// The next modal dialog returns this result (for a message box: a StandardButton).
    void answerDialog(int result);
    /// The next modal dialog is handed to the function (fill it in, then return a result).
    void answerDialog(DialogAnswer answer);
    /// The next file or directory question gets this path ("" is a cancel).
    void answerPath(const QString &path);
    void answerPaths(const QStringList &paths);
    /// The next text, number or item question gets this answer.
    void answerText(const QString &text);
    void answerInteger(int value);
    void answerColor(const QColor &color);

    const QList<Question> &questions() const { return m_questions; }
    /// Texts of the message boxes shown, in order.
    QStringList messages() const;
    void clear() { m_questions.clear(); }

    int exec(QDialog &dialog) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                              const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption,
                              const QString &directory) override;
    QColor color(const QColor &initial, QWidget *parent, const QString &title) override;
    bool text(QWidget *parent, const QString &title, const QString &label, QString *value,
              QLineEdit::EchoMode echo) override;
    bool integer(QWidget *parent, const QString &title, const QString &label, int *value,
                 int minimum, int maximum) override;
    bool item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
              QString *value) override;

private:
    QString nextPath(const QString &kind, const QString &caption);

    QList<Question> m_questions;
    QQueue<DialogAnswer> m_dialogs;
    QQueue<QStringList> m_paths;
    QQueue<QString> m_texts;
    QQueue<int> m_integers;
    QQueue<QColor> m_colors;
};
