// Copyright (c) Vistrel developers
#include "ui/helplauncher.h"
#include "scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs HelpLauncher against a stand-alone viewer program that writes down how it was started and
// what it was told. init() makes a temporary directory that serves both as the installation
// holding the help collections and as the place of the record file. A test adds the collections it
// needs, calls showPage() and reads the outcome from record() or from the prompter's messages. The
// viewer is another process, so its lines arrive later and are waited for with QTRY_COMPARE.
class tst_HelpLauncher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void showsPagesInOneViewerPerLanguage();
    void fallsBackToTheEnglishCollection();
    void tellsTheUserWhenTheViewerDoesNotStart();
    void tellsTheUserWhenThereIsNoCollection();
    void tellsTheUserWhenTheViewerEndsWithAnError();

private:
    QStringList record() const;
    void addCollection(const QString &language);
    QString collectionPath(const QString &language) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_viewer;
};

void tst_HelpLauncher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_viewer = QFINDTESTDATA("../../fixtures/ui/recording-viewer");
    QVERIFY(!m_viewer.isEmpty());
    // The viewer inherits this variable from the test process, so it must be set before a launcher
    // starts one.
    qputenv("HELP_VIEWER_RECORD", QFile::encodeName(m_dir->filePath(QStringLiteral("record"))));
}

// One entry per line written. No file yet means an empty list rather than a failure, which lets
// QTRY_COMPARE poll from before the viewer's first write.
QStringList tst_HelpLauncher::record() const
{
    QFile file(m_dir->filePath(QStringLiteral("record")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An empty file is enough, as the tests only need the collection to exist. A failing QVERIFY
// leaves just this helper; the calling test goes on.
void tst_HelpLauncher::addCollection(const QString &language)
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("doc/") + language));
    QFile file(collectionPath(language));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Both places take the language: "nl" gives doc/nl/darevavera_nl.qhc.
QString tst_HelpLauncher::collectionPath(const QString &language) const
{
    return m_dir->filePath(QStringLiteral("doc/%1/darevavera_%1.qhc").arg(language));
}

void tst_HelpLauncher::showsPagesInOneViewerPerLanguage()
{
    addCollection(QStringLiteral("nl"));
    addCollection(QStringLiteral("de"));
    const QString start = QStringLiteral("start -collectionFile %1 -enableRemoteControl");
    HelpLauncher launcher(m_viewer, m_dir->path());

    // "NL" and "nl" must count as one language: one start line and two pages, the 3 lines waited
    // for below.
    launcher.showPage(QStringLiteral("NL"), QStringLiteral("index.html"));
    launcher.showPage(QStringLiteral("nl"), QStringLiteral("alarms.html"));
    // The Dutch lines have to be in before the language changes; otherwise the German viewer could
    // start first and the order compared below would not be certain.
    QTRY_COMPARE(record().size(), 3);
    launcher.showPage(QStringLiteral("de"), QStringLiteral("index.html"));

    QTRY_COMPARE(
        record(),
        (QStringList{
            start.arg(collectionPath(QStringLiteral("nl"))),
            QStringLiteral("SetSource qthelp://nl.vistrel.darevavera.nl/doc/index.html"),
            QStringLiteral("SetSource qthelp://nl.vistrel.darevavera.nl/doc/alarms.html"),
            start.arg(collectionPath(QStringLiteral("de"))),
            QStringLiteral("SetSource qthelp://nl.vistrel.darevavera.de/doc/index.html")}));
    QCOMPARE(launcher.language(), QStringLiteral("de"));
    QVERIFY(launcher.isRunning());
}

void tst_HelpLauncher::fallsBackToTheEnglishCollection()
{
    addCollection(QStringLiteral("en"));
    HelpLauncher launcher(m_viewer, m_dir->path());

    launcher.showPage(QStringLiteral("nl"), QStringLiteral("index.html"));

    // Two lines, the start and the page. Both must name English although Dutch was asked for.
    QTRY_COMPARE(record().size(), 2);
    QVERIFY(record().at(0).contains(collectionPath(QStringLiteral("en"))));
    QCOMPARE(record().at(1),
             QStringLiteral("SetSource qthelp://nl.vistrel.darevavera.en/doc/index.html"));
    QVERIFY(launcher.usesEnglishFallback());
}

void tst_HelpLauncher::tellsTheUserWhenTheViewerDoesNotStart()
{
    // With no collection the launcher would report that instead and not get as far as starting the
    // viewer.
    addCollection(QStringLiteral("en"));
    ScriptedPrompter prompter;
    const QString missing = m_dir->filePath(QStringLiteral("no-such-viewer"));
    HelpLauncher launcher(missing, m_dir->path());

    launcher.showPage(QStringLiteral("en"), QStringLiteral("index.html"));
    // A second failure is reported again, not swallowed. The messages are compared without
    // waiting, so they must be there when showPage() returns.
    launcher.showPage(QStringLiteral("en"), QStringLiteral("index.html"));

    const QString message = QStringLiteral("Unable to launch Qt Assistant (%1)").arg(missing);
    QCOMPARE(prompter.messages(), (QStringList{message, message}));
    QCOMPARE(prompter.questions().at(0).title, QStringLiteral("Veltrane++ help"));
    QVERIFY(!launcher.isRunning());
}

// Dutch is asked for, but the message names the English collection, the last one tried.
void tst_HelpLauncher::tellsTheUserWhenThereIsNoCollection()
{
    ScriptedPrompter prompter;
    HelpLauncher launcher(m_viewer, m_dir->path());

    launcher.showPage(QStringLiteral("nl"), QStringLiteral("index.html"));

    // Neither the language's nor the English collection: the viewer is not started at all.
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("The help is not installed: %1 was not found.")
                             .arg(QDir::toNativeSeparators(collectionPath(QStringLiteral("en"))))});
    QVERIFY(!launcher.isRunning());
    QVERIFY(record().isEmpty());
}

void tst_HelpLauncher::tellsTheUserWhenTheViewerEndsWithAnError()
{
    addCollection(QStringLiteral("en"));
    ScriptedPrompter prompter;
    // Starts normally and ends at once with a non-zero exit code, unlike a program that cannot be
    // started. The end is noticed only later, hence the wait for the message.
    const QString failing = QStringLiteral("/bin/false");
    HelpLauncher launcher(failing, m_dir->path());

    launcher.showPage(QStringLiteral("en"), QStringLiteral("index.html"));

    QTRY_COMPARE(prompter.messages(),
                 QStringList{QStringLiteral("The help viewer (%1) ended with an error.")
                                 .arg(failing)});
}

QTEST_MAIN(tst_HelpLauncher)
#include "tst_helplauncher.moc"
