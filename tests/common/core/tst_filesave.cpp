// Copyright (c) Vistrel developers
#include "core/filesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Checks filesave::write on real files in a temporary folder: that it replaces the whole content,
// that the access asked for decides who may read the result, and that a symbolic link as target is
// refused with both link and target left alone.
Q_DECLARE_METATYPE(filesave::Access)

class tst_FileSave : public QObject
{
    Q_OBJECT
private slots:
    void writesTheFileWhole_data();
    void writesTheFileWhole();
    void refusesATargetThatIsALink();
};

void tst_FileSave::writesTheFileWhole_data()
{
    QTest::addColumn<filesave::Access>("access");
    QTest::addColumn<bool>("othersRead");
    QTest::newRow("shared") << filesave::Access::Shared << true;
    QTest::newRow("owner only") << filesave::Access::OwnerOnly << false;
}

void tst_FileSave::writesTheFileWhole()
{
    QFETCH(filesave::Access, access);
    QFETCH(bool, othersRead);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stations.csv"));
    // An older file that anyone could read: a secret written over it must not inherit that.
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly));
    // Longer than the "new" written over it, so any remainder of the old content would show when
    // read back.
    older.write("an older and longer list");
    older.close();
    // Set explicitly, so the starting point does not depend on the umask of whoever runs the test.
    QVERIFY(older.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther));

    QString problem;
    QVERIFY2(filesave::write(path, "new", access, &problem), qPrintable(problem));

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    // Checked in both directions: shared stays readable for others, owner only takes that right
    // away.
    QCOMPARE(bool(written.permissions() & QFile::ReadOther), othersRead);
    QCOMPARE(bool(written.permissions() & QFile::ReadGroup), othersRead);
}

void tst_FileSave::refusesATargetThatIsALink()
{
    QTemporaryDir folder;
    const QString outside = folder.filePath(QStringLiteral("vistrel.ini"));
    QFile target(outside);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("kept");
    target.close();
    const QString link = folder.filePath(QStringLiteral("export.csv"));
    QVERIFY(QFile::link(outside, link));

    QString problem;
    QVERIFY(!filesave::write(link, "replaced", filesave::Access::Shared, &problem));
    // The message names the path that was asked for, not the file the link leads to.
    QVERIFY(problem.contains(QDir::toNativeSeparators(link)));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("kept"));
    // Intact target text alone proves too little: replacing the link by a regular file would leave
    // the target unchanged as well.
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(tst_FileSave)
#include "tst_filesave.moc"
