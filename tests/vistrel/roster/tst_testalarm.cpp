// Copyright (c) Vistrel developers
#include "roster/testalarm.h"

#include "fieldwalk.h"
#include "formchildren.h"
#include "scriptedprompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// Presses the send button of the test alarm dialog with unfit and fit input and checks whether it
// closes. A walk over the typed fields comes first, then a blank free text, then a valid one. The
// prompter stands in for message boxes, so it is cleared before each click to leave just the
// messages of that click.
class tst_TestAlarm : public QObject
{
    Q_OBJECT
private slots:
    void refusesWhatCannotBeSent();
};

void tst_TestAlarm::refusesWhatCannotBeSent()
{
    ScriptedPrompter prompter;
    TestAlarm dialog;
    child<QLineEdit>(dialog, "freetext")->setText(QStringLiteral("Pump 3 test"));
    int walked = 0;
    const QString fault = fieldwalk::walk(
        dialog.typedFields(),
        [&] {
            prompter.clear();
            click(dialog, "zendalarm");
        },
        [&] { return prompter.messages().value(0); },
        [&] { return dialog.result() == QDialog::Rejected; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Without this, a dialog that listed no typed fields would pass the walk.
    QVERIFY(walked > 0);
    child<QSpinBox>(dialog, "alarmcode")->setValue(1);
    // Blanks alone were dropped without a word once the dialog had closed.
    child<QLineEdit>(dialog, "freetext")->setText(QStringLiteral("   "));
    prompter.clear();
    click(dialog, "zendalarm");
    QCOMPARE(prompter.messages(), QStringList{QStringLiteral("Free testtext: it may not be empty")});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The escapes are UTF-8 for accented letters, which the dialog must accept.
    child<QLineEdit>(dialog, "freetext")->setText(QString::fromUtf8("Pomp 3 d\xc3\xa9j\xc3\xa0"));
    prompter.clear();
    click(dialog, "zendalarm");
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_TestAlarm)
#include "tst_testalarm.moc"
