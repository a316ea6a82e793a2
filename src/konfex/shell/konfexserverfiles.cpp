// Copyright (c) Vistrel developers
// Files the server hands over and files the main window uploads: log files, files by name,
// station exports and configuration backups written into the output folder; the results of
// backup imports and data dumps; the CIW file import, the station backup upload and the
// template upload.
#include "shell/konfex.h"

#include "shell/logging.h"
#include "shell/templatearchive.h"
#include "stations/importstationwidget.h"

#include "core/filesave.h"
#include "core/namedcall.h"
#include "core/safefilename.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"
#include "wire/fieldtype.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int fileInfoKind = 1;
constexpr int fileErrorKind = 3;

namespace fileright {
constexpr int ciw = 32;
constexpr int stationImport = 22;
constexpr int uploadTemplate = 36;
constexpr int write = 2;
} // namespace fileright

using FileKind = konfex::ServerFileRequests::Kind;

/// The texts of one kind of received file.
struct ReceivedFileTexts
{
    QString noName;
    QString noData;
    QString received;
    QString cannotWrite;
};

bool outputFolderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString failedPath(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

/// The request that the answer fulfils, or false (and a line in the panel) when the user asked
/// for no file of that kind: the server cannot write files of its own accord.
bool wasAskedFor(Konfex &window, FileKind kind, const QString &fileName)
{
    if (window.serverFileRequests().isPending(kind))
        return true;
    qCWarning(lcKonfexShell) << "a file from the server that was not asked for: dropped";
    window.Messagebox(Konfex::tr("A file from the server that was not asked for was not "
                                 "written: %1")
                          .arg(fileName),
                      fileErrorKind);
    return false;
}

/// Writes the bytes whole into the folder under `name`, asking before an older file is
/// replaced; false with the reason in *error (empty when the user kept the older file).
bool writeReceived(Konfex &window, const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo existing(path);
    if (existing.isFile() && !existing.isSymLink() &&
        QMyMessageBox::question(&window, Konfex::tr("Konfex"),
                                Konfex::tr("%1 already exists. Do you want to replace it?")
                                    .arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
            QMessageBox::Yes) {
        *error = Konfex::tr("kept the existing file");
        return false;
    }
    return filesave::write(path, bytes, filesave::Access::Shared, error);
}

} // namespace

// Received files.

namespace {
/// The shared road of the log file and the file by name: request, folder, name, data, unpack,
/// write.
void storeNamedFile(Konfex &window, FileKind kind, const ReceivedFileTexts &texts,
                    const QString &fileName, qint16 compression, const QByteArray &data)
{
    if (!wasAskedFor(window, kind, fileName))
        return;
    const QString name = window.serverFileRequests().take(kind, fileName);
    if (!outputFolderExists(window.tempDir())) {
        window.Messagebox(Konfex::tr("No or wrong TempDir -> can't write logfile"), fileErrorKind);
        return;
    }
    if (fileName.isEmpty()) {
        window.Messagebox(texts.noName, fileErrorKind);
        return;
    }
    if (data.isEmpty()) {
        window.Messagebox(texts.noData, fileErrorKind);
        return;
    }
    if (name.isEmpty()) {
        window.Messagebox(texts.cannotWrite + fileName, fileErrorKind);
        return;
    }
    const QString path = QDir(window.tempDir()).filePath(name);
    bool unpacked = true;
    const QByteArray bytes = wire::unpackPayload(
        compression, data, konfex::ServerFileRequests::sizeLimit(kind), &unpacked);
    QString reason;
    if (!unpacked || bytes.size() > konfex::ServerFileRequests::sizeLimit(kind)) {
        window.Messagebox(texts.cannotWrite +
                              failedPath(path, Konfex::tr("damaged or oversized data")),
                          fileErrorKind);
        return;
    }
    if (!writeReceived(window, path, bytes, &reason)) {
        window.Messagebox(texts.cannotWrite + failedPath(path, reason), fileErrorKind);
        return;
    }
    window.Messagebox(texts.received + name, fileInfoKind);
}
} // namespace

void Konfex::responseLogFile(QString fileName, qint16 iCompressie, QByteArray baFile)
{
    storeNamedFile(*this, FileKind::LogFile,
                   {tr("Requested logfile can't be found"), tr("No logfile data received"),
                    tr("Logfile received: "), tr("Can't write logfile: ")},
                   fileName, iCompressie, baFile);
}

void Konfex::responseDatabaseFile(qint16 iCompressie, QString fileName, QByteArray baFile)
{
    storeNamedFile(*this, FileKind::DatabaseFile,
                   {tr("Requested databasefile can't be found"),
                    tr("No databasefile data received"), tr("Databasefile received: "),
                    tr("Can't write databasefile: ")},
                   fileName, iCompressie, baFile);
}

void Konfex::ResponseExportStationToXML(QString fileName, QByteArray baFile)
{
    if (!wasAskedFor(*this, FileKind::StationExport, fileName))
        return;
    m_awaitedExport.clear();
    const QString name = m_fileRequests.take(FileKind::StationExport, fileName);
    if (!outputFolderExists(m_tempDir)) {
        Messagebox(tr("No or wrong TempDir -> can't write XML File"), fileErrorKind);
        return;
    }
    if (fileName.isEmpty()) {
        Messagebox(tr("Empty filename while saving xml file"), fileErrorKind);
        return;
    }
    if (baFile.isEmpty()) {
        Messagebox(tr("No xml file data received"), fileErrorKind);
        return;
    }
    const QString path = name.isEmpty() ? QString() : QDir(m_tempDir).filePath(name);
    QString reason = tr("no usable file name");
    if (!path.isEmpty() &&
        baFile.size() > konfex::ServerFileRequests::sizeLimit(FileKind::StationExport))
        reason = tr("damaged or oversized data");
    else if (!path.isEmpty() && writeReceived(*this, path, baFile, &reason)) {
        Messagebox(tr("XML File received: ") + QDir::toNativeSeparators(path), fileInfoKind);
        return;
    }
    Messagebox(tr("Can't write XML File: ") + failedPath(path.isEmpty() ? fileName : path, reason),
               fileErrorKind);
}

void Konfex::ResponseConfigurationBackup(QString fileName, qint16 iCompressie, QByteArray baFile,
                                         qint16 iStatus)
{
    // Without name and data the answer reports the server's progress.
    if (fileName.isEmpty() && baFile.isEmpty()) {
        enum : qint16 { Complete = 0, Creating = 2, Transporting = 3 };
        switch (iStatus) {
        case Creating:
            Messagebox(tr("Creating backup files"), fileInfoKind);
            return;
        case Transporting:
            Messagebox(tr("Ready to transport files"), fileInfoKind);
            return;
        default:
            // The backup has ended: later files are not the user's.
            m_fileRequests.finish(FileKind::Backup);
            Messagebox(tr("Backup complete. Status: ") + QString::number(iStatus),
                       iStatus == Complete ? fileInfoKind : fileErrorKind);
            return;
        }
    }
    if (!wasAskedFor(*this, FileKind::Backup, fileName))
        return;
    const QString name = m_fileRequests.take(FileKind::Backup, fileName);
    if (!outputFolderExists(m_tempDir)) {
        Messagebox(tr("No or wrong TempDir -> can't write backup File"), fileErrorKind);
        return;
    }
    if (name.isEmpty()) {
        Messagebox(tr("Can't write backup File: ") +
                       failedPath(fileName, tr("no usable file name")),
                   fileErrorKind);
        return;
    }
    const QString path = QDir(m_tempDir).filePath(name);
    const qint64 limit = konfex::ServerFileRequests::sizeLimit(FileKind::Backup);
    bool unpacked = true;
    const QByteArray bytes = wire::unpackPayload(iCompressie, baFile, limit, &unpacked);
    if (!unpacked || bytes.size() > limit) {
        Messagebox(tr("Can't write backup File: ") +
                       failedPath(path, tr("damaged or oversized data")),
                   fileErrorKind);
        return;
    }
    QString reason = tr("no data");
    if (bytes.isEmpty() || !writeReceived(*this, path, bytes, &reason)) {
        Messagebox(tr("Can't write backup File: ") + failedPath(path, reason), fileErrorKind);
        return;
    }
    Messagebox(tr("Backup File received: ") + QDir::toNativeSeparators(path), fileInfoKind);
}

void Konfex::ResponseImportStationBackup(QString fileName, qint16 iLokRef, qint16 iStatus)
{
    constexpr qint16 redundantSystem = -99;
    constexpr qint16 configurationImported = 1;
    constexpr qint16 readyMarker = -1;
    if (iStatus <= redundantSystem) {
        Messagebox(fileName.isEmpty()
                       ? tr("Not possible to import backupfiles on Redundant system")
                       : tr("Not possible to import backupfiles on Redundant system (%1 into %2)")
                             .arg(fileName)
                             .arg(iLokRef),
                   fileErrorKind);
    } else if (iStatus == 0 && iLokRef == readyMarker) {
        Messagebox(tr("Ready importing files"), fileInfoKind);
    } else if (iStatus <= 0) {
        Messagebox(tr("Error %1 importing backup file: %2 into %3")
                       .arg(iStatus)
                       .arg(fileName)
                       .arg(iLokRef),
                   fileErrorKind);
    } else if (iStatus == configurationImported) {
        Messagebox(tr("Configuration %1 imported into %2").arg(fileName).arg(iLokRef),
                   fileInfoKind);
    } else {
        Messagebox(tr("Data %1 imported into %2").arg(fileName).arg(iLokRef), fileInfoKind);
    }
}

void Konfex::responseDataDump(qint16 iStatus, QString relFileName)
{
    enum : qint16 { Created = 1, EmptyName = -1, CannotOverwrite = -2, CannotCreate = -3 };
    switch (iStatus) {
    case Created:
        Messagebox(tr("Export created: ") + relFileName, fileInfoKind);
        return;
    case EmptyName:
        Messagebox(tr("Empty filename"), fileErrorKind);
        return;
    case CannotOverwrite:
        Messagebox(tr("Can't overwrite: ") + relFileName, fileErrorKind);
        return;
    case CannotCreate:
        Messagebox(tr("Error creating: ") + relFileName, fileErrorKind);
        return;
    default:
        Messagebox(tr("Nothing to export to ") + relFileName, fileErrorKind);
    }
}

// Uploads.

namespace {
bool uploadAllowed(Konfex &window, int privilege, const QString &what)
{
    if (window.hasPrivilege(privilege, fileright::write))
        return true;
    qCWarning(lcKonfexShell) << "upload refused: no write right on privilege" << privilege;
    window.Messagebox(Konfex::tr("%1 not sent: you have no right to do this.").arg(what),
                      fileErrorKind);
    return false;
}
} // namespace

void Konfex::importCIWInformation()
{
    if (!uploadAllowed(*this, fileright::ciw, tr("CIW information")))
        return;
    const QString name = Prompter::instance().openFileName(
        this, tr("Select CIW Info file"), QStringLiteral("/"), tr("CIW Info (*.csv)"));
    if (name.isEmpty())
        return;
    if (!QFile::exists(name)) {
        Messagebox(tr("File not found: ") + name, fileErrorKind);
        return;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        Messagebox(tr("Error reading file: ") + name, fileErrorKind);
        return;
    }
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const qint16 level = m_compressie;
    const QByteArray payload = wire::packPayload(level, bytes);
    konfex::TcpClient *client = m_tcpClient;
    if (!client)
        return;
    QMetaObject::invokeMethod(
        client,
        [client, ref = m_widgetRef, name, level, payload] {
            client->requestSaveCiwInfo(ref, name, level, payload);
        },
        Qt::QueuedConnection);
}

void Konfex::sendStationBackup(const QString &fileName, int position, quint16 whatToImport)
{
    constexpr int highestPosition = 32767;
    const QString name = fileName.trimmed();
    konfex::TcpClient *client = m_tcpClient;
    if (name.isEmpty() || position <= 0 || position > highestPosition || !QFile::exists(name) ||
        !client)
        return;
    if (!uploadAllowed(*this, fileright::stationImport, tr("Station backup")))
        return;
    QFile file(name);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty()) {
        Messagebox(tr("Error reading backup file: ") + name, fileErrorKind);
        return;
    }
    if (!konfex::isBackupArchive(bytes)) {
        Messagebox(tr("Station backup not sent: %1 is not a backup archive (zip file).").arg(name),
                   fileErrorKind);
        return;
    }
    QMetaObject::invokeMethod(
        client,
        [client, ref = m_widgetRef, user = quint16(m_dataStore.userId()), sent = safeBaseName(name),
         target = qint16(position), whatToImport, bytes] {
            client->RequestImportStationBackup(ref, user, sent, target, whatToImport, 0, bytes);
        },
        Qt::QueuedConnection);
}

void Konfex::uploadTemplate()
{
    if (!uploadAllowed(*this, fileright::uploadTemplate, tr("Template")))
        return;
    const QString chosen =
        Prompter::instance().existingDirectory(this, tr("Open Directory"), QString());
    if (chosen.isEmpty())
        return;
    const QString directory = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QString templateName = QFileInfo(directory).fileName();
    // A drive's root has no name: the server would get a nameless template of the whole drive.
    if (templateName.isEmpty()) {
        Messagebox(tr("Error zipping files: %1 has no name to use as the template name")
                       .arg(QDir::toNativeSeparators(chosen)),
                   fileInfoKind);
        return;
    }
    // Built aside, so that no archive is left in the working folder whatever happens.
    const QTemporaryDir workFolder;
    if (!workFolder.isValid()) {
        Messagebox(tr("Error creating zipfile: ") + workFolder.errorString(), fileInfoKind);
        return;
    }
    sendTemplateDirectory(directory + QLatin1Char('/'),
                          workFolder.filePath(templateName + QStringLiteral(".zip")), templateName);
}

bool Konfex::sendTemplateDirectory(const QString &directory, const QString &archivePath,
                                   const QString &templateName)
{
    QString error;
    if (!konfex::TemplateArchive::write(directory, archivePath, templateName, &error)) {
        Messagebox(error, fileInfoKind);
        return false;
    }
    QFile archive(archivePath);
    const bool opened = archive.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? archive.readAll() : QByteArray();
    archive.close();
    QFile::remove(archivePath);
    if (!opened || bytes.isEmpty()) {
        Messagebox(tr("Zipfile corrupt: ") + QDir::toNativeSeparators(archivePath), fileInfoKind);
        return true;
    }
    const QString fileName = templateName + QStringLiteral(".zip");
    // The frame carries the names and the archive; the link drops a frame above its limit.
    constexpr qint64 frameFields = 64;
    const qint64 frameSize =
        bytes.size() + 2 * (qint64(templateName.size()) + fileName.size()) + frameFields;
    if (frameSize > wire::maxFrameLength) {
        Messagebox(tr("Template %1 not sent: its archive of %2 bytes is larger than the server "
                      "link carries (%3 bytes)")
                       .arg(templateName)
                       .arg(bytes.size())
                       .arg(wire::maxFrameLength),
                   fileInfoKind);
        return true;
    }
    konfex::TcpClient *client = m_tcpClient;
    if (client)
        QMetaObject::invokeMethod(
            client,
            [client, ref = m_widgetRef, templateName, fileName, bytes] {
                client->RequestSendTemplateFile(ref, templateName, fileName, 0, bytes);
            },
            Qt::QueuedConnection);
    return true;
}
