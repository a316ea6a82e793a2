// Copyright (c) Vistrel developers
// The saved-graph text both trend windows read from the server.
#include "trend/trendconfigtext.h"

#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"

#include <QTest>

// Checks how saved-graph text is split, how its day count is read, how curves are given an axis
// side, and when a stored value range is taken over. Qt Test runs each slot ending in _data first,
// then calls its partner once per row, where QFETCH reads the columns by name. Rows carry both
// input and expected result, so a new case needs only a new row. The slots share no state.
class tst_TrendConfigText : public QObject
{
    Q_OBJECT
private slots:
    void splitsHeaderFromRecords_data();
    void splitsHeaderFromRecords();
    void daysAreAtLeastOne_data();
    void daysAreAtLeastOne();
    void oldRecordsFillLeftThenRightAxis();
    void storedRangeMatchesItsOwnCurveOnly_data();
    void storedRangeMatchesItsOwnCurveOnly();
};

void tst_TrendConfigText::splitsHeaderFromRecords_data()
{
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("records");
    // Four header fields end at the first bar, then come two records, "a;b" and "c". The semicolon
    // inside the first record must not add to the count.
    const QByteArray text("3;080000;170000;Level|a;b|c");
    const QStringList header{QStringLiteral("3"), QStringLiteral("080000"),
                             QStringLiteral("170000"), QStringLiteral("Level")};
    QTest::newRow("plain") << qint16(0) << text << true << header << 2;
    QTest::newRow("packed") << qint16(-1) << qCompress(text) << true << header << 2;
    // Without a bar the read fails, and the three fields present are not handed out either.
    QTest::newRow("header only") << qint16(0) << QByteArray("3;080000;170000") << false
                                 << QStringList() << 0;
    QTest::newRow("no header") << qint16(0) << QByteArray("|a;b") << false << QStringList() << 0;
    // The explicit length 7 is needed because the bytes begin with zeros, at which a plain C
    // string would end. qUncompress takes the first four bytes as the unpacked size, here 9, and
    // "xyz" is no zlib data.
    QTest::newRow("does not unpack")
        << qint16(-1) << QByteArray("\x00\x00\x00\x09xyz", 7) << false << QStringList() << 0;
}

void tst_TrendConfigText::splitsHeaderFromRecords()
{
    QFETCH(qint16, compression);
    QFETCH(QByteArray, payload);
    QFETCH(bool, read);
    QFETCH(QStringList, header);
    QFETCH(int, records);
    trendconfigtext::SplitConfig split;
    QCOMPARE(trendconfigtext::read(compression, payload, split), read);
    QCOMPARE(split.header, header);
    QCOMPARE(split.records.size(), records);
}

void tst_TrendConfigText::daysAreAtLeastOne_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("days");
    QTest::newRow("given") << QStringLiteral("7") << 7;
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("negative") << QStringLiteral("-2") << 1;
    QTest::newRow("fraction does not read") << QStringLiteral("1.5") << 1;
    QTest::newRow("empty") << QString() << 1;
}

void tst_TrendConfigText::daysAreAtLeastOne()
{
    QFETCH(QString, field);
    QFETCH(int, days);
    QCOMPARE(trendconfigtext::days({field}), days);
}

void tst_TrendConfigText::oldRecordsFillLeftThenRightAxis()
{
    // One object serves all ten calls, since take() depends on how many sides it has already given
    // out.
    trendconfigtext::AxisSlots sides;
    QString taken;
    for (int i = 0; i < 10; ++i) {
        switch (sides.take()) {
        case trendconfigtext::AxisSlots::Side::Left:
            taken += QLatin1Char('L');
            break;
        case trendconfigtext::AxisSlots::Side::Right:
            taken += QLatin1Char('R');
            break;
        case trendconfigtext::AxisSlots::Side::None:
            taken += QLatin1Char('-');
            break;
        }
    }
    // Four left, then four right; calls nine and ten find no side free and get None.
    QCOMPARE(taken, QStringLiteral("LLLLRRRR--"));
}

void tst_TrendConfigText::storedRangeMatchesItsOwnCurveOnly_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("lineShown");
    QTest::addColumn<bool>("matches");
    const Trend level(QStringLiteral("LT01"), QStringLiteral("7"), 1, QStringLiteral("Level"), 2.0F,
                      9.0F, Qt::red, false, false, QString());
    // Differs from level in the first argument alone, LT02 against LT01, so only that can make the
    // match fail.
    const Trend other(QStringLiteral("LT02"), QStringLiteral("7"), 1, QStringLiteral("Level"), 2.0F,
                      9.0F, Qt::red, false, false, QString());
    const FixedValueTrend limit(4.5F, 9, 2.0F, 9.0F, Qt::blue, false, QString());
    const FixedValueTrend otherLimit(5.0F, 9, 2.0F, 9.0F, Qt::blue, false, QString());
    QTest::newRow("curve, same reference") << level.toConfigString() << false << true;
    QTest::newRow("curve, other reference") << other.toConfigString() << false << false;
    // The range is the same 2 to 9, yet a fixed line's record must not be applied to a curve.
    QTest::newRow("line record for a curve") << limit.toConfigString() << false << false;
    QTest::newRow("line, same value") << limit.toConfigString() << true << true;
    QTest::newRow("line, other value") << otherLimit.toConfigString() << true << false;
}

void tst_TrendConfigText::storedRangeMatchesItsOwnCurveOnly()
{
    QFETCH(QString, record);
    QFETCH(bool, lineShown);
    QFETCH(bool, matches);
    // Range 0 to 100 differs from the records' 2 to 9, so the expected results can only come from
    // the record.
    Trend curve(QStringLiteral("LT01"), QStringLiteral("7"), 1, QStringLiteral("Level"), 0.0F,
                100.0F, Qt::red, true, false, QString());
    FixedValueTrend line(4.5F, 9, 0.0F, 100.0F, Qt::blue, true, QString());
    // Start values that no record here holds, so any write shows.
    float min = -1.0F;
    float max = -1.0F;
    bool autoScale = true;
    // The cast makes both arms lvalues of Trend, so the line is chosen by reference and not sliced
    // into a copy.
    QCOMPARE(trendconfigtext::storedRange(lineShown ? static_cast<const Trend &>(line) : curve,
                                          record, min, max, autoScale),
             matches);
    if (!matches) {
        QCOMPARE(min, -1.0F); // nothing written
        return;
    }
    QCOMPARE(min, 2.0F);
    QCOMPARE(max, 9.0F);
    QCOMPARE(autoScale, false);
}

// Starts a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_TrendConfigText)
#include "tst_trendconfigtext.moc"
