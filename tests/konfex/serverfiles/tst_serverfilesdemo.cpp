// Copyright (c) Vistrel developers
// The server files against the demo server: the "Logfiles" dialog's fetches land in the output
// folder, a template directory is uploaded, and stations are imported from backups one at a
// time and a folder at a time.
#include "core/clock.h"
#include "konfexdemosession.h"
#include "konfexevents.h"

#include "shell/konfex.h"

#include "scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace serverfilesdemo {

QString d(const char *value)
{
    return QString::fromUtf8(value);
}

bool hasEvent(const Konfex &window, const QString &start)
{
    const QStringList texts = konfexEventTexts(window);
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&start](const QString &text) { return text.startsWith(start); });
}

/// Saves the dialog where scripts/konfex-screenshot asks, when it asks.
bool demoScreenshot(QWidget &widget)
{
    const QString file = KonfexDemoSession::screenshotFile();
    if (file.isEmpty())
        return true;
    widget.show();
    return QTest::qWaitForWindowExposed(&widget) && widget.grab().save(file);
}

void writeDemoFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace serverfilesdemo

using namespace serverfilesdemo;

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
    QVERIFY(QDir().mkpath(d("out")));
    const QString out = QDir::current().filePath(d("out"));
    ScriptedPrompter prompter;
    prompter.answerDialog([&prompter, out](QDialog &dialog) {
        // The output folder chosen in the dialog becomes the main window's.
        prompter.answerPath(out);
        dialog.findChild<QPushButton *>(d("pbOutputDir"))->click();
        dialog.findChild<QPushButton *>(d("pbRequestLogFile"))->click();
        dialog.findChild<QLineEdit *>(d("leFileToFetch"))->setText(d("tarnel.ini"));
        dialog.findChild<QPushButton *>(d("pbRequestGetFile"))->click();
        dialog.findChild<QLineEdit *>(d("leDataDumpFileName"))->setText(d("export1"));
        dialog.findChild<QCheckBox *>(d("cbUserList"))->setChecked(true);
        dialog.findChild<QPushButton *>(d("pbRequestDataDump"))->click();
        dialog.findChild<QPushButton *>(d("pbRequestBackup"))->click();
        dialog.findChild<QPushButton *>(d("pbTCPLogToFile"))->click();
        if (!demoScreenshot(dialog))
            qWarning("screenshot not saved");
        return int(QDialog::Accepted);
    });
    prompter.answerDialog(QMessageBox::Yes); // the backup's question
    window.requestLogFile();
    QCOMPARE(window.tempDir(), out);
    QCOMPARE(IniFile(window.iniFile()).text(d("TempDir")), out);
    const QString logName = d("tcp_%1.log").arg(Clock::instance().now().date().toString(d("yyyyMMdd")));
    QTRY_VERIFY(hasEvent(window, d("Logfile received: ") + logName));
    QTRY_VERIFY(hasEvent(window, d("Databasefile received: tarnel.ini")));
    QTRY_VERIFY(hasEvent(window, d("Export created: export\\export1")));
    QTRY_VERIFY(hasEvent(window, d("Backup complete. Status: 0")));
    QVERIFY(hasEvent(window, d("Creating backup files")));
    QVERIFY(hasEvent(window, d("Backup File received: ")));
    const QStringList files = QDir(d("out")).entryList(QDir::Files);
    QCOMPARE(files.size(), 3);
    QVERIFY(files.contains(logName));
    QVERIFY(files.contains(d("tarnel.ini")));
    QVERIFY(std::any_of(files.cbegin(), files.cend(),
                        [](const QString &name) { return name.startsWith(d("configuration_")); }));
}

void tst_ServerFilesDemo::uploadsATemplate()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    QVERIFY(QDir().mkpath(d("Pump/sub")));
    writeDemoFile(d("Pump/a.csv"), "a;1");
    writeDemoFile(d("Pump/sub/b.csv"), "b;2");
    ScriptedPrompter prompter;
    prompter.answerPath(QDir::current().filePath(d("Pump")));
    session.window->uploadTemplate();
    QTRY_VERIFY(hasEvent(*session.window, d("Sent template")));
    QVERIFY(konfexEventTexts(*session.window).filter(d("Pump")).size() == 1);
    QVERIFY(!QFile::exists(d("Pump.zip")));
}

void tst_ServerFilesDemo::importsStationsFromBackups()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    writeDemoFile(d("st900.zip"), "PK\x03\x04 demo backup");
    QVERIFY(QDir().mkpath(d("backups")));
    writeDemoFile(d("backups/north.zip"), "PK\x03\x04 north");
    writeDemoFile(d("backups/south.zip"), "PK\x03\x04 south");
    ScriptedPrompter prompter;
    const QString single = QDir::current().filePath(d("st900.zip"));
    prompter.answerDialog([single](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(d("leImport"))->setText(single);
        auto *into = dialog.findChild<QComboBox *>(d("cbImportInto"));
        into->setCurrentIndex(into->findData(900));
        dialog.findChild<QPushButton *>(d("pbImport"))->click();
        return dialog.result();
    });
    window.importStation();
    QTRY_VERIFY(hasEvent(window, d("Configuration st900.zip imported into 900")));

    const QString folder = QDir::current().filePath(d("backups"));
    prompter.answerDialog([&prompter, folder](QDialog &dialog) {
        prompter.answerPath(folder);
        dialog.findChild<QPushButton *>(d("pbBrowse"))->click();
        if (!demoScreenshot(dialog))
            qWarning("screenshot not saved");
        dialog.findChild<QPushButton *>(d("pbImport"))->click();
        // The dialog closes itself once the import list is sent.
        (void)QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; });
        return dialog.result();
    });
    window.importStations();
    QTRY_VERIFY(hasEvent(window, d("Ready importing files")));
    QVERIFY(hasEvent(window, d("File received: north.zip")));
    QVERIFY(hasEvent(window, d("File received: south.zip")));
    QVERIFY(konfexEventTexts(window).filter(d("imported into")).size() == 3);
}

QTEST_MAIN(tst_ServerFilesDemo)
#include "tst_serverfilesdemo.moc"
