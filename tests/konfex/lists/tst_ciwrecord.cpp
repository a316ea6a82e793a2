// Copyright (c) Vistrel developers
#include "lists/ciwrecord.h"

#include "testtext.h"

#include <QTest>

// Takes a CiwRecord through its comma-separated line and back, then reads a whole list text into a
// map keyed by record number. The round trip builds its records with ciwPoint, so the expected
// lines repeat that helper's fixed values and only the location varies. Qt Test runs a slot once
// per row of the data method that shares its name, and QFETCH picks up the row's values by column
// name. The slots share no state.
class tst_CiwRecord : public QObject
{
    Q_OBJECT
private slots:
    void writesAndReadsBackItsLine_data();
    void writesAndReadsBackItsLine();
    void refusesADoubleQuoteNamingTheColumn();
    void readsOnlyLinesOfThirteenFields_data();
    void readsOnlyLinesOfThirteenFields();
    void readsTheServerListByRecordNumber();
};

namespace {
// RD-Y, both thresholds, the coefficient and the measure parameter stay unset, which is why the
// expected lines hold five empty fields between 112500 and EQ-9. A value set here has to be added
// to those lines too.
CiwRecord ciwPoint(const QString &number, const QString &location)
{
    CiwRecord record;
    record.setRecordNr(number);
    record.setRtuRef(s("7"));
    record.setOverflowNr(s("2"));
    record.setCommunity(s("Heerhugowaard"));
    record.setMeasureLocation(location);
    record.setRdX(s("112500"));
    record.setEquipmentNr(s("EQ-9"));
    return record;
}
} // namespace

void tst_CiwRecord::writesAndReadsBackItsLine_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << s("Dijk 4")
                           << s("5,7,2,Heerhugowaard,,Dijk 4,112500,,,,,,EQ-9\r\n");
    QTest::newRow("comma quoted") << s("Dijk 4, noord")
                                  << s("5,7,2,Heerhugowaard,,\"Dijk 4, noord\",112500,,,,,,EQ-9\r\n");
    QTest::newRow("semicolon quoted") << s("a;b")
                                      << s("5,7,2,Heerhugowaard,,\"a;b\",112500,,,,,,EQ-9\r\n");
}

void tst_CiwRecord::writesAndReadsBackItsLine()
{
    QFETCH(QString, location);
    QFETCH(QString, line);
    const CiwRecord record = ciwPoint(s("5"), location);
    QCOMPARE(record.toCsvLine(), line);
    CiwRecord read;
    // The last two characters are the CR LF that toCsvLine appends; reading takes the line without
    // them.
    QVERIFY(read.fromCsvLine(line.chopped(2)));
    QCOMPARE(read, record);
    QVERIFY(!read.isEmptyRow());
}

void tst_CiwRecord::refusesADoubleQuoteNamingTheColumn()
{
    // Unescaped, a quote and a comma would split the line into the wrong number of fields.
    QString error;
    QVERIFY(ciwPoint(s("5"), s("Dijk \"4\", noord")).toCsvLine(&error).isEmpty());
    QVERIFY2(error.contains(s("MEASURE LOCATION")), qPrintable(error));
}

void tst_CiwRecord::readsOnlyLinesOfThirteenFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("community");
    QTest::newRow("twelve fields") << s("1,2,3,4,5,6,7,8,9,10,11,12") << false << s("old");
    QTest::newRow("fourteen fields") << s("1,2,3,4,5,6,7,8,9,10,11,12,13,14") << false << s("old");
    QTest::newRow("two quotes are empty") << s("1,2,3,\"\",5,6,7,8,9,10,11,12,13") << true << s("");
    QTest::newRow("quoted comma") << s("1,2,3,\"a,b\",5,6,7,8,9,10,11,12,13") << true << s("a,b");
}

void tst_CiwRecord::readsOnlyLinesOfThirteenFields()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    QFETCH(QString, community);
    CiwRecord record;
    // The old community is the witness: a refused line must leave it standing, while an accepted
    // one replaces it, even with an empty text.
    record.setCommunity(s("old"));
    QCOMPARE(record.fromCsvLine(line), read);
    QCOMPARE(record.community(), community);
}

void tst_CiwRecord::readsTheServerListByRecordNumber()
{
    const QString text = s("RECORDNR,RTU REF,OVERFLOW NR,COMMUNITY,AREA,MEASURE LOCATION,RD-X,RD-Y,"
                           "TRESHOLD HEIGHT MNAP,TRESHOLD WIDTH MNAP,COEFFICIENT,MEASURE PARAMETER,"
                           "EQUIPMENT NR\r\n"
                           "5,7,1,A,,first,,,,,,,\r\n"
                           "5,7,2,A,,second,,,,,,,\r\n"
                           "-3,7,3,A,,dropped,,,,,,,\r\n"
                           "x\r\n"
                           "8,9,1,B,,last,,,,,,,\r\n");
    const QMap<int, CiwRecord> list = CiwRecord::readServerList(text);
    // Two rows carry number 5 and the later one wins, the row numbered -3 is dropped, and the rest
    // leaves only 0 for what is no station row.
    QCOMPARE(list.keys(), (QList<int>{0, 5, 8}));
    QCOMPARE(list.value(5).measureLocation(), s("second"));
    QCOMPARE(list.value(8).measureLocation(), s("last"));
    // The header reads as thirteen fields under 0, which no row shows.
    QCOMPARE(list.value(0).rtuRef(), s("RTU REF"));
    // No text gives no entry at all, not even one under 0.
    QVERIFY(CiwRecord::readServerList(QString()).isEmpty());
    // A line that does not read gives an empty record under 0.
    QVERIFY(CiwRecord::readServerList(s("1,2,3\r\n")).value(0).isEmptyRow());
}

QTEST_GUILESS_MAIN(tst_CiwRecord)
#include "tst_ciwrecord.moc"
