// Copyright (c) Vistrel developers
#include "ui/documentfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Saves files through a document folder and then looks at the disk to see where they went and what
// they hold. A name may bring folders with it, but only its last part is used, and a name without
// a usable last part is refused. The tests work in temporary directories, except the last, which
// uses Qt's test location for the cache.
class tst_DocumentFolder : public QObject
{
    Q_OBJECT
private slots:
    void writesOnlyUnderTheBaseName_data();
    void writesOnlyUnderTheBaseName();
    void replacesAnOlderFileWhole();
    void refusesATargetThatIsALink();
    void createsTheFolderBelowTheCache();
};

void tst_DocumentFolder::writesOnlyUnderTheBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // empty: refused

    QTest::newRow("plain") << "week 12.pdf"
                           << "week 12.pdf";
    QTest::newRow("parent steps") << "../../etc/passwd"
                                  << "passwd";
    // A backslash must count as a separator on every platform, also where the file system would
    // accept it as part of a name.
    QTest::newRow("backslash folders") << "stored\\lumadata\\sub\\doc.pdf"
                                       << "doc.pdf";
    QTest::newRow("mixed separators") << "a/b\\c.txt"
                                      << "c.txt";
    QTest::newRow("absolute") << "/tmp/x.html"
                              << "x.html";
    // From here on the names are refused: nothing is left after the last separator, or what is
    // left starts with a dot.
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("folder only") << "sub/" << QString();
    QTest::newRow("dot") << "sub\\." << QString();
    QTest::newRow("dot dot") << ".." << QString();
    QTest::newRow("hidden file") << "..\\.bashrc" << QString();
    QTest::newRow("hidden name alone") << ".profile" << QString();
}

void tst_DocumentFolder::writesOnlyUnderTheBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QTemporaryDir root;
    // One level below the temporary directory, so that a file written a step too high still falls
    // inside the tree searched below.
    const DocumentFolder folder(QDir(root.path()).filePath(QStringLiteral("feltrix")));

    QString problem;
    const QString path = folder.save(name, "data", &problem);

    if (written.isEmpty()) {
        QVERIFY(path.isEmpty());
        QVERIFY(!problem.isEmpty());
        // filePath() must refuse the same names as save(), or a caller could be given a path that
        // save() would not write.
        QVERIFY(folder.filePath(name).isEmpty());
        return;
    }
    QCOMPARE(path, QDir(folder.path()).filePath(written));
    QCOMPARE(folder.filePath(name), path);
    // Lists the whole tree, not just the folder: exactly one file may exist, at the path save()
    // returned.
    QStringList files;
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QCOMPARE(files, QStringList{path});
}

// The older text is the longer one on purpose. Writing over it without cutting it off would leave
// "newuch longer older text".
void tst_DocumentFolder::replacesAnOlderFileWhole()
{
    QTemporaryDir root;
    const DocumentFolder folder(root.path());
    QVERIFY(!folder.save(QStringLiteral("a.txt"), "a much longer older text", nullptr).isEmpty());
    const QString path = folder.save(QStringLiteral("a.txt"), "new", nullptr);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new"));
}

void tst_DocumentFolder::refusesATargetThatIsALink()
{
    QTemporaryDir root;
    const QString outside = QDir(root.path()).filePath(QStringLiteral("outside.ini"));
    QFile target(outside);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("kept");
    target.close();
    const DocumentFolder folder(QDir(root.path()).filePath(QStringLiteral("feltrix")));
    // Nothing has been saved yet, so the folder is made by hand; the link needs it to exist.
    QVERIFY(QDir().mkpath(folder.path()));
    QVERIFY(QFile::link(outside, QDir(folder.path()).filePath(QStringLiteral("report.pdf"))));

    QString problem;
    QVERIFY(folder.save(QStringLiteral("report.pdf"), "replaced", &problem).isEmpty());
    QVERIFY(problem.contains(QStringLiteral("symbolic link")));
    // Read through its own path: had save() followed the link, this file would now hold
    // "replaced".
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("kept"));
}

void tst_DocumentFolder::createsTheFolderBelowTheCache()
{
    // Has to come before the folder is asked for, so that both paths compared below are in the
    // test location and the user's own cache is left alone.
    QStandardPaths::setTestModeEnabled(true);
    const DocumentFolder folder = DocumentFolder::inCache(QStringLiteral("newsflash"));
    QCOMPARE(folder.path(), QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                .filePath(QStringLiteral("newsflash")));
    // Clears what an earlier run may have left, so the save below has to create the folder itself.
    QDir(folder.path()).removeRecursively();
    QVERIFY(!folder.save(QStringLiteral("flash.html"), "<p>", nullptr).isEmpty());
    QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("flash.html"))));
    QDir(folder.path()).removeRecursively();
}

QTEST_GUILESS_MAIN(tst_DocumentFolder)
#include "tst_documentfolder.moc"
