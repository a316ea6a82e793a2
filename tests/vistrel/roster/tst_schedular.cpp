// Copyright (c) Vistrel developers
#include "roster/schedular.h"

#include "fieldwalk.h"
#include "formchildren.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

// Works the dialog as a user would: widgets are found by object name and changed, pushButton
// submits, and the test then compares the dialog's result with the messages the prompter
// collected.
class tst_Schedular : public QObject
{
    Q_OBJECT
private slots:
    void recurrenceNeedsItsNumbers();
    void anEndOfMidnightReads24();
    void refusesAPlanEndingBeforeItStarts_data();
    void refusesAPlanEndingBeforeItStarts();
};

void tst_Schedular::recurrenceNeedsItsNumbers()
{
    ScriptedPrompter prompter;
    Schedular dialog;
    dialog.start(QStringLiteral("Noord"), QStringLiteral("Jan"), QDate(2026, 3, 10));
    // Without recurrence there is nothing typed to check; clicking it brings in the two number
    // fields.
    QVERIFY(dialog.typedFields().isEmpty());
    click(dialog, "recurrence");
    const QVector<fieldtable::Field> fields = dialog.typedFields();
    QCOMPARE(fields.size(), 2);
    // The proposed 0 is no offset nor count: it was saved with a warning after the dialog.
    click(dialog, "pushButton");
    // A new QDialog already has the result Rejected, so this only shows that it was not accepted.
    // The message checked next proves that the press was refused, and for the first field.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY2(prompter.messages().value(0).startsWith(fields.first().rule.field),
             qPrintable(prompter.messages().value(0)));
    // Both fields need a valid number before the walk, or a refusal could come from the field not
    // being tried.
    child<QLineEdit>(dialog, "interval")->setText(QStringLiteral("7"));
    child<QLineEdit>(dialog, "times")->setText(QStringLiteral("3"));
    int walked = 0;
    // The walk gets the fields and three callbacks: submit with an empty message list, read the
    // first message, and tell whether the dialog is still not accepted.
    const QString fault = fieldwalk::walk(
        fields,
        [&] {
            prompter.clear();
            click(dialog, "pushButton");
        },
        [&] { return prompter.messages().value(0); },
        [&] { return dialog.result() == QDialog::Rejected; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Guards against a walk that tried nothing and therefore found no fault.
    QVERIFY(walked > 0);
    prompter.clear();
    click(dialog, "pushButton");
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The interval is 7 again after the walk, so this last submit ran with the values set before
    // it.
    QCOMPARE(dialog.intervalText(), QStringLiteral("7"));
}

void tst_Schedular::anEndOfMidnightReads24()
{
    Schedular dialog;
    dialog.start(QStringLiteral("Noord"), QStringLiteral("Jan"), QDate(2026, 3, 10));
    auto *end = child<QTimeEdit>(dialog, "endtime");
    // The hour field holds 00:00 but shows 24, since an end at midnight closes the day. With the
    // half hour chosen the same hour reads 00.
    QCOMPARE(end->text(), QStringLiteral("24"));
    child<QComboBox>(dialog, "minutes_2")->setCurrentIndex(1); // 00:30 is not midnight
    QCOMPARE(end->text(), QStringLiteral("00"));
    child<QComboBox>(dialog, "minutes_2")->setCurrentIndex(0);
    end->setTime(QTime(7, 0));
    QCOMPARE(end->text(), QStringLiteral("07"));
    QCOMPARE(dialog.pattern().endHour, 7);
}

void tst_Schedular::refusesAPlanEndingBeforeItStarts_data()
{
    // The object name of the button that selects the mode; the test clicks it by this name.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("days"); ///< the last day after the first
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");     ///< the end hour and half
    QTest::addColumn<QString>("named"); ///< the refused field, or empty when it passes
    const QString endTime = QStringLiteral("Appointment time / End");
    const QString lastTime = QStringLiteral("Appointment time / End time last day period");
    QTest::newRow("daily 19:00 to 11:30")
        << QStringLiteral("Daily") << 0 << QTime(19, 0) << QTime(11, 30) << endTime;
    // Two days further on, but a daily plan has to end after its start on each day, so 08:00 after
    // 08:30 is still refused.
    QTest::newRow("daily 08:30 to 08:00")
        << QStringLiteral("Always") << 2 << QTime(8, 30) << QTime(8, 0) << endTime;
    // An end of 00:00 counts as 24:00 and so lies after 19:00. By the same rule 00:00 to 00:00 in
    // the next row is a whole day.
    QTest::newRow("daily to 24:00")
        << QStringLiteral("Daily") << 2 << QTime(19, 0) << QTime(0, 0) << QString();
    QTest::newRow("daily all day")
        << QStringLiteral("Daily") << 0 << QTime(0, 0) << QTime(0, 0) << QString();
    // With the first and last day equal, the end hour must come after the start. One day later, as
    // in the next row, 19:00 to 07:00 passes.
    QTest::newRow("one-day period 19:00 to 11:30")
        << QStringLiteral("periode") << 0 << QTime(19, 0) << QTime(11, 30) << lastTime;
    QTest::newRow("period over midnight")
        << QStringLiteral("periode") << 1 << QTime(19, 0) << QTime(7, 0) << QString();
    QTest::newRow("cleared one day to 24:00")
        << QStringLiteral("clear") << 0 << QTime(19, 0) << QTime(0, 0) << QString();
    QTest::newRow("last day before the first")
        << QStringLiteral("periode") << -1 << QTime(8, 0) << QTime(17, 0)
        << QStringLiteral("Range of recurrence / Last day of period");
}

void tst_Schedular::refusesAPlanEndingBeforeItStarts()
{
    QFETCH(QString, mode);
    QFETCH(int, days);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QString, named);
    ScriptedPrompter prompter;
    Schedular dialog;
    const QDate first(2026, 3, 10);
    dialog.start(QStringLiteral("Noord"), QStringLiteral("Jan"), first);
    click(dialog, qPrintable(mode));
    child<QDateEdit>(dialog, "endby")->setDate(first.addDays(days));
    // A time is spread over two widgets: the hour in the time edit, and the half hour as index 1
    // of the combo box. 08:30 becomes 08:00 with index 1.
    child<QTimeEdit>(dialog, "starttime")->setTime(QTime(start.hour(), 0));
    child<QComboBox>(dialog, "minutes")->setCurrentIndex(start.minute() == 30 ? 1 : 0);
    child<QTimeEdit>(dialog, "endtime")->setTime(QTime(end.hour(), 0));
    child<QComboBox>(dialog, "minutes_2")->setCurrentIndex(end.minute() == 30 ? 1 : 0);
    click(dialog, "pushButton");
    if (named.isEmpty()) {
        QCOMPARE(prompter.messages(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The colon matters: "Appointment time / End" is also the beginning of the longer label for
    // the last day, and would match the wrong field without it.
    QVERIFY2(prompter.messages().value(0).startsWith(named + QLatin1Char(':')),
             qPrintable(prompter.messages().value(0)));
}

// The dialog is made of widgets, so this test needs the full application object, unlike a test run
// with QTEST_GUILESS_MAIN.
QTEST_MAIN(tst_Schedular)
#include "tst_schedular.moc"
