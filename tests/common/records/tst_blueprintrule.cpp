// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/blueprintrule.h"

#include <QTest>

namespace {

// Sets every field the text carries, with a negative id, a line break in the source and a time two
// seconds before the Central European change to summer time. Both amounts fit in three decimals,
// so that writing loses nothing.
BluePrintRule sampleRule()
{
    BluePrintRule rule;
    rule.setId(-3);
    rule.setStation(12);
    rule.setDescription("Night flow");
    rule.setSource("P1.FLOW\nP2.FLOW");
    rule.setUnit("m3");
    rule.setPeriod(BluePrintRule::PerWeek);
    rule.setValue(1234.5);
    rule.setExtraValue(-0.25);
    rule.setOperation(BluePrintRule::atLeastOperation);
    rule.setDuration(3);
    rule.setAdvice("Check [BPVALUE] [BPUNIT]");
    rule.setRegistrationDate(QDateTime(QDate(2024, 3, 31), QTime(1, 59, 58)));
    return rule;
}

} // namespace

// The rule's text has twelve fields with the registration date last. The tests cover its exact
// form, a round trip, what reading does with short texts and bad dates, and the comparison the
// round trip relies on.
class tst_BluePrintRule : public QObject
{
    Q_OBJECT
private slots:
    void writesTheRuleText();
    void savedRuleLoadsAgain();
    void readsRuleTexts_data();
    void readsRuleTexts();
    void refusesTheSeparators();
    void compareCountsEveryField();
};

void tst_BluePrintRule::writesTheRuleText()
{
    BluePrintRule rule;
    rule.setDescription("d");
    // Both amounts are written with three decimals even when they are 0, and an unset date gives
    // an empty last field.
    QCOMPARE(q(BluePrintRule::toText(rule)), QStringLiteral("0;0;d;;;0.000;0;0.000;0;0;;"));
    QCOMPARE(q(BluePrintRule::toText(sampleRule())),
             QStringLiteral("-3;12;Night flow;P1.FLOW\nP2.FLOW;m3;1234.500;1;-0.250;2;3;"
                            "Check [BPVALUE] [BPUNIT];20240331015958"));
}

void tst_BluePrintRule::savedRuleLoadsAgain()
{
    BluePrintRule loaded;
    QCOMPARE(BluePrintRule::fromText(loaded, q(BluePrintRule::toText(sampleRule()))), 1);
    // 0 means equal in all fields, which makes this one line the check of the whole round trip.
    QCOMPARE(BluePrintRule::compare(loaded, sampleRule()), 0);
    QCOMPARE(loaded.extraValue(), -0.25); // read as the number it was written as
}

void tst_BluePrintRule::readsRuleTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QDateTime>("registrationDate");
    const QDateTime kept(QDate(2000, 1, 1), QTime(0, 0));
    QTest::newRow("empty") << QString() << -1 << kept;
    QTest::newRow("11 fields") << "1;2;;;;0;0;0;1;1;" << 0 << kept;
    QTest::newRow("12 fields, no date") << "1;2;;;;0;0;0;1;1;;" << 1 << kept;
    // A date needs 14 digits. A shorter one, or one with month 13 as below, does not refuse the
    // text; it only leaves the earlier date standing.
    QTest::newRow("13-character date") << "1;2;;;;0;0;0;1;1;;2013050607080" << 1 << kept;
    QTest::newRow("date") << "1;2;;;;0;0;0;1;1;;20130506070809" << 1
                          << QDateTime(QDate(2013, 5, 6), QTime(7, 8, 9));
    QTest::newRow("invalid date") << "1;2;;;;0;0;0;1;1;;20131306070809" << 1 << kept;
}

void tst_BluePrintRule::readsRuleTexts()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QDateTime, registrationDate);
    BluePrintRule rule;
    rule.setId(77);
    rule.setRegistrationDate(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QCOMPARE(BluePrintRule::fromText(rule, text), result);
    // Only result 1 changes the rule. With -1 for an empty text or 0 for eleven fields, the id set
    // beforehand stays 77.
    QCOMPARE(rule.id(), result == 1 ? 1 : 77);
    QCOMPARE(rule.registrationDate(), registrationDate);
}

void tst_BluePrintRule::refusesTheSeparators()
{
    // Both the semicolon and the pair of braces are refused, as either would make the text read
    // differently.
    for (const char *advice : {"Check; now", "Check{}now"}) {
        BluePrintRule rule = sampleRule();
        rule.setAdvice(advice);
        QString error;
        QVERIFY(BluePrintRule::toText(rule, &error).empty());
        QVERIFY2(error.contains(QLatin1String("advice")), qPrintable(error));
    }
}

void tst_BluePrintRule::compareCountsEveryField()
{
    QCOMPARE(BluePrintRule::compare(BluePrintRule(), BluePrintRule()), 0);
    BluePrintRule other = sampleRule();
    other.setRegistrationDate(other.registrationDate().addSecs(1));
    // -1 says that the rules differ, not that the first is smaller: the other rule has a later
    // date here and a lower extra value below, with the same result.
    QCOMPARE(BluePrintRule::compare(sampleRule(), other), -1);
    other = sampleRule();
    // Would be written as -0.250, just like the sample's value, so the comparison must look at the
    // numbers and not at the written text.
    other.setExtraValue(-0.2500001);
    QCOMPARE(BluePrintRule::compare(sampleRule(), other), -1);
}

QTEST_GUILESS_MAIN(tst_BluePrintRule)
#include "tst_blueprintrule.moc"
