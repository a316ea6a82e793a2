// Copyright (c) Vistrel developers
#include "shell/newsflashwidget.h"

#include "answerslots.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "fakewebview.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "workingfolder.h"

#include <QSignalSpy>
#include <QTest>

using wire::FrameWriter;

namespace {
// The data-driven test and the push test both send this body, so a stored file can be compared
// with it byte for byte.
const QByteArray page("<html><body>Storing gemaal De Hoek verholpen</body></html>");
// Sent as the compression field of message 360 and also handed to fake::packed(), so that the
// header and the body of the answer agree.
constexpr qint16 compressedFlag = -1;
} // namespace

class tst_NewsFlashWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void asksForTheNewsFlashAndShowsTheAnswer_data();
    void asksForTheNewsFlashAndShowsTheAnswer();
    void waitsForeverWithoutALink();
    void opensAFlashThatTheServerPushes();
    void offersTheAnswerSlot();

private:
    // Hides QObject::connect inside this class, so a signal connection made here would need the
    // qualified name.
    void connect(TcpClient &client);
    QString folder() const;

    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<FakeWebViewFactory> m_views;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void tst_NewsFlashWidget::initTestCase()
{
    // Moves the standard locations to test folders. Without it init() and cleanup() would delete
    // the folder from the real cache of whoever runs the test.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_NewsFlashWidget::init()
{
    // Removed before the test as well as after it, because an aborted run skips cleanup() and a
    // leftover file would break the comparison of the folder's full file list.
    QDir(folder()).removeRecursively();
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    m_views = std::make_unique<FakeWebViewFactory>();
    m_prompter = std::make_unique<ScriptedPrompter>();
}

void tst_NewsFlashWidget::cleanup()
{
    m_prompter.reset();
    m_views.reset();
    m_server.reset();
    QDir(folder()).removeRecursively();
}

QString tst_NewsFlashWidget::folder() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QLatin1String(NewsFlashWidget::folderName));
}

void tst_NewsFlashWidget::connect(TcpClient &client)
{
    // The spy has to exist before connectToServer() is called, or an early signal would be missed.
    QSignalSpy connected(&client, &TcpClient::connectedToServer);
    client.connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    // The client can report its connection before the server has accepted it, so the server's own
    // count is awaited too.
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

void tst_NewsFlashWidget::asksForTheNewsFlashAndShowsTheAnswer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("shown");

    QTest::newRow("page") << "flash.html" << qint16(0) << "flash.html" << true;
    QTest::newRow("upper-case ending, packed")
        << "FLASH.HTML" << compressedFlag << "FLASH.HTML" << true;
    // The dialog keeps the name as sent, but the file is stored under the last part:
    // "news\2024\flash.html" is saved as "flash.html".
    QTest::newRow("server folders dropped")
        << "news\\2024\\flash.html" << qint16(0) << "flash.html" << true;
    // A file with another ending is still received and stored; it is just not loaded into the
    // view.
    QTest::newRow("not a page") << "flash.txt" << qint16(0) << "flash.txt" << false;
}

void tst_NewsFlashWidget::asksForTheNewsFlashAndShowsTheAnswer()
{
    QFETCH(QString, name);
    QFETCH(qint16, compression);
    QFETCH(QString, saved);
    QFETCH(bool, shown);
    QWidget mainWindow;
    DBMemory dataStore;
    TcpClient client(&dataStore, &mainWindow);
    connect(client);
    // Registered before the dialog exists, since constructing the dialog is what triggers request
    // 359. The answer repeats the reference read from the request, which is how it finds its way
    // back to this dialog.
    m_server->expect(359, [&](const fake::ReceivedRequest &request) {
        wire::FrameReader fields = request.reader();
        const qint16 ref = fields.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(360, ref, name, compression, fake::packed(page, compression))};
    });

    NewsFlashWidget dialog(&client, &dataStore, &mainWindow);
    FakeWebView *view = m_views->last();
    // Checked before control returns to the event loop, so the answer cannot have replaced the
    // waiting text yet.
    QVERIFY(view->html().contains(QStringLiteral("Waiting")));
    // The name doubles as the sign that the answer has been handled; the checks below do not wait
    // any more.
    QTRY_COMPARE(dialog.fileName(), name);

    const QString path = QDir(folder()).filePath(saved);
    QCOMPARE(view->loads(), shown ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    QVERIFY(!view->options().javaScript);
    QCOMPARE(dataStore.file(saved), page);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(m_server->requests(359).at(0).frame, FrameWriter::frame(359, dialog.widgetRef()));
}

void tst_NewsFlashWidget::waitsForeverWithoutALink()
{
    DBMemory dataStore;
    NewsFlashWidget dialog(nullptr, &dataStore, nullptr);
    // Without a client the reference stays 0, the same value that the pushed frame in the next
    // test carries.
    QCOMPARE(dialog.widgetRef(), qint16(0));
    QVERIFY(m_views->last()->html().contains(QStringLiteral("Waiting")));
    QVERIFY(m_views->last()->loads().isEmpty());
}

void tst_NewsFlashWidget::opensAFlashThatTheServerPushes()
{
    WorkingFolder working;
    QVERIFY(working.isEntered());
    MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
    connect(window.client());

    QList<QUrl> loads;
    QString title;
    // Set up before the push, because the dialog opens while events are handled. The title and
    // loads are copied out here since the dialog and its view no longer exist when the checks run.
    m_prompter->answerDialog([&loads, &title](QDialog &dialog) {
        title = dialog.windowTitle();
        if (auto *view = dialog.findChild<FakeWebView *>())
            loads = view->loads();
        return int(QDialog::Accepted);
    });
    m_server->push(
        {FrameWriter::frame(360, qint16(0), QStringLiteral("pushed.html"), qint16(0), page)});

    const QString path = QDir(folder()).filePath(QStringLiteral("pushed.html"));
    // The list stays empty until the dialog has been answered, so this also waits for the dialog
    // to appear.
    QTRY_COMPARE(loads, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(title, QStringLiteral("Newsflash"));
    QCOMPARE(m_views->last(), nullptr); // the dialog is gone once it was closed
    QVERIFY(window.dataStore().hasFile(QStringLiteral("pushed.html")));
}

void tst_NewsFlashWidget::offersTheAnswerSlot()
{
    QCOMPARE(missingAnswerSlots(NewsFlashWidget::staticMetaObject, {360}), QStringList());
}

QTEST_MAIN(tst_NewsFlashWidget)
#include "tst_newsflashwidget.moc"
