// Copyright (c) Vistrel developers
#include "quality/correctvaluewidget.h"

#include "fieldinventory.h"
#include "fieldtyping.h"
#include "keytyping.h"
#include "scriptedprompter.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <iterator>

// Each test builds its own dialog from a text, a mode and a comment, then reads the outcome
// through choice() or, after applyClicked(), through result() and the messages caught by the
// prompter. Modes run from 0 to 4, where 3 is a typed value and 4 a formula, the two whose text is
// handed back.
class tst_CorrectValueWidget : public QObject
{
    Q_OBJECT
private slots:
    void presetsFromTheMode_data();
    void presetsFromTheMode();
    void applyChecksFormulaAndNumber_data();
    void applyChecksFormulaAndNumber();
    void formulaGroupWinsOverTheRadioButtons();
    void refusesWhatEachFieldCannotCarry();
};

void tst_CorrectValueWidget::presetsFromTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("text");
    // Checked through Qt::WA_ForceDisabled, which marks a widget that was itself switched off.
    // isEnabled() would also be false when only an enclosing group is off.
    QTest::addColumn<bool>("valueEnabled");
    QTest::newRow("formula") << 4 << 4 << QStringLiteral("x*2") << true;
    // Modes 0, 1 and 2 are given "7.5" too, yet choice() must return an empty text for them.
    QTest::newRow("max") << 2 << 2 << QString() << true;
    QTest::newRow("min keeps the value enabled") << 1 << 1 << QString() << true;
    QTest::newRow("none") << 0 << 0 << QString() << true;
    QTest::newRow("manual") << 3 << 3 << QStringLiteral("7.5") << true;
}

void tst_CorrectValueWidget::presetsFromTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, chosen);
    QFETCH(QString, text);
    QFETCH(bool, valueEnabled);
    CorrectValueWidget dialog(mode == 4 ? QStringLiteral("x*2") : QStringLiteral("7.5"), mode,
                              QStringLiteral("note"));
    int result = -1;
    QString resultText;
    dialog.choice(result, resultText);
    QCOMPARE(result, chosen);
    QCOMPARE(resultText, text);
    QCOMPARE(dialog.comment(), QStringLiteral("note"));
    // The preset leaves the value field's own state alone (the formula group may hide it).
    QCOMPARE(!dialog.findChild<QLineEdit *>(QStringLiteral("leValue"))
                  ->testAttribute(Qt::WA_ForceDisabled),
             valueEnabled);
    // The formula group is checked for mode 4 alone.
    QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("gbFormula"))->isChecked(), mode == 4);
    // Manual, then Min: the value field goes off.
    dialog.findChild<QRadioButton *>(QStringLiteral("rbManual"))->click();
    // Coming from Manual makes this a real change, also in the row that starts at Min: a radio
    // button that is already checked does not toggle when clicked.
    dialog.findChild<QRadioButton *>(QStringLiteral("rbMin"))->click();
    QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("leValue"))->isEnabled());
}

void tst_CorrectValueWidget::applyChecksFormulaAndNumber_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("text");
    QTest::newRow("unclosed bracket")
        << 4 << QStringLiteral("(x*2") << QStringLiteral("Error in formula") << QString();
    // Two blanks count as an empty formula and are refused, whereas an empty value in mode 3 is
    // accepted.
    QTest::newRow("empty formula")
        << 4 << QStringLiteral("  ") << QStringLiteral("Error in formula") << QString();
    // The comma separates arguments here and must survive; only values have a decimal comma turned
    // into a point.
    QTest::newRow("a formula") << 4 << QStringLiteral("Math.max(x, 1)") << QString()
                               << QStringLiteral("Math.max(x, 1)");
    // One digit after the comma leaves a single reading, so "12,5" becomes "12.5". With three
    // digits, as in "1,500", the comma could also group thousands.
    QTest::newRow("comma decimal")
        << 3 << QStringLiteral("12,5") << QString() << QStringLiteral("12.5");
    // A decimal comma or a group separator: read neither way, refused naming both.
    QTest::newRow("comma, three decimals")
        << 3 << QStringLiteral("1,500")
        << QStringLiteral("Value: \"1,500\" reads two ways, as 1.500 or as 1500: type the "
                          "decimal sign as \".\"")
        << QString();
    QTest::newRow("blanks around")
        << 3 << QStringLiteral(" 7.25 ") << QString() << QStringLiteral("7.25");
    QTest::newRow("no number") << 3 << QStringLiteral("abc")
                               << QStringLiteral("Value: \"abc\" is not a number") << QString();
    // Leaving the value blank is allowed: no message, and choice() returns mode 3 with an empty
    // text.
    QTest::newRow("empty value") << 3 << QString() << QString() << QString();
    QTest::newRow("a separator") << 3 << QStringLiteral("1|2")
                                 << QStringLiteral("Value: \"1|2\" is not a number") << QString();
}

void tst_CorrectValueWidget::applyChecksFormulaAndNumber()
{
    QFETCH(int, mode);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, text);
    ScriptedPrompter prompter;
    // The answer is set before applyClicked(), because a refusal shows its message during that
    // call.
    prompter.answerDialog(QMessageBox::Ok);
    CorrectValueWidget dialog(value, mode, QString());
    dialog.applyClicked();
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A QDialog that was never closed has result 0, the same as Rejected, so this tells that a
    // refusal did not accept the dialog.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // choice() is checked only for accepted input; the text column means nothing in the refused
    // rows.
    if (message.isEmpty()) {
        int chosen = -1;
        QString chosenText;
        dialog.choice(chosen, chosenText);
        QCOMPARE(chosen, mode);
        QCOMPARE(chosenText, text);
    }
}

void tst_CorrectValueWidget::formulaGroupWinsOverTheRadioButtons()
{
    CorrectValueWidget dialog(QStringLiteral("3"), 1, QString());
    auto *formula = dialog.findChild<QGroupBox *>(QStringLiteral("gbFormula"));
    formula->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand. It must uncheck the
    // value group, and choice() must then give 4 although the dialog began in mode 1.
    dialog.formulaClicked();
    QVERIFY(!dialog.findChild<QGroupBox *>(QStringLiteral("gbValue"))->isChecked());
    int chosen = -1;
    QString text;
    dialog.choice(chosen, text);
    QCOMPARE(chosen, 4);
}

void tst_CorrectValueWidget::refusesWhatEachFieldCannotCarry()
{
    // The rules are matched to the table below by position, so a new or moved rule needs the same
    // change there. The size comparison catches a missing entry, but not a changed order.
    const QVector<fieldcheck::Rule> rules = CorrectValueWidget::fieldRules();
    // Each field with the mode that sends it.
    const std::pair<const char *, int> fields[] = {
        {"leValue", CorrectValueWidget::Manual},
        {"leFormula", CorrectValueWidget::Formula},
        {"leComment", CorrectValueWidget::Manual}};
    QCOMPARE(rules.size(), int(std::size(fields)));
    for (int index = 0; index < rules.size(); ++index) {
        for (const fieldinventory::Input &input : fieldinventory::badInputs(rules.at(index))) {
            // A new prompter and dialog for each input keep the message count at one per refusal.
            // The dialog starts with the valid text "1", so the field under test is the only bad
            // one.
            ScriptedPrompter prompter;
            CorrectValueWidget dialog(QStringLiteral("1"), fields[index].second, QString());
            auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(fields[index].first));
            fieldtyping::typeInto(edit, input.text);
            // Makes sure the field took the input whole. If it cut or filtered the text, the
            // refusal below would be about something else.
            QCOMPARE(edit->text(), input.text);
            dialog.applyClicked();
            // The loop has no data rows to name a failure, so the field and the kind of input are
            // put into the message.
            const QString what = QLatin1String(fields[index].first) + QLatin1String(", ") +
                                 QLatin1String(input.what);
            QVERIFY2(dialog.result() == QDialog::Rejected, qPrintable(what));
            QCOMPARE(prompter.messages().size(), 1);
            // The message must start with the field name from the rule and a colon, so the user
            // can tell which field was refused.
            QVERIFY2(prompter.messages().first().startsWith(rules.at(index).field + QLatin1String(": ")),
                     qPrintable(what + QLatin1String(": ") + prompter.messages().first()));
        }
    }
    // The opposite case: a comma value with one reading and an ordinary comment pass without a
    // message, so the rules do not refuse everything.
    ScriptedPrompter prompter;
    CorrectValueWidget dialog(QStringLiteral("2,5"), CorrectValueWidget::Manual,
                              QStringLiteral("checked by Jan"));
    dialog.applyClicked();
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_CorrectValueWidget)
#include "tst_correctvaluewidget.moc"
