// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

/// What the configuration program's group and account-type dialogs need of the demo server
/// beyond the user administration's store: the names that a new or changed group or type may
/// not take.
class DemoKonfexGroups
{
public:
    /// Whether another group than `groupText`'s own already has its name. `groupList` is the
    /// enciphered answer 167.
    static bool groupNameTaken(const QByteArray &groupList, const QString &groupText);
    /// Whether another account type than the enciphered `typeText`'s own already has its name.
    /// `typeList` is the enciphered answer 185.
    static bool typeNameTaken(const QString &typeList, const QString &typeText);
};
