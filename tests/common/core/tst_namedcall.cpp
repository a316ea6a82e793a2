// Copyright (c) Vistrel developers
#include "core/namedcall.h"

#include <QRegularExpression>
#include <QTest>

// Tests calling a slot by its name at run time, with this class as the receiver: one slot records
// its argument, the other returns a value. The calls go through namedcall, which returns false and
// logs a warning when the name or the argument types do not match.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QString received;
public slots:
    void take(const QString &text) { received = text; }
    int twice(int value) const { return 2 * value; }
};

class tst_NamedCall : public QObject
{
    Q_OBJECT
private slots:
    void callsAnExistingSlot();
    void logsAndFailsForAMissingSlotOrWrongTypes();
    void returnsAValue();
};

void tst_NamedCall::callsAnExistingSlot()
{
    Receiver receiver;
    QVERIFY(namedcall::invoke(&receiver, "take", Qt::DirectConnection,
                              Q_ARG(QString, QStringLiteral("x"))));
    // A direct call has run by the time invoke returns, so the result can be compared at once.
    QCOMPARE(receiver.received, QStringLiteral("x"));
    QVERIFY(namedcall::invoke(&receiver, "take", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("y"))));
    // A queued call runs only from the event loop, which this macro keeps turning until the value
    // arrives or time runs out.
    QTRY_COMPARE(receiver.received, QStringLiteral("y"));
}

void tst_NamedCall::logsAndFailsForAMissingSlotOrWrongTypes()
{
    Receiver receiver;
    // Has to be registered before the call; the test fails if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Receiver.*missing")));
    QVERIFY(!namedcall::invoke(&receiver, "missing", Qt::DirectConnection));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Receiver.*take")));
    QVERIFY(!namedcall::invoke(&receiver, "take", Qt::DirectConnection, Q_ARG(int, 1)));
    QVERIFY(!namedcall::invoke(nullptr, "take", Qt::DirectConnection));
}

void tst_NamedCall::returnsAValue()
{
    Receiver receiver;
    int result = 0;
    QVERIFY(namedcall::invokeReturning(&receiver, "twice", Q_RETURN_ARG(int, result),
                                       Q_ARG(int, 21)));
    // Starts at 0, so 42 can only have come from twice(21).
    QCOMPARE(result, 42);
}

QTEST_GUILESS_MAIN(tst_NamedCall)
#include "tst_namedcall.moc"
