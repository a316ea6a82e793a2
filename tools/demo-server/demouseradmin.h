// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

/// The demo server's user administration: its account types, kept with their changes while it
/// runs, and its station groups with the roles the demo users hold in them. Payloads come out
/// enciphered as the server sends them.
class DemoUserAdmin
{
public:
    DemoUserAdmin();

    /// Answer 414: the groups, enciphered under the user-administration key.
    QByteArray groupList() const;
    /// Answer 185: the account types, enciphered under the user-administration key.
    QString accountTypes() const;
    /// Request 279 (1 add, 2 change, 3 delete) with its enciphered account type. Returns the
    /// enciphered stored type for answer 280; empty for a deletion or what does not read.
    QString updateAccountType(qint16 action, const QString &enciphered);

private:
    QMap<int, QString> m_types; ///< number -> "number|name|description" (levels travel in 278)
};
