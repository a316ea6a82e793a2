// Copyright (c) Vistrel developers
#include "records/autoreportentry.h"
#include "records/autoreportrecord.h"
#include "testtext.h"

#include <QTest>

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
};

void tst_AutoReportRecord::readsTheElevenFieldsWithAnEmailHoldingSeparators()
{
    AutoReportRecord record;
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
    QVERIFY(!record.fromText(s("K;N;ALL;;1;0;0;0;0;1")));
    QCOMPARE(record.key, s("kept"));
    QVERIFY(!record.fromText(QString()));
    QCOMPARE(record.key, s("kept"));
}

void tst_AutoReportRecord::writesWhatItReads()
{
    AutoReportRecord record;
    record.key = s("OPERATOR_1");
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
    QString *const texts[] = {&record.key, &record.name, &record.type, &record.path};
    *texts[field] = s("a;b");
    QString message;
    QVERIFY(record.toText(&message).isNull());
    QVERIFY(!message.isEmpty());
}

void tst_AutoReportRecord::convertsToAndFromTheFourteenFieldEntry()
{
    AutoReportEntry entry;
    QCOMPARE(AutoReportEntry::fromText(entry, s("K;012_Flow;ALL;;0;1;0;0;1;0;7;8;9;ops;duty")), 1);
    const AutoReportRecord record = AutoReportRecord::fromEntry(entry);
    QCOMPARE(record.week, 1);
    QCOMPARE(record.disk, 1);
    QCOMPARE(record.email, s("ops;duty"));
    // The further numbers go back as 0.
    QCOMPARE(QString::fromStdString(AutoReportEntry::toText(record.toEntry())),
             s("K;012_Flow;ALL;;0;1;0;0;1;0;0;0;0;ops;duty"));
}

QTEST_GUILESS_MAIN(tst_AutoReportRecord)
#include "tst_autoreportrecord.moc"
