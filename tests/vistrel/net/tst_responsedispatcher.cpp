// Copyright (c) Vistrel developers
#include "link/answertable.h"
#include "link/responsedispatcher.h"
#include "net/displayanswers.h"
#include "net/tcpclient.h"
#include "wire/framewriter.h"

#include "bytefeed.h"
#include "clientdoubles.h"
#include "mainwindowdouble.h"
#include "windowdouble.h"

#include <QTest>

using wire::FieldType;
using wire::FrameWriter;

namespace {

// Answer 259 needs no window and leaves "missing:" plus its text in the log. Placed behind another
// frame, it proves that the dispatcher found the next frame's start.
QByteArray missingValueFrame(const QString &text)
{
    return FrameWriter::frame(259, text);
}

// Answer 303 goes to the window registered under widgetRef, which logs the number in the second
// field and the payload's size.
QByteArray reportFrame(qint16 widgetRef, const QByteArray &payload)
{
    return FrameWriter::frame(303, widgetRef, qint16(0), payload);
}

} // namespace

// QObject has to stay the first base, as moc requires. The client, the main window and the log
// used below come from ClientDoubles.
class tst_ResponseDispatcher : public QObject, ClientDoubles
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void waitsForAHeaderSplitAcrossReads();
    void handlesSeveralFramesInOneRead();
    void handlesAFrameArrivingByteByByte();
    void missingTrailingFieldTakesItsDefault();
    void skipsBytesAHandlerDoesNotRead();
    void unknownNumbersSkipOnlyTheirOwnFrame();
    void endMarkerStopsReadingUntilReset();
    void tagListsReachTheDataStoreOnlyWhenPresent();
    void shortTagListIsDeliveredAsItCame();
    void directAnswersRunInsideTheDispatcher();
    void serverMessageIsShownAfterTheDispatcherReturns();
    void answersForMissingWindowsAreDroppedWithProgress_data();
    void answersForMissingWindowsAreDroppedWithProgress();
    void receiverWithoutTheSlotGetsNothing();
    void catalogueRowsNameRealSlots();

private:
    void feed(const QByteArray &bytes);

    ResponseDispatcher *m_dispatcher = nullptr;
    ByteFeed *m_feed = nullptr;
};

void tst_ResponseDispatcher::init()
{
    // Has to run first: the dispatcher is built on the client and the feed on the main window.
    makeClient();
    m_dispatcher = new ResponseDispatcher(m_client);
    m_feed = new ByteFeed(m_mainWindow);
}

void tst_ResponseDispatcher::cleanup()
{
    // The dispatcher works on the client, so it goes before the main window is torn down.
    delete m_dispatcher;
    delete m_mainWindow;
}

// Adds to the same device on each call, so bytes the dispatcher left unread are still there when
// the next piece arrives.
void tst_ResponseDispatcher::feed(const QByteArray &bytes)
{
    m_feed->feed(bytes);
    m_dispatcher->readFrames(m_feed);
}

void tst_ResponseDispatcher::waitsForAHeaderSplitAcrossReads()
{
    const QByteArray frame = missingValueFrame(QStringLiteral("?"));
    // Four bytes end inside the header. They must stay available, or the second read would start
    // in the middle of the frame.
    feed(frame.left(4));
    QVERIFY(m_log.isEmpty());
    feed(frame.mid(4));
    QCOMPARE(m_log, QStringList{QStringLiteral("missing:?")});
}

void tst_ResponseDispatcher::handlesSeveralFramesInOneRead()
{
    feed(FrameWriter::frame(104, QStringList{QStringLiteral("A.B|7|1")}) +
         FrameWriter::frame(106, QStringList{QStringLiteral("7|1|2|3")}) +
         missingValueFrame(QStringLiteral("-")));
    QCOMPARE(m_log, (QStringList{QStringLiteral("subscription:A.B|7|1"),
                                 QStringLiteral("tags:7|1|2|3"), QStringLiteral("missing:-")}));
}

void tst_ResponseDispatcher::handlesAFrameArrivingByteByByte()
{
    CallLog windowLog;
    WindowDouble window(&windowLog);
    const qint16 ref = m_client->registerWidget(&window);
    const QByteArray payload(40000, 'r'); // large enough to be parsed from the device
    const QByteArray frame = reportFrame(ref, payload);
    // The dispatcher runs once for each byte and must deliver only at the last one. A second
    // delivery would add another entry to windowLog.
    for (const char byte : frame)
        feed(QByteArray(1, byte));
    QCOMPARE(windowLog, QStringList{QStringLiteral("report:0:40000")});
    QCOMPARE(window.lastPayload(), payload);
}

void tst_ResponseDispatcher::missingTrailingFieldTakesItsDefault()
{
    CallLog windowLog;
    WindowDouble window(&windowLog);
    const qint16 ref = m_client->registerWidget(&window);
    // The payload is left out, so the slot gets 9 and an empty array, "report:9:0". The bytes of
    // the following frame must not be taken for the missing field.
    feed(FrameWriter::frame(303, ref, qint16(9)) + missingValueFrame(QStringLiteral("x")));
    QCOMPARE(windowLog, QStringList{QStringLiteral("report:9:0")});
    QCOMPARE(m_log, QStringList{QStringLiteral("missing:x")});
}

void tst_ResponseDispatcher::skipsBytesAHandlerDoesNotRead()
{
    // The handler reads the first text only. The number and "extra" have to be passed over up to
    // the frame's end, or "b" would be read from the wrong place.
    feed(FrameWriter::frame(259, QStringLiteral("a"), qint16(1), QStringLiteral("extra")) +
         missingValueFrame(QStringLiteral("b")));
    QCOMPARE(m_log, (QStringList{QStringLiteral("missing:a"), QStringLiteral("missing:b")}));
}

void tst_ResponseDispatcher::unknownNumbersSkipOnlyTheirOwnFrame()
{
    QByteArray bytes;
    for (const quint16 number : {100, 113, 432, 65535})
        bytes += FrameWriter::frame(number, qint16(1), QStringLiteral("never shown"));
    bytes += missingValueFrame(QStringLiteral("after"));
    // The number 0xFFFF in an ordinary frame, even one without fields, does not stop the reading;
    // "last" still arrives. The raw end marker in the next test does stop it.
    bytes += FrameWriter::frame(0xFFFF) + missingValueFrame(QStringLiteral("last"));
    feed(bytes);
    QCOMPARE(m_log, (QStringList{QStringLiteral("missing:after"), QStringLiteral("missing:last")}));
}

void tst_ResponseDispatcher::endMarkerStopsReadingUntilReset()
{
    // Has to be announced before the feed. The test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("end marker")));
    feed(missingValueFrame(QStringLiteral("before")) + QByteArray::fromHex("000000000000ffff") +
         missingValueFrame(QStringLiteral("held back")));
    // Bytes that arrive after the marker are ignored too, not just those that came in the same
    // read.
    feed(missingValueFrame(QStringLiteral("later")));
    QCOMPARE(m_log, QStringList{QStringLiteral("missing:before")});

    m_dispatcher->reset(); // a new connection, with a device of its own
    ByteFeed fresh;
    fresh.feed(missingValueFrame(QStringLiteral("new connection")));
    m_dispatcher->readFrames(&fresh);
    QCOMPARE(m_log.last(), QStringLiteral("missing:new connection"));
}

void tst_ResponseDispatcher::tagListsReachTheDataStoreOnlyWhenPresent()
{
    // A frame without any list reaches nobody, while a list that is present but empty is
    // delivered. Of the three frames only the last is logged, with nothing after the colon.
    feed(FrameWriter::frame(104) + FrameWriter::frame(106) +
         FrameWriter::frame(104, QStringList()));
    QCOMPARE(m_log, QStringList{QStringLiteral("subscription:")});
}

void tst_ResponseDispatcher::shortTagListIsDeliveredAsItCame()
{
    // The list claims 5 items but its frame holds 2.
    QByteArray frame =
        FrameWriter::frame(106, QStringList{QStringLiteral("1|a|b|c"), QStringLiteral("2|d|e|f")});
    // Raises the item count from 2 to 5 and leaves the frame's length alone, so the items run out
    // at the frame's end. The two real ones are delivered and the next frame is untouched.
    frame[13] = 5;
    feed(frame + missingValueFrame(QStringLiteral("next")));
    QCOMPARE(m_log,
             (QStringList{QStringLiteral("tags:1|a|b|c,2|d|e|f"), QStringLiteral("missing:next")}));
}

void tst_ResponseDispatcher::directAnswersRunInsideTheDispatcher()
{
    // Logs to m_log without running the event loop afterwards, so a queued delivery would leave
    // the log empty at the comparison.
    WindowDouble window(&m_log);
    const qint16 ref = m_client->registerWidget(&window);
    feed(reportFrame(ref, "<xml/>"));
    // Delivered before readFrames returned: nothing was left for the event loop.
    QCOMPARE(m_log, QStringList{QStringLiteral("report:0:6")});
}

void tst_ResponseDispatcher::serverMessageIsShownAfterTheDispatcherReturns()
{
    feed(FrameWriter::frame(116, QStringLiteral("12")) + missingValueFrame(QStringLiteral("m")));
    // The message came first on the wire, yet only the later frame is logged so far: the box waits
    // for the event loop, which QTRY_COMPARE runs.
    QCOMPARE(m_log, QStringList{QStringLiteral("missing:m")});
    QTRY_COMPARE(m_log.size(), 2);
    QCOMPARE(m_log.last(),
             QStringLiteral("box:3:Changed configuration for 12. Vezuzav needs to be restarted "
                            "to reflect the changes. Statuschanges for 12 will no longer be "
                            "presented."));
}

void tst_ResponseDispatcher::answersForMissingWindowsAreDroppedWithProgress_data()
{
    QTest::addColumn<bool>("registerThenDestroy");
    QTest::newRow("never registered") << false;
    QTest::newRow("destroyed without deregistering") << true;
}

void tst_ResponseDispatcher::answersForMissingWindowsAreDroppedWithProgress()
{
    QFETCH(bool, registerThenDestroy);
    // A table of its own with a single row keeps this test independent of the catalogue. The
    // dispatcher is handed its address, so it has to live through the feed below.
    AnswerTable table;
    table.add(withProgress(windowAnswer(287, {FieldType::Int16, FieldType::ByteArray},
                                        "ResponseReportXML(qint16,QByteArray)"),
                           listProgress("Receiving alarms")));
    m_dispatcher->setTable(&table);

    qint16 ref = 4321;
    if (registerThenDestroy) {
        auto *window = new WindowDouble(&m_log);
        ref = m_client->registerWidget(window);
        // Leaves a reference that was handed out but whose window is gone. The outcome must equal
        // that of a number never registered.
        delete window;
    }
    feed(FrameWriter::frame(287, ref, qint16(0), QByteArray("alarms")));
    // The progress runs its full course, 25, 90 and the final -1, although no window takes the
    // answer; the log holds no "report:" entry.
    QCOMPARE(m_log, (QStringList{QStringLiteral("init:Receiving alarms:25"),
                                 QStringLiteral("update:90"), QStringLiteral("update:-1")}));
}

void tst_ResponseDispatcher::receiverWithoutTheSlotGetsNothing()
{
    // Registered like a window but without the slot named for answer 303. The dispatcher warns,
    // drops the answer and reads on.
    QObject plain;
    const qint16 ref = m_client->registerWidget(&plain);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no slot")));
    feed(reportFrame(ref, "x") + missingValueFrame(QStringLiteral("still read")));
    QCOMPARE(m_log, QStringList{QStringLiteral("missing:still read")});
}

void tst_ResponseDispatcher::catalogueRowsNameRealSlots()
{
    // Every slot the catalogue names must be a normalised signature, or no receiver matches it.
    const AnswerTable &table = displayAnswerTable();
    for (const quint16 number : table.numbers()) {
        const AnswerHandler *handler = table.find(number);
        QVERIFY(handler);
        QCOMPARE(handler->number, number);
        // Rows may come without a slot; these have no signature to check.
        if (handler->slot) {
            // Normalising turns "f(const QString &)" into "f(QString)", so a row written the long
            // way fails here. The QByteArray makes the comparison go by text, not by pointer.
            QCOMPARE(QMetaObject::normalizedSignature(handler->slot), QByteArray(handler->slot));
        }
    }
}

QTEST_MAIN(tst_ResponseDispatcher)
#include "tst_responsedispatcher.moc"
