// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/autoreportentry.h"

#include <QTest>

namespace {

// The three numbers all differ, so fields that change places are noticed: the positional text has
// number 3 before 1 and 2. The e-mail holds a separator on purpose, as the last field is the one
// place where that is allowed.
AutoReportEntry sampleEntry()
{
    AutoReportEntry entry;
    entry.setNumber1(11);
    entry.setNumber2(-12);
    entry.setNumber3(13);
    entry.setEntry("E1");
    entry.setName("Daily flows");
    entry.setType("USER");
    entry.setPath("C:\\reports");
    entry.setDay(1);
    entry.setWeek(0);
    entry.setMonth(1);
    entry.setYear(0);
    entry.setDisk(1);
    entry.setPrinter(-1);
    entry.setEmail("a@b.nl;c@d.nl");
    return entry;
}

} // namespace

// The entry has two text forms. The positional one has fourteen fields and replaces the whole
// entry; the keyed one has nine named values and changes just those it finds. The tests check that
// both survive a round trip and what each refuses.
class tst_AutoReportEntry : public QObject
{
    Q_OBJECT
private slots:
    void positionalText();
    void positionalTextRefusesShortTexts_data();
    void positionalTextRefusesShortTexts();
    void writerRefusesASeparatorBeforeTheEmail();
    void keyedText();
    void keyedTextSetsOnlyThePresentKeys();
    void serverTextsComeBackUnchanged_data();
    void serverTextsComeBackUnchanged();
};

void tst_AutoReportEntry::positionalText()
{
    // Four texts, nine numbers and the e-mail make fourteen fields, so thirteen separators even
    // when everything is empty.
    QCOMPARE(q(AutoReportEntry::toText(AutoReportEntry())),
             QStringLiteral(";;;;0;0;0;0;0;0;0;0;0;"));
    const std::string text = AutoReportEntry::toText(sampleEntry());
    QCOMPARE(q(text), QStringLiteral(
                          "E1;Daily flows;USER;C:\\reports;1;0;1;0;1;-1;13;11;-12;a@b.nl;c@d.nl"));
    AutoReportEntry read;
    QCOMPARE(AutoReportEntry::fromText(read, q(text)), 1);
    QVERIFY(read == sampleEntry());
    // Begins with a filled entry, so that empty fields are seen to clear the old values rather
    // than leave them.
    AutoReportEntry empty = sampleEntry();
    QCOMPARE(AutoReportEntry::fromText(empty, q(AutoReportEntry::toText(AutoReportEntry()))), 1);
    QVERIFY(empty == AutoReportEntry());
}

void tst_AutoReportEntry::positionalTextRefusesShortTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("13 fields") << ";;;;1;1;1;1;1;1;1;1;1" << 0;
    QTest::newRow("14 fields, numbers that do not read") << "e;n;t;p;x;1;1;1;1;1;1;1;1;" << 1;
}

// A text that is too short must leave the entry as it was, so day stays 1 and the entry text E1.
// With fourteen fields it is accepted, and the unreadable day "x" becomes 0.
void tst_AutoReportEntry::positionalTextRefusesShortTexts()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    AutoReportEntry entry = sampleEntry();
    QCOMPARE(AutoReportEntry::fromText(entry, text), result);
    QCOMPARE(entry.day(), result == 1 ? 0 : 1);
    QCOMPARE(entry.entry(), std::string(result == 1 ? "e" : "E1"));
}

void tst_AutoReportEntry::writerRefusesASeparatorBeforeTheEmail()
{
    AutoReportEntry entry = sampleEntry();
    entry.setName("Flows; daily");
    QString error;
    QVERIFY(AutoReportEntry::toText(entry, &error).empty());
    // A refusal gives an empty text and an error that names the field, so the caller can tell the
    // user what to change.
    QVERIFY2(error.contains(QLatin1String("name")), qPrintable(error));

    // The keyed text has no name, but no value of it may hold ";".
    QVERIFY(AutoReportEntry::toKeyedText(entry, &error).empty());
    QVERIFY2(error.contains(QLatin1String("e-mail")), qPrintable(error));
    // The name still holds its separator; the keyed text passes because only the e-mail stood in
    // its way.
    entry.setEmail("a@b.nl");
    QVERIFY(!AutoReportEntry::toKeyedText(entry).empty());
}

void tst_AutoReportEntry::keyedText()
{
    QCOMPARE(q(AutoReportEntry::toKeyedText(AutoReportEntry())),
             QStringLiteral("DAY=0;DISK=0;EMAIL=;MONTH=0;PATH=;PRINTER=0;TYPE=;WEEK=0;YEAR=0;"));
    AutoReportEntry entry = sampleEntry();
    // Only the first equals sign divides key from value, so one inside the value has to survive.
    entry.setEmail("a=b@c.nl");
    AutoReportEntry read;
    QCOMPARE(AutoReportEntry::fromKeyedText(read, AutoReportEntry::toKeyedText(entry)), 1);
    QCOMPARE(read.email(), entry.email());
    QCOMPARE(read.printer(), -1);
    QCOMPARE(read.path(), entry.path());
    QVERIFY(read.name().empty()); // not part of the keyed text
}

void tst_AutoReportEntry::keyedTextSetsOnlyThePresentKeys()
{
    AutoReportEntry entry = sampleEntry();
    // Reads leniently: the space before 7 is skipped, the x after -2 is dropped, and the part
    // without an equals sign is passed over. Everything without a key keeps its value.
    QCOMPARE(AutoReportEntry::fromKeyedText(entry, "WEEK= 7;junk;DAY=-2x"), 1);
    AutoReportEntry expected = sampleEntry();
    expected.setWeek(7);
    expected.setDay(-2);
    QVERIFY(entry == expected);
}

// None of these rows is in the form that a plain number would be written in throughout, except for
// the filled and the long one. 007, 1.5 or an empty field would come back as another text if only
// the number were kept.
void tst_AutoReportEntry::serverTextsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("every field filled")
        << QStringLiteral("OPERATOR_1;Dag;USER;stored\\reports;1;1;1;1;1;1;3;1;2;a@b.nl;c@d.nl");
    QTest::newRow("empty fields") << QStringLiteral(";;;;;;;;;;;;;");
    QTest::newRow("leading zeros") << QStringLiteral("007;Dag;ALL;;01;0;00;0;1;0;003;0;0;");
    QTest::newRow("decimals and negative numbers")
        << QStringLiteral("8;Week;ALL;;1.5;-1;-0;2.0;-3;1e2;-7;0;0;");
    QTest::newRow("long values")
        << QStringLiteral("k;%1;ALL;%2;0;1;0;1;0;0;0;0;0;%3")
               .arg(QString(200, QLatin1Char('n')), QString(300, QLatin1Char('p')),
                    QString(1000, QLatin1Char('e')));
}

// The entry has to remember how each number was written. Writing from the integers alone would
// turn 01 into 1 and an empty field into 0.
void tst_AutoReportEntry::serverTextsComeBackUnchanged()
{
    QFETCH(QString, text);
    AutoReportEntry entry;
    QCOMPARE(AutoReportEntry::fromText(entry, text), 1);
    QString error;
    QCOMPARE(QString::fromStdString(AutoReportEntry::toText(entry, &error)), text);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_AutoReportEntry)
#include "tst_autoreportentry.moc"
