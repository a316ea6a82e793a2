// Copyright (c) Vistrel developers
#include "users/useradminstore.h"

#include "users/usergrouplists.h"

#include "crypto/cipherkeys.h"

#include <QStringList>

namespace konfex {

namespace {

// Empty parts are kept: "a;b;" gives "a", "b" and "". The group reader drops the empty one because
// it has no reference field.
QStringList adminRecords(const QString &plain)
{
    return plain.split(QLatin1Char(';'));
}

/// Takes the text before the first "|" off `rest`; false when there is no "|" or it comes first.
bool takeField(QString &rest, QString *field)
{
    // `rest` is changed only on success. "12|Ops|3" gives the field "12" and leaves "Ops|3"; "|3"
    // and "3" both give false and stay as they are.
    const int bar = rest.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return false;
    *field = rest.left(bar);
    rest.remove(0, bar + 1);
    return true;
}

// The two overloads let `readList` take either payload form, raw bytes or text, and pick the
// matching decryption by type.
QString decipher(SimpleCrypt &cipher, const QByteArray &payload)
{
    return cipher.decryptBytesToString(payload);
}

QString decipher(SimpleCrypt &cipher, const QString &payload)
{
    return cipher.decryptToString(payload);
}

/// A list answer's plain text in `plain`. A list that replaces the held one empties it first
/// (`clear`), unless it does not decipher: then it replaces nothing and false comes back.
template<typename Payload, typename Clear>
bool readList(const Payload &payload, UserAdminStore::Merge merge, QString &plain, Clear clear)
{
    // Kept in a variable because the error state is read from the same object after deciphering.
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::UserAdministration);
    plain = decipher(cipher, payload);
    if (merge == UserAdminStore::Merge::Replace) {
        if (cipher.lastError() != SimpleCrypt::Error::CipherOk)
            return false;
        // Runs only after the deciphering succeeded, so a failed answer leaves the held list
        // untouched.
        clear();
    }
    return true;
}

} // namespace

void UserAdminStore::readGroupList(const QByteArray &payload, Merge merge)
{
    QString plain;
    // In Replace mode an answer that deciphers to an empty text has already emptied the groups
    // before this return: the server then has none.
    if (!readList(payload, merge, plain, [this] { m_groups.clear(); }) || plain.isEmpty())
        return;
    for (const QString &record : adminRecords(plain)) {
        QString rest = record;
        QString reference;
        if (!takeField(rest, &reference))
            continue;
        QString name;
        QString type;
        // For "7|Ops|2|14|15" the reference is 7, the name "Ops" and the type 2; "14|15" is left
        // in `rest` and gives the stations 14 and 15.
        if (takeField(rest, &name))
            takeField(rest, &type);
        GroupDefinition group;
        // `toInt` gives 0 for a type that is missing or not a number, so the third field is always
        // numeric.
        group.fromString(reference + QLatin1Char('|') + name + QLatin1Char('|') +
                         QString::number(type.toInt()));
        for (const QString &station : rest.split(QLatin1Char('|'))) {
            if (!station.isEmpty())
                group.addStation(station.toInt());
        }
        m_groups.insert(reference.toInt(), group);
    }
}

void UserAdminStore::readActionList(const QByteArray &payload)
{
    usergrouplists::readActions(
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(payload),
        m_actions);
}

void UserAdminStore::readAccountTypes(const QString &payload, Merge merge)
{
    QString plain;
    if (readList(payload, merge, plain, [this] { m_accountTypes.clearTypes(); }))
        m_accountTypes.readTypes(plain);
}

void UserAdminStore::readAccountPrivileges(const QString &payload, Merge merge)
{
    // Returns before the replace step, so an empty payload cannot clear the held levels.
    if (payload.isEmpty())
        return;
    QString plain;
    if (readList(payload, merge, plain, [this] { m_accountTypes.clearLevels(); }))
        m_accountTypes.readLevels(plain);
}

// Uses the settings cipher, unlike the other lists here. Each record holds only an id and a name
// and replaces a fuller one under the same id, so the caller asks for every returned id again to
// fill in the rest.
QVector<quint16> UserAdminStore::readUserList(const QByteArray &payload)
{
    QVector<quint16> ids;
    const auto read = usergrouplists::readUserNames(
        CipherKeys::cipher(CipherRole::Settings).decryptBytesToString(payload));
    for (const auto &entry : read) {
        UserRecord user;
        user.setId(entry.first);
        user.setName(entry.second);
        m_users.insert(entry.first, user);
        ids.append(entry.first);
    }
    return ids;
}

bool UserAdminStore::readOneUser(const QString &record)
{
    UserRecord user;
    // A rejected record leaves the entry from the user list in place, with its id and name only.
    if (!user.fromString(record) || user.id() == 0 || user.name().isEmpty() ||
        user.password().isEmpty())
        return false;
    m_users.insert(quint16(user.id()), user);
    return true;
}

// Groups and actions are handed over in ascending key order, as the maps iterate, whatever order
// the answers listed them in.
UserTableLayout UserAdminStore::layout() const
{
    QVector<UserTableLayout::Group> groups;
    groups.reserve(m_groups.size());
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        groups.append({it.key(), it.value().name()});
    QVector<UserTableLayout::Action> actions;
    actions.reserve(m_actions.size());
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        actions.append({it.key(), it.value().name()});
    return UserTableLayout(groups, actions, m_accountTypes.types());
}

} // namespace konfex
