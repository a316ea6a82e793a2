// Copyright (c) Vistrel developers
#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

/// What the command line and the working folder decide at the start of the operator display:
/// the ini file in use ("-f:<file>.ini", else "vistrel.ini" in the working folder) and design
/// mode ("-design"). Other arguments are ignored.
struct StartOptions
{
    static constexpr char defaultIniName[] = "vistrel.ini";
    /// The name the ini file had before the program was renamed.
    static constexpr char legacyIniName[] = "Vezuzav.ini";

    QString iniFile;
    bool designMode = false;

    /// `arguments` as the application has them, the program first. Started without further
    /// arguments, a legacy ini file in the working folder is renamed to the default name when
    /// there is no default file yet. Names in the working folder are matched ignoring case,
    /// as on the systems where the files were made.
    static StartOptions fromArguments(const QStringList &arguments,
                                      const QDir &workingFolder = QDir(QStringLiteral(".")));
};
