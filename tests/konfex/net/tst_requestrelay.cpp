// Copyright (c) Vistrel developers
// The relay's requests: the right each change needs, the bytes each request puts on the wire (the
// same the windows sent on the link themselves before they were handed the relay), and the
// references they may go out under.
#include "relaybench.h"

#include "net/tcpclient.h"
#include "testtext.h"
#include "wire/framewriter.h"

#include <QTest>

#include <functional>

using wire::FrameWriter;

namespace {
using RelayCall = std::function<bool(konfex::RequestRelay &relay, qint16 widgetRef)>;
/// The frame the request must put on the wire under a reference.
using FrameOf = std::function<QByteArray(qint16 widgetRef)>;
// The privilege number for the group and user changes, and the one granted when a row names none.
constexpr int userAdministration = 21;
// A grant of 3 contains this bit (3 & 2 = 2) and a grant of 1 does not (1 & 2 = 0), which is the
// difference the table test plays on.
constexpr int writeBit = 2;
/// The level the table's payloads are packed at, and the logged-on user's number.
constexpr qint16 tableLevel = 6;
// Also distinct from the level, 6, so a frame with the two fields swapped can't match.
constexpr quint16 tableUser = 17;
/// Rows that need no write right name no privilege.
constexpr int noPrivilege = 0;

// Packs an expected payload the way the frame should carry it. The level must be the one the
// frame's level field names, since the comparison is byte for byte and the packed bytes may differ
// between levels. The text ends at its first zero byte, so this suits plain text and not binary
// content.
QByteArray relayTablePacked(const char *plain, int level)
{
    return fake::packed(QByteArray(plain), level);
}
} // namespace

// Lets the test table store the function types in a QVariant, which addColumn, the stream
// operators of a row and QFETCH rely on. The macro has to stand outside every namespace. RelayCall
// and FrameOf have different signatures, so each needs its own declaration.
Q_DECLARE_METATYPE(RelayCall)
Q_DECLARE_METATYPE(FrameOf)

class tst_RequestRelay : public QObject
{
    Q_OBJECT
private slots:
    void sendsUnderTheRightOnly_data();
    void sendsUnderTheRightOnly();
    void sendsOnlyUnderAReferenceOfTheLinkAtHand();
    void refusesTextLatin1CannotCarry();
};

// Each row pairs a call on the relay with a function that builds the frame expected from it. The
// frame is a function and not a fixed value because the reference is handed out while the test
// runs. Calls that take no reference ignore it and are expected under the bench's main reference.
void tst_RequestRelay::sendsUnderTheRightOnly_data()
{
    QTest::addColumn<RelayCall>("call");
    QTest::addColumn<int>("privilege");
    QTest::addColumn<bool>("needsWrite");
    QTest::addColumn<quint16>("number");
    QTest::addColumn<FrameOf>("frame");
    // A running value: the row lambda captures it by reference, so each assignment further down
    // holds for all rows after it until the next one. A row moved or inserted across such an
    // assignment is tested under another privilege.
    int privilege = userAdministration;
    // Takes the current privilege at the moment the row is added. A row without a write right
    // stores noPrivilege instead, whatever the running value is.
    const auto row = [&privilege](const char *name, RelayCall call, bool needsWrite, quint16 number,
                                  FrameOf frame) {
        QTest::newRow(name) << call << (needsWrite ? privilege : noPrivilege) << needsWrite
                            << number << frame;
    };
    row(
        "group list", [](auto &relay, qint16 ref) { return relay.requestGroupList(ref); }, false,
        166, [](qint16 r) { return FrameWriter::frame(166, r); });
    row(
        "one user", [](auto &relay, qint16 ref) { return relay.requestOneUser(ref, 12); }, false,
        176, [](qint16 r) { return FrameWriter::frame(176, r, quint16(12)); });
    row(
        "end marker", [](auto &relay, qint16 ref) { return relay.requestEndMarker(ref); }, false,
        215, [](qint16 r) { return FrameWriter::frame(215, r); });
    // First row that needs the write right. It comes before the first reassignment, so it runs
    // under 21, as do the removals and the user and account changes after it.
    row(
        "group change",
        [](auto &relay, qint16 ref) { return relay.updateGroup(ref, 2, s("12|North|1|3")); }, true,
        178, [](qint16 r) { return FrameWriter::frame(178, r, quint16(2), s("12|North|1|3")); });
    row(
        "group removal", [](auto &relay, qint16 ref) { return relay.removeGroup(ref, s("12")); },
        true, 180, [](qint16 r) { return FrameWriter::frame(180, r, s("12")); });
    row(
        "user addition", [](auto &relay, qint16 ref) { return relay.updateUser(ref, 1, s("cy")); },
        true, 172, [](qint16 r) { return FrameWriter::frame(172, r, quint16(1), s("cy")); });
    row(
        "user removal", [](auto &relay, qint16 ref) { return relay.removeUser(ref, 9); }, true, 174,
        [](qint16 r) { return FrameWriter::frame(174, r, quint16(9)); });
    row(
        "account type removal",
        [](auto &relay, qint16 ref) { return relay.updateAccountType(ref, 3, s("cy")); }, true, 279,
        [](qint16 r) { return FrameWriter::frame(279, r, qint16(3), s("cy")); });

    // The windows that sent on the link themselves: reads go without a write right.
    row(
        "station tag list",
        [](auto &relay, qint16 ref) { return relay.requestStationTagList(ref, 12); }, false, 120,
        [](qint16 r) { return FrameWriter::frame(120, r, tableLevel, quint16(12)); });
    // This request has -1 in its level field, although the bench sets the relay to level 6: the
    // relay's compression must not leak into it.
    row(
        "station link", [](auto &relay, qint16 ref) { return relay.requestStationLink(ref, 12); },
        false, 345, [](qint16 r) { return FrameWriter::frame(345, r, quint16(12), qint16(-1)); });
    // Travels under 377, with the level before the name.
    row(
        "template file",
        [](auto &relay, qint16 ref) { return relay.requestTemplateFile(ref, s("NEW")); }, false,
        377, [](qint16 r) { return FrameWriter::frame(377, r, tableLevel, s("NEW")); });
    row(
        "program list",
        [](auto &relay, qint16 ref) { return relay.requestProgramParamList(ref, s("MODEM")); },
        false, 190, [](qint16 r) { return FrameWriter::frame(190, r, tableLevel, s("MODEM")); });
    row(
        "automatic reports",
        [](auto &relay, qint16 ref) { return relay.requestAutoReportSettings(ref); }, false, 239,
        [](qint16 r) { return FrameWriter::frame(239, r, tableLevel); });
    row(
        "default trends", [](auto &relay, qint16 ref) { return relay.requestDefaultTrends(ref); },
        false, 288, [](qint16 r) { return FrameWriter::frame(288, r, tableLevel); });
    row(
        "trend metatags", [](auto &relay, qint16 ref) { return relay.requestTrendMetaTags(ref); },
        false, 294, [](qint16 r) { return FrameWriter::frame(294, r, tableLevel); });

    // Their changes, each under the privilege that guards its window.
    privilege = 31; // the station list
    // Both the level field and the packing use -1, matching the station link request above and not
    // the relay's own level 6.
    row(
        "station link save",
        [](auto &relay, qint16 ref) { return relay.saveStationLink(ref, 12, s("12;3|7|Weir")); },
        true, 347,
        [](qint16 r) {
            return FrameWriter::frame(347, r, quint16(12), qint16(-1), relayTablePacked("12;3|7|Weir", -1));
        });
    // The list of actions goes as a plain string list; the XML text alone is packed, at the level
    // named by the field before it.
    row(
        "station enrolment",
        [](auto &relay, qint16 ref) {
            return relay.enrollStationConfigurations(ref, {s("1|Update")}, s("<stations/>"));
        },
        true, 373,
        [](qint16 r) {
            return FrameWriter::frame(373, r, QStringList{s("1|Update")}, tableLevel,
                                      relayTablePacked("<stations/>", tableLevel));
        });
    // The rows before and after this line send the same message, 373, under different privileges,
    // 31 and 34. The right therefore belongs to the relay's method and can't be derived from the
    // message number.
    privilege = 34; // the tags
    row(
        "tag enrolment",
        [](auto &relay, qint16 ref) {
            return relay.enrollTagConfiguration(ref, {s("UpdateStation")}, s("<stations/>"));
        },
        true, 373,
        [](qint16 r) {
            return FrameWriter::frame(373, r, QStringList{s("UpdateStation")}, tableLevel,
                                      relayTablePacked("<stations/>", tableLevel));
        });
    privilege = 37; // the INI configurator
    // The call takes the program name first, but the frame carries it last, behind the level and
    // the packed text.
    row(
        "program list update",
        [](auto &relay, qint16 ref) {
            return relay.updateProgramParamList(ref, s("ALARMHANDLER"), s("GENERAL|DEBUG|1"));
        },
        true, 192,
        [](qint16 r) {
            return FrameWriter::frame(192, r, tableLevel, relayTablePacked("GENERAL|DEBUG|1", tableLevel),
                                      s("ALARMHANDLER"));
        });
    // The overload without a reference. It packs at the level passed in, 5, and must not fall back
    // on the relay's 6; the differing numbers would expose that.
    row(
        "Pelgrin update, at the answer's level",
        [](auto &relay, qint16) {
            return relay.updateProgramParamList(s("PELGRIN"), 5, s("MAIL|HOST|x"));
        },
        true, 192,
        [](qint16) {
            return FrameWriter::frame(192, RelayBench::mainRef, qint16(5),
                                      relayTablePacked("MAIL|HOST|x", 5), s("PELGRIN"));
        });
    privilege = 35; // the automatic reports
    row(
        "automatic report save",
        [](auto &relay, qint16 ref) {
            return relay.saveAutoReportSettings(ref, s("A_1;Av;AUTO;rep;1;0;0;0;0;0;a@x.nl"));
        },
        true, 241,
        [](qint16 r) {
            return FrameWriter::frame(241, r, tableLevel,
                                      relayTablePacked("A_1;Av;AUTO;rep;1;0;0;0;0;0;a@x.nl", tableLevel));
        });
    privilege = 3; // the trend settings
    row(
        "default trend save",
        [](auto &relay, qint16 ref) { return relay.saveDefaultTrends(ref, s("ClearAll")); }, true,
        290,
        [](qint16 r) {
            return FrameWriter::frame(290, r, tableLevel, relayTablePacked("ClearAll", tableLevel));
        });
    row(
        "trend metatag save",
        [](auto &relay, qint16 ref) { return relay.saveTrendMetaTags(ref, s("LEVEL|FLOW")); }, true,
        296,
        [](qint16 r) {
            return FrameWriter::frame(296, r, tableLevel, relayTablePacked("LEVEL|FLOW", tableLevel));
        });
    privilege = 22; // the station import
    // The archive goes unpacked with 0 in the level field, although the relay is set to 6. Its
    // frame also carries the user number, 17, straight after the reference.
    row(
        "backup upload",
        [](auto &relay, qint16 ref) {
            return relay.sendBackupFile(ref, s("a.zip"), QByteArray("PK\x03\x04 a"));
        },
        true, 340,
        [](qint16 r) {
            return FrameWriter::frame(340, r, tableUser, s("a.zip"), qint16(0),
                                      QByteArray("PK\x03\x04 a"));
        });
    // No reference is passed in: the list goes out under the main reference, unlike the upload
    // above, which uses the window's own. The list is packed at the relay's level.
    row(
        "import list", [](auto &relay, qint16) { return relay.importStations(s("2|a.zip|15")); },
        true, 342,
        [](qint16) {
            return FrameWriter::frame(342, RelayBench::mainRef, tableUser, tableLevel,
                                      relayTablePacked("2|a.zip|15", tableLevel));
        });
    // The log-file window's fetches, which it offers only with the write right.
    privilege = 38;
    // Like the other fetches under 38 it changes nothing, yet it is refused without the write
    // right.
    row(
        "log file",
        [](auto &relay, qint16) { return relay.requestLogFile(s("TCP"), s("20260329120000")); },
        true, 220,
        [](qint16) {
            return FrameWriter::frame(220, RelayBench::mainRef, tableLevel, s("TCP"),
                                      s("20260329120000"));
        });
    row(
        "database file",
        [](auto &relay, qint16) { return relay.requestDatabaseFile(s("plant.mdb")); }, true, 270,
        [](qint16) {
            return FrameWriter::frame(270, RelayBench::mainRef, tableUser, tableLevel,
                                      s("plant.mdb"));
        });
    row(
        "configuration backup",
        [](auto &relay, qint16) { return relay.requestConfigurationBackup(); }, true, 308,
        [](qint16) { return FrameWriter::frame(308, RelayBench::mainRef, tableUser, tableLevel); });
    // The options travel as a plain string list, with neither a user number nor a level field.
    row(
        "data dump",
        [](auto &relay, qint16) {
            return relay.requestDataDump({s("FileName|x"), s("Compressie|6")});
        },
        true, 338,
        [](qint16) {
            return FrameWriter::frame(338, RelayBench::mainRef,
                                      QStringList{s("FileName|x"), s("Compressie|6")});
        });
    privilege = 39; // the TCP logging
    // The flag becomes a 16-bit 1 here and 0 in the next row, both under message 222.
    row(
        "logging to file", [](auto &relay, qint16) { return relay.setServerLogging(true); }, true,
        222, [](qint16) { return FrameWriter::frame(222, RelayBench::mainRef, qint16(1)); });
    row(
        "logging off", [](auto &relay, qint16) { return relay.setServerLogging(false); }, true, 222,
        [](qint16) { return FrameWriter::frame(222, RelayBench::mainRef, qint16(0)); });
}

// Runs every row twice, with grant 1 and with grant 3. A read must go out both times. A change
// must be refused under 1, with a false result, no request and one event line, and go out once
// under 3. Checking the result, the wire and the event list together catches a relay that reports
// a refusal but sends anyway.
void tst_RequestRelay::sendsUnderTheRightOnly()
{
    QFETCH(RelayCall, call);
    QFETCH(int, privilege);
    QFETCH(bool, needsWrite);
    QFETCH(quint16, number);
    QFETCH(FrameOf, frame);
    for (const int bits : {1, 3}) {
        // A new bench for each grant, so the counts of requests and events below start from zero.
        RelayBench bench;
        // A read row has no privilege of its own, so the one for user administration is granted in
        // its place.
        bench.grant(needsWrite ? privilege : userAdministration, bits);
        // Set before the call, since several of the expected frames carry this number.
        bench.store.user().setId(tableUser);
        bench.relay.setCompression(tableLevel);
        // Comes before the registration: without a link registerReceiver() gives 0, as the next
        // test shows.
        QVERIFY(bench.connect());
        QObject window;
        const qint16 ref = bench.relay.registerReceiver(&window);
        QVERIFY(ref != 0);
        // With grant 1 and a change this is false, as 1 & 2 is 0; with grant 3, or for a read, it
        // is true.
        const bool allowed = !needsWrite || (bits & writeBit);
        QCOMPARE(call(bench.relay, ref), allowed);
        QVERIFY(bench.settle());
        // Looks at the row's own message number and demands exactly one request, so a request sent
        // twice fails as well.
        QCOMPARE(bench.requests(number).size(), allowed ? 1 : 0);
        QCOMPARE(bench.events.size(), allowed ? 0 : 1);
        if (!allowed) {
            // Said in the event list, not dropped without a word.
            QVERIFY(bench.events.first().startsWith(s("3|")));
            QVERIFY2(bench.events.first().contains(s("no right")),
                     qPrintable(bench.events.first()));
            // Nothing was sent in this case, so there is no first request for the comparison
            // below.
            continue;
        }
        // Under the window's own reference.
        QCOMPARE(bench.requests(number).first().frame, frame(ref));
    }
}

// Tries three states of a reference: asked for before a link exists, never handed out, and handed
// back. Neither request may reach the server.
void tst_RequestRelay::sendsOnlyUnderAReferenceOfTheLinkAtHand()
{
    RelayBench bench;
    // The full right is granted, so the reference is the one thing the calls can be refused for.
    bench.grant(userAdministration, 3);
    QCOMPARE(bench.relay.registerReceiver(this), qint16(0)); // no link yet
    QVERIFY(bench.connect());
    // A reference the link never gave, and one given back.
    QVERIFY(!bench.relay.requestGroupList(RelayBench::mainRef));
    QObject window;
    // A valid reference at first; the next line gives it back while the window itself still lives.
    // The call after that must therefore be refused for the reference, not because the receiver is
    // gone.
    const qint16 ref = bench.relay.registerReceiver(&window);
    bench.relay.unregisterReceiver(ref);
    QVERIFY(!bench.relay.updateGroup(ref, 1, s("|West|0")));
    QVERIFY(bench.settle());
    // 166 is the group list asked for under the main reference, 178 the group change under the
    // returned one.
    QVERIFY(bench.requests(166).isEmpty());
    QVERIFY(bench.requests(178).isEmpty());
}

// A text with characters beyond Latin-1 must be refused whole. Sending it with replacement
// characters would also fail, since no request 178 may arrive.
void tst_RequestRelay::refusesTextLatin1CannotCarry()
{
    RelayBench bench;
    // Right, link and reference are all in order here, so the text remains as the reason for the
    // refusal.
    bench.grant(userAdministration, 3);
    QVERIFY(bench.connect());
    QObject window;
    const qint16 ref = bench.relay.registerReceiver(&window);
    // The bytes c5 81 and c5 ba are U+0141 and U+017A, both above Latin-1's last code, U+00FF,
    // while c3 b3 is U+00F3 and fits. The letter d is written \x64 because a plain d after \xb3
    // would be read as another hex digit.
    QVERIFY(!bench.relay.updateGroup(ref, 1, QString::fromUtf8("|\xc5\x81\xc3\xb3\x64\xc5\xba|0")));
    QVERIFY(bench.settle());
    QVERIFY(bench.requests(178).isEmpty());
    // The refusal is told in the event list with a single line.
    QCOMPARE(bench.events.size(), 1);
}

QTEST_GUILESS_MAIN(tst_RequestRelay)
#include "tst_requestrelay.moc"
