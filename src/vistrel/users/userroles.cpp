// Copyright (c) Vistrel developers
#include "users/userroles.h"
#include "ui_userroles.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "ui/childmessageboxes.h"
#include "ui/qmymessagebox.h"
#include "users/usersresources.h"

#include <QStandardItem>

namespace {

// Shows the users of each group and role in a tree, filled by a chain of requests: the constructor
// asks for the groups, and the handler of each answer asks for the next list until the last one
// redraws. The order matters, since users are kept only if the hierarchy built from the groups
// knows them. Tree and list entries carry a key of kind letter and number, by which the buttons
// and the drop handler tell groups, roles and users apart. Editing touches tree entries only, so a
// refresh brings back the state that was loaded.
constexpr quint16 groupsRequest = 413;
constexpr quint16 usersRequest = 170;
constexpr quint16 accountTypesRequest = 184;
const QChar groupKind = QLatin1Char('G');
const QChar roleKind = QLatin1Char('R');
const QChar userKind = QLatin1Char('U');

QString entryData(QChar kind, int number)
{
    // User 12 becomes "U12" and role 12 "R12": the letter keeps equal numbers of different kinds
    // apart.
    return kind + QString::number(number);
}

QTreeWidgetItem *treeEntry(const QString &iconPath, const QString &text, const QString &data,
                           Qt::ItemFlags flags)
{
    // Made without a parent, so the caller owns the entry until it adds it to the tree.
    auto *entry = new QTreeWidgetItem;
    entry->setIcon(0, QIcon(iconPath));
    entry->setText(0, text);
    entry->setData(0, Qt::UserRole, data);
    entry->setFlags(flags);
    return entry;
}

} // namespace

UserRoles::UserRoles(TcpClient *tcpClient, DBMemory *dbMemory, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserRoles>())
    , m_dbMemory(dbMemory)
{
    initUsersResources();
    m_ui->setupUi(this);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    m_ui->treeWidget->setColumnCount(1);
    m_ui->treeWidget->setHeaderLabels({tr("Group")});
    m_ui->treeWidget->setDragDropMode(QAbstractItemView::DragDrop);
    m_ui->treeWidget->setDragDropOverwriteMode(true);
    m_ui->treeWidget->setDefaultDropAction(Qt::TargetMoveAction);
    m_ui->treeWidget->setAutoExpandDelay(250);
    m_ui->treeWidget->setAnimated(false);
    // Starts the chain; the users and the account types are asked for by the handlers of the
    // answers before them.
    request(groupsRequest);

    connect(m_ui->pbClose, &QPushButton::clicked, this, &QDialog::accept);
    // Close is connected before this point because it must work without the write right. The
    // signals that change the tree, the drop signal included, stay unconnected for such a user.
    if (!mayChange()) {
        m_ui->pbApply->setEnabled(false);
        m_ui->pbAddOne->setEnabled(false);
        m_ui->pbRemoveOne->setEnabled(false);
        m_ui->pbAddAll->setEnabled(false);
        m_ui->pbRemoveAll->setEnabled(false);
        return;
    }
    connect(m_ui->pbApply, &QPushButton::clicked, this, &UserRoles::onApplyClicked);
    connect(m_ui->pbAddOne, &QPushButton::clicked, this, &UserRoles::onAddOneClicked);
    connect(m_ui->pbAddAll, &QPushButton::clicked, this, &UserRoles::onAddAllClicked);
    connect(m_ui->pbRemoveOne, &QPushButton::clicked, this, &UserRoles::onRemoveOneClicked);
    connect(m_ui->pbRemoveAll, &QPushButton::clicked, this, &UserRoles::onRemoveAllClicked);
    connect(m_ui->pbRemoveUser, &RemoveUserButton::itemDropped, this, &UserRoles::itemDropped);
}

UserRoles::~UserRoles()
{
    closeChildMessageBoxes(this);
}

void UserRoles::setIconSize(QSize iconSize)
{
    Q_UNUSED(iconSize)
}

void UserRoles::onApplyClicked() {}

bool UserRoles::mayChange() const
{
    // Asked anew on each call instead of being remembered, and the handlers that change the tree
    // call it again themselves. Without a store there is no right.
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::UserAdministration, Access::Write);
}

void UserRoles::request(quint16 number)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    // The queued call runs in the client's thread. It holds copies of the number and the reference
    // and nothing of the dialog, which may be gone by then.
    QMetaObject::invokeMethod(
        client, [client, number, widgetRef] { client->requestNoParams(number, widgetRef); },
        Qt::QueuedConnection);
}

void UserRoles::ResponseGroupList(QByteArray groupList)
{
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(groupList);
    // Both are emptied so that groups missing from a new list do not linger in the tree or the
    // hierarchy.
    m_hierarchy.clear();
    m_groups.clear();
    const QStringList parts = plain.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        GroupRecord group;
        // A result of 0 is the success case here. An id of 0 or less is refused as well, in line
        // with `parentId >= 1`, which is what counts as having a parent.
        if (GroupRecord::fromText(group, part) != 0 || group.id <= 0)
            continue;
        m_groups.insert(group.id, group);
        m_hierarchy.merge(group);
    }
    // Built once all groups are merged. ResponseAllUsers() queries the hierarchy, so the users may
    // be requested only after this.
    m_hierarchy.build();
    request(usersRequest);
}

void UserRoles::ResponseAllUsers(QByteArray userList)
{
    // The user list is enciphered under the Settings role, unlike the other two lists of this
    // dialog.
    const QString plain = CipherKeys::cipher(CipherRole::Settings).decryptBytesToString(userList);
    const QStringList parts = plain.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const int bar = part.indexOf(QLatin1Char('|'));
        if (bar < 1)
            continue;
        const quint16 id = quint16(part.left(bar).toInt());
        // A user for whom the hierarchy returns no group is left out, and so appears neither in
        // the list nor under a role.
        if (m_hierarchy.collectGroups(id, true).isEmpty())
            continue;
        m_users.insert(id, part.mid(bar + 1));
    }
    request(accountTypesRequest);
}

void UserRoles::ResponseUserAccountTypes(QString data)
{
    // An empty answer brings no types, but the refresh below still runs, so the groups and users
    // already loaded are shown.
    if (!data.isEmpty()) {
        const QString plain =
            CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(data);
        const QStringList parts = plain.split(QLatin1Char(';'));
        for (const QString &part : parts) {
            UserAccountType type;
            if (UserAccountType::fromText(type, part))
                m_accountTypes.insert(type.number(), type);
        }
    }
    onRefresh();
}

void UserRoles::onRefresh()
{
    // A second refresh shows the data anew instead of adding everything twice.
    m_ui->lwUsers->clear();
    // clear() deletes the entries, which leaves the pointers in m_groupEntries dangling. That map
    // must be emptied before groupEntry() looks into it again.
    m_ui->treeWidget->clear();
    m_groupEntries.clear();

    const QIcon userIcon(QStringLiteral(":/gebruikersadministratie"));
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it) {
        auto *entry = new QListWidgetItem(userIcon, it.value(), m_ui->lwUsers);
        entry->setData(Qt::UserRole, entryData(userKind, it.key()));
    }
    // After sorting, a row no longer matches the order of m_users; the user of a row is known only
    // from the key in its data.
    m_ui->lwUsers->sortItems();

    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        // A fresh set for each group, since it marks only the chain of ancestors being walked, not
        // all groups seen so far.
        QSet<int> visiting;
        groupEntry(it.key(), visiting);
    }
    m_ui->treeWidget->sortItems(0, Qt::AscendingOrder);
}

QTreeWidgetItem *UserRoles::groupEntry(int id, QSet<int> &visiting)
{
    // The entry already exists when an earlier group had this one as an ancestor.
    if (QTreeWidgetItem *made = m_groupEntries.value(id))
        return made;
    // Marked before going up to the parent, so that a chain leading back here is noticed. If
    // groups 1 and 2 name each other as parent, the walk from 1 reaches 2, finds 1 marked and
    // makes 2 a top-level entry with 1 below it.
    visiting.insert(id);
    // operator[] would add an empty group for an unknown id. The callers prevent that: onRefresh()
    // passes keys of the map, and the recursion tests contains() first.
    const GroupRecord &group = m_groups[id];
    QTreeWidgetItem *parentEntry = nullptr;
    if (group.parentId >= 1 && m_groups.contains(group.parentId) &&
        !visiting.contains(group.parentId))
        parentEntry = groupEntry(group.parentId, visiting);

    QTreeWidgetItem *entry =
        treeEntry(QStringLiteral(":/groep"), group.name, entryData(groupKind, id),
                  Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (parentEntry)
        parentEntry->addChild(entry);
    else
        m_ui->treeWidget->addTopLevelItem(entry);
    m_groupEntries.insert(id, entry);
    addRoleItems(entry, group);
    return entry;
}

void UserRoles::addRoleItems(QTreeWidgetItem *entry, const GroupRecord &group)
{
    // Turns user -> type into type -> users, so each role finds its holders in one lookup. {12: 3,
    // 15: 3, 20: 4} becomes 3: [12, 15] and 4: [20].
    QMap<int, QList<int>> usersByType;
    for (auto it = group.userAccountTypes.cbegin(); it != group.userAccountTypes.cend(); ++it)
        usersByType[it.value()].append(it.key());

    for (const UserAccountType &type : qAsConst(m_accountTypes)) {
        // Roles without a holder get an entry too, since it is the place where users are added. A
        // role accepts drops but cannot be dragged; its users are the reverse, and groups allow
        // neither.
        QTreeWidgetItem *role =
            treeEntry(QStringLiteral(":/keys"), type.name(), entryData(roleKind, type.number()),
                      Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
        role->setToolTip(0, type.description());
        entry->addChild(role);
        const QList<int> holders = usersByType.value(type.number());
        for (const int user : holders) {
            // A holder may be missing from the users kept, and then there is no name to show.
            const auto name = m_users.constFind(quint16(user));
            if (name == m_users.cend())
                continue;
            role->addChild(treeEntry(
                QStringLiteral(":/gebruikersadministratie"), *name, entryData(userKind, user),
                Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled));
        }
    }
}

QTreeWidgetItem *UserRoles::currentTreeEntry(QChar kind) const
{
    // Null covers both no current entry and a current entry of another kind, so callers need only
    // one test before they treat it as a role or a user.
    QTreeWidgetItem *entry = m_ui->treeWidget->currentItem();
    if (!entry || !entry->data(0, Qt::UserRole).toString().startsWith(kind))
        return nullptr;
    return entry;
}

QTreeWidgetItem *UserRoles::copyOfListEntry(int row) const
{
    // The row must exist, as item() gives null outside the list. The list entry itself stays, so
    // the same user can be put under several roles.
    const QListWidgetItem *source = m_ui->lwUsers->item(row);
    auto *entry = new QTreeWidgetItem;
    entry->setIcon(0, QIcon(QStringLiteral(":/gebruikersadministratie")));
    entry->setText(0, source->text());
    entry->setData(0, Qt::UserRole, source->data(Qt::UserRole));
    return entry;
}

void UserRoles::refuse(const QString &text)
{
    QMyMessageBox::critical(this, tr("User roles"), text);
}

void UserRoles::onAddOneClicked()
{
    if (!mayChange())
        return;
    const int row = m_ui->lwUsers->currentRow();
    // The user is checked before the role, so with neither selected only the message about the
    // user appears.
    if (row < 0 || !m_ui->lwUsers->currentItem()) {
        refuse(tr("Select a user first"));
        return;
    }
    QTreeWidgetItem *role = currentTreeEntry(roleKind);
    if (!role) {
        refuse(tr("Select a role first"));
        return;
    }
    role->addChild(copyOfListEntry(row));
}

void UserRoles::onAddAllClicked()
{
    if (!mayChange())
        return;
    QTreeWidgetItem *role = currentTreeEntry(roleKind);
    if (!role)
        return;
    for (int row = 0; row < m_ui->lwUsers->count(); ++row)
        role->addChild(copyOfListEntry(row));
}

void UserRoles::onRemoveOneClicked()
{
    if (!mayChange())
        return;
    QTreeWidgetItem *user = currentTreeEntry(userKind);
    if (!user) {
        refuse(tr("Select a user first"));
        return;
    }
    // Deleting a tree entry also takes it out of its parent. The user stays in the list and can be
    // added again.
    delete user;
}

void UserRoles::onRemoveAllClicked()
{
    if (!mayChange())
        return;
    QTreeWidgetItem *role = currentTreeEntry(roleKind);
    if (!role) {
        refuse(tr("Select a role first"));
        return;
    }
    // The children are detached first and then freed; the role entry stays as a target for new
    // users.
    qDeleteAll(role->takeChildren());
}

void UserRoles::itemDropped(QWidget *w, QStandardItem *md)
{
    if (!mayChange() || !w || !md || w != m_ui->treeWidget)
        return;
    QTreeWidgetItem *current = m_ui->treeWidget->currentItem();
    // The key of the dropped item must match that of the current entry, or the delete below would
    // hit an entry other than the one dragged.
    if (!current || md->data(Qt::UserRole).toString() != current->data(0, Qt::UserRole).toString())
        return;
    // Groups and roles cannot be dragged: only user entries of the tree arrive here.
    const int topLevel = m_ui->treeWidget->indexOfTopLevelItem(current);
    // Users normally sit under a role, where this index is -1 and the delete alone detaches the
    // entry from its parent.
    if (topLevel >= 0)
        m_ui->treeWidget->takeTopLevelItem(topLevel);
    delete current;
}
