// Copyright (c) Vistrel developers
// The update offer of the display, end to end: the dialog asks the server for the update client
// through the main window's link and starts it only when its checksum is the configured one.
#include "shell/updateoffer.h"

#include "data/dbmemory.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "ui/updatedialog.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "workingfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using wire::FrameWriter;

// Runs offerDisplayUpdate() on a real main window whose client is connected to a fake server on
// the loopback address. The server answers request 270 with frame 271, which carries the file,
// while the scripted prompter presses the dialog's button and waits for a message. The two rows
// differ only in the configured checksum: the file is saved in both, but started in one. The ini
// file has to be written before the window is made, because the window already holds its settings
// once constructed.
class tst_UpdateOffer : public QObject
{
    Q_OBJECT
private slots:
    void fetchesTheClientAndStartsItOnlyWhenItMatches_data();
    void fetchesTheClientAndStartsItOnlyWhenItMatches();
};

void tst_UpdateOffer::fetchesTheClientAndStartsItOnlyWhenItMatches_data()
{
    QTest::addColumn<bool>("matches");
    QTest::newRow("configured checksum") << true;
    QTest::newRow("other checksum") << false;
}

void tst_UpdateOffer::fetchesTheClientAndStartsItOnlyWhenItMatches()
{
    QFETCH(bool, matches);
    WorkingFolder working;
    QVERIFY(working.isEntered());
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    const QByteArray client("MZ update client");
    // The server sends the same bytes in both rows. In the second row the checksum is that of the
    // text "other", so it cannot match them.
    const QByteArray checksum =
        QCryptographicHash::hash(matches ? client : QByteArray("other"), QCryptographicHash::Sha256)
            .toHex();

    QFile ini(working.filePath(QStringLiteral("vistrel.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // toHex() gives small letters and the ini file gets capitals, so the matching row also
    // requires that case plays no part in the comparison.
    ini.write("[Update]\nClientSHA256=" + checksum.toUpper() + "\n");
    ini.close();
    MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
    QCOMPARE(window.settings().updateClientSha256, QString::fromLatin1(checksum.toUpper()));
    window.dataStore().user().setId(12);
    fake::FakeServer server;
    QVERIFY(server.listen());
    // The reply repeats the reference read from the request's first field, followed by 0, the
    // server's path of the file and its bytes. The bytes are captured by reference, which holds
    // because client is declared before the server and so outlives it.
    server.respondTo(270, [&client](const fake::ReceivedRequest &request) {
        const qint16 ref = request.reader().readInt16();
        return QList<QByteArray>{FrameWriter::frame(
            271, ref, qint16(0), QStringLiteral("prog\\update\\autoupdateclient.exe"), client)};
    });
    QSignalSpy connected(&window.client(), &TcpClient::connectedToServer);
    window.client().connectToServer(QStringLiteral("127.0.0.1"), server.port());
    QVERIFY(connected.wait());

    bool answered = false;
    // Runs while the dialog is open. Waiting with qWaitFor() keeps the event loop going, without
    // which the reply could not arrive; if no message comes in time, answered stays false and the
    // check below fails.
    prompter.answerDialog([&](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("pbUpdateNow"))->click();
        answered = QTest::qWaitFor([&] { return !prompter.messages().isEmpty(); });
        return dialog.result();
    });
    const int result = offerDisplayUpdate(window);

    QVERIFY(answered);
    const fake::ReceivedRequest request = server.requests(270).value(0);
    wire::FrameReader fields = request.reader();
    // Skips the reference so that the next field read is the user number set above.
    fields.readInt16();
    QCOMPARE(fields.readUInt16(), quint16(12));
    // Saved below the cache location, never beside the ini file in the working folder.
    QVERIFY(QFile::exists(
        QDir(UpdateDialog::downloadFolder()).filePath(QStringLiteral("autoupdateclient.exe"))));
    // The server's path has folders and backslashes in it; only its last part is used as the file
    // name.
    QVERIFY(!QFile::exists(working.filePath(QStringLiteral("autoupdateclient.exe"))));
    QCOMPARE(launcher.starts().size(), matches ? 1 : 0);
    QCOMPARE(result, matches ? UpdateDialog::clientStartedResult : 0);
}

QTEST_MAIN(tst_UpdateOffer)
#include "tst_updateoffer.moc"
