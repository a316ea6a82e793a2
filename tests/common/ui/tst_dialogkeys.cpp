// Copyright (c) Vistrel developers
#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/dialogkeys.h"
#include "ui/usertypesettings.h"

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

namespace {

/// A dialog as the forms made them: a colour button before the field, OK, and Cancel the
/// form's default button.
struct FormDialog
{
    QDialog dialog;
    QPushButton *color = new QPushButton(&dialog);
    QLineEdit *name = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    int colorPresses = 0;

    FormDialog()
    {
        auto *layout = new QFormLayout(&dialog);
        layout->addRow(QStringLiteral("Color"), color);
        layout->addRow(QStringLiteral("Name"), name);
        layout->addRow(ok, cancel);
        name->setObjectName(QStringLiteral("leName"));
        name->setText(QStringLiteral("Gemalen Noord"));
        cancel->setDefault(true);
        QObject::connect(color, &QPushButton::clicked, &dialog, [this] { ++colorPresses; });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
};

} // namespace

/// A dialog of the table: how it is made, and what it hands back of what was typed.
struct SharedDialogCase
{
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<QString(QDialog &)> typed;
};
Q_DECLARE_METATYPE(SharedDialogCase)

class tst_DialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void opensInTheFirstFieldReadyToBeTypedOver();
    void returnPressesTheReturnButtonWhereverTheFocusIs_data();
    void returnPressesTheReturnButtonWhereverTheFocusIs();
    void withoutAReturnButtonReturnPressesNothing();
    void firstTypingFieldPassesOverWhatTakesNoText_data();
    void firstTypingFieldPassesOverWhatTakesNoText();
    void sharedDialogsTakeTypingAndReturn_data();
    void sharedDialogsTakeTypingAndReturn();
};

void tst_DialogKeys::opensInTheFirstFieldReadyToBeTypedOver()
{
    FormDialog form;
    dialogkeys::setUp(&form.dialog, form.ok);
    QVERIFY(keytyping::open(form.dialog));
    QCOMPARE(keytyping::focusedName(), s("leName"));
    QVERIFY(keytyping::type(s("Zuid")));
    QCOMPARE(form.name->text(), s("Zuid"));
}

void tst_DialogKeys::returnPressesTheReturnButtonWhereverTheFocusIs_data()
{
    QTest::addColumn<int>("tabs"); // from the first field
    QTest::newRow("in the field") << 0;
    QTest::newRow("on OK") << 1;
    QTest::newRow("on Cancel") << 2;
    QTest::newRow("on the colour button") << 3;
}

void tst_DialogKeys::returnPressesTheReturnButtonWhereverTheFocusIs()
{
    QFETCH(int, tabs);
    FormDialog form;
    dialogkeys::setUp(&form.dialog, form.ok);
    QVERIFY(keytyping::open(form.dialog));
    QVERIFY(keytyping::type(s("Zuid")));
    for (int tab = 0; tab < tabs; ++tab)
        QVERIFY(keytyping::press(Qt::Key_Tab));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(form.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(form.colorPresses, 0);
    QCOMPARE(form.name->text(), s("Zuid"));
}

void tst_DialogKeys::withoutAReturnButtonReturnPressesNothing()
{
    FormDialog form;
    dialogkeys::setUp(&form.dialog, nullptr);
    QVERIFY(keytyping::open(form.dialog));
    QVERIFY(keytyping::type(s("Zuid")));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QVERIFY(form.dialog.isVisible());
    QCOMPARE(form.dialog.result(), int(QDialog::Rejected)); // as it stood: nothing pressed
    QCOMPARE(form.colorPresses, 0);
    // Space still presses the button that has the focus.
    form.color->setFocus();
    QVERIFY(keytyping::press(Qt::Key_Space));
    QCOMPARE(form.colorPresses, 1);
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
        auto *edit = new QLineEdit(&dialog);
        edit->setReadOnly(before == s("read-only"));
        edit->setEnabled(before != s("disabled"));
        edit->setHidden(before == s("hidden"));
        first = edit;
    }
    layout->addRow(s("First"), first);
    auto *spin = new QSpinBox(&dialog);
    layout->addRow(s("Typed"), spin);
    QCOMPARE(dialogkeys::firstTypingField(&dialog), spin);
}

void tst_DialogKeys::sharedDialogsTakeTypingAndReturn_data()
{
    QTest::addColumn<SharedDialogCase>("dialogCase");
    QTest::addColumn<QString>("keys"); // typed where the dialog opens
    QTest::addColumn<QString>("expected");
    QTest::newRow("New Group")
        << SharedDialogCase{[] { return std::make_unique<AddGroup>(nullptr); },
                            [](QDialog &d) { return static_cast<AddGroup &>(d).groupName(); }}
        << s("Pumps") << s("Pumps");
    QTest::newRow("Group properties: a station ticked in the list it opens on")
        << SharedDialogCase{[] {
                                auto dialog =
                                    std::make_unique<AdvancedGroupSettings>(nullptr, QString());
                                dialog->setGroupName(s("North"));
                                dialog->addStation(s("Gemaal Oost"), s("1"), false);
                                dialog->addStation(s("Stuw Zuid"), s("2"), false);
                                return dialog;
                            },
                            [](QDialog &d) {
                                auto &group = static_cast<AdvancedGroupSettings &>(d);
                                const QVector<int> ticked = group.checkedStations();
                                return group.groupName() + s(": ") +
                                       QString::number(ticked.value(0)) + s("/") +
                                       QString::number(ticked.size());
                            }}
        << s("s ") // "s" finds the weir, Space ticks it
        << s("North: 2/1");
    QTest::newRow("User Type Settings")
        << SharedDialogCase{[] {
                                UserAccountType type;
                                UserAccountType::fromText(type, s("4|Field|Field work"));
                                return std::make_unique<UserTypeSettings>(
                                    type, QMap<quint16, PrivilegeDefinition>(), nullptr);
                            },
                            [](QDialog &d) {
                                UserAccountType type;
                                static_cast<UserTypeSettings &>(d).accountType(type);
                                return type.name();
                            }}
        << s("Mechanic") << s("Mechanic");
}

void tst_DialogKeys::sharedDialogsTakeTypingAndReturn()
{
    QFETCH(SharedDialogCase, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    const std::unique_ptr<QDialog> dialog = dialogCase.make();
    QVERIFY(keytyping::typeAndReturn(*dialog, keys));
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialogCase.typed(*dialog), expected);
}

QTEST_MAIN(tst_DialogKeys)
#include "tst_dialogkeys.moc"
