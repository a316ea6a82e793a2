// Copyright (c) Vistrel developers
#include "roster/notifytimes.h"

#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

// Feeds a record of notify times to the dialog and reads back what it returns, going through the
// dialog's real editors and buttons. A table of minute counts covers midnight, the last minute and
// values outside a day, which must survive unedited. Two further tests edit one time and press OK,
// and open the dialog read-only, where Cancel is the way out.
class tst_NotifyTimes : public QObject
{
    Q_OBJECT

private slots:
    void showsAndReturnsTimes_data();
    void showsAndReturnsTimes();
    void returnsEditedTimes();
    void readOnlyCanOnlyBeCancelled();
};

void tst_NotifyTimes::showsAndReturnsTimes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QTime>("shown");
    QTest::addColumn<int>("returned");
    QTest::newRow("midnight") << 0 << QTime(0, 0) << 0;
    QTest::newRow("last minute") << 1439 << QTime(23, 59) << 1439;
    // A value the editor cannot show goes back as it came while it is left alone.
    QTest::newRow("a whole day") << 1440 << QTime(0, 0) << 1440;
    QTest::newRow("negative") << -5 << QTime(0, 0) << -5;
    QTest::newRow("an hour back") << -60 << QTime(0, 0) << -60;
    // Values are minutes since midnight: 510 is 8 * 60 + 30.
    QTest::newRow("half past eight") << 510 << QTime(8, 30) << 510;
}

void tst_NotifyTimes::showsAndReturnsTimes()
{
    QFETCH(int, minutes);
    QFETCH(QTime, shown);
    QFETCH(int, returned);
    NotifyTimesRecord record;
    record.setGroupId(42);
    // Starts at 1 because the group id is set and checked apart from the times.
    for (int field = 1; field < NotifyTimesRecord::fieldCount; ++field)
        record.setValue(field, minutes);
    NotifyTimes dialog(record, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Notify times"));
    const QList<QTimeEdit *> editors = dialog.findChildren<QTimeEdit *>();
    QCOMPARE(editors.size(), NotifyTimesRecord::timeCount);
    for (const QTimeEdit *editor : editors)
        QCOMPARE(editor->time(), shown);
    const NotifyTimesRecord result = dialog.notifyTimes();
    QCOMPARE(result.groupId(), 42);
    for (int field = 1; field < NotifyTimesRecord::fieldCount; ++field)
        QCOMPARE(result.value(field), returned);
}

void tst_NotifyTimes::returnsEditedTimes()
{
    NotifyTimesRecord record;
    // Day 1 is Monday and day 7 Sunday: 420 / 60 gives 07:00 and 1380 / 60 gives 23:00.
    record.setStart(1, 420);
    record.setEnd(7, 1380);
    NotifyTimes dialog(record, true);
    QCOMPARE(dialog.findChild<QTimeEdit *>(QStringLiteral("teMonStart"))->time(), QTime(7, 0));
    QCOMPARE(dialog.findChild<QTimeEdit *>(QStringLiteral("teSunEnd"))->time(), QTime(23, 0));
    dialog.findChild<QTimeEdit *>(QStringLiteral("teWedEnd"))->setTime(QTime(17, 45, 30));
    NotifyTimesRecord expected = record;
    // 17 * 60 + 45 is 1065; the 30 seconds are dropped. Comparing whole records also shows that
    // the unedited days kept their values.
    expected.setEnd(3, 1065);
    QCOMPARE(dialog.notifyTimes(), expected);

    dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_NotifyTimes::readOnlyCanOnlyBeCancelled()
{
    NotifyTimes dialog(NotifyTimesRecord(), false);
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->isEnabled());
    // A new QDialog already has result 0, which equals Rejected, so -1 makes sure the click itself
    // sets it.
    dialog.setResult(-1);
    dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_NotifyTimes)
#include "tst_notifytimes.moc"
