// Copyright (c) Vistrel developers
#include "core/translationfiles.h"

#include <QTest>

// Checks how TranslationFiles gets from a locale to a language code, from the code to a file name,
// and what loading gives when the file is missing. One table serves the first two steps: its
// language column is the result expected of languageCode and then, in upper case, the input of
// fileName.
class tst_TranslationFiles : public QObject
{
    Q_OBJECT
private slots:
    void takesTheLanguageOfTheLocale_data();
    void takesTheLanguageOfTheLocale();
    void missingFileGivesAnEmptyTranslator();
};

void tst_TranslationFiles::takesTheLanguageOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("Dutch") << "nl_NL"
                           << "nl"
                           << "vistrel_nl";
    QTest::newRow("English of a territory") << "en_US"
                                            << "en"
                                            << "vistrel_en";
    QTest::newRow("German of Austria") << "de_AT"
                                       << "de"
                                       << "vistrel_de";
    // With no underscore to cut at, the result is the fallback en, not a lowered c.
    QTest::newRow("no territory") << "C"
                                  << "en"
                                  << "vistrel_en";
    // The part before the underscore is empty, which also has to fall back to en.
    QTest::newRow("separator first") << "_NL"
                                     << "en"
                                     << "vistrel_en";
}

void tst_TranslationFiles::takesTheLanguageOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, fileName);

    QCOMPARE(TranslationFiles::languageCode(locale), language);
    // NL has to give vistrel_nl: fileName lowers the code itself, which matters where file names
    // are case-sensitive.
    QCOMPARE(TranslationFiles::fileName(language.toUpper()), fileName);
    // The second argument replaces the vistrel prefix, so nl gives konfex_nl.
    QCOMPARE(TranslationFiles::fileName(language.toUpper(),
                                        QLatin1String(TranslationFiles::configurationProgram)),
             QStringLiteral("konfex_") + language);
}

void tst_TranslationFiles::missingFileGivesAnEmptyTranslator()
{
    const auto translator = TranslationFiles::load(QStringLiteral("xx"));

    // A failed QVERIFY leaves the method, so the next line cannot dereference a null pointer.
    QVERIFY(translator);
    QVERIFY(translator->isEmpty());
}

QTEST_GUILESS_MAIN(tst_TranslationFiles)
#include "tst_translationfiles.moc"
