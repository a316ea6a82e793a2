// Copyright (c) Vistrel developers
// The relay's requests of the user administration: the right each change needs, the bytes each
// request puts on the wire, and the references they may go out under.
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
constexpr int userAdministration = 21;
constexpr int writeBit = 2;
} // namespace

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

void tst_RequestRelay::sendsUnderTheRightOnly_data()
{
    QTest::addColumn<RelayCall>("call");
    QTest::addColumn<bool>("needsWrite");
    QTest::addColumn<quint16>("number");
    QTest::addColumn<FrameOf>("frame");
    const auto row = [](const char *name, RelayCall call, bool needsWrite, quint16 number,
                        FrameOf frame) {
        QTest::newRow(name) << call << needsWrite << number << frame;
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
}

void tst_RequestRelay::sendsUnderTheRightOnly()
{
    QFETCH(RelayCall, call);
    QFETCH(bool, needsWrite);
    QFETCH(quint16, number);
    QFETCH(FrameOf, frame);
    for (const int bits : {1, 3}) {
        RelayBench bench;
        bench.grant(userAdministration, bits);
        QVERIFY(bench.connect());
        QObject window;
        const qint16 ref = bench.relay.registerReceiver(&window);
        QVERIFY(ref != 0);
        const bool allowed = !needsWrite || (bits & writeBit);
        QCOMPARE(call(bench.relay, ref), allowed);
        QVERIFY(bench.settle());
        QCOMPARE(bench.requests(number).size(), allowed ? 1 : 0);
        QCOMPARE(bench.events.size(), allowed ? 0 : 1);
        if (!allowed) {
            QVERIFY(bench.events.first().startsWith(s("3|")));
            continue;
        }
        // Under the window's own reference.
        QCOMPARE(bench.requests(number).first().frame, frame(ref));
    }
}

void tst_RequestRelay::sendsOnlyUnderAReferenceOfTheLinkAtHand()
{
    RelayBench bench;
    bench.grant(userAdministration, 3);
    QCOMPARE(bench.relay.registerReceiver(this), qint16(0)); // no link yet
    QVERIFY(bench.connect());
    // A reference the link never gave, and one given back.
    QVERIFY(!bench.relay.requestGroupList(RelayBench::mainRef));
    QObject window;
    const qint16 ref = bench.relay.registerReceiver(&window);
    bench.relay.unregisterReceiver(ref);
    QVERIFY(!bench.relay.updateGroup(ref, 1, s("|West|0")));
    QVERIFY(bench.settle());
    QVERIFY(bench.requests(166).isEmpty());
    QVERIFY(bench.requests(178).isEmpty());
}

void tst_RequestRelay::refusesTextLatin1CannotCarry()
{
    RelayBench bench;
    bench.grant(userAdministration, 3);
    QVERIFY(bench.connect());
    QObject window;
    const qint16 ref = bench.relay.registerReceiver(&window);
    QVERIFY(!bench.relay.updateGroup(ref, 1, QString::fromUtf8("|\xc5\x81\xc3\xb3\x64\xc5\xba|0")));
    QVERIFY(bench.settle());
    QVERIFY(bench.requests(178).isEmpty());
    QCOMPARE(bench.events.size(), 1);
}

QTEST_GUILESS_MAIN(tst_RequestRelay)
#include "tst_requestrelay.moc"
