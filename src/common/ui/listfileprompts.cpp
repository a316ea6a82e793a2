// Copyright (c) Vistrel developers
#include "ui/listfileprompts.h"

#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace listfileprompts {

namespace {

// Asks for list files, reads and writes them, and tells the user about failures, with file dialogs
// going through the prompter and messages through the message box. Callers parse or build the
// content themselves: they pass on what was read, report bad lines afterwards, and ask for a save
// name before they write. The texts share one translation context, since these are free functions
// without a class of their own.
QString promptText(const char *text)
{
    return QCoreApplication::translate("ListFilePrompts", text);
}

QString listFileFilter()
{
    return promptText("Text Files (*.csv)");
}

} // namespace

// An empty file gives an empty array rather than nothing, so a caller can tell it from a cancelled
// or failed opening.
std::optional<QByteArray> askAndRead(QWidget *parent, const QString &title)
{
    const QString fileName = Prompter::instance().openFileName(parent, promptText("Open file"),
                                                               QDir::rootPath(), listFileFilter());
    // The file dialog returns an empty name when it is cancelled, which needs no message.
    if (fileName.isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(fileName)) {
        QMyMessageBox::critical(parent, title,
                                promptText("File does not exist: ") +
                                    QDir::toNativeSeparators(fileName));
        return std::nullopt;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMyMessageBox::critical(parent, title,
                                promptText("Could not open file %1: %2")
                                    .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

QString askSaveName(QWidget *parent)
{
    QString fileName = Prompter::instance().saveFileName(parent, promptText("Save file"),
                                                         QDir::rootPath(), listFileFilter());
    // "list" becomes "list.csv" and "list.txt" becomes "list.txt.csv", while "LIST.CSV" stays as
    // it is. An empty name must stay empty, or a cancelled dialog would look like a file called
    // ".csv".
    if (!fileName.isEmpty() && !fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        fileName += QLatin1String(".csv");
    return fileName;
}

bool write(QWidget *parent, const QString &title, const QString &fileName,
           const QByteArray &content, filesave::Access access, const QString &error)
{
    QString problem = error;
    // Empty content ends the test before the write, so an existing file is left alone and the
    // message shows the caller's own reason. A failing write can put its reason in the same
    // variable.
    if (content.isEmpty() || !filesave::write(fileName, content, access, &problem)) {
        QMyMessageBox::critical(parent, title,
                                promptText("Could not save file: ") + fileName +
                                    (problem.isEmpty() ? QString() : QLatin1Char('\n') + problem));
        return false;
    }
    QMyMessageBox::information(parent, title, promptText("File saved: ") + fileName);
    return true;
}

void reportErrorLines(QWidget *parent, const QString &title, const QList<int> &lines)
{
    if (lines.isEmpty())
        return;
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    QMyMessageBox::critical(parent, title,
                            promptText("Error reading file. Errors encountered on: ") +
                                numbers.join(QLatin1Char(',')));
}

bool mayDiscard(QWidget *parent, const QString &title, const QString &action, bool unsent)
{
    if (!unsent)
        return true;
    // Cancel is the default button, so a hasty Return keeps the changes; only an explicit Discard
    // gives true.
    return QMyMessageBox::question(
               parent, title,
               promptText("%1 drops the changes that are not enrolled yet. Discard "
                          "them?")
                   .arg(action),
               QMessageBox::Discard | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Discard;
}

} // namespace listfileprompts
