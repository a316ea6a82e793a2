// Copyright (c) Vistrel developers
// The main window's server files at a scripted server: the files the answers carry written
// into the output folder and nowhere else, the texts of every outcome, the CIW file import,
// the station backup upload and the template upload's archive.
#include "workarea/dialogcreators.h"
#include "../konfexworkbench.h"
#include "shell/konfex.h"
#include "shell/serverfiles.h"
#include "shell/templatearchive.h"

#include "data/userrecord.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "requestcheck.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace serverfilestest {

using fake::bytes;
using fake::Fields;
using fake::i16;
using fake::str;
using fake::u16;

// The user number given at logon; the station backup upload must carry it as its second field.
constexpr quint16 filesUser = 5;
// The value stored with each privilege that a test passes to logOn().
constexpr int allRights = 3;
// pushed() replaces the first field of each frame by m_mainRef, so this number itself is never
// sent.
constexpr qint16 mainMarker = -101; // stands for the main window's reference in the tables

/// One event panel entry as "error: text" or "info: text".
QStringList eventEntries(const Konfex &window)
{
    const auto *table = window.findChild<QTableWidget *>(s("eventTable"));
    // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and their images
    // compared. An entry whose picture differs from the error icon counts as info.
    const QImage error = QIcon(s(":/event_error")).pixmap(16).toImage();
    QStringList entries;
    // Newest first in the panel; the tests read them in the order they came (entries of the
    // same moment excepted).
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        const bool isError = table->item(row, 0)->icon().pixmap(16).toImage() == error;
        entries.append((isError ? s("error: ") : s("info: ")) + table->item(row, 2)->text());
    }
    return entries;
}

// Removes the rows, so that a later eventEntries() holds only what came after this call.
void clearEvents(const Konfex &window)
{
    window.findChild<QTableWidget *>(s("eventTable"))->setRowCount(0);
}

/// A failing source: it claims bytes but every read fails.
class BrokenSource : public QIODevice
{
public:
    // Opened at once, because a read on a closed device would fail before it reached readData().
    // The size of 100 makes the source look as if it had content.
    BrokenSource() { open(QIODevice::ReadOnly); }
    qint64 size() const override { return 100; }

protected:
    qint64 readData(char *, qint64) override
    {
        // The text that the archive code must hand on to its caller as the error.
        setErrorString(s("device gone"));
        return -1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// The two lists run in parallel: contents at an index belongs to the name at the same index.
struct ZipContent
{
    QString comment;
    QStringList names;
    QList<QByteArray> contents;
};

// Unpacks an archive in memory, entries in the order in which they are stored. An archive that
// cannot be opened gives an empty result, the same as one without comment and entries, so a test
// for an empty archive has to look at the bytes instead.
ZipContent readZip(const QByteArray &archive)
{
    ZipContent content;
    QBuffer buffer;
    buffer.setData(archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return content;
    content.comment = zip.getComment();
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        content.names.append(zip.getCurrentFileName());
        // Reads whichever entry the zip currently stands on. It is created inside the loop so that
        // it is closed before the zip moves on to the next entry.
        QuaZipFile entry(&zip);
        entry.open(QIODevice::ReadOnly);
        content.contents.append(entry.readAll());
    }
    return content;
}

} // namespace serverfilestest

// Lets a frame travel in a QVariant, which the data columns and QFETCH need. The macro has to
// stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(fake::Frame)

using namespace serverfilestest;

// QObject has to be the first base for moc. The bench, the fake server and the window's reference
// (m_bench, m_server, m_mainRef) come from the second base.
class tst_KonfexServerFiles : public QObject, KonfexBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesEachFileInsideTheOutputFolder_data();
    void writesEachFileInsideTheOutputFolder();
    void reportsEveryFailure_data();
    void reportsEveryFailure();
    void namesThePathOfAFileItCannotWrite();
    void writesOnlyWhatTheUserAskedFor_data();
    void writesOnlyWhatTheUserAskedFor();
    void writesUnderTheNameAskedFor();
    void asksBeforeReplacingAFile();
    void capsTheSizeOfAFile();
    void theLogFilesDialogAsksForTheFiles();
    void reportsProgressAndResults_data();
    void reportsProgressAndResults();
    void importsACiwFile();
    void uploadsAStationBackupFromTheImportDialog();
    void importsNeedTheImportRight();
    void sendsOnlyABackupArchive();
    void uploadsATemplateDirectoryAsAZipArchive();
    void refusesATemplateWithoutTheRight();
    void refusesTheRootAsTemplate();
    void aReadErrorEndsTheTemplateArchive();
    void theArchiveIsNotPackedIntoItself();

private:
    bool logOn(Konfex &window, const QList<int> &rights);
    /// Notes the request that the answer fulfils, as the user's action would, then sends it
    /// to the window and waits for its event entry.
    QStringList answered(Konfex &window, const fake::Frame &frame);
    /// Sends the answer frame to the window and waits for its event entry.
    QStringList pushed(Konfex &window, const fake::Frame &frame);
    // Runs the actions and gives the requests that they made the window send, possibly none.
    QList<fake::ReceivedRequest> sentAfter(Konfex &window, const std::function<void()> &actions);
    /// Writes a file of that name and content into the bench's folder; its path, or an empty
    /// text when it cannot be written.
    QString benchFile(const char *name, const QByteArray &content) const;
};

// Builds the bench folder with run/out as the output folder and run as the working folder. A file
// that escaped from out by one or two levels would land in run or in the bench folder, and the
// tests list both.
void tst_KonfexServerFiles::init()
{
    startBench();
    QVERIFY(QDir(m_bench->folder.path()).mkpath(s("run/out")));
    // logOn() names the ini file without a path, so it is looked up in the working folder.
    QDir::setCurrent(m_bench->folder.filePath(s("run")));
    QVERIFY(m_bench->writeIni(
        {{s("TempDir"), m_bench->folder.filePath(s("run/out"))}, {s("Compressie"), 6}}));
}

// Qt Test calls this after a failed test too, so each test starts with a new bench.
void tst_KonfexServerFiles::cleanup()
{
    endBench();
}

// Logs on with exactly the listed privileges. An empty list gives a user without any, which is
// enough for receiving files; the tests for uploads and imports pass the number they need. The
// configuration is read first, as the output folder comes from it.
bool tst_KonfexServerFiles::logOn(Konfex &window, const QList<int> &rights)
{
    QMap<int, int> privileges;
    for (const int privilege : rights)
        privileges.insert(privilege, allRights);
    window.setConfiguration(s("konfex.ini"));
    return logOnAs(window, KonfexWorkBench::administrator(filesUser, privileges));
}

// The file is closed when the function returns, so its content is on disk before the caller uses
// the path. A short write counts as a failure.
QString tst_KonfexServerFiles::benchFile(const char *name, const QByteArray &content) const
{
    const QString path = m_bench->folder.filePath(s(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// A file answer is accepted only when its request was noted before. For 271 and 307 the request
// also holds a name, taken from the answer itself (field 2 and field 1), so that both agree; tests
// in which they must differ note the request themselves and call pushed(). The remaining numbers
// carry no file and need no note.
QStringList tst_KonfexServerFiles::answered(Konfex &window, const fake::Frame &frame)
{
    using Kind = konfex::ServerFileRequests::Kind;
    konfex::ServerFileRequests &requests = window.serverFiles().requests();
    switch (frame.number) {
    case 221:
        requests.expect(Kind::LogFile);
        break;
    case 271:
        requests.expect(Kind::DatabaseFile, frame.fields.value(2).value.toString());
        break;
    case 307:
        requests.expect(Kind::StationExport, frame.fields.value(1).value.toString());
        break;
    case 309:
        requests.expect(Kind::Backup);
        break;
    default:
        break;
    }
    return pushed(window, frame);
}

// The panel is emptied first, since an entry left from an earlier answer would end the wait at
// once. When no entry comes before the wait runs out, the result is an empty list, which makes the
// caller's comparison fail.
QStringList tst_KonfexServerFiles::pushed(Konfex &window, const fake::Frame &frame)
{
    clearEvents(window);
    fake::Frame sent = frame;
    // The window's own reference is put in here because the data tables are built before a window
    // has logged on.
    sent.fields.first().value = QVariant::fromValue(m_mainRef);
    m_server->push({fake::frameOf(sent)});
    if (!QTest::qWaitFor([&window] { return !eventEntries(window).isEmpty(); }))
        return {};
    // Later entries of the same answer come in the same turn of the loop.
    QCoreApplication::processEvents();
    return eventEntries(window);
}

// To show that something was not sent, a test needs a point after which nothing more can come. The
// sentinel request marks that point: it is sent after the actions, and what arrived before it is
// the result.
QList<fake::ReceivedRequest> tst_KonfexServerFiles::sentAfter(Konfex &window,
                                                              const std::function<void()> &actions)
{
    // Taken before the actions, so that the requests of the logon are left out.
    const int before = m_server->requests().size();
    actions();
    konfex::TcpClient *client = window.requestRelay().link();
    constexpr quint16 sentinel = 1;
    // Two queued steps: the first runs after the events already waiting for the window, the second
    // after the calls already waiting for the client. Called directly, the sentinel could overtake
    // a request that the actions had only queued.
    QMetaObject::invokeMethod(
        &window,
        [client] {
            QMetaObject::invokeMethod(
                client, [client] { client->request3QInts(sentinel, 0, 0, 0, 0); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return m_server->requestsBeforeSentinel(before, sentinel);
}

void tst_KonfexServerFiles::writesEachFileInsideTheOutputFolder_data()
{
    QTest::addColumn<fake::Frame>("answer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("event");
    const QByteArray log("line 1\r\nline 2\r\n");
    // The text keeps its own %1, so it survives the arg(out) in a row below; the test fills in the
    // folder when it knows it.
    const QString out = QDir::toNativeSeparators(s("%1/")); // the folder is put in below
    // In a 221 answer the field after the name goes with the packing of the bytes: 0 with plain
    // bytes, 6 with bytes from qCompress. Both rows must end in the same file.
    QTest::newRow("log file") << fake::Frame{221,
                                             {i16(mainMarker), str(s("tcp.log")), i16(0),
                                              bytes(log)}}
                              << s("tcp.log") << log << s("info: Logfile received: tcp.log");
    QTest::newRow("packed log file")
        << fake::Frame{221, {i16(mainMarker), str(s("tcp.log")), i16(6), bytes(qCompress(log, 6))}}
        << s("tcp.log") << log << s("info: Logfile received: tcp.log");
    // Backslashes separate folders on every platform here: of "..\..\x" only x remains, as with
    // the absolute path and the inner dots in the next rows.
    QTest::newRow("backslashes up")
        << fake::Frame{221, {i16(mainMarker), str(s("..\\..\\x")), i16(0), bytes(log)}} << s("x")
        << log << s("info: Logfile received: x");
    QTest::newRow("absolute path")
        << fake::Frame{221, {i16(mainMarker), str(s("/etc/x")), i16(0), bytes(log)}} << s("x")
        << log << s("info: Logfile received: x");
    QTest::newRow("dots inside") << fake::Frame{271,
                                                {i16(mainMarker), i16(0), str(s("a/../b")),
                                                 bytes(log)}}
                                 << s("b") << log << s("info: Databasefile received: b");
    // A 271 answer has its name one field later than a 221 answer. The drive and folder are cut
    // off, which leaves plant.mdb.
    QTest::newRow("database file")
        << fake::Frame{271, {i16(mainMarker), i16(0), str(s("D:\\data\\plant.mdb")), bytes(log)}}
        << s("plant.mdb") << log << s("info: Databasefile received: plant.mdb");
    // Exports and backups are reported with their full path, log and database files by name only.
    // The text is filled twice: arg(out) gives "%1/st7.xml", and the test then puts the folder in
    // place of %1.
    QTest::newRow("station export")
        << fake::Frame{307, {i16(mainMarker), str(s("..\\st7.xml")), bytes("<x/>")}} << s("st7.xml")
        << QByteArray("<x/>") << s("info: XML File received: %1st7.xml").arg(out);
    // The name loses its folder and the bytes are unpacked. The last field is a status, which the
    // progress rows further down vary.
    QTest::newRow("packed backup") << fake::Frame{309,
                                                  {i16(mainMarker), str(s("backup\\conf.zip")),
                                                   i16(6), bytes(qCompress("PK zip", 6)), i16(0)}}
                                   << s("conf.zip") << QByteArray("PK zip")
                                   << s("info: Backup File received: %1conf.zip").arg(out);
}

void tst_KonfexServerFiles::writesEachFileInsideTheOutputFolder()
{
    QFETCH(fake::Frame, answer);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, event);
    Konfex window;
    QVERIFY(logOn(window, {}));
    const QString folder = m_bench->folder.filePath(s("run/out"));
    // A text without %1 comes back from arg() unchanged, so the same line serves the rows with and
    // without a path.
    QCOMPARE(answered(window, answer), QStringList{event.arg(QDir::toNativeSeparators(folder))});
    QDir out(folder);
    // Hidden files are listed too, otherwise a stray dot file in the folder would go unnoticed.
    QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), QStringList{file});
    QFile written(out.filePath(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), content);
    // Nothing beside the folder: the run folder holds the ini file and the folder only.
    QCOMPARE(QDir(m_bench->folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{s("run")});
    QCOMPARE(QDir(m_bench->folder.filePath(s("run"))).entryList(QDir::Files),
             QStringList{s("konfex.ini")});
}

void tst_KonfexServerFiles::reportsEveryFailure_data()
{
    // Whether the output folder still exists when the answer comes; false lets the test remove it
    // first.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<fake::Frame>("answer");
    QTest::addColumn<QString>("event");
    const QByteArray data("d");
    const Fields noFolderLog{i16(mainMarker), str(s("a.log")), i16(0), bytes(data)};
    QTest::newRow("log file, no folder") << false << fake::Frame{221, noFolderLog}
                                         << s("error: No or wrong TempDir -> can't write logfile");
    QTest::newRow("database file, no folder")
        << false << fake::Frame{271, {i16(mainMarker), i16(0), str(s("a.mdb")), bytes(data)}}
        << s("error: No or wrong TempDir -> can't write logfile");
    QTest::newRow("export, no folder")
        << false << fake::Frame{307, {i16(mainMarker), str(s("a.xml")), bytes(data)}}
        << s("error: No or wrong TempDir -> can't write XML File");
    QTest::newRow("backup, no folder")
        << false
        << fake::Frame{309, {i16(mainMarker), str(s("a.zip")), i16(0), bytes(data), i16(0)}}
        << s("error: No or wrong TempDir -> can't write backup File");
    // These rows keep the two empty cases apart: no name means that the server did not find the
    // file, no bytes means that it found the file but sent nothing.
    QTest::newRow("log without name")
        << true << fake::Frame{221, {i16(mainMarker), str({}), i16(0), bytes(data)}}
        << s("error: Requested logfile can't be found");
    QTest::newRow("log without data")
        << true << fake::Frame{221, {i16(mainMarker), str(s("a.log")), i16(6), bytes({})}}
        << s("error: No logfile data received");
    QTest::newRow("database file without name")
        << true << fake::Frame{271, {i16(mainMarker), i16(0), str({}), bytes(data)}}
        << s("error: Requested databasefile can't be found");
    QTest::newRow("database file without data")
        << true << fake::Frame{271, {i16(mainMarker), i16(0), str(s("a.mdb")), bytes({})}}
        << s("error: No databasefile data received");
    QTest::newRow("export without name")
        << true << fake::Frame{307, {i16(mainMarker), str({}), bytes(data)}}
        << s("error: Empty filename while saving xml file");
    QTest::newRow("export without data")
        << true << fake::Frame{307, {i16(mainMarker), str(s("a.xml")), bytes({})}}
        << s("error: No xml file data received");
    // Two dots leave no file name at all, so no path can be formed and the text shows the bare
    // name.
    QTest::newRow("log named ..")
        << true << fake::Frame{221, {i16(mainMarker), str(s("..")), i16(0), bytes(data)}}
        << s("error: Can't write logfile: ..");
    // Eight bytes: a qCompress header that announces 9 unpacked bytes, then four letters that are
    // no zlib data. The length is passed because the text begins with zero bytes and would
    // otherwise count as empty.
    QTest::newRow("damaged packed log")
        << true
        << fake::Frame{221,
                       {i16(mainMarker), str(s("a.log")), i16(6),
                        bytes(QByteArray("\0\0\0\x09junk", 8))}}
        << s("error: Can't write logfile: %1a.log (damaged or oversized data)");
    // Packing nothing still gives the four bytes of the length header. The answer therefore does
    // carry data, and only unpacking shows that there is nothing to write.
    QTest::newRow("backup that unpacks to nothing")
        << true
        << fake::Frame{309,
                       {i16(mainMarker), str(s("a.zip")), i16(6), bytes(qCompress(QByteArray(), 6)),
                        i16(0)}}
        << s("error: Can't write backup File: %1a.zip (no data)");
}

void tst_KonfexServerFiles::reportsEveryFailure()
{
    QFETCH(bool, folder);
    QFETCH(fake::Frame, answer);
    QFETCH(QString, event);
    const QString out = m_bench->folder.filePath(s("run/out"));
    // Removed before the window exists, so the folder is already missing at logon.
    if (!folder)
        QVERIFY(QDir(out).removeRecursively());
    Konfex window;
    QVERIFY(logOn(window, {}));
    // The slash is added here, since these rows write %1 directly before the file name, as in
    // "%1a.log".
    QCOMPARE(answered(window, answer),
             QStringList{event.arg(QDir::toNativeSeparators(out + QLatin1Char('/')))});
    // Either the missing folder was not created again, or the folder that is there got no file,
    // not even an empty one.
    QVERIFY(!QFileInfo::exists(out) || QDir(out).isEmpty());
    // Without an output folder the file must not end up in the working folder either.
    QVERIFY(!QFileInfo::exists(m_bench->folder.filePath(s("run/a.zip"))));
}

void tst_KonfexServerFiles::namesThePathOfAFileItCannotWrite()
{
    const QDir out(m_bench->folder.filePath(s("run/out")));
    QVERIFY(out.mkdir(s("busy.log"))); // a folder where the file should go
    Konfex window;
    QVERIFY(logOn(window, {}));
    const QStringList entries =
        answered(window, {221, {i16(mainMarker), str(s("busy.log")), i16(0), bytes("d")}});
    QCOMPARE(entries.size(), 1);
    // Only the start is compared: the reason between the brackets depends on the platform.
    const QString start = s("error: Can't write logfile: ") +
                          QDir::toNativeSeparators(out.filePath(s("busy.log"))) + s(" (");
    QVERIFY2(entries.first().startsWith(start), qPrintable(entries.first()));
    // The folder in the way has not been removed to make room for the file.
    QVERIFY(QFileInfo(out.filePath(s("busy.log"))).isDir());
}

void tst_KonfexServerFiles::writesOnlyWhatTheUserAskedFor_data()
{
    // The answer numbers whose request is noted beforehand, then the frames sent, then the files
    // that may exist afterwards.
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QList<fake::Frame>>("answers");
    QTest::addColumn<QStringList>("written");
    const QByteArray data("d");
    const fake::Frame log{221, {i16(mainMarker), str(s("tcp.log")), i16(0), bytes(data)}};
    const fake::Frame ini{271, {i16(mainMarker), i16(0), str(s("konfex.ini")), bytes(data)}};
    const fake::Frame xml{307, {i16(mainMarker), str(s("st7.xml")), bytes(data)}};
    const fake::Frame backup{309, {i16(mainMarker), str(s("conf.zip")), i16(0), bytes(data),
                                   i16(0)}};
    // No name, no bytes and status 0: the answer that closes a backup. One backup request covers
    // several files, and this frame ends it.
    const fake::Frame backupEnd{309, {i16(mainMarker), str({}), i16(0), bytes({}), i16(0)}};
    QTest::newRow("log file") << QList<int>{} << QList<fake::Frame>{log} << QStringList();
    QTest::newRow("file by name") << QList<int>{} << QList<fake::Frame>{ini} << QStringList();
    QTest::newRow("station export") << QList<int>{} << QList<fake::Frame>{xml} << QStringList();
    QTest::newRow("backup") << QList<int>{} << QList<fake::Frame>{backup} << QStringList();
    // The first answer uses up the request, so the second log is refused although it is the same
    // frame.
    QTest::newRow("one log per request")
        << QList<int>{221} << QList<fake::Frame>{log, log} << QStringList{s("tcp.log")};
    // The first file is written, the end closes the request, and the file after it is refused.
    QTest::newRow("backup files until its end")
        << QList<int>{309} << QList<fake::Frame>{backup, backupEnd, backup}
        << QStringList{s("conf.zip")};
    QTest::newRow("another kind than asked")
        << QList<int>{221} << QList<fake::Frame>{xml} << QStringList();
}

void tst_KonfexServerFiles::writesOnlyWhatTheUserAskedFor()
{
    QFETCH(QList<int>, asked);
    QFETCH(QList<fake::Frame>, answers);
    QFETCH(QStringList, written);
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {}));
    using Kind = konfex::ServerFileRequests::Kind;
    // The rows use only 221 and 309, so everything but 221 means a backup.
    for (const int number : asked)
        window.serverFiles().requests().expect(number == 221 ? Kind::LogFile : Kind::Backup);
    QStringList refusals;
    for (const fake::Frame &answer : answers)
        refusals += pushed(window, answer).filter(s("not asked for"));
    QCOMPARE(refusals.size(), 1); // every row ends with one answer nobody asked for
    const QString folder = m_bench->folder.filePath(s("run/out"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), written);
    QCOMPARE(QDir(m_bench->folder.filePath(s("run"))).entryList(QDir::Files),
             QStringList{s("konfex.ini")});
    // Refusal comes before the question about replacing. In the row with two logs tcp.log already
    // exists when the second one arrives, and still nothing is asked.
    QVERIFY(prompter.questions().isEmpty());
}

void tst_KonfexServerFiles::writesUnderTheNameAskedFor()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {}));
    using Kind = konfex::ServerFileRequests::Kind;
    const QByteArray data("d");
    // When the request holds a name, that name decides: the answer says "..\.bashrc", but the file
    // becomes plant.mdb, the last part of the path asked for.
    window.serverFiles().requests().expect(Kind::DatabaseFile, s("D:\\data\\plant.mdb"));
    QCOMPARE(pushed(window, {271, {i16(mainMarker), i16(0), str(s("..\\.bashrc")), bytes(data)}}),
             QStringList{s("info: Databasefile received: plant.mdb")});
    // A log request holds no name here, so the server's name would be used; one that starts with a
    // dot is refused.
    window.serverFiles().requests().expect(Kind::LogFile);
    QCOMPARE(pushed(window, {221, {i16(mainMarker), str(s(".profile")), i16(0), bytes(data)}}),
             QStringList{s("error: Can't write logfile: .profile")});
    // The answer names konfex.ini, yet the file is stored as "station 7.xml".
    window.serverFiles().requests().expect(Kind::StationExport, s("station 7.xml"));
    pushed(window, {307, {i16(mainMarker), str(s("konfex.ini")), bytes(data)}});
    QCOMPARE(QDir(m_bench->folder.filePath(s("run/out"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList{s("plant.mdb"), s("station 7.xml")}));
}

void tst_KonfexServerFiles::asksBeforeReplacingAFile()
{
    const QDir out(m_bench->folder.filePath(s("run/out")));
    QFile older(out.filePath(s("tcp.log")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {}));
    const fake::Frame log{221, {i16(mainMarker), str(s("tcp.log")), i16(0), bytes("newer")}};
    // Reads the file anew at each call. A file that cannot be opened gives an empty text, which
    // equals neither "older" nor "newer".
    const auto content = [&out] {
        QFile file(out.filePath(s("tcp.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    prompter.answerDialog(int(QMessageBox::No));
    // Only the number of entries is checked after No; what matters is that the old content is
    // still there.
    QCOMPARE(answered(window, log).size(), 1);
    QCOMPARE(content(), QByteArray("older"));
    prompter.answerDialog(int(QMessageBox::Yes));
    QCOMPARE(answered(window, log), QStringList{s("info: Logfile received: tcp.log")});
    QCOMPARE(content(), QByteArray("newer"));
    // One question for each answer: a Yes or No is not remembered for the next file.
    QCOMPARE(prompter.messages().size(), 2);
    QVERIFY(prompter.messages().at(0).contains(s("tcp.log")));
}

void tst_KonfexServerFiles::capsTheSizeOfAFile()
{
    Konfex window;
    QVERIFY(logOn(window, {}));
    // A few KiB on the wire that would unpack to 65 MiB, more than a log file needs.
    const QByteArray packed = qCompress(QByteArray(65 * 1024 * 1024, 'x'), 9);
    const QStringList entries =
        answered(window, {221, {i16(mainMarker), str(s("tcp.log")), i16(9), bytes(packed)}});
    // qCompress writes the unpacked size, here 68157440 bytes, in front of the data. Oversized
    // data gets the same text as damaged data.
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries.first().endsWith(s("(damaged or oversized data)")),
             qPrintable(entries.first()));
    // No partly written file is left behind.
    QVERIFY(QDir(m_bench->folder.filePath(s("run/out"))).isEmpty());
}

void tst_KonfexServerFiles::theLogFilesDialogAsksForTheFiles()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {38}));
    // The requests have to come in this order, log file before database file; 221 and 271 are
    // their answers.
    m_server->expect(220).expect(270);
    QDialog *shown = nullptr;
    // The function runs on the dialog while it is open and plays the user: it asks for a log, then
    // for a named file, and closes the dialog with the value it returns.
    prompter.answerDialog([&shown](QDialog &dialog) {
        shown = &dialog;
        dialog.findChild<QPushButton *>(s("pbRequestLogFile"))->click();
        dialog.findChild<QLineEdit *>(s("leFileToFetch"))->setText(s("plant.mdb"));
        dialog.findChild<QPushButton *>(s("pbRequestGetFile"))->click();
        return int(QDialog::Accepted);
    });
    window.requestLogFile();
    // Only tells that the dialog did appear. The pointer is not followed, because the dialog may
    // be gone by now.
    QVERIFY(shown);
    QTRY_VERIFY(m_server->isScriptDone());
    // pushed() and not answered(): the requests must have been noted by the dialog's own buttons,
    // otherwise both answers would be refused as not asked for.
    QCOMPARE(pushed(window, {221, {i16(mainMarker), str(s("sql.log")), i16(0), bytes("d")}}),
             QStringList{s("info: Logfile received: sql.log")});
    QCOMPARE(pushed(window, {271, {i16(mainMarker), i16(0), str(s("plant.mdb")), bytes("d")}}),
             QStringList{s("info: Databasefile received: plant.mdb")});
}

void tst_KonfexServerFiles::reportsProgressAndResults_data()
{
    QTest::addColumn<fake::Frame>("answer");
    QTest::addColumn<QString>("event");
    // A backup answer without name and bytes, so only the status in the last field decides the
    // text: 2 and 3 are steps on the way, 0 is the good end and 5 an error.
    auto backup = [](qint16 status) {
        return fake::Frame{309, {i16(mainMarker), str({}), i16(0), bytes({}), i16(status)}};
    };
    QTest::newRow("backup creating") << backup(2) << s("info: Creating backup files");
    QTest::newRow("backup transport") << backup(3) << s("info: Ready to transport files");
    QTest::newRow("backup complete") << backup(0) << s("info: Backup complete. Status: 0");
    QTest::newRow("backup failed") << backup(5) << s("error: Backup complete. Status: 5");
    // Fields after the reference: file name, position, status.
    auto import = [](const char *name, qint16 position, qint16 status) {
        return fake::Frame{311, {i16(mainMarker), str(s(name)), i16(position), i16(status)}};
    };
    // Both -99 and -120 mean a redundant system, while -98 further down is an ordinary numbered
    // error. The file and position are added only when there is a name.
    QTest::newRow("redundant")
        << import("", 3, -99) << s("error: Not possible to import backupfiles on Redundant system");
    QTest::newRow("redundant, named")
        << import("b.zip", 3, -120)
        << s("error: Not possible to import backupfiles on Redundant system (b.zip into 3)");
    // Status 0 is good news only without a name, when the whole import has ended. With a name, as
    // in the next row, the same 0 is an error.
    QTest::newRow("ready") << import("", -1, 0) << s("info: Ready importing files");
    QTest::newRow("status 0") << import("b.zip", 12, 0)
                              << s("error: Error 0 importing backup file: b.zip into 12");
    QTest::newRow("status -98") << import("b.zip", 12, -98)
                                << s("error: Error -98 importing backup file: b.zip into 12");
    QTest::newRow("configuration")
        << import("b.zip", 12, 1) << s("info: Configuration b.zip imported into 12");
    QTest::newRow("data") << import("b.zip", 12, 2) << s("info: Data b.zip imported into 12");
    // In this answer the status stands before the name. It carries no bytes, so nothing is written
    // and the name is shown as received, backslash included.
    auto dump = [](qint16 status) {
        return fake::Frame{339, {i16(mainMarker), i16(status), str(s("export\\d.csv"))}};
    };
    QTest::newRow("dump created") << dump(1) << s("info: Export created: export\\d.csv");
    QTest::newRow("dump no name") << dump(-1) << s("error: Empty filename");
    QTest::newRow("dump exists") << dump(-2) << s("error: Can't overwrite: export\\d.csv");
    QTest::newRow("dump failed") << dump(-3) << s("error: Error creating: export\\d.csv");
    QTest::newRow("dump empty") << dump(0) << s("error: Nothing to export to export\\d.csv");
    // 1 is success, and -1 to -3 each have their own text; 0 falls under the general error.
    auto blocking = [](qint16 status) { return fake::Frame{301, {i16(mainMarker), i16(status)}}; };
    QTest::newRow("block saved") << blocking(1) << s("info: Block settings imported successfully");
    QTest::newRow("block user") << blocking(-1) << s("error: User error importing Block settings");
    QTest::newRow("block database")
        << blocking(-2) << s("error: Database error importing Block settings");
    QTest::newRow("block message")
        << blocking(-3) << s("error: Message error importing Block settings");
    QTest::newRow("block other") << blocking(0)
                                 << s("error: General error importing Block settings");
}

void tst_KonfexServerFiles::reportsProgressAndResults()
{
    QFETCH(fake::Frame, answer);
    QFETCH(QString, event);
    Konfex window;
    QVERIFY(logOn(window, {}));
    // Of these answers only the backup ones need a noted request, which answered() adds for 309.
    QCOMPARE(answered(window, answer), QStringList{event});
}

void tst_KonfexServerFiles::importsACiwFile()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {32}));
    // Fourteen bytes: eight of text up to the line end, a zero byte, the four letters and the zero
    // that closes the literal. Only the first eight may be sent.
    const QString path = benchFile("ciw.csv", QByteArray("1;12;A\r\n\0junk", 14));
    QVERIFY(!path.isEmpty());
    const QString empty = benchFile("empty.csv", QByteArray());
    QVERIFY(!empty.isEmpty());

    // The answers are used in the order in which they are queued, one for each run of the loop
    // below.
    prompter.answerPath(QString()); // cancelled: nothing at all
    prompter.answerPath(m_bench->folder.filePath(s("missing.csv")));
    prompter.answerPath(empty);
    prompter.answerPath(path);
    clearEvents(window);
    const auto sent = sentAfter(window, [&] {
        for (int run = 0; run < 4; ++run)
            window.importCIWInformation();
    });
    // Of the four runs only the last has a file with content; the other three must send nothing.
    QCOMPARE(sent.size(), 1);
    const qint16 level = window.compressie();
    // The path goes out in full, and the text packed at the level the window itself reports, which
    // is also sent as a field.
    QCOMPARE(fake::compareFrame(sent.first().frame, {228,
                                                     {i16(m_mainRef), str(path), i16(level),
                                                      bytes(fake::packed("1;12;A\r\n", level))}}),
             QString());
    // Entries of the same moment may stand in either order in the panel.
    QStringList entries = eventEntries(window);
    // Only two entries for three runs without a request: a cancelled choice is not reported.
    entries.sort();
    QCOMPARE(entries, (QStringList{s("error: Error reading file: ") + empty,
                                   s("error: File not found: ") +
                                       m_bench->folder.filePath(s("missing.csv"))}));
    QCOMPARE(prompter.questions().first().title, s("Select CIW Info file"));
}

void tst_KonfexServerFiles::uploadsAStationBackupFromTheImportDialog()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {22}));
    // The first four bytes are the signature that opens a zip file; without it the upload is
    // refused, as a test below shows.
    const QString path = benchFile("st12.zip", "PK\x03\x04 backup");
    QVERIFY(!path.isEmpty());
    // Gives a function that fills in the dialog. It holds copies of the path and the position,
    // because it runs later, when importStation() opens the dialog. It returns the result that the
    // Import button has set: a failed check leaves 0, which counts as cancelled.
    auto choose = [path](int position, bool historicalAndTemplateOnly) {
        return [=](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(s("leImport"))->setText(path);
            auto *combo = dialog.findChild<QComboBox *>(s("cbImportInto"));
            combo->setCurrentIndex(combo->findData(position));
            if (historicalAndTemplateOnly) {
                // A free position keeps bit 1 and 2 checked; the test reads the mask as sent.
                dialog.findChild<QCheckBox *>(s("cbHistoricalData"))->setChecked(true);
            }
            dialog.findChild<QPushButton *>(s("pbImport"))->click();
            return dialog.result();
        };
    };
    prompter.answerDialog(0); // cancelled
    prompter.answerDialog(choose(12, false));
    // The first call meets the cancelled dialog, the second the filled one, so one request is
    // expected.
    const auto sent = sentAfter(window, [&] {
        window.importStation();
        window.importStation();
    });
    QCOMPARE(sent.size(), 1);
    // The archive goes under its file name without the folder, and its bytes unpacked. Position 12
    // is free, so all parts stay ticked and the mask is 15.
    QCOMPARE(
        fake::compareFrame(sent.first().frame, {310,
                                                {i16(m_mainRef), u16(filesUser), str(s("st12.zip")),
                                                 i16(12), u16(15), i16(0),
                                                 bytes("PK\x03\x04 backup")}}),
        QString());
}

void tst_KonfexServerFiles::importsNeedTheImportRight()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {}));
    window.importStation();
    window.importStations();
    QCOMPARE(prompter.messages(), (QStringList{s("You have no right to import stations."),
                                               s("You have no right to import stations.")}));
    // Reached directly, the upload checks again.
    const QString path = benchFile("st12.zip", "PK\x03\x04 backup");
    QVERIFY(!path.isEmpty());
    clearEvents(window);
    // Past the dialogs a refusal is an event entry, not a message box.
    const auto sent = sentAfter(window, [&] { window.sendStationBackup(path, 12, 15); });
    QVERIFY(sent.isEmpty());
    QCOMPARE(eventEntries(window),
             QStringList{s("error: Station backup not sent: you have no right to do this.")});
}

void tst_KonfexServerFiles::sendsOnlyABackupArchive()
{
    Konfex window;
    QVERIFY(logOn(window, {22}));
    // The name ends in .zip but the content is a page of text: the content decides, not the
    // extension.
    const QString path = benchFile("st5.zip", "<html>station list</html>");
    QVERIFY(!path.isEmpty());
    clearEvents(window);
    const auto sent = sentAfter(window, [&] { window.sendStationBackup(path, 5, 15); });
    QVERIFY(sent.isEmpty());
    QCOMPARE(eventEntries(window),
             QStringList{s("error: Station backup not sent: %1 is not a backup archive (zip "
                           "file).")
                             .arg(path)});
}

void tst_KonfexServerFiles::uploadsATemplateDirectoryAsAZipArchive()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {36}));
    QDir source(m_bench->folder.filePath(s("templates")));
    QVERIFY(source.mkpath(s("Pump/sub")));
    QVERIFY(source.mkpath(s("Empty")));
    // Writes one file below the templates folder; its subfolder must already exist, because
    // opening a file does not create folders.
    auto put = [&source](const char *name, const QByteArray &content) {
        QFile file(source.filePath(s(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    put("Pump/a.csv", "a;1");
    put("Pump/sub/b.csv", "b;2");
    put("Pump/B0.csv", "c;3");
    put("Pump/.hidden", "h");       // hidden entries are left out
    prompter.answerPath(QString()); // cancelled
    prompter.answerPath(source.filePath(s("Pump")));
    // With a slash at the end the last part of the path is empty, yet the template must still be
    // called Empty.
    prompter.answerPath(source.filePath(s("Empty")) + QLatin1Char('/'));
    const auto sent = sentAfter(window, [&] {
        for (int run = 0; run < 3; ++run)
            window.uploadTemplate();
    });
    // The cancelled choice sends nothing, while a folder without files is still sent.
    QCOMPARE(sent.size(), 2);
    // Each read moves on by one field, so the reads have to follow the order of the frame:
    // reference, template name, archive name, a number, the archive.
    wire::FrameReader reader = sent.first().reader();
    QCOMPARE(sent.first().number, quint16(147));
    QCOMPARE(reader.readInt16(), m_mainRef);
    QCOMPARE(reader.readString(), s("Pump"));
    QCOMPARE(reader.readString(), s("Pump.zip"));
    QCOMPARE(reader.readInt16(), qint16(0));
    const ZipContent pump = readZip(reader.readByteArray());
    QCOMPARE(pump.comment, s("Pump"));
    // Subfolders come before the files beside them, and names sort without regard to case: a.csv
    // stands before B0.csv, although a capital B has the lower character code.
    QCOMPARE(pump.names, (QStringList{s("sub/b.csv"), s("a.csv"), s("B0.csv")}));
    QCOMPARE(pump.contents, (QList<QByteArray>{"b;2", "a;1", "c;3"}));

    wire::FrameReader second = sent.at(1).reader();
    second.readInt16();
    QCOMPARE(second.readString(), s("Empty"));
    QCOMPARE(second.readString(), s("Empty.zip"));
    second.readInt16();
    // Without entries the archive is its end record alone (which the unzip side will not
    // open): no entry, the comment last.
    const QByteArray emptyArchive = second.readByteArray();
    // The signature of the end record. At offset 8 stand two 16-bit entry counts, for this disk
    // and in total, both 0. The record ends with the comment's length, 5 with the low byte first,
    // and the comment itself: seven bytes together.
    QVERIFY(emptyArchive.startsWith("PK\x05\x06"));
    QCOMPARE(emptyArchive.mid(8, 4), QByteArray(4, '\0'));
    QVERIFY(emptyArchive.endsWith(QByteArray("\x05\0Empty", 7)));
    // Nothing stays behind in the working folder.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{s("konfex.ini")});
}

void tst_KonfexServerFiles::refusesATemplateWithoutTheRight()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {}));
    clearEvents(window);
    // No path is queued, since the right is checked before the folder is asked for.
    const auto sent = sentAfter(window, [&] { window.uploadTemplate(); });
    QVERIFY(sent.isEmpty());
    QVERIFY(prompter.questions().isEmpty()); // no right: not even asked
    QCOMPARE(eventEntries(window),
             QStringList{s("error: Template not sent: you have no right to do this.")});
}

void tst_KonfexServerFiles::refusesTheRootAsTemplate()
{
    ScriptedPrompter prompter;
    Konfex window;
    QVERIFY(logOn(window, {36}));
    clearEvents(window);
    // The root has no last part in its path, so there is nothing to name the template after. The
    // refusal appears as an info entry.
    prompter.answerPath(s("/"));
    const auto sent = sentAfter(window, [&] { window.uploadTemplate(); });
    QVERIFY(sent.isEmpty());
    QCOMPARE(
        eventEntries(window),
        QStringList{s("info: Error zipping files: / has no name to use as the template name")});
}

// Calls the archive code directly, without a window, because a folder on disk cannot easily supply
// a file that opens and then fails to read.
void tst_KonfexServerFiles::aReadErrorEndsTheTemplateArchive()
{
    QBuffer archive;
    QuaZip zip(&archive);
    QVERIFY(zip.open(QuaZip::mdCreate));
    QuaZipFile entry(&zip);
    // No password and no checksum given beforehand; method 8 is deflate and -1 its default level.
    QVERIFY(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(s("a.csv")), nullptr, 0, 8, -1));
    BrokenSource source;
    QString error;
    QVERIFY(!konfex::TemplateArchive::copyIntoEntry(source, entry, &error));
    QCOMPARE(error, s("device gone"));

    // A file that cannot be opened ends the archive with its path.
    QVERIFY(!konfex::TemplateArchive::addFileToZip(&zip, m_bench->folder.filePath(s("gone.csv")),
                                                   s("gone.csv"), &error));
    // The system's own reason may follow the path, so only the start is compared.
    QVERIFY2(error.startsWith(s("Can't read ") +
                              QDir::toNativeSeparators(m_bench->folder.filePath(s("gone.csv")))),
             qPrintable(error));
}

// The archive is written into the very folder that it packs, so it can turn up in that folder's
// listing while it is being made. It has to be skipped there: only a.csv may be in it.
void tst_KonfexServerFiles::theArchiveIsNotPackedIntoItself()
{
    const QDir folder(m_bench->folder.filePath(s("self")));
    QVERIFY(folder.mkpath(s(".")));
    QFile file(folder.filePath(s("a.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a;1");
    // Closed before packing, so that the content has left the write buffer and can be read from
    // disk.
    file.close();
    QString error;
    const QString archive = folder.filePath(s("self.zip"));
    QVERIFY2(konfex::TemplateArchive::write(folder.path(), archive, s("self"), &error),
             qPrintable(error));
    QFile written(archive);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(readZip(written.readAll()).names, QStringList{s("a.csv")});
}

QTEST_MAIN(tst_KonfexServerFiles)
#include "tst_konfexserverfiles.moc"
