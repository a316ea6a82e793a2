// Copyright (c) Vistrel developers
// Files the main window uploads (the CIW file import, the station backup upload and the
// template upload): it asks for them, reads and checks them; the request relay sends them.
#include "shell/konfex.h"

#include "data/messagekind.h"
#include "shell/logging.h"
#include "shell/serverfiles.h"
#include "shell/templatearchive.h"
#include "stations/importstationwidget.h"

#include "core/safefilename.h"
#include "net/requestrelay.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/fieldtype.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

namespace fileright {
// Privilege numbers, with write as the level asked for. konfexsession.cpp has the same numbers
// (32, 22, 36 and level 2) under names of its own and uses them to enable the menu actions, so a
// change has to be made in both places or an enabled action will be refused here.
constexpr int ciw = 32;
constexpr int stationImport = 22;
constexpr int uploadTemplate = 36;
constexpr int write = 2;
} // namespace fileright

// Asks for the right at the moment of the upload, apart from whether the action was enabled
// earlier. On refusal it logs the privilege number and tells the user, so callers just return and
// add no message of their own.
bool uploadAllowed(konfex::ProgramHost &program, int privilege, const QString &what)
{
    if (program.dataStore().hasPrivilege(privilege, fileright::write))
        return true;
    qCWarning(lcKonfexShell) << "upload refused: no write right on privilege" << privilege;
    program.message(Konfex::tr("%1 not sent: you have no right to do this.").arg(what),
                    konfex::messagekind::error);
    return false;
}
} // namespace

// The server's files, by the answer slots' names.

void Konfex::responseLogFile(QString fileName, qint16 iCompressie, QByteArray baFile)
{
    m_serverFiles->logFile(fileName, iCompressie, baFile);
}

void Konfex::responseDatabaseFile(qint16 iCompressie, QString fileName, QByteArray baFile)
{
    // The parameter order follows the answer concerned: here the compression comes before the
    // name, in responseLogFile after it. Check the order when adding a slot.
    m_serverFiles->databaseFile(iCompressie, fileName, baFile);
}

void Konfex::ResponseExportStationToXML(QString fileName, QByteArray baFile)
{
    m_serverFiles->stationExport(fileName, baFile);
}

void Konfex::ResponseConfigurationBackup(QString fileName, qint16 iCompressie, QByteArray baFile,
                                         qint16 iStatus)
{
    m_serverFiles->configurationBackup(fileName, iCompressie, baFile, iStatus);
}

void Konfex::ResponseImportStationBackup(QString fileName, qint16 iLokRef, qint16 iStatus)
{
    m_serverFiles->stationBackupImported(fileName, iLokRef, iStatus);
}

void Konfex::responseDataDump(qint16 iStatus, QString relFileName)
{
    m_serverFiles->dataDump(iStatus, relFileName);
}

// Uploads.

void Konfex::importCIWInformation()
{
    // The right is tested before the file dialog, so nobody picks a file merely to be refused
    // afterwards.
    if (!uploadAllowed(*this, fileright::ciw, tr("CIW information")))
        return;
    const QString name = Prompter::instance().openFileName(
        this, tr("Select CIW Info file"), QStringLiteral("/"), tr("CIW Info (*.csv)"));
    if (name.isEmpty())
        return;
    if (!QFile::exists(name)) {
        Messagebox(tr("File not found: ") + name, konfex::messagekind::error);
        return;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // readAll gives an empty array for a failed read as well as for an empty file, so both are
    // told as a read error and nothing is sent.
    if (bytes.isEmpty()) {
        Messagebox(tr("Error reading file: ") + name, konfex::messagekind::error);
        return;
    }
    m_relay->uploadCiwFile(name, bytes);
}

void Konfex::sendStationBackup(const QString &fileName, int position, quint16 whatToImport)
{
    // The highest value of a qint16, the type the position is sent in. Without this bound the cast
    // below would turn 40000 into -25536.
    constexpr int highestPosition = 32767;
    const QString name = fileName.trimmed();
    // These preconditions end the call without a message; telling the user about them is left to
    // the caller. The name is trimmed first, so blanks around a typed path do not make the file
    // seem missing.
    if (name.isEmpty() || position <= 0 || position > highestPosition || !QFile::exists(name) ||
        !m_relay->hasLink())
        return;
    if (!uploadAllowed(*this, fileright::stationImport, tr("Station backup")))
        return;
    QFile file(name);
    QByteArray bytes;
    // A file that does not open leaves bytes empty and so ends in the same message as an empty
    // one.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty()) {
        Messagebox(tr("Error reading backup file: ") + name, konfex::messagekind::error);
        return;
    }
    if (!konfex::isBackupArchive(bytes)) {
        Messagebox(tr("Station backup not sent: %1 is not a backup archive (zip file).").arg(name),
                   konfex::messagekind::error);
        return;
    }
    // The server gets the bare file name, not the path on this computer. The narrowing of position
    // loses nothing, as it was tested to lie between 1 and 32767.
    m_relay->importStationBackup(safeBaseName(name), qint16(position), whatToImport, bytes);
}

void Konfex::uploadTemplate()
{
    if (!uploadAllowed(*this, fileright::uploadTemplate, tr("Template")))
        return;
    const QString chosen =
        Prompter::instance().existingDirectory(this, tr("Open Directory"), QString());
    if (chosen.isEmpty())
        return;
    // Cleaning takes off a closing slash, without which step fileName() would be empty:
    // "D:/Sets/Basic/" becomes "D:/Sets/Basic" and gives the template name "Basic". A drive's root
    // keeps its slash and so gives no name.
    const QString directory = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QString templateName = QFileInfo(directory).fileName();
    // A drive's root has no name: the server would get a nameless template of the whole drive.
    if (templateName.isEmpty()) {
        Messagebox(tr("Error zipping files: %1 has no name to use as the template name")
                       .arg(QDir::toNativeSeparators(chosen)),
                   konfex::messagekind::information);
        return;
    }
    // Built aside, so that no archive is left in the working folder whatever happens.
    const QTemporaryDir workFolder;
    if (!workFolder.isValid()) {
        Messagebox(tr("Error creating zipfile: ") + workFolder.errorString(),
                   konfex::messagekind::information);
        return;
    }
    // The slash that cleaning removed is put back for the archive writer. The temporary folder is
    // deleted when this method ends, so the archive has to be read before the call returns, as it
    // is.
    sendTemplateDirectory(directory + QLatin1Char('/'),
                          workFolder.filePath(templateName + QStringLiteral(".zip")), templateName);
}

// False means that the archive could not be written. True is also returned when it could not be
// read back or was too large, so it does not tell that the template was sent.
bool Konfex::sendTemplateDirectory(const QString &directory, const QString &archivePath,
                                   const QString &templateName)
{
    QString error;
    if (!konfex::TemplateArchive::write(directory, archivePath, templateName, &error)) {
        Messagebox(error, konfex::messagekind::information);
        return false;
    }
    QFile archive(archivePath);
    const bool opened = archive.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? archive.readAll() : QByteArray();
    // The content is in memory by now. Closing has to come before removing, since Windows does not
    // delete a file that is still open.
    archive.close();
    QFile::remove(archivePath);
    if (!opened || bytes.isEmpty()) {
        Messagebox(tr("Zipfile corrupt: ") + QDir::toNativeSeparators(archivePath),
                   konfex::messagekind::information);
        return true;
    }
    const QString fileName = templateName + QStringLiteral(".zip");
    // The frame carries the names and the archive; the link drops a frame above its limit.
    constexpr qint64 frameFields = 64;
    // Both names are counted at two bytes a character, the size of a QString's characters, plus 64
    // bytes for the other fields. An archive of 1000 bytes for "Basic" with "Basic.zip" gives 1000
    // + 2 * (5 + 9) + 64 = 1092. The sum is made in qint64, so it cannot overflow for large
    // archives.
    const qint64 frameSize =
        bytes.size() + 2 * (qint64(templateName.size()) + fileName.size()) + frameFields;
    if (frameSize > wire::maxFrameLength) {
        Messagebox(tr("Template %1 not sent: its archive of %2 bytes is larger than the server "
                      "link carries (%3 bytes)")
                       .arg(templateName)
                       .arg(bytes.size())
                       .arg(wire::maxFrameLength),
                   konfex::messagekind::information);
        return true;
    }
    m_relay->sendTemplateFile(templateName, fileName, bytes);
    return true;
}
