// Copyright (c) Vistrel developers
#include "shell/lumadatawidget.h"

#include "answerslots.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "fakewebview.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "wire/framewriter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QToolBox>
#include <QSignalSpy>
#include <QTest>

using wire::FrameWriter;

namespace {
// The station number also shows up in the page name BG007.html, padded to three digits.
constexpr int station = 7;
// Marks a frame whose payload is packed; frames with 0 in that place carry plain bytes.
constexpr qint16 compressed = -1;
/// The request that marks, once it arrives, that every request sent before it has arrived.
constexpr quint16 statusRequest = 112;
} // namespace

// Connects a real TcpClient to a fake server on this machine and lets LumaDataWidget exchange
// frames with it. Requests are read back from the server, answers are pushed from it, and the
// results are checked in the tool box, the web view, the data store and the cache folder. Sending
// is asynchronous, so tests poll for what should happen. To show that something did not happen,
// they wait for a later frame or for the marker of sync.
class tst_LumaDataWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void asksForTheStationPageAndItsDocumentList();
    void showsAPageItAlreadyHolds();
    void buildsAPageOfButtonsPerRecord_data();
    void buildsAPageOfButtonsPerRecord();
    void asksForTheDocumentOfAButtonOnce();
    void showsTheStationPageAndForgetsItOnClosing();
    void writesOnlyTheDocumentsAskedFor();
    void savesDocumentsInsideItsFolderAndOffersThem_data();
    void savesDocumentsInsideItsFolderAndOffersThem();
    void offersTheAnswerSlots();

private:
    std::unique_ptr<LumaDataWidget> openWindow(int stationNumber = station);
    /// Waits until the server has every request sent so far.
    void sync();
    /// The requests the server has, besides the markers of `sync`.
    int requestCount() const;
    /// The pages of the tool box as "title:caption,caption".
    static QStringList pages(const LumaDataWidget &window);
    QString folder() const;

    // Parent of the client and the server, which are plain pointers for that reason: deleting this
    // widget deletes both.
    QWidget *m_mainWindow = nullptr;
    std::unique_ptr<DBMemory> m_dataStore;
    TcpClient *m_client = nullptr;
    fake::FakeServer *m_server = nullptr;
    std::unique_ptr<FakeWebViewFactory> m_views;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<RecordingLauncher> m_launcher;
};

void tst_LumaDataWidget::initTestCase()
{
    // Test mode moves the standard paths to a separate place. The cache folder is deleted before
    // and after each test, and this keeps the user's real cache out of it.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_LumaDataWidget::init()
{
    // A run that was broken off may have left files here, and they would upset the folder
    // listings.
    QDir(folder()).removeRecursively();
    m_dataStore = std::make_unique<DBMemory>();
    m_mainWindow = new QWidget;
    m_client = new TcpClient(m_dataStore.get(), m_mainWindow);
    m_server = new fake::FakeServer(m_mainWindow);
    QVERIFY(m_server->listen());
    // The spy has to exist before the connection is started, or it could miss the signal.
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    // The client may report the connection before the server has taken it from its queue, so both
    // ends are awaited.
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_views = std::make_unique<FakeWebViewFactory>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_launcher = std::make_unique<RecordingLauncher>();
}

void tst_LumaDataWidget::cleanup()
{
    m_launcher.reset();
    m_prompter.reset();
    // Takes the client and the server with it. This must come before the data store is released,
    // because the client was given a pointer to it.
    delete m_mainWindow;
    m_views.reset();
    m_dataStore.reset();
    QDir(folder()).removeRecursively();
}

QString tst_LumaDataWidget::folder() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QLatin1String(LumaDataWidget::folderName));
}

void tst_LumaDataWidget::sync()
{
    // The count is taken before the marker is sent; the wait below is for exactly one more, for
    // example from 2 to 3.
    const int markers = m_server->requests(statusRequest).size();
    TcpClient *client = m_client;
    // The marker goes through the event loop, behind calls that were queued earlier, and then over
    // the same connection. TCP keeps the order, so requests sent before it have arrived when it
    // does.
    QMetaObject::invokeMethod(
        client, [client] { client->RequestStatusInfo(0); }, Qt::QueuedConnection);
    QTRY_COMPARE(m_server->requests(statusRequest).size(), markers + 1);
}

int tst_LumaDataWidget::requestCount() const
{
    return m_server->requests().size() - m_server->requests(statusRequest).size();
}

std::unique_ptr<LumaDataWidget> tst_LumaDataWidget::openWindow(int stationNumber)
{
    // The caller owns the window and must drop it before cleanup deletes the client and the main
    // window; a local variable in the test does so.
    return std::make_unique<LumaDataWidget>(m_client, m_dataStore.get(), stationNumber,
                                            m_mainWindow, 0);
}

QStringList tst_LumaDataWidget::pages(const LumaDataWidget &window)
{
    const auto *box = window.findChild<QToolBox *>(QStringLiteral("m_Lumadata"));
    QStringList result;
    // A page without buttons still appears, as its title with nothing after the colon, for example
    // "Manual:".
    for (int i = 0; i < box->count(); ++i) {
        QStringList captions;
        const auto buttons = box->widget(i)->findChildren<QPushButton *>();
        for (const QPushButton *button : buttons)
            captions << button->text();
        result << box->itemText(i) + QLatin1Char(':') + captions.join(QLatin1Char(','));
    }
    return result;
}

void tst_LumaDataWidget::asksForTheStationPageAndItsDocumentList()
{
    const auto window = openWindow();
    QVERIFY(window->widgetRef() > 0);
    // Opening the window sends two requests: 141 for the station page and 153 for the list of
    // documents.
    QTRY_COMPARE(m_server->requests().size(), 2);
    const qint16 ref = window->widgetRef();
    QCOMPARE(m_server->requests().at(0).frame,
             FrameWriter::frame(141, ref, qint16(-1), quint16(station)));
    QCOMPARE(m_server->requests().at(1).frame,
             FrameWriter::frame(153, ref, compressed, quint16(station)));
    // The window is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the tool box itself is hidden.
    QVERIFY(!window->findChild<QToolBox *>()->isVisibleTo(window.get()));
    QVERIFY(pages(*window).isEmpty());

    // Station 0 has nothing to ask for. The marker gives stray requests time to arrive, and the
    // count must still be the 2 of the first window.
    const auto noStation = openWindow(0);
    sync();
    QCOMPARE(requestCount(), 2);
}

void tst_LumaDataWidget::showsAPageItAlreadyHolds()
{
    // The page is put in the data store before the window opens, so the window asks for the list
    // alone and loads the page from a file it writes in its folder.
    m_dataStore->addFile(QStringLiteral("BG007.html"), "<p>station 7</p>");
    const auto window = openWindow();

    QTRY_COMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().at(0).number, quint16(153));
    const QString page = QDir(folder()).filePath(QStringLiteral("BG007.html"));
    QCOMPARE(m_views->last()->loads(), QList<QUrl>{QUrl::fromLocalFile(page)});

    // The page was not asked for, so a page the server sends all the same is dropped.
    m_server->push({FrameWriter::frame(131, window->widgetRef(), qint16(0),
                                       QStringLiteral("BG007.html"), QByteArray("pushed")),
                    FrameWriter::frame(154, window->widgetRef(), qint16(0), QByteArray("A|B|C"))});
    QTRY_COMPARE(pages(*window).size(), 1);
    QCOMPARE(m_dataStore->file(QStringLiteral("BG007.html")), QByteArray("<p>station 7</p>"));
    QCOMPARE(m_views->last()->loads().size(), 1);
}

void tst_LumaDataWidget::buildsAPageOfButtonsPerRecord_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("pages");

    // A semicolon ends a record and a bar separates its fields: first the group title, then pairs
    // of caption and document id. The first record here gives Pumps with the buttons Manual and
    // Drawing for D1 and D2.
    QTest::newRow("two groups") << QByteArray("Pumps|Manual|D1|Drawing|D2;Reports|Week|D3")
                                << QStringList({QStringLiteral("Pumps:Manual,Drawing"),
                                                QStringLiteral("Reports:Week")});
    // The first field is taken as the title, and D1 is left as a caption without an id, which
    // gives no button.
    QTest::newRow("caption without id")
        << QByteArray("Manual|D1") << QStringList{QStringLiteral("Manual:")};
    // Without a bar the text is not used as a title, and the page gets the name Algemeen.
    QTest::newRow("no separator") << QByteArray("Loose")
                                  << QStringList{QStringLiteral("Algemeen:")};
    // An empty title also becomes Algemeen. A does not turn into a button here; B is the only
    // caption expected.
    QTest::newRow("leading separator")
        << QByteArray("|A|B|C") << QStringList{QStringLiteral("Algemeen:B")};
    // The text after the last semicolon is an empty record of its own and adds an empty Algemeen
    // page.
    QTest::newRow("trailing record separator")
        << QByteArray("Pumps|Manual|D1;")
        << QStringList({QStringLiteral("Pumps:Manual"), QStringLiteral("Algemeen:")});
    QTest::newRow("empty list") << QByteArray() << QStringList{QStringLiteral("Algemeen:")};
    // Records with the same title are not merged; each gets its own page.
    QTest::newRow("same group twice")
        << QByteArray("Pumps|A|1;Pumps|B|2")
        << QStringList({QStringLiteral("Pumps:A"), QStringLiteral("Pumps:B")});
    // Byte e4 must be read as Latin-1, where it is U+00E4; read as UTF-8 it would be invalid.
    QTest::newRow("latin-1 text") << QByteArray("Gem\xe4l|Tekening|T1")
                                  << QStringList{QStringLiteral("Gem\u00e4l:Tekening")};
}

void tst_LumaDataWidget::buildsAPageOfButtonsPerRecord()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, pages);
    const auto window = openWindow();
    m_server->push(
        {FrameWriter::frame(154, window->widgetRef(), compressed, fake::packed(list, compressed))});

    // The tool box stays hidden until a list arrives, so its appearance marks that the answer was
    // handled.
    QTRY_VERIFY(window->findChild<QToolBox *>()->isVisibleTo(window.get()));
    // The class name is needed because the fetched column of the same name hides the function.
    QCOMPARE(tst_LumaDataWidget::pages(*window), pages);
}

void tst_LumaDataWidget::asksForTheDocumentOfAButtonOnce()
{
    const auto window = openWindow();
    const QByteArray list("Pumps|Manual|D1|Drawing|D2");
    const qint16 ref = window->widgetRef();
    // A second list adds its pages; its buttons do not double the requests of the first.
    m_server->push({FrameWriter::frame(154, ref, qint16(0), list),
                    FrameWriter::frame(154, ref, qint16(0), QByteArray("More|Plan|P1"))});
    QTRY_COMPARE(pages(*window).size(), 2);
    // Both opening requests must have arrived before the click, so that the request of the button
    // is the one at index 2.
    QTRY_COMPARE(m_server->requests().size(), 2);

    const auto buttons = window->findChildren<QPushButton *>();
    const auto drawing = std::find_if(buttons.cbegin(), buttons.cend(), [](QPushButton *button) {
        return button->text() == QLatin1String("Drawing");
    });
    QVERIFY(drawing != buttons.cend());
    (*drawing)->click();
    QTRY_COMPARE(m_server->requests().size(), 3);
    // Reaching 3 does not rule out a fourth request still on its way; the marker does.
    sync();
    QCOMPARE(requestCount(), 3);
    QCOMPARE(m_server->requests().at(2).frame,
             FrameWriter::frame(155, ref, QStringLiteral("D2"), compressed));
}

void tst_LumaDataWidget::showsTheStationPageAndForgetsItOnClosing()
{
    auto window = openWindow();
    const qint16 ref = window->widgetRef();
    // The view made for this window is the latest one the factory has handed out.
    FakeWebView *view = m_views->last();
    const QByteArray page("<html><body>Gemaal 7</body></html>");
    // Only the page asked for is written, under its own name: other files, an HTML one too,
    // are dropped, and so is a second copy of the page. The list answer marks the end.
    m_server->push(
        {FrameWriter::frame(131, ref, qint16(0), QStringLiteral("photo.jpg"), QByteArray("jpeg")),
         FrameWriter::frame(131, ref, qint16(0), QStringLiteral("PLAN.HTML"), page),
         FrameWriter::frame(131, ref, qint16(0), QStringLiteral(".BG007.html"), page),
         FrameWriter::frame(131, ref, compressed, QStringLiteral("stored\\bg007.HTML"),
                            fake::packed(page, compressed)),
         FrameWriter::frame(131, ref, qint16(0), QStringLiteral("BG007.html"), QByteArray("again")),
         FrameWriter::frame(154, ref, qint16(0), QByteArray("A|B|C"))});
    QTRY_COMPARE(pages(*window).size(), 1);
    const QString path = QDir(folder()).filePath(QStringLiteral("BG007.html"));
    // One load means that neither the rejected files nor the second copy was shown. The accepted
    // name had a server folder and other capitals, yet the file is stored as BG007.html.
    QCOMPARE(view->loads(), QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(!view->options().javaScript);
    QCOMPARE(m_dataStore->file(QStringLiteral("BG007.html")), page);
    QVERIFY(!m_dataStore->hasFile(QStringLiteral("photo.jpg")));
    // Hidden files are listed too, or a written .BG007.html would go unnoticed.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("BG007.html")});

    // Closing removes the page from the data store, so a later window asks for it again; the file
    // on disk stays.
    window.reset();
    QVERIFY(!m_dataStore->hasFile(QStringLiteral("BG007.html")));
    QVERIFY(QFile::exists(path));
}

void tst_LumaDataWidget::writesOnlyTheDocumentsAskedFor()
{
    const auto window = openWindow();
    const qint16 ref = window->widgetRef();
    const QDir documents(folder());
    // A document nobody clicked for is neither written nor offered.
    m_server->push({FrameWriter::frame(156, ref, QStringLiteral("plan.pdf"), qint16(0),
                                       QByteArray("pushed")),
                    FrameWriter::frame(154, ref, qint16(0), QByteArray("Pumps|Plan|P1"))});
    // The list was sent after the document, so its page shows that the document has already been
    // handled.
    QTRY_COMPARE(pages(*window).size(), 1);
    QVERIFY(!documents.exists(QStringLiteral("plan.pdf")));
    QVERIFY(m_prompter->questions().isEmpty());

    // One click, one document: a second answer is dropped.
    m_prompter->answerDialog(QMessageBox::No);
    window->findChild<QPushButton *>()->click();
    QTRY_COMPARE(m_server->requests(155).size(), 1);
    m_server->push(
        {FrameWriter::frame(156, ref, QStringLiteral("plan.pdf"), qint16(0), QByteArray("asked")),
         FrameWriter::frame(156, ref, QStringLiteral("extra.pdf"), qint16(0), QByteArray("x")),
         FrameWriter::frame(154, ref, qint16(0), QByteArray("More|Week|W1"))});
    // The second page marks the end of all three frames. One question and one file then show that
    // extra.pdf was dropped.
    QTRY_COMPARE(pages(*window).size(), 2);
    QTRY_COMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(documents.entryList(QDir::Files), QStringList{QStringLiteral("plan.pdf")});
    QFile file(documents.filePath(QStringLiteral("plan.pdf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("asked"));

    // Asked for, a hidden file's name is still refused, and the operator is told.
    m_prompter->answerDialog(QMessageBox::Ok);
    window->LumadataDocClicked(QStringLiteral("P1"));
    QTRY_COMPARE(m_server->requests(155).size(), 2);
    // Without its folder step the name is .bashrc, which must not be written even though a
    // document was asked for.
    m_server->push({FrameWriter::frame(156, ref, QStringLiteral("..\\.bashrc"), qint16(0),
                                       QByteArray("rm -rf"))});
    // The second dialog is the notice to the operator.
    QTRY_COMPARE(m_prompter->questions().size(), 2);
    QCOMPARE(documents.entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("plan.pdf")});
    // The first document was declined and the second refused, so nothing may have been opened.
    QVERIFY(m_launcher->openedUrls().isEmpty());
}

void tst_LumaDataWidget::savesDocumentsInsideItsFolderAndOffersThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");

    // Only the part after the last separator counts, for backslashes and slashes alike:
    // "..\..\..\outside.pdf" is saved as outside.pdf in the folder itself.
    QTest::newRow("server folders dropped") << "stored\\sub\\doc.pdf"
                                            << "doc.pdf";
    QTest::newRow("parent steps stay inside") << "..\\..\\..\\outside.pdf"
                                              << "outside.pdf";
    QTest::newRow("slashes too") << "../up/plan.dwg"
                                 << "plan.dwg";
}

void tst_LumaDataWidget::savesDocumentsInsideItsFolderAndOffersThem()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    const auto window = openWindow();
    const QString path = QDir(folder()).filePath(saved);
    m_prompter->answerDialog(QMessageBox::Yes);
    // The slot is called directly with an id, which stands in for a button click and makes the
    // window expect one document.
    window->LumadataDocClicked(QStringLiteral("D1"));
    QTRY_COMPARE(m_server->requests(155).size(), 1);
    m_server->push({FrameWriter::frame(156, window->widgetRef(), name, compressed,
                                       fake::packed("document", compressed))});

    QTRY_COMPARE(m_launcher->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    // Folders are listed as well, so a "stored" or "sub" folder created on the way would fail the
    // test.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{saved});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("document"));

    // An empty answer offers the copy of an earlier one; the operator may decline.
    m_prompter->answerDialog(QMessageBox::No);
    window->LumadataDocClicked(QStringLiteral("D1"));
    QTRY_COMPARE(m_server->requests(155).size(), 2);
    m_server->push({FrameWriter::frame(156, window->widgetRef(), name, qint16(0), QByteArray())});
    QTRY_COMPARE(m_prompter->questions().size(), 2);
    // The count is still 1 from the first answer, so declining opened nothing more.
    QCOMPARE(m_launcher->openedUrls().size(), 1);
}

void tst_LumaDataWidget::offersTheAnswerSlots()
{
    // Lists the answer numbers for which the class has no slot; an empty list means that 131, 154
    // and 156 can all be delivered to it.
    QCOMPARE(missingAnswerSlots(LumaDataWidget::staticMetaObject, {131, 154, 156}), QStringList());
}

QTEST_MAIN(tst_LumaDataWidget)
#include "tst_lumadatawidget.moc"
