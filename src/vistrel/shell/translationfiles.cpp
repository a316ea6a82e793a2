// Copyright (c) Vistrel developers
#include "shell/translationfiles.h"

#include "shell/logging.h"

#include <QCoreApplication>
#include <QDir>

QString TranslationFiles::languageCode(const QString &localeName)
{
    const int separator = localeName.indexOf(QLatin1Char('_'));
    if (separator <= 0)
        return QLatin1String(english);
    return localeName.left(separator).toLower();
}

QString TranslationFiles::fileName(const QString &language)
{
    return QStringLiteral("vistrel_") + language.toLower();
}

std::unique_ptr<QTranslator> TranslationFiles::load(const QString &language)
{
    auto translator = std::make_unique<QTranslator>();
    const QString name = fileName(language);
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    if (!translator->load(name) && !translator->load(name, besideProgram))
        qCDebug(lcShellStart) << "no translation" << name << "- the texts stay English";
    return translator;
}
