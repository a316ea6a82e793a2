// Copyright (c) Vistrel developers
#include "shell/serverfiles.h"

#include "data/messagekind.h"
#include "shell/logging.h"

#include "core/filesave.h"
#include "net/delayedcalls.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace konfex {

namespace {

using FileKind = ServerFileRequests::Kind;

// Builds the tail of an error entry from a path and a reason, so that a path C:/tmp/a.xml with the
// reason "no data" reads on Windows as C:\tmp\a.xml (no data). It also takes a bare file name
// where no full path could be formed.
QString failedPath(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

} // namespace

// The window serves as the parent of the replace question in writeReceived; every entry for the
// user goes through the message sink.
ServerFiles::ServerFiles(QWidget *window, MessageSink messages, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_messages(std::move(messages))
{}

ServerFiles::~ServerFiles() = default;

// An empty sink is allowed: the entry is then dropped, since calling an empty std::function would
// throw.
void ServerFiles::message(const QString &text, int kind) const
{
    if (m_messages)
        m_messages(text, kind);
}

// Asked anew for each file, because the folder can vanish or be changed between the request and
// the answer. An empty setting counts as no folder.
bool ServerFiles::outputFolderExists() const
{
    return !m_outputFolder.isEmpty() && QFileInfo(m_outputFolder).isDir();
}

// The request that the answer fulfils, or false (and a line in the panel) when the user asked
// for no file of that kind: the server cannot write files of its own accord.
bool ServerFiles::wasAskedFor(FileKind kind, const QString &fileName)
{
    // Only the kind decides here; the file name serves the entry below. The check takes nothing
    // from the pending requests, so a caller that passes it still has to call take to get the name
    // to write under.
    if (m_requests.isPending(kind))
        return true;
    qCWarning(lcKonfexShell) << "a file from the server that was not asked for: dropped";
    message(tr("A file from the server that was not asked for was not written: %1").arg(fileName),
            messagekind::error);
    return false;
}

// Writes the bytes whole into the folder under `name`, asking before an older file is
// replaced; false with the reason in *error (empty when the user kept the older file).
bool ServerFiles::writeReceived(const QString &path, const QByteArray &bytes, QString *error)
{
    // The question blocks until the user answers, and No is the default button, so a hasty Enter
    // keeps the older file. A refusal returns false like a failed write, and the callers report
    // both with the text left in *error.
    const QFileInfo existing(path);
    if (existing.isFile() && !existing.isSymLink() &&
        QMyMessageBox::question(
            m_window, tr("Konfex"),
            tr("%1 already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        *error = tr("kept the existing file");
        return false;
    }
    return filesave::write(path, bytes, filesave::Access::Shared, error);
}

void ServerFiles::awaitStationExport(const QString &fileName, DelayedCalls *calls)
{
    // The request goes out queued: its answer cannot come before this.
    m_requests.expect(FileKind::StationExport, fileName);
    // The answer brings the file; a server that never answers must not leave the
    // administrator waiting for a file that does not come.
    constexpr qint64 exportAnswerLimitMs = 60000;
    constexpr qint64 msPerSecond = 1000;
    // One name and one counter stand for the wait: a newer export replaces the name, and its
    // number makes the calls of earlier exports stale.
    m_awaitedExport = fileName;
    const quint32 sent = ++m_exportsSent;
    // Without a scheduler the export is still expected and its answer accepted; only the time
    // limit is missing.
    if (!calls)
        return;
    // The call cannot be withdrawn here, so it checks on arrival whether it still matters. Export
    // A gets number 1 at 0 s and export B number 2 at 30 s: at 60 s A's call finds 1 against 2 and
    // stays silent, at 90 s B's call reports unless an answer has cleared the name.
    calls->callAfter(exportAnswerLimitMs, this, [this, sent] {
        if (sent != m_exportsSent || m_awaitedExport.isEmpty())
            return;
        message(tr("The server did not answer the export of %1 within %2 seconds; no file was "
                   "written.")
                    .arg(m_awaitedExport)
                    .arg(exportAnswerLimitMs / msPerSecond),
                messagekind::error);
        // Ends the wait only. The expectation in m_requests is not withdrawn here, so an answer
        // arriving later still goes by wasAskedFor.
        m_awaitedExport.clear();
    });
}

// The shared road of the log file and the file by name: request, folder, name, data, unpack,
// write.
void ServerFiles::storeNamedFile(FileKind kind, const NamedFileTexts &texts,
                                 const QString &fileName, qint16 compression,
                                 const QByteArray &data)
{
    if (!wasAskedFor(kind, fileName))
        return;
    // The name to write under comes from the pending requests, not straight from the server's
    // answer; an empty one means there is no usable name and ends in the error further down. It is
    // taken before the other checks, so a missing folder or empty data comes after the take as
    // well.
    const QString name = m_requests.take(kind, fileName);
    if (!outputFolderExists()) {
        message(tr("No or wrong TempDir -> can't write logfile"), messagekind::error);
        return;
    }
    // An empty name in the answer is reported with the text for a file that can't be found, and so
    // must be tested before the empty data, which has a text of its own.
    if (fileName.isEmpty()) {
        message(texts.noName, messagekind::error);
        return;
    }
    if (data.isEmpty()) {
        message(texts.noData, messagekind::error);
        return;
    }
    if (name.isEmpty()) {
        message(texts.cannotWrite + fileName, messagekind::error);
        return;
    }
    const QString path = QDir(m_outputFolder).filePath(name);
    bool unpacked = true;
    // The limit of the kind goes into the unpacking and is tested again on the result, so nothing
    // larger than the limit reaches the disk, whatever compression the answer names.
    const QByteArray bytes =
        wire::unpackPayload(compression, data, ServerFileRequests::sizeLimit(kind), &unpacked);
    QString reason;
    if (!unpacked || bytes.size() > ServerFileRequests::sizeLimit(kind)) {
        message(texts.cannotWrite + failedPath(path, tr("damaged or oversized data")),
                messagekind::error);
        return;
    }
    if (!writeReceived(path, bytes, &reason)) {
        message(texts.cannotWrite + failedPath(path, reason), messagekind::error);
        return;
    }
    message(texts.received + name, messagekind::information);
}

void ServerFiles::logFile(const QString &fileName, qint16 iCompressie, const QByteArray &baFile)
{
    // The texts are matched by position: no name, no data, received, cannot write. Two swapped
    // strings would still compile and show the wrong entry.
    storeNamedFile(FileKind::LogFile,
                   {tr("Requested logfile can't be found"), tr("No logfile data received"),
                    tr("Logfile received: "), tr("Can't write logfile: ")},
                   fileName, iCompressie, baFile);
}

void ServerFiles::databaseFile(qint16 iCompressie, const QString &fileName,
                               const QByteArray &baFile)
{
    // The server's answer carries the compression before the name here, the other way round from
    // the log file; the shared method takes the name first.
    storeNamedFile(FileKind::DatabaseFile,
                   {tr("Requested databasefile can't be found"),
                    tr("No databasefile data received"), tr("Databasefile received: "),
                    tr("Can't write databasefile: ")},
                   fileName, iCompressie, baFile);
}

void ServerFiles::stationExport(const QString &fileName, const QByteArray &baFile)
{
    if (!wasAskedFor(FileKind::StationExport, fileName))
        return;
    // Any accepted export answer ends the wait, even one that fails below: the server did answer,
    // so the time limit must not add a second error.
    m_awaitedExport.clear();
    const QString name = m_requests.take(FileKind::StationExport, fileName);
    if (!outputFolderExists()) {
        message(tr("No or wrong TempDir -> can't write XML File"), messagekind::error);
        return;
    }
    if (fileName.isEmpty()) {
        message(tr("Empty filename while saving xml file"), messagekind::error);
        return;
    }
    if (baFile.isEmpty()) {
        message(tr("No xml file data received"), messagekind::error);
        return;
    }
    const QString path = name.isEmpty() ? QString() : QDir(m_outputFolder).filePath(name);
    // The reason starts as the one for an empty path and is replaced by the size check or by
    // writeReceived, so the single error entry at the end fits each of the three failures. The
    // data comes without a compression value and is measured and written as it is.
    QString reason = tr("no usable file name");
    if (!path.isEmpty() && baFile.size() > ServerFileRequests::sizeLimit(FileKind::StationExport))
        reason = tr("damaged or oversized data");
    else if (!path.isEmpty() && writeReceived(path, baFile, &reason)) {
        message(tr("XML File received: ") + QDir::toNativeSeparators(path),
                messagekind::information);
        return;
    }
    // Without a path the entry shows the name the server sent, so the user can still tell which
    // file was meant.
    message(tr("Can't write XML File: ") + failedPath(path.isEmpty() ? fileName : path, reason),
            messagekind::error);
}

void ServerFiles::configurationBackup(const QString &fileName, qint16 iCompressie,
                                      const QByteArray &baFile, qint16 iStatus)
{
    // Without name and data the answer reports the server's progress.
    if (fileName.isEmpty() && baFile.isEmpty()) {
        enum : qint16 { Complete = 0, Creating = 2, Transporting = 3 };
        // Creating and Transporting are steps on the way and leave the request pending; every
        // other status ends the backup.
        switch (iStatus) {
        case Creating:
            message(tr("Creating backup files"), messagekind::information);
            return;
        case Transporting:
            message(tr("Ready to transport files"), messagekind::information);
            return;
        // Only status 0 is entered as information. A status of 5 gives "Backup complete. Status:
        // 5" as an error, and it ends the request just the same.
        default:
            // The backup has ended: later files are not the user's.
            m_requests.finish(FileKind::Backup);
            message(tr("Backup complete. Status: ") + QString::number(iStatus),
                    iStatus == Complete ? messagekind::information : messagekind::error);
            return;
        }
    }
    if (!wasAskedFor(FileKind::Backup, fileName))
        return;
    // A failure from here on drops this one file without calling finish; that is left to the
    // closing status answer.
    const QString name = m_requests.take(FileKind::Backup, fileName);
    if (!outputFolderExists()) {
        message(tr("No or wrong TempDir -> can't write backup File"), messagekind::error);
        return;
    }
    if (name.isEmpty()) {
        message(tr("Can't write backup File: ") + failedPath(fileName, tr("no usable file name")),
                messagekind::error);
        return;
    }
    const QString path = QDir(m_outputFolder).filePath(name);
    const qint64 limit = ServerFileRequests::sizeLimit(FileKind::Backup);
    bool unpacked = true;
    const QByteArray bytes = wire::unpackPayload(iCompressie, baFile, limit, &unpacked);
    if (!unpacked || bytes.size() > limit) {
        message(tr("Can't write backup File: ") + failedPath(path, tr("damaged or oversized data")),
                messagekind::error);
        return;
    }
    // Preset for empty data: the condition then stops before writeReceived, which would otherwise
    // supply its own reason.
    QString reason = tr("no data");
    if (bytes.isEmpty() || !writeReceived(path, bytes, &reason)) {
        message(tr("Can't write backup File: ") + failedPath(path, reason), messagekind::error);
        return;
    }
    message(tr("Backup File received: ") + QDir::toNativeSeparators(path),
            messagekind::information);
}

// Sorts the answer by status from the lowest up, and the order of the branches matters: -99 would
// also satisfy the test for 0 or less, and so would the ready marker. Thus -99 is the redundant
// system, -5 an error, 0 with station -1 the end of the import, 0 with station 12 an error, 1 a
// configuration and 2 data.
void ServerFiles::stationBackupImported(const QString &fileName, qint16 iLokRef, qint16 iStatus)
{
    constexpr qint16 redundantSystem = -99;
    constexpr qint16 configurationImported = 1;
    constexpr qint16 readyMarker = -1;
    if (iStatus <= redundantSystem) {
        message(fileName.isEmpty()
                    ? tr("Not possible to import backupfiles on Redundant system")
                    : tr("Not possible to import backupfiles on Redundant system (%1 into %2)")
                          .arg(fileName)
                          .arg(iLokRef),
                messagekind::error);
    } else if (iStatus == 0 && iLokRef == readyMarker) {
        message(tr("Ready importing files"), messagekind::information);
    } else if (iStatus <= 0) {
        message(tr("Error %1 importing backup file: %2 into %3")
                    .arg(iStatus)
                    .arg(fileName)
                    .arg(iLokRef),
                messagekind::error);
    } else if (iStatus == configurationImported) {
        message(tr("Configuration %1 imported into %2").arg(fileName).arg(iLokRef),
                messagekind::information);
    } else {
        message(tr("Data %1 imported into %2").arg(fileName).arg(iLokRef),
                messagekind::information);
    }
}

// Only status 1 is a success. Values without a case of their own, 0 among them, are reported as
// nothing to export.
void ServerFiles::dataDump(qint16 iStatus, const QString &relFileName)
{
    enum : qint16 { Created = 1, EmptyName = -1, CannotOverwrite = -2, CannotCreate = -3 };
    switch (iStatus) {
    case Created:
        message(tr("Export created: ") + relFileName, messagekind::information);
        return;
    case EmptyName:
        message(tr("Empty filename"), messagekind::error);
        return;
    case CannotOverwrite:
        message(tr("Can't overwrite: ") + relFileName, messagekind::error);
        return;
    case CannotCreate:
        message(tr("Error creating: ") + relFileName, messagekind::error);
        return;
    default:
        message(tr("Nothing to export to ") + relFileName, messagekind::error);
    }
}

} // namespace konfex
