// Copyright (c) Vistrel developers
#include "shell/konfex.h"

#include "core/translationfiles.h"
#include "ui/wheelfilter.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

// Starts the program: the wheel filter and the translation are set up first, so that texts looked
// up while the window is built already come out translated.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    WheelFilter::install();
    const QString language = TranslationFiles::languageCode(QLocale::system().name());
    std::unique_ptr<QTranslator> translator;
    if (language != QLatin1String(TranslationFiles::english)) {
        translator = TranslationFiles::load(
            language, QLatin1String(TranslationFiles::configurationProgram));
        if (!translator->isEmpty())
            QApplication::installTranslator(translator.get());
    }
    Konfex window;
    // release() ends this scope's ownership as the window receives the translator; in English
    // there is none.
    if (translator)
        window.setTranslator(translator.release());
    window.show();
    return application.exec();
}
