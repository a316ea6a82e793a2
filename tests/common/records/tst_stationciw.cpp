// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/stationciw.h"

#include "records/csvline.h"

#include <QTest>

namespace {

// The commas and quotes in municipality and location are there so that a round trip also exercises
// the quoting of fields.
StationCiw sampleCiw()
{
    StationCiw ciw;
    ciw.setDbId(3);
    ciw.setStationRef(42);
    ciw.setOverflowNr("OV-1");
    ciw.setMunicipality("Dordrecht, Zuid");
    ciw.setLocation("\"Dijk\" 1");
    ciw.setInstrumentNr("I7");
    ciw.setPeriod("P");
    ciw.setManholeCoverBottom("-1.2");
    return ciw;
}

} // namespace

// Checks the CSV form of a StationCiw, in which `fromCsvLine` answers the number 1 for a line it
// took and 0 for one it refused.
class tst_StationCiw : public QObject
{
    Q_OBJECT
private slots:
    void savedLineLoadsAgain();
    void readsShortLines();
    void equalsIgnoresTheDatabaseNumber();
};

void tst_StationCiw::savedLineLoadsAgain()
{
    const std::string line = StationCiw::toCsvLine(sampleCiw());
    QVERIFY(q(line).startsWith(QLatin1String("3,42,\"OV-1\",\"Dordrecht, Zuid\",\"\",")));
    QCOMPARE(records::splitCsvLine(q(line).chopped(1)).size(), 18);
    StationCiw read;
    QCOMPARE(StationCiw::fromCsvLine(read, q(line).chopped(1)), 1);
    QVERIFY(read == sampleCiw());

    // A line break inside a value would split the record over two lines, so the writer gives an
    // empty text instead.
    StationCiw broken = sampleCiw();
    broken.setCore("a\r\nb");
    QVERIFY(StationCiw::toCsvLine(broken).empty());
}

void tst_StationCiw::readsShortLines()
{
    // The split keeps the quotes around a field, so joining the first fields again gives a valid
    // shorter line. Thirteen fields are the least accepted; the period lies beyond them and keeps
    // its old value.
    QStringList fields = records::splitCsvLine(q(StationCiw::toCsvLine(sampleCiw())).chopped(1));
    StationCiw ciw;
    ciw.setPeriod("keep");
    QCOMPARE(StationCiw::fromCsvLine(ciw, fields.mid(0, 12).join(QLatin1Char(','))), 0);
    QCOMPARE(ciw.dbId(), 0);
    QCOMPARE(StationCiw::fromCsvLine(ciw, fields.mid(0, 13).join(QLatin1Char(','))), 1);
    QCOMPARE(ciw.instrumentNr(), std::string("I7"));
    QCOMPARE(ciw.period(), std::string("keep"));
}

void tst_StationCiw::equalsIgnoresTheDatabaseNumber()
{
    StationCiw other = sampleCiw();
    other.setDbId(99);
    QVERIFY(StationCiw::equals(sampleCiw(), other));
    other.setStationRef(43);
    QVERIFY(!StationCiw::equals(sampleCiw(), other));
}

QTEST_GUILESS_MAIN(tst_StationCiw)
#include "tst_stationciw.moc"
