// Copyright (c) Vistrel developers
#include "core/translationfiles.h"

#include <QLoggingCategory>

#include <QCoreApplication>
#include <QDir>

namespace {
// Turns a locale name into a language code and that into a file name, then loads the file into a
// translator the caller owns.
Q_LOGGING_CATEGORY(lcTranslationFiles, "core.translations", QtInfoMsg)
}

QString TranslationFiles::languageCode(const QString &localeName)
{
    const int separator = localeName.indexOf(QLatin1Char('_'));
    // A bare "de" has no underscore and so gives "en" too, as does a name that starts with one.
    if (separator <= 0)
        return QLatin1String(english);
    return localeName.left(separator).toLower();
}

QString TranslationFiles::fileName(const QString &language, const QString &prefix)
{
    return prefix + language.toLower();
}

std::unique_ptr<QTranslator> TranslationFiles::load(const QString &language, const QString &prefix)
{
    auto translator = std::make_unique<QTranslator>();
    const QString name = fileName(language, prefix);
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    // The folder beside the program is tried only when the first load fails. The debug line stays
    // hidden unless logging rules enable it.
    if (!translator->load(name) && !translator->load(name, besideProgram))
        qCDebug(lcTranslationFiles) << "no translation" << name << "- the texts stay English";
    return translator;
}
