// Copyright (c) Vistrel developers
#include "users/useraccountdialogs.h"

#include "data/userrecord.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/indicatorstyle.h"
#include "ui/elidedlabel.h"
#include "ui/qmymessagebox.h"
#include "users/userrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds four small dialogs in code: for a new user, a new name, a new password and another
// account type. Each constructor lays out its fields, adds the buttons through `addButtonRow` and
// connects them. The OK slots of the first three check the input step by step; a refusal shows one
// message and leaves the dialog open, and only input that passes is accepted. Nothing is stored or
// sent here: the results stay in the widgets or, for the account type, in `accountTypeName`.
QLabel *headerLabel(const QString &design, QWidget *parent)
{
    // Names made elsewhere may be longer than a name typed here: they must not widen the
    // dialog, and show with an ellipsis where the room runs out, the whole name in the text.
    auto *label = new ElidedLabel(parent);
    label->setText(design);
    QFont font = label->font();
    font.setPointSize(11);
    label->setFont(font);
    return label;
}

// The length limit applies to text set by code as well as to typing, so the mask shown as the
// current password is also cut to it.
QLineEdit *passwordEdit(QWidget *parent, const char *objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setMaxLength(PasswordRule::maximumLength);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

/// OK and Cancel at the bottom right, connected to the dialog's slots.
template <typename Dialog>
void addButtonRow(Dialog *dialog, QBoxLayout *layout)
{
    // Creates `pbOk` and `pbCancel`, so it must run before a constructor connects them or passes
    // `pbOk` to `dialogkeys`. It is a template because each dialog declares these members itself,
    // and `Dialog::tr` looks the captions up in that dialog's own translation context.
    auto *row = new QHBoxLayout;
    row->addStretch();
    dialog->pbOk = new QPushButton(Dialog::tr("OK"), dialog);
    dialog->pbOk->setObjectName(QStringLiteral("pbOk"));
    dialog->pbCancel = new QPushButton(Dialog::tr("Cancel"), dialog);
    dialog->pbCancel->setObjectName(QStringLiteral("pbCancel"));
    row->addWidget(dialog->pbOk);
    row->addWidget(dialog->pbCancel);
    layout->addLayout(row);
}

/// The name check shared by the two dialogs that take a new password.
bool passwordDiffersFromName(QWidget *dialog, const QString &title, const QString &name,
                             const QString &password)
{
    // A temporary record, so that the rule itself stays in `UserRecord`. The refusal is shown from
    // here, which is why the callers have no further branch after this check.
    UserRecord record;
    record.setName(name);
    record.setPassword(password);
    QString message;
    if (record.checkPasswordDiffersFromName(message))
        return true;
    QMyMessageBox::critical(dialog, title, message);
    return false;
}

} // namespace

AddUser::AddUser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddUser"));
    setWindowTitle(tr("New User"));
    setWindowIcon(QIcon(QStringLiteral(":/usersandgroups/user")));
    resize(330, 190);

    auto *layout = new QVBoxLayout(this);
    auto *title = headerLabel(tr("Create a new user"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(30);
    layout->addWidget(title);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    leUserName = new QLineEdit(this);
    leUserName->setObjectName(QStringLiteral("leUserName"));
    leUserName->setMaxLength(UserNameRule::maximumLength);
    form->addRow(tr("Name:"), leUserName);
    // Password echo: a new password is not shown to whoever stands behind the administrator.
    leUserPassword = passwordEdit(this, "leUserPassword");
    form->addRow(tr("Password:"), leUserPassword);
    layout->addLayout(form);
    layout->addStretch();
    addButtonRow(this, layout);

    connect(pbOk, &QPushButton::clicked, this, &AddUser::Ok_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &AddUser::Cancel_clicked);
    dialogkeys::setUp(this, pbOk);
}

AddUser::~AddUser()
{
    closeChildMessageBoxes(this);
}

// The order matters: `Ok_clicked` takes the name as field 0 and the password as field 1, so that
// each can be refused in its turn.
QVector<fieldtable::Field> AddUser::typedFields() const
{
    return {{UserNameRule::rule(tr("Name")), leUserName},
            {PasswordRule::rule(tr("Password")), leUserPassword}};
}

void AddUser::Ok_clicked()
{
    const QString title = tr("Add User");
    // The fields travel as typed: what is checked is the text itself, blanks and all.
    const QVector<fieldtable::Field> fields = typedFields();
    // The trimmed copies serve only the blank checks and the comparison of the two. A name of
    // three blanks counts as missing even if its rule lets it pass, and the name "anna " with the
    // password "anna" is compared as "anna" with "anna".
    const QString name = leUserName->text().trimmed();
    const QString password = leUserPassword->text().trimmed();
    // An empty refusal means that the rule is met. The chain stops at the first failure, name
    // before password, so one click never brings up more than one message.
    if (const QString refusal = fieldtable::refusal(fields.at(0)); !refusal.isEmpty())
        QMyMessageBox::critical(this, title, refusal);
    else if (name.isEmpty())
        QMyMessageBox::critical(this, title, tr("Enter a username"));
    else if (const QString refusal = fieldtable::refusal(fields.at(1)); !refusal.isEmpty())
        QMyMessageBox::critical(this, title, refusal);
    else if (password.isEmpty())
        QMyMessageBox::critical(this, title, tr("Enter a password"));
    else if (passwordDiffersFromName(this, title, name, password))
        accept();
}

void AddUser::Cancel_clicked()
{
    reject();
}

ChangeUsername::ChangeUsername(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeUsername"));
    setWindowTitle(tr("Change User Name"));
    resize(280, 200);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(tr("Changing user name for:"), this);
    header->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(header);
    // The caption is a placeholder. `Ok_clicked` compares the new name with this label's text, so
    // the label has to hold the current name before OK is pressed.
    laUserName = headerLabel(tr("Username"), this);
    laUserName->setObjectName(QStringLiteral("laUserName"));
    layout->addWidget(laUserName);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lets the name field widen with the dialog also in styles whose form layouts keep fields at
    // their preferred size.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    leNewUserName = new QLineEdit(this);
    leNewUserName->setObjectName(QStringLiteral("leNewUserName"));
    leNewUserName->setMaxLength(UserNameRule::maximumLength);
    form->addRow(tr("Name:"), leNewUserName);
    layout->addLayout(form);
    layout->addStretch();
    addButtonRow(this, layout);

    connect(pbOk, &QPushButton::clicked, this, &ChangeUsername::Ok_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &ChangeUsername::Cancel_clicked);
    dialogkeys::setUp(this, pbOk);
}

ChangeUsername::~ChangeUsername()
{
    closeChildMessageBoxes(this);
}

QVector<fieldtable::Field> ChangeUsername::typedFields() const
{
    return {{UserNameRule::rule(tr("Name")), leNewUserName}};
}

void ChangeUsername::Ok_clicked()
{
    const QString title = tr("Change User Name");
    // Trimmed before the comparison with the current name: for "anna", typing "anna " counts as
    // unchanged and ends like Cancel, while "Anna" differs, as case matters, and is accepted.
    const QString name = leNewUserName->text().trimmed();
    if (name.isEmpty())
        QMyMessageBox::critical(this, title, tr("Enter a new username"));
    else if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty())
        QMyMessageBox::critical(this, title, refusal);
    else if (name != laUserName->text())
        accept();
    else
        reject(); // unchanged: nothing to send
}

void ChangeUsername::Cancel_clicked()
{
    reject();
}

ChangeUserPassword::ChangeUserPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeUserPassword"));
    setWindowTitle(tr("Change User Password"));
    resize(330, 250);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Changing user password for:"), this));
    // Has to hold the user's name before OK is pressed, since `Ok_clicked` checks the new password
    // against this text.
    laUserName = headerLabel(tr("Username"), this);
    laUserName->setObjectName(QStringLiteral("laUserName"));
    layout->addWidget(laUserName);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    leCurrentPassword = passwordEdit(this, "leCurrentPassword");
    // For display only: this field takes no part in the checks of `Ok_clicked`.
    leCurrentPassword->setReadOnly(true);
    // The stored password never enters a widget, not even hidden: only the mask stands for it.
    leCurrentPassword->setEchoMode(QLineEdit::Normal);
    leCurrentPassword->setText(PasswordRule::mask());
    form->addRow(tr("Current password:"), leCurrentPassword);
    leNewPassword = passwordEdit(this, "leNewPassword");
    form->addRow(tr("New password:"), leNewPassword);
    leConfirmation = passwordEdit(this, "leConfirmation");
    form->addRow(tr("Confirmation:"), leConfirmation);
    layout->addLayout(form);
    layout->addStretch();
    addButtonRow(this, layout);

    connect(pbOk, &QPushButton::clicked, this, &ChangeUserPassword::Ok_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &ChangeUserPassword::Cancel_clicked);
    dialogkeys::setUp(this, pbOk);
}

ChangeUserPassword::~ChangeUserPassword()
{
    closeChildMessageBoxes(this);
}

// The confirmation needs no rule of its own, because `Ok_clicked` accepts it only when it equals
// the new password.
QVector<fieldtable::Field> ChangeUserPassword::typedFields() const
{
    return {{PasswordRule::rule(tr("New password")), leNewPassword}};
}

void ChangeUserPassword::Ok_clicked()
{
    const QString title = tr("Change User Password");
    // Not trimmed, unlike in `AddUser`: blanks belong to the password, so "abc " with the
    // confirmation "abc" is refused as unequal.
    const QString password = leNewPassword->text();
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty())
        QMyMessageBox::critical(this, title, refusal);
    else if (password.isEmpty())
        QMyMessageBox::critical(this, title, tr("Enter a password"));
    else if (password != leConfirmation->text())
        QMyMessageBox::critical(this, title, tr("New Password and confirmation are not equal"));
    else if (passwordDiffersFromName(this, title, laUserName->text(), password))
        accept();
}

void ChangeUserPassword::Cancel_clicked()
{
    reject();
}

ChangeUserAccountType::ChangeUserAccountType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeUserAccountType"));
    setWindowTitle(tr("Change User Account Type"));
    resize(400, 259);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Changing user account type for:"), this));
    laUsername = headerLabel(tr("Username"), this);
    laUsername->setObjectName(QStringLiteral("laUsername"));
    layout->addWidget(laUsername);
    auto *note = new QLabel(
        tr("Please note that changing this setting will adjust this user's privileges "
           "accordingly !"),
        this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setWordWrap(true);
    layout->addWidget(note);
    // Kept as a member because `addAccountType` fills it after construction. Placed here, its
    // later rows still appear between the note and the buttons.
    formLayout = new QFormLayout;
    layout->addLayout(formLayout);
    layout->addStretch();
    addButtonRow(this, layout);

    connect(pbOk, &QPushButton::clicked, this, &ChangeUserAccountType::Ok_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &ChangeUserAccountType::Cancel_clicked);
    dialogkeys::setUpButtons(this, pbOk);
}

// This dialog opens no message boxes, so unlike the other three it has none to close.
ChangeUserAccountType::~ChangeUserAccountType() = default;

// Call once for each type, after `accountTypeName` has been set to the user's present type, since
// the preselection is made here. The number is ignored: the choice is held by name alone.
void ChangeUserAccountType::addAccountType(int, const QString &name, const QString &description)
{
    auto *button = new QRadioButton(name, this);
    // Transparent, with the circle drawn also while no type is chosen.
    button->setStyleSheet(indicatorstyle::transparentButton());
    auto *label = new QLabel(description, this);
    label->setWordWrap(true);
    // With `accountTypeName` "Operator" the button of that name starts checked; an empty name
    // checks none, not even for a type without a name. Radio buttons under one parent exclude each
    // other, so at most one is checked.
    button->setChecked(!accountTypeName.isEmpty() && accountTypeName == name);
    formLayout->addRow(button, label);
}

void ChangeUserAccountType::Ok_clicked()
{
    // The buttons are direct children of the dialog, so this search finds those made by
    // `addAccountType`. With none checked, `accountTypeName` keeps its value and the dialog is
    // still accepted, so a caller must expect an unchanged or empty name.
    for (QRadioButton *button : findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isChecked()) {
            accountTypeName = button->text();
            break;
        }
    }
    accept();
}

void ChangeUserAccountType::Cancel_clicked()
{
    reject();
}
