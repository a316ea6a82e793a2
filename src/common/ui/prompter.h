// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

/// The one road by which code asks the user something modally: any modal dialog (message
/// boxes, print and page-setup dialogs, our own dialogs) and the file, directory, colour and
/// input questions. The program uses the real dialogs; tests install a scripted prompter that
/// answers without showing anything, so no test ever blocks.
class Prompter
{
public:
    virtual ~Prompter();

    /// Runs the dialog modally and returns its result (for a QMessageBox: the button pressed).
    virtual int exec(QDialog &dialog);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                                 const QString &filter);
    virtual QStringList openFileNames(QWidget *parent, const QString &caption,
                                      const QString &directory, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                 const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption,
                                      const QString &directory);
    /// An invalid colour when the user cancels.
    virtual QColor color(const QColor &initial, QWidget *parent, const QString &title);
    /// False when the user cancels; *value holds the start text and receives the answer.
    virtual bool text(QWidget *parent, const QString &title, const QString &label, QString *value,
                      QLineEdit::EchoMode echo = QLineEdit::Normal);
    virtual bool integer(QWidget *parent, const QString &title, const QString &label, int *value,
                         int minimum, int maximum);
    virtual bool item(QWidget *parent, const QString &title, const QString &label,
                      const QStringList &items, QString *value);

    static Prompter &instance();
    /// Installs a prompter (not owned); nullptr restores the real dialogs.
    static void install(Prompter *prompter);
};
