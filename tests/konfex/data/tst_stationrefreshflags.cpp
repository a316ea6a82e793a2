// Copyright (c) Vistrel developers
#include "data/stationrefreshflags.h"

#include <QTest>

// Checks that the station flags live in one shared object, start unset and follow the last value
// given for a key. Both tests use that same object, so each takes its own key.
class tst_StationRefreshFlags : public QObject
{
    Q_OBJECT
private slots:
    void oneSetForTheProgram();
    void followsTheLastChange();
};

void tst_StationRefreshFlags::oneSetForTheProgram()
{
    StationRefreshFlags *flags = StationRefreshFlags::instance();
    QVERIFY(flags);
    QCOMPARE(StationRefreshFlags::instance(), flags);
    QVERIFY(!flags->isSet(QStringLiteral("1")));
}

void tst_StationRefreshFlags::followsTheLastChange()
{
    StationRefreshFlags *flags = StationRefreshFlags::instance();
    const QString station = QStringLiteral("12");
    flags->set(station, true);
    // Set twice on purpose: the flag is not a counter, so the single false below clears it.
    flags->set(station, true);
    QVERIFY(flags->isSet(station));
    flags->set(station, false);
    QVERIFY(!flags->isSet(station));
    // Keys are texts: a leading zero names another station.
    flags->set(station, true);
    QVERIFY(!flags->isSet(QStringLiteral("012")));
}

QTEST_GUILESS_MAIN(tst_StationRefreshFlags)
#include "tst_stationrefreshflags.moc"
