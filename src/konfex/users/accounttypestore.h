// Copyright (c) Vistrel developers
#pragma once
#include "records/useraccounttype.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace konfex {

/// The account types of the user administration with their privilege levels, as the answers
/// bring them: the types (185) and their levels (278) come in separate answers, in either order,
/// so the levels are kept and applied again to the types that arrive after them.
class AccountTypeStore
{
public:
    /// Type number (16 bits) -> type with the levels known for it.
    const QMap<quint16, UserAccountType> &types() const { return m_types; }
    bool contains(quint16 number) const { return m_types.contains(number); }
    UserAccountType type(quint16 number) const { return m_types.value(number); }

    /// Deciphered answer 185: each type replaces the one of its number, with the kept levels.
    /// Returns the types read, in record order.
    QVector<UserAccountType> readTypes(const QString &text);
    /// Deciphered answer 278: sets the levels it names on the types held and keeps them for
    /// types still to come; levels it does not name stay.
    void readLevels(const QString &text);
    /// A type as the server stored it (answer 280): its levels are the ones it carries.
    void store(const UserAccountType &type);
    void remove(quint16 number);
    /// Forgets the types; the levels stay for the types that come next.
    void clearTypes() { m_types.clear(); }
    /// Forgets the levels, those of the types held too.
    void clearLevels();

private:
    QMap<quint16, UserAccountType> m_types;
    QMap<quint16, QMap<int, int>> m_levels;
};

} // namespace konfex
