// Copyright (c) Vistrel developers
// The folder import: the listing on free positions, the checks of Import, and the uploads at a
// scripted server, one archive per answer, then the end marker and the import list.
#include "stations/importstationswidget.h"

#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "requestcheck.h"
#include "scriptedprompter.h"
#include "xmlstationstore.h"
#include "testtext.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace importstationstest {

using fake::bytes;
using fake::i16;
using fake::str;
using fake::u16;

// The reference the import list must go out under. The uploads use one the relay hands to the
// dialog, and the upload test checks that the two differ.
constexpr qint16 folderMainRef = 2222;
// Appears in the frames of the uploads and of the import list, directly after the reference.
constexpr quint16 folderUser = 9;

/// The main window as the dialog reaches it: records the lines of its event list.
class EventListDouble : public QObject
{
    Q_OBJECT
public:
    QStringList lines;

public slots:
    // Stores severity and text as one string, for instance "0 Uploading: a.zip", so a test can
    // compare both, and their order, with a single list.
    void Messagebox(QString text, int severity)
    {
        lines.append(QString::number(severity) + QLatin1Char(' ') + text);
    }
};

// Creates the file or replaces its content, so a test can also use it to spoil an archive that is
// already listed; an empty content leaves an empty file. A file that can't be opened is passed
// over without a word, and the test then fails on what it expects of the listing.
void putArchive(const QDir &folder, const char *name, const QByteArray &content)
{
    QFile file(folder.filePath(s(name)));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace importstationstest

using namespace importstationstest;

class tst_ImportStationsWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsArchivesOnFreePositions();
    void offersTheLastPosition();
    void archivesEndingInAllAreNotListed();
    void checksTheRecordNumbers_data();
    void checksTheRecordNumbers();
    void uploadsOneArchivePerAnswerThenSendsTheImportList();
    void leavesAnUnreadableArchiveOutOfTheImportList_data();
    void leavesAnUnreadableArchiveOutOfTheImportList();
    void aCancelledFolderChoiceKeepsTheListing();
    void withoutALinkNothingIsUploaded();
    void xmlModeKeepsArchivesOffItsStations();

private:
    // Builds a dialog on the shared store and relay. The level is set on the relay, not on the
    // dialog.
    std::unique_ptr<konfex::ImportStationsWidget> dialog(qint16 compression = 0);
    void browse(konfex::ImportStationsWidget &dialog);
    QTableWidget *table(konfex::ImportStationsWidget &dialog) const;

    // Lives as long as the test object and not per test, which is why init() clears the station
    // list and the user separately.
    konfex::DBMemory m_store;
    // Shared by all tests as well; lines that are still queued when a test ends can reach it
    // later.
    EventListDouble m_events;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<konfex::TcpClient> m_client;
    std::unique_ptr<konfex::RequestRelay> m_relay;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

// Gives each test the same start: stations on positions 1 and 3, a folder with four files of which
// two are listed, and a client linked to a fresh server through the relay. Server, client and
// relay are built in that order, because each needs the one before.
void tst_ImportStationsWidget::init()
{
    m_store.clear();
    m_store.user().clear();
    m_store.user().setId(folderUser);
    // The station import right, which the relay checks again.
    m_store.user().setUserLevel(2);
    // Level 3 contains the write right that uploads and the import list need; with 1 the relay
    // would refuse both.
    m_store.user().setPrivilege(22, 3);
    // Leaves 2 and 4 as the lowest free positions, with a station in between, so the listing has
    // to skip one.
    for (const int number : {1, 3}) {
        StationRecord record;
        record.setRecordNumber(number);
        record.setName(s("Gemaal %1").arg(number));
        // Gives 10 and 30, the numbers that stand before the names in the listing.
        record.setScadaId(QString::number(number * 10));
        m_store.setStation(QString::number(number), record);
    }
    // Lines the dialogs of earlier tests queued arrive first.
    QCoreApplication::processEvents();
    // Cleared after the pending events have run; the other way round, late lines of the previous
    // test would land in this test's list.
    m_events.lines.clear();
    m_folder = std::make_unique<QTemporaryDir>();
    const QDir folder(m_folder->path());
    // The content starts with PK and the bytes 3 and 4, the signature of a ZIP file. The check on
    // upload looks at the content, so text under the name a.zip is refused. The space after \x04
    // keeps the letter a from being read as part of the hex escape.
    putArchive(folder, "a.zip", "PK\x03\x04 a");
    putArchive(folder, "B.zip", "PK\x03\x04 b");
    // Two files that must stay out of the listing: this one for its ending _ALL, the next for not
    // being a .zip.
    putArchive(folder, "c_ALL.zip", "PK\x03\x04 c");
    putArchive(folder, "notes.txt", "n");
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    m_client = std::make_unique<konfex::TcpClient>(&m_store, m_server->port(), s("127.0.0.1"));
    m_relay = std::make_unique<konfex::RequestRelay>(m_store);
    // Hands the relay the link along with the main reference; until then it has nothing to send
    // on.
    m_relay->setLink(m_client.get(), {folderMainRef, 0, 0});
    m_prompter = std::make_unique<ScriptedPrompter>();
}

// Takes the objects down in the reverse of their dependencies: the relay holds a plain pointer to
// the client, so it goes first, and the server outlives the client connected to it.
void tst_ImportStationsWidget::cleanup()
{
    m_prompter.reset();
    m_relay.reset();
    m_client.reset();
    m_server.reset();
    m_folder.reset();
}

// The returned pointer is held by the test function, so the dialog is destroyed before cleanup()
// removes the relay it points to.
std::unique_ptr<konfex::ImportStationsWidget> tst_ImportStationsWidget::dialog(qint16 compression)
{
    m_relay->setCompression(compression);
    auto shown = std::make_unique<konfex::ImportStationsWidget>(&m_store, m_relay.get());
    // Routes the dialog's messages to the event list double, the part the main window plays in the
    // program.
    QObject::connect(shown.get(), &konfex::ImportStationsWidget::message, &m_events,
                     &EventListDouble::Messagebox);
    return shown;
}

// Picks the test folder through the button, as a user does. The answer has to be scripted before
// the click, because the dialog asks for the folder while click() is still running.
void tst_ImportStationsWidget::browse(konfex::ImportStationsWidget &dialog)
{
    m_prompter->answerPath(m_folder->path());
    dialog.findChild<QPushButton *>(s("pbBrowse"))->click();
}

// Finds the widget by its object name, so renaming it in the dialog makes this return null.
QTableWidget *tst_ImportStationsWidget::table(konfex::ImportStationsWidget &dialog) const
{
    return dialog.findChild<QTableWidget *>(s("tableWidget"));
}

// Row r stands for position r + 1. Occupied positions show their station, and the archives fill
// the free ones from the top.
void tst_ImportStationsWidget::listsArchivesOnFreePositions()
{
    const auto shown = dialog();
    QTableWidget *rows = table(*shown);
    // One row for each position from 1 to 999, present before a folder is chosen.
    QCOMPARE(rows->rowCount(), 999);
    QCOMPARE(rows->columnCount(), 6);
    QVERIFY(!shown->findChild<QPushButton *>(s("pbImport"))->isEnabled());
    browse(*shown);
    QCOMPARE(m_prompter->questions().first().title, s("Backupdirectory to import"));
    auto row = [rows](int r) {
        return QStringList{rows->item(r, 0)->text(), rows->item(r, 1)->text()};
    };
    // The brackets and leading zeros mark an occupied position; a free one with an archive shows a
    // bare number, such as the 2 below.
    QCOMPARE(row(0), (QStringList{s("[001]"), s("10 Gemaal 1")}));
    QCOMPARE(row(1), (QStringList{s("2"), s("a.zip")}));
    QCOMPARE(row(2), (QStringList{s("[003]"), s("30 Gemaal 3")}));
    // a.zip comes before B.zip although a capital B sorts before a small a by character code, so
    // the order ignores case.
    QCOMPARE(row(3), (QStringList{s("4"), s("B.zip")}));
    // Position 5 is free, but no archive is left for it. Its number cell then reads 0 and not 5.
    QCOMPARE(row(4), (QStringList{s("0"), QString()}));
    // A station's row takes no input at all, while in an archive's row the number can be edited
    // and the file name can't.
    QCOMPARE(rows->item(0, 0)->flags(), Qt::NoItemFlags);
    QVERIFY(rows->item(1, 0)->flags() & Qt::ItemIsEditable);
    QCOMPARE(rows->item(1, 1)->flags(), Qt::NoItemFlags);
    QCOMPARE(rows->item(1, 5)->checkState(), Qt::Checked);
    // With all boxes ticked the mask is 15. Clearing the box in column 3 takes 2 off it, which
    // gives the 13 checked below.
    QCOMPARE(shown->rowImportWhat(1), quint16(15));
    rows->item(1, 3)->setCheckState(Qt::Unchecked);
    QCOMPARE(shown->rowImportWhat(1), quint16(13));
    QVERIFY(shown->findChild<QPushButton *>(s("pbImport"))->isEnabled());
}

// Guards the upper edge: the last position must be offered, accepted by the checks and written to
// the list.
void tst_ImportStationsWidget::offersTheLastPosition()
{
    // Every position but the last holds a station: the archive goes to position N.
    for (int number = 1; number < 999; ++number) {
        // The loop covers 1 to 998 and so also replaces the two stations from init(), leaving 999
        // as the one free position.
        StationRecord record;
        record.setRecordNumber(number);
        m_store.setStation(QString::number(number), record);
    }
    // With one free position there should be one archive, so the second is taken away.
    QVERIFY(QFile::remove(QDir(m_folder->path()).filePath(s("B.zip"))));
    const auto shown = dialog();
    browse(*shown);
    // Row index 998 is position 999.
    QCOMPARE(table(*shown)->item(998, 1)->text(), s("a.zip"));
    shown->findChild<QPushButton *>(s("pbImport"))->click();
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(shown->importList(), s("999|a.zip|15"));
}

// With nothing but an _ALL archive and a text file left, the table holds no archive. Import may
// still be clicked, and then neither asks, reports nor sends anything.
void tst_ImportStationsWidget::archivesEndingInAllAreNotListed()
{
    for (const char *name : {"a.zip", "B.zip"})
        QVERIFY(QFile::remove(QDir(m_folder->path()).filePath(s(name))));
    const auto shown = dialog();
    browse(*shown);
    QCOMPARE(table(*shown)->item(1, 1)->text(), QString());
    auto *import = shown->findChild<QPushButton *>(s("pbImport"));
    QVERIFY(import->isEnabled());
    // Compared again after the click, so requests from before it don't matter.
    const int before = m_server->requests().size();
    import->click();
    QVERIFY(!import->isEnabled());
    QVERIFY(m_prompter->messages().isEmpty());
    QVERIFY(m_events.lines.isEmpty());
    // Gives calls queued by the click a chance to run; without it a request still waiting in the
    // queue would go unseen.
    QCoreApplication::processEvents();
    QCOMPARE(m_server->requests().size(), before);
}

// Each row holds the numbers typed for a.zip and B.zip, the warning expected and the import list
// expected. A row has either a warning or a list.
void tst_ImportStationsWidget::checksTheRecordNumbers_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("list");
    // The numbers are left as the listing gave them. An entry of the list is position, file name
    // and mask, separated by |, and entries are separated by a semicolon.
    QTest::newRow("as listed") << s("2") << s("4") << QString() << s("2|a.zip|15;4|B.zip|15");
    QTest::newRow("moved") << s("7") << s("4") << QString() << s("7|a.zip|15;4|B.zip|15");
    // Zero means "do not import": no warning, and the other archive still goes.
    QTest::newRow("zero drops the archive") << s("0") << s("4") << QString() << s("4|B.zip|15");
    // Position 3 holds a station from init(), and an import must not overwrite it.
    QTest::newRow("a station's position")
        << s("3") << s("4") << s("Station can't be replaced by import: 3\n") << QString();
    // One above the last valid position, 999.
    QTest::newRow("above N") << s("1000") << s("4") << s("Invalid recordnumber: 1000\n")
                             << QString();
    QTest::newRow("no number") << s("x") << s("4") << s("Invalid recordnumber: x\n") << QString();
    // Position 6 is free, so neither number is wrong alone; the pair is.
    QTest::newRow("twice the same")
        << s("6") << s("6") << s("Duplicate recordnumbers: 6\n") << QString();
}

void tst_ImportStationsWidget::checksTheRecordNumbers()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QString, list);
    const auto shown = dialog();
    browse(*shown);
    // Row 1 is where a.zip was listed and row 3 where B.zip was; rows 0 and 2 hold the stations.
    table(*shown)->item(1, 0)->setText(first);
    table(*shown)->item(3, 0)->setText(second);
    // Nothing answers the uploads here: only the checks and the list they build count.
    auto *import = shown->findChild<QPushButton *>(s("pbImport"));
    import->click();
    QCOMPARE(m_prompter->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // One bad number empties the whole list: the valid archive on position 4 is not imported by
    // itself.
    QCOMPARE(shown->importList(), list);
    // After a failed check the button stays enabled, so the numbers can be corrected and tried
    // again. Once the checks pass it is disabled.
    QCOMPARE(import->isEnabled(), !message.isEmpty());
}

// Follows a complete import. The first upload is left unanswered for a while to show that the
// second waits for it; then the answers are released and the whole sequence is compared.
void tst_ImportStationsWidget::uploadsOneArchivePerAnswerThenSendsTheImportList()
{
    const auto shown = dialog(6);
    browse(*shown);
    // Put in the script before the click, so the server is ready when the upload comes.
    m_server->expect(340); // the first upload, not answered yet
    shown->findChild<QPushButton *>(s("pbImport"))->click();
    QTRY_VERIFY(m_server->isScriptDone());
    // Whatever the client sends next, no second archive goes before the answer.
    constexpr quint16 folderSentinel = 1;
    konfex::TcpClient *client = m_client.get();
    // Queued, so the request goes through the client's event queue and reaches the server behind
    // anything the dialog had already sent.
    QMetaObject::invokeMethod(
        client, [client] { client->request3QInts(folderSentinel, 0, 0, 0, 0); },
        Qt::QueuedConnection);
    // When the sentinel has come in, a second upload sent before it would be here too, so the
    // count below can be trusted without waiting for a time.
    QTRY_COMPARE(m_server->requests().last().number, folderSentinel);
    QCOMPARE(m_server->requests(340).size(), 1);
    // The reference is the first field of the upload's frame. It is assigned at run time, so the
    // expected frames have to be built from it.
    const qint16 ownRef = m_server->requests(340).first().reader().readInt16();
    QVERIFY(ownRef != folderMainRef);

    // Installed after the first upload arrived, so it serves the second one. It reads past the
    // reference and the user number to reach the file name, and must follow the order of the
    // fields in the frame.
    m_server->respondTo(340, [ownRef](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readUInt16();
        return QList<QByteArray>{
            fake::frameOf({341, {i16(ownRef), i16(1), str(reader.readString())}})};
    });
    // Sends the end marker back under the dialog's reference.
    m_server->respondTo(215, [ownRef](const fake::ReceivedRequest &) {
        return QList<QByteArray>{fake::frameOf({215, {i16(ownRef)}})};
    });
    // The answer to the first upload, pushed by hand; it sets the rest of the import going. The 1
    // in it stands for success and yields the line "1 File received: a.zip".
    m_server->push({fake::frameOf({341, {i16(ownRef), i16(1), str(s("a.zip"))}})});
    QTRY_COMPARE(m_server->requests(342).size(), 1);
    QTRY_COMPARE(shown->result(), int(QDialog::Accepted));

    QList<fake::ReceivedRequest> sent;
    for (const fake::ReceivedRequest &request : m_server->requests()) {
        // The sentinel is the test's own request and not part of the import.
        if (request.number != folderSentinel)
            sent.append(request);
    }
    // The archives go under the dialog's reference, unpacked and with level 0, although the relay
    // is set to 6. The import list goes last, under the main reference, packed at level 6. The end
    // marker sits between them.
    const fake::Frames expected{
        {340, {i16(ownRef), u16(folderUser), str(s("a.zip")), i16(0), bytes("PK\x03\x04 a")}},
        {340, {i16(ownRef), u16(folderUser), str(s("B.zip")), i16(0), bytes("PK\x03\x04 b")}},
        {215, {i16(ownRef)}},
        {342,
         {i16(folderMainRef), u16(folderUser), i16(6),
          bytes(fake::packed("2|a.zip|15;4|B.zip|15", 6))}},
    };
    // Compared first, because the loop below indexes both lists by the same number.
    QCOMPARE(sent.size(), expected.size());
    for (int at = 0; at < expected.size(); ++at)
        QCOMPARE(fake::compareFrame(sent.at(at).frame, expected.at(at)), QString());
    // The full list in its order, so a missing, extra or misplaced line fails. The number in front
    // is the severity.
    QCOMPARE(m_events.lines,
             (QStringList{s("0 Starting to upload files"), s("0 Uploading: a.zip"),
                          s("1 File received: a.zip"), s("0 Uploading: B.zip"),
                          s("1 File received: B.zip"), s("0 Sending import list")}));
}

// Two ways in which a listed file can turn out unusable when its turn comes, each with its own
// event.
void tst_ImportStationsWidget::leavesAnUnreadableArchiveOutOfTheImportList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("event");
    QTest::newRow("emptied after the listing") << QByteArray() << s("3 Error reading file: ");
    QTest::newRow("no archive") << QByteArray("<html>st1</html>")
                                << s("3 Not a backup archive, not sent: ");
}

// A file that can't be used must be reported, not uploaded, and dropped from the import list,
// while the next archive still goes.
void tst_ImportStationsWidget::leavesAnUnreadableArchiveOutOfTheImportList()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, event);
    const auto shown = dialog();
    browse(*shown);
    const QString unreadable = QDir(m_folder->path()).filePath(s("a.zip"));
    // Done after browse(), so the archive has its row and position 2, and the fault shows up only
    // during the upload.
    putArchive(QDir(m_folder->path()), "a.zip", content);
    // Filled by the handler for 340 and used by the one for 215, both of which hold it by
    // reference. It works because the upload of B.zip comes before the end marker.
    qint16 ownRef = 0;
    m_server->respondTo(340, [&ownRef](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        ownRef = reader.readInt16();
        reader.readUInt16();
        return QList<QByteArray>{
            fake::frameOf({341, {i16(ownRef), i16(-2), str(reader.readString())}})};
    });
    m_server->respondTo(215, [&ownRef](const fake::ReceivedRequest &) {
        return QList<QByteArray>{fake::frameOf({215, {i16(ownRef)}})};
    });
    shown->findChild<QPushButton *>(s("pbImport"))->click();
    QTRY_COMPARE(m_server->requests(342).size(), 1);
    // The single upload is B.zip; for a.zip nothing was sent.
    QCOMPARE(m_server->requests(340).size(), 1);
    // B.zip keeps its position 4 and does not move up to 2. It stays in the list even though the
    // server answered its upload with -2. The relay's level is 0 here, so the list travels as
    // plain text.
    QCOMPARE(fake::compareFrame(
                 m_server->requests(342).first().frame,
                 {342, {i16(folderMainRef), u16(folderUser), i16(0), bytes("4|B.zip|15")}}),
             QString());
    QVERIFY2(m_events.lines.contains(event + QDir::toNativeSeparators(unreadable)),
             qPrintable(m_events.lines.join(QLatin1Char('|'))));
    // An upload the server refused is reported; the import goes on.
    QVERIFY(m_events.lines.contains(s("3 Error (-2) receiving file: B.zip")));
}

// Leaving the folder dialog without a choice must change neither the path nor the numbers typed
// in.
void tst_ImportStationsWidget::aCancelledFolderChoiceKeepsTheListing()
{
    const auto shown = dialog();
    browse(*shown);
    // Differs from the 2 that a new listing would put there, so a rebuilt table is noticed.
    table(*shown)->item(1, 0)->setText(s("8"));
    // An empty path stands for the cancelled choice.
    m_prompter->answerPath(QString());
    shown->findChild<QPushButton *>(s("pbBrowse"))->click();
    QCOMPARE(shown->findChild<QLineEdit *>(s("leImport"))->text(), m_folder->path());
    QCOMPARE(table(*shown)->item(1, 0)->text(), s("8"));
    QCOMPARE(shown->getImportPath(), m_folder->path());
}

// Without a relay the checks run and the list is built, but nothing is sent and the dialog does
// not close as accepted.
void tst_ImportStationsWidget::withoutALinkNothingIsUploaded()
{
    konfex::ImportStationsWidget shown(&m_store, nullptr);
    browse(shown);
    const int before = m_server->requests().size();
    shown.findChild<QPushButton *>(s("pbImport"))->click();
    // Lets calls queued by the click run before the requests are counted again.
    QCoreApplication::processEvents();
    QCOMPARE(m_server->requests().size(), before);
    QCOMPARE(shown.result(), int(QDialog::Rejected)); // still open, nothing accepted
    QCOMPARE(shown.importList(), s("2|a.zip|15;4|B.zip|15"));
}

// The stations are configurations there; their positions are no free ones.
void tst_ImportStationsWidget::xmlModeKeepsArchivesOffItsStations()
{
    // Adds the XML stations before the dialog is made. Position 2, which init() leaves free, is
    // taken after this.
    xmlstationstore::fill(m_store);
    const auto shown = dialog();
    browse(*shown);
    QTableWidget *rows = table(*shown);
    auto row = [rows](int r) {
        return QStringList{rows->item(r, 0)->text(), rows->item(r, 1)->text()};
    };
    QCOMPARE(row(0), (QStringList{s("[001]"), s("101 Gemaal Noord")}));
    QCOMPARE(row(1), (QStringList{s("[002]"), s("45 Gemaal Zuid")}));
    // The first archive now lands on position 5, where the other tests have it on 2.
    QCOMPARE(row(4), (QStringList{s("5"), s("a.zip")}));
    QCOMPARE(row(5), (QStringList{s("6"), s("B.zip")}));
    // Typing a number must not get round the listing: 3 is occupied, so Import warns and leaves
    // the list empty.
    rows->item(4, 0)->setText(s("3"));
    shown->findChild<QPushButton *>(s("pbImport"))->click();
    QCOMPARE(m_prompter->messages(), QStringList{s("Station can't be replaced by import: 3\n")});
    QCOMPARE(shown->importList(), QString());
}

// Unlike a guiless main, this one provides the QApplication that widgets can't be created without.
QTEST_MAIN(tst_ImportStationsWidget)
#include "tst_importstationswidget.moc"
