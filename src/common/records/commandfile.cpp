// Copyright (c) Vistrel developers
#include "records/commandfile.h"

#include "core/clock.h"
#include "core/filesave.h"
#include "core/safefilename.h"
#include "records/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>

namespace records {

namespace {

// Builds a small XML command document in memory and hands it to filesave::write() in one call.
// writeCommandFile() tests the file name, the folder and the response before that, so a refused
// request never gets as far as writing. Each refusal goes through fail(), which fills in the
// optional reason and returns the false that the caller passes on. document() checks nothing
// itself and relies on those tests having passed.
QString tr(const char *text)
{
    return QCoreApplication::translate("records", text);
}

bool fail(QString *errorMessage, const QString &reason)
{
    if (errorMessage)
        *errorMessage = reason;
    return false;
}

bool isPlainFileName(const QString &name)
{
    // A name passes only when safeBaseName() gives it back unchanged, so one that it would alter
    // is refused instead of being written under another name.
    return !name.isEmpty() && safeBaseName(name) == name;
}

// The response is meant to be XML of its own; one that is not would break the whole document.
bool isWellFormedFragment(const QString &fragment)
{
    // The wrapper supplies the single root element XML asks for, so plain text, several sibling
    // elements or an empty response can pass.
    QXmlStreamReader reader(QStringLiteral("<response>") + fragment +
                            QStringLiteral("</response>"));
    // atEnd() also turns true on an error, so the loop ends at the first fault and hasError()
    // tells the two endings apart.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString document(quint16 userRefId, const QString &deviceId, const QString &command,
                 const QString &response)
{
    const QString date = Clock::instance().now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                  "<command>\n"
                                  "   <info>\n"
                                  "      <date>%1</date>\n")
                       .arg(date);
    if (userRefId != 0)
        text += QStringLiteral("      <userrefid>%1</userrefid>\n").arg(userRefId);
    if (!deviceId.isEmpty())
        text += QStringLiteral("      <deviceid>%1</deviceid>\n").arg(deviceId.toHtmlEscaped());
    // Each arg() works on its own literal before it is appended, so a "%1" inside the device text
    // is not taken for a placeholder.
    text += QStringLiteral("      <command>%1</command>\n"
                           "   </info>\n"
                           "   <response>\n")
                .arg(command.toHtmlEscaped());
    text += response;
    text += QStringLiteral("   </response>\n"
                           "</command>\n");
    return text;
}

} // namespace

bool writeCommandFile(const QString &directory, const QString &fileName, quint16 userRefId,
                      const QString &deviceId, const QString &command, const QString &response,
                      QString *errorMessage)
{
    if (!isPlainFileName(fileName))
        return fail(errorMessage, tr("The command file needs a plain file name."));
    const QDir folder(directory);
    // QDir reads an empty path as the current directory, which would pass exists(), so emptiness
    // is tested apart.
    if (directory.isEmpty() || !folder.exists())
        return fail(errorMessage, tr("The folder %1 for the command file does not exist.")
                                      .arg(QDir::toNativeSeparators(directory)));
    if (!isWellFormedFragment(response))
        return fail(errorMessage, tr("The response of the command is not well-formed XML."));

    QString problem;
    if (!filesave::write(folder.filePath(fileName),
                         document(userRefId, deviceId, command, response).toUtf8(),
                         filesave::Access::Shared, &problem)) {
        qCWarning(lcRecords) << "command file not written";
        return fail(errorMessage, tr("The command file was not written. %1").arg(problem));
    }
    return true;
}

} // namespace records
