// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QTranslator>

#include <memory>

/// Which translation file a program loads for a language: "<prefix><language>.qm" (the prefix
/// "vistrel_" or "konfex_"), the language in lower case, from the working folder or from
/// "translations" beside the program. A missing file leaves the English source texts.
class TranslationFiles
{
public:
    static constexpr char english[] = "en";

    /// The language of a locale name in lower case ("nl_NL" gives "nl"); "en" for a name
    /// without a territory ("C").
    static QString languageCode(const QString &localeName);
    static constexpr char operatorDisplay[] = "vistrel_";
    static constexpr char configurationProgram[] = "konfex_";

    /// The program's prefix and the language in lower case.
    static QString fileName(const QString &language,
                            const QString &prefix = QLatin1String(operatorDisplay));
    /// A translator for the language; an empty one when no file loads.
    static std::unique_ptr<QTranslator> load(const QString &language,
                                             const QString &prefix = QLatin1String(operatorDisplay));
};
