// Copyright (c) Vistrel developers
#include "shell/startoptions.h"
#include "workingfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Checks which ini file and which mode StartOptions takes from a command line, and when it renames
// a legacy ini file to the default name. The files are looked up by relative name, so init() makes
// a WorkingFolder for each row and cleanup() drops it again. createFiles() writes each file's own
// name into it, which lets a test recognise a file after a rename, and files() lists what is left
// in the folder.
class tst_StartOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsTheCommandLine_data();
    void readsTheCommandLine();
    void renamesTheLegacyFileOnlyWithoutArguments_data();
    void renamesTheLegacyFileOnlyWithoutArguments();
    void keepsTheLegacyFileWhenTheRenameFails();

private:
    void createFiles(const QStringList &names);
    QStringList files() const;

    std::unique_ptr<WorkingFolder> m_folder;
};

// Runs before every data row. A file left by an earlier row would change which ini file is found
// in the next.
void tst_StartOptions::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
}

void tst_StartOptions::cleanup()
{
    m_folder.reset();
}

void tst_StartOptions::createFiles(const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
}

// Lists plain files only, sorted by name. The test with the failing rename relies on this, as its
// folder called "vistrel.ini" must not show up.
QStringList tst_StartOptions::files() const
{
    return QDir::current().entryList(QDir::Files, QDir::Name);
}

// No files are created for these rows, so "./vistrel.ini" is also the answer when nothing is
// present.
void tst_StartOptions::readsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("iniFile");
    QTest::addColumn<bool>("designMode");
    QTest::newRow("nothing") << QStringList() << "./vistrel.ini" << false;
    QTest::newRow("ini file") << texts({"-f:site.ini"}) << "site.ini" << false;
    QTest::newRow("ending in capitals") << texts({"-f:/etc/site.INI"}) << "/etc/site.INI" << false;
    // The option is found inside the argument too: what stands before "-f:" is dropped.
    QTest::newRow("text before the option") << texts({"x-f:site.ini"}) << "site.ini" << false;
    QTest::newRow("not an ini file") << texts({"-f:site.txt"}) << "./vistrel.ini" << false;
    QTest::newRow("the last one counts") << texts({"-f:a.ini", "-f:b.ini"}) << "b.ini" << false;
    QTest::newRow("design mode") << texts({"-DESIGN"}) << "./vistrel.ini" << true;
    // "--design" and a bare "-f" without a colon have no effect; the two valid arguments after
    // them still count.
    QTest::newRow("other arguments ignored")
        << texts({"--design", "-f", "-f:site.ini", "-design"}) << "site.ini" << true;
}

// The first element takes the place of the program name, which fromArguments() expects at the
// front as on a real command line.
void tst_StartOptions::readsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, iniFile);
    QFETCH(bool, designMode);

    const StartOptions options =
        StartOptions::fromArguments(QStringList{QStringLiteral("Vistrel")} + arguments);

    QCOMPARE(options.iniFile, iniFile);
    QCOMPARE(options.designMode, designMode);
}

void tst_StartOptions::renamesTheLegacyFileOnlyWithoutArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("iniFile");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("legacy file only")
        << QStringList() << texts({"Vezuzav.ini"}) << "./vistrel.ini" << texts({"vistrel.ini"});
    // The legacy name is matched whatever its case, and the new name is always in small letters.
    QTest::newRow("legacy name in other letters")
        << QStringList() << texts({"VEZUZAV.INI"}) << "./vistrel.ini" << texts({"vistrel.ini"});
    // A default file that is already there wins, whatever its case: it is returned as it is
    // spelled on disk and the legacy file stays untouched.
    QTest::newRow("default file present")
        << QStringList() << texts({"Vezuzav.ini", "Vistrel.ini"}) << "./Vistrel.ini"
        << texts({"Vezuzav.ini", "Vistrel.ini"});
    // One argument is enough to prevent the rename, even one that has nothing to do with the ini
    // file. The default name is returned although no such file exists.
    QTest::newRow("with an argument") << texts({"-design"}) << texts({"Vezuzav.ini"})
                                      << "./vistrel.ini" << texts({"Vezuzav.ini"});
}

void tst_StartOptions::renamesTheLegacyFileOnlyWithoutArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, present);
    QFETCH(QString, iniFile);
    QFETCH(QStringList, after);
    createFiles(present);

    const StartOptions options =
        StartOptions::fromArguments(QStringList{QStringLiteral("Vistrel")} + arguments);

    QCOMPARE(options.iniFile, iniFile);
    QCOMPARE(files(), after);
    // The contents tell which file this was: after a rename, vistrel.ini still holds the text
    // "Vezuzav.ini". In the row with an argument the file does not exist, so there is nothing to
    // read.
    QFile used(options.iniFile);
    if (used.exists()) {
        QVERIFY(used.open(QIODevice::ReadOnly));
        QVERIFY(present.contains(QString::fromUtf8(used.readAll())));
    }
}

// When the rename fails, the legacy file itself becomes the ini file, so its settings are still
// used.
void tst_StartOptions::keepsTheLegacyFileWhenTheRenameFails()
{
    createFiles({QStringLiteral("Vezuzav.ini")});
    // A folder where the file should go: no file to use, and nothing can be renamed onto it.
    QVERIFY(QDir::current().mkdir(QStringLiteral("vistrel.ini")));

    const StartOptions options = StartOptions::fromArguments({QStringLiteral("Vistrel")});

    QCOMPARE(options.iniFile, QStringLiteral("./Vezuzav.ini"));
    QCOMPARE(files(), QStringList{QStringLiteral("Vezuzav.ini")});
}

QTEST_GUILESS_MAIN(tst_StartOptions)
#include "tst_startoptions.moc"
