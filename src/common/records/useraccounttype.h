// Copyright (c) Vistrel developers
#pragma once
#include "records/nameddefinition.h"

#include <QMap>
#include <QString>

/// A numbered, named set of privilege levels (level bits: 1 read, 2 write). It travels as
/// "number|name|description" followed by "|privilege,level" per privilege.
class UserAccountType : public NamedDefinition
{
public:
    /// Privilege number -> level bits, in ascending privilege number.
    const QMap<int, int> &privileges() const { return m_privileges; }
    void setPrivilege(int privilege, int level) { m_privileges.insert(privilege, level); }
    void clearPrivileges() { m_privileges.clear(); }

    /// Reads an account type text into `type`, replacing its privileges: reading gives exactly
    /// the rights the text holds. Returns 1 when read and 0, leaving the type unchanged, for a
    /// text of fewer than 2 fields (a missing description is empty). Malformed privilege items
    /// are skipped.
    static int fromText(UserAccountType &type, const QString &text);
    /// The full text; a type read without a description, and still without one and without
    /// privileges, is written without it. A "|" or ";" in the name or description is written as
    /// "_", since either would split the account type or the list it travels in.
    static QString toText(const UserAccountType &type);
    /// The number and the privilege items only.
    static QString privilegesText(const UserAccountType &type);
    /// 0 when number, name, description and privilege levels are all equal, else -1.
    static int compare(const UserAccountType &first, const UserAccountType &second);

    bool operator==(const UserAccountType &other) const { return compare(*this, other) == 0; }
    bool operator!=(const UserAccountType &other) const { return !(*this == other); }

private:
    QMap<int, int> m_privileges;
    bool m_withoutDescription = false;
};
