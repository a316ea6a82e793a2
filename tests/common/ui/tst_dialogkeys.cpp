// Copyright (c) Vistrel developers
#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/dialogkeys.h"
#include "ui/usertypesettings.h"

#include "dialogreturn.h"
#include "keytyping.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace dialogkeystest {

/// A dialog as the forms made them: a colour button before the field, OK, and Cancel the
/// form's default button. Its keys are set up with OK as the return button, or with none.
class FormDialog : public QDialog
{
public:
    // The member initialisers have already made the controls when this body runs; here they get
    // their rows, names and connections.
    explicit FormDialog(bool okTakesReturn = true)
    {
        auto *layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("Color"), color);
        layout->addRow(QStringLiteral("Name"), name);
        layout->addRow(ok, cancel);
        // The tests move to a button and check the focus by these object names, so they must match
        // the names in the data rows.
        color->setObjectName(QStringLiteral("pbColor"));
        name->setObjectName(QStringLiteral("leName"));
        ok->setObjectName(QStringLiteral("pbOk"));
        cancel->setObjectName(QStringLiteral("pbCancel"));
        name->setText(QStringLiteral("Gemalen Noord"));
        // With Cancel as the default, a plain QDialog would reject on Return in the name field.
        // The rows that expect Accepted there depend on setUp() changing this.
        cancel->setDefault(true);
        QObject::connect(color, &QPushButton::clicked, this, [this] { ++colorPresses; });
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // Comes last, so that it meets the form complete and with its default button already
        // chosen. A null button stands for a form in which Return in a field closes nothing.
        dialogkeys::setUp(this, okTakesReturn ? ok : nullptr);
    }

    /// What the form holds: the name and how often the colour button was pressed.
    QString state() const
    {
        // For example "Zuid/1": the name was typed over and the colour button was pressed once.
        return name->text() + QLatin1Char('/') + QString::number(colorPresses);
    }

    // The order of these members matters: initialisers run in declaration order and Qt's tab order
    // starts out as creation order. The colour button therefore comes ahead of the name, which is
    // what makes opening in the name field worth testing.
    QPushButton *color = new QPushButton(this);
    QLineEdit *name = new QLineEdit(this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    int colorPresses = 0;
};

} // namespace dialogkeystest

/// A dialog of the table: how it is made, and what it hands back of what was typed.
struct SharedDialogCase
{
    // Called by the test for its own data row, so no dialog is shared between rows. The caller
    // owns the result.
    std::function<std::unique_ptr<QDialog>()> make;
    // Gets the dialog that make built, as a plain QDialog, and has to know its real type or its
    // field names.
    std::function<QString(QDialog &)> typed;
};
// Lets QTest keep the struct in a data column and QFETCH take it out again. It has to stand at
// global scope, before the first use.
Q_DECLARE_METATYPE(SharedDialogCase)

class tst_DialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void opensInTheFirstFieldReadyToBeTypedOver();
    void returnPressesTheFocusedButtonElseTheReturnButton_data();
    void returnPressesTheFocusedButtonElseTheReturnButton();
    void firstTypingFieldPassesOverWhatTakesNoText_data();
    void firstTypingFieldPassesOverWhatTakesNoText();
    void sharedDialogsTakeTypingAndReturn_data();
    void sharedDialogsTakeTypingAndReturn();
};

// The form opens with "Gemalen Noord" in the field. Typing gives exactly "Zuid" only if that text
// was selected on opening; otherwise the letters would be added to it.
void tst_DialogKeys::opensInTheFirstFieldReadyToBeTypedOver()
{
    dialogkeystest::FormDialog form;
    QVERIFY(keytyping::open(form));
    QCOMPARE(keytyping::focusedName(), s("leName"));
    QVERIFY(keytyping::type(s("Zuid")));
    QCOMPARE(form.name->text(), s("Zuid"));
}

// Each row names the keys typed, the button moved to, and how the dialog should end. The rows on a
// form check the count of colour presses as well, so a Return that reaches two buttons shows up.
void tst_DialogKeys::returnPressesTheFocusedButtonElseTheReturnButton_data()
{
    using dialogkeystest::FormDialog;
    // The flag is captured by value because the dialog is made later, in the test function, when
    // this function has already returned.
    const auto form = [](bool okTakesReturn) {
        // The cast holds because the maker next to it builds a FormDialog; the two must be changed
        // together.
        return SharedDialogCase{
            [okTakesReturn] { return std::make_unique<FormDialog>(okTakesReturn); },
            [](QDialog &d) { return static_cast<FormDialog &>(d).state(); }};
    };
    // One of the program's own dialogs next to the made-up form. It already has a name when it
    // opens, so the expected "Z" also shows that the name was typed over.
    const SharedDialogCase userType{
        [] {
            UserAccountType type;
            UserAccountType::fromText(type, s("4|Field|Field work"));
            return std::make_unique<UserTypeSettings>(type, QMap<quint16, PrivilegeDefinition>(),
                                                      nullptr);
        },
        [](QDialog &d) { return d.findChild<QLineEdit *>(s("leName"))->text(); }};
    // Below both Rejected (0) and Accepted (1), so the test can tell an open dialog by the sign
    // alone.
    constexpr int open = -1; // still open: nothing closed it
    QTest::addColumn<SharedDialogCase>("dialogCase");
    QTest::addColumn<QString>("keys");   // typed where the dialog opens
    QTest::addColumn<QString>("button"); // moved to before Return; empty: Return in the field
    QTest::addColumn<bool>("backwards"); // moved to with Shift+Tab
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in the field") << form(true) << s("Zuid") << QString() << false
                                  << int(QDialog::Accepted) << s("Zuid/0");
    QTest::newRow("on OK") << form(true) << s("Zuid") << s("pbOk") << false
                           << int(QDialog::Accepted) << s("Zuid/0");
    QTest::newRow("on Cancel") << form(true) << s("Zuid") << s("pbCancel") << false
                               << int(QDialog::Rejected) << s("Zuid/0");
    // "Zuid/1" with the dialog still open: Return pressed the colour button once and did not go on
    // to OK.
    QTest::newRow("on the colour button, not OK")
        << form(true) << s("Zuid") << s("pbColor") << false << open << s("Zuid/1");
    QTest::newRow("User Type Settings: \"Z\" typed, Shift+Tab to Cancel")
        << userType << s("Z") << s("pbCancel") << true << int(QDialog::Rejected) << s("Z");
    QTest::newRow("User Type Settings: Shift+Tab to a table button, not OK")
        << userType << s("Z") << s("pbToggleAllRead") << true << open << s("Z");
    // Cancel was made the default in the constructor, yet Return in the field must not press it:
    // the dialog stays open and the colour count stays 0.
    QTest::newRow("no return button: in the field")
        << form(false) << s("Zuid") << QString() << false << open << s("Zuid/0");
    QTest::newRow("no return button: on Cancel") << form(false) << s("Zuid") << s("pbCancel")
                                                 << false << int(QDialog::Rejected) << s("Zuid/0");
    QTest::newRow("no return button: on the colour button")
        << form(false) << s("Zuid") << s("pbColor") << true << open << s("Zuid/1");
}

// Opens the dialog, types where the focus lands, moves to a button if the row names one, and
// presses Return once. The end state is then compared with the row.
void tst_DialogKeys::returnPressesTheFocusedButtonElseTheReturnButton()
{
    QFETCH(SharedDialogCase, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, button);
    QFETCH(bool, backwards);
    QFETCH(int, result);
    QFETCH(QString, expected);
    // Stands before the dialog is made, so it is there for any message the dialog puts up, and it
    // is destroyed after the dialog.
    ScriptedPrompter prompter;
    const std::unique_ptr<QDialog> dialog = dialogCase.make();
    QVERIFY(keytyping::open(*dialog));
    QVERIFY(keytyping::type(keys));
    if (!button.isEmpty())
        QVERIFY(keytyping::tabTo(button, backwards));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(prompter.messages(), QStringList());
    // A row with -1 expects the dialog to be visible, the others expect it gone.
    QCOMPARE(dialog->isVisible(), result < 0);
    // A dialog that is still open has no outcome yet, so its result is compared only for rows that
    // close it.
    if (result >= 0)
        QCOMPARE(dialog->result(), result);
    // Closing only hides the dialog; the unique_ptr keeps it alive, so its fields can still be
    // read here.
    QCOMPARE(dialogCase.typed(*dialog), expected);
}

void tst_DialogKeys::firstTypingFieldPassesOverWhatTakesNoText_data()
{
    QTest::addColumn<QString>("before"); // the control ahead of the field typed in
    QTest::newRow("a list") << s("list");
    QTest::newRow("a fixed choice") << s("choice");
    QTest::newRow("a read-only field") << s("read-only");
    QTest::newRow("a disabled field") << s("disabled");
    QTest::newRow("a hidden field") << s("hidden");
    QTest::newRow("a button") << s("button");
}

// Puts one control that takes no typing ahead of a spin box and expects the search to pass over
// it.
void tst_DialogKeys::firstTypingFieldPassesOverWhatTakesNoText()
{
    QFETCH(QString, before);
    QDialog dialog;
    auto *layout = new QFormLayout(&dialog);
    QWidget *first = nullptr;
    if (before == s("list")) {
        first = new QListWidget(&dialog);
    } else if (before == s("choice")) {
        first = new QComboBox(&dialog);
    } else if (before == s("button")) {
        first = new QPushButton(&dialog);
    } else {
        // One line edit serves three rows, and each flag is set only for its own row. For
        // "disabled" the field is disabled but neither read-only nor hidden, so a single property
        // has to be enough to skip it.
        auto *edit = new QLineEdit(&dialog);
        edit->setReadOnly(before == s("read-only"));
        edit->setEnabled(before != s("disabled"));
        // The dialog is never shown, so isVisible() is false for the spin box as well. Only the
        // edit's own hidden flag sets this row apart.
        edit->setHidden(before == s("hidden"));
        first = edit;
    }
    layout->addRow(s("First"), first);
    // Created and added second, so it follows the other control both in the tab order and in the
    // form.
    auto *spin = new QSpinBox(&dialog);
    layout->addRow(s("Typed"), spin);
    // A spin box has a line edit inside it; the spin box itself must be returned, not that inner
    // field.
    QCOMPARE(dialogkeys::firstTypingField(&dialog), spin);
}

void tst_DialogKeys::sharedDialogsTakeTypingAndReturn_data()
{
    QTest::addColumn<dialogreturn::Case>("dialogCase");
    QTest::addColumn<QString>("keys"); // typed where the dialog opens
    QTest::addColumn<QString>("expected");
    QTest::newRow("New Group") << dialogreturn::of<AddGroup>(
                                      [] { return std::make_unique<AddGroup>(nullptr); },
                                      [](AddGroup &d) { return d.groupName(); })
                               << s("Pumps") << s("Pumps");
    QTest::newRow("Group properties: a station ticked in the list it opens on")
        << dialogreturn::of<AdvancedGroupSettings>(
               [] {
                   auto dialog = std::make_unique<AdvancedGroupSettings>(nullptr, QString());
                   dialog->setGroupName(s("North"));
                   dialog->addStation(s("Gemaal Oost"), s("1"), false);
                   dialog->addStation(s("Stuw Zuid"), s("2"), false);
                   return dialog;
               },
               [](AdvancedGroupSettings &group) {
                   // "North: 2/1" reads as group name, first ticked station, number ticked. With
                   // nothing ticked, value(0) gives 0 and the text is "North: 0/0", so a missed
                   // tick fails the comparison without reading past the end.
                   const QVector<int> ticked = group.checkedStations();
                   return group.groupName() + s(": ") + QString::number(ticked.value(0)) +
                          s("/") + QString::number(ticked.size());
               })
        << s("s ") // "s" finds the weir, Space ticks it
        << s("North: 2/1");
    QTest::newRow("User Type Settings")
        << dialogreturn::of<UserTypeSettings>(
               [] {
                   UserAccountType type;
                   UserAccountType::fromText(type, s("4|Field|Field work"));
                   return std::make_unique<UserTypeSettings>(
                       type, QMap<quint16, PrivilegeDefinition>(), nullptr);
               },
               [](UserTypeSettings &d) {
                   // Asks the dialog for the account type, not the field for its text, so the
                   // typed name must also reach what a caller gets.
                   UserAccountType type;
                   d.accountType(type);
                   return type.name();
               })
        << s("Mechanic") << s("Mechanic");
}

// The typing and the checks are done by typeAndReturn(), which hands back a list of faults.
// Joining them puts all of them in one failure message.
void tst_DialogKeys::sharedDialogsTakeTypingAndReturn()
{
    QFETCH(dialogreturn::Case, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    const QStringList faults = dialogreturn::typeAndReturn(dialogCase, prompter, keys, expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_DialogKeys)
#include "tst_dialogkeys.moc"
