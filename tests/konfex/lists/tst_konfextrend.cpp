// Copyright (c) Vistrel developers
#include "lists/trend.h"

#include "testtext.h"

#include <QTest>

using konfex::Trend;

// Checks how a single Trend becomes a semicolon-separated record and is read back. It is filled
// through its setters or by fromString(), then compared by its getters or by toString(), which
// writes twelve fields even when fewer were read. No dialog or server takes part.
class tst_KonfexTrend : public QObject
{
    Q_OBJECT
private slots:
    void writesItsTwelveFields_data();
    void writesItsTwelveFields();
    void readsMissingFieldsAsDefaults();
    void keepsDecimalsAsReadButClampsThem();
    void readsFlagsAndColourNames();
};

void tst_KonfexTrend::writesItsTwelveFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("new record") << s(";0;#000000;;;0;;0;;0;0;0");
    QTest::newRow("level") << s(";10;#95730d;0;100;0;;0;LEVEL;1;0;2");
}

void tst_KonfexTrend::writesItsTwelveFields()
{
    QFETCH(QString, text);
    Trend trend;
    // The new record row leaves the Trend as constructed, so it pins the defaults; the other row
    // goes through the setters.
    if (!text.startsWith(s(";0;"))) {
        trend.setNr(10);
        trend.setColor(QColor(149, 115, 13));
        trend.setMinMax(s("0"), s("100"));
        trend.setDecimals(2);
        trend.showLeft = true;
        trend.setMetaTag(s("LEVEL"));
    }
    QCOMPARE(trend.toString(), text);
    Trend read;
    read.fromString(text);
    QCOMPARE(read.toString(), text);
}

void tst_KonfexTrend::readsMissingFieldsAsDefaults()
{
    Trend trend;
    trend.fromString(s(";7;#00ff00"));
    QCOMPARE(trend.nr(), 7);
    QCOMPARE(trend.color(), QColor(0, 255, 0));
    QCOMPARE(trend.toString(), s(";7;#00ff00;;;0;;0;;0;0;0"));

    // The same object is read into again, so the 7 and the green must go: without a separator the
    // whole text is the first field and the rest fall back.
    trend.fromString(s("no separators"));
    QCOMPARE(trend.trendRef(), s("no separators"));
    QCOMPARE(trend.nr(), 0);
    QVERIFY(!trend.color().isValid());
}

void tst_KonfexTrend::keepsDecimalsAsReadButClampsThem()
{
    Trend trend;
    trend.fromString(s(";1;;;;0;;0;;0;0;9"));
    QCOMPARE(trend.decimals(), 6);
    QVERIFY(trend.toString().endsWith(s(";9")));
    // This does change something: the getter limits 9 to 6 while toString() still writes the 9 as
    // read, so setting the value back stores 6.
    trend.setDecimals(trend.decimals());
    QVERIFY(trend.toString().endsWith(s(";6")));
    trend.fromString(s(";1;;;;0;;0;;0;0;-3"));
    QCOMPARE(trend.decimals(), 0);
}

void tst_KonfexTrend::readsFlagsAndColourNames()
{
    Trend trend;
    // The flag 2 reads as set and is written as 1; x reads as unset and is written as 0.
    trend.fromString(s("ref;3;green;;;2;12;x;FLOW;1;1;0"));
    QVERIFY(trend.autoNominal());
    QVERIFY(!trend.digital);
    QVERIFY(trend.showLeft && trend.showRight);
    QCOMPARE(trend.toString(), s("ref;3;#008000;;;1;12;0;FLOW;1;1;0"));
    Trend other;
    other.fromString(s("REF;3"));
    QVERIFY(!trend.sameTrendRef(other));
    // Only the reference counts, and its case matters: numbers 3 and 4 still match.
    other.fromString(s("ref;4"));
    QVERIFY(trend.sameTrendRef(other));
}

QTEST_GUILESS_MAIN(tst_KonfexTrend)
#include "tst_konfextrend.moc"
