// Copyright (c) Vistrel developers
#include "records/blueprintresult.h"

#include <QTest>

// Checks the nine-field text of a result: reading, refusing and writing. Reading replaces the
// fields only when the text is long enough, and a date that does not read leaves the earlier one
// in place. Writing gives the same text back, or an empty text and an error when a value holds a
// separator.
class tst_BluePrintResult : public QObject
{
    Q_OBJECT
private slots:
    void readsAResult();
    void refusesShortTextsAndKeepsBadDates();
    void writesWhatItReads();
};

void tst_BluePrintResult::readsAResult()
{
    BluePrintResult result;
    const QString text =
        QStringLiteral("7;12;Flow;3.5;Check [BPVALUE] [BPUNIT];m3;20240407120000;20240331120000;"
                       "20240407120000");
    QCOMPARE(BluePrintResult::fromText(result, text), 1);
    QCOMPARE(result.id(), 7);
    QCOMPARE(result.station(), 12);
    QCOMPARE(result.value(), std::string("3.5"));
    QCOMPARE(result.unit(), std::string("m3"));
    QCOMPARE(result.advice(), std::string("Check [BPVALUE] [BPUNIT]"));
    const QDateTime registered(QDate(2024, 4, 7), QTime(12, 0));
    QCOMPARE(result.registrationDate(), registered);
    QCOMPARE(result.endDate(), registered);
    // A week that spans the change to summer time.
    QCOMPARE(result.startDate().daysTo(result.endDate()), 7);
}

void tst_BluePrintResult::refusesShortTextsAndKeepsBadDates()
{
    BluePrintResult result;
    result.setId(5);
    QCOMPARE(BluePrintResult::fromText(result, QString()), -1);
    // Eight fields, one too few: 0 and nothing changed, against -1 for an empty text.
    QCOMPARE(BluePrintResult::fromText(result, QStringLiteral("1;2;a;b;c;d;;")), 0);
    QCOMPARE(result.id(), 5);

    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    result.setStartDate(start);
    // The start date has 13 digits instead of 14. The text is still accepted and the id becomes 1,
    // but the start date keeps its old value.
    QCOMPARE(BluePrintResult::fromText(result, QStringLiteral("1;2;a;b;c;d;x;2024010100000;")), 1);
    QCOMPARE(result.id(), 1);
    QCOMPARE(result.startDate(), start);
    QVERIFY(result.registrationDate().isNull());
}

void tst_BluePrintResult::writesWhatItReads()
{
    BluePrintResult result;
    result.setId(7);
    result.setUnit("m3");
    // Unset dates are written as empty fields and an unset station as 0, so the nine positions
    // stay in place.
    QCOMPARE(QString::fromStdString(BluePrintResult::toText(result)),
             QStringLiteral("7;0;;;;m3;;;"));

    const QString text = QStringLiteral("7;12;Flow;3.5;Advice;m3;20240407120000;20240331120000;"
                                        "20240407120000");
    QCOMPARE(BluePrintResult::fromText(result, text), 1);
    QCOMPARE(QString::fromStdString(BluePrintResult::toText(result)), text);

    // A pair of braces is refused as a semicolon is, and the error names the field.
    result.setSource("a{}b");
    QString error;
    QVERIFY(BluePrintResult::toText(result, &error).empty());
    QVERIFY2(error.contains(QLatin1String("source")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_BluePrintResult)
#include "tst_blueprintresult.moc"
