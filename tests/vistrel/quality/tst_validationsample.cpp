// Copyright (c) Vistrel developers
#include "quality/validationsample.h"

#include <QTest>

// Checks the two decisions a sample makes about itself: whether its flags make it invalid, and
// which value it gives out. The flag rule is run from a table of texts against each of the four
// flags in turn. The value rule is checked on one corrected sample and on a copy of it whose
// corrected value is cleared.
class tst_ValidationSample : public QObject
{
    Q_OBJECT
private slots:
    void flagsAboveZeroMakeASampleInvalid_data();
    void flagsAboveZeroMakeASampleInvalid();
    void valueIsTheCorrectionWhenAskedAndPresent();
};

void tst_ValidationSample::flagsAboveZeroMakeASampleInvalid_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("valid");
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("dash") << QStringLiteral("-") << true;
    QTest::newRow("negative") << QStringLiteral("-1") << true;
    // Text that does not read as a number counts as no violation, although it contains a 1.
    QTest::newRow("not a number") << QStringLiteral("x1") << true;
    QTest::newRow("one") << QStringLiteral("1") << false;
    // Spaces around the number do not hide a violation.
    QTest::newRow("padded") << QStringLiteral(" 2 ") << false;
}

void tst_ValidationSample::flagsAboveZeroMakeASampleInvalid()
{
    QFETCH(QString, flag);
    QFETCH(bool, valid);
    // The same rule holds for each of the four flags.
    for (int which = 0; which < 4; ++which) {
        // A new sample for each round leaves the other three flags at their defaults, so the
        // result depends on the one flag set.
        ValidationSample sample;
        QString *flags[] = {&sample.minFlag, &sample.maxFlag, &sample.posDeltaFlag,
                            &sample.negDeltaFlag};
        *flags[which] = flag;
        QCOMPARE(sample.isValid(), valid);
    }
}

void tst_ValidationSample::valueIsTheCorrectionWhenAskedAndPresent()
{
    const QDateTime stamp(QDate(2024, 1, 2), QTime(3, 4, 5));
    // The "1" is the minimum flag. A correction does not lift the violation: the sample stays
    // invalid, as checked below.
    const ValidationSample corrected(stamp, QStringLiteral("40"), QStringLiteral("1"), QString(),
                                     QString(), QString(), QStringLiteral("12.5"),
                                     stamp.addSecs(60), QStringLiteral("jan"),
                                     QStringLiteral("Manual"), QStringLiteral("pump test"));
    QCOMPARE(corrected.value(true), QStringLiteral("12.5"));
    QCOMPARE(corrected.value(false), QStringLiteral("40"));
    QCOMPARE(corrected.operation, QStringLiteral("Manual"));
    QVERIFY(!corrected.isValid());

    // Without a corrected value the measured 40 is given even when the correction is asked for.
    ValidationSample plain = corrected;
    plain.correctedValue.clear();
    QCOMPARE(plain.value(true), QStringLiteral("40"));
    QVERIFY(ValidationSample().correctionStamp.isNull());
}

QTEST_GUILESS_MAIN(tst_ValidationSample)
#include "tst_validationsample.moc"
