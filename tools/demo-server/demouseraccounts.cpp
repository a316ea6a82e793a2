// Copyright (c) Vistrel developers
#include "demouseraccounts.h"
#include "demoshared.h"

#include "crypto/cipherkeys.h"
#include "data/userrecord.h"
#include "demousers.h"
#include "records/groupdefinition.h"

#include <QStringList>

namespace {

// Keeps the accounts and station groups in two maps of text, which last only as long as the object
// and are filled from the demo tables by the constructor. An operation on an account parses its
// text into a record, works on that copy, and must write the text back for a change to last. The
// update methods refuse before they touch a map and otherwise return the text they stored. The
// user list goes out under the settings key, the privilege and group lists under the
// user-administration key. Privilege levels per account type are not held here; the caller passes
// them in.
enum class AccountAction : quint16 { Add = 1, Change = 2 };
// Success is positive and refusals are negative. `unknown` answers both an id that is not stored
// and, for accounts, an action number outside AccountAction.
constexpr qint16 accepted = 1;
constexpr qint16 unknown = -2;
constexpr qint16 nameTaken = -3;

// The privileges the display knows, with the names the user administration lists.
const char *const demoPrivileges =
    "1|Alarm list|See the alarms;2|Event list|See the events;3|Trends|See trends;"
    "4|Reports|Export and save reports;5|Channel list|See channel lists;"
    "6|Station pictures|Open station pictures;7|Acknowledge alarms|Also setpoints;"
    "8|Overview map|See the map;9|Station portal|Open station portals;10|SMS|Send messages;"
    "11|Station blocking|Block stations;13|Station connection|Connect to stations;"
    "14|Analysis|Analyse data;15|Maintenance service|Maintenance tool;"
    "16|Duty roster|Plan duties;17|Communication status|See communication;"
    "18|Data collection|Collect data;19|Options|Change options;"
    "21|User administration|See and change users;23|Alarm priorities|Set priorities;"
    "24|Maintenance settings|Change maintenance settings;25|Monitoring service|See monitors;"
    "26|Alarm monitor|See the alarm monitor;27|Alarm suspension|Suspend alarms;"
    "28|Logbook|Keep the logbook;29|Export application|Export data;41|Dashboard|Dashboard;"
    "42|Update check|Check for updates;43|Weather information|See the weather;"
    "44|Delete alarms|Delete alarms;45|Validation|Validate data;"
    "46|Expected value rules|Edit expected value rules";

// The demo network's groups (as the user roles list them) and their types.
const char *const demoGroupDefinitions[] = {"1|Polders|1", "2|Noord|1|1|2", "3|Zuid|1|3",
                                            "4|Riolering|2|4"};
// The numbers are those in the third field of the group definitions: Polders has 1 and so is a
// Polder, Riolering has 2 and so is Sewerage.
const char *const demoGroupTypes = "1|Polder;2|Sewerage";

SimpleCrypt adminCipher()
{
    return CipherKeys::cipher(CipherRole::UserAdministration);
}

// The parse result is not looked at because the texts in m_users were all written by a record's
// own toString.
UserRecord recordOf(const QString &text)
{
    UserRecord record;
    record.fromString(text);
    return record;
}

void replacePrivileges(UserRecord &user, const QMap<int, int> &privileges)
{
    // keys() is a list of its own, so removing entries does not disturb the loop. Clearing first
    // matters: a privilege missing from the new map would otherwise survive, and an empty map
    // leaves the user with none.
    for (const int privilege : user.privileges().keys())
        user.removePrivilege(privilege);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

} // namespace

DemoUserAccounts::DemoUserAccounts()
{
    for (const DemoUser &user : DemoUsers::all())
        m_users.insert(user.id, DemoUsers::record(user));
    for (const char *text : demoGroupDefinitions) {
        const QString group = QString::fromLatin1(text);
        // The whole text is stored, its first field included: "2|Noord|1|1|2" goes under key 2.
        m_groups.insert(group.section(QLatin1Char('|'), 0, 0).toInt(), group);
    }
}

QByteArray DemoUserAccounts::userList() const
{
    QStringList users;
    // The map is ordered by id, so the list starts as "1|admin;2|operator;3|mechanic;4|guest".
    for (const QString &text : m_users) {
        const UserRecord user = recordOf(text);
        users.append(QString::number(user.id()) + QLatin1Char('|') + user.name());
    }
    return CipherKeys::cipher(CipherRole::Settings).encryptToBytes(users.join(QLatin1Char(';')));
}

QString DemoUserAccounts::nameOf(int id) const
{
    return m_users.contains(id) ? recordOf(m_users.value(id)).name() : QString();
}

QString DemoUserAccounts::oneUser(quint16 id) const
{
    // value() gives an empty string for an unknown id and adds no entry.
    return m_users.value(id);
}

DemoUserAccounts::Stored DemoUserAccounts::updateUser(quint16 action, const QString &record,
                                                      const TypeLevels &levels)
{
    UserRecord user;
    if (!user.fromString(record) || user.name().trimmed().isEmpty())
        return {demoshared::unreadable, QString()};
    // A Change that keeps its name would clash with its own stored record, so the entry with the
    // same id is left out of the comparison.
    for (const QString &text : qAsConst(m_users)) {
        const UserRecord other = recordOf(text);
        if (other.id() != user.id() && other.name().compare(user.name(), Qt::CaseInsensitive) == 0)
            return {nameTaken, QString()};
    }
    // The enum has a fixed underlying type, so any number sent can be cast and the unlisted ones
    // reach the default branch.
    switch (AccountAction(action)) {
    case AccountAction::Add:
        // The id sent is replaced by the highest one plus 1: after accounts 1 to 4 comes 5. Gaps
        // are not filled, but the id of a removed last account is given out again.
        user.setId(m_users.isEmpty() ? 1 : m_users.lastKey() + 1);
        user.setReference(QString::number(user.id()));
        if (user.accountType() > 0 && user.privileges().isEmpty())
            replacePrivileges(user, levels.value(user.accountType()));
        // The display's New User sends a new record's defaults, which show no part of the
        // main window; the account starts with the demo accounts' window instead. A record
        // that chose any part of it (the configuration program's user table) keeps its choice.
        if (DemoUsers::showsNothing(user))
            DemoUsers::giveDemoWindow(user);
        break;
    // Moving the guest from type 2 to type 3 with its privileges untouched gives it the levels of
    // type 3. A type that `levels` does not hold leaves it with none.
    case AccountAction::Change:
        if (!m_users.contains(user.id()))
            return {unknown, QString()};
        // Privileges sent changed along with the type are the sender's choice and stay.
        if (const UserRecord stored = recordOf(m_users.value(user.id()));
            stored.accountType() != user.accountType() && stored.privileges() == user.privileges())
            replacePrivileges(user, levels.value(user.accountType()));
        break;
    default:
        return {unknown, QString()};
    }
    // Written out only now, so that the answer carries the id and privileges settled above and
    // matches what is stored.
    const QString stored = user.toString();
    m_users.insert(user.id(), stored);
    return {accepted, stored};
}

qint16 DemoUserAccounts::removeUser(quint16 id)
{
    return m_users.remove(id) > 0 ? accepted : unknown;
}

QString DemoUserAccounts::logOnRecord(const QString &name, const QString &password,
                                      const TypeLevels &levels) const
{
    // The name matches in any case, the password only exactly.
    for (const QString &text : m_users) {
        UserRecord user = recordOf(text);
        if (user.name().compare(name, Qt::CaseInsensitive) != 0 || user.password() != password)
            continue;
        if (!user.followAccountType())
            return text;
        // Only this copy gets the type's levels; the stored text stays as it is. A later change to
        // the type therefore shows at the next log-on without touching the accounts.
        replacePrivileges(user, levels.value(user.accountType()));
        return user.toString();
    }
    return QString();
}

void DemoUserAccounts::setPrivileges(const QString &name, const QMap<int, int> &privileges)
{
    // The reference lets the new text replace the old one inside the map. A name that matches no
    // account changes nothing.
    for (QString &text : m_users) {
        UserRecord user = recordOf(text);
        if (user.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        replacePrivileges(user, privileges);
        text = user.toString();
    }
}

QByteArray DemoUserAccounts::privilegeList() const
{
    return adminCipher().encryptToBytes(QString::fromLatin1(demoPrivileges));
}

QByteArray DemoUserAccounts::groupList() const
{
    QStringList groups;
    // Each group is closed with a bar of its own before the semicolon:
    // "1|Polders|1|;2|Noord|1|1|2|".
    for (const QString &group : m_groups)
        groups.append(group + QLatin1Char('|'));
    return adminCipher().encryptToBytes(groups.join(QLatin1Char(';')));
}

QString DemoUserAccounts::groupTypes() const
{
    return QString::fromLatin1(demoGroupTypes);
}

DemoUserAccounts::Stored DemoUserAccounts::updateGroup(quint16 action, const QString &text)
{
    GroupDefinition group;
    if (!group.fromString(text) || group.name().isEmpty())
        return {demoshared::unreadable, text};
    // A reference that is no number becomes 0. Keys start at 1, so a change with such a reference
    // is answered with `unknown`.
    int number = group.reference().toInt();
    if (AccountAction(action) == AccountAction::Add) {
        number = m_groups.isEmpty() ? 1 : m_groups.lastKey() + 1;
        // The reference is the server's to give: read the text again under the new one.
        group = GroupDefinition();
        // With 4 as the highest key, "0|West|1|3" is read again as "5|West|1|3": everything from
        // the first bar on is kept.
        group.fromString(QString::number(number) + text.mid(text.indexOf(QLatin1Char('|'))));
    } else if (!m_groups.contains(number)) {
        return {unknown, text};
    }
    m_groups.insert(number, group.toString());
    return {accepted, group.toString()};
}

qint16 DemoUserAccounts::removeGroup(const QString &reference)
{
    // As in updateGroup, a reference that is no number becomes 0 and matches no group.
    return m_groups.remove(reference.toInt()) > 0 ? accepted : unknown;
}
