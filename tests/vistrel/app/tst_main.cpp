// Copyright (c) Vistrel developers
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

/// Starts the real program, as a user would, in an empty working folder.
class tst_Main : public QObject
{
    Q_OBJECT
private slots:
    void startsShowsItsWindowAndEndsCleanly_data();
    void startsShowsItsWindowAndEndsCleanly();
};

void tst_Main::startsShowsItsWindowAndEndsCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << QStringList();
    QTest::newRow("design mode with its own ini file")
        << QStringList{QStringLiteral("-design"), QStringLiteral("-f:site.ini")};
}

void tst_Main::startsShowsItsWindowAndEndsCleanly()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QProcess program;
    program.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("shell.start.debug=true"));
    program.setProcessEnvironment(environment);
    QByteArray log;
    connect(&program, &QProcess::readyReadStandardError, this,
            [&] { log += program.readAllStandardError(); });

    program.start(QStringLiteral(VISTREL_EXECUTABLE), arguments);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // The window is built and stands behind the log-on dialog, which waits for the operator.
    QTRY_VERIFY2_WITH_TIMEOUT(log.contains("main window built"), log.constData(), 20000);

    // As at log-out or shutdown: the program closes the dialog and its windows and ends by
    // itself.
    program.terminate();
    QVERIFY(program.waitForFinished());
    log += program.readAllStandardError();

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(log.contains("main window closed"), log.constData());
    // Nothing is written at the end: the ini file is written only on request.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(tst_Main)
#include "tst_main.moc"
