// Copyright (c) Vistrel developers
#include "users/useraccountdialogs.h"
#include "users/userrules.h"

#include "fieldwalk.h"
#include "keytyping.h"
#include "scriptedprompter.h"
#include "ui/storedfield.h"
#include "testtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

/// A dialog of the typing table: how it is made, and what it hands back of what was typed.
struct AccountDialogCase
{
    // Hands over a new dialog that the caller owns; typedAtTheKeyboard() puts it into a unique_ptr
    // at once.
    std::function<QDialog *()> make;
    // Casts the dialog to its own type without a check, so it may be given just what the make of
    // the same case returned.
    std::function<QString(QDialog &)> typed;
};
// Lets the struct travel in a QVariant, which the column of the test table and QFETCH need. It has
// to stand outside a namespace and after the full definition.
Q_DECLARE_METATYPE(AccountDialogCase)

/// The character rules and the four small dialogs of the user administration. Each dialog is
/// driven by clicking OK; what it refused shows as a message box text at the prompter.
class tst_UserAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    void userNameRule_data();
    void userNameRule();
    void passwordRule_data();
    void passwordRule();
    void addUser_data();
    void addUser();
    void changeUsername_data();
    void changeUsername();
    void changeUserPassword_data();
    void changeUserPassword();
    void passwordFieldsHideAndMask();
    void accountTypeChoice();
    void typedAtTheKeyboard_data();
    void typedAtTheKeyboard();
    void nameFieldsTakeAsManyCharactersAsTheRule();
    void everyTypedFieldIsRefusedBeforeOk();
};

void tst_UserAccountDialogs::userNameRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("admitted");
    // The rule judges characters, so an empty text passes it. That a name must be filled in is
    // checked by the dialogs, with a message of their own.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("plain with blanks") << s("Jan de Vries") << true;
    // Together with the next row this covers the signs from # to _ in ASCII order. The semicolon
    // lies in that range too but is refused, as the row after those shows.
    QTest::newRow("range # to _") << s("$%'*+,-./:<=>?[\\]^_#") << true;
    QTest::newRow("& @ ( )") << s("a&b@(c)") << true;
    QTest::newRow("semicolon splits the record") << s("a;b") << false;
    QTest::newRow("line break splits the record") << s("a\nb") << false;
    QTest::newRow("tab") << s("a\tb") << false;
    QTest::newRow("bar splits the list") << s("a|b") << false;
    // This sign and the double quote lie just below # in ASCII; the back quote, brace and tilde
    // lie above _. They mark both ends of the admitted range, outside which the blank and the
    // small letters are still admitted.
    QTest::newRow("exclamation") << s("hi!") << false;
    QTest::newRow("double quote") << s("a\"b") << false;
    QTest::newRow("back quote") << s("a`b") << false;
    QTest::newRow("brace") << s("a{b") << false;
    QTest::newRow("tilde") << s("a~b") << false;
    QTest::newRow("letter outside ASCII") << s("Jürgen") << false;
}

void tst_UserAccountDialogs::userNameRule()
{
    QFETCH(QString, text);
    QFETCH(bool, admitted);
    QCOMPARE(UserNameRule::admits(text), admitted);
}

// Neither rule contains the other: a password may hold the exclamation mark that a name may not,
// while the blank and the comma are admitted in a name and refused here.
void tst_UserAccountDialogs::passwordRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("admitted");
    // As with names, the empty text is left to the dialogs, which answer it with "Enter a
    // password".
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("letters digits") << s("Abc123") << true;
    QTest::newRow("every sign") << s("_@#&()!$%*^.-") << true;
    QTest::newRow("blank") << s("ab c") << false;
    QTest::newRow("comma") << s("a,b") << false;
    QTest::newRow("letter outside ASCII") << s("geheïm") << false;
    QTest::newRow("semicolon") << s("a;b") << false;
    QTest::newRow("bar") << s("a|b") << false;
}

void tst_UserAccountDialogs::passwordRule()
{
    QFETCH(QString, text);
    QFETCH(bool, admitted);
    QCOMPARE(PasswordRule::admits(text), admitted);
}

void tst_UserAccountDialogs::addUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("empty name") << QString() << s("secret") << s("Enter a username");
    QTest::newRow("bar in name") << s("a|b") << s("secret") << s("Name: it may not hold \"|\"");
    QTest::newRow("! in name") << s("a!") << s("secret") << s("Name: it may not hold \"!\"");
    QTest::newRow("; in name") << s("a;b") << s("secret") << s("Name: it may not hold \";\"");
    QTest::newRow("blank in password")
        << s("anna") << s("se cret") << s("Password: it may not hold \" \"");
    QTest::newRow("empty password") << s("anna") << QString() << s("Enter a password");
    // The comparison with the name ignores capitals, so ANNA is refused for anna. The line break
    // at the end belongs to the message and is compared with it.
    QTest::newRow("password is name in capitals")
        << s("anna") << s("ANNA") << s("Password should not be equal to username\n");
    // The fields travel as typed: blanks around a name are blanks it may hold, around a
    // password they are not.
    QTest::newRow("blanks around a name") << s("  anna  ") << s("secret") << QString();
    QTest::newRow("blanks around a password")
        << s("anna") << s(" secret ") << s("Password: it may not hold \" \"");
}

// The message column decides the outcome: an empty one means that OK accepts the dialog in
// silence, a filled one that OK is refused with exactly that one message.
void tst_UserAccountDialogs::addUser()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    AddUser dialog;
    dialog.leUserName->setText(name);
    dialog.leUserPassword->setText(password);
    // The spy is connected before the click, since it counts just the signals sent after it was
    // made.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.pbOk->click();
    QCOMPARE(accepted.count(), message.isEmpty() ? 1 : 0);
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // value(0) gives an empty question if none was asked, so a missing message box fails the
    // comparison and does not read past the end of the list.
    if (!message.isEmpty())
        QCOMPARE(prompter.questions().value(0).title, s("Add User"));
    // The caller takes the fields as typed, blanks and all.
    QCOMPARE(dialog.leUserName->text(), name);
    QCOMPARE(dialog.leUserPassword->text(), password);
}

// There are three outcomes: Accepted for a new name, Rejected without a message for an unchanged
// one, and -1, which is no dialog result, for a dialog that refuses the text and stays open.
void tst_UserAccountDialogs::changeUsername_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("new name") << s("Piet") << int(QDialog::Accepted) << QString();
    // Capitals count here, unlike in the comparison of a password with the name, so anna can be
    // renamed to ANNA.
    QTest::newRow("other capitals") << s("ANNA") << int(QDialog::Accepted) << QString();
    // An unchanged name closes the dialog as a cancel would, so a caller that acts on Accepted has
    // nothing to do.
    QTest::newRow("unchanged") << s("anna") << int(QDialog::Rejected) << QString();
    // Blanks around the text do not make it a new name, and blanks alone, in the row below, count
    // as no name at all.
    QTest::newRow("unchanged with blanks") << s(" anna ") << int(QDialog::Rejected) << QString();
    QTest::newRow("empty") << s("  ") << -1 << s("Enter a new username");
    QTest::newRow("bar") << s("a|b") << -1 << s("Name: it may not hold \"|\"");
}

void tst_UserAccountDialogs::changeUsername()
{
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    ChangeUsername dialog;
    // The label holds the current name, and the dialog compares the typed one with it, so it is
    // filled before OK is clicked.
    dialog.laUserName->setText(s("anna"));
    dialog.leNewUserName->setText(typed);
    // finished() is watched and not accepted(), because it is sent for both ways of closing and
    // carries the result, which is checked below.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.pbOk->click();
    // A negative result means that the dialog must not have closed: no finished() signal, and one
    // message that says why.
    if (result < 0) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(prompter.messages(), QStringList{message});
        QCOMPARE(prompter.questions().value(0).title, s("Change User Name"));
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), result);
        QVERIFY(prompter.messages().isEmpty());
    }
}

void tst_UserAccountDialogs::changeUserPassword_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::newRow("good") << s("anna") << s("Secret1") << s("Secret1") << QString();
    QTest::newRow("empty is refused") << s("anna") << QString() << QString()
                                      << s("Enter a password");
    QTest::newRow("blank") << s("anna") << s("a b") << s("a b")
                           << s("New password: it may not hold \" \"");
    // Fixes the order of the checks: "a,b" differs from its confirmation "x" as well, yet the
    // message is about the comma.
    QTest::newRow("refused character wins over a differing confirmation")
        << s("anna") << s("a,b") << s("x") << s("New password: it may not hold \",\"");
    // The confirmation has to match capital for capital, while the name in the next row is
    // compared without regard to capitals.
    QTest::newRow("confirmation in other capitals")
        << s("anna") << s("secret") << s("SECRET")
        << s("New Password and confirmation are not equal");
    QTest::newRow("name in other capitals")
        << s("anna") << s("Anna") << s("Anna") << s("Password should not be equal to username\n");
    // With an empty label there is no name to compare with, so "anna" passes here although it is
    // refused under the name anna.
    QTest::newRow("no name shown: any password") << QString() << s("anna") << s("anna") << QString();
}

// Works like addUser(): the message column tells acceptance from refusal. The name goes into the
// label, which is where the dialog looks for it when it compares the password.
void tst_UserAccountDialogs::changeUserPassword()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    ChangeUserPassword dialog;
    dialog.laUserName->setText(userName);
    dialog.leNewPassword->setText(password);
    dialog.leConfirmation->setText(confirmation);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.pbOk->click();
    QCOMPARE(accepted.count(), message.isEmpty() ? 1 : 0);
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(prompter.questions().value(0).title, s("Change User Password"));
}

void tst_UserAccountDialogs::passwordFieldsHideAndMask()
{
    AddUser add;
    QCOMPARE(add.leUserPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(add.leUserPassword->maxLength(), 10);
    // Eleven keys are sent to a field that holds ten characters; the last one is dropped and the
    // first ten stay.
    QTest::keyClicks(add.leUserPassword, s("12345678901"));
    QCOMPARE(add.leUserPassword->text(), s("1234567890"));

    ChangeUserPassword change;
    // The current password is shown as a fixed mask that is there as soon as the dialog is built,
    // and it cannot be edited.
    QCOMPARE(change.leCurrentPassword->text(), PasswordRule::mask());
    QVERIFY(change.leCurrentPassword->isReadOnly());
    for (QLineEdit *edit : {change.leNewPassword, change.leConfirmation}) {
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->maxLength(), 10);
    }
}

void tst_UserAccountDialogs::typedAtTheKeyboard_data()
{
    QTest::addColumn<AccountDialogCase>("dialogCase");
    QTest::addColumn<QString>("keys"); // "\t" moves on to the next field
    QTest::addColumn<QString>("expected");
    QTest::newRow("new user") << AccountDialogCase{[] { return new AddUser; },
                                                   [](QDialog &d) {
                                                       auto &dialog = static_cast<AddUser &>(d);
                                                       return dialog.leUserName->text() + s("/") +
                                                              dialog.leUserPassword->text();
                                                   }}
                              << s("piet\tGeheim1") << s("piet/Geheim1");
    // The field is filled with the stored name first. Typing has to replace it: "janpiet" would
    // mean that the old text was still there and unselected.
    QTest::newRow("new name over the stored one")
        << AccountDialogCase{
               [] {
                   auto *dialog = new ChangeUsername;
                   dialog->laUserName->setText(s("jan"));
                   storedfield::fill(dialog->leNewUserName, s("jan"));
                   return dialog;
               },
               [](QDialog &d) { return static_cast<ChangeUsername &>(d).leNewUserName->text(); }}
        << s("piet") << s("piet");
    // The keys hold no Tab for the current password, so the typing has to start in the new
    // password. The label gets a name so that the comparison with it takes part; Geheim1 differs
    // from jan.
    QTest::newRow("new password, past the current one")
        << AccountDialogCase{[] {
                                 auto *dialog = new ChangeUserPassword;
                                 dialog->laUserName->setText(s("jan"));
                                 return dialog;
                             },
                             [](QDialog &d) {
                                 auto &dialog = static_cast<ChangeUserPassword &>(d);
                                 return dialog.leNewPassword->text() + s("/") +
                                        dialog.leConfirmation->text();
                             }}
        << s("Geheim1\tGeheim1") << s("Geheim1/Geheim1");
}

void tst_UserAccountDialogs::typedAtTheKeyboard()
{
    QFETCH(AccountDialogCase, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    // Owned here, so the dialog is also deleted when a check below ends the test early.
    const std::unique_ptr<QDialog> dialog(dialogCase.make());
    QVERIFY(keytyping::typeAndReturn(*dialog, keys));
    // Checked before the result: if OK was refused, the failure then shows the text of the message
    // and not just a wrong number.
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialogCase.typed(*dialog), expected);
}

// accountTypeName works in both directions: it goes in as the name of the current type, whose row
// comes up checked, and after OK it holds the name of the checked row. Here Operator goes in and
// Administrator comes out.
void tst_UserAccountDialogs::accountTypeChoice()
{
    ChangeUserAccountType dialog;
    dialog.accountTypeName = s("Operator");
    dialog.addAccountType(1, s("Administrator"), s("Everything"));
    dialog.addAccountType(2, s("Operator"), s("Daily work"));
    const auto buttons = dialog.findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 2);
    QVERIFY(!buttons.at(0)->isChecked());
    QVERIFY(buttons.at(1)->isChecked());
    buttons.at(0)->setChecked(true);
    dialog.pbOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.accountTypeName, s("Administrator"));

    // A type that is not among the rows checks nothing, and OK leaves the name as it was.
    ChangeUserAccountType unknown;
    unknown.addAccountType(1, s("Administrator"), s("Everything"));
    QVERIFY(!unknown.findChildren<QRadioButton *>().at(0)->isChecked());
    unknown.pbOk->click();
    QCOMPARE(unknown.accountTypeName, QString());
}

void tst_UserAccountDialogs::nameFieldsTakeAsManyCharactersAsTheRule()
{
    // Five characters more than the rule allows, derived from its constant, so the test follows if
    // the limit changes. Both fields must drop the surplus five.
    const QString typed(UserNameRule::maximumLength + 5, QLatin1Char('a'));
    AddUser add;
    ChangeUsername change;
    for (QLineEdit *field : {add.leUserName, change.leNewUserName}) {
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed.left(UserNameRule::maximumLength));
    }
}

/// Every bad input of each dialog's fields, typed into its line edit, is refused on OK with a
/// message naming the field, and the dialog stays open; the fields typed back, OK goes through.
void tst_UserAccountDialogs::everyTypedFieldIsRefusedBeforeOk()
{
    ScriptedPrompter prompter;
    AddUser add;
    // The fields start with values that OK accepts, so during the walk the bad input is the one
    // reason for a refusal. The new name differs from the current one, because an unchanged name
    // would end in Rejected and not in Accepted.
    add.leUserName->setText(s("anna"));
    add.leUserPassword->setText(s("secret1"));
    ChangeUsername rename;
    rename.laUserName->setText(s("anna"));
    rename.leNewUserName->setText(s("piet"));
    ChangeUserPassword password;
    password.laUserName->setText(s("anna"));
    password.leNewPassword->setText(s("secret1"));
    password.leConfirmation->setText(s("secret1"));
    // The three lists run in parallel: index i stands for the same dialog in each, so a dialog
    // added to one belongs at the same place in the others.
    const QList<QDialog *> dialogs{&add, &rename, &password};
    const QList<QVector<fieldtable::Field>> tables{add.typedFields(), rename.typedFields(),
                                                   password.typedFields()};
    const QList<QPushButton *> oks{add.pbOk, rename.pbOk, password.pbOk};
    // The sizes are fixed so that a field dropped from a table is noticed and not silently left
    // out of the walk. The password dialog has one entry although two fields are filled: its table
    // does not list both.
    QCOMPARE(tables.at(0).size(), 2);
    QCOMPARE(tables.at(1).size(), 1);
    QCOMPARE(tables.at(2).size(), 1);
    for (int i = 0; i < dialogs.size(); ++i) {
        QDialog *dialog = dialogs.at(i);
        int walked = 0;
        // The walk gets the table and what it needs to judge an input: a way to click OK, the
        // message that followed, whether the dialog is still unaccepted, and a counter that it
        // fills in.
        const QString fault = fieldwalk::walk(
            tables.at(i),
            [&] {
                // One prompter serves the three dialogs and keeps its messages, so it is emptied
                // before the click; value(0) is then the message of this click, or an empty text
                // if there was none.
                prompter.clear();
                oks.at(i)->click();
            },
            [&] { return prompter.messages().value(0); }, [&] { return dialog->result() == 0; },
            &walked);
        QVERIFY2(fault.isEmpty(), qPrintable(dialog->objectName() + QLatin1String(": ") + fault));
        // A walk that tried nothing would report no fault either, so the count has to show that
        // inputs were tried.
        QVERIFY(walked > 0);
        // The walk has put the accepted values back, so the same button that refused the bad
        // inputs now has to accept without a message.
        prompter.clear();
        oks.at(i)->click();
        QVERIFY2(prompter.messages().isEmpty(), qPrintable(prompter.messages().value(0)));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    // Shows that the walk left the typed values behind unchanged, not merely values that OK
    // accepts.
    QCOMPARE(add.leUserName->text(), s("anna"));
    QCOMPARE(add.leUserPassword->text(), s("secret1"));
}

QTEST_MAIN(tst_UserAccountDialogs)
#include "tst_useraccountdialogs.moc"
