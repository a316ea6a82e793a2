// Copyright (c) Vistrel developers
#include "users/groupsettings.h"
#include "ui_groupsettings.h"

#include "users/useradminright.h"
#include "users/usericons.h"
#include "users/usergroupstyle.h"
#include "users/usergrouplists.h"
#include "users/usergroupslogging.h"

#include "crypto/cipherkeys.h"
#include "net/tcpclient.h"
#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/childmessageboxes.h"
#include "ui/groupnamerule.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>

namespace konfex {

namespace {
const char *const groupSettingsItemIconPath = ":/group";
const char *const groupSettingsIconPath = ":/groupsettings";

const QMap<int, QString> &groupSettingsNoStations()
{
    static const QMap<int, QString> none;
    return none;
}
} // namespace

GroupSettings::GroupSettings(TcpClient *tcpClient, const QMap<int, QString> *stations,
                             const DBMemory *dataStore, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GroupSettings>())
    , m_tcpClient(tcpClient)
    , m_stations(stations ? stations : &groupSettingsNoStations())
    , m_dataStore(dataStore)
{
    initUserIcons();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QLatin1String(groupSettingsIconPath)));
    usergroupstyle::apply(*this);
    if (tcpClient) {
        m_widgetRef = tcpClient->registerWidget(this);
        QMetaObject::invokeMethod(
            tcpClient,
            [client = tcpClient, ref = m_widgetRef] {
                client->RequestGroupList(ref);
                client->RequestAllGroupTypes(ref);
            },
            Qt::QueuedConnection);
    }
    connect(m_ui->pbAddGroup, &QPushButton::clicked, this, &GroupSettings::AddGroup_clicked);
    connect(m_ui->pbPropertiesGroup, &QPushButton::clicked, this,
            &GroupSettings::PropertiesGroup_clicked);
    connect(m_ui->pbDeleteGroup, &QPushButton::clicked, this, &GroupSettings::DeleteGroup_clicked);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &GroupSettings::Ok_clicked);
    const bool write = useradminright::granted(m_dataStore);
    for (QPushButton *button : {m_ui->pbAddGroup, m_ui->pbPropertiesGroup, m_ui->pbDeleteGroup})
        button->setEnabled(write);
}

GroupSettings::~GroupSettings()
{
    closeChildMessageBoxes(this);
    if (m_tcpClient)
        m_tcpClient->unregisterWidget(m_widgetRef);
}

bool GroupSettings::mayChange()
{
    if (useradminright::granted(m_dataStore))
        return true;
    QMyMessageBox::critical(this, tr("Group Settings"),
                            tr("You have no right to change the user groups."));
    return false;
}

void GroupSettings::ResponseGroupList(QByteArray grouplist)
{
    const QString text =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(grouplist);
    if (text.isEmpty() && !grouplist.isEmpty())
        qCWarning(lcKonfexUserGroups)
            << "group list did not decipher," << grouplist.size() << "bytes";
    const QVector<GroupDefinition> read = usergrouplists::readGroups(text);
    for (const GroupDefinition &group : read) {
        m_groups.insert(group.reference().toInt(), group);
        appendItem(group);
    }
}

void GroupSettings::ResponseAllGroupTypes(QString groupTypes)
{
    usergrouplists::readGroupTypes(groupTypes, m_groupTypeMap);
}

void GroupSettings::AddGroup_clicked()
{
    addGroup(QString());
}

void GroupSettings::addGroup(const QString &name)
{
    if (!mayChange())
        return;
    AddGroup dialog(this, QLatin1String(groupSettingsIconPath));
    if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("leGroupName")))
        edit->setText(name);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    GroupDefinition group;
    group.setName(dialog.groupName());
    if (!acceptsName(tr("Add Group"), group.name()))
        return;
    send(Action::Add, group);
}

void GroupSettings::PropertiesGroup_clicked()
{
    GroupDefinition group;
    if (!selectedGroup(tr("Group properties"), group))
        return;
    editGroup(group);
}

void GroupSettings::editGroup(const GroupDefinition &shown)
{
    if (!mayChange())
        return;
    AdvancedGroupSettings dialog(this, QLatin1String(groupSettingsIconPath));
    dialog.setGroupName(shown.name());
    // Taken up again after a refusal, the header still names the group as the server has it.
    const auto stored = m_groups.constFind(shown.reference().toInt());
    auto *header = dialog.findChild<QLabel *>(QStringLiteral("laGroupName"));
    if (stored != m_groups.cend() && header)
        header->setText(stored->name());
    for (auto it = m_stations->cbegin(); it != m_stations->cend(); ++it)
        dialog.addStation(it.value(), QString::number(it.key()),
                          shown.stations().contains(it.key()));
    const QString previousType = m_groupTypeMap.value(shown.type());
    dialog.setGroupTypeName(previousType);
    for (auto it = m_groupTypeMap.cbegin(); it != m_groupTypeMap.cend(); ++it)
        dialog.addGroupType(it.value(), QString::number(it.key()));
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    GroupDefinition changed = shown;
    changed.clearStations();
    const QVector<int> checked = dialog.checkedStations();
    for (const int station : checked)
        changed.addStation(station);
    // Members the station map does not hold (not loaded, or not this user's) were not shown,
    // so the administrator cannot have meant to remove them.
    for (const int station : shown.stations()) {
        if (!m_stations->contains(station) && !changed.stations().contains(station))
            changed.addStation(station);
    }
    changed.setName(dialog.groupName());
    if (!acceptsName(tr("Group properties"), changed.name()))
        return;
    if (dialog.groupTypeName() != previousType) {
        for (auto it = m_groupTypeMap.cbegin(); it != m_groupTypeMap.cend(); ++it) {
            if (it.value() == dialog.groupTypeName()) {
                changed.setType(it.key());
                break;
            }
        }
    }
    send(Action::Change, changed);
}

void GroupSettings::DeleteGroup_clicked()
{
    GroupDefinition group;
    if (!selectedGroup(tr("Deleting Group"), group) || !mayChange())
        return;
    const QListWidgetItem *item = m_ui->lwGroups->currentItem();
    const QString reference = item->data(Qt::UserRole).toString();
    if (QMyMessageBox::withDetails(this, QMessageBox::NoIcon, QString(),
                                   tr("You are about to delete group ") + item->text(),
                                   QStringLiteral("Are you sure ?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::No) != QMessageBox::Yes ||
        !m_tcpClient)
        return;
    QMetaObject::invokeMethod(
        m_tcpClient.data(),
        [client = m_tcpClient, ref = m_widgetRef, reference] {
            if (client)
                client->RequestRemoveGroup(ref, reference);
        },
        Qt::QueuedConnection);
}

void GroupSettings::Ok_clicked()
{
    accept();
}

void GroupSettings::Cancel_clicked()
{
    reject();
}

bool GroupSettings::selectedGroup(const QString &title, GroupDefinition &group)
{
    const QListWidgetItem *item = m_ui->lwGroups->currentItem();
    if (!item) {
        QMyMessageBox::critical(this, title, tr("Select a group first"));
        return false;
    }
    const auto held = m_groups.constFind(item->data(Qt::UserRole).toString().toInt());
    if (held == m_groups.cend())
        return false;
    group = *held;
    return true;
}

bool GroupSettings::acceptsName(const QString &title, const QString &name)
{
    if (groupnamerule::isAllowed(name))
        return true;
    QMyMessageBox::critical(this, title, groupnamerule::refusal());
    return false;
}

void GroupSettings::send(Action action, const GroupDefinition &group)
{
    if (!m_tcpClient)
        return;
    m_sent.enqueue({action, group});
    QMetaObject::invokeMethod(
        m_tcpClient.data(),
        [client = m_tcpClient, ref = m_widgetRef, action = quint16(action),
         text = group.toString()] {
            if (client)
                client->RequestUpdateGroup(ref, action, text);
        },
        Qt::QueuedConnection);
}

void GroupSettings::ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus)
{
    // Answers come in the order of the requests, so the oldest change sent is this one.
    const bool known = !m_sent.isEmpty();
    const SentChange sent = known ? m_sent.dequeue() : SentChange{Action::Add, {}};
    if (iStatus < 1) {
        const bool change = iAction == quint16(Action::Change);
        const QString title = change ? tr("Changing Group Settings") : tr("Adding Group");
        const QString text =
            (change ? tr("Error in changing group settings ") : tr("Error in adding group ")) +
            QString::number(iStatus);
        if (known)
            offerAgain(sent, title, text);
        else
            QMyMessageBox::critical(this, title, text);
        return;
    }
    const QVector<GroupDefinition> read = usergrouplists::readGroups(group);
    if (read.isEmpty()) {
        qCWarning(lcKonfexUserGroups) << "stored group without a reference, status" << iStatus;
        return;
    }
    m_groups.insert(read.first().reference().toInt(), read.first());
    groupUpdated(read.first().reference());
}

void GroupSettings::offerAgain(const SentChange &change, const QString &title, const QString &text)
{
    const QString question =
        change.action == Action::Add
            ? tr("Do you want to add the group again with the name you gave?")
            : tr("Do you want to open the group's properties again with the values you gave?");
    if (QMyMessageBox::critical(this, title, text + QLatin1String("\n\n") + question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (change.action == Action::Add)
        addGroup(change.group.name());
    else
        editGroup(change.group);
}

void GroupSettings::ResponseRemoveGroup(QString groupref, qint16 iStatus)
{
    if (iStatus < 1) {
        QMyMessageBox::critical(this, tr("Deleting Group"),
                                tr("Error removing Group ") + QString::number(iStatus));
        return;
    }
    m_groups.remove(groupref.toInt());
    groupRemoved(groupref);
}

void GroupSettings::groupUpdated(QString groupRef)
{
    const int reference = groupRef.toInt();
    const auto held = m_groups.constFind(reference);
    if (held == m_groups.cend())
        return;
    if (QListWidgetItem *item = itemOf(reference))
        item->setText(held->name());
    else
        appendItem(*held);
}

void GroupSettings::groupRemoved(QString groupRef)
{
    QListWidgetItem *item = itemOf(groupRef.toInt());
    if (!item)
        return;
    delete item;
    QMyMessageBox::information(this, tr("Deleting Group"), tr("Group successfully removed"));
}

void GroupSettings::appendItem(const GroupDefinition &group)
{
    auto *item = new QListWidgetItem(QIcon(QLatin1String(groupSettingsItemIconPath)), group.name(),
                                     m_ui->lwGroups);
    item->setData(Qt::UserRole, group.reference());
}

QListWidgetItem *GroupSettings::itemOf(int reference) const
{
    for (int i = 0; i < m_ui->lwGroups->count(); ++i) {
        QListWidgetItem *item = m_ui->lwGroups->item(i);
        if (item->data(Qt::UserRole).toString().toInt() == reference)
            return item;
    }
    return nullptr;
}

} // namespace konfex
