// Copyright (c) Vistrel developers
#include "users/groupsettings.h"

#include "users/useradminright.h"
#include "users/usericons.h"
#include "users/usergroupstyle.h"
#include "users/usergrouplists.h"
#include "users/usergroupslogging.h"

#include "crypto/cipherkeys.h"
#include "net/requestrelay.h"
#include "ui/groupnamerule.h"
#include "ui/grouprequests.h"
#include "ui/qmymessagebox.h"

#include <QQueue>

namespace konfex {

/// The action numbers of the group request; outside the anonymous namespace, since the
/// requests class below keeps one per request sent.
enum class GroupAction : quint16 { Add = 1, Change = 2 };

namespace {
::GroupSettings::Look configurationLook()
{
    initUserIcons();
    ::GroupSettings::Look look;
    look.windowIcon = QStringLiteral(":/groupsettings");
    look.itemIcon = QStringLiteral(":/group");
    look.addIcon = look.windowIcon;
    look.propertiesIcon = look.windowIcon;
    look.closeButton = true;
    look.namedConfirmation = true;
    return look;
}
} // namespace

/// The dialog's requests through the relay, under the dialog's own reference; additions and
/// changes sent and not yet answered are kept in the order sent, as the server answers in
/// request order.
class GroupSettings::Requests : public GroupRequests
{
public:
    // Holds the group as it was sent, so a refusal can open the dialog again on the values that
    // were given; the server's answer need not carry them.
    struct Sent
    {
        GroupAction action;
        GroupDefinition group;
    };

    // Constructed before the dialog is registered, so `widgetRef` is still 0 here; the dialog's
    // constructor fills it in before its first request.
    explicit Requests(RequestRelay *relay)
        : relay(relay)
    {}

    // Asks the relay on each call instead of keeping the answer, so a change of rights takes
    // effect at once. Without a relay nothing may be changed.
    bool mayChangeGroups() const override
    {
        return relay && relay->hasPrivilege(useradminright::privilege, useradminright::writeLevel);
    }
    void addGroup(const GroupDefinition &group) override { send(GroupAction::Add, group); }
    void changeGroup(const GroupDefinition &group) override { send(GroupAction::Change, group); }
    void removeGroup(const QString &groupRef) override
    {
        if (relay)
            relay->removeGroup(widgetRef, groupRef);
    }

    // Becomes null by itself when the relay is destroyed before the dialog, which is why each use
    // tests it first.
    QPointer<RequestRelay> relay;
    qint16 widgetRef = 0;
    QQueue<Sent> sent;

private:
    void send(GroupAction action, const GroupDefinition &group)
    {
        // Queued only when the relay reports that the request was taken. An entry for a request
        // that never went out would pair each later answer with the wrong group.
        if (relay && relay->updateGroup(widgetRef, quint16(action), group.toString()))
            sent.enqueue({action, group});
    }
};

GroupSettings::GroupSettings(RequestRelay *relay, const QMap<int, QString> *stations,
                             QWidget *parent)
    : GroupSettings(std::make_unique<Requests>(relay), stations, parent)
{}

// The base class is built before the members, so it gets `*requests` while the parameter still
// owns the object. Moving the pointer into `m_requests` afterwards leaves the object where it is,
// and a reference held by the base stays valid. `m_groupTypeMap` does not exist yet either at that
// point: only its address may be used until the base is complete.
GroupSettings::GroupSettings(std::unique_ptr<Requests> requests, const QMap<int, QString> *stations,
                             QWidget *parent)
    : ::GroupSettings(*requests, stations, &m_groupTypeMap, configurationLook(), parent)
    , m_requests(std::move(requests))
{
    usergroupstyle::apply(*this);
    RequestRelay *relay = m_requests->relay;
    if (!relay)
        return;
    // Registration comes first, because both requests carry the reference it returns.
    m_requests->widgetRef = relay->registerReceiver(this);
    relay->requestGroupList(m_requests->widgetRef);
    relay->requestAllGroupTypes(m_requests->widgetRef);
}

GroupSettings::~GroupSettings()
{
    if (m_requests->relay)
        m_requests->relay->unregisterReceiver(m_requests->widgetRef);
}

void GroupSettings::ResponseGroupList(QByteArray grouplist)
{
    const QString text =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(grouplist);
    // An empty text from a payload that was not empty means the deciphering failed. Only the size
    // is logged, never the content.
    if (text.isEmpty() && !grouplist.isEmpty())
        qCWarning(lcKonfexUserGroups)
            << "group list did not decipher," << grouplist.size() << "bytes";
    appendGroups(usergrouplists::readGroups(text));
}

void GroupSettings::ResponseAllGroupTypes(QString groupTypes)
{
    usergrouplists::readGroupTypes(groupTypes, m_groupTypeMap);
}

void GroupSettings::ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus)
{
    // Answers come in the order of the requests, so the oldest change sent is this one.
    const bool known = !m_requests->sent.isEmpty();
    // Taken off the queue before the status is looked at: a stored group uses up its entry just as
    // a refused one does, or the next answer would meet the wrong request. With an empty queue a
    // placeholder stands in, and `known` keeps it from being used as a real request.
    const Requests::Sent sent =
        known ? m_requests->sent.dequeue() : Requests::Sent{GroupAction::Add, {}};
    // A status of 1 or more means stored; 0 and negative values are refusals, and the number is
    // shown to the user.
    if (iStatus < 1) {
        const bool change = iAction == quint16(GroupAction::Change);
        const QString title = change ? tr("Changing Group Settings") : tr("Adding Group");
        // The reason is worked out from what was sent. The answer's own text serves only when no
        // request was queued.
        GroupDefinition refused = sent.group;
        if (!known)
            refused.fromString(group);
        QString text =
            (change ? tr("Error in changing group settings ") : tr("Error in adding group ")) +
            QString::number(iStatus);
        // Checked against the groups the dialog holds now. When the name rule finds nothing to
        // object to, the message shows the status number alone.
        const QString reason = groupnamerule::refusalReason(refused, groups().values());
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        // Without the sent values there is nothing to open again, so the refusal is only reported.
        if (!known) {
            QMyMessageBox::critical(this, title, text);
            return;
        }
        const QString question =
            sent.action == GroupAction::Add
                ? tr("Do you want to add the group again with the name you gave?")
                : tr("Do you want to open the group's properties again with the values you "
                     "gave?");
        if (QMyMessageBox::critical(this, title, text + QLatin1String("\n\n") + question,
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) != QMessageBox::Yes)
            return;
        // A refused addition starts over from the name alone, while a refused change opens with
        // the whole group as it was sent.
        if (sent.action == GroupAction::Add)
            addGroup(sent.group.name());
        else
            editGroup(sent.group);
        return;
    }
    // Emitted before the answer is parsed, so listeners hear of the stored group even when its
    // text yields no group below.
    emit groupsSaved();
    const QVector<GroupDefinition> read = usergrouplists::readGroups(group);
    if (read.isEmpty()) {
        qCWarning(lcKonfexUserGroups) << "stored group without a reference, status" << iStatus;
        return;
    }
    storeGroup(read.first());
}

// Removals are not queued: the answer names the group itself, so it needs no pairing with a
// request.
void GroupSettings::ResponseRemoveGroup(QString groupref, qint16 iStatus)
{
    if (iStatus < 1) {
        QMyMessageBox::critical(this, tr("Deleting Group"),
                                tr("Error removing Group ") + QString::number(iStatus));
        return;
    }
    emit groupsSaved();
    forgetGroup(groupref);
}

} // namespace konfex
