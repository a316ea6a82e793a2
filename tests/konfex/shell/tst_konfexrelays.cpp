// Copyright (c) Vistrel developers
// The main window as the hub of the configuration windows: their requests as the server
// receives them, the refusals, the forwards to the work area and the tree, the tool windows,
// the dialogs of other areas and the progress steps.
#include "workarea/dialogcreators.h"
#include "../konfexworkbench.h"
#include "../windowanswer.h"
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"
#include "shell/workareaforwards.h"

#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/configurationstatus.h"
#include "data/labelconstants.h"
#include "data/userrecord.h"
#include "net/delayedcalls.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "stations/stationoverview.h"
#include "users/useradminright.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "konfexevents.h"
#include "requestcheck.h"
#include "scriptedprompter.h"
#include "xmlstationstore.h"

#include <QAction>
#include <QDialog>
#include <QSignalSpy>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using RelayRights = QMap<int, int>;
/// A request as a window makes it through the relay it was handed.
using RelayCall = std::function<bool(konfex::RequestRelay &)>;
// Lets QtTest keep the std::function in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(RelayCall)

namespace {

using fake::bytes;
using fake::Field;
using fake::Fields;
using fake::Frames;
using fake::i16;
using fake::str;
using fake::u16;

// Stand-ins for the widget references in the expected frames; the test puts in the ones the
// log-on registered.
constexpr qint16 toMain = -101;
constexpr qint16 toArea = -102;
constexpr qint16 toTree = -103;
// The number of the user who logs on, which the requests with a user field have to carry.
constexpr quint16 relayUserId = 1;
constexpr quint16 relaySentinel = 1; // no message has this number

QString relayText(const char *value)
{
    return QString::fromLatin1(value);
}

// The type name goes with the value because the slots are invoked by name, where the argument
// types must match the signature.
Field asInt(int value)
{
    return {"int", value};
}

Field asBool(bool value)
{
    return {"bool", value};
}

// The payload as a relay should send it: level 0 leaves the bytes as they are, another level gives
// qCompress output, which starts with the plain length in four bytes.
QByteArray packedAt(int level, const QByteArray &plain)
{
    return level == 0 ? plain : qCompress(plain, level);
}

// The record of an administrator as text. The map goes from privilege number to level; in these
// tests 1 is read only and 3 allows changes.
QString relayUser(const RelayRights &privileges)
{
    return KonfexWorkBench::administrator(relayUserId, privileges);
}

/// The work area as the forwards reach it: records each call as "slot(argument,...)".
class WorkAreaDouble : public konfex::WorkAreaForwards
{
public:
    // In the order of arrival. Tests compare the whole list, so an unexpected extra call fails
    // them as well.
    QStringList calls;

    void mainScreenFactory(QString a, int b, bool c) override
    {
        note("mainScreenFactory", {a, b, c});
    }
    void deleteStationWindows(QString a) override { note("deleteStationWindows", {a}); }
    // The two forms of this call share one name in the list and differ there only in their number
    // of arguments.
    void deleteConfigStationWindows(qint16 a, QString b, QString c) override
    {
        note("deleteConfigStationWindows", {a, b, c});
    }
    void deleteConfigStationWindows(qint16 a) override { note("deleteConfigStationWindows", {a}); }
    void requestRequeryStation(QString a) override { note("requestRequeryStation", {a}); }
    void requestAddStation(QString a) override { note("requestAddStation", {a}); }
    void responseCIWInfo(qint16 a, QByteArray b) override { note("responseCIWInfo", {a, b}); }
    void responseSaveCiwInfo(QString a, qint16 b) override { note("responseSaveCiwInfo", {a, b}); }
    void responseBlokkeer(qint16 a, QByteArray b) override { note("responseBlokkeer", {a, b}); }
    void responseSaveBlokkeer(qint16 a) override { note("responseSaveBlokkeer", {a}); }
    void ResponseTemplateList(qint16 a, QByteArray b) override
    {
        note("ResponseTemplateList", {a, b});
    }
    void ResponseUpdateUser(quint16 a, QString b, qint16 c) override
    {
        note("ResponseUpdateUser", {a, b, c});
    }
    // The enumeration is written as a word, so that the expected text is readable; a value other
    // than Groups is noted as "types".
    void userAdminListSaved(konfex::UserAdminList a) override
    {
        note("userAdminListSaved",
             {a == konfex::UserAdminList::Groups ? relayText("groups") : relayText("types")});
    }
    void responseDgIni(qint16 a, QString b, QByteArray c) override
    {
        note("responseDgIni", {a, b, c});
    }
    void responseSaveDgIni(QString a, qint16 b) override { note("responseSaveDgIni", {a, b}); }
    void stationWizard(int a, bool b, QString c) override { note("stationWizard", {a, b, c}); }

private:
    // Each argument becomes text through QVariant, so a bool reads "true" or "false": the
    // arguments "7", 6 and true give "mainScreenFactory(7,6,true)".
    void note(const char *slot, const QVariantList &arguments)
    {
        QStringList texts;
        for (const QVariant &argument : arguments)
            texts.append(argument.toString());
        calls.append(QString::fromLatin1(slot) + QLatin1Char('(') + texts.join(QLatin1Char(',')) +
                     QLatin1Char(')'));
    }
};

/// A dialog creator that notes what it was given and builds nothing.
struct NotedContext
{
    int calls = 0;
    QMap<int, QString> stationNames;
};

} // namespace


// Tests of requests write the ini file, log a window on at the bench's server and compare what the
// server received. Tests of forwards put a WorkAreaDouble in place of the work area and need no
// log-on. Dialogs are answered by a ScriptedPrompter or replaced by a registered creator. Server,
// bench and main reference come from KonfexBenchTest; QObject has to stay the first base class for
// moc.
class tst_KonfexRelays : public QObject, KonfexBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sendsEachRelayAsTheServerExpects_data();
    void sendsEachRelayAsTheServerExpects();
    void refusesChangesWithoutRightOrOutsideLatin1_data();
    void refusesChangesWithoutRightOrOutsideLatin1();
    void tellsTheWindowsOfRightsAndPendingActions();
    void forwardsToTheWorkArea_data();
    void forwardsToTheWorkArea();
    void reportsTheCiwSaveInTheEventList_data();
    void reportsTheCiwSaveInTheEventList();
    void reportsTheBlockingSaveInTheEventList_data();
    void reportsTheBlockingSaveInTheEventList();
    void reportsAStationExportThatIsNotAnswered();
    void forwardsToTheTree();
    void wizardWaitsForOpenActions();
    void toolWindowsOpenAndSelectTheirEntry();
    void dialogsOpenThroughTheirCreators();
    void areaWindowsReachTheProgram();
    void aboutBoxShowsTheBuild();
    void manageGroupsNamesStationsOfEitherMode();
    void stepsTheProgressBar_data();
    void stepsTheProgressBar();

private:
    /// Logs the window on at the server as a user with these rights; false when it failed.
    bool logOn(Konfex &window, const RelayRights &rights);
    /// Invokes the slot by name and returns what the server received for it, told by a
    /// sentinel request that the window sends after the relay has run.
    QList<fake::ReceivedRequest> relayed(Konfex &window, const QByteArray &slot,
                                         const Fields &arguments);
    /// The same for a request made through the window's relay.
    QList<fake::ReceivedRequest> relayed(Konfex &window, const RelayCall &call);
    Frames resolved(Frames frames) const;

    // Both references are set by logOn() and are 0 until then.
    qint16 m_areaRef = 0;
    qint16 m_treeRef = 0;
};

void tst_KonfexRelays::init()
{
    startBench();
}

void tst_KonfexRelays::cleanup()
{
    endBench();
}

bool tst_KonfexRelays::logOn(Konfex &window, const RelayRights &rights)
{
    // The references are read only after a log-on that worked, and a test must stop when this
    // returns false, as resolved() would otherwise use old or zero ones.
    if (!logOnAs(window, relayUser(rights)))
        return false;
    m_areaRef = m_bench->referenceOf(132);
    m_treeRef = m_bench->referenceOf(124);
    return true;
}

QList<fake::ReceivedRequest> tst_KonfexRelays::relayed(Konfex &window, const QByteArray &slot,
                                                       const Fields &arguments)
{
    // An empty list comes back when the slot cannot be invoked, just as when it sends nothing.
    if (!fake::invokeQueued(&window, slot, arguments))
        return {};
    // The slot is already in the queue, so a call that does nothing is enough to get the sentinel
    // sent behind it.
    return relayed(window, RelayCall([](konfex::RequestRelay &) { return true; }));
}

QList<fake::ReceivedRequest> tst_KonfexRelays::relayed(Konfex &window, const RelayCall &call)
{
    // Counted before the event loop runs. That holds for the variant by slot name too, whose
    // invocation is still waiting in the queue here.
    const int before = m_server->requests().size();
    // Queued like the windows' own calls, and the sentinel behind the request, so that it
    // leaves first.
    QMetaObject::invokeMethod(
        &window,
        [&window, call] {
            // The result of the call is dropped: whether a relay refused shows in what the server
            // received.
            call(window.requestRelay());
            konfex::TcpClient *client = window.requestRelay().link();
            QMetaObject::invokeMethod(
                client, [client] { client->request3QInts(relaySentinel, 0, 0, 0, 0); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // Because the sentinel leaves last, an empty list means that nothing was sent, and not that a
    // request is still on its way.
    return m_server->requestsBeforeSentinel(before, relaySentinel);
}

Frames tst_KonfexRelays::resolved(Frames frames) const
{
    // Built at each call, as the references belong to one log-on.
    const QMap<qint16, qint16> refs{{toMain, m_mainRef}, {toArea, m_areaRef}, {toTree, m_treeRef}};
    for (fake::Frame &frame : frames) {
        Field &first = frame.fields.first();
        first.value = QVariant::fromValue(refs.value(first.value.value<qint16>()));
    }
    return frames;
}

// Each relay is listed twice, at level 0 and at level 9, with the frames it should send and the
// number of configuration actions it should leave open. Frames that do not use l or packedAt() are
// the ones that have to stay the same at both levels.
void tst_KonfexRelays::sendsEachRelayAsTheServerExpects_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<RelayCall>("call");
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<int>("openActions");
    const QString station = QStringLiteral("7,Gemaal M\u00fchle,12");
    const QByteArray stationBytes("7,Gemaal M\xfchle,12");
    // Starts with a byte outside ASCII, so a picture that went through a text conversion would
    // come out changed.
    const QByteArray photo("\x89PNG\r\n", 6);
    using Relay = konfex::RequestRelay;
    for (const int level : {0, 9}) {
        const Field l = i16(qint16(level));
        // Starts a row such as "delete station, level 9" and fills its first column. What follows
        // each use is therefore the call, the frames and the open actions, in the order of the
        // columns.
        auto row = [level](const char *tag) -> QTestData & {
            const QString name = QStringLiteral("%1, level %2").arg(relayText(tag)).arg(level);
            return QTest::newRow(qPrintable(name)) << level;
        };
        // Both lists unpacked whatever the level, telegrams first.
        row("station tags") << RelayCall([](Relay &r) {
            return r.requestStationTags(7);
        }) << Frames{{121, {i16(toArea), i16(0), u16(7)}}, {120, {i16(toArea), i16(0), u16(7)}}}
                            << 0;
        // The deletion is answered to the tree and not to the work area, and it counts as an open
        // action until the server reports back.
        row("delete station") << RelayCall([](Relay &r) { return r.deleteStation(7); })
                              << Frames{{122, {i16(toTree), u16(7)}}} << 1;
        // Adding and updating a station differ only in the message number; both leave one action
        // open.
        row("insert station") << RelayCall([station](Relay &r) {
            return r.insertStation(station);
        }) << Frames{{135, {i16(toArea), l, bytes(packedAt(level, stationBytes))}}}
                              << 1;
        row("update station") << RelayCall([station](Relay &r) {
            return r.updateStation(station);
        }) << Frames{{136, {i16(toArea), l, bytes(packedAt(level, stationBytes))}}}
                              << 1;
        // The text ends at its first NUL.
        row("update command") << RelayCall([](Relay &r) {
            // The length of 10 takes in the NUL and the four characters behind it, so the text
            // really holds them before the relay cuts it to "7,A,1".
            return r.commandUpdateStation(QString::fromLatin1("7,A,1\0junk", 10));
        }) << Frames{{140, {i16(toArea), l, bytes(packedAt(level, "7,A,1"))}}}
                              << 0;
        // Text and picture are packed each on its own, so the server can unpack them separately.
        row("station address") << RelayCall([photo](Relay &r) {
            return r.sendStationAddress(relayText("7|dam.png"), photo);
        })
                               << Frames{{159,
                                          {i16(toArea), l, bytes(packedAt(level, "7|dam.png")),
                                           bytes(packedAt(level, photo))}}}
                               << 0;
        row("pelgrin") << RelayCall([](Relay &r) { return r.requestPelgrinParam(); })
                       << Frames{{190, {i16(toMain), l, str(relayText("PELGRIN"))}}} << 0;
        // The tag text is packed, while station and second number travel as plain fields.
        row("tag import") << RelayCall([](Relay &r) {
            return r.importTagList(7, 1, relayText("T1;T2"));
        }) << Frames{{161, {i16(toMain), i16(7), u16(1), l, bytes(packedAt(level, "T1;T2"))}}}
                          << 0;
        row("enrolment") << RelayCall([](Relay &r) {
            return r.enrollStations(relayText("7"));
        }) << Frames{{255, {i16(toMain), u16(relayUserId), l, bytes(packedAt(level, "7"))}}}
                         << 0;
        row("CIW information") << RelayCall([](Relay &r) { return r.requestCiwInfo(); })
                               << Frames{{256, {i16(toMain), u16(relayUserId), l}}} << 0;
        // Uses the same message as the file upload below. The name field tells them apart:
        // "CIWInfo" here, the file name there.
        row("CIW save") << RelayCall([](Relay &r) { return r.saveCiwInfo(relayText("c;1")); })
                        << Frames{{228,
                                   {i16(toMain), str(relayText("CIWInfo")), l,
                                    bytes(packedAt(level, "c;1"))}}}
                        << 0;
        // Uploaded files: the CIW file packed up to its first NUL, the archives as they are.
        row("CIW file") << RelayCall([](Relay &r) {
            // The nine bytes are "c;1", a NUL, "junk" and the NUL that ends the literal; only the
            // first three may be sent.
            return r.uploadCiwFile(relayText("ciw.csv"), QByteArray("c;1\0junk", 9));
        }) << Frames{{228, {i16(toMain), str(relayText("ciw.csv")), l,
                            bytes(packedAt(level, "c;1"))}}}
                        << 0;
        // An archive goes out as it is, and its level field says 0 even when the program is set to
        // 9. A receiver that went by the configured level would try to unpack plain bytes.
        row("station backup") << RelayCall([photo](Relay &r) {
            return r.importStationBackup(relayText("b.zip"), 12, 3, photo);
        }) << Frames{{310, {i16(toMain), u16(relayUserId), str(relayText("b.zip")), i16(12),
                            u16(3), i16(0), bytes(photo)}}}
                              << 0;
        row("template") << RelayCall([photo](Relay &r) {
            return r.sendTemplateFile(relayText("t"), relayText("t.zip"), photo);
        }) << Frames{{147, {i16(toMain), str(relayText("t")), str(relayText("t.zip")), i16(0),
                            bytes(photo)}}}
                        << 0;
        row("blocking") << RelayCall([](Relay &r) { return r.requestBlocking(); })
                        << Frames{{298, {i16(toMain), l}}} << 0;
        row("blocking save") << RelayCall([](Relay &r) { return r.saveBlocking(relayText("r")); })
                             << Frames{{300, {i16(toMain), l, bytes(packedAt(level, "r"))}}} << 0;
        // Asks for an unpacked list whatever the level, like the station tags.
        row("templates") << RelayCall([](Relay &r) { return r.requestTemplateList(); })
                         << Frames{{132, {i16(toArea), i16(0)}}} << 0;
        row("XML export") << RelayCall([](Relay &r) {
            return r.exportStationToXml(7, relayText("st7.xml"), 3);
        }) << Frames{{306, {i16(toMain), i16(7), str(relayText("st7.xml")), i16(3)}}}
                          << 0;
        row("sub stations") << RelayCall([](Relay &r) { return r.requestDgIni(relayText("12")); })
                            << Frames{{327, {i16(toMain), l, str(relayText("12"))}}} << 0;
        // The call takes the settings first and the number second; the frame has them the other
        // way round.
        row("sub station save") << RelayCall([](Relay &r) {
            return r.saveDgIni(relayText("[a]"), relayText("12"));
        }) << Frames{{329, {i16(toMain), l, str(relayText("12")), bytes(packedAt(level, "[a]"))}}}
                                << 0;
    }
}

void tst_KonfexRelays::sendsEachRelayAsTheServerExpects()
{
    QFETCH(int, level);
    QFETCH(RelayCall, call);
    QFETCH(Frames, frames);
    QFETCH(int, openActions);
    {
        // The level must be in the ini file before the window is built and logs on.
        QVERIFY(m_bench->writeIni({{relayText("Compressie"), level}}));
    }
    Konfex window;
    // Level 3 for the same privileges that the refusal test gives at level 1, so no row here fails
    // for want of a right.
    QVERIFY(logOn(window, {{22, 3}, {31, 3}, {32, 3}, {33, 3}, {34, 3}, {36, 3}, {40, 3}}));
    const QList<fake::ReceivedRequest> received = relayed(window, call);
    const Frames expected = resolved(frames);
    // An empty text means that the frames agree; otherwise it describes the difference and becomes
    // the failure message.
    const QString difference = fake::compareFrames(received, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A request that should not wait for a status must leave the count at 0, or later actions
    // would be held up by it.
    QCOMPARE(window.configurationStatus().openActionCount(), openActions);
}

void tst_KonfexRelays::refusesChangesWithoutRightOrOutsideLatin1_data()
{
    QTest::addColumn<RelayRights>("rights");
    QTest::addColumn<RelayCall>("call");
    QTest::addColumn<QString>("event");
    using Relay = konfex::RequestRelay;
    // Begins with a space because it is put behind the name of what was not sent.
    const QString noRight = relayText(" not sent: you have no right to change it.");
    // Reading is allowed everywhere and changing nowhere. The tag of a row names the privilege
    // that its relay has to ask for.
    const RelayRights readOnly{{22, 1}, {31, 1}, {32, 1}, {33, 1}, {34, 1}, {36, 1}, {40, 1}};
    QTest::newRow("delete, 33 read")
        << readOnly << RelayCall([](Relay &r) { return r.deleteStation(7); })
        << relayText("Station deletion") + noRight;
    QTest::newRow("insert, 33 read")
        << readOnly << RelayCall([](Relay &r) { return r.insertStation(relayText("7,A")); })
        << relayText("New station") + noRight;
    QTest::newRow("update, 33 read")
        << readOnly << RelayCall([](Relay &r) { return r.updateStation(relayText("7,A")); })
        << relayText("Station update") + noRight;
    QTest::newRow("address, 33 read") << readOnly << RelayCall([](Relay &r) {
        return r.sendStationAddress(relayText("7|a"), {});
    }) << relayText("Station address") + noRight;
    // The station list has a privilege of its own: this command needs 31, while the station update
    // above needs 33, though both send a station text.
    QTest::newRow("update command, 31 read")
        << readOnly << RelayCall([](Relay &r) { return r.commandUpdateStation(relayText("7,A")); })
        << relayText("Station list") + noRight;
    QTest::newRow("enrolment, 31 read")
        << readOnly << RelayCall([](Relay &r) { return r.enrollStations(relayText("7")); })
        << relayText("Station list enrolment") + noRight;
    QTest::newRow("sub stations, 31 read") << readOnly << RelayCall([](Relay &r) {
        return r.saveDgIni(relayText("[a]"), relayText("12"));
    }) << relayText("Sub station settings") + noRight;
    QTest::newRow("tag import, 34 read")
        << readOnly << RelayCall([](Relay &r) { return r.importTagList(7, 0, relayText("T")); })
        << relayText("Tag list") + noRight;
    QTest::newRow("CIW, 32 read") << readOnly << RelayCall([](Relay &r) {
        return r.saveCiwInfo(relayText("c"));
    }) << relayText("CIW information") + noRight;
    // The upload is refused with the same words as the save of the CIW information, since both
    // change the same data.
    QTest::newRow("CIW file, 32 read") << readOnly << RelayCall([](Relay &r) {
        return r.uploadCiwFile(relayText("ciw.csv"), "c");
    }) << relayText("CIW information") + noRight;
    QTest::newRow("station backup, 22 read") << readOnly << RelayCall([](Relay &r) {
        return r.importStationBackup(relayText("b.zip"), 12, 3, "PK");
    }) << relayText("Station backup") + noRight;
    QTest::newRow("template, 36 read") << readOnly << RelayCall([](Relay &r) {
        return r.sendTemplateFile(relayText("t"), relayText("t.zip"), "PK");
    }) << relayText("Template") + noRight;
    QTest::newRow("blocking, 40 read")
        << readOnly << RelayCall([](Relay &r) { return r.saveBlocking(relayText("r")); })
        << relayText("Block settings") + noRight;
    QTest::newRow("insert outside Latin-1")
        << RelayRights{{33, 3}} << RelayCall([](Relay &r) {
               return r.insertStation(QStringLiteral("7,\u0141\u00f3d\u017a"));
           })
        << QStringLiteral("New station not sent: the text holds characters that the server "
                          "cannot store (\u0141).");
}

void tst_KonfexRelays::refusesChangesWithoutRightOrOutsideLatin1()
{
    QFETCH(RelayRights, rights);
    QFETCH(RelayCall, call);
    QFETCH(QString, event);
    {
        QVERIFY(m_bench->writeIni());
    }
    Konfex window;
    QVERIFY(logOn(window, rights));
    // The sentinel arrived with nothing in front of it, so the refusal happened before anything
    // was sent.
    QCOMPARE(relayed(window, call).size(), 0);
    // value(0) gives an empty text when there is no event, which fails the comparison instead of
    // stopping the program.
    QCOMPARE(konfexEventTexts(window).value(0), event);
    // A refused request gets no answer, so an action opened for it would stay open.
    QCOMPARE(window.configurationStatus().openActionCount(), 0);
}

void tst_KonfexRelays::tellsTheWindowsOfRightsAndPendingActions()
{
    {
        QVERIFY(m_bench->writeIni());
    }
    Konfex window;
    konfex::RequestRelay &relay = window.requestRelay();
    // The spies are set before the log-on, so that they count its signal as well.
    QSignalSpy rights(&relay, &konfex::RequestRelay::rightsChanged);
    QSignalSpy pending(&relay, &konfex::RequestRelay::pendingActionsChanged);
    // Before the log-on there is no right at all.
    QVERIFY(!relay.hasPrivilege(34, 2));
    QVERIFY(logOn(window, {{34, 3}}));
    QCOMPARE(rights.count(), 1);
    // The level asked for is a minimum: the user has 3 and 2 is enough.
    QVERIFY(relay.hasPrivilege(34, 2));

    // Opens an action by hand, without a request, to see the signal for the opening alone.
    relay.addOpenConfigurationAction();
    QCOMPARE(pending.count(), 1);
    QVERIFY(relay.configurationActionsPending());
    // This status report signals the windows a second time. It differs from the one in
    // stepsTheProgressBar(), whose code does not end the action.
    QVERIFY(
        deliverAnswer(window, "commandSpocStatus", Q_ARG(qint16, 0), Q_ARG(QByteArray, "0|1|||")));
    QCOMPARE(pending.count(), 2);

    // The log-off takes the rights and ends the actions: an open editor must hear of both.
    window.logInLogOut();
    QCOMPARE(rights.count(), 2);
    QCOMPARE(pending.count(), 3);
    // Both signals came, and the state behind them has to be changed too: an editor that asks
    // again must get the new answer.
    QVERIFY(!relay.hasPrivilege(34, 2));
    QVERIFY(!relay.configurationActionsPending());
}

// Every row gives a slot of the window, its arguments with their types and the one call that
// should arrive at the work area. The expected text has the form that WorkAreaDouble notes.
void tst_KonfexRelays::forwardsToTheWorkArea_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<Fields>("arguments");
    QTest::addColumn<QString>("call");
    QTest::newRow("factory") << QByteArray("mainScreenFactory")
                             << Fields{str(relayText("7")), asInt(6), asBool(true)}
                             << relayText("mainScreenFactory(7,6,true)");
    // Called with two arguments only. The third one has a default, and false must be what reaches
    // the work area.
    QTest::newRow("factory, not shown")
        << QByteArray("mainScreenFactory") << Fields{str(relayText("7")), asInt(6)}
        << relayText("mainScreenFactory(7,6,false)");
    QTest::newRow("station windows")
        << QByteArray("deleteStationWindows") << Fields{str(relayText("7"))}
        << relayText("deleteStationWindows(7)");
    // Two slots share this name. The number and types of the arguments decide which one is
    // invoked, and the three-argument call must not arrive as the short one.
    QTest::newRow("configuration windows, named")
        << QByteArray("deleteConfigStationWindows")
        << Fields{i16(7), str(relayText("S7")), str(relayText("Dam"))}
        << relayText("deleteConfigStationWindows(7,S7,Dam)");
    QTest::newRow("configuration windows")
        << QByteArray("deleteConfigStationWindows") << Fields{i16(7)}
        << relayText("deleteConfigStationWindows(7)");
    QTest::newRow("requery") << QByteArray("requestRequeryStation") << Fields{str(relayText("7"))}
                             << relayText("requestRequeryStation(7)");
    QTest::newRow("added") << QByteArray("requestAddStation") << Fields{str(relayText("7"))}
                           << relayText("requestAddStation(7)");
    QTest::newRow("CIW") << QByteArray("responseCIWInfo") << Fields{i16(0), bytes("c")}
                         << relayText("responseCIWInfo(0,c)");
    // A failed save is forwarded just like a successful one; the work area receives the status
    // unchanged.
    QTest::newRow("CIW saved") << QByteArray("responseSaveCiwInfo")
                               << Fields{str(relayText("CIWInfo")), i16(-2)}
                               << relayText("responseSaveCiwInfo(CIWInfo,-2)");
    QTest::newRow("blocking") << QByteArray("responseBlokkeer") << Fields{i16(6), bytes("b")}
                              << relayText("responseBlokkeer(6,b)");
    QTest::newRow("blocking saved") << QByteArray("responseSaveBlokkeer") << Fields{i16(-2)}
                                    << relayText("responseSaveBlokkeer(-2)");
    QTest::newRow("templates") << QByteArray("ResponseTemplateList") << Fields{i16(0), bytes("t")}
                               << relayText("ResponseTemplateList(0,t)");
    QTest::newRow("user") << QByteArray("ResponseUpdateUser")
                          << Fields{u16(1), str(relayText("u")), i16(-1)}
                          << relayText("ResponseUpdateUser(1,u,-1)");
    QTest::newRow("sub stations") << QByteArray("responseDgIni")
                                  << Fields{i16(0), str(relayText("12")), bytes("[a]")}
                                  << relayText("responseDgIni(0,12,[a])");
    QTest::newRow("sub stations saved")
        << QByteArray("responseSaveDgIni") << Fields{str(relayText("12")), i16(1)}
        << relayText("responseSaveDgIni(12,1)");
    QTest::newRow("wizard") << QByteArray("stationWizard")
                            << Fields{asInt(3), asBool(true), str(relayText("0"))}
                            << relayText("stationWizard(3,true,0)");
}

void tst_KonfexRelays::forwardsToTheWorkArea()
{
    QFETCH(QByteArray, slot);
    QFETCH(Fields, arguments);
    QFETCH(QString, call);
    // Declared before the window, so it is destroyed after it and the window never holds a
    // receiver that is gone.
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    QVERIFY(fake::invokeQueued(&window, slot, arguments));
    // The slot was only queued, so the list is polled. It must hold exactly this call and no
    // second one.
    QTRY_COMPARE(area.calls, QStringList{call});
}

// The text depends on the status: 1 is success, -1 a user error, -2 a database error and -3 a
// message error. A status outside these is a general error, for which 0 stands here.
void tst_KonfexRelays::reportsTheCiwSaveInTheEventList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("entry");
    QTest::newRow("imported") << 1 << relayText("CIW Info imported successfully: CIWInfo");
    QTest::newRow("user") << -1 << relayText("User error importing CIW Info: CIWInfo");
    QTest::newRow("database") << -2 << relayText("Database error importing CIW Info: CIWInfo");
    QTest::newRow("message") << -3 << relayText("Message error importing CIW Info: CIWInfo");
    QTest::newRow("other") << 0 << relayText("General error importing CIW Info: CIWInfo");
}

void tst_KonfexRelays::reportsTheCiwSaveInTheEventList()
{
    QFETCH(int, status);
    QFETCH(QString, entry);
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    QVERIFY(deliverAnswer(window, "responseSaveCiwInfo", Q_ARG(QString, relayText("CIWInfo")),
                          Q_ARG(qint16, qint16(status))));
    // The list may hold other entries as well, so only the presence of this one is checked; a
    // failure prints them all.
    QVERIFY2(konfexEventTexts(window).contains(entry),
             qPrintable(konfexEventTexts(window).join(QLatin1Char('|'))));
}

// The same status codes as for the CIW save, but without a name at the end of the text, because
// this answer carries none.
void tst_KonfexRelays::reportsTheBlockingSaveInTheEventList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("entry");
    QTest::newRow("imported") << 1 << relayText("Block settings imported successfully");
    QTest::newRow("user") << -1 << relayText("User error importing Block settings");
    QTest::newRow("database") << -2 << relayText("Database error importing Block settings");
    QTest::newRow("message") << -3 << relayText("Message error importing Block settings");
    QTest::newRow("other") << 0 << relayText("General error importing Block settings");
}

void tst_KonfexRelays::reportsTheBlockingSaveInTheEventList()
{
    QFETCH(int, status);
    QFETCH(QString, entry);
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    QVERIFY(deliverAnswer(window, "responseSaveBlokkeer", Q_ARG(qint16, qint16(status))));
    QVERIFY2(konfexEventTexts(window).contains(entry),
             qPrintable(konfexEventTexts(window).join(QLatin1Char('|'))));
    // The entry in the event list does not replace the forward: the work area has to get the
    // status too.
    QTRY_COMPARE(area.calls, QStringList{relayText("responseSaveBlokkeer(%1)").arg(status)});
}

void tst_KonfexRelays::reportsAStationExportThatIsNotAnswered()
{
    const QString waited = relayText("The server did not answer the export of 7_Noord.ZIP within 60 "
                                     "seconds; no file was written.");
    {
        // A window that never logged on. The whole list is compared, so the refusal must be the
        // only event and no wait may have been started.
        Konfex offline;
        offline.exportStationToXML(7, relayText("7_Noord.ZIP"), 1);
        QCOMPARE(konfexEventTexts(offline),
                 QStringList{relayText("Export of 7_Noord.ZIP not sent: there is no connection to "
                                       "the server.")});
    }
    {
        QVERIFY(m_bench->writeIni());
    }
    // Time stands still between the advances below, so the 60 seconds are counted exactly and the
    // test does not have to wait for them.
    FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(23, 30)));
    Konfex window;
    QVERIFY(logOn(window, {{33, 3}}));
    const Fields export7 = {i16(7), str(relayText("7_Noord.ZIP")), i16(1)};
    QCOMPARE(relayed(window, "exportStationToXML", export7).size(), 1);
    // A call of the link's own timer shows when the wait has been looked at.
    const auto lookedAt = [&window] {
        // Shared with the callback, because a wait that times out returns before the callback has
        // run, and the flag must still exist then.
        const auto ticked = std::make_shared<bool>(false);
        window.requestRelay().link()->delayedCalls()->callAfter(0, &window,
                                                                [ticked] { *ticked = true; });
        return QTest::qWaitFor([ticked] { return *ticked; });
    };
    // One second short of the limit. The check for a missing entry counts only after lookedAt(),
    // since before that the timer might simply not have run.
    clock.advanceSeconds(59);
    QVERIFY(lookedAt());
    QVERIFY(!konfexEventTexts(window).contains(waited));
    // Makes 60 seconds since the export, at which the wait ends.
    clock.advanceSeconds(1);
    QTRY_VERIFY2(konfexEventTexts(window).contains(waited),
                 qPrintable(konfexEventTexts(window).join(QLatin1Char('|'))));
    // The lapse is reported once and not again at each later look.
    QCOMPARE(konfexEventTexts(window).count(waited), 1);

    // An answer ends the wait.
    QCOMPARE(relayed(window, "exportStationToXML", export7).size(), 1);
    QVERIFY(deliverAnswer(window, "ResponseExportStationToXML",
                          Q_ARG(QString, relayText("7_Noord.ZIP")),
                          Q_ARG(QByteArray, QByteArray("PK"))));
    // Well past the limit of the second export. The count stays at the one entry of the first, so
    // the answer has ended the wait.
    clock.advanceSeconds(61);
    QVERIFY(lookedAt());
    QCOMPARE(konfexEventTexts(window).count(waited), 1);
}

void tst_KonfexRelays::forwardsToTheTree()
{
    Konfex window;
    StationRecord record;
    record.setRecordNumber(5);
    record.setName(relayText("Dam"));
    // The slot gets only the key, so the record must be in the data store before it runs.
    window.dataStore().setStation(relayText("5"), record);
    QVERIFY(fake::invokeQueued(&window, "addNewStation", {str(relayText("5"))}));
    // There is no item for the station until the queued slot has run.
    QTRY_VERIFY(window.treeViewHandler()->stationItem(5));

    // Two stations, separated by ";", with their fields separated by "|". Number, street and city
    // of the first are 5, "Dijk 1" and "Urk". Station 9 is not in the data store and must not keep
    // the first from being filled in. The text is packed at the level given in front of it.
    QVERIFY(fake::invokeQueued(&window, "fillStationAddress",
                               {i16(6), bytes(qCompress("5|Dijk 1|1234 AB|Urk;9|x|y|z", 6))}));
    QTRY_COMPARE(window.dataStore().station(relayText("5")).street(), relayText("Dijk 1"));
    // Needs no wait of its own, since street and city come from the same answer.
    QCOMPARE(window.dataStore().station(relayText("5")).city(), relayText("Urk"));
}

void tst_KonfexRelays::wizardWaitsForOpenActions()
{
    ScriptedPrompter prompter;
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    // One open action is enough to hold the wizard back; no request has to be sent for it.
    window.configurationStatus().addOpenAction();
    window.stationWizard(3, true, relayText("0"));
    QCOMPARE(prompter.messages(),
             QStringList{relayText("There are still configuration actions being processed")});
    // A later call that is certainly forwarded. When it arrives as the only entry, the wizard call
    // before it was dropped and is not just late.
    window.deleteStationWindows(relayText("sentinel"));
    QTRY_COMPARE(area.calls, QStringList{relayText("deleteStationWindows(sentinel)")});
}

void tst_KonfexRelays::toolWindowsOpenAndSelectTheirEntry()
{
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    // Without a log-on the tree is empty, so the entries that should become selected have to be
    // built first.
    window.treeViewHandler()->buildTreeView();
    QVERIFY(fake::invokeQueued(&window, "showCSVEditor", {}));
    QTRY_COMPARE(area.calls, QStringList{relayText("mainScreenFactory(Station List,0,false)")});
    // The selection is a second effect of the same slot, next to the call to the work area, and
    // may come after it.
    QTRY_VERIFY(window.treeViewHandler()->toolItem(relayText("Station List"))->isSelected());
    window.showBlockSettings();
    QTRY_VERIFY(window.treeViewHandler()->toolItem(relayText("Block Settings"))->isSelected());
    // Read without waiting, as the entry of the tree has been selected by now. The earlier Station
    // List call is still in the list, hence last().
    QCOMPARE(area.calls.last(), relayText("mainScreenFactory(Block Settings,0,false)"));
}

void tst_KonfexRelays::dialogsOpenThroughTheirCreators()
{
    ScriptedPrompter prompter;
    Konfex window;
    // An empty function takes the place of a creator that may have been registered, so the window
    // finds none.
    konfex::dialogcreators::registerCreator(konfex::KonfexDialog::UserOverview, {});
    window.userOverview(); // no creator: a debug line, nothing opens
    QCOMPARE(prompter.questions().size(), 0);

    // Stays at -2 if the creator is never called.
    qint16 compression = -2;
    konfex::dialogcreators::registerCreator(
        konfex::KonfexDialog::UserOverview, [&compression](const konfex::DialogContext &context) {
            compression = context.compression;
            // The dialog has the window as its parent and a unique_ptr as its owner. Destroying it
            // through the pointer takes it off the parent, so it is not deleted twice.
            auto dialog = std::make_unique<QDialog>(&context.window);
            dialog->setWindowTitle(relayText("User Overview"));
            return dialog;
        });
    window.userOverview();
    // The registration outlives this test while the creator refers to a local variable. It is
    // therefore removed before the checks, any of which could leave the function early.
    konfex::dialogcreators::registerCreator(konfex::KonfexDialog::UserOverview, {});
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().title, relayText("User Overview"));
    // The dialog is given the level of the window that opens it.
    QCOMPARE(compression, window.compressie());
}

void tst_KonfexRelays::areaWindowsReachTheProgram()
{
    ScriptedPrompter prompter;
    WorkAreaDouble area;
    Konfex window;
    window.setMainAreaReceiver(&area);
    konfex::UserRecord user;
    // No log-on here: the user with the right for user administration is put straight into the
    // data store, where the dialogs find him.
    QVERIFY(user.fromString(relayUser({{konfex::useradminright::privilege, 3}})));
    window.dataStore().user() = user;
    // A user-update answer on the account type dialog goes on to the work area's user editors.
    prompter.answerDialog([](QDialog &dialog) {
        // The slot is called by name on the plain QDialog, in the way the server's answer would
        // reach it while the dialog is open.
        QMetaObject::invokeMethod(&dialog, "ResponseUpdateUser", Q_ARG(quint16, 2),
                                  Q_ARG(QString, relayText("cipher")), Q_ARG(qint16, -1));
        return int(QDialog::Rejected);
    });
    window.manageUserTypes();
    QTRY_COMPARE(area.calls, QStringList{relayText("ResponseUpdateUser(2,cipher,-1)")});
    // So does a save the server confirmed in the account type or the group dialog; a refused
    // one does not.
    area.calls.clear();
    prompter.answerDialog([](QDialog &dialog) {
        QMetaObject::invokeMethod(&dialog, "responseUpdateAccountType", Q_ARG(QString, QString()));
        // The record is encrypted for user administration because that is the form in which the
        // dialog receives it.
        QMetaObject::invokeMethod(
            &dialog, "responseUpdateAccountType",
            Q_ARG(QString, CipherKeys::cipher(CipherRole::UserAdministration)
                               .encryptToString(relayText("4|Planner|Plans|21,1"))));
        return int(QDialog::Rejected);
    });
    window.manageUserTypes();
    prompter.answerDialog([](QDialog &dialog) {
        // Status -2 is a refused update and must not be told to the work area; the removal after
        // it has status 1 and must be.
        QMetaObject::invokeMethod(&dialog, "ResponseUpdateGroup", Q_ARG(quint16, 1),
                                  Q_ARG(QString, relayText("5|Oost|0|")), Q_ARG(qint16, -2));
        QMetaObject::invokeMethod(&dialog, "ResponseRemoveGroup", Q_ARG(QString, relayText("5")),
                                  Q_ARG(qint16, 1));
        return int(QDialog::Rejected);
    });
    window.manageGroups();
    // Each dialog got two answers, yet each has one entry here. The order is that in which the
    // dialogs were opened.
    QTRY_COMPARE(area.calls, (QStringList{relayText("userAdminListSaved(types)"),
                                          relayText("userAdminListSaved(groups)")}));
    area.calls.clear();

    // A double click in the station overview opens that station's window.
    StationRecord record;
    record.setRecordNumber(12);
    record.setName(relayText("Zuid"));
    window.dataStore().setStation(relayText("12"), record);
    window.mainAreaHandler()->openStationOverview(konfexlabels::windowOverview);
    auto *overview = window.findChild<StationOverview *>();
    QVERIFY(overview);
    // The data store holds no other station, so the first row of the overview is number 12. The
    // column does not matter for what opens: the expected call names the station alone.
    overview->dubleClicked(overview->model()->index(0, 1));
    QTRY_COMPARE(area.calls, QStringList{relayText("mainScreenFactory(12,6,true)")});
}

void tst_KonfexRelays::aboutBoxShowsTheBuild()
{
    ScriptedPrompter prompter;
    Konfex window;
    QStringList shown;
    // The labels are read while the box is open. They are found by object name, and the order of
    // the names is the order of the expected texts below.
    prompter.answerDialog([&shown](QDialog &box) {
        for (const char *name : {"Version", "Revision", "buildDate", "buildTime"})
            shown << box.findChild<QLabel *>(QLatin1String(name))->text();
        return int(QDialog::Accepted);
    });
    // The action is found by its menu text, which includes the "&" of the shortcut. Triggering it
    // returns after the scripted answer has closed the box.
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == relayText("&About"))
            action->trigger();
    }
    // Fixed texts, so a new release has to change them here as well.
    QCOMPARE(shown, (QStringList{relayText("Release 7.2.1"), relayText("684"),
                                 relayText("28-02-2017"), relayText("10:44:25")}));
}

void tst_KonfexRelays::manageGroupsNamesStationsOfEitherMode()
{
    Konfex window;
    for (const int number : {1, 3}) {
        StationRecord record;
        // The record under key "3" gets number 0. Such a station has no number to be listed under
        // and is expected to be left out, although it has a name.
        record.setRecordNumber(number == 1 ? 1 : 0);
        record.setName(QStringLiteral("Station %1").arg(number));
        window.dataStore().setStation(QString::number(number), record);
    }
    QMap<int, QString> names;
    konfex::dialogcreators::registerCreator(konfex::KonfexDialog::GroupSettings,
                                            [&names](const konfex::DialogContext &context) {
                                                // Copied out while the context exists. The null
                                                // dialog returned afterwards means that nothing
                                                // opens and no answer has to be scripted.
                                                names = context.stationNames;
                                                return std::unique_ptr<QDialog>();
                                            });
    window.manageGroups();
    QCOMPARE(names, (QMap<int, QString>{{1, relayText("Station 1")}}));

    // In XML mode the stations are configurations, and the groups take them from there.
    xmlstationstore::fill(window.dataStore());
    // The same creator is used again and replaces the names of the first call.
    window.manageGroups();
    // Removed before the comparison, as the creator refers to the local map.
    konfex::dialogcreators::registerCreator(konfex::KonfexDialog::GroupSettings, {});
    // The four configurations only: the record stations stored above no longer count in this mode.
    QCOMPARE(names, (QMap<int, QString>{{1, relayText("Gemaal Noord")},
                                        {2, relayText("Gemaal Zuid")},
                                        {3, relayText("Rioolgemaal Oost")},
                                        {4, relayText("Stuw West")}}));
}

// Each report moves the bar one step. The step from 2 to 3 is the last one, after which the bar
// disappears although its value is still set.
void tst_KonfexRelays::stepsTheProgressBar_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first step") << 0 << 1 << true;
    QTest::newRow("second step") << 1 << 2 << true;
    QTest::newRow("last step hides") << 2 << 3 << false;
}

void tst_KonfexRelays::stepsTheProgressBar()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, shown);
    Konfex window;
    auto *bar = window.findChild<QProgressBar *>();
    QVERIFY(bar);
    // Puts the bar in the state that earlier reports would have left, so that each row needs one
    // report only.
    bar->setValue(from);
    // A station's report with a code of its own that does not end the action.
    QVERIFY(
        deliverAnswer(window, "commandSpocStatus", Q_ARG(qint16, 0), Q_ARG(QByteArray, "5|55|||")));
    QCOMPARE(bar->value(), to);
    // isHidden() tells what was asked of the bar itself; isVisible() would be false in every row,
    // as the window is never shown.
    QCOMPARE(!bar->isHidden(), shown);
}

QTEST_MAIN(tst_KonfexRelays)
#include "tst_konfexrelays.moc"
