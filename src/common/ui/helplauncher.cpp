// Copyright (c) Vistrel developers
#include "ui/helplauncher.h"

#include "ui/logging.h"
#include "ui/qmymessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
// Keeps one help viewer process and steers it by writing commands to its standard input. A request
// first drops a viewer of another language, then starts one if none runs, and only then writes the
// address of the page. The language, the fallback flag and the process belong together: the
// address must name the collection that the running viewer was started with.
constexpr int startTimeoutMs = 30000;
constexpr int stopTimeoutMs = 3000;
const QString english = QStringLiteral("en");
} // namespace

HelpLauncher::HelpLauncher(const QString &viewer, const QString &baseDirectory)
    : m_viewer(viewer)
    , m_baseDirectory(baseDirectory)
{}

HelpLauncher::~HelpLauncher()
{
    stopViewer();
}

bool HelpLauncher::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void HelpLauncher::showPage(const QString &language, const QString &page)
{
    const QString lower = language.toLower();
    if (lower != m_language) {
        m_language = lower;
        // The collection is given on the command line, so another language needs a new process. On
        // the first request there is nothing to stop yet.
        stopViewer();
    }
    if (!startViewer())
        return;

    // When "nl" is asked for but only the English collection exists, the viewer was started on the
    // English one, so the namespace must end in ".en" as well.
    const QString urlLanguage = m_englishFallback ? english : m_language;
    const QByteArray command = "SetSource qthelp://" + QByteArray(helpNamespace) + '.' +
                               urlLanguage.toLatin1() + "/doc/" + page.toLocal8Bit() + '\n';
    m_process->write(command);
}

bool HelpLauncher::startViewer()
{
    if (!m_process)
        m_process = std::make_unique<QProcess>();
    // Returning here leaves the fallback flag as the last start set it, which still fits the
    // collection the running viewer has open.
    if (m_process->state() != QProcess::NotRunning)
        return true;

    QString collection = collectionFile(m_language);
    m_englishFallback = !QFileInfo::exists(collection);
    if (m_englishFallback)
        collection = collectionFile(english);
    // Without its collection the viewer ends at once, and nobody would know why.
    if (!QFileInfo::exists(collection)) {
        qCWarning(lcUiHelp) << "no help collection" << collection;
        QMyMessageBox::critical(nullptr, tr("Veltrane++ help"),
                                tr("The help is not installed: %1 was not found.")
                                    .arg(QDir::toNativeSeparators(collection)));
        return false;
    }

    QProcess *process = m_process.get();
    // A normal exit with code 0 stays silent. A program that cannot be started never emits
    // finished, so that case is reported after the wait below.
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [this, process](int exitCode, QProcess::ExitStatus status) {
                         if (m_stopping || (status == QProcess::NormalExit && exitCode == 0))
                             return;
                         qCWarning(lcUiHelp) << "help viewer ended, exit code" << exitCode;
                         QMyMessageBox::critical(
                             nullptr, tr("Veltrane++ help"),
                             tr("The help viewer (%1) ended with an error.").arg(m_viewer));
                     });
    m_process->start(
        m_viewer,
        {QStringLiteral("-collectionFile"), collection, QStringLiteral("-enableRemoteControl")},
        QIODevice::ReadWrite);
    if (m_process->waitForStarted(startTimeoutMs))
        return true;

    qCWarning(lcUiHelp) << "help viewer" << m_viewer
                        << "did not start:" << m_process->errorString();
    QMyMessageBox::critical(nullptr, tr("Veltrane++ help"),
                            tr("Unable to launch Qt Assistant (%1)").arg(m_viewer));
    return false;
}

void HelpLauncher::stopViewer()
{
    if (!m_process)
        return;
    // Must be set before terminate(): finished is emitted from within waitForFinished, and the
    // handler would otherwise report this end as an error.
    m_stopping = true;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // Blocks the caller for up to 3 seconds after the request to end and up to 3 more after
        // kill().
        if (!m_process->waitForFinished(stopTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(stopTimeoutMs);
        }
    }
    m_process.reset();
    m_stopping = false;
}

QString HelpLauncher::collectionFile(const QString &language) const
{
    const QString relative =
        QStringLiteral("doc/%1/darevavera_%1.qhc").arg(language.isEmpty() ? english : language);
    return m_baseDirectory.isEmpty() ? relative : QDir(m_baseDirectory).filePath(relative);
}
