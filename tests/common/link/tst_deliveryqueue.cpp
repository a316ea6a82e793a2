// Copyright (c) Vistrel developers
// The queue in which answers wait for the event loop: order, receivers that go, and slots that
// run event loops of their own.
#include "link/deliveryqueue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <memory>

namespace {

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
        s_deliveries.append(
            QStringLiteral("%1:%2:%3").arg(m_name).arg(number).arg(QString::fromLatin1(bytes)));
        if (onCall)
            onCall();
    }

private:
    QString m_name;
};

int takeIndex()
{
    return Receiver::staticMetaObject.indexOfMethod("take(qint16,QByteArray)");
}

void call(DeliveryQueue &queue, QObject *receiver, qint16 number, const char *bytes)
{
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
};

void tst_DeliveryQueue::runsCallsAndWorkFromTheEventLoopInTheirOrder()
{
    auto queue = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
    call(*queue, &a, 1, "x");
    queue->post(&a, [] { s_deliveries.append(QStringLiteral("work")); });
    call(*queue, &a, 2, "y");
    QVERIFY(s_deliveries.isEmpty());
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
    queue->post(gone, [] { s_deliveries.append(QStringLiteral("work of gone")); });
    call(*queue, &b, 3, "");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_deliveries, (QStringList{QStringLiteral("a:1:"), QStringLiteral("b:3:")}));
}

void tst_DeliveryQueue::outlivesItsOwner()
{
    // A refused log-on deletes the link from its first call; the message after it still comes.
    auto owned = std::make_shared<DeliveryQueue>();
    Receiver a(QStringLiteral("a"));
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
        call(*queue, &other, 3, "later");
        QEventLoop loop;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
        s_deliveries.append(QStringLiteral("dialog closed"));
    };
    call(*queue, &dialog, 1, "");
    call(*queue, &other, 2, "waiting");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_deliveries,
             (QStringList{QStringLiteral("dialog:1:"), QStringLiteral("other:2:waiting"),
                          QStringLiteral("other:3:later"), QStringLiteral("dialog closed")}));
}

QTEST_GUILESS_MAIN(tst_DeliveryQueue)
#include "tst_deliveryqueue.moc"
