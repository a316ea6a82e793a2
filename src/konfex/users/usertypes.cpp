// Copyright (c) Vistrel developers
#include "users/usertypes.h"
#include "ui_usertypes.h"

#include "users/useradminright.h"
#include "users/usericons.h"
#include "users/usergroupstyle.h"
#include "users/usergrouplists.h"
#include "users/usergroupslogging.h"

#include "crypto/cipherkeys.h"
#include "net/requestrelay.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/usertypesettings.h"

#include "ui/fieldtable.h"

#include <QLineEdit>
#include <QListWidgetItem>
#include <QPlainTextEdit>

#include <optional>

namespace konfex {

namespace {
const char *const userTypesItemIconPath = ":/user";
const char *const userTypesIconPath = ":/usersettings";
const char *const userTypesProgramName = "Konfex";
} // namespace

// The receiver is registered first because its reference goes with each request. The answers come
// in later through the response slots, which fill m_actions, m_accountTypes and the list. Without
// the right to administer users nothing is requested and the editing buttons are hidden; without a
// relay the buttons may show, but send() returns false.
UserTypes::UserTypes(QWidget *parent, RequestRelay *relay, const DBMemory *dataStore)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserTypes>())
    , m_relay(relay)
    , m_dataStore(dataStore)
{
    initUserIcons();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QLatin1String(userTypesIconPath)));
    usergroupstyle::apply(*this);
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
    const bool write = useradminright::granted(m_dataStore);
    if (relay && write) {
        relay->requestActionList(m_widgetRef);
        relay->requestUserAccountTypes(m_widgetRef);
        relay->requestAccountPrivileges(m_widgetRef);
    }
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QDialog::accept);
    if (write) {
        connect(m_ui->pbAdd, &QPushButton::clicked, this, &UserTypes::AddType_clicked);
        connect(m_ui->pbDelete, &QPushButton::clicked, this, &UserTypes::DeleteType_clicked);
        connect(m_ui->pbProperties, &QPushButton::clicked, this, &UserTypes::Properties_clicked);
    } else {
        m_ui->pbAdd->hide();
        m_ui->pbDelete->hide();
        m_ui->pbProperties->hide();
    }
    // Every change goes out from its own dialog: Return has nothing to confirm here, and must
    // not add a type.
    dialogkeys::setUpButtons(this, nullptr);
}

UserTypes::~UserTypes()
{
    closeChildMessageBoxes(this);
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

// The buttons are set up once, in the constructor, so the right is looked up again for each
// change. The message is shown here, and callers just return on false.
bool UserTypes::mayChange()
{
    if (useradminright::granted(m_dataStore))
        return true;
    QMyMessageBox::critical(this, QLatin1String(userTypesProgramName),
                            tr("You have no right to change the account types."));
    return false;
}

void UserTypes::ResponseActionList(QByteArray actionList)
{
    usergrouplists::readActions(
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(actionList),
        m_actions);
}

void UserTypes::ResponseUserAccountTypes(QString accountTypes)
{
    const QVector<UserAccountType> read = m_accountTypes.readTypes(
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(accountTypes));
    for (const UserAccountType &type : read)
        addItem(type);
}

void UserTypes::responseAccountPrivileges(QString privileges)
{
    // An empty answer leaves the levels read so far as they are.
    if (privileges.isEmpty())
        return;
    m_accountTypes.readLevels(
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(privileges));
}

void UserTypes::AddType_clicked()
{
    editType(Action::Add, UserAccountType());
}

void UserTypes::Properties_clicked()
{
    const QListWidgetItem *item = m_ui->listWidget->currentItem();
    if (!item)
        return;
    // The entry carries only the type's number; the values come from m_accountTypes, so the form
    // opens on the stored type and not on the texts in the list.
    const quint16 number = quint16(item->data(Qt::UserRole).toInt());
    if (!m_accountTypes.contains(number))
        return;
    editType(Action::Change, m_accountTypes.type(number));
}

// Runs the form until it is cancelled or its texts pass typedProblems(), then sends the result.
// Add and Properties start it with a blank or a stored type, reportRefusal() with the values that
// were turned down. Three versions of a type meet here: `untouched` as the form first gave it
// back, `given` as edited, and the one in m_accountTypes, which answers from the server may
// replace while the form is open.
void UserTypes::editType(Action action, const UserAccountType &shown)
{
    if (!mayChange())
        return;
    UserAccountType given = shown;
    // The type as the form first showed it: only what differs from it was changed in the form.
    std::optional<UserAccountType> untouched;
    QString typedName;
    QString typedDescription;
    for (bool refused = false;; refused = true) {
        UserTypeSettings dialog(given, m_actions, this, QLatin1String(userTypesProgramName),
                                QLatin1String(userTypesIconPath));
        // Taken in the first round only; a later round opens with edited values, which would then
        // no longer count as changes. It is read back through a form and not copied from `shown`,
        // so that anything the form itself alters in a value is on both sides of the comparison.
        if (!untouched) {
            untouched.emplace();
            const quint16 number = quint16(shown.number());
            // After a refused change `shown` holds the edited values. Compared with themselves
            // they would show no difference, and changedOnto() would drop the change on the second
            // try. The form built here is never shown; it only reads the stored type back.
            if (action == Action::Change && m_accountTypes.contains(number) &&
                m_accountTypes.type(number) != shown) {
                // A refused change offered again differs from the stored type by that change.
                const UserTypeSettings stored(m_accountTypes.type(number), m_actions, this,
                                              QLatin1String(userTypesProgramName),
                                              QLatin1String(userTypesIconPath));
                stored.accountType(*untouched);
            } else {
                dialog.accountType(*untouched);
            }
        }
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("leName"));
        auto *description = dialog.findChild<QPlainTextEdit *>(QStringLiteral("teDescription"));
        // A refused run comes back as it was typed, not as the record form would keep it.
        if (refused && name && description) {
            name->setText(typedName);
            description->setPlainText(typedDescription);
        }
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        // Starts from a blank record, so nothing from the previous round is carried along.
        given = UserAccountType();
        dialog.accountType(given);
        const QString problems = typedProblems(dialog);
        if (problems.isEmpty())
            break;
        typedName = name ? name->text() : QString();
        typedDescription = description ? description->toPlainText() : QString();
        QMyMessageBox::critical(this, QLatin1String(userTypesProgramName),
                                tr("Nothing was sent.\n%1").arg(problems));
    }
    const quint16 number = quint16(given.number());
    // The server's types may have come while the form was open: the fields it changed go over
    // the type as it is now, never the values it opened with over newer ones.
    if (action == Action::Change && m_accountTypes.contains(number))
        given = changedOnto(*untouched, given, m_accountTypes.type(number));
    // Saving without a change, or with values the stored type has meanwhile taken on, sends
    // nothing.
    if (action == Action::Change && m_accountTypes.contains(number) &&
        m_accountTypes.type(number) == given)
        return;
    send(action, given);
}

// Carries over just the fields in which `edited` differs from `untouched`. If the form opened with
// levels {3: 1} and gave {3: 2} while the type now has {3: 1, 5: 4}, the result is {3: 2, 5: 4}:
// privilege 5 was in neither form version and is kept.
UserAccountType UserTypes::changedOnto(const UserAccountType &untouched,
                                       const UserAccountType &edited, UserAccountType now)
{
    if (edited.name() != untouched.name())
        now.setName(edited.name());
    if (edited.description() != untouched.description())
        now.setDescription(edited.description());
    QMap<int, int> levels = now.privileges();
    // A privilege present on both sides is listed twice; the second pass inserts or removes the
    // same thing again and changes nothing.
    QList<int> privileges = untouched.privileges().keys() + edited.privileges().keys();
    for (const int privilege : qAsConst(privileges)) {
        const auto typed = edited.privileges().constFind(privilege);
        const auto before = untouched.privileges().constFind(privilege);
        const bool hadIt = before != untouched.privileges().cend();
        const bool hasIt = typed != edited.privileges().cend();
        // Skips a privilege that is absent on both sides or has the same level on both. What is
        // left was added, given another level or taken out.
        if (hadIt == hasIt && (!hasIt || *typed == *before))
            continue;
        if (hasIt)
            levels.insert(privilege, *typed);
        else
            levels.remove(privilege);
    }
    // Cleared first, because setting the remaining levels alone would leave a removed privilege in
    // place.
    now.clearPrivileges();
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        now.setPrivilege(it.key(), it.value());
    return now;
}

// The fields are found by object name, so these names have to match the form's; a field that is
// not found is left out of the check. editType() looks the same two up to restore the typed texts.
QString UserTypes::typedProblems(const QDialog &settings)
{
    // The account type's text form has no escape; its description is kept to 220 characters.
    constexpr int longestName = 50;
    constexpr int longestDescription = 220;
    QVector<fieldtable::Field> fields;
    if (auto *name = settings.findChild<QLineEdit *>(QStringLiteral("leName")))
        fields.append({fieldcheck::Rule::text(tr("Name"), longestName, true), name});
    // One text, not one item a line: a line break would split the record.
    if (auto *description = settings.findChild<QPlainTextEdit *>(QStringLiteral("teDescription")))
        fields.append(
            {fieldcheck::Rule::text(tr("Description"), longestDescription), description, false});
    return fieldtable::message(fields);
}

void UserTypes::DeleteType_clicked()
{
    const QListWidgetItem *item = m_ui->listWidget->currentItem();
    // The selection is tested first, so without one no message about rights appears.
    if (!item || !mayChange())
        return;
    // Taken before the question: answers that arrive while it is open may move the selection.
    const quint16 number = quint16(item->data(Qt::UserRole).toInt());
    if (QMyMessageBox::question(this, QLatin1String(userTypesProgramName),
                                tr("Are you sure you want to remove this account type?"),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The type may have gone while the question was open, and its values are needed for the
    // request.
    if (!m_accountTypes.contains(number))
        return;
    // A removal the relay refused (no right, no link) did not happen: the type stays listed.
    if (!send(Action::Remove, m_accountTypes.type(number)))
        return;
    m_accountTypes.remove(number);
    // Deleting a QListWidgetItem also takes it out of its list, and deleting a null pointer does
    // nothing, so a missing entry needs no test.
    delete itemOf(number);
    // A removal has no answer; the server takes requests in order, so a later list is without it.
    emit accountTypesSaved();
}

// True means that the relay took the request, not that the server stored the type. The numeric
// values of Action go out with the request, so they must not be renumbered.
bool UserTypes::send(Action action, const UserAccountType &type)
{
    if (!m_relay)
        return false;
    const QString enciphered = CipherKeys::cipher(CipherRole::UserAdministration)
                                   .encryptToString(UserAccountType::toText(type));
    if (!m_relay->updateAccountType(m_widgetRef, qint16(action), enciphered))
        return false;
    // Removals stay out of the queue because they get no answer. A queued one would never be
    // matched, and the next answer would be paired with it instead of with its own request.
    if (action != Action::Remove)
        m_sent.enqueue({action, type});
    return true;
}

// Answers are matched to requests by order alone: each takes the oldest entry off m_sent. An
// answer that is empty, unreadable or without a positive number counts as a refusal, and
// reportRefusal() takes the entry off instead.
void UserTypes::responseUpdateAccountType(QString accounttype)
{
    UserAccountType type;
    const bool read =
        !accounttype.isEmpty() &&
        UserAccountType::fromText(
            type, CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(accounttype));
    if (!read || type.number() <= 0) {
        reportRefusal();
        return;
    }
    if (!m_sent.isEmpty())
        m_sent.dequeue();
    const quint16 number = quint16(type.number());
    // Tested before store() below, which puts the number into m_accountTypes; the other way round
    // a new type would never get its list entry.
    if (!m_accountTypes.contains(number)) {
        addItem(type);
    } else if (QListWidgetItem *item = itemOf(number)) {
        item->setText(type.name());
        item->setToolTip(type.description());
    }
    m_accountTypes.store(type);
    emit accountTypesSaved();
}

void UserTypes::reportRefusal()
{
    if (m_sent.isEmpty()) {
        qCWarning(lcKonfexUserGroups) << "account type answer without a type and nothing sent";
        return;
    }
    // Taken off the queue before the message box opens, since other answers can arrive while it is
    // open and must find their own request at the front.
    const SentType sent = m_sent.dequeue();
    const QString what = sent.type.name();
    if (QMyMessageBox::critical(
            this, QLatin1String(userTypesProgramName),
            tr("The server did not store the account type %1.").arg(what) + QLatin1String("\n\n") +
                tr("Do you want to open it again with the values you gave?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // A refused change goes back in as a change, and editType() then measures it against the
    // stored type, so the values that were turned down are sent again if accepted as they are.
    editType(sent.action, sent.type);
}

void UserTypes::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    emit userUpdated(iAction, user, iStatus);
}

void UserTypes::addItem(const UserAccountType &type)
{
    auto *item = new QListWidgetItem(QIcon(QLatin1String(userTypesItemIconPath)), type.name());
    item->setToolTip(type.description());
    // itemOf() and the button handlers find the type by this number; the name is no key, as a
    // change can replace it.
    item->setData(Qt::UserRole, type.number());
    m_ui->listWidget->addItem(item);
}

// Returns null when no entry carries the number, so callers have to allow for that.
QListWidgetItem *UserTypes::itemOf(quint16 number) const
{
    for (int i = 0; i < m_ui->listWidget->count(); ++i) {
        QListWidgetItem *item = m_ui->listWidget->item(i);
        if (item->data(Qt::UserRole).toInt() == number)
            return item;
    }
    return nullptr;
}

} // namespace konfex
