// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

/// What the configuration program's group and account-type dialogs need of the demo server
/// beyond the user administration's store: the account types' levels, kept with their changes
/// while the server runs, and the names that a new or changed group or type may not take.
class DemoKonfexGroups
{
public:
    DemoKonfexGroups();

    /// Answer 278: "type|action,level|..." per type, enciphered under the user-administration
    /// key.
    QString accountLevels() const;
    /// Keeps the levels of a stored account type (its deciphered text form).
    void storeLevels(const QString &typeText);
    void removeLevels(int typeNumber);

    /// Whether another group than `groupText`'s own already has its name. `groupList` is the
    /// enciphered answer 167.
    static bool groupNameTaken(const QByteArray &groupList, const QString &groupText);
    /// Whether another account type than the enciphered `typeText`'s own already has its name.
    /// `typeList` is the enciphered answer 185.
    static bool typeNameTaken(const QString &typeList, const QString &typeText);

private:
    QMap<int, QMap<int, int>> m_levels; ///< type number -> action -> level bits
};
