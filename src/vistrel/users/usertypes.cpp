// Copyright (c) Vistrel developers
#include "users/usertypes.h"
#include "ui_usertypes.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/childmessageboxes.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"
#include "ui/usertypesettings.h"
#include "ui/prompter.h"
#include "ui/dialogkeys.h"
#include "users/useradminparent.h"

#include <QStringList>

// Lists the account types and lets an operator with write access to user administration add,
// change or delete them. The type map belongs to the caller and is edited in place, so both maps
// must be non-null and outlive the dialog. Requests go through send(), which encrypts the type and
// queues it on the client. Additions and changes reach the map and the list only when
// responseUpdateAccountType brings the server's answer, while a deletion is applied as soon as it
// is sent. responseAccountPrivileges merges privilege levels into types already held.
UserTypes::UserTypes(QWidget *parent, TcpClient *tcpClient, DBMemory *dbMemory,
                     QMap<quint16, UserAccountType> *accountTypes,
                     const QMap<quint16, PrivilegeDefinition> *privileges)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserTypes>())
    , m_dbMemory(dbMemory)
    , m_accountTypes(accountTypes)
    , m_privileges(privileges)
{
    // Comes before setupUi and appendEntry, since the entries take their icon from a resource
    // path.
    initUserDialogResources();
    m_ui->setupUi(this);
    for (const UserAccountType &type : qAsConst(*m_accountTypes))
        appendEntry(type);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUpButtons(this, m_ui->pbCancel); // OK and Cancel only close the list
    if (!mayChange()) {
        m_ui->pbAdd->hide();
        m_ui->pbProperties->hide();
        m_ui->pbDelete->hide();
        // Without the right the three buttons are hidden and also stay unconnected.
        return;
    }
    connect(m_ui->pbAdd, &QPushButton::clicked, this, &UserTypes::AddType_clicked);
    connect(m_ui->pbProperties, &QPushButton::clicked, this, &UserTypes::Properties_clicked);
    connect(m_ui->pbDelete, &QPushButton::clicked, this, &UserTypes::DeleteType_clicked);
}

UserTypes::~UserTypes()
{
    closeChildMessageBoxes(this);
}

// Each handler asks this again at the click, so it does not rely on the buttons having been hidden
// at construction. Without a DBMemory nothing may be changed.
bool UserTypes::mayChange() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::UserAdministration, Access::Write);
}

void UserTypes::AddType_clicked()
{
    if (!mayChange())
        return;
    UserTypeSettings settings(UserAccountType(), *m_privileges, this);
    if (Prompter::instance().exec(settings) != QDialog::Accepted)
        return;
    UserAccountType type;
    settings.accountType(type);
    // The new type is not listed yet. Its entry appears when the answer carries a number the map
    // does not hold.
    send(Action::Add, type);
}

void UserTypes::Properties_clicked()
{
    if (!mayChange())
        return;
    const QListWidgetItem *entry = m_ui->listWidget->currentItem();
    if (!entry)
        return;
    const auto held = m_accountTypes->constFind(quint16(entry->data(Qt::UserRole).toInt()));
    if (held == m_accountTypes->cend())
        return;
    UserTypeSettings settings(*held, *m_privileges, this);
    // What the form shows of the type before any edit: a privilege the type lacks shows as
    // level 0, a level of bits of its own as the two it has boxes for.
    UserAccountType shown;
    settings.accountType(shown);
    if (Prompter::instance().exec(settings) != QDialog::Accepted)
        return;
    UserAccountType edited;
    settings.accountType(edited);
    // The type as the server holds it, with only what the administrator changed.
    UserAccountType type = *held;
    if (edited.name() != shown.name())
        type.setName(edited.name());
    if (edited.description() != shown.description())
        type.setDescription(edited.description());
    const QMap<int, int> &levels = edited.privileges();
    // Comparing with what the form showed, not with the held level, protects levels the form
    // cannot express. If a held level 7 is shown as 3 and left alone, edited and shown are both 3
    // and the 7 survives. A privilege absent from the shown map reads as 0, so an edited 0 adds no
    // entry.
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        if (it.value() != shown.privileges().value(it.key()))
            type.setPrivilege(it.key(), it.value());
    }
    // Accepting the form without a real change sends nothing.
    if (type != *held)
        send(Action::Change, type);
}

void UserTypes::DeleteType_clicked()
{
    if (!mayChange())
        return;
    QListWidgetItem *entry = m_ui->listWidget->currentItem();
    if (!entry)
        return;
    const QMessageBox::StandardButton answer = QMyMessageBox::question(
        this, QStringLiteral("Vistrel"), tr("Are you sure you want to remove this account type?"),
        QMessageBox::Yes | QMessageBox::No);
    // The box may have run while the entry went (an answer arrived).
    entry = m_ui->listWidget->currentItem();
    if (answer != QMessageBox::Yes || !entry)
        return;
    const quint16 number = quint16(entry->data(Qt::UserRole).toInt());
    const auto held = m_accountTypes->constFind(number);
    if (held == m_accountTypes->cend())
        return;
    // Must come before the removal, which destroys the map node that held points to. send() turns
    // the type into text at once, so the queued request does not need the node.
    send(Action::Delete, *held);
    m_accountTypes->remove(number);
    delete entry;
}

// After decryption, types are separated by semicolons, and each is a number followed by
// privilege,level pairs after bars. "3|1,2|4,1;5|1,3" gives type 3 level 2 for privilege 1 and
// level 1 for privilege 4, and type 5 level 3 for privilege 1. Privileges the text does not name
// keep their level.
void UserTypes::responseAccountPrivileges(QString privileges)
{
    if (privileges.isEmpty())
        return;
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(privileges);
    const QStringList parts = plain.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList fields = part.split(QLatin1Char('|'));
        const auto held = m_accountTypes->find(quint16(fields.first().toInt()));
        // An empty number, as after a trailing semicolon, converts to 0 and could otherwise match
        // a type 0. Types not in the map are skipped, not created.
        if (fields.first().isEmpty() || held == m_accountTypes->end())
            continue;
        for (int i = 1; i < fields.size(); ++i) {
            const QString &item = fields.at(i);
            // At least one character must precede the comma: "7" and ",3" are ignored, while "7,"
            // sets level 0 because the empty rest converts to 0.
            const int comma = item.indexOf(QLatin1Char(','));
            if (comma >= 1)
                held->setPrivilege(item.left(comma).toInt(), item.mid(comma + 1).toInt());
        }
    }
}

void UserTypes::responseUpdateAccountType(QString accounttype)
{
    if (accounttype.isEmpty())
        return;
    UserAccountType type;
    UserAccountType::fromText(
        type, CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(accounttype));
    // Texts that yield no positive number are dropped before the list or the map is touched.
    if (type.number() <= 0)
        return;
    const quint16 number = quint16(type.number());
    // Tested before the insert at the end, after which every type would look known and a new one
    // would never get its entry.
    if (!m_accountTypes->contains(number)) {
        appendEntry(type);
    } else {
        for (int row = 0; row < m_ui->listWidget->count(); ++row) {
            QListWidgetItem *entry = m_ui->listWidget->item(row);
            // Matched by number, because the name may be the very thing that changed.
            if (entry->data(Qt::UserRole).toInt() == number) {
                entry->setText(type.name());
                entry->setToolTip(type.description());
                break;
            }
        }
    }
    // Replaces the held type as a whole, including its privileges.
    m_accountTypes->insert(number, type);
}

void UserTypes::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    // The user administration that opened this dialog shows the answer, after the event in hand.
    auto *administration = qobject_cast<UserAdminParent *>(parent());
    if (!administration)
        return;
    // The parent is the context object, so Qt drops the queued call if the parent is destroyed
    // first. The arguments are captured by value and do not need this dialog.
    QMetaObject::invokeMethod(
        parent(),
        [administration, iAction, user, iStatus] {
            administration->ResponseUpdateUser(iAction, user, iStatus);
        },
        Qt::QueuedConnection);
}

// Does nothing without a client. The encrypted text and the widget reference are captured by
// value, so the queued call stays valid even if this dialog closes before it runs; the client is
// its context object.
void UserTypes::send(Action action, const UserAccountType &type)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const QString text = CipherKeys::cipher(CipherRole::UserAdministration)
                             .encryptToString(UserAccountType::toText(type));
    const qint16 widgetRef = m_registration.widgetRef();
    const qint16 code = qint16(action);
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, code, text] {
            client->RequestUpdateAccountType(widgetRef, code, text);
        },
        Qt::QueuedConnection);
}

void UserTypes::appendEntry(const UserAccountType &type)
{
    // Passing the list widget as parent appends the item and gives the widget ownership of it.
    auto *entry = new QListWidgetItem(QIcon(QStringLiteral(":/usersandgroups/user")), type.name(),
                                      m_ui->listWidget);
    entry->setToolTip(type.description());
    // This number is the link back to the map: Properties_clicked, DeleteType_clicked and
    // responseUpdateAccountType all identify an entry by it.
    entry->setData(Qt::UserRole, type.number());
}
