// Copyright (c) Vistrel developers
// Every answer of the configuration program's catalogue, sent by the server, against the calls
// it causes; and the reading of the stream around them.
#include "net/answercatalogue.h"
#include "net/delayedcalls.h"
#include "net/tcpclient.h"

#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/userrecord.h"
#include "link/answertable.h"
#include "link/responsedispatcher.h"

#include "bytefeed.h"
#include "fakeserver.h"
#include "answerrecorder.h"
#include "recordingstore.h"
#include "requestcheck.h"

#include <QDataStream>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

using fake::bytes;
using fake::Fields;
using fake::i16;
using fake::list;
using fake::str;
using fake::u16;

// Checks which slot calls each answer number causes, by sending frames and comparing the lines
// that recorders write to one shared log. Each sample pairs an answer's fields with the calls
// expected from them; the samples are run through a dispatcher fed by hand, with and without the
// window present, and through the fake server's connection. A sentinel answer behind the frames
// tells when the log is complete. The client and server are made once for the whole run, while
// init() gives each case a new window, so a test that ends the connection has to restore it.
QString text(const char *value)
{
    return QString::fromLatin1(value);
}

// Gives the user text that answer 101 carries. UserRecord writes it itself, so the samples follow
// its format; only the level differs between them, and it decides whether the log-on is accepted.
QString userText(int level)
{
    konfex::UserRecord user;
    user.setName(text("admin"));
    user.setId(1);
    user.setUserLevel(level);
    return user.toString();
}

using Sample = fake::AnswerSample;

const QString refused = text("User name or password is not correct");

QVector<Sample> samples()
{
    // A refused log-on still makes the store publish a user, an empty one at level 0. After that
    // the window is told to disconnect, and then why. Four samples below expect this same list:
    // levels 0 and 256, a text that is no record, and a record of 32 fields.
    const QStringList logOnRefused = {text("store:setUser(,0)"), text("window:disConnecttcpip()"),
                                      text("window:Messagebox(%1,3)").arg(refused)};
    // Each field is "2", a level that is accepted in a full record, so a level of 0 cannot be what
    // gets this one refused.
    QStringList fields32;
    for (int i = 0; i < 32; ++i)
        fields32.append(text("2"));
    const QString shortRecord =
        CipherKeys::cipher(CipherRole::Settings).encryptToString(fields32.join(QLatin1Char(';')));
    // A row holds the case name, the answer number, whether the answer carries a window reference,
    // its fields in wire order and the expected calls. The reference is not among the fields:
    // frameOf() adds it, because it is known only once a window is registered. Where a slot's
    // arguments are in another order than the fields, the row shows both orders. An empty list of
    // calls means that the answer is read and causes nothing.
    return {
        // Log-on and the data store.
        {"101 accepted",
         101,
         true,
         {str(userText(2)), str(text("Release 7.2.1")), str(text("extra"))},
         {text("store:setUser(admin,2)"), text("window:CheckVersionTag(Release 7.2.1)"),
          text("window:setUserPreferences()"), text("window:OpenTreeview()")}},
        {"101 accepted without a version tag",
         101,
         true,
         {str(userText(1)), str(QString()), str(QString())},
         {text("store:setUser(admin,1)"), text("window:setUserPreferences()"),
          text("window:OpenTreeview()")}},
        {"101 level 0",
         101,
         true,
         {str(userText(0)), str(text("R")), str(QString())},
         logOnRefused},
        {"101 level 256", 101, true, {str(userText(256)), str(text("R"))}, logOnRefused},
        {"101 not a record", 101, true, {str(text("AwAAAA==")), str(text("R"))}, logOnRefused},
        {"101 record of 32 fields", 101, true, {str(shortRecord), str(text("R"))}, logOnRefused},
        {"102 no stations", 102, true, {i16(0)}, {}},
        {"104 three parts and none",
         104,
         false,
         {list({text("A.B|L5|7"), text("C")})},
         {text("store:processSubscription(A.B,L5,7)"), text("store:processSubscription(C,,)")}},
        {"104 empty list", 104, false, {list({})}, {}},
        {"106 four parts",
         106,
         false,
         {list({text("L5|1|2|3|extra"), text("L6")})},
         {text("store:updateTagRef(L5,1,2,3)"), text("store:updateTagRef(L6,,,)")}},
        {"107 read and dropped", 107, false, {list({text("X|1")})}, {}},
        {"116 configuration changed",
         116,
         false,
         {str(text("Gemaal 12"))},
         {text("main:Messagebox(De configuratie van Gemaal 12 is gewijzigd.\n"
               "Vezuzav moet opnieuw worden opgestart om de wijzingen over te nemen.\n"
               "Eventuele statuswijzigingen mbt. Gemaal 12 worden niet meer doorgegeven.,3)")}},
        {"360 read and dropped", 360, true, {str(text("n.html")), i16(0), bytes("x")}, {}},
        // The operator display's kind.
        {"108", 108, true, {i16(0), bytes("e")}, {text("window:buildEventList(0,e)")}},
        {"109", 109, true, {i16(1), bytes("a")}, {text("window:buildAlarmList(1,a)")}},
        {"110", 110, true, {i16(0), bytes("t")}, {text("window:receiveTrendData(0,t)")}},
        {"111", 111, true, {i16(0), bytes("c")}, {text("window:buildChannelList(0,c)")}},
        {"112",
         112,
         true,
         {i16(0), list({text("a"), text("b")})},
         {text("window:buildStatusInfo(0,a+b)")}},
        {"114",
         114,
         true,
         {u16(40000), str(text("Night")), i16(0), bytes("1;2")},
         {text("window:loadStoredChannelList(40000,Night,0,1;2)")}},
        {"117", 117, true, {u16(1), i16(0), bytes("s")}, {text("window:loadUserShape(1,0,s)")}},
        {"118 report file",
         118,
         true,
         {u16(5), str(text("r.csv")), i16(0), bytes("x")},
         {text("window:saveReportFile(r.csv,0,x)")}},
        {"118 without a name", 118, true, {u16(5), str(QString()), i16(0), bytes("x")}, {}},
        // Stations.
        {"120 tags",
         120,
         true,
         {u16(7), i16(0), bytes("t")},
         {text("window:buildStationTags(7,0,t)")}},
        {"120 without tags", 120, true, {u16(7), i16(0), bytes("")}, {}},
        {"121 telegrams",
         121,
         true,
         {u16(7), i16(-1), bytes("g")},
         {text("window:buildStationTelegrams(7,-1,g)")}},
        {"121 without telegrams", 121, true, {u16(7), i16(-1), bytes("")}, {}},
        {"123", 123, true, {u16(7), i16(1)}, {text("window:ResponseDeleteStation(7,1)")}},
        {"125 flag and action change places",
         125,
         true,
         {i16(2), i16(0), bytes("s")},
         {text("window:ResponseStationList(0,2,s)")}},
        {"125 without stations", 125, true, {i16(2), i16(0), bytes("")}, {}},
        {"133 templates",
         133,
         true,
         {i16(0), bytes("t")},
         {text("window:ResponseTemplateList(0,t)")}},
        {"133 without templates", 133, true, {i16(0), bytes("")}, {}},
        {"134 in the slot's order",
         134,
         true,
         {str(text("first")), str(text("second")), i16(5)},
         {text("window:updateTemplates(5,second,first)")}},
        {"148 upload failed",
         148,
         true,
         {str(text("MODBUS")), str(text("t.zip")), i16(-1)},
         {text("window:Messagebox(Error creating template  MODBUS : t.zip,3)")}},
        {"148 upload sent",
         148,
         true,
         {str(text("MODBUS")), str(text("t.zip")), i16(0)},
         {text("window:Messagebox(Sent template  MODBUS : t.zip,1)")}},
        {"159 addresses",
         159,
         true,
         {i16(0), bytes("a")},
         {text("window:fillStationAddress(0,a)")}},
        {"159 without addresses", 159, true, {i16(0), bytes("")}, {}},
        {"160 photo of station 5",
         160,
         true,
         {i16(0), i16(5), bytes("p")},
         {text("window:fillStationAddressPhoto(0,5,p)")}},
        {"160 photo of station 0", 160, true, {i16(0), i16(0), bytes("p")}, {}},
        {"160 photo of station -1", 160, true, {i16(0), i16(-1), bytes("p")}, {}},
        {"193 status",
         193,
         true,
         {i16(0), bytes("12|0|||ERR")},
         {text("window:commandSpocStatus(0,12|0|||ERR)")}},
        {"193 without status", 193, true, {i16(0), bytes("")}, {}},
        {"215 end marker", 215, true, {}, {text("window:requestEndTrendMarker()")}},
        {"328",
         328,
         true,
         {i16(0), str(text("12")), bytes("[a]")},
         {text("window:responseDgIni(0,12,[a])")}},
        {"330", 330, true, {str(text("12")), i16(1)}, {text("window:responseSaveDgIni(12,1)")}},
        {"346", 346, true, {i16(0), bytes("l")}, {text("window:responseStationLink(0,l)")}},
        {"348", 348, true, {u16(12), i16(1)}, {text("window:responseSaveStationLink(12,1)")}},
        // User administration and blocking.
        {"165", 165, true, {bytes("a")}, {text("window:ResponseActionList(a)")}},
        {"167", 167, true, {bytes("g")}, {text("window:ResponseGroupList(g)")}},
        {"171", 171, true, {bytes("u")}, {text("window:ResponseAllUsers(u)")}},
        {"173",
         173,
         true,
         {u16(1), str(text("u")), i16(1)},
         {text("window:ResponseUpdateUser(1,u,1)")}},
        {"175", 175, true, {u16(9), i16(1)}, {text("window:ResponseRemoveUser(9,1)")}},
        {"177", 177, true, {str(text("u"))}, {text("window:ResponseOneUser(u)")}},
        {"179",
         179,
         true,
         {u16(2), str(text("g")), i16(1)},
         {text("window:ResponseUpdateGroup(2,g,1)")}},
        {"181", 181, true, {str(text("4")), i16(0)}, {text("window:ResponseRemoveGroup(4,0)")}},
        {"183", 183, true, {str(text("g"))}, {text("window:ResponseOneGroup(g)")}},
        {"185", 185, true, {str(text("t"))}, {text("window:ResponseUserAccountTypes(t)")}},
        {"187", 187, true, {str(text("1|Area"))}, {text("window:ResponseAllGroupTypes(1|Area)")}},
        {"278", 278, true, {str(text("p"))}, {text("window:responseAccountPrivileges(p)")}},
        {"280", 280, true, {str(text("a"))}, {text("window:responseUpdateAccountType(a)")}},
        {"299", 299, true, {i16(0), bytes("b")}, {text("window:responseBlokkeer(0,b)")}},
        {"301", 301, true, {i16(-2)}, {text("window:responseSaveBlokkeer(-2)")}},
        // Server programs and files.
        {"191",
         191,
         true,
         {i16(0), bytes("k|v"), str(text("Pelgrin"))},
         {text("window:responseProgramParamList(0,k|v,Pelgrin)")}},
        {"221",
         221,
         true,
         {str(text("log.txt")), i16(0), bytes("l")},
         {text("window:responseLogFile(log.txt,0,l)")}},
        {"229",
         229,
         true,
         {str(text("ciw.csv")), i16(1)},
         {text("window:responseSaveCiwInfo(ciw.csv,1)")}},
        {"240", 240, true, {i16(0), bytes("a")}, {text("window:responseAutoReportSettings(0,a)")}},
        {"242", 242, true, {i16(-2)}, {text("window:responseSaveAutoReportSettings(-2)")}},
        {"257", 257, true, {i16(0), bytes("c")}, {text("window:responseCIWInfo(0,c)")}},
        {"271",
         271,
         true,
         {i16(-1), str(text("db.zip")), bytes("z")},
         {text("window:responseDatabaseFile(-1,db.zip,z)")}},
        {"289", 289, true, {i16(0), bytes("d")}, {text("window:responseDefaultTrends(0,d)")}},
        {"291", 291, true, {i16(1)}, {text("window:responseSaveDefaultTrends(1)")}},
        {"295", 295, true, {i16(0), bytes("m")}, {text("window:responseTrendMetaTags(0,m)")}},
        {"297", 297, true, {i16(-1)}, {text("window:responseSaveTrendMetaTags(-1)")}},
        {"307",
         307,
         true,
         {str(text("st.xml")), bytes("<x/>")},
         {text("window:ResponseExportStationToXML(st.xml,<x/>)")}},
        {"309",
         309,
         true,
         {str(text("b.zip")), i16(0), bytes("z"), i16(1)},
         {text("window:ResponseConfigurationBackup(b.zip,0,z,1)")}},
        {"311",
         311,
         true,
         {str(text("b.zip")), i16(12), i16(1)},
         {text("window:ResponseImportStationBackup(b.zip,12,1)")}},
        {"339",
         339,
         true,
         {i16(1), str(text("dump.zip"))},
         {text("window:responseDataDump(1,dump.zip)")}},
        {"341 in the slot's order",
         341,
         true,
         {i16(-1), str(text("b.zip"))},
         {text("window:ResponseSendBackupFile(b.zip,-1)")}},
        // XML configuration mode.
        {"372",
         372,
         true,
         {i16(1), i16(0), bytes("<s/>")},
         {text("window:ResponseStationListXML(1,0,<s/>)")}},
        {"375",
         375,
         true,
         {i16(0), list({text("CreateStation"), text("UpdateStation")})},
         {text("window:ResponseTodoList(0,CreateStation+UpdateStation)")}},
        {"376 failed",
         376,
         true,
         {i16(-1), str(text("Enrol failed")), i16(0), bytes("s")},
         {text("main:Messagebox(Enrol failed,3)"),
          text("window:StatusUpdateStationXML(-1,Enrol failed,0,s)")}},
        {"376 done",
         376,
         true,
         {i16(1), str(text("Enrolled")), i16(0), bytes("s")},
         {text("main:Messagebox(Enrolled,1)"),
          text("window:StatusUpdateStationXML(1,Enrolled,0,s)")}},
        {"376 without a message",
         376,
         true,
         {i16(1), str(QString()), i16(0), bytes("s")},
         {text("window:StatusUpdateStationXML(1,,0,s)")}},
        {"378 in the slot's order",
         378,
         true,
         {i16(0), str(text("t.csv")), bytes("c")},
         {text("window:responseTemplateFile(t.csv,0,c)")}},
        {"379", 379, true, {i16(0), bytes("u")}, {text("window:UpsertConfigStationXML(0,u)")}},
        {"380", 380, true, {u16(12), i16(1)}, {text("window:DeleteConfigStation(12,1)")}},
    };
}

// Written out by hand, so that the catalogue is not compared with itself. The order counts, as
// both tests that use it compare whole lists: a new answer needs its number here in rising order,
// a row in the catalogue and at least one sample.
const QList<quint16> catalogueNumbers = {
    101, 102, 104, 106, 107, 108, 109, 110, 111, 112, 114, 116, 117, 118, 120, 121, 123,
    125, 133, 134, 148, 159, 160, 165, 167, 171, 173, 175, 177, 179, 181, 183, 185, 187,
    191, 193, 215, 221, 229, 240, 242, 257, 271, 278, 280, 289, 291, 295, 297, 299, 301, 307,
    309, 311, 328, 330, 339, 341, 346, 348, 360, 372, 375, 376, 378, 379, 380};

/// An answer the window takes, sent last: once it has arrived, everything before it has too.
const Fields sentinelFields = {i16(-777)};
// The line the window's recorder writes for the sentinel. It has to agree with the number and the
// fields, and -777 is a value that the tests do not use for answer 301 otherwise, so it cannot be
// mistaken for a result.
const QString sentinelCall = QStringLiteral("window:responseSaveBlokkeer(-777)");
constexpr quint16 sentinelNumber = 301;

/// A frame of its own making: the length, then the body.
QByteArray framed(const QByteArray &body)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    // Eight bytes, highest first, counting the body only and not themselves: a body of 4 bytes
    // makes a frame of 12.
    out << qint64(body.size());
    return frame + body;
}

/// The body of a station tree answer, written with a stream of its own (it carries doubles).
QByteArray stationTreeBody(qint16 ref, const QStringList &keys)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    // Fixes the stream format, which would otherwise follow the Qt version the test is built with.
    out.setVersion(QDataStream::Qt_4_0);
    // The count is written from the keys, ahead of the records. A test can cut the body short
    // afterwards and so leave a count that promises more than is there.
    out << quint16(102) << ref << qint16(keys.size());
    // Counts from 1 and also goes into the name, so the first key given becomes "Gemaal 1" with
    // record number 1.
    int recordNumber = 1;
    for (const QString &key : keys) {
        // The fields have to stay in this order, since nothing in the stream names them. The -2 is
        // there to show how the sign is handled: the store gives it back as 65534, which is 65536
        // - 2.
        out << QStringLiteral("Gemaal %1").arg(recordNumber) << QStringLiteral("Polders|Noord")
            << qint16(recordNumber) << key << 52.1 << 4.3
            << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringList()
            << QStringLiteral("x") << qint16(-2) << QStringLiteral("y") << qint16(3);
        ++recordNumber;
    }
    return body;
}

} // namespace

// Qt Test runs the test slots in the order they are declared, and init() before each data row too.
// Tests that come later therefore rely on the connection the earlier ones leave behind.
class tst_KonfexAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void catalogueHoldsEveryAnswer();
    void samplesCoverEveryAnswer();
    void receiversDeclareEverySlotTheCatalogueCalls();
    void deliversEachAnswerQueued_data();
    void deliversEachAnswerQueued();
    void answersForAbsentWindowsReachNoWindow_data();
    void answersForAbsentWindowsReachNoWindow();
    void answersFromTheServerArriveInOrder();
    void longBurstOfSmallAnswersArrivesWholeAndInOrder();
    void framesSplitAnywhereArriveOnce();
    void unknownNumbersSkipExactlyTheirFrame();
    void endMarkerStopsReadingUntilTheNextConnection();
    void impossibleLengthEndsTheLink();
    void stationTreeFillsTheStore();
    void templateListIsAskedForAgainFiveSecondsAfterAnUpload();
    void noTemplateListForAWindowClosedMeanwhile();

private:
    /// Sends the frames and then the sentinel from the server and waits for the sentinel; the
    /// log then holds what the frames caused.
    void sendAndSettle(const QByteArray &frames);
    /// Feeds the frames to a dispatcher of the link's own catalogue and returns what they caused,
    /// with "|" where the dispatcher returned.
    QStringList feedAndSettle(const QByteArray &frames);
    /// Connects the link again after a test ended the connection.
    void reconnect();
    QByteArray frameOf(const Sample &sample, qint16 ref) const;

    // Declared before the main window so that it is destroyed after it: the recorders hold a
    // pointer to this log.
    CallLog m_log;
    // Owns, as their parent, the store, the server, the client and the current window; the plain
    // pointers below only refer to them.
    std::unique_ptr<AnswerRecorder> m_mainWindow;
    RecordingStore *m_store = nullptr;
    // Turns null when a test deletes the window itself, which keeps the delete in init() valid
    // afterwards.
    QPointer<AnswerRecorder> m_window;
    fake::FakeServer *m_server = nullptr;
    konfex::TcpClient *m_client = nullptr;
    // The reference the client gave the current window. Frames carry it to reach that window, and
    // init() sets it anew for each case.
    qint16 m_ref = -1;
};

// One link for the whole run: making a connection per case would cost more than the cases.
void tst_KonfexAnswers::initTestCase()
{
    // Created first, since it is the parent of all that follows. Its lines start with "main:",
    // which sets calls to the main window apart from those to the window under test.
    m_mainWindow = std::make_unique<AnswerRecorder>(&m_log, QStringLiteral("main"));
    m_server = new fake::FakeServer(m_mainWindow.get());
    // Listening comes before the client is made, because the port is known only then.
    QVERIFY(m_server->listen());
    m_store = new RecordingStore(&m_log, m_mainWindow.get());
    // The client connects by itself once it is constructed; the next line waits for the status
    // call that reports it.
    m_client = new konfex::TcpClient(m_store, m_server->port(), QStringLiteral("127.0.0.1"),
                                     m_mainWindow.get());
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("main:UpdateStatusBar(true)")});
    // The client can see its connection before the server has accepted it. The tests send from the
    // server's side, so that side must be ready too.
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

void tst_KonfexAnswers::cleanupTestCase()
{
    // Deletes the client, server, store and window along with it, while the log they write to
    // still exists.
    m_mainWindow.reset();
}

void tst_KonfexAnswers::init()
{
    // A fresh window per case: calls an earlier case left waiting die with its window.
    delete m_window;
    // The new window comes with a new registration, so that answers reach it and not the one just
    // deleted.
    m_window = new AnswerRecorder(&m_log, QStringLiteral("window"), m_mainWindow.get());
    m_ref = m_client->registerWidget(m_window);
    // The store and its user outlive a case, so stations and a log-on left by the last one are
    // removed here.
    m_store->clear();
    m_store->user() = konfex::UserRecord();
    // Calls still queued from an earlier case run now, and their lines are wiped right after. In
    // the other order they would show up in the log of this case.
    QCoreApplication::sendPostedEvents();
    m_log.clear();
}

// Puts the shared connection back for the tests that follow. It waits for both sides, as
// initTestCase() does, and empties the log so that the status line does not get into the caller's
// comparison.
void tst_KonfexAnswers::reconnect()
{
    m_client->connectToServer();
    QTRY_VERIFY(m_log.contains(QStringLiteral("main:UpdateStatusBar(true)")));
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_log.clear();
}

// Puts the window reference in front of the fields, but only for routed samples: 104, 106, 107 and
// 116 carry none. With reference 5, the sample {i16(-2)} of answer 301 is sent as 5, -2.
QByteArray tst_KonfexAnswers::frameOf(const Sample &sample, qint16 ref) const
{
    Fields fields = sample.fields;
    if (sample.routed)
        fields.prepend(i16(ref));
    return fake::frameOf({sample.number, fields});
}

void tst_KonfexAnswers::sendAndSettle(const QByteArray &frames)
{
    // Sent as one block behind the frames, so the sentinel can be read only after all of them.
    m_server->sendRaw(frames +
                      fake::frameOf({sentinelNumber, Fields{i16(m_ref)} + sentinelFields}));
    QTRY_VERIFY(m_log.contains(sentinelCall));
    // The sentinel has to be the last line as well: a call of an earlier frame that came after it
    // would mean that the order was lost.
    QCOMPARE(m_log.last(), sentinelCall);
    // Taken off again, so that callers compare only what their own frames caused.
    m_log.removeLast();
}

QStringList tst_KonfexAnswers::feedAndSettle(const QByteArray &frames)
{
    // A dispatcher of its own, but on the shared client, so that the references registered there
    // lead to the same windows.
    ResponseDispatcher dispatcher(m_client);
    ByteFeed feed;
    feed.feed(frames + fake::frameOf({sentinelNumber, Fields{i16(m_ref)} + sentinelFields}));
    // The bytes come from memory and not from the connection, so this call reads them without
    // waiting for anything.
    dispatcher.readFrames(&feed);
    // The mark goes in before the queued calls are let run. A slot called directly by the
    // dispatcher would stand before the "|", a queued one after it.
    m_log.append(QStringLiteral("|"));
    QCoreApplication::sendPostedEvents();
    // Hands the lines over and leaves the log empty for a next call.
    return std::exchange(m_log, {});
}

void tst_KonfexAnswers::catalogueHoldsEveryAnswer()
{
    QCOMPARE(konfex::answerCatalogue().numbers().toList(), catalogueNumbers);
}

void tst_KonfexAnswers::samplesCoverEveryAnswer()
{
    // Some numbers have several samples, 101 for one has six, but the expected list holds each
    // number once.
    QCOMPARE(fake::numbersOf(samples()), catalogueNumbers);
}

void tst_KonfexAnswers::receiversDeclareEverySlotTheCatalogueCalls()
{
    // Calls by name fail silently at run time: every signature must be one a class can declare.
    const AnswerTable &table = konfex::answerCatalogue();
    // Collected instead of checked one by one, so that a failure lists all the missing signatures
    // at once.
    QStringList missing;
    for (const quint16 number : table.numbers()) {
        const AnswerHandler *row = table.find(number);
        // A direct call would run a window's code in the middle of reading a frame, so each row
        // that has a receiver must queue its calls.
        if (row->receiver != AnswerReceiver::Nobody)
            QCOMPARE(row->delivery, Delivery::Queued);
        // One row may call several slots on different receivers, as 101 does with the store and
        // the window.
        for (const AnswerSlot &answerSlot : answerSlots(*row)) {
            // Calls to the main window and to other windows are looked up in the same class,
            // because one recorder class plays both.
            const QMetaObject &meta = answerSlot.receiver == AnswerReceiver::DataStore
                                          ? RecordingStore::staticMetaObject
                                          : AnswerRecorder::staticMetaObject;
            // The lookup compares exact text in Qt's normalised form, so a stray space or const
            // reference in the catalogue's signature also gives -1.
            if (meta.indexOfMethod(answerSlot.signature) < 0)
                missing.append(
                    QStringLiteral("%1 %2").arg(number).arg(QLatin1String(answerSlot.signature)));
        }
    }
    QCOMPARE(missing, QStringList());
    // The store's slots are its own, not only the recording double's.
    for (const char *slot : {"processSubscription(QString,QString,QString)", "setUser()",
                             "updateTagRef(QString,QString,QString,QString)"})
        QVERIFY2(konfex::DBMemory::staticMetaObject.indexOfMethod(slot) >= 0, slot);
}

void tst_KonfexAnswers::deliversEachAnswerQueued_data()
{
    QTest::addColumn<int>("index");
    // Only the index goes into the data row; the test builds the samples again and picks the same
    // one, so their order must not vary between calls.
    const QVector<Sample> all = samples();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void tst_KonfexAnswers::deliversEachAnswerQueued()
{
    QFETCH(int, index);
    const Sample sample = samples().at(index);
    // Nothing runs inside the dispatcher; the sentinel behind the answer shows it read its
    // frame to the end and no further.
    const QStringList calls =
        QStringList{QStringLiteral("|")} + sample.calls + QStringList{sentinelCall};
    // For the first 125 sample the log must read "|", then "window:ResponseStationList(0,2,s)",
    // then the sentinel's line. A call in front of the "|" would have run inside the dispatcher.
    QCOMPARE(feedAndSettle(frameOf(sample, m_ref)), calls);
}

void tst_KonfexAnswers::answersForAbsentWindowsReachNoWindow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("destroyed");
    const QVector<Sample> all = samples();
    for (int i = 0; i < all.size(); ++i) {
        // Answers without a window reference cannot be meant for a window that is absent.
        if (!all.at(i).routed)
            continue;
        QTest::addRow("%s, never registered", all.at(i).name) << i << false;
        QTest::addRow("%s, destroyed", all.at(i).name) << i << true;
    }
}

void tst_KonfexAnswers::answersForAbsentWindowsReachNoWindow()
{
    QFETCH(int, index);
    QFETCH(bool, destroyed);
    const Sample sample = samples().at(index);
    // A reference that is not this case's window: 1, or 2 when the window itself has 1.
    qint16 ref = m_ref == 1 ? 2 : 1;
    if (destroyed) {
        // Registered and then deleted, so its reference was valid once. A call that still reached
        // it would be logged as "gone:" and fail the comparison.
        auto *gone = new AnswerRecorder(&m_log, QStringLiteral("gone"));
        ref = m_client->registerWidget(gone);
        delete gone;
    }
    // The expectation comes from the sample: "window:" lines drop out, while "store:" and "main:"
    // lines stay. Accepted log-on 101 keeps only "store:setUser(admin,2)". A refused one keeps its
    // setUser line and has its two window lines turned into "main:disConnecttcpip()" and
    // "main:Messagebox(...,3)".
    QStringList calls{QStringLiteral("|")};
    for (const QString &call : sample.calls) {
        // A refused log-on that reaches no window is told to the main window.
        if (sample.number == 101 && call.startsWith(QLatin1String("window:")) &&
            (call.contains(QLatin1String("disConnecttcpip")) ||
             call.contains(QLatin1String("Messagebox"))))
            calls.append(QStringLiteral("main:") + call.mid(call.indexOf(QLatin1Char(':')) + 1));
        else if (!call.startsWith(QLatin1String("window:")))
            calls.append(call);
    }
    // The sentinel goes to the window that does exist, which shows that the undeliverable answer
    // was still read to the end of its frame.
    calls.append(sentinelCall);
    QCOMPARE(feedAndSettle(frameOf(sample, ref)), calls);
}

void tst_KonfexAnswers::answersFromTheServerArriveInOrder()
{
    // All samples go over the connection as one stream, so that the order is also checked between
    // answers and between receivers. The refused log-ons among them do not end it, as the recorder
    // only writes down the request to disconnect.
    QByteArray stream;
    QStringList calls;
    for (const Sample &sample : samples()) {
        stream += frameOf(sample, m_ref);
        calls += sample.calls;
    }
    sendAndSettle(stream);
    QCOMPARE(m_log, calls);
}

void tst_KonfexAnswers::longBurstOfSmallAnswersArrivesWholeAndInOrder()
{
    // Far more small answers than one reading pass queues: reading stops and goes on several
    // times within the one block of bytes.
    QByteArray stream;
    QStringList calls;
    for (int i = 0; i < 1000; ++i) {
        // Each answer carries its own count, so a lost, doubled or swapped one shows up in the
        // comparison. 999 is the highest and fits a qint16.
        stream += fake::frameOf({301, {i16(m_ref), i16(qint16(i))}});
        calls.append(QStringLiteral("window:responseSaveBlokkeer(%1)").arg(i));
    }
    sendAndSettle(stream);
    QCOMPARE(m_log, calls);
}

void tst_KonfexAnswers::framesSplitAnywhereArriveOnce()
{
    const QByteArray first = fake::frameOf({299, {i16(m_ref), i16(0), bytes("first")}});
    const QByteArray second = fake::frameOf({301, {i16(m_ref), i16(1)}});
    const QByteArray third = fake::frameOf({215, {i16(m_ref)}});
    // Three frames of different shapes, cut at six places. Cutting at first.size() + 9 ends a
    // piece one byte past the second frame's 8-byte length, halfway through its two-byte number.
    const QByteArray stream = first + second + third;
    // In the first length, after it, inside a payload, between frames and in the last one.
    m_server->sendInPieces(stream, {3, 8, 17, first.size(), first.size() + 9, stream.size() - 1});
    // No sentinel here, as it would add a frame to the pieces. The wait is for three lines, and
    // the comparison then shows that they are the right ones.
    QTRY_COMPARE(m_log.size(), 3);
    QCOMPARE(m_log, (QStringList{QStringLiteral("window:responseBlokkeer(0,first)"),
                                 QStringLiteral("window:responseSaveBlokkeer(1)"),
                                 QStringLiteral("window:requestEndTrendMarker()")}));
}

void tst_KonfexAnswers::unknownNumbersSkipExactlyTheirFrame()
{
    QByteArray stream;
    // Outside 101 to 380, inside it without a row, and number 0 followed by a word that reads
    // as 133 with a plausible template list behind it: each is one unknown frame.
    for (const quint16 number : {100, 381, 65534, 113, 250})
        stream += fake::frameOf({number, {i16(m_ref), i16(0), bytes("never")}});
    stream += fake::frameOf({0, {u16(133), i16(m_ref), i16(0), bytes("templates")}});
    // The one answer with a row stands last: it is read properly only if each unknown frame before
    // it was skipped by exactly its length.
    stream += fake::frameOf({133, {i16(m_ref), i16(0), bytes("t")}});
    sendAndSettle(stream);
    QCOMPARE(m_log, QStringList{QStringLiteral("window:ResponseTemplateList(0,t)")});
}

void tst_KonfexAnswers::endMarkerStopsReadingUntilTheNextConnection()
{
    // The warning is part of what is tested: Qt Test fails the case if a message announced this
    // way does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));
    // As a length these eight bytes would be 65535, but they are taken as the marker and not as a
    // frame of that size. The answer with 1 in front must arrive; the one with 2 behind it must
    // not.
    m_server->sendRaw(fake::frameOf({301, {i16(m_ref), i16(1)}}) +
                      QByteArray::fromHex("000000000000ffff") +
                      fake::frameOf({301, {i16(m_ref), i16(2)}}));
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("window:responseSaveBlokkeer(1)")});

    // Once more, with a later frame as the sign that the first had its chance to be read.
    m_server->sendRaw(fake::frameOf({301, {i16(m_ref), i16(3)}}));
    // Closing the connection delivers the last frame first. Once the status line is there, the
    // client has had that frame and left it unread.
    m_server->close();
    QTRY_VERIFY(m_log.contains(QStringLiteral("main:UpdateStatusBar(false)")));
    QCOMPARE(m_log, (QStringList{QStringLiteral("window:responseSaveBlokkeer(1)"),
                                 QStringLiteral("main:UpdateStatusBar(false)")}));

    // Reading starts again in full: a frame larger than the buffer kept after the marker.
    reconnect();
    // One mebibyte in a single payload; the comparison is with the whole text, so a cut or
    // repeated part would show.
    const QByteArray large(1024 * 1024, 'r');
    sendAndSettle(fake::frameOf({299, {i16(m_ref), i16(0), bytes(large)}}));
    QCOMPARE(m_log, QStringList{QStringLiteral("window:responseBlokkeer(0,%1)")
                                    .arg(QString::fromLatin1(large))});
}

void tst_KonfexAnswers::impossibleLengthEndsTheLink()
{
    // Two warnings are expected, one about the length and one about the connection that is ended
    // because of it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("length out of range")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("protocol error")));
    // Read as a signed 64-bit number this length is -256. There is no telling where the next frame
    // starts, so the valid answer behind it must not be delivered either.
    m_server->sendRaw(QByteArray::fromHex("ffffffffffffff00") +
                      fake::frameOf({301, {i16(m_ref), i16(1)}}));
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("main:UpdateStatusBar(false)")});
    QVERIFY(!m_client->isConnected());
    // The next tests use the same connection.
    reconnect();
}

void tst_KonfexAnswers::stationTreeFillsTheStore()
{
    m_store->setStation(QStringLiteral("99"), {}); // kept: the answer adds, it does not replace
    // Three kinds of key: one with blanks around it, a plain one, and one that is not a number.
    sendAndSettle(framed(stationTreeBody(
        m_ref, {QStringLiteral(" 12 "), QStringLiteral("7"), QStringLiteral("K3")})));
    // One call for the whole answer, however many stations it holds.
    QCOMPARE(m_log, QStringList{QStringLiteral("window:buildTreeView()")});
    // " 12 " is stored as "12", "K3" is left out, and "99" from before is still there. The order
    // is by number, as 7 comes before 12.
    QCOMPARE(m_store->stationRefs(),
             (QStringList{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("99")}));
    const StationRecord twelve = m_store->station(QStringLiteral("12"));
    QCOMPARE(twelve.name(), QStringLiteral("Gemaal 1"));
    QCOMPARE(twelve.group(), QStringLiteral("Polders|Noord"));
    QCOMPARE(twelve.recordNumber(), 1);
    QCOMPARE(twelve.scadaId(), QStringLiteral("12"));
    QCOMPARE(twelve.plantNumber(), QStringLiteral("12"));
    QCOMPARE(twelve.treeList1(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(twelve.treeList2(), QStringList());
    // Sent as the qint16 -2 and kept as an unsigned 16-bit value.
    QCOMPARE(twelve.treeNumber1(), 65534);
    QCOMPARE(twelve.treeNumber2(), 3);

    // A count larger than the frame holds ends with the frame.
    QByteArray cut = stationTreeBody(m_ref, {QStringLiteral("5"), QStringLiteral("6")});
    // Behind the first list a record has 20 bytes (4 + 6 + 2 + 6 + 2), and the list itself takes
    // 16. Cutting 30 therefore leaves 6 bytes of it: its count and half of the first text's
    // length.
    cut.chop(30); // inside the second station's first list
    m_log.clear();
    // framed() takes the length from the cut body, so the frame is whole and only the count of 2
    // in it is too high.
    sendAndSettle(framed(cut));
    QCOMPARE(m_log, QStringList{QStringLiteral("window:buildTreeView()")});
    // Station 5 was read in full and is kept; the half-read station 6 is not stored.
    QVERIFY(m_store->hasStation(QStringLiteral("5")));
    QVERIFY(!m_store->hasStation(QStringLiteral("6")));
}

void tst_KonfexAnswers::templateListIsAskedForAgainFiveSecondsAfterAnUpload()
{
    // The clock is replaced before the upload, so that the delay is measured on it. It starts two
    // seconds before 02:00, in a night when Central European time goes forward.
    FixedClock clock(QDateTime(QDate(2026, 3, 29), QTime(1, 59, 58)));
    QTimer *ticker = m_client->delayedCalls()->findChild<QTimer *>();
    QVERIFY(ticker);
    // Watches the timer that looks for due calls, so that the test can tell when such a look has
    // taken place.
    QSignalSpy ticks(ticker, &QTimer::timeout);
    sendAndSettle(fake::frameOf({148, {i16(m_ref), str(text("A")), str(text("t.zip")), i16(0)}}));
    // Only the message about the upload so far; the request for the list is still waiting.
    QCOMPARE(m_log.size(), 1);

    // The time of day jumping an hour (summer time, a set clock) hurries nothing: the period
    // counts on monotonic time.
    clock.setNow(clock.now().addSecs(3600));
    // One millisecond short of the 5000 the call waits for.
    clock.advanceMs(4999);
    // Waits for a real tick after the clock moved. Without it, the unchanged log would only show
    // that nobody had looked yet.
    QVERIFY(ticks.wait());
    QCOMPARE(m_log.size(), 1);
    // Completes the 5000 milliseconds, so the call is due at the next tick.
    clock.advanceMs(1);
    QTRY_COMPARE(m_log.size(), 2);
    QCOMPARE(m_log.last(), QStringLiteral("window:RequestTemplateList()"));
    // The timer stops when no call is left, so an idle link does not keep waking up.
    QTRY_VERIFY(!ticker->isActive());

    // A failed upload asks for nothing.
    sendAndSettle(fake::frameOf({148, {i16(m_ref), str(text("A")), str(text("t.zip")), i16(-3)}}));
    // A negative result such as -3 adds no delayed call, so nothing is pending even right after
    // the answer.
    QCOMPARE(m_client->delayedCalls()->pendingCount(), 0);
}

void tst_KonfexAnswers::noTemplateListForAWindowClosedMeanwhile()
{
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // A result of 1 leads to a delayed call just as 0 does in the test above.
    sendAndSettle(fake::frameOf({148, {i16(m_ref), str(text("A")), str(text("t.zip")), i16(1)}}));
    QCOMPARE(m_client->delayedCalls()->pendingCount(), 1);
    // The window goes while the call still waits, which takes away the object the call was meant
    // for.
    delete m_window;
    clock.advanceSeconds(6);
    // Once the five seconds are over the call leaves the queue, though its window is gone; it must
    // not stay there for good.
    QTRY_COMPARE(m_client->delayedCalls()->pendingCount(), 0);
    // Still just the line about the upload: the delayed call was dropped, not passed to another
    // window.
    QCOMPARE(m_log.size(), 1);
}

// The recorders are plain objects and not widgets, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_KonfexAnswers)
#include "tst_konfexanswers.moc"
