// Copyright (c) Vistrel developers
#include "users/autologoff.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Checks the countdown dialog both by calling countDown() directly, which needs no waiting, and
// once through its own timer. Its outcome is the dialog result: rejected when time runs out or on
// logging off, accepted on extending.
class tst_AutoLogOff : public QObject
{
    Q_OBJECT

private slots:
    void countsDownAndLogsOffAfterTheLastTick();
    void rejectsAtTheFirstTickWithoutSeconds_data();
    void rejectsAtTheFirstTickWithoutSeconds();
    void extendAccepts();
};

// No event loop runs here, so the timer cannot add ticks of its own. Sixty calls bring the label
// to 0 and the bar to 60 without a rejection; only the next one rejects.
void tst_AutoLogOff::countsDownAndLogsOffAfterTheLastTick()
{
    AutoLogOff countdown(60, nullptr);
    auto *seconds = countdown.findChild<QLabel *>(QStringLiteral("lbSeconds"));
    auto *bar = countdown.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QSignalSpy rejected(&countdown, &QDialog::rejected);
    QCOMPARE(seconds->text(), QStringLiteral("60 seconds remaining"));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isTextVisible());

    countdown.countDown();
    QCOMPARE(seconds->text(), QStringLiteral("59 seconds remaining"));
    QCOMPARE(bar->value(), 1);
    for (int tick = 2; tick <= 60; ++tick)
        countdown.countDown();
    QCOMPARE(seconds->text(), QStringLiteral("0 seconds remaining"));
    QCOMPARE(bar->value(), 60);
    QCOMPARE(rejected.count(), 0);

    countdown.countDown(); // the 61st tick
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(countdown.result(), int(QDialog::Rejected));
}

void tst_AutoLogOff::rejectsAtTheFirstTickWithoutSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("none") << 0;
    QTest::newRow("negative") << -5;
}

// Zero and -5 both show 0 seconds, and the bar keeps a maximum of 60.
void tst_AutoLogOff::rejectsAtTheFirstTickWithoutSeconds()
{
    QFETCH(int, seconds);
    AutoLogOff countdown(seconds, nullptr);
    QCOMPARE(countdown.findChild<QLabel *>(QStringLiteral("lbSeconds"))->text(),
             QStringLiteral("0 seconds remaining"));
    QCOMPARE(countdown.findChild<QProgressBar *>(QStringLiteral("progressBar"))->maximum(), 60);
    // The spy must be connected before events run, or the single rejection could be missed.
    QSignalSpy rejected(&countdown, &QDialog::rejected);
    // The dialog's own timer: one second after construction.
    QVERIFY(rejected.wait(3000));
}

void tst_AutoLogOff::extendAccepts()
{
    AutoLogOff countdown(60, nullptr);
    countdown.countDown();
    countdown.findChild<QPushButton *>(QStringLiteral("pbExtend"))->click();
    QCOMPARE(countdown.result(), int(QDialog::Accepted));
    // Pressed after the accept, so Rejected is a real change and not the initial result.
    countdown.findChild<QPushButton *>(QStringLiteral("pbLogOff"))->click();
    QCOMPARE(countdown.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_AutoLogOff)
#include "tst_autologoff.moc"
