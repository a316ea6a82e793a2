// Copyright (c) Vistrel developers
#include "records/numberedsettings.h"

#include <QTest>

// Checks the bar-separated form of a settings record with fourteen fields, written, read back and
// compared. Distinct values reveal the field order, which differs from the member names: value D
// precedes value C, and flag C precedes flag B. Reading yields 1 on success, 0 for too few fields
// and -1 for an empty text.
class tst_NumberedSettings : public QObject
{
    Q_OBJECT
private slots:
    void textOrderAndFlags();
    void refusesShortTexts();
};

void tst_NumberedSettings::textOrderAndFlags()
{
    NumberedSettings settings;
    settings.setNumber(1);
    settings.setValueA(2);
    settings.setValueB(3);
    settings.setText1("a");
    settings.setText2("b");
    settings.setValueD(4);
    settings.setValueC(5);
    settings.setByteA(6);
    settings.setByteB(255);
    settings.setByteC(8);
    settings.setFlagA(true);
    settings.setFlagC(true);
    settings.setText3("c");
    const std::string text = NumberedSettings::toText(settings);
    QCOMPARE(text, std::string("1|2|3|a|b|4|5|6|255|8|1|1|0|c"));

    NumberedSettings read;
    QCOMPARE(NumberedSettings::fromText(read, QString::fromStdString(text)), 1);
    QVERIFY(NumberedSettings::equals(read, settings));
    // The flags are read as numbers: 2 turns flag A on, while -1 leaves flag B off.
    QCOMPARE(NumberedSettings::fromText(read, QStringLiteral("1|2|3|a|b|4|5|6|7|8|2|0|-1|c")), 1);
    QVERIFY(read.flagA());
    QVERIFY(!read.flagB());
    QVERIFY(!NumberedSettings::equals(read, settings));
}

void tst_NumberedSettings::refusesShortTexts()
{
    NumberedSettings settings;
    settings.setNumber(9);
    QCOMPARE(NumberedSettings::fromText(settings, QString()), -1);
    // Thirteen fields are one short, and the refused read leaves the number at 9.
    QCOMPARE(NumberedSettings::fromText(settings, QStringLiteral("1|2|3|a|b|4|5|6|7|8|1|1|0")), 0);
    QCOMPARE(settings.number(), 9);
    settings.setText3("x|y");
    QVERIFY(NumberedSettings::toText(settings).empty());
}

QTEST_GUILESS_MAIN(tst_NumberedSettings)
#include "tst_numberedsettings.moc"
