// Copyright (c) Vistrel developers
#include "records/extrastationinfo.h"

#include <QTest>

// Reads a station and a value from semicolon text and, when that succeeds, writes them back. The
// result is -1 for empty text, 0 for a single field and 1 for two or more; the first two leave the
// object as it was.
class tst_ExtraStationInfo : public QObject
{
    Q_OBJECT
private slots:
    void readsStationAndValue_data();
    void readsStationAndValue();
};

void tst_ExtraStationInfo::readsStationAndValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << -1 << 0 << 1;
    QTest::newRow("one field") << "12" << 0 << 0 << 1;
    QTest::newRow("extra field") << "12;3;x" << 1 << 12 << 3;
    // A value that isn't a number becomes 0 and still counts as read, so 12;x is written back as
    // 12;0.
    QTest::newRow("bad number") << "12;x" << 1 << 12 << 0;
}

void tst_ExtraStationInfo::readsStationAndValue()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, station);
    QFETCH(int, value);
    // The station tree starts each read from station 0, value 1.
    ExtraStationInfo info;
    // Starting from 1 tells an untouched value from one read as 0.
    info.setValue(1);
    QCOMPARE(ExtraStationInfo::fromText(info, text), result);
    QCOMPARE(info.station(), station);
    QCOMPARE(info.value(), value);
    if (result == 1)
        QCOMPARE(QString::fromStdString(ExtraStationInfo::toText(info)),
                 QStringLiteral("%1;%2").arg(station).arg(value));
}

QTEST_GUILESS_MAIN(tst_ExtraStationInfo)
#include "tst_extrastationinfo.moc"
