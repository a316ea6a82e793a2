// Copyright (c) Vistrel developers
#include "ui/groupsettings.h"
#include "ui_groupsettings.h"

#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/groupnamerule.h"
#include "ui/grouprequests.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>

#include <algorithm>

namespace {
// Lists station groups and turns the Add, Properties and Delete buttons into calls on
// GroupRequests. Sending a request changes nothing here: m_groups and the list follow only through
// appendGroups(), storeGroup() and forgetGroup(). The two are tied by the group's reference, a
// number as the map's key and text in the item's UserRole. This empty map stands in for a station
// or type map that was not given, so the code can use both pointers without testing them; being
// static, it outlives every dialog.
const QMap<int, QString> &noGroupSettingsEntries()
{
    static const QMap<int, QString> none;
    return none;
}
} // namespace

// The station and type maps are kept as pointers, not copied, so they must outlive the dialog.
// Entries that arrive later are seen by the next editGroup().
GroupSettings::GroupSettings(GroupRequests &requests, const QMap<int, QString> *stations,
                             const QMap<int, QString> *groupTypes, const Look &look,
                             QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GroupSettings>())
    , m_requests(requests)
    , m_look(look)
    , m_stations(stations ? stations : &noGroupSettingsEntries())
    , m_groupTypes(groupTypes ? groupTypes : &noGroupSettingsEntries())
{
    m_ui->setupUi(this);
    if (!look.windowIcon.isEmpty())
        setWindowIcon(QIcon(look.windowIcon));
    // Removed, not hidden: a hidden default button would still take the Enter key.
    if (look.closeButton) {
        // The pointers to the deleted buttons stay in m_ui and must not be used after this; the
        // other branch does the same with pbClose.
        delete m_ui->pbOk;
        delete m_ui->pbCancel;
        connect(m_ui->pbClose, &QPushButton::clicked, this, &GroupSettings::Ok_clicked);
        dialogkeys::setUpButtons(this, m_ui->pbClose);
    } else {
        delete m_ui->pbClose;
        connect(m_ui->pbOk, &QPushButton::clicked, this, &GroupSettings::Ok_clicked);
        connect(m_ui->pbCancel, &QPushButton::clicked, this, &GroupSettings::Cancel_clicked);
        dialogkeys::setUpButtons(this, m_ui->pbOk);
    }
    connect(m_ui->pbAddGroup, &QPushButton::clicked, this, &GroupSettings::AddGroup_clicked);
    connect(m_ui->pbPropertiesGroup, &QPushButton::clicked, this,
            &GroupSettings::PropertiesGroup_clicked);
    connect(m_ui->pbDeleteGroup, &QPushButton::clicked, this, &GroupSettings::DeleteGroup_clicked);
    // Read once, for the look of the buttons. The right can change while the dialog is open, so
    // mayChange() asks again at each action.
    const bool write = m_requests.mayChangeGroups();
    for (QPushButton *button : {m_ui->pbAddGroup, m_ui->pbPropertiesGroup, m_ui->pbDeleteGroup})
        button->setEnabled(write);
}

GroupSettings::~GroupSettings()
{
    closeChildMessageBoxes(this);
}

void GroupSettings::appendGroups(const QVector<GroupDefinition> &groups)
{
    for (const GroupDefinition &group : groups) {
        // The map replaces an entry with the same reference, but appendItem() adds a row without
        // looking for one. A group already listed goes through storeGroup() instead.
        m_groups.insert(group.reference().toInt(), group);
        appendItem(group);
    }
}

void GroupSettings::storeGroup(const GroupDefinition &group)
{
    // The map comes first, because groupUpdated() reads the new name from it.
    m_groups.insert(group.reference().toInt(), group);
    groupUpdated(group.reference());
}

void GroupSettings::forgetGroup(const QString &groupRef)
{
    m_groups.remove(groupRef.toInt());
    groupRemoved(groupRef);
}

bool GroupSettings::mayChange()
{
    if (m_requests.mayChangeGroups())
        return true;
    QMyMessageBox::critical(this, tr("Group Settings"),
                            tr("You have no right to change the user groups."));
    return false;
}

void GroupSettings::AddGroup_clicked()
{
    addGroup(QString());
}

void GroupSettings::addGroup(const QString &name)
{
    if (!mayChange())
        return;
    AddGroup dialog(this, m_look.addIcon);
    // The field is found by its object name, which must stay the same in the form for the name to
    // be filled in.
    if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("leGroupName")))
        edit->setText(name);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    GroupDefinition group;
    group.setName(groupnamerule::typedName(dialog.groupName()));
    // The dialog's OK refuses such a name; checked again, whatever closed it.
    const QString refusal = fieldcheck::check(groupnamerule::newGroupName(), group.name());
    if (!refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Add Group"), refusal);
        return;
    }
    // The group carries no reference yet, and no row is added here; that happens when storeGroup()
    // is called with the stored group.
    m_requests.addGroup(group);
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
    AdvancedGroupSettings dialog(this, m_look.propertiesIcon);
    dialog.setGroupName(shown.name());
    // Taken up again after a refusal, the header still names the group as the server has it.
    const auto stored = m_groups.constFind(shown.reference().toInt());
    auto *header = dialog.findChild<QLabel *>(QStringLiteral("laGroupName"));
    if (stored != m_groups.cend() && header)
        header->setText(stored->name());
    for (auto it = m_stations->cbegin(); it != m_stations->cend(); ++it)
        dialog.addStation(it.value(), QString::number(it.key()),
                          shown.stations().contains(it.key()));
    // A type the map does not know gives an empty name. The comparison below then sees no change
    // if the dialog returns it as it was, and the group keeps its type number.
    const QString previousType = m_groupTypes->value(shown.type());
    dialog.setGroupTypeName(previousType);
    for (auto it = m_groupTypes->cbegin(); it != m_groupTypes->cend(); ++it)
        dialog.addGroupType(it.value(), QString::number(it.key()));
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    // Starting from a copy keeps whatever this dialog does not show, the reference among it.
    GroupDefinition changed = shown;
    // The member test runs both ways: nothing checked that was not a member, and no member on
    // offer left unchecked. Only then is the old order kept.
    const QVector<int> checked = dialog.checkedStations();
    // Members left as they were keep their order.
    const bool membersKept =
        std::all_of(checked.cbegin(), checked.cend(),
                    [&shown](int station) { return shown.stations().contains(station); }) &&
        std::all_of(shown.stations().cbegin(), shown.stations().cend(), [&](int station) {
            return !m_stations->contains(station) || checked.contains(station);
        });
    // Take members 5, 2, 9 with 9 missing from the station map. Checking 2 and 5 leaves 5, 2, 9 as
    // they were; checking 2, 5 and 7 clears the list, adds those three and then 9.
    if (!membersKept) {
        changed.clearStations();
        for (const int station : checked)
            changed.addStation(station);
        // Members the station map does not hold (not loaded, or not this user's) were not
        // shown, so the administrator cannot have meant to remove them.
        for (const int station : shown.stations()) {
            if (!m_stations->contains(station) && !changed.stations().contains(station))
                changed.addStation(station);
        }
    }
    // The old name is passed along so that one nobody touched is not trimmed; it still has to pass
    // the check that follows.
    changed.setName(groupnamerule::typedName(dialog.groupName(), shown.name()));
    const QString refusal = fieldcheck::check(groupnamerule::propertiesName(), changed.name());
    if (!refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Group properties"), refusal);
        return;
    }
    if (dialog.groupTypeName() != previousType) {
        // The dialog returns a name, so the number is looked up again. Where two types share a
        // name, the lower number wins, as QMap runs in key order.
        for (auto it = m_groupTypes->cbegin(); it != m_groupTypes->cend(); ++it) {
            if (it.value() == dialog.groupTypeName()) {
                changed.setType(it.key());
                break;
            }
        }
    }
    // The row keeps its old name until storeGroup() brings the changed group.
    m_requests.changeGroup(changed);
}

void GroupSettings::DeleteGroup_clicked()
{
    GroupDefinition group;
    // The selection is tested first, so a missing one is reported before a missing right. The
    // group itself is not used further.
    if (!selectedGroup(tr("Deleting Group"), group) || !mayChange())
        return;
    const QListWidgetItem *item = m_ui->lwGroups->currentItem();
    // Taken out before the question, because the item could be deleted by forgetGroup() while the
    // box is open.
    const QString reference = item->data(Qt::UserRole).toString();
    if (confirmRemoval(item->text()))
        m_requests.removeGroup(reference);
}

bool GroupSettings::confirmRemoval(const QString &name)
{
    // Only Yes removes; No, Cancel and closing the box all leave the group alone.
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    if (m_look.namedConfirmation)
        return QMyMessageBox::withDetails(this, QMessageBox::NoIcon, QString(),
                                          tr("You are about to delete group ") + name,
                                          QStringLiteral("Are you sure ?"), buttons,
                                          QMessageBox::No) == QMessageBox::Yes;
    return QMyMessageBox::question(this, tr("You are about to delete group "), tr("Are you sure ?"),
                                   buttons) == QMessageBox::Yes;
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
    // The item's number is cut to 16 bits, as the server's references are.
    const auto held = m_groups.constFind(quint16(item->data(Qt::UserRole).toString().toInt()));
    // The result is written only on success, so callers must test the return value before using
    // the group.
    if (held == m_groups.cend())
        return false;
    group = *held;
    return true;
}

void GroupSettings::groupUpdated(QString groupRef)
{
    const int reference = groupRef.toInt();
    const auto held = m_groups.constFind(reference);
    if (held == m_groups.cend())
        return;
    // An existing row is renamed in place, which keeps its position and the selection; a reference
    // not yet listed gets a new row.
    if (QListWidgetItem *item = itemOf(reference))
        item->setText(held->name());
    else
        appendItem(*held);
}

void GroupSettings::groupRemoved(QString groupRef)
{
    QListWidgetItem *item = itemOf(groupRef.toInt());
    // A group that was not listed goes without the message.
    if (!item)
        return;
    // Deleting the item also takes it out of the list widget.
    delete item;
    QMyMessageBox::information(this, tr("Deleting Group"), tr("Group successfully removed"));
}

void GroupSettings::appendItem(const GroupDefinition &group)
{
    // Given the list as parent, the item is appended at once and owned by it.
    auto *item = new QListWidgetItem(QIcon(m_look.itemIcon), group.name(), m_ui->lwGroups);
    item->setData(Qt::UserRole, group.reference());
}

QListWidgetItem *GroupSettings::itemOf(int reference) const
{
    for (int i = 0; i < m_ui->lwGroups->count(); ++i) {
        QListWidgetItem *item = m_ui->lwGroups->item(i);
        // References are compared as numbers, so "07" and "7" are the same group; text that is no
        // number reads as 0.
        if (item->data(Qt::UserRole).toString().toInt() == reference)
            return item;
    }
    return nullptr;
}
