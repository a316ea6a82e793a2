// Copyright (c) Vistrel developers
#include "users/useradminstore.h"

#include "crypto/cipherkeys.h"

#include <QStringList>

namespace konfex {

namespace {

QStringList adminRecords(const QString &plain)
{
    return plain.split(QLatin1Char(';'));
}

/// Takes the text before the first "|" off `rest`; false when there is no "|" or it comes first.
bool takeField(QString &rest, QString *field)
{
    const int bar = rest.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return false;
    *field = rest.left(bar);
    rest.remove(0, bar + 1);
    return true;
}

/// "id|name|description" with everything after the second "|" as the description; false for
/// a record without an id or a name.
bool readNumberedRecord(const QString &record, QString *number, QString *name, QString *description)
{
    QString rest = record;
    if (!takeField(rest, number))
        return false;
    if (!takeField(rest, name))
        return false;
    *description = rest;
    return !number->isEmpty() && !name->isEmpty();
}

} // namespace

void UserAdminStore::readGroupList(const QByteArray &payload)
{
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(payload);
    if (plain.isEmpty())
        return;
    for (const QString &record : adminRecords(plain)) {
        QString rest = record;
        QString reference;
        if (!takeField(rest, &reference))
            continue;
        QString name;
        QString type;
        if (takeField(rest, &name))
            takeField(rest, &type);
        GroupDefinition group;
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
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(payload);
    if (plain.isEmpty())
        return;
    for (const QString &record : adminRecords(plain)) {
        QString id;
        QString name;
        QString description;
        if (!readNumberedRecord(record, &id, &name, &description))
            continue;
        PrivilegeDefinition action;
        action.setNumber(int(quint16(id.toUInt())));
        action.setName(name);
        action.setDescription(description);
        m_actions.insert(quint16(id.toUInt()), action);
    }
}

void UserAdminStore::readAccountTypes(const QString &payload)
{
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(payload);
    if (plain.isEmpty())
        return;
    for (const QString &record : adminRecords(plain)) {
        QString number;
        QString name;
        QString description;
        if (!readNumberedRecord(record, &number, &name, &description))
            continue;
        UserAccountType type;
        type.setNumber(number.toInt());
        type.setName(name);
        type.setDescription(description);
        const quint16 key = quint16(number.toUInt());
        m_accountTypes.insert(key, type);
        applyLevels(key);
    }
}

void UserAdminStore::readAccountPrivileges(const QString &payload)
{
    if (payload.isEmpty())
        return;
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(payload);
    for (const QString &record : adminRecords(plain)) {
        const QStringList fields = record.split(QLatin1Char('|'));
        const quint16 type = quint16(fields.first().toUInt());
        QMap<int, int> &levels = m_levels[type];
        for (const QString &field : fields) {
            const int comma = field.indexOf(QLatin1Char(','));
            if (comma <= 0)
                continue;
            levels.insert(field.left(comma).toInt(), field.mid(comma + 1).toInt());
        }
        applyLevels(type);
    }
}

void UserAdminStore::applyLevels(quint16 type)
{
    const auto held = m_accountTypes.find(type);
    const auto levels = m_levels.constFind(type);
    if (held == m_accountTypes.end() || levels == m_levels.cend())
        return;
    for (auto it = levels->cbegin(); it != levels->cend(); ++it)
        held->setPrivilege(it.key(), it.value());
}

QVector<quint16> UserAdminStore::readUserList(const QByteArray &payload)
{
    QVector<quint16> ids;
    const QString plain = CipherKeys::cipher(CipherRole::Settings).decryptBytesToString(payload);
    if (plain.isEmpty())
        return ids;
    for (const QString &record : adminRecords(plain)) {
        const int bar = record.indexOf(QLatin1Char('|'));
        if (bar <= 0)
            continue;
        UserRecord user;
        user.setId(int(quint16(record.left(bar).toUInt())));
        user.setName(record.mid(bar + 1));
        m_users.insert(quint16(user.id()), user);
        ids.append(quint16(user.id()));
    }
    return ids;
}

bool UserAdminStore::readOneUser(const QString &record)
{
    UserRecord user;
    if (!user.fromString(record) || user.id() == 0 || user.name().isEmpty() ||
        user.password().isEmpty())
        return false;
    m_users.insert(quint16(user.id()), user);
    return true;
}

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
    return UserTableLayout(groups, actions, m_accountTypes);
}

} // namespace konfex
