// Copyright (c) Vistrel developers
#include "shell/startoptions.h"

#include "shell/logging.h"

#include <QFile>

namespace {
// Works out the ini file and design mode from the arguments, falling back on a search of the
// working folder when no argument names a usable ini file. That search prefers an existing default
// file, then a legacy file that may be renamed, and otherwise yields the default path even though
// no such file exists yet.
const QString fileOption = QStringLiteral("-f:");
const QString iniSuffix = QStringLiteral(".ini");

/// The name of the file in the folder that equals `name` ignoring case; "" when none.
QString findIgnoringCase(const QDir &folder, const QString &name)
{
    // Hidden files are listed too, so an ini file with the hidden attribute is still found.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    }
    return {};
}

/// The path of the default ini file; a legacy file becomes it when `renameLegacy` is set.
QString defaultIniFile(const QDir &folder, bool renameLegacy)
{
    const QString defaultName = QLatin1String(StartOptions::defaultIniName);
    const QString existing = findIgnoringCase(folder, defaultName);
    if (!existing.isEmpty())
        return folder.filePath(existing);
    const QString defaultPath = folder.filePath(defaultName);
    if (!renameLegacy)
        return defaultPath;

    const QString legacy = findIgnoringCase(folder, QLatin1String(StartOptions::legacyIniName));
    if (legacy.isEmpty())
        return defaultPath;
    const QString legacyPath = folder.filePath(legacy);
    // QFile::rename does not overwrite an existing file, so a default file that appeared since the
    // search is kept and the legacy path is returned.
    if (QFile::rename(legacyPath, defaultPath)) {
        qCInfo(lcShellStart) << "renamed" << legacyPath << "to" << defaultPath;
        return defaultPath;
    }
    qCWarning(lcShellStart) << "cannot rename" << legacyPath << "; it stays in use";
    return legacyPath;
}
} // namespace

StartOptions StartOptions::fromArguments(const QStringList &arguments, const QDir &workingFolder)
{
    StartOptions options;
    const QStringList given = arguments.mid(1);
    for (const QString &argument : given) {
        const int option = argument.indexOf(fileOption);
        if (option >= 0) {
            // "-f:site.ini" gives "site.ini". Without the .ini ending the argument is dropped;
            // with several valid ones the last wins.
            if (argument.endsWith(iniSuffix, Qt::CaseInsensitive))
                options.iniFile = argument.mid(option + fileOption.size());
        } else if (argument.compare(QLatin1String("-design"), Qt::CaseInsensitive) == 0) {
            options.designMode = true;
        }
    }
    // Any argument, even an ignored one, makes `given` non-empty and so prevents the renaming.
    if (options.iniFile.isEmpty())
        options.iniFile = defaultIniFile(workingFolder, given.isEmpty());
    return options;
}
