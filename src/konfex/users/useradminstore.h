// Copyright (c) Vistrel developers
#pragma once
#include "data/userrecord.h"
#include "users/accounttypestore.h"
#include "users/usertablelayout.h"

#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

namespace konfex {

/// What the server told the user editor (and the overview): its groups, actions, account types
/// with their levels and users, read from the deciphered answers. An answer adds entries or
/// replaces those of the same key; none removes one, except a list asked for again, which
/// replaces its list whole. Nothing deciphered is ever logged.
class UserAdminStore
{
public:
    /// How a list answer joins what is held: the opening's answers add to it; a list asked for
    /// again after a save is the server's whole list, so what it lacks goes. A payload that does
    /// not decipher replaces nothing.
    enum class Merge { Add, Replace };

    const QMap<int, GroupDefinition> &groups() const { return m_groups; }
    /// The actions (privileges) by privilege id.
    const QMap<quint16, PrivilegeDefinition> &actions() const { return m_actions; }
    const QMap<quint16, UserAccountType> &accountTypes() const { return m_accountTypes.types(); }
    const QMap<quint16, UserRecord> &users() const { return m_users; }

    /// Answer 167: raw cyphertext under the user-administration key.
    void readGroupList(const QByteArray &payload, Merge merge = Merge::Add);
    /// Answer 165: raw cyphertext under the user-administration key.
    void readActionList(const QByteArray &payload);
    /// Answer 185: Base64 cyphertext. Replaces the types; the levels of answer 278 that came
    /// before are applied again, so the order of the two answers does not matter.
    void readAccountTypes(const QString &payload, Merge merge = Merge::Add);
    /// Answer 278: Base64 cyphertext of "type|privilege,level|...". Kept for types that arrive
    /// later as well. An empty payload changes nothing.
    void readAccountPrivileges(const QString &payload, Merge merge = Merge::Add);
    /// Answer 171: raw cyphertext under the settings key. Stores a record of id and name per
    /// user and returns the ids in list order.
    QVector<quint16> readUserList(const QByteArray &payload);
    /// Answer 177: one enciphered user record; kept only with an id, a name and a password.
    bool readOneUser(const QString &record);

    /// Enrolment answers: the server's stored copy replaces the editor's, or the user goes.
    void storeUser(const UserRecord &record) { m_users.insert(quint16(record.id()), record); }
    bool removeUser(quint16 id) { return m_users.remove(id) > 0; }

    /// The table's columns for what is stored now.
    UserTableLayout layout() const;

private:
    QMap<int, GroupDefinition> m_groups;
    QMap<quint16, PrivilegeDefinition> m_actions;
    AccountTypeStore m_accountTypes;
    QMap<quint16, UserRecord> m_users;
};

} // namespace konfex
