// Copyright (c) Vistrel developers
#include "shell/externalcommand.h"

#include "shell/logging.h"
#include "shell/plainquestion.h"
#include "ui/desktoplauncher.h"

#include <QProcess>
#include <QUrl>

namespace {
// Decides what becomes of a command text and carries it out. A text with an http or https prefix
// goes to the browser and never reaches the program branch, even when the address is malformed.
// Anything else is split into a program and its arguments, looked up in the list given to the
// constructor, and started only after the operator says yes. A declined question leaves the error
// message untouched.
bool isWebAddress(const QString &command)
{
    return command.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           command.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
} // namespace

ExternalCommand::ExternalCommand(QStringList allowedPrograms)
    : m_allowedPrograms(std::move(allowedPrograms))
{}

ExternalCommand::Outcome ExternalCommand::run(const QString &command, QWidget *parent,
                                              QString *errorMessage) const
{
    const QString text = command.trimmed();
    if (isWebAddress(text)) {
        const QUrl address(text, QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty()) {
            if (errorMessage)
                *errorMessage = tr("The web address of the command is not valid.");
            return Outcome::Refused;
        }
        if (!DesktopLauncher::instance().openUrl(address)) {
            if (errorMessage)
                *errorMessage = tr("The web address could not be opened in the browser.");
            return Outcome::Failed;
        }
        return Outcome::Opened;
    }

    // Quotes hold words together: viewer "a b.txt" -x gives the program viewer with the arguments
    // a b.txt and -x.
    QStringList arguments = QProcess::splitCommand(text);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // The comparison is exact and heeds case: an entry "viewer" allows neither "Viewer" nor a path
    // that ends in it.
    if (program.isEmpty() || !m_allowedPrograms.contains(program)) {
        qCWarning(lcShellModules) << "execute command refused: not an allowed program";
        if (errorMessage)
            *errorMessage = tr("The command was not carried out: only web addresses and the "
                               "programs that the settings allow can be started from here.");
        return Outcome::Refused;
    }
    // Each argument gets its own line, so the operator sees where one ends. The two-argument `arg`
    // fills both places in one pass, so a "%2" within the program name stays as it is.
    const QString question = arguments.isEmpty()
                                 ? tr("Start the program %1?").arg(program)
                                 : tr("Start the program %1 with the arguments\n%2?")
                                       .arg(program, arguments.join(QLatin1Char('\n')));
    if (askPlainQuestion(parent, tr("Vistrel"), question, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) != QMessageBox::Yes)
        return Outcome::Declined;
    if (!DesktopLauncher::instance().startDetached(program, arguments, QString())) {
        if (errorMessage)
            *errorMessage = tr("The program %1 could not be started.").arg(program);
        return Outcome::Failed;
    }
    return Outcome::Started;
}
