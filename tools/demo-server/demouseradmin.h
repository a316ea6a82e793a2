// Copyright (c) Vistrel developers
#pragma once
#include "demousers.h"

#include <QByteArray>
#include <QMap>
#include <QString>

/// The demo server's user administration: its account types with the privilege levels they
/// carry, kept with their changes while it runs (the one place both programs' dialogs and the
/// log-on read them), and its station groups with the roles the demo users hold in them.
/// Payloads come out enciphered as the server sends them.
class DemoUserAdmin
{
public:
    DemoUserAdmin();

    /// Answer 414: the groups, enciphered under the user-administration key.
    QByteArray groupList() const;
    /// Answer 185: the account types ("number|name|description"), enciphered under the
    /// user-administration key.
    QString accountTypes() const;
    /// Answer 278: "type|privilege,level|..." per type, enciphered likewise.
    QString accountLevels() const;
    /// The privilege levels of every account type, by type number.
    const DemoUsers::AccountLevels &levels() const { return m_levels; }
    /// Request 279 (1 add, 2 change, 3 delete) with its enciphered account type, levels included.
    /// Returns the enciphered stored type for answer 280; empty for a deletion or what does not
    /// read.
    QString updateAccountType(qint16 action, const QString &enciphered);

private:
    QMap<int, QString> m_types;        ///< number -> "number|name|description"
    DemoUsers::AccountLevels m_levels; ///< number -> privilege -> level bits
};
