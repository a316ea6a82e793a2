// Copyright (c) Vistrel developers
#include "records/autoreportentry.h"
#include "records/autoreportrecord.h"
#include "testtext.h"

#include <QTest>

// Checks the eleven-field text of a report record in both directions. Reading fills key, name,
// type, path, six numbers and the e-mail, which comes last and takes the rest of the line,
// separators included. Writing refuses a separator in the four texts before it, since that would
// shift the fields after it. Conversion to the fourteen-field entry goes by the fields the two
// have in common. Each test builds its own record, so they can run in any order.
class tst_AutoReportRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsTheElevenFieldsWithAnEmailHoldingSeparators();
    void keepsTheRecordForTenFieldsOrFewer();
    void writesWhatItReads();
    void refusesSeparatorsOutsideTheEmail_data();
    void refusesSeparatorsOutsideTheEmail();
    void convertsToAndFromTheFourteenFieldEntry();
    void serverTextsComeBackUnchanged_data();
    void serverTextsComeBackUnchanged();
};

void tst_AutoReportRecord::readsTheElevenFieldsWithAnEmailHoldingSeparators()
{
    AutoReportRecord record;
    // Split at each separator this gives twelve parts; the first ten are fields and the remaining
    // "ops;duty" is the e-mail.
    QVERIFY(record.fromText(s("K;012_Flow;ALL;;1;0;0;0;0;1;ops;duty")));
    QCOMPARE(record.key, s("K"));
    QCOMPARE(record.name, s("012_Flow"));
    QCOMPARE(record.type, s("ALL"));
    QCOMPARE(record.path, QString());
    QCOMPARE(record.day, 1);
    QCOMPARE(record.printer, 1);
    QCOMPARE(record.week + record.month + record.year + record.disk, 0);
    QCOMPARE(record.email, s("ops;duty"));
    QCOMPARE(record.toText(), s("K;012_Flow;ALL;;1;0;0;0;0;1;ops;duty"));

    // The same record is read again: the unreadable day becomes 0 and the old e-mail must be gone,
    // not left from the first text.
    QVERIFY(record.fromText(s("K;N;USER;p;x;-2;3;0;0;0;")));
    QCOMPARE(record.day, 0);
    QCOMPARE(record.week, -2);
    QCOMPARE(record.month, 3);
    QCOMPARE(record.email, QString());
}

void tst_AutoReportRecord::keepsTheRecordForTenFieldsOrFewer()
{
    AutoReportRecord record;
    record.key = s("kept");
    // Has nine separators, so no e-mail field at all. An empty e-mail still needs the tenth
    // separator, as in the text read last in the test above.
    QVERIFY(!record.fromText(s("K;N;ALL;;1;0;0;0;0;1")));
    QCOMPARE(record.key, s("kept"));
    QVERIFY(!record.fromText(QString()));
    QCOMPARE(record.key, s("kept"));
}

void tst_AutoReportRecord::writesWhatItReads()
{
    AutoReportRecord record;
    record.key = s("OPERATOR_1");
    // Braces and accented letters are allowed in a name; only the semicolon divides the fields
    // here.
    record.name = s("Noord{}Zuid_Wéék");
    record.type = s("USER");
    record.path = s("stored\\reports");
    record.week = 1;
    record.disk = 1;
    record.email = s("a@b.nl;c@d.nl");
    AutoReportRecord back;
    QVERIFY(back.fromText(record.toText()));
    QCOMPARE(back, record);
    back.clear();
    QCOMPARE(back, AutoReportRecord());
}

void tst_AutoReportRecord::refusesSeparatorsOutsideTheEmail_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("key") << 0;
    QTest::newRow("name") << 1;
    QTest::newRow("type") << 2;
    QTest::newRow("path") << 3;
}

void tst_AutoReportRecord::refusesSeparatorsOutsideTheEmail()
{
    QFETCH(int, field);
    AutoReportRecord record;
    // The position in this array is the number in the data rows, so keep both in the same order.
    QString *const texts[] = {&record.key, &record.name, &record.type, &record.path};
    *texts[field] = s("a;b");
    QString message;
    // Refusal is a null string, with the reason in the message.
    QVERIFY(record.toText(&message).isNull());
    QVERIFY(!message.isEmpty());
}

void tst_AutoReportRecord::convertsToAndFromTheFourteenFieldEntry()
{
    AutoReportEntry entry;
    // 7, 8 and 9 are the three numbers that only the entry has. The record has no place for them,
    // so they are lost on the way back.
    QCOMPARE(AutoReportEntry::fromText(entry, s("K;012_Flow;ALL;;0;1;0;0;1;0;7;8;9;ops;duty")), 1);
    const AutoReportRecord record = AutoReportRecord::fromEntry(entry);
    QCOMPARE(record.week, 1);
    QCOMPARE(record.disk, 1);
    QCOMPARE(record.email, s("ops;duty"));
    // The further numbers go back as 0.
    QCOMPARE(QString::fromStdString(AutoReportEntry::toText(record.toEntry())),
             s("K;012_Flow;ALL;;0;1;0;0;1;0;0;0;0;ops;duty"));
}

// Numbers such as 01, 1.5 or an empty field must come back as written, not as the integer they
// read as. No row has 4 as its day, which the test relies on.
void tst_AutoReportRecord::serverTextsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("every field filled")
        << s("piet_7;USER_Gemalen dag;USERREPORT;D:\\rapporten\\dag;1;1;1;1;1;1;"
             "piet@polder.nl;klaas@polder.nl");
    QTest::newRow("empty fields") << s(";;;;;;;;;;");
    QTest::newRow("unknown kind and codes") << s("42;ALL_Peil;STATIONREPORT;;7;0;0;0;3;9;");
    QTest::newRow("long values") << s("k;ALL_%1;ALL;%2;0;1;0;1;0;0;%3")
                                        .arg(QString(200, QLatin1Char('n')),
                                             QString(300, QLatin1Char('p')),
                                             QString(1000, QLatin1Char('e')));
    QTest::newRow("leading zeros") << s("007;ALL_Dag;ALL;;01;00;0001;0;02;0;");
    QTest::newRow("decimals and negative numbers") << s("8;ALL_Week;ALL;;1.5;-1;-0;2.0;-3;1e2;");
    QTest::newRow("text outside Latin-1")
        << s("9;USER_Stu\u0142o\u2265;USER;C:\\\u0142\u00f3d\u017a;1;0;0;0;0;0;"
             "\u0142ukasz@polder.nl");
}

void tst_AutoReportRecord::serverTextsComeBackUnchanged()
{
    QFETCH(QString, text);
    AutoReportRecord record;
    QVERIFY(record.fromText(text));
    QString error;
    QCOMPARE(record.toText(&error), text);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A number changed since goes as its value.
    record.day = 4;
    // The remembered text of a number counts only while its value is unchanged: 01 goes back as
    // 01, but once the day is 4 the fifth field, index 4, must say 4.
    QCOMPARE(record.toText().section(QLatin1Char(';'), 4, 4), s("4"));
}

QTEST_GUILESS_MAIN(tst_AutoReportRecord)
#include "tst_autoreportrecord.moc"
