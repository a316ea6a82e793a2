// Copyright (c) Vistrel developers
// The steps any catalogue shares, and what a custom step reads past the row's fields, on a link
// with a small catalogue of its own.
#include "link/answersteps.h"
#include "link/answertable.h"
#include "link/responsedispatcher.h"
#include "link/serverlink.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "bytefeed.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using F = wire::FieldType;
using wire::FrameWriter;

// Frames go from a ByteFeed through Link::read to the table, where the frame's number picks a row
// and the reference behind it picks the registered Window. The row's step, if it has one, decides
// whether a slot is called, and the slots append a line to s_calls. Tests compare the complete
// list, which proves the order of the calls and also that nothing else was called. The list
// outlives a single test, so init empties it first.
QStringList s_calls;

/// A window with a few answer slots.
class Window : public QObject
{
    Q_OBJECT
public slots:
    void payload(qint16 flag, const QByteArray &data)
    {
        s_calls.append(QStringLiteral("payload:%1:%2").arg(flag).arg(QString::fromLatin1(data)));
    }
    void photo(qint16 station) { s_calls.append(QStringLiteral("photo:%1").arg(station)); }
    void counted(const QStringList &items) { s_calls.append(items.join(QLatin1Char('+'))); }
    // Takes an int where row 4 carries a quint16. The mismatch is intended, and a line from this
    // slot would mean that the types were not checked.
    void wrongType(int) { s_calls.append(QStringLiteral("wrong")); }
};

// Counted records after the count: each a text and a number.
void readCounted(AnswerContext &context)
{
    QStringList items;
    // The window reference comes before the row's own fields, so index 1 is the first of them,
    // here the count.
    const qint16 count = context.field(1).value<qint16>();
    // The count is just a claim of the sender, so the end of the frame limits the loop too. A
    // count of zero or less gives an empty list, which is still delivered.
    for (int i = 0; i < count && !context.reader().atEnd(); ++i) {
        // Read in a statement of its own, so that the text is sure to leave the reader before the
        // number that follows it.
        const QString name = context.reader().readString();
        items.append(QStringLiteral("%1=%2").arg(name).arg(context.reader().readInt16()));
    }
    context.deliver(context.window(), "counted(QStringList)", Delivery::AtOnce, {items});
}

// Built on first use and kept until the program ends, so it outlives the links that are
// constructed with it. Rows 1 and 5 lead to the same slot: row 1 drops answers whose second field
// is empty, while row 5 has no step and waits in the queue.
const AnswerTable &table()
{
    static const AnswerTable catalogue({
        customAnswer(windowAnswer(1, {F::Int16, F::ByteArray}, "payload(qint16,QByteArray)"),
                     &answersteps::unlessEmpty<2>),
        customAnswer(windowAnswer(2, {F::Int16}, "photo(qint16)"), &answersteps::whenPositive<1>),
        customAnswer(windowAnswer(3, {F::Int16}, "counted(QStringList)"), &readCounted),
        windowAnswer(4, {F::UInt16}, "wrongType(int)"),
        windowAnswer(5, {F::Int16, F::ByteArray}, "payload(qint16,QByteArray)", Delivery::Queued),
    });
    return catalogue;
}

class Link : public ServerLink
{
    Q_OBJECT
public:
    Link()
        : ServerLink(table(), nullptr, nullptr)
    {}
    // Lets a test start a reading pass on prepared bytes, without a socket.
    void read(ByteFeed *feed) { readAnswers(feed); }

private:
    void dropConnection() override {}
};

} // namespace

class tst_AnswerSteps : public QObject
{
    Q_OBJECT
private slots:
    void init() { s_calls.clear(); }
    void stepsDeliverOnlyUsableAnswers();
    void customStepsReadCountedRecordsWithinTheFrame();
    void slotOfOtherTypesGetsNothing();
    void queuedAnswersArriveBeforeMuchMoreIsRead();
};

void tst_AnswerSteps::stepsDeliverOnlyUsableAnswers()
{
    Link link;
    Window window;
    const qint16 ref = link.registerWidget(&window);
    ByteFeed feed;
    feed.feed(FrameWriter::frame(1, ref, qint16(0), QByteArray()) +
              FrameWriter::frame(1, ref, qint16(9), QByteArray("p")) +
              FrameWriter::frame(2, ref, qint16(0)) + FrameWriter::frame(2, ref, qint16(-4)) +
              FrameWriter::frame(2, ref, qint16(8)));
    link.read(&feed);
    // Two of the five frames get through. The first has empty data, and the stations 0 and -4 are
    // not positive.
    QCOMPARE(s_calls, (QStringList{QStringLiteral("payload:9:p"), QStringLiteral("photo:8")}));
}

void tst_AnswerSteps::customStepsReadCountedRecordsWithinTheFrame()
{
    Link link;
    Window window;
    const qint16 ref = link.registerWidget(&window);
    ByteFeed feed;
    // The second frame claims 1000 records and holds one: reading ends with the frame, and the
    // frame after it is read in step.
    feed.feed(FrameWriter::frame(3, ref, qint16(2), QStringLiteral("a"), qint16(1),
                                 QStringLiteral("b"), qint16(2)) +
              FrameWriter::frame(3, ref, qint16(1000), QStringLiteral("c"), qint16(3)) +
              FrameWriter::frame(2, ref, qint16(5)));
    link.read(&feed);
    // The frame that claims 1000 records still delivers the one it holds.
    QCOMPARE(s_calls, (QStringList{QStringLiteral("a=1+b=2"), QStringLiteral("c=3"),
                                   QStringLiteral("photo:5")}));
}

void tst_AnswerSteps::slotOfOtherTypesGetsNothing()
{
    Link link;
    Window window;
    const qint16 ref = link.registerWidget(&window);
    ByteFeed feed;
    feed.feed(FrameWriter::frame(4, ref, quint16(1)) + FrameWriter::frame(2, ref, qint16(5)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("do not fit")));
    link.read(&feed);
    // The misfit costs only its own answer: a warning is logged and the frame behind it is
    // delivered as usual.
    QCOMPARE(s_calls, QStringList{QStringLiteral("photo:5")});
}

void tst_AnswerSteps::queuedAnswersArriveBeforeMuchMoreIsRead()
{
    // 716800 bytes, large enough for a few answers to reach the amount at which a pass stops.
    constexpr int largePayload = 700 * 1024;
    Link link;
    Window window;
    const qint16 ref = link.registerWidget(&window);
    ByteFeed feed;
    const QByteArray large(largePayload, 'L');
    QByteArray stream;
    for (qint16 number = 1; number <= 4; ++number)
        stream += FrameWriter::frame(5, ref, number, large);
    stream += FrameWriter::frame(2, ref, qint16(5));
    feed.feed(stream);
    // The first pass stops once it has read a good amount while answers wait for delivery.
    link.read(&feed);
    // Row 5 is queued, so the window has received nothing although frames have been read.
    QVERIFY(s_calls.isEmpty());
    const qint64 readFirst = stream.size() - feed.bytesAvailable();
    // The stream holds four payloads, so having read less than three means that more than one is
    // still unread in the feed.
    QVERIFY2(readFirst > 0 && readFirst < 3 * largePayload, qPrintable(QString::number(readFirst)));

    // Waiting runs the event loop, which delivers the queued answers and also has to resume
    // reading, since the test does not call read again. Four payloads and one photo make five.
    QTRY_COMPARE(s_calls.size(), 5);
    const QString body = QString::fromLatin1(large);
    // Row 2 delivers during read in the first test. Here its answer comes last in the stream and
    // must not overtake the payloads that wait.
    QCOMPARE(s_calls, (QStringList{QStringLiteral("payload:1:") + body,
                                   QStringLiteral("payload:2:") + body,
                                   QStringLiteral("payload:3:") + body,
                                   QStringLiteral("payload:4:") + body, QStringLiteral("photo:5")}));
    QCOMPARE(feed.bytesAvailable(), 0);
}

QTEST_GUILESS_MAIN(tst_AnswerSteps)
#include "tst_answersteps.moc"
