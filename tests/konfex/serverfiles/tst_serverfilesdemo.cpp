// Copyright (c) Vistrel developers
// The server files against the demo server: the "Logfiles" dialog's fetches land in the output
// folder, a template directory is uploaded, and stations are imported from backups one at a
// time and a folder at a time.
#include "core/clock.h"
#include "konfexdemosession.h"
#include "konfexevents.h"

#include "shell/konfex.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace serverfilesdemo {

// Matches by prefix, so a caller can leave out a tail that varies, such as a generated file name.
// The texts are read again on each call, which lets QTRY_VERIFY poll it while replies are still
// coming in.
bool hasEvent(const Konfex &window, const QString &start)
{
    const QStringList texts = konfexEventTexts(window);
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&start](const QString &text) { return text.startsWith(start); });
}

/// Saves the dialog where scripts/konfex-screenshot asks, when it asks.
bool demoScreenshot(QWidget &widget)
{
    // With no file asked for, the widget isn't shown and the result is true, so a false result
    // means that a requested picture could not be exposed or saved.
    const QString file = KonfexDemoSession::screenshotFile();
    if (file.isEmpty())
        return true;
    widget.show();
    return QTest::qWaitForWindowExposed(&widget) && widget.grab().save(file);
}

// Replaces any earlier content. QFile does not create directories, so a caller with a path in a
// subfolder runs mkpath first.
void writeDemoFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace serverfilesdemo

using namespace serverfilesdemo;

// The slots share no members: each logs on with its own session and sets up its own files and
// prompter, so none relies on another having run.
class tst_ServerFilesDemo : public QObject
{
    Q_OBJECT
private slots:
    void fetchesLogFilesBackupsAndDumps();
    void uploadsATemplate();
    void importsStationsFromBackups();
};

void tst_ServerFilesDemo::fetchesLogFilesBackupsAndDumps()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    QVERIFY(QDir().mkpath(s("out")));
    const QString out = QDir::current().filePath(s("out"));
    ScriptedPrompter prompter;
    // The prompter is captured by reference because the path answer is added while the dialog is
    // already open, just before the click that asks for it.
    prompter.answerDialog([&prompter, out](QDialog &dialog) {
        // The output folder chosen in the dialog becomes the main window's.
        prompter.answerPath(out);
        dialog.findChild<QPushButton *>(s("pbOutputDir"))->click();
        dialog.findChild<QPushButton *>(s("pbRequestLogFile"))->click();
        dialog.findChild<QLineEdit *>(s("leFileToFetch"))->setText(s("tarnel.ini"));
        dialog.findChild<QPushButton *>(s("pbRequestGetFile"))->click();
        dialog.findChild<QLineEdit *>(s("leDataDumpFileName"))->setText(s("export1"));
        dialog.findChild<QCheckBox *>(s("cbUserList"))->setChecked(true);
        dialog.findChild<QPushButton *>(s("pbRequestDataDump"))->click();
        dialog.findChild<QPushButton *>(s("pbRequestBackup"))->click();
        dialog.findChild<QPushButton *>(s("pbTCPLogToFile"))->click();
        if (!demoScreenshot(dialog))
            qWarning("screenshot not saved");
        return int(QDialog::Accepted);
    });
    // Queued before requestLogFile(), since the question comes up while the lambda above is still
    // running, at its click on pbRequestBackup.
    prompter.answerDialog(QMessageBox::Yes); // the backup's question
    window.requestLogFile();
    // The folder is compared at once, without a retry, as it is set locally during the dialog;
    // only the fetched files depend on replies. The next check proves that it also reached the ini
    // file.
    QCOMPARE(window.tempDir(), out);
    QCOMPARE(IniFile(window.iniFile()).text(s("TempDir")), out);
    // Month and day are padded, so the name is "tcp_" plus eight digits. It follows the program's
    // Clock, not the system date directly.
    const QString logName = s("tcp_%1.log").arg(Clock::instance().now().date().toString(s("yyyyMMdd")));
    QTRY_VERIFY(hasEvent(window, s("Logfile received: ") + logName));
    QTRY_VERIFY(hasEvent(window, s("Databasefile received: tarnel.ini")));
    QTRY_VERIFY(hasEvent(window, s("Export created: export\\export1")));
    QTRY_VERIFY(hasEvent(window, s("Backup complete. Status: 0")));
    QVERIFY(hasEvent(window, s("Creating backup files")));
    QVERIFY(hasEvent(window, s("Backup File received: ")));
    // Listed only after the four waits above, when the transfers have been reported.
    const QStringList files = QDir(s("out")).entryList(QDir::Files);
    QCOMPARE(files.size(), 3);
    QVERIFY(files.contains(logName));
    QVERIFY(files.contains(s("tarnel.ini")));
    QVERIFY(std::any_of(files.cbegin(), files.cend(),
                        [](const QString &name) { return name.startsWith(s("configuration_")); }));
}

void tst_ServerFilesDemo::uploadsATemplate()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    QVERIFY(QDir().mkpath(s("Pump/sub")));
    writeDemoFile(s("Pump/a.csv"), "a;1");
    writeDemoFile(s("Pump/sub/b.csv"), "b;2");
    ScriptedPrompter prompter;
    prompter.answerPath(QDir::current().filePath(s("Pump")));
    session.window->uploadTemplate();
    QTRY_VERIFY(hasEvent(*session.window, s("Sent template")));
    // Exactly one event may mention the folder, although two files in two directories were
    // uploaded.
    QVERIFY(konfexEventTexts(*session.window).filter(s("Pump")).size() == 1);
    QVERIFY(!QFile::exists(s("Pump.zip")));
}

void tst_ServerFilesDemo::importsStationsFromBackups()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    // The space after \x04 ends the hex escape; without it the "de" of "demo" would be read as
    // further hex digits.
    writeDemoFile(s("st900.zip"), "PK\x03\x04 demo backup");
    QVERIFY(QDir().mkpath(s("backups")));
    writeDemoFile(s("backups/north.zip"), "PK\x03\x04 north");
    writeDemoFile(s("backups/south.zip"), "PK\x03\x04 south");
    ScriptedPrompter prompter;
    const QString single = QDir::current().filePath(s("st900.zip"));
    prompter.answerDialog([single](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leImport"))->setText(single);
        auto *into = dialog.findChild<QComboBox *>(s("cbImportInto"));
        // Looks the station up by its item data, not its label. An absent 900 would give index -1
        // and clear the selection.
        into->setCurrentIndex(into->findData(900));
        dialog.findChild<QPushButton *>(s("pbImport"))->click();
        return dialog.result();
    });
    window.importStation();
    QTRY_VERIFY(hasEvent(window, s("Configuration st900.zip imported into 900")));

    const QString folder = QDir::current().filePath(s("backups"));
    prompter.answerDialog([&prompter, folder](QDialog &dialog) {
        prompter.answerPath(folder);
        dialog.findChild<QPushButton *>(s("pbBrowse"))->click();
        if (!demoScreenshot(dialog))
            qWarning("screenshot not saved");
        dialog.findChild<QPushButton *>(s("pbImport"))->click();
        // The dialog closes itself once the import list is sent.
        (void)QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; });
        // If the wait runs out, the unaccepted result is passed on as it stands.
        return dialog.result();
    });
    window.importStations();
    QTRY_VERIFY(hasEvent(window, s("Ready importing files")));
    QVERIFY(hasEvent(window, s("File received: north.zip")));
    QVERIFY(hasEvent(window, s("File received: south.zip")));
    // Events of both imports pile up in the same window: one for st900.zip plus two for the folder
    // makes three.
    QVERIFY(konfexEventTexts(window).filter(s("imported into")).size() == 3);
}

// The class is declared in a .cpp file, so its meta-object code has to come from the .moc include
// below.
QTEST_MAIN(tst_ServerFilesDemo)
#include "tst_serverfilesdemo.moc"
