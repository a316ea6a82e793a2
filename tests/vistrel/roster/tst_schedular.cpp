// Copyright (c) Vistrel developers
#include "roster/schedular.h"

#include "fieldwalk.h"
#include "formchildren.h"
#include "scriptedprompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class tst_Schedular : public QObject
{
    Q_OBJECT
private slots:
    void recurrenceNeedsItsNumbers();
};

void tst_Schedular::recurrenceNeedsItsNumbers()
{
    ScriptedPrompter prompter;
    Schedular dialog;
    dialog.start(QStringLiteral("Noord"), QStringLiteral("Jan"), QDate(2026, 3, 10));
    QVERIFY(dialog.typedFields().isEmpty());
    click(dialog, "recurrence");
    const QVector<fieldtable::Field> fields = dialog.typedFields();
    QCOMPARE(fields.size(), 2);
    // The proposed 0 is no offset nor count: it was saved with a warning after the dialog.
    click(dialog, "pushButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY2(prompter.messages().value(0).startsWith(fields.first().rule.field),
             qPrintable(prompter.messages().value(0)));
    child<QLineEdit>(dialog, "interval")->setText(QStringLiteral("7"));
    child<QLineEdit>(dialog, "times")->setText(QStringLiteral("3"));
    int walked = 0;
    const QString fault = fieldwalk::walk(
        fields,
        [&] {
            prompter.clear();
            click(dialog, "pushButton");
        },
        [&] { return prompter.messages().value(0); },
        [&] { return dialog.result() == QDialog::Rejected; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(walked > 0);
    prompter.clear();
    click(dialog, "pushButton");
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.intervalText(), QStringLiteral("7"));
}

QTEST_MAIN(tst_Schedular)
#include "tst_schedular.moc"
