// Copyright (c) Vistrel developers
#include "ui/updatedialog.h"

#include "answerslots.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// The server link as the dialog sees it: a registration and the request slot.
class ClientDouble : public QObject
{
    Q_OBJECT
public:
    static constexpr qint16 reference = 77;

    qint16 registerWidget(QObject *widget)
    {
        // Each registration gets the same number; the pointer is kept only to be compared while
        // the dialog lives.
        registered = widget;
        return reference;
    }
    // A list and not a flag, so that a second unregistering would show.
    void unregisterWidget(qint16 widgetRef) { unregistered << widgetRef; }

    QObject *registered = nullptr;
    QList<qint16> unregistered;
    QStringList requests;

public slots:
    void requestDatabaseFile(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                             const QString &fileToFetch)
    {
        // The file name goes in last, so a percent sign in it cannot be taken for a place marker.
        // User 42 at level 6 gives "77 42 6 " and then the path.
        requests << QStringLiteral("%1 %2 %3 %4")
                        .arg(widgetRef)
                        .arg(iUserId)
                        .arg(iCompressie)
                        .arg(fileToFetch);
    }
};

/// A main window that offers its compression setting as the real one does.
class MainWindowWithCompression : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint16 Compressie MEMBER m_level)
public:
    // Differs from the -1 that is asked without a parent, so a request shows where its level came
    // from.
    qint16 m_level = 6;
};

const QByteArray clientBytes("MZ update client build 7.2.2");

// Gives lower-case hexadecimal digits.
QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

} // namespace

// QTest runs init and cleanup around each test and each data row, so folders, prompter and
// launcher are fresh every time. The dialogs are not handed the prompter or the launcher, so both
// must exist before a dialog acts. m_client is the exception: it lives as long as the test object
// and keeps what it recorded.
class tst_UpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void asksForTheUpdateClientWithTheUsersNumber();
    void startsAClientWhoseChecksumMatches_data();
    void startsAClientWhoseChecksumMatches();
    void savesButDoesNotStartAnUncheckedClient_data();
    void savesButDoesNotStartAnUncheckedClient();
    void refusesUnusableAnswers_data();
    void refusesUnusableAnswers();
    void tellsWhenTheClientDoesNotStart();
    void takesOnlyTheClientItAskedFor_data();
    void takesOnlyTheClientItAskedFor();
    void offersTheAnswerSlot();

private:
    // Where the tests expect the client to be saved, whatever folder the answer's file name
    // carries.
    static QString clientPath()
    {
        return QDir(UpdateDialog::downloadFolder()).filePath(QStringLiteral("autoupdateclient.exe"));
    }
    /// A dialog whose "Update now" was pressed, so that one answer is awaited.
    std::unique_ptr<UpdateDialog> askingDialog(UpdateDialog::Program program,
                                               const QString &expectedSha256)
    {
        // No parent is given, so these dialogs ask with the default compression. An empty
        // expectedSha256 stands for no configured checksum.
        auto dialog = std::make_unique<UpdateDialog>(
            program, UpdateDialog::ServerLink::of(&m_client), 1, expectedSha256);
        dialog->UpdateNow();
        return dialog;
    }
    /// The lines that the answer added after the two of "Update now".
    static QStringList answerLines(const UpdateDialog &dialog)
    {
        // UpdateNow writes two lines itself; a test that presses more than once cannot use this.
        return dialog.progressLines().mid(2);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    // The working folder belongs to the whole process, so cleanup has to put it back.
    QString m_previousFolder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<RecordingLauncher> m_launcher;
    ClientDouble m_client;
};

void tst_UpdateDialog::init()
{
    // Must come before the download folder is asked for: test mode redirects the standard
    // locations, and the next line deletes a folder with all it holds.
    QStandardPaths::setTestModeEnabled(true);
    QDir(UpdateDialog::downloadFolder()).removeRecursively();
    m_folder = std::make_unique<QTemporaryDir>();
    m_previousFolder = QDir::currentPath();
    // An empty working folder of its own lets a test prove that nothing was written there, and
    // gives the /D= argument a known value.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_launcher = std::make_unique<RecordingLauncher>();
}

void tst_UpdateDialog::cleanup()
{
    // Leave the temporary folder before m_folder is reset: its destructor deletes it, and some
    // systems refuse to delete a current folder.
    QDir::setCurrent(m_previousFolder);
    QDir(UpdateDialog::downloadFolder()).removeRecursively();
    m_launcher.reset();
    m_prompter.reset();
    m_folder.reset();
}

void tst_UpdateDialog::asksForTheUpdateClientWithTheUsersNumber()
{
    MainWindowWithCompression mainWindow;
    // Dialogs of other tests share m_client; only the number given back by the dialog below may be
    // in the list at the end of its block.
    m_client.unregistered.clear();
    {
        UpdateDialog dialog(UpdateDialog::Program::Vistrel, UpdateDialog::ServerLink::of(&m_client),
                            42, QString(), &mainWindow);
        QCOMPARE(m_client.registered, &dialog);
        QCOMPARE(dialog.widgetRef(), ClientDouble::reference);
        auto *progress = dialog.findChild<QGroupBox *>(QStringLiteral("gbProgress"));
        // The dialog is never shown, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the box would appear along with it.
        QVERIFY(!progress->isVisibleTo(&dialog));

        // Goes through the real button, to cover its connection as well; the other tests call
        // UpdateNow directly.
        dialog.findChild<QPushButton *>(QStringLiteral("pbUpdateNow"))->click();
        QVERIFY(progress->isVisibleTo(&dialog));
        QCOMPARE(dialog.progressValue(), 10);
        QCOMPARE(dialog.progressLines(),
                 QStringList({QStringLiteral("Downloading update."),
                              QStringLiteral("This may take several minutes. Please wait ...")}));
        // QTRY_COMPARE keeps the event loop running, so the request may arrive queued. The list
        // must hold this one request only: init does not empty it, and the test relies on running
        // first.
        QTRY_COMPARE(m_client.requests,
                     QStringList{QStringLiteral("77 42 6 prog\\update\\autoupdateclient.exe")});
    }
    // The block has ended, so the dialog's destructor must have given back its number, once.
    QCOMPARE(m_client.unregistered, QList<qint16>{ClientDouble::reference});

    // Without a link nothing is sent; without a parent the default compression is asked.
    UpdateDialog unlinked(UpdateDialog::Program::Vistrel, {}, 42, QString());
    // The user still sees both progress lines although there is no server to ask.
    unlinked.UpdateNow();
    QCOMPARE(unlinked.progressLines().size(), 2);
    UpdateDialog orphan(UpdateDialog::Program::Vistrel, UpdateDialog::ServerLink::of(&m_client), 3,
                        QString());
    orphan.UpdateNow();
    // A count of two also proves that the unlinked dialog sent nothing: the first request is from
    // the block above, the second from this dialog.
    QTRY_COMPARE(m_client.requests.size(), 2);
    QCOMPARE(m_client.requests.at(1), QStringLiteral("77 3 -1 prog\\update\\autoupdateclient.exe"));
}

void tst_UpdateDialog::startsAClientWhoseChecksumMatches_data()
{
    QTest::addColumn<UpdateDialog::Program>("program");
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QStringList>("leadingArguments");
    QTest::addColumn<QString>("shutdownMessage");

    const QString vistrel = QStringLiteral("About to install update. Press Ok to shutdown Vistrel");
    QTest::newRow("plain") << UpdateDialog::Program::Vistrel << qint16(0) << QStringList()
                           << vistrel;
    // The answer's compression value tells the dialog whether to unpack: with 0 the bytes go out
    // as they are, with 9 they pass through qCompress first.
    QTest::newRow("packed") << UpdateDialog::Program::Vistrel << qint16(9) << QStringList()
                            << vistrel;
    // The configuration program differs in two ways: an extra argument in front of /D= and its own
    // name in the message.
    QTest::newRow("configuration program")
        << UpdateDialog::Program::Konfex << qint16(0) << QStringList{QStringLiteral("/Konfex=1")}
        << QStringLiteral("About to install update. Press Ok to shutdown Konfex");
}

void tst_UpdateDialog::startsAClientWhoseChecksumMatches()
{
    QFETCH(UpdateDialog::Program, program);
    QFETCH(qint16, compression);
    QFETCH(QStringList, leadingArguments);
    QFETCH(QString, shutdownMessage);
    QVERIFY(QDir().mkpath(UpdateDialog::downloadFolder()));
    QFile older(clientPath());
    QVERIFY(older.open(QIODevice::WriteOnly));
    // With 51 bytes against 28 for the new client, a write that did not truncate would leave a
    // tail, and the comparison below would fail.
    older.write("an older, longer client that must be replaced whole");
    older.close();

    // The digest is made in lower case and handed over in upper case, so the dialog must compare
    // without regard to case.
    const auto dialog = askingDialog(program, sha256(clientBytes).toUpper());
    const QByteArray payload = compression ? qCompress(clientBytes, compression) : clientBytes;
    // The name carries the server's folder; only its last part may decide where the file goes.
    dialog->responseDatabaseFile(compression, QStringLiteral("prog\\update\\autoupdateclient.exe"),
                                 payload);

    QFile written(clientPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), clientBytes);
    // Nothing lands in the working folder, where the program's ini file lives.
    QVERIFY(QDir(m_folder->path()).isEmpty());
    // UpdateNow left the bar at 10; a complete answer brings it to 95.
    QCOMPARE(dialog->progressValue(), 95);
    QCOMPARE(answerLines(*dialog), QStringList({QStringLiteral("Update received"),
                                                QStringLiteral("Ready to execute update ...")}));
    QCOMPARE(m_prompter->messages(), QStringList{shutdownMessage});
    QCOMPARE(m_launcher->starts().size(), 1);
    const RecordingLauncher::Start start = m_launcher->starts().at(0);
    QCOMPARE(start.program, clientPath());
    // The + binds tighter than the <<, so "/D=" and the folder form one argument, placed after the
    // leading ones. The "plain" row expects just that one.
    QCOMPARE(start.arguments, leadingArguments << QStringLiteral("/D=") +
                                                      QDir::toNativeSeparators(m_folder->path()));
    QCOMPARE(start.workingDirectory, m_folder->path());
    // The program is told to quit only after a successful start; tellsWhenTheClientDoesNotStart
    // covers the opposite.
    QCOMPARE(m_launcher->quitCount(), 1);
    QCOMPARE(dialog->result(), UpdateDialog::clientStartedResult);
}

void tst_UpdateDialog::savesButDoesNotStartAnUncheckedClient_data()
{
    QTest::addColumn<QString>("expected");
    // Without a checksum there is nothing to compare with, which must count as a failed check and
    // not as a passed one.
    QTest::newRow("no checksum configured") << QString();
    // A well-formed digest of other bytes, so the comparison itself has to fail.
    QTest::newRow("other checksum") << sha256("another client");
}

void tst_UpdateDialog::savesButDoesNotStartAnUncheckedClient()
{
    QFETCH(QString, expected);
    const auto dialog = askingDialog(UpdateDialog::Program::Vistrel, expected);
    dialog->responseDatabaseFile(0, QStringLiteral("autoupdateclient.exe"), clientBytes);

    // The file is kept, so that the user can still find it; the single message must name its path.
    QVERIFY(QFile::exists(clientPath()));
    QVERIFY(m_launcher->starts().isEmpty());
    QCOMPARE(m_launcher->quitCount(), 0);
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().at(0).contains(QDir::toNativeSeparators(clientPath())));
    // The same words must end up in the progress lines as in the message.
    QCOMPARE(dialog->progressLines().constLast(), m_prompter->messages().at(0));
}

void tst_UpdateDialog::refusesUnusableAnswers_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("line");

    const QString noName = QStringLiteral("Update failed. No valid updatefilename");
    QTest::newRow("no name") << QString() << qint16(0) << clientBytes << noName;
    // The last part of this name is "..", which is a folder and not a file.
    QTest::newRow("parent folder")
        << QStringLiteral("prog\\..") << qint16(0) << clientBytes << noName;
    // Nothing follows the last slash, so no file name is left.
    QTest::newRow("folder only") << QStringLiteral("prog/update/") << qint16(0) << clientBytes
                                 << noName;
    QTest::newRow("no data") << QStringLiteral("autoupdateclient.exe") << qint16(0) << QByteArray()
                             << QStringLiteral("Update failed. No update data received");
    // qCompress puts the unpacked size in front, in four bytes with the highest first: here
    // 0x1000, or 4096. The "xx" after it is no zlib stream. The length 6 is given because the text
    // starts with zero bytes, where a plain C string would end.
    QTest::newRow("damaged packing") << QStringLiteral("autoupdateclient.exe") << qint16(-1)
                                     << QByteArray("\x00\x00\x10\x00xx", 6)
                                     << QStringLiteral("Update failed. The update data is damaged");
}

void tst_UpdateDialog::refusesUnusableAnswers()
{
    QFETCH(QString, fileName);
    QFETCH(qint16, compression);
    QFETCH(QByteArray, payload);
    QFETCH(QString, line);
    // The checksum fits clientBytes, so in the rows with a bad name only the name can be the
    // reason for refusal.
    const auto dialog = askingDialog(UpdateDialog::Program::Vistrel, sha256(clientBytes));
    dialog->responseDatabaseFile(compression, fileName, payload);

    // Exactly one line: an answer that is refused must not report "Update received" first.
    QCOMPARE(answerLines(*dialog), QStringList{line});
    QVERIFY(QDir(m_folder->path()).isEmpty());
    QVERIFY(!QFile::exists(clientPath()));
    QVERIFY(m_launcher->starts().isEmpty());
}

void tst_UpdateDialog::tellsWhenTheClientDoesNotStart()
{
    // The launcher still records the attempt, so the test can tell a failed start from one never
    // tried.
    m_launcher->setSucceeds(false);
    const auto dialog = askingDialog(UpdateDialog::Program::Vistrel, sha256(clientBytes));
    dialog->responseDatabaseFile(0, QStringLiteral("autoupdateclient.exe"), clientBytes);

    QCOMPARE(m_launcher->starts().size(), 1);
    // After a failed start the program must keep running.
    QCOMPARE(m_launcher->quitCount(), 0);
    QCOMPARE(m_prompter->messages().constLast(),
             QStringLiteral("Can't execute: ") + QDir::toNativeSeparators(clientPath()));
}

void tst_UpdateDialog::takesOnlyTheClientItAskedFor_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("written");

    const QString client = QStringLiteral("prog\\update\\autoupdateclient.exe");
    // No press, so no answer is awaited and even the right name is ignored.
    QTest::newRow("not asked for") << 0 << QStringList{client} << 0;
    // The first answer uses up the press, so the second is dropped.
    QTest::newRow("one answer per press") << 1 << QStringList{client, client} << 1;
    QTest::newRow("each press answered") << 2 << QStringList{client, client} << 2;
    QTest::newRow("the ini file in use") << 1 << QStringList{QStringLiteral("vistrel.ini")} << 0;
    QTest::newRow("a dot file") << 1 << QStringList{QStringLiteral("..\\.bashrc")} << 0;
    // The client's name is only a folder here; the last part is "run.sh", which was not asked for.
    QTest::newRow("client name as a folder")
        << 1 << QStringList{QStringLiteral("autoupdateclient.exe\\run.sh")} << 0;
}

void tst_UpdateDialog::takesOnlyTheClientItAskedFor()
{
    QFETCH(int, presses);
    QFETCH(QStringList, names);
    QFETCH(int, written);
    // No checksum is given, so even an accepted client is only saved and never started.
    UpdateDialog dialog(UpdateDialog::Program::Vistrel, UpdateDialog::ServerLink::of(&m_client), 1,
                        QString());
    // All presses come before the first answer, so the dialog has to count them: two presses allow
    // two answers.
    for (int press = 0; press < presses; ++press)
        dialog.UpdateNow();
    for (const QString &name : names)
        dialog.responseDatabaseFile(0, name, clientBytes);

    QVERIFY(QDir(m_folder->path()).isEmpty());
    const QStringList saved = dialog.progressLines().filter(QStringLiteral("Update received"));
    QCOMPARE(saved.size(), written);
    QCOMPARE(QFile::exists(clientPath()), written > 0);
    const QStringList inFolder = QDir(UpdateDialog::downloadFolder()).entryList(QDir::Files);
    // Two accepted answers still leave one file, since the second replaces the first. Listing the
    // folder also catches a file saved under another name.
    QCOMPARE(inFolder, written > 0 ? QStringList{QStringLiteral("autoupdateclient.exe")}
                                   : QStringList());
    QVERIFY(m_launcher->starts().isEmpty());
}

void tst_UpdateDialog::offersTheAnswerSlot()
{
    QCOMPARE(missingAnswerSlots(UpdateDialog::staticMetaObject, {271}), QStringList());
}

QTEST_MAIN(tst_UpdateDialog)
#include "tst_updatedialog.moc"
