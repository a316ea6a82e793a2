// Copyright (c) Vistrel developers
// The queue in which answers wait for the event loop: order, receivers that go, and slots that
// run event loops of their own.
#include "link/deliveryqueue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <memory>

namespace {

// Tests put calls and work into a DeliveryQueue and then send the posted events by hand, so they
// decide when delivery happens. Receivers record what reaches them in s_deliveries, and its order
// is what the tests compare. The hook onCall lets a test act in the middle of a delivery, such as
// destroying a receiver, letting go of the queue or running another event loop. The list is
// shared, so init empties it before each test.
QStringList s_deliveries;

class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(const QString &name)
        : m_name(name)
    {}
    std::function<void()> onCall;

public slots:
    void take(qint16 number, const QByteArray &bytes)
    {
        // Recorded before onCall runs, so whatever a nested delivery adds comes after this line.
        s_deliveries.append(
            QStringLiteral("%1:%2:%3").arg(m_name).arg(number).arg(QString::fromLatin1(bytes)));
        if (onCall)
            onCall();
    }

    void takeSix(qint16 a, qint16 b, qint16 c, qint16 d, qint16 e, const QByteArray &f)
    {
        s_deliveries.append(QStringLiteral("%1:%2%3%4%5%6:%7")
                                .arg(m_name)
                                .arg(a)
                                .arg(b)
                                .arg(c)
                                .arg(d)
                                .arg(e)
                                .arg(QString::fromLatin1(f)));
    }

private:
    QString m_name;
};

int takeIndex()
{
    // The signature has to match the slot's normalised form. indexOfMethod gives -1 when it does
    // not, and the compiler cannot notice that.
    return Receiver::staticMetaObject.indexOfMethod("take(qint16,QByteArray)");
}

// The arguments stand in a local array that is gone when this returns, while delivery comes later,
// so the queue has to keep its own copies.
void call(DeliveryQueue &queue, QObject *receiver, qint16 number, const char *bytes)
{
    // fromValue keeps the type qint16, which the slot expects. A plain QVariant made from the
    // number would hold an int.
    const QVariant arguments[] = {QVariant::fromValue(number), QByteArray(bytes)};
    queue.call(receiver, takeIndex(), arguments, 2);
}

} // namespace

class tst_DeliveryQueue : public QObject
{
    Q_OBJECT
private slots:
    void init() { s_deliveries.clear(); }
    void runsCallsAndWorkFromTheEventLoopInTheirOrder();
    void skipsReceiversDestroyedMeanwhile();
    void outlivesItsOwner();
    void aNestedEventLoopKeepsTheOrder();
    void longBurstsKeepTheirOrderAndEveryArgument();
};

void tst_DeliveryQueue::runsCallsAndWorkFromTheEventLoopInTheirOrder()
{
    auto queue = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
    call(*queue, &a, 1, "x");
    // Work takes its turn among the calls and does not run ahead of them or after them.
    queue->post(&a, [] { s_deliveries.append(QStringLiteral("work")); });
    call(*queue, &a, 2, "y");
    // Neither call nor post runs anything by itself, not even when the queue is empty.
    QVERIFY(s_deliveries.isEmpty());
    // Delivers what has been posted to the event queue, without starting an event loop.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_deliveries, (QStringList{QStringLiteral("a:1:x"), QStringLiteral("work"),
                                        QStringLiteral("a:2:y")}));
    QVERIFY(queue->isEmpty());
}

void tst_DeliveryQueue::skipsReceiversDestroyedMeanwhile()
{
    auto queue = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
    auto *gone = new Receiver(QStringLiteral("gone"));
    Receiver b(QStringLiteral("b"));
    // The first call destroys a receiver whose calls still wait behind it.
    a.onCall = [&gone] { delete gone; };
    call(*queue, &a, 1, "");
    call(*queue, gone, 2, "");
    // Work belongs to its receiver as calls do, so it is dropped when the receiver is destroyed,
    // even though the lambda never uses it.
    queue->post(gone, [] { s_deliveries.append(QStringLiteral("work of gone")); });
    call(*queue, &b, 3, "");
    QCoreApplication::sendPostedEvents();
    // Call 2 and the work are gone, and the call behind them still arrives.
    QCOMPARE(s_deliveries, (QStringList{QStringLiteral("a:1:"), QStringLiteral("b:3:")}));
}

void tst_DeliveryQueue::outlivesItsOwner()
{
    // A refused log-on deletes the link from its first call; the message after it still comes.
    auto owned = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
    // Drops the test's only reference to the queue while that queue is busy delivering. The second
    // call can arrive only if something else keeps the queue alive until it has finished.
    a.onCall = [&owned] { owned.reset(); };
    call(*owned, &a, 1, "disconnect");
    call(*owned, &a, 2, "message");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_deliveries,
             (QStringList{QStringLiteral("a:1:disconnect"), QStringLiteral("a:2:message")}));
}

void tst_DeliveryQueue::aNestedEventLoopKeepsTheOrder()
{
    auto queue = std::make_shared<DeliveryQueue>();
    Receiver dialog(QStringLiteral("dialog"));
    Receiver other(QStringLiteral("other"));
    // A slot that opens a modal dialog: while it runs, a later answer comes in.
    bool opened = false;
    dialog.onCall = [&] {
        if (opened)
            return;
        opened = true;
        // Added while the outer delivery is still inside the first call, so it has to line up
        // behind call 2.
        call(*queue, &other, 3, "later");
        QEventLoop loop;
        // Queued, so that it takes effect once exec runs. A direct quit before exec would be lost
        // and the loop would not end.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
        s_deliveries.append(QStringLiteral("dialog closed"));
    };
    call(*queue, &dialog, 1, "");
    call(*queue, &other, 2, "waiting");
    QCoreApplication::sendPostedEvents();
    // The nested loop delivers call 2, which the outer run had not reached, and then call 3. Both
    // come before the dialog's slot ends, and the outer run must not deliver them a second time.
    QCOMPARE(s_deliveries,
             (QStringList{QStringLiteral("dialog:1:"), QStringLiteral("other:2:waiting"),
                          QStringLiteral("other:3:later"), QStringLiteral("dialog closed")}));
}

void tst_DeliveryQueue::longBurstsKeepTheirOrderAndEveryArgument()
{
    auto queue = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
    Receiver b(QStringLiteral("b"));
    const int six = Receiver::staticMetaObject.indexOfMethod(
        "takeSix(qint16,qint16,qint16,qint16,qint16,QByteArray)");
    // Two bursts, the second after the first has run, each far longer than a few calls, with
    // receivers taking turns in runs, work in between and a slot of more than four arguments.
    for (int burst = 0; burst < 2; ++burst) {
        QStringList expected;
        for (int i = 0; i < 700; ++i) {
            // Three calls in a row go to one receiver: i from 0 to 2 to the first, 3 to 5 to the
            // second, 6 to 8 to the first again.
            const bool first = (i / 3) % 2 == 0;
            Receiver &receiver = first ? a : b;
            const QString name = first ? QStringLiteral("a") : QStringLiteral("b");
            // True for 7, 57, 107 and so on, 14 times in 700. The branch below takes the number
            // after each of these.
            if (i % 50 == 7) {
                // The number is captured by value, because the work runs after the loop has moved
                // on.
                queue->post(&receiver,
                            [i] { s_deliveries.append(QStringLiteral("work %1").arg(i)); });
                expected.append(QStringLiteral("work %1").arg(i));
            } else if (i % 50 == 8) {
                // The first five arguments differ from each other and the last one carries i, so a
                // lost, swapped or stale argument shows up in the text.
                const QVariant arguments[] = {
                    QVariant::fromValue(qint16(1)), QVariant::fromValue(qint16(2)),
                    QVariant::fromValue(qint16(3)), QVariant::fromValue(qint16(4)),
                    QVariant::fromValue(qint16(5)), QByteArray::number(i)};
                queue->call(&receiver, six, arguments, 6);
                expected.append(QStringLiteral("%1:12345:%2").arg(name).arg(i));
            } else {
                call(*queue, &receiver, qint16(i), "x");
                expected.append(QStringLiteral("%1:%2:x").arg(name).arg(i));
            }
        }
        QVERIFY(!queue->isEmpty());
        QCoreApplication::sendPostedEvents();
        QVERIFY(queue->isEmpty());
        QCOMPARE(s_deliveries, expected);
        // The second burst is compared on its own. It shows that a queue that has run empty can be
        // filled again.
        s_deliveries.clear();
    }
}

QTEST_GUILESS_MAIN(tst_DeliveryQueue)
#include "tst_deliveryqueue.moc"
