// Copyright (c) Vistrel developers
#include "users/accounttypestore.h"

#include "users/usergrouplists.h"

namespace konfex {

// Joins types and levels that arrive in separate answers. Levels are kept in m_levels and also set
// on a type already held; a type read later gets the kept levels laid over its own. Both maps are
// keyed by the number cut to 16 bits, so 65537 would share the entry of 1.
QVector<UserAccountType> AccountTypeStore::readTypes(const QString &text)
{
    QVector<UserAccountType> read = usergrouplists::readAccountTypes(text);
    for (UserAccountType &type : read) {
        const QMap<int, int> levels = m_levels.value(quint16(type.number()));
        for (auto it = levels.cbegin(); it != levels.cend(); ++it)
            type.setPrivilege(it.key(), it.value());
        m_types.insert(quint16(type.number()), type);
    }
    return read;
}

void AccountTypeStore::readLevels(const QString &text)
{
    const auto read = usergrouplists::readAccountLevels(text);
    for (const auto &record : read) {
        QMap<int, int> &kept = m_levels[record.first];
        const auto held = m_types.find(record.first);
        for (auto it = record.second.cbegin(); it != record.second.cend(); ++it) {
            kept.insert(it.key(), it.value());
            if (held != m_types.end())
                held->setPrivilege(it.key(), it.value());
        }
    }
}

// Replaces the kept levels instead of merging them, so a level this type lacks does not return
// with the next readTypes.
void AccountTypeStore::store(const UserAccountType &type)
{
    const quint16 number = quint16(type.number());
    m_types.insert(number, type);
    m_levels.insert(number, type.privileges());
}

void AccountTypeStore::clearLevels()
{
    m_levels.clear();
    for (UserAccountType &type : m_types)
        type.clearPrivileges();
}

// Drops the kept levels too, or a later type with this number would inherit them.
void AccountTypeStore::remove(quint16 number)
{
    m_types.remove(number);
    m_levels.remove(number);
}

} // namespace konfex
