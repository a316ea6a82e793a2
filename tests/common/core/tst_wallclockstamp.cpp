// Copyright (c) Vistrel developers
#include "core/wallclockstamp.h"

#include <QTest>

/// Runs in Europe/Amsterdam, where 2026-03-29 02:00 to 03:00 does not exist locally.
class tst_WallClockStamp : public QObject
{
    Q_OBJECT
private slots:
    void readsAndWritesTheDigitsAsTheyStand_data();
    void readsAndWritesTheDigitsAsTheyStand();
    void localMomentOfTheSkippedHourIsAnHourLater();
};

// An empty shown column means that the stamp has to be refused.
void tst_WallClockStamp::readsAndWritesTheDigitsAsTheyStand_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ordinary") << QStringLiteral("20261215003000")
                              << QStringLiteral("15-12-2026 00:30:00");
    // As a local time this moment would be shifted or invalid. The digits must come back as 02:30
    // all the same.
    QTest::newRow("skipped spring hour") << QStringLiteral("20260329023000")
                                         << QStringLiteral("29-03-2026 02:30:00");
    // The clock passes 02:30 twice this night. The digits do not say which one is meant, and
    // reading them must not depend on it.
    QTest::newRow("repeated autumn hour") << QStringLiteral("20261025023000")
                                          << QStringLiteral("25-10-2026 02:30:00");
    QTest::newRow("no such day") << QStringLiteral("20260230120000") << QString();
    // Thirteen digits, where the format asks for fourteen.
    QTest::newRow("too short") << QStringLiteral("2026032902300") << QString();
    QTest::newRow("zone already written") << QStringLiteral("20260329023000Z") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_WallClockStamp::readsAndWritesTheDigitsAsTheyStand()
{
    QFETCH(QString, stamp);
    QFETCH(QString, shown);
    const QString format = QStringLiteral("dd-MM-yyyy HH:mm:ss");
    const QDateTime read = wallclock::read(stamp, QStringLiteral("yyyyMMddHHmmss"));
    QCOMPARE(read.isValid(), !shown.isEmpty());
    QCOMPARE(read.isValid() ? read.toString(format) : QString(), shown);
    // For a refused stamp the date and time of read are null, and write has to turn those into an
    // empty string.
    QCOMPARE(wallclock::write(read.date(), read.time(), format), shown);
}

void tst_WallClockStamp::localMomentOfTheSkippedHourIsAnHourLater()
{
    const QDate spring(2026, 3, 29);
    // 02:30 falls in the gap of one hour, so it moves on by that hour to 03:30.
    QCOMPARE(wallclock::localMoment(spring, QTime(2, 30)), QDateTime(spring, QTime(3, 30)));
    // The last minute before the gap stays as it is.
    QCOMPARE(wallclock::localMoment(spring, QTime(1, 59)), QDateTime(spring, QTime(1, 59)));
    // Without a date there is no moment, even though the time is valid.
    QVERIFY(!wallclock::localMoment(QDate(), QTime(2, 30)).isValid());
}

QTEST_GUILESS_MAIN(tst_WallClockStamp)
#include "tst_wallclockstamp.moc"
