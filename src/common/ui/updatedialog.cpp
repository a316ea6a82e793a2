// Copyright (c) Vistrel developers
#include "ui/updatedialog.h"
#include "ui_updatedialog.h"

#include "ui/desktoplauncher.h"
#include "ui/documentfolder.h"
#include "ui/logging.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

// Resources of a static library are registered by name, outside any namespace.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
}

namespace {
// The bar moves in fixed steps, not by bytes received. A refused or damaged answer leaves it at
// 80, and a client that was saved but not started leaves it at 95.
constexpr int requestSentPercent = 10;
constexpr int answerReceivedPercent = 70;
constexpr int unpackedPercent = 80;
constexpr int savedPercent = 90;
constexpr int readyPercent = 95;
} // namespace

// The configured checksum is trimmed and lowered here because startClient compares it exactly with
// lower-case hex digits: " AB12 " is kept as "ab12".
UpdateDialog::UpdateDialog(Program program, const ServerLink &link, quint16 userId,
                           const QString &expectedSha256, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateDialog>())
    , m_program(program)
    , m_link(link)
    , m_userId(userId)
    , m_expectedSha256(expectedSha256.trimmed().toLower())
{
    // Registered before setupUi, so that the form can already find pictures held in this resource.
    initUiResources();
    m_ui->setupUi(this);
    connect(m_ui->pbUpdateNow, &QPushButton::clicked, this, &UpdateDialog::UpdateNow);
    connect(m_ui->pbNoUpdate, &QPushButton::clicked, this, &UpdateDialog::accept);
    m_ui->gbProgress->hide();
    // The function is tested as well as the client, since calling an empty std::function throws.
    // Without a registration the reference stays 0.
    if (m_link.client && m_link.registerWidget)
        m_widgetRef = m_link.registerWidget(this);
    // Without a parent, or when the parent lacks the property, the variant is invalid and the
    // level keeps its initial -1.
    const QVariant compression = parent ? parent->property("Compressie") : QVariant();
    if (compression.isValid())
        m_compression = qint16(compression.toInt());
}

UpdateDialog::~UpdateDialog()
{
    // The client is held by a QPointer, which turns null when the client is destroyed first; there
    // is then nothing left to unregister from.
    if (m_link.client && m_link.unregisterWidget)
        m_link.unregisterWidget(m_widgetRef);
}

QStringList UpdateDialog::progressLines() const
{
    QStringList lines;
    for (int row = 0; row < m_ui->lwList->count(); ++row)
        lines << m_ui->lwList->item(row)->text();
    return lines;
}

int UpdateDialog::progressValue() const
{
    return m_ui->prbProgress->value();
}

// Starts the exchange and returns at once; the rest happens in responseDatabaseFile when the
// answer arrives.
void UpdateDialog::UpdateNow()
{
    m_ui->gbProgress->show();
    setProgress(requestSentPercent);
    report(tr("Downloading update."));
    report(tr("This may take several minutes. Please wait ..."));
    if (!m_link.client)
        return;
    // Each click counts as a request of its own, so two clicks allow two answers to be taken.
    ++m_pendingRequests;
    // The slot is found by name, so the Q_ARG types and their order must match its signature
    // exactly; the compiler does not check them. The call is queued with copies of the arguments
    // and runs later from the client's event loop.
    QMetaObject::invokeMethod(m_link.client, "requestDatabaseFile", Qt::QueuedConnection,
                              Q_ARG(qint16, m_widgetRef), Q_ARG(quint16, m_userId),
                              Q_ARG(qint16, m_compression),
                              Q_ARG(QString, QLatin1String(updateClientFile)));
}

void UpdateDialog::responseDatabaseFile(qint16 iCompressie, const QString &fileName,
                                        const QByteArray &baFile)
{
    if (m_pendingRequests <= 0) {
        qCWarning(lcUiUpdate) << "update file of" << baFile.size()
                              << "bytes that was not asked for: dropped";
        return;
    }
    // Counted down before the checks, so a refused answer uses up its request too and another
    // attempt needs a new click.
    --m_pendingRequests;
    setProgress(answerReceivedPercent);
    bool unpacked = false;
    // The outcome in `unpacked` is looked at only after the name and empty-data checks, so that
    // those report their more specific messages first.
    const QByteArray data =
        wire::unpackPayload(iCompressie, baFile, wire::defaultUncompressLimit, &unpacked);
    setProgress(unpackedPercent);
    const QString name = DocumentFolder::safeFileName(fileName);
    if (name.isEmpty()) {
        report(tr("Update failed. No valid updatefilename"));
        return;
    }
    // Case is ignored, so "AutoUpdateClient.EXE" counts as the same name. The file is saved under
    // the constant name in any case, not under the spelling the server used.
    if (name.compare(QLatin1String(updateClientName), Qt::CaseInsensitive) != 0) {
        qCWarning(lcUiUpdate) << "update answer names another file than the client: refused";
        report(tr("Update failed. The server sent another file than the update client"));
        return;
    }
    if (baFile.isEmpty()) {
        report(tr("Update failed. No update data received"));
        return;
    }
    if (!unpacked) {
        report(tr("Update failed. The update data is damaged"));
        return;
    }
    QString problem;
    // An empty path means that saving failed; the reason goes to the log, while the user gets a
    // general message.
    const QString path =
        DocumentFolder(downloadFolder()).save(QLatin1String(updateClientName), data, &problem);
    if (path.isEmpty()) {
        qCWarning(lcUiUpdate) << "update client not saved:" << problem;
        report(tr("Update failed: Can't write updatefile"));
        return;
    }
    report(tr("Update received"));
    setProgress(savedPercent);
    setProgress(readyPercent);
    report(tr("Ready to execute update ..."));
    startClient(path, data);
}

void UpdateDialog::startClient(const QString &path, const QByteArray &data)
{
    if (!QFile::exists(path))
        return;
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString checksum =
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    // A missing checksum and a differing one both end here, before the file is made executable.
    // The file stays where it was saved, and the user is told its path.
    if (m_expectedSha256.isEmpty() || checksum != m_expectedSha256) {
        qCWarning(lcUiUpdate) << "update client not started: checksum"
                              << (m_expectedSha256.isEmpty() ? "not configured" : "differs");
        const QString text =
            m_expectedSha256.isEmpty()
                ? tr("The update was saved as %1 but not started, because no checksum is "
                     "configured for it.")
                      .arg(shownPath)
                : tr("The update was saved as %1 but not started, because its checksum differs "
                     "from the configured one.")
                      .arg(shownPath);
        report(text);
        QMyMessageBox::warning(this, tr("Auto update"), text);
        return;
    }

    // On Unix-like systems a newly written file normally lacks the execute bit and could not be
    // started; the other permissions are kept.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    // The box's result is not used: the start goes ahead however the box is closed.
    QMyMessageBox::information(
        this, tr("Auto update"),
        tr("About to install update. Press Ok to shutdown %1").arg(programName()));
    // The client updates the program in its working folder, wherever it was saved itself.
    const QString workingDirectory = QDir::currentPath();
    // For Konfex the arguments are "/Konfex=1" and then "/D=" with the working folder; for Vistrel
    // only the latter.
    QStringList arguments;
    if (m_program == Program::Konfex)
        arguments << QStringLiteral("/Konfex=1");
    arguments << QStringLiteral("/D=") + QDir::toNativeSeparators(workingDirectory);
    if (DesktopLauncher::instance().startDetached(path, arguments, workingDirectory)) {
        // The result is set before quitting, so that the caller of a modal dialog can tell this
        // ending (2) from "continue without updating", which gives Accepted (1).
        done(clientStartedResult);
        DesktopLauncher::instance().quitApplication();
        return;
    }
    // After a failed start the dialog stays open and the program keeps running.
    report(tr("Can't execute: ") + shownPath);
    QMyMessageBox::information(this, tr("Auto update"), tr("Can't execute: ") + shownPath);
}

QString UpdateDialog::downloadFolder()
{
    return DocumentFolder::inCache(QStringLiteral("update")).path();
}

QString UpdateDialog::programName() const
{
    return m_program == Program::Konfex ? QStringLiteral("Konfex") : QStringLiteral("Vistrel");
}

// Lines are only ever appended, so a second attempt continues below the first; progressLines reads
// them back from this list.
void UpdateDialog::report(const QString &line)
{
    m_ui->lwList->addItem(line);
    m_ui->lwList->scrollToBottom();
}

void UpdateDialog::setProgress(int percent)
{
    m_ui->prbProgress->setValue(percent);
}
