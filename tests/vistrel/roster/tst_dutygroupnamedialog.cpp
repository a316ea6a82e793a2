// Copyright (c) Vistrel developers
// The dialogs that ask a duty group's name, new or changed: what each refuses, under which
// title and text, and that a refused name keeps the dialog open.
#include "roster/adddutygroup.h"
#include "roster/changedutygroup.h"

#include "keytyping.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "widgetfit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

/// One of the two dialogs, with the names of its field and OK button.
struct NameDialog
{
    // Held by the base class, so one test body serves both dialogs; field and ok are the object
    // names to look up in it.
    std::unique_ptr<DutyGroupNameDialog> dialog;
    QString field;
    QString ok;
};

// Gives the rename dialog for true and the one for a new group for false. The object names must
// match the dialog made, as findChild() returns null for a name it does not find and the tests use
// the result at once.
NameDialog makeDialog(bool change)
{
    if (change)
        return {std::make_unique<changedutygroup>(), s("nwgroup"), s("okbutton")};
    return {std::make_unique<adddutygroup>(), s("legroup"), s("okDG")};
}

} // namespace

// Each test runs once for either dialog, chosen by the "change" column. Buttons are clicked and
// keys pressed as a user would, and the outcome is read from result(), name() and the messages the
// prompter collected.
class tst_DutyGroupNameDialog : public QObject
{
    Q_OBJECT
private slots:
    void checksTheTypedName_data();
    void checksTheTypedName();
    void cancelRejects_data();
    void cancelRejects();
    void typedNameReplacesTheShownOne_data();
    void typedNameReplacesTheShownOne();
};

// One row for each typed name. Accepted rows carry a title too, but the test returns before it
// would compare it.
void tst_DutyGroupNameDialog::checksTheTypedName_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString add = s("Add Group");
    const QString rename = s("Change Groupname");
    QTest::newRow("add, a new name") << false << s("Oost") << add << QString();
    QTest::newRow("add, a bar") << false << s("Oo|st") << add
                                << s("Invalid character in groupname");
    QTest::newRow("add, a semicolon")
        << false << s("Oost;") << add << s("Invalid character in groupname");
    QTest::newRow("add, empty") << false << QString() << add << s("A group needs a name");
    QTest::newRow("add, in use") << false << s("Noord") << add << s("Another group has this name");
    QTest::newRow("change, a new name") << true << s("Oost") << rename << QString();
    // The same refusal as in the other dialog, but spelled "Groupname" here and "groupname" there,
    // so the two expected texts cannot be shared.
    QTest::newRow("change, a semicolon")
        << true << s("Oost;") << rename << s("Invalid character in Groupname");
    QTest::newRow("change, empty") << true << QString() << rename << s("A group needs a name");
    QTest::newRow("change, in use")
        << true << s("Noord") << rename << s("Another group has this name");
    // The roster's records carry Latin-1 on one line.
    QTest::newRow("add, outside Latin-1")
        << false << QString::fromUtf8("Gemaal \xc5\x81\xc3\xb3\x64\xc5\xba") << add
        << QString::fromUtf8("Name: the character \"\xc5\x81\" cannot be sent (only Latin-1 "
                             "characters can)");
    // 300 characters, over the limit of 255.
    QTest::newRow("change, 300 characters")
        << true << QString(300, QLatin1Char('x')) << rename
        << s("Name: it may hold at most 255 characters");
    // setText() puts the line break into the field, and name() must give it back unchanged for the
    // check to see it.
    QTest::newRow("add, a line break")
        << false << s("Oo\nst") << add << s("Name: it may not hold a line break");
}

void tst_DutyGroupNameDialog::checksTheTypedName()
{
    QFETCH(bool, change);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // Stands ready before the click, since a refusal is shown during click() and is read back from
    // here afterwards.
    ScriptedPrompter prompter;
    NameDialog named = makeDialog(change);
    DutyGroupNameDialog &dialog = *named.dialog;
    // "Noord" is in this list, which is what makes the "in use" rows fail; "Oost" is not.
    dialog.setUsedNames({s("Noord"), s("Zuid")});
    dialog.findChild<QLineEdit *>(named.field)->setText(typed);
    dialog.findChild<QPushButton *>(named.ok)->click();
    // Holds for refused names as well: the dialog neither trims nor clears what was typed.
    QCOMPARE(dialog.name(), typed);
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompter.questions().isEmpty());
        return;
    }
    // A QDialog's result is 0, the value of Rejected, until it is finished, so this only rules out
    // that the dialog was accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open: nothing decided
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().title, title);
    QCOMPARE(prompter.messages(), QStringList{message});
}

void tst_DutyGroupNameDialog::cancelRejects_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("picture");
    QTest::newRow("add") << false << s("canDG") << s("roster-addgroup");
    QTest::newRow("change") << true << s("cancelbutton") << s("roster-changegroup");
}

void tst_DutyGroupNameDialog::cancelRejects()
{
    QFETCH(bool, change);
    QFETCH(QString, cancel);
    QFETCH(QString, picture);
    NameDialog named = makeDialog(change);
    // Null for the dialog that adds a group, so only the rename gets a current name.
    if (auto *rename = qobject_cast<changedutygroup *>(named.dialog.get()))
        rename->setName(s("Noord"));
    // open() returns at once, where exec() would block the test before it could click Cancel.
    named.dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(named.dialog.get()));
    // Must come before the click, which hides the dialog.
    widgetfit::keepPicture(*named.dialog, picture);
    named.dialog->findChild<QPushButton *>(cancel)->click();
    QVERIFY(!named.dialog->isVisible());
    QCOMPARE(named.dialog->result(), int(QDialog::Rejected));
}

void tst_DutyGroupNameDialog::typedNameReplacesTheShownOne_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("add") << false << s("Zuid");
    QTest::newRow("rename, over the current name") << true << s("Zuid");
}

/// The rename opens in the new name, the current one selected: "Zuid" typed and Return make
/// the group "Zuid", never "Gemalen NoordZuid".
void tst_DutyGroupNameDialog::typedNameReplacesTheShownOne()
{
    QFETCH(bool, change);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    NameDialog made = makeDialog(change);
    // The cast holds because makeDialog(true) makes just this class. The name is set before the
    // dialog opens, so that the typing meets a field already filled.
    if (change)
        static_cast<changedutygroup &>(*made.dialog).setName(s("Gemalen Noord"));
    QVERIFY(keytyping::open(*made.dialog));
    // No click puts the focus there: the dialog itself must open in its name field.
    QCOMPARE(keytyping::focusedName(), made.field);
    QVERIFY(keytyping::type(s("Zuid")));
    // Return alone must reach the OK button.
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(made.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(made.dialog->name(), expected);
}

QTEST_MAIN(tst_DutyGroupNameDialog)
#include "tst_dutygroupnamedialog.moc"
