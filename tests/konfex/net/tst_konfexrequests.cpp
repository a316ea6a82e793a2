// Copyright (c) Vistrel developers
// Every request slot of the configuration program's link, invoked by name as a window invokes
// it, against the frame the server gets.
#include "net/tcpclient.h"

#include "data/dbmemory.h"

#include "fakeserver.h"
#include "answerrecorder.h"
#include "requestcheck.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

using fake::asGiven;
using fake::bytes;
using fake::Field;
using fake::Fields;
using fake::Frames;
using fake::i16;
using fake::list;
using fake::str;
using fake::u16;
using fake::written;

using Row = fake::RequestRow;

// The two bytes differ, 0x12 and 0x34, so a frame written in the wrong byte order can't pass.
constexpr qint16 ref = 0x1234;
// 0x12345 needs 17 bits. The RequestTreeview row expects 0x2345 on the wire, which is what a cut
// to 16 bits leaves.
constexpr int loggedOnUser = 0x12345; // only its low 16 bits travel
constexpr quint16 sentinel = 1;       // no message has this number
// The length of 5 is given because the first byte is zero: without it the constructor would stop
// there and yield an empty array. The zero, the separators | and ; and 0xff show that binary
// content passes unchanged.
const QByteArray payload("\x00\x01|;\xff", 5);
// The u with diaeresis lies outside ASCII, so a text field that lost non-ASCII characters would
// show up in the RequestTagRefs row.
const QString ue = QStringLiteral("Stationsweg \u00fc");

// Serves two tests: one sends every row, the other checks that no public slot of the client is
// left out. A "written" row spells out the slot's arguments and the frame's fields separately,
// because the two differ. An "asGiven" row has one list for both, so there the frame carries the
// arguments in the slot's own order.
QVector<Row> catalogue()
{
    const Field r = i16(ref);
    // Two entries, so that a list field is tested with more than one text and in its order.
    const QStringList actions{QStringLiteral("DeleteStation"), QStringLiteral("CreateStation")};
    // The "written" rows hold what a maintainer could break unnoticed. The generic senders take
    // the message number as their first argument, and it becomes the frame's number, not a field.
    // RequestEndMarker drops its text, sendSetpoint and RequestStationTagList reorder their
    // arguments, and RequestChannelList turns the number 42 into the text "42". RequestChannelList
    // and RequestCloseChannelList share message 111 and differ in the extra text field.
    return {
        // Generic senders, with the numbers their callers use.
        written("request3QInts 371", "request3QInts", {u16(371), i16(5), i16(0), i16(0), i16(-1)},
                371, {i16(5), i16(0), i16(0), i16(-1)}),
        written("requestQIntQString 377", "requestQIntQString",
                {u16(377), r, i16(-1), str(QStringLiteral("pump.csv"))}, 377,
                {r, i16(-1), str(QStringLiteral("pump.csv"))}),
        written("requestQStringListQByteArray 373", "requestQStringListQByteArray",
                {u16(373), r, list(actions), i16(0), bytes(payload)}, 373,
                {r, list(actions), i16(0), bytes(payload)}),

        asGiven("Login", 101,
                {r, str(QStringLiteral("AwL1")), str(QStringLiteral("AwX2")),
                 str(QStringLiteral("Release 7.2.1"))}),

        // The operator display's kind.
        written("RequestTreeview", "RequestTreeview", {r}, 102, {r, i16(0x2345)}),
        asGiven("RequestTagRefs", 104, {list({QStringLiteral("ST1.LEVEL"), ue})}),
        written("RequestEndMarker", "RequestEndMarker", {r, str(QStringLiteral("x.svg"))}, 105,
                {r}),
        written("sendSetpoint", "sendSetpoint", {list({QStringLiteral("ST1.SP|12.5")}), u16(3)},
                107, {u16(3), list({QStringLiteral("ST1.SP|12.5")})}),
        written("sendSetpoint empty list", "sendSetpoint", {list({}), u16(3)}, 107,
                {u16(3), list({})}),
        asGiven("RequestEventList", 108,
                {r, str(QStringLiteral("20260101000000")), str(QStringLiteral("20261231235959"))}),
        asGiven("RequestAlarmList", 109, {r}),
        asGiven("RequestTrendData", 110,
                {r, str(QStringLiteral("T1")), str(QStringLiteral("a")), str(QStringLiteral("b"))}),
        written("RequestChannelList", "RequestChannelList", {r, u16(42)}, 111,
                {r, str(QStringLiteral("42"))}),
        written("RequestCloseChannelList", "RequestCloseChannelList",
                {r, u16(65535), str(QStringLiteral("close"))}, 111,
                {r, str(QStringLiteral("65535")), str(QStringLiteral("close"))}),
        asGiven("RequestStatusInfo", 112, {r}),
        asGiven("unsubcribeTagRefs", 113, {list({QStringLiteral("T"), QStringLiteral("T")})}),
        asGiven("RequestStoredChannelList", 114, {r, u16(12), str(QStringLiteral("Winter"))}),
        asGiven("requestToStoreChannelList", 115,
                {r, u16(12), str(QStringLiteral("Summer")), str(QStringLiteral("C1|5"))}),
        asGiven("requestUserShapes", 117, {r, u16(9)}),
        asGiven("RequestReport", 118,
                {r, u16(12), str(QStringLiteral("Day")), str(QStringLiteral("a")),
                 str(QStringLiteral("b"))}),

        // Stations, tags and templates.
        written("RequestStationTagList", "RequestStationTagList", {i16(1), u16(7), i16(0)}, 120,
                {i16(1), i16(0), u16(7)}),
        written("RequestStationTelegramsList", "RequestStationTelegramsList", {r, u16(7), i16(-1)},
                121, {r, i16(-1), u16(7)}),
        asGiven("RequestDeleteStation", 122, {r, u16(7)}),
        asGiven("RequestStationList", 124, {r, i16(-1)}),
        asGiven("RequestTemplateList", 132, {r, i16(6)}),
        asGiven("RequestInsertStation", 135, {r, i16(-1), bytes(qCompress("7,Pump,12", -1))}),
        asGiven("RequestUpdateStation", 136, {r, i16(0), bytes("7,Pump,12")}),
        asGiven("CommandUpdateStation", 140, {r, i16(0), bytes(payload)}),
        asGiven("RequestSendTemplateFile", 147,
                {r, str(QStringLiteral("MODBUS")), str(QStringLiteral("t.zip")), i16(0),
                 bytes(payload)}),
        asGiven("CommandSendStationAddress", 159, {r, i16(0), bytes("12|Dam"), bytes("png")}),
        asGiven("requestImportTagList", 161, {r, i16(7), u16(1), i16(0), bytes(payload)}),
        asGiven("commandEnrollStation", 255, {r, u16(9), i16(-1), bytes(payload)}),
        asGiven("exportStationToXML", 306, {r, i16(7), str(QStringLiteral("st7.xml")), i16(7)}),
        asGiven("requestDgIni", 327, {r, i16(0), str(QStringLiteral("12"))}),
        asGiven("requestSaveDgIni", 329, {r, i16(0), str(QStringLiteral("12")), bytes("[a]")}),
        asGiven("requestStationLink", 345, {r, u16(12), i16(-1)}),
        asGiven("requestSaveStationLink", 347, {r, u16(12), i16(0), bytes("l")}),

        // User administration and alarm blocking.
        asGiven("RequestActionList", 164, {r}),
        asGiven("RequestGroupList", 166, {r}),
        asGiven("RequestAllUsers", 170, {r}),
        asGiven("RequestUpdateUser", 172, {r, u16(2), str(QStringLiteral("AwUser"))}),
        asGiven("RequestRemoveUser", 174, {r, u16(9)}),
        asGiven("RequestOneUser", 176, {r, u16(9)}),
        asGiven("RequestUpdateGroup", 178, {r, u16(1), str(QStringLiteral("4|Noord|1|12"))}),
        asGiven("RequestRemoveGroup", 180, {r, str(QStringLiteral("4"))}),
        asGiven("RequestUserAccountTypes", 184, {r}),
        asGiven("RequestAllGroupTypes", 186, {r}),
        asGiven("RequestAccountPrivileges", 277, {r}),
        asGiven("RequestUpdateAccountType", 279, {r, i16(3), str(QStringLiteral("AwType"))}),
        asGiven("requestBlokkeer", 298, {r, i16(6)}),
        asGiven("requestSaveBlokkeer", 300, {r, i16(0), bytes("rule")}),

        // Server programs, files, backups and trends.
        asGiven("requestProgramParamList", 190, {r, i16(0), str(QStringLiteral("Pelgrin"))}),
        asGiven("updateProgramParamList", 192,
                {r, i16(0), bytes("a|1;b|2"), str(QStringLiteral("Pelgrin"))}),
        asGiven("RequestEndTrendMarker", 215, {r}),
        asGiven("requestLogFile", 220,
                {r, i16(0), str(QStringLiteral("comm")), str(QStringLiteral("20260101"))}),
        asGiven("commandSetLogging", 222, {r, i16(1)}),
        asGiven("requestSaveCiwInfo", 228, {r, str(QStringLiteral("ciw.csv")), i16(0), bytes("c")}),
        asGiven("requestAutoReportSettings", 239, {r, i16(-1)}),
        asGiven("requestSaveAutoReportSettings", 241, {r, i16(0), bytes("a")}),
        asGiven("requestCIWInfo", 256, {r, u16(9), i16(0)}),
        asGiven("requestDatabaseFile", 270,
                {r, u16(9), i16(0), str(QStringLiteral("prog\\update\\autoupdateclient.exe"))}),
        asGiven("requestDefaultTrends", 288, {r, i16(0)}),
        asGiven("requestSaveDefaultTrendSettings", 290, {r, i16(0), bytes("d")}),
        asGiven("requestTrendMetaTags", 294, {r, i16(0)}),
        asGiven("requestSaveTrendMetaTags", 296, {r, i16(0), bytes("m")}),
        asGiven("requestConfigurationBackup", 308, {r, u16(9), i16(-1)}),
        asGiven(
            "RequestImportStationBackup", 310,
            {r, u16(9), str(QStringLiteral("st7.zip")), i16(7), u16(15), i16(0), bytes(payload)}),
        asGiven("requestDataDump", 338, {r, list({QStringLiteral("From|2026")})}),
        asGiven("requestSendBackupFile", 340,
                {r, u16(9), str(QStringLiteral("st7.zip")), i16(0), bytes(payload)}),
        asGiven("requestImportStation", 342, {r, u16(9), i16(0), bytes(payload)}),
    };
}

} // namespace

class tst_KonfexRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesEachRequestAsTheCatalogueSays_data();
    void writesEachRequestAsTheCatalogueSays();
    void everyRequestSlotIsInTheCatalogue();
    void writesTheseBytesExactly_data();
    void writesTheseBytesExactly();
    void sendsUserZeroWithoutADataStore();

private:
    /// Invokes the slot by name and compares what the server received with the frames. A
    /// sentinel request follows the call, so that "nothing was written" is told without waiting
    /// for a time.
    QList<fake::ReceivedRequest> sent(konfex::TcpClient *client, const QByteArray &slot,
                                      const Fields &arguments);

    // Declared before the recorder that keeps a pointer to it, so it is destroyed after the
    // recorder.
    CallLog m_log;
    // The one owning pointer: the store, the server and the client are constructed with this
    // object as their last argument, their Qt parent, and go when it goes.
    std::unique_ptr<AnswerRecorder> m_mainWindow;
    // Not owned here. Like the two pointers below, it is valid from init() to cleanup() and
    // dangles between tests.
    konfex::DBMemory *m_store = nullptr;
    konfex::TcpClient *m_client = nullptr;
    fake::FakeServer *m_server = nullptr;
};

// Builds a fresh store, server and client for each test or data row, so no request of one row can
// be counted in the next. The order matters: the client takes the store's address and the server's
// port, so both must exist first.
void tst_KonfexRequests::init()
{
    m_log.clear();
    m_mainWindow = std::make_unique<AnswerRecorder>(&m_log, QStringLiteral("main"));
    m_server = new fake::FakeServer(m_mainWindow.get());
    // Must come before the client is made, which is handed the port listened on. A failure here
    // makes Qt Test skip the test function instead of running it without a server.
    QVERIFY(m_server->listen());
    m_store = new konfex::DBMemory(m_mainWindow.get());
    // Set before a request goes out, since RequestTreeview puts this number in its frame.
    m_store->user().setId(loggedOnUser);
    m_client = new konfex::TcpClient(m_store, m_server->port(), QStringLiteral("127.0.0.1"),
                                     m_mainWindow.get());
}

void tst_KonfexRequests::cleanup()
{
    // Deleting the recorder deletes its children with it, so deleting the store, server or client
    // here as well would free them twice.
    m_mainWindow.reset();
}

// Returns the requests that came between the count taken at the start and the sentinel. An empty
// list means either that the slot wrote nothing or that it could not be invoked. The tests here
// expect one frame for each call, so both cases fail. The client is a parameter because one test
// brings its own.
QList<fake::ReceivedRequest>
tst_KonfexRequests::sent(konfex::TcpClient *client, const QByteArray &slot, const Fields &arguments)
{
    // Taken before the call, so requests that reached the server earlier are not mistaken for its
    // result.
    const int before = m_server->requests().size();
    // A misspelt name or type fails here, as it would fail silently for a window.
    if (!fake::invokeQueued(client, slot, arguments))
        return {};
    // Sent through the same client after the call under test, so it travels behind that call's
    // frame on the one connection. Once it has arrived, a frame that is still absent was never
    // written.
    fake::invokeQueued(client, "request3QInts", {u16(sentinel), i16(0), i16(0), i16(0), i16(0)});
    return m_server->requestsBeforeSentinel(before, sentinel);
}

// One data row per catalogue entry, so a failure names the request that broke and the others still
// run.
void tst_KonfexRequests::writesEachRequestAsTheCatalogueSays_data()
{
    fake::addRequestRows(catalogue());
}

// The names fetched must match the columns that fake::addRequestRows sets up; a mismatch stops the
// test at run time, not at compile time.
void tst_KonfexRequests::writesEachRequestAsTheCatalogueSays()
{
    QFETCH(QByteArray, slot);
    QFETCH(Fields, arguments);
    QFETCH(Frames, frames);
    // The comparison yields a text that is empty when the frames agree, and the check below prints
    // it otherwise.
    const QString difference = fake::compareFrames(sent(m_client, slot, arguments), frames);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Guards the catalogue itself: a public slot added to the client without a row fails here. The
// match is on the whole signature, so a changed argument type or a new overload needs its own row
// too.
void tst_KonfexRequests::everyRequestSlotIsInTheCatalogue()
{
    QSet<QByteArray> covered = fake::signaturesOf(catalogue());
    // Opens the link and is no request, so it has no row and is added by hand.
    covered.insert("connectToServer()");
    // Compared with an empty list, not just checked for emptiness, so that a failure prints an
    // uncovered slot.
    QCOMPARE(fake::publicSlotsNotIn(konfex::TcpClient::staticMetaObject, covered), QStringList());
}

// Pins the wire format in literal bytes, independent of the helpers that build the catalogue's
// expected frames. An error made alike in the client and in those helpers would pass the catalogue
// test but not this one.
void tst_KonfexRequests::writesTheseBytesExactly_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<Fields>("arguments");
    QTest::addColumn<QByteArray>("hex");
    // Eight bytes of length, then the number, then the fields, all big-endian. The length counts
    // what follows it: number 007c (124), reference 1234 and level ffff (-1) make 6, and 8 + 6 =
    // 14 bytes.
    QTest::newRow("station list, 14 bytes")
        << QByteArray("RequestStationList") << Fields{i16(0x1234), i16(-1)}
        << QByteArray("0000000000000006007c1234ffff");
    // A text is a 4-byte count of bytes, not characters, followed by UTF-16: "12" gives 00000004
    // and 00310032. The length is 2 + 2 + 2 + 4 + 4 = 14, written 0e, for 22 bytes in all.
    QTest::newRow("settings file, 22 bytes")
        << QByteArray("requestDgIni") << Fields{i16(5), i16(0), str(QStringLiteral("12"))}
        << QByteArray("000000000000000e0147000500000000000400310032");
    // The first argument, 371, appears as the number 0173. The four values after it give 8 bytes,
    // so the length is 10, written 0a.
    QTest::newRow("configurations of one station")
        << QByteArray("request3QInts") << Fields{u16(371), i16(5), i16(0), i16(0), i16(-1)}
        << QByteArray("000000000000000a0173000500000000ffff");
    // Arguments 1, 7, 0 leave as 0001, 0000, 0007: the last argument moves ahead of the station
    // number.
    QTest::newRow("tag list, flag before station")
        << QByteArray("RequestStationTagList") << Fields{i16(1), u16(7), i16(0)}
        << QByteArray("00000000000000080078000100000007");
    // An empty list still takes four bytes, its count of zero, and the reference 0003 goes before
    // it although it is the second argument.
    QTest::newRow("setpoint without values")
        << QByteArray("sendSetpoint") << Fields{list({}), u16(3)}
        << QByteArray("0000000000000008006b000300000000");
    // The length is 4, for the number 0069 and the reference 0007, however long the text argument
    // is.
    QTest::newRow("end marker, 12 bytes whatever the name")
        << QByteArray("RequestEndMarker") << Fields{i16(7), str(QStringLiteral("long name.svg"))}
        << QByteArray("000000000000000400690007");
    // A null text is the count ffffffff with nothing after it, while the empty text in the next
    // row has the count 00000000. The format keeps the two apart, so QString() and an empty
    // literal are not interchangeable here.
    QTest::newRow("null text") << QByteArray("RequestRemoveGroup") << Fields{i16(7), str(QString())}
                               << QByteArray("000000000000000800b40007ffffffff");
    QTest::newRow("empty text") << QByteArray("RequestRemoveGroup")
                                << Fields{i16(7), str(QStringLiteral(""))}
                                << QByteArray("000000000000000800b4000700000000");
}

void tst_KonfexRequests::writesTheseBytesExactly()
{
    QFETCH(QByteArray, slot);
    QFETCH(Fields, arguments);
    QFETCH(QByteArray, hex);
    const QList<fake::ReceivedRequest> received = sent(m_client, slot, arguments);
    // Checked first, because first() on an empty list is not allowed; a failed comparison leaves
    // the test before it gets there.
    QCOMPARE(received.size(), 1);
    // toHex() writes lower-case digits, so the expected strings must use a to f in lower case.
    QCOMPARE(received.first().frame.toHex(), hex);
}

// A client given a null store must still write the request, with 0 in the place of the user
// number.
void tst_KonfexRequests::sendsUserZeroWithoutADataStore()
{
    // Lives on the stack without a parent, so it is gone before cleanup() deletes the server it
    // talks to.
    konfex::TcpClient orphan(nullptr, m_server->port(), QStringLiteral("127.0.0.1"));
    const QList<fake::ReceivedRequest> received = sent(&orphan, "RequestTreeview", {i16(ref)});
    QCOMPARE(received.size(), 1);
    // Same number and reference as the RequestTreeview row of the catalogue; just the user field
    // differs, 0 instead of 0x2345.
    QCOMPARE(fake::compareFrame(received.first().frame, {102, {i16(ref), i16(0)}}), QString());
}

// Gives the test a QCoreApplication, whose event loop the queued calls and sockets need, without a
// display.
QTEST_GUILESS_MAIN(tst_KonfexRequests)
#include "tst_konfexrequests.moc"
