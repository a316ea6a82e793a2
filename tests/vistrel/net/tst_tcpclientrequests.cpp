// Copyright (c) Vistrel developers
// Every request slot, invoked by name as a window invokes it, against the frame the server gets.
#include "net/tcpclient.h"

#include "clientdoubles.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "requestcheck.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using fake::asGiven;
using fake::bytes;
using fake::Field;
using fake::Fields;
using fake::Frame;
using fake::Frames;
using fake::i16;
using fake::list;
using fake::str;
using fake::u16;
using fake::written;

using Row = fake::RequestRow;

// The reference, the user id and the compression differ from each other and from 0, so fields
// written in the wrong order, or a 0 sent for a value that was not found, show up in the
// comparison.
constexpr qint16 ref = 1234;
constexpr quint16 userId = 4711;  // what the data store double reports
constexpr qint16 compression = 6; // the main window double's "Compressie"
constexpr quint16 sentinel = 1;   // no message has this number
// Fourteen digits, from the year down to the second. Start and end differ, so a slot that swaps
// them is caught.
const QString periodStart = QStringLiteral("20260101000000");
const QString periodEnd = QStringLiteral("20261231235959");
// The explicit length is needed: built from the literal alone, the array would stop at the leading
// zero byte and be empty. The five bytes are 00, 01, the characters | and ;, and ff, so a slot
// that treated them as text or as a zero-terminated string would not pass them on whole.
const QByteArray payload("\x00\x01|;\xff", 5);
// Each entry is one name|value text. The slots are expected to send the list as it is, without
// splitting or reordering the entries.
const QStringList filter{QStringLiteral("BeginDate|20260101000000"),
                         QStringLiteral("EndDate|20261231235959"), QStringLiteral("LokRef|12")};

// Each row holds a name for the test, the slot, its arguments and the frames expected at the
// server. asGiven serves where the arguments go out unchanged and in order, so it needs only slot,
// number and fields. written spells out arguments and frame separately, for slots that add, drop,
// convert or reorder something, for generic senders whose message number is itself an argument,
// and for slots with several rows, which need distinct names. RequestFiles is a plain row because
// it sends one frame per file: three names give three frames, an empty list gives none.
QVector<Row> catalogue()
{
    // Some differences between arguments and frame are easy to miss. RequestTreeview adds user id
    // and compression, so {1234} goes out as {1234, 4711, 6}. RequestPicture cuts its text at the
    // #, so "st12.svg#pump" becomes "st12.svg", while RequestFiles sends "b#1.svg" whole.
    // RequestChannelList turns the number 12 into the text "12". requestStationInfo puts a -1
    // before its number, and requestTrendCSV moves the compression ahead of the path.
    // RequestReport and RequestDutyRoster have two overloads each, which send different message
    // numbers.
    const Field r = i16(ref);
    const QString ue = QStringLiteral("Stationsweg \u00fc");
    return {
        // Generic senders, with numbers the windows use.
        written("requestNoParams", "requestNoParams", {u16(430), r}, 430, {r}),
        written("requestQInt", "requestQInt", {u16(312), r, i16(-1)}, 312, {r, i16(-1)}),
        written("sendQIntQString", "sendQIntQString", {u16(428), r, i16(2), str(ue)}, 428,
                {r, i16(2), str(ue)}),
        written("sendQIntQByteArray", "sendQIntQByteArray", {u16(385), r, i16(0), bytes(payload)},
                385, {r, i16(0), bytes(payload)}),
        written("requestQIntQIntQStringList", "requestQIntQIntQStringList",
                {u16(383), r, i16(-1), list(filter)}, 383, {r, i16(-1), list(filter)}),
        written("requestQIntQIntQStringList empty list", "requestQIntQIntQStringList",
                {u16(426), r, i16(-1), list({})}, 426, {r, i16(-1), list({})}),

        // Log-on: the credentials go out as the main window enciphered them.
        asGiven("Login", 101,
                {r, str(QStringLiteral("AwL1")), str(QStringLiteral("AwX2")),
                 str(QStringLiteral("Release 7.2.1"))}),
        // Log-on follow-up.
        asGiven("RequestMissingValue", 258, {}),
        asGiven("RequestAccountPrivileges", 277, {r}),
        asGiven("RequestAlarmPrioDescription", 312, {r, i16(-1)}),

        // Station tree, pictures, files and tags.
        written("RequestTreeview", "RequestTreeview", {r}, 102, {r, u16(userId), i16(compression)}),
        written("RequestPicture", "RequestPicture", {r, str(QStringLiteral("st12.svg#pump"))}, 103,
                {r, i16(compression), str(QStringLiteral("st12.svg"))}),
        written("RequestPicture without #", "RequestPicture", {r, str(QStringLiteral("a.tof"))},
                103, {r, i16(compression), str(QStringLiteral("a.tof"))}),
        written("RequestPicture starting with #", "RequestPicture",
                {r, str(QStringLiteral("#a.tof"))}, 103, {r, i16(compression), str(QString())}),
        {"RequestFiles",
         "RequestFiles",
         {r, list({QStringLiteral("a.png"), QStringLiteral("b#1.svg"), QStringLiteral("c.tof")})},
         {{103, {r, i16(compression), str(QStringLiteral("a.png"))}},
          {103, {r, i16(compression), str(QStringLiteral("b#1.svg"))}},
          {103, {r, i16(compression), str(QStringLiteral("c.tof"))}}}},
        {"RequestFiles empty list", "RequestFiles", {r, list({})}, {}},
        asGiven("RequestTagRefs", 104, {list({QStringLiteral("ST1.LEVEL"), ue})}),
        written("RequestEndMarker", "RequestEndMarker", {r, str(QStringLiteral("x.svg"))}, 105,
                {r}),
        written("sendSetpoint", "sendSetpoint",
                {list({QStringLiteral("ST1.SP|12.5"), QStringLiteral("A77|1")}), u16(userId)}, 107,
                {u16(userId), list({QStringLiteral("ST1.SP|12.5"), QStringLiteral("A77|1")})}),
        asGiven("unsubcribeTagRefs", 113, {list({QStringLiteral("T"), QStringLiteral("T")})}),
        asGiven("requestUserShapes", 117, {r, u16(9)}),
        asGiven("requestMapInfo", 119,
                {r, list({QStringLiteral("P1RUN"), QStringLiteral("P2RUN")})}),
        asGiven("commandResetConnection", 267, {u16(userId), i16(12)}),
        asGiven("requestDatabaseFile", 270,
                {r, u16(userId), i16(-1), str(QStringLiteral("prog\\display\\pic\\legend.png"))}),
        asGiven("RequestSmartTreeview", 314, {r, u16(userId), i16(compression)}),
        asGiven("RequestNewsFlash", 359, {r}),

        // Station information, channels and communication.
        written("RequestChannelList", "RequestChannelList", {r, u16(12), str(QStringLiteral("*"))},
                111, {r, str(QStringLiteral("12")), str(QStringLiteral("*"))}),
        written("RequestChannelList highest station", "RequestChannelList",
                {r, u16(65535), str(QStringLiteral("1;0;"))}, 111,
                {r, str(QStringLiteral("65535")), str(QStringLiteral("1;0;"))}),
        asGiven("RequestStatusInfo", 112, {r}),
        asGiven("RequestStoredChannelList", 114, {r, u16(12), str(QStringLiteral("Winter"))}),
        asGiven("RequestDefaultChannelList", 238,
                {r, u16(12), str(QStringLiteral("Default values"))}),
        asGiven("requestToStoreChannelList", 115,
                {r, u16(12), str(QStringLiteral("Summer")), str(QStringLiteral("C1|5;C2|90"))}),
        written("requestStationInfo", "requestStationInfo", {r, u16(5)}, 141, {r, i16(-1), u16(5)}),
        written("requestLumaDataInfo", "requestLumaDataInfo", {r, u16(5), i16(3)}, 153,
                {r, i16(3), u16(5)}),
        asGiven("requestLumaDataFile", 155, {r, str(QStringLiteral("doc-42")), i16(-1)}),
        asGiven("requestCommunicationStatus", 157, {r, i16(-1)}),
        asGiven("requestNorloMonitor", 234, {r, i16(0), i16(compression)}),
        asGiven("requestSmartStationInfo", 316, {r, u16(12), i16(compression), u16(0)}),
        asGiven("requestBlockData", 318, {r, i16(compression), bytes(payload)}),
        asGiven("requestStationLink", 345, {r, u16(12), i16(-1)}),
        asGiven("requestCommunicationInfo", 355, {r, i16(-1), list(filter)}),
        asGiven("requestStationTypes", 357, {r}),

        // Alarms.
        asGiven("RequestAlarmList", 109, {r}),
        asGiven("SendAlrmCode", 188, {r, i16(-1), bytes(payload)}),
        written("RequestAlarmPriorities", "RequestAlarmPriorities",
                {r, i16(-1), u16(7), str(QStringLiteral("*"))}, 194,
                {r, i16(-1), str(QStringLiteral("7")), str(QStringLiteral("*"))}),
        written("sendAlarmPriorities", "sendAlarmPriorities",
                {r, list({QStringLiteral("7"), QStringLiteral("K1|A")}), u16(userId)}, 196,
                {r, u16(userId), list({QStringLiteral("7"), QStringLiteral("K1|A")})}),
        asGiven("requestAlarmMonitor", 236,
                {r, i16(1), str(QStringLiteral("202601")), i16(compression)}),
        asGiven("requestAlarmSuspendList", 245, {r, i16(12), i16(compression)}),
        // -1 passed through a quint16 parameter goes out as the same two bytes.
        written("requestSendAlarmSuspend", "requestSendAlarmSuspend",
                {r, u16(userId), u16(quint16(-1)), bytes(payload)}, 247,
                {r, u16(userId), i16(-1), bytes(payload)}),
        asGiven("commandDeleteAlarm", 276, {r, u16(userId), u16(6), bytes("A1;A2")}),
        asGiven("CommandSendTestAlarm", 281,
                {str(QStringLiteral("Test")), str(QStringLiteral("A")), str(QStringLiteral("12"))}),
        asGiven("requestSaveAlarmProg", 284, {r, i16(-1), bytes(payload)}),
        asGiven("RequestSmartAlarmList", 286, {r, i16(1), i16(compression), list(filter)}),
        asGiven("requestActAlarms", 304, {r, u16(12), i16(compression)}),
        asGiven("RequestAlarmReport", 321, {r, i16(-1), list(filter)}),
        asGiven("requestAlPrioBuList", 333, {r, u16(12)}),
        asGiven("requestAlPrioBu", 335, {r, u16(12), str(ue)}),
        asGiven("requestToStoreAlarmPrioList", 337,
                {r, u16(12), str(ue), list({QStringLiteral("12"), QStringLiteral("K1|B")})}),
        asGiven("RequestAlarmBar", 369, {r, i16(-1), u16(userId)}),

        // Events and logbook.
        asGiven("RequestEventList", 108, {r, str(periodStart), str(periodEnd)}),
        asGiven(
            "updateEventComment", 211,
            {r, str(QStringLiteral("991")), str(QStringLiteral("202601")), i16(0), bytes(payload)}),
        asGiven("RequestLogboek", 249, {r, u16(userId), str(periodStart), str(periodEnd), i16(-1)}),
        asGiven("updateLogboekEntry", 251,
                {r, u16(userId), str(QStringLiteral("20260105120000_JAN")),
                 str(QStringLiteral("202601")), u16(2), i16(-1), bytes(payload)}),
        asGiven("deleteLogboekEntry", 253,
                {r, u16(userId), str(QStringLiteral("e1")), str(QStringLiteral("202601"))}),
        asGiven("requestAddUserEventComment", 272,
                {r, u16(userId), str(periodStart), i16(0), bytes(payload)}),
        asGiven("requestLogboekCategories", 274, {r, i16(-1)}),
        asGiven("RequestSmartEventList", 282, {r, i16(0), i16(compression), list(filter)}),
        asGiven("RequestEventAsSmartTrend", 320, {r, i16(2), i16(-1), list(filter)}),
        asGiven("requestSmartEventCategories", 349, {r, i16(0)}),
        asGiven("requestSaveSmartEventCategory", 351, {r, i16(0), bytes("ClearAll")}),

        // Trends and measured-data quality.
        asGiven("RequestTrendData", 110,
                {r, str(QStringLiteral("T17")), str(periodStart), str(periodEnd)}),
        asGiven("requestTrendRange", 138, {r}),
        asGiven("saveTrendConfiguration", 142,
                {r, str(QStringLiteral("GRAPHMODULE 12")), i16(-1), bytes(payload)}),
        asGiven("requestTrendConfiguration", 144, {r, str(ue), i16(-1)}),
        asGiven("removeTrendConfiguration", 146, {r, str(ue)}),
        asGiven("RequestEndTrendMarker", 215, {r}),
        written("requestTrendCSV", "requestTrendCSV",
                {r, str(QStringLiteral("/home/op/export.csv")), i16(compression), bytes(payload),
                 str(periodStart), str(periodEnd)},
                232,
                {r, i16(compression), str(QStringLiteral("/home/op/export.csv")), bytes(payload),
                 str(periodStart), str(periodEnd)}),
        asGiven("RequestSmartTrendData", 292, {r, i16(0), i16(-1), list(filter)}),
        asGiven("requestTrendRefsAndInfo", 323, {r, i16(-1), u16(userId)}),
        asGiven("requestValidationParams", 361, {r, i16(0), bytes("T1|T2")}),
        asGiven("RequestValidationData", 363, {r, i16(-1), list(filter)}),
        asGiven("requestUpdateCorrectionData", 365, {r, i16(-1), bytes(payload)}),
        asGiven("requestUpdateValidationConfig", 367, {r, u16(userId), i16(-1), bytes(payload)}),

        // Reports.
        written("RequestReport 118", "RequestReport",
                {r, u16(12), str(QStringLiteral("day")), str(periodStart), str(periodEnd)}, 118,
                {r, u16(12), str(QStringLiteral("day")), str(periodStart), str(periodEnd)}),
        written("RequestReport 200", "RequestReport", {r, str(ue)}, 200, {r, str(ue)}),
        asGiven("RequestStationReportList", 149, {r, str(QStringLiteral("NL"))}),
        asGiven("RequestReportTemplate", 151,
                {r, i16(3), str(periodStart), str(periodEnd), i16(-1), bytes(payload)}),
        asGiven("RequestStationTemplates", 198, {r, i16(-1)}),
        written("RequestStdReport", "RequestStdReport",
                {r, u16(12), i16(2), str(QStringLiteral("20240131"))}, 209,
                {r, i16(-1), u16(12), i16(2), str(QStringLiteral("20240131"))}),
        asGiven("saveReportConfiguration", 223,
                {r, str(QStringLiteral("*012_Mine")), i16(-1), bytes(payload)}),
        asGiven("requestReportConfiguration", 225, {r, str(QStringLiteral("012_Mine")), i16(-1)}),
        asGiven("removeReportConfiguration", 227, {r, str(QStringLiteral("012_Mine"))}),
        asGiven("RequestReportCSV", 230, {r, str(QStringLiteral("/tmp/r.csv|a|b"))}),
        asGiven("requestSaveAutoReportSettings", 241, {r, i16(compression), bytes(payload)}),
        asGiven("requestAutoReportEntry", 243,
                {r, i16(compression), str(QStringLiteral("ALL")), str(QStringLiteral("USER")),
                 str(QStringLiteral("012_Mine"))}),
        asGiven("RequestReportXML", 302, {r, str(QStringLiteral("sql_GetAlarmsGroupedByType|"))}),

        // Analyses.
        written("requestAnalyseObjecten", "requestAnalyseObjecten", {r}, 128, {r, i16(-1)}),
        asGiven("requestAnalyseFile", 216,
                {r, i16(compression), str(QStringLiteral("stored\\Main_flow.ana"))}),
        asGiven("RequestMetaTagData", 218, {r, i16(0), bytes(payload)}),
        asGiven("requestSaveAnalyse", 260,
                {r, u16(userId), str(QStringLiteral("stored\\flow.ana")), i16(compression),
                 bytes(payload)}),
        asGiven("requestAnalysisObjectNames", 264, {r, i16(1), i16(compression)}),
        asGiven("RequestAnalysisEndMarker", 266, {r, str(QStringLiteral("PIC.TOF"))}),
        asGiven("requestRemoveAnalysis", 268, {r, u16(userId), i16(0), bytes(payload)}),
        asGiven("requestAnalyseAlarms", 325, {r, i16(compression), list(filter)}),

        // User administration and duty roster.
        written("RequestDutyRoster 126", "RequestDutyRoster",
                {r, str(periodStart), str(QStringLiteral("20271231235959"))}, 126,
                {r, i16(-1), str(periodStart), str(QStringLiteral("20271231235959"))}),
        written("RequestDutyRoster 205", "RequestDutyRoster", {r, i16(3)}, 205, {r, i16(3)}),
        asGiven("SendDutyRoster", 162, {r, i16(-1), bytes(payload)}),
        asGiven("RequestActionList", 164, {r}),
        asGiven("RequestGroupList_Depricated", 166, {r}),
        asGiven("RequestAllStations", 168, {r}),
        asGiven("RequestAllUsers", 170, {r}),
        asGiven("RequestUpdateUser", 172, {r, u16(2), str(QStringLiteral("AwL3cipher=="))}),
        asGiven("RequestRemoveUser", 174, {r, u16(65535)}),
        asGiven("RequestOneUser", 176, {r, u16(9)}),
        asGiven("RequestUpdateGroup", 178, {r, u16(1), str(QStringLiteral("0|North|2|12|13"))}),
        asGiven("RequestRemoveGroup", 180, {r, str(QStringLiteral("5"))}),
        asGiven("RequestOneGroup", 182, {r, str(QStringLiteral("5"))}),
        asGiven("RequestUserAccountTypes", 184, {r}),
        asGiven("RequestAllGroupTypes", 186, {r}),
        asGiven("RequestSaveDGTXT", 203, {r, i16(-1), bytes(payload)}),
        asGiven("RequestUpdateDutyRoster", 207, {r, u16(1), i16(-1), bytes(payload)}),
        asGiven("RequestDutyRosterUsers", 213, {r, i16(compression)}),
        asGiven("RequestUpdateAccountType", 279, {r, i16(3), str(QStringLiteral("AwL3cipher=="))}),
        asGiven("RequestDutyRosterUsersCond", 343, {r, i16(6), i16(4)}),
        asGiven("requestDutyRosterSchedule", 353, {r, i16(-1), list(filter)}),
    };
}

} // namespace

// Checks from both ends that slots and catalogue agree. One test sends each row of catalogue() to
// a fake server, another asks the meta object for public slots that have no row, so neither side
// can change alone. The other two vary where the client finds the values it adds by itself, the
// compression setting and the user id. Qt Test runs init() and cleanup() around each data row, so
// no connection or property carries over from one row to the next.
class tst_TcpClientRequests : public QObject, ClientDoubles
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesEachRequestAsTheCatalogueSays_data();
    void writesEachRequestAsTheCatalogueSays();
    void everyRequestSlotIsInTheCatalogue();
    void readsTheCompressionSettingFromTheMainWindow_data();
    void readsTheCompressionSettingFromTheMainWindow();
    void writesZeroForValuesItCannotFind_data();
    void writesZeroForValuesItCannotFind();

private:
    /// Connects the client, invokes the slot by name and compares what the server received
    /// with the frames. A sentinel request follows the call, so that "nothing was written" is
    /// told without waiting for a time.
    void expectFrames(TcpClient *client, const QByteArray &slot, const Fields &arguments,
                      const Frames &frames);

    fake::FakeServer *m_server = nullptr;
};

void tst_TcpClientRequests::init()
{
    makeClient();
    // Rows that expect a compression or user id without passing it, such as RequestTreeview,
    // depend on this property and on the id set next.
    m_mainWindow->setProperty("Compressie", QVariant::fromValue(compression));
    m_dataStore->setUserId(userId);
    m_server = new fake::FakeServer(m_mainWindow);
    QVERIFY(m_server->listen());
}

void tst_TcpClientRequests::cleanup()
{
    delete m_mainWindow;
}

// Connects first, because a client without a connection drops its requests. Then the slot and the
// sentinel are queued in that order, and what reached the server ahead of the sentinel is compared
// with the expected frames. The client is a parameter because one test brings its own instead of
// m_client; the receiving server is m_server in either case.
void tst_TcpClientRequests::expectFrames(TcpClient *client, const QByteArray &slot,
                                         const Fields &arguments, const Frames &frames)
{
    QSignalSpy connected(client, &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());

    // Marks where this call's requests begin in the server's list, so that ones already there are
    // left out.
    const int before = m_server->requests().size();
    // A misspelt name or type fails here, as it would fail silently for a window.
    QVERIFY2(fake::invokeQueued(client, slot, arguments), "no slot of that signature");
    // Goes through invokeQueued() like the slot under test rather than as a direct call, which
    // could write its frame before the queued slot has run. Where no frame is expected, as for
    // RequestFiles with an empty list, the sentinel must arrive with nothing before it.
    QVERIFY(fake::invokeQueued(client, "requestNoParams", {u16(sentinel), i16(0)}));
    const QString difference =
        fake::compareFrames(m_server->requestsBeforeSentinel(before, sentinel), frames);
    // The text is empty when the frames agree; otherwise it becomes the failure message.
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_TcpClientRequests::writesEachRequestAsTheCatalogueSays_data()
{
    // The rows have to provide the columns slot, arguments and frames with the types fetched
    // below, because QFETCH looks them up by name and type.
    fake::addRequestRows(catalogue());
}

void tst_TcpClientRequests::writesEachRequestAsTheCatalogueSays()
{
    QFETCH(QByteArray, slot);
    QFETCH(Fields, arguments);
    QFETCH(Frames, frames);
    // The client made in init() has a main window with compression 6 and a data store with user id
    // 4711, the values the catalogue's expectations are written for.
    expectFrames(m_client, slot, arguments, frames);
}

// Works on signatures, not just names, so each overload needs its own row: RequestReport appears
// once with five arguments and once with two. A new public slot in TcpClient fails here until
// catalogue() has a row for it. The opposite case, a row whose slot is gone or has other argument
// types, fails in expectFrames().
void tst_TcpClientRequests::everyRequestSlotIsInTheCatalogue()
{
    QCOMPARE(fake::publicSlotsNotIn(TcpClient::staticMetaObject, fake::signaturesOf(catalogue())),
             QStringList());
}

// Levels from -1 to 9 are sent as stored, and the other cases as 0: 10, -2, a number too large for
// the field, a text and a missing property. The limits are tested on both sides, 9 against 10 and
// -1 against -2, so a shifted comparison in the client shows.
void tst_TcpClientRequests::readsTheCompressionSettingFromTheMainWindow_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint16>("sent");
    QTest::newRow("default level") << QVariant::fromValue(qint16(-1)) << qint16(-1);
    QTest::newRow("highest level") << QVariant::fromValue(qint16(9)) << qint16(9);
    QTest::newRow("none") << QVariant::fromValue(qint16(0)) << qint16(0);
    QTest::newRow("above the range") << QVariant::fromValue(qint16(10)) << qint16(0);
    QTest::newRow("below the range") << QVariant::fromValue(qint16(-2)) << qint16(0);
    // Unlike the numbers above, this one is stored as an int and does not fit a qint16. Cut to 16
    // bits it would be 4464, which is out of range as well, so 0 is expected either way.
    QTest::newRow("far outside as int") << QVariant(70000) << qint16(0);
    QTest::newRow("not a number") << QVariant(QStringLiteral("fast")) << qint16(0);
    // init() has already stored 6, after the client was made. A 6 in this row's frame would mean
    // that the client sent a value it had kept instead of looking the setting up.
    QTest::newRow("not set") << QVariant() << qint16(0);
}

void tst_TcpClientRequests::readsTheCompressionSettingFromTheMainWindow()
{
    QFETCH(QVariant, stored);
    QFETCH(qint16, sent);
    m_mainWindow->setProperty("Compressie", stored); // an invalid value removes the property
    // RequestPicture suits this test because it takes no compression argument and writes the
    // setting it looks up. The name holds no #, so the text goes out unchanged and the second
    // field alone varies.
    expectFrames(m_client, "RequestPicture", {i16(ref), str(QStringLiteral("a.svg"))},
                 {{103, {i16(ref), i16(sent), str(QStringLiteral("a.svg"))}}});
}

// Three ways for the user id to be out of reach: no object at all, an object that has no such
// property, and one that is gone by the time of the request. In each case the client has to write
// 0 in the field's place, so that the frame keeps its layout.
void tst_TcpClientRequests::writesZeroForValuesItCannotFind_data()
{
    QTest::addColumn<QString>("dataStore");
    QTest::newRow("no data store") << QString();
    QTest::newRow("data store without userId") << QStringLiteral("plain");
    QTest::newRow("data store destroyed") << QStringLiteral("destroyed");
}

void tst_TcpClientRequests::writesZeroForValuesItCannotFind()
{
    QFETCH(QString, dataStore);
    // Declared before the client, so that on leaving the function the client is destroyed first.
    // In the row without a data store it stays null, and the client is given a null pointer.
    std::unique_ptr<QObject> store;
    if (dataStore == QLatin1String("plain"))
        store = std::make_unique<QObject>();
    if (dataStore == QLatin1String("destroyed"))
        store = std::make_unique<DataStoreDouble>(&m_log);
    // Made here instead of using m_client, whose main window and data store would supply 6 and
    // 4711.
    TcpClient orphan(store.get()); // no main window: no compression setting either
    // The client has been handed the pointer by now, so one that kept it without noticing the
    // destruction would use a dead object when the request needs the user id.
    if (dataStore == QLatin1String("destroyed"))
        store.reset();
    // The catalogue expects {1234, 4711, 6} from the same slot; here both looked-up fields become
    // 0.
    expectFrames(&orphan, "RequestTreeview", {i16(ref)}, {{102, {i16(ref), u16(0), i16(0)}}});
}

QTEST_MAIN(tst_TcpClientRequests)
#include "tst_tcpclientrequests.moc"
