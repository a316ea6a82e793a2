// Copyright (c) Vistrel developers
#include "users/groupsettings.h"
#include "ui_groupsettings.h"

#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "records/groupdefinition.h"
#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"

// Lists the groups and turns button clicks into requests to the parent, without changing the maps
// or the list itself. A click runs a dialog, builds the text of the new or changed group (for a
// removal, just its reference) and passes it to `request`. The rows change later, when the parent
// signals `groupUpdated` or `groupRemoved`. Each row carries the group's reference as user data,
// and that links a row to its map entry.
GroupSettings::GroupSettings(const QMap<quint16, GroupDefinition> *groups,
                             const QMap<int, QString> *stations,
                             const QMap<int, QString> *groupTypes, DBMemory *dbMemory,
                             QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GroupSettings>())
    , m_groups(groups)
    , m_stations(stations)
    , m_groupTypes(groupTypes)
    , m_dbMemory(dbMemory)
{
    initUserDialogResources();
    m_ui->setupUi(this);
    connect(m_ui->pbAddGroup, &QPushButton::clicked, this, &GroupSettings::AddGroup_clicked);
    connect(m_ui->pbPropertiesGroup, &QPushButton::clicked, this,
            &GroupSettings::PropertiesGroup_clicked);
    connect(m_ui->pbDeleteGroup, &QPushButton::clicked, this, &GroupSettings::DeleteGroup_clicked);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &GroupSettings::Ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &GroupSettings::Cancel_clicked);
    // The parent is the user administration dialog, a class this area does not see.
    if (parent && parent->metaObject()->indexOfSignal("groupUpdated(QString)") >= 0)
        connect(parent, SIGNAL(groupUpdated(QString)), this, SLOT(groupUpdated(QString)));
    // A string-based connect to a signal the parent lacks would fail with a runtime warning, so
    // the signal is looked up first. Under such a parent the list simply does not follow removals.
    if (parent && parent->metaObject()->indexOfSignal("groupRemoved(QString)") >= 0)
        connect(parent, SIGNAL(groupRemoved(QString)), this, SLOT(groupRemoved(QString)));
    for (const GroupDefinition &group : *m_groups)
        appendRow(group);
    const bool write = mayChange();
    m_ui->pbAddGroup->setEnabled(write);
    m_ui->pbPropertiesGroup->setEnabled(write);
    m_ui->pbDeleteGroup->setEnabled(write);
}

GroupSettings::~GroupSettings()
{
    closeChildMessageBoxes(this);
}

// Without a `DBMemory` nothing may be changed. The constructor sets the buttons just once, so the
// three handlers ask again at each click, and a privilege lost while the dialog is open still
// stops the request.
bool GroupSettings::mayChange() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::UserAdministration, Access::Write);
}

void GroupSettings::AddGroup_clicked()
{
    if (!mayChange())
        return;
    AddGroup dialog(this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // Only the name is filled in; all else keeps the defaults of a new `GroupDefinition`.
    GroupDefinition group;
    group.setName(dialog.groupName());
    request("RequestAddGroup", group.toString());
}

void GroupSettings::PropertiesGroup_clicked()
{
    if (!mayChange())
        return;
    const QListWidgetItem *row = m_ui->lwGroups->currentItem();
    if (!row) {
        QMyMessageBox::critical(this, tr("Group properties"), tr("Select a group first"));
        return;
    }
    // The map may no longer hold the group although its row is still listed; the click then does
    // nothing.
    const auto held = m_groups->constFind(quint16(row->data(Qt::UserRole).toInt()));
    if (held == m_groups->cend())
        return;
    // A copy, because the map is only read here and may change while the dialog below runs its
    // event loop. `held` must not be used after that.
    GroupDefinition group = *held;

    AdvancedGroupSettings dialog(this);
    dialog.setGroupName(group.name());
    for (auto it = m_stations->cbegin(); it != m_stations->cend(); ++it)
        dialog.addStation(it.value(), QString::number(it.key()),
                          group.stations().contains(it.key()));
    // Empty when the map has no type of that number.
    const QString previousType = m_groupTypes->value(group.type());
    dialog.setGroupTypeName(previousType);
    for (auto it = m_groupTypes->cbegin(); it != m_groupTypes->cend(); ++it)
        dialog.addGroupType(it.value(), QString::number(it.key()));
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    // The ticked stations replace the old set as a whole, so a station that was unticked drops
    // out.
    group.clearStations();
    const QVector<int> stations = dialog.checkedStations();
    for (const int station : stations)
        group.addStation(station);
    group.setName(dialog.groupName());
    // The dialog returns a name, not a number, so the type is looked up only when the name
    // changed. If types 1 and 2 share a name and the group has type 2, leaving the choice alone
    // keeps 2, where a lookup would stop at 1. A name that matches no type leaves the number as it
    // was.
    if (dialog.groupTypeName() != previousType) {
        for (auto it = m_groupTypes->cbegin(); it != m_groupTypes->cend(); ++it) {
            if (it.value() == dialog.groupTypeName()) {
                group.setType(it.key());
                break;
            }
        }
    }
    request("RequestUpdateGroup", group.toString());
}

void GroupSettings::DeleteGroup_clicked()
{
    if (!mayChange())
        return;
    const QListWidgetItem *row = m_ui->lwGroups->currentItem();
    if (!row) {
        QMyMessageBox::critical(this, tr("Deleting Group"), tr("Select a group first"));
        return;
    }
    // Taken as a copy before the question is asked: while that box is open, `groupRemoved` may
    // delete the row, which is not touched again below.
    const QString reference = row->data(Qt::UserRole).toString();
    if (!m_groups->contains(quint16(reference.toInt())))
        return;
    const QMessageBox::StandardButton answer =
        QMyMessageBox::question(this, tr("You are about to delete group "), tr("Are you sure ?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        request("RequestRemoveGroup", reference);
}

void GroupSettings::Ok_clicked()
{
    accept();
}

// Differs from OK only in the dialog's result: requests already handed on are not taken back.
void GroupSettings::Cancel_clicked()
{
    reject();
}

// Serves both additions and changes: a listed group gets its new name, an unlisted one a new row.
// The parent must have updated the map before it signals, as the name is read from there; a number
// the map lacks is ignored.
void GroupSettings::groupUpdated(QString groupRef)
{
    const int number = groupRef.toInt();
    const auto held = m_groups->constFind(quint16(number));
    if (held == m_groups->cend())
        return;
    if (QListWidgetItem *row = rowOf(number))
        row->setText(held->name());
    else
        appendRow(*held);
}

void GroupSettings::groupRemoved(QString groupRef)
{
    QListWidgetItem *row = rowOf(groupRef.toInt());
    if (!row)
        return;
    // Deleting the item also takes it out of the list widget.
    delete row;
    QMyMessageBox::information(this, tr("Deleting Group"), tr("Group successfully removed"));
}

void GroupSettings::appendRow(const GroupDefinition &group)
{
    auto *row = new QListWidgetItem(QIcon(QStringLiteral(":/usersandgroups/group")), group.name(),
                                    m_ui->lwGroups);
    row->setData(Qt::UserRole, group.reference());
}

// Compares numbers rather than texts, and returns null when no row has the number.
QListWidgetItem *GroupSettings::rowOf(int number) const
{
    for (int i = 0; i < m_ui->lwGroups->count(); ++i) {
        QListWidgetItem *row = m_ui->lwGroups->item(i);
        if (row->data(Qt::UserRole).toString().toInt() == number)
            return row;
    }
    return nullptr;
}

void GroupSettings::request(const char *slot, const QString &text)
{
    // Queued, so the click handler finishes before the parent acts on the request.
    namedcall::invoke(parent(), slot, Qt::QueuedConnection, Q_ARG(QString, text));
}
