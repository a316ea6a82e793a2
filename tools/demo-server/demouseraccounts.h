// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

/// The demo server's user accounts and station groups as the user administration sees them:
/// they start as the demo users and the demo groups and keep every change while the server
/// runs, so an account added in the display can log on. Payloads come out enciphered as the
/// server sends them.
class DemoUserAccounts
{
public:
    /// A status and the stored text that an update answer carries.
    using Stored = QPair<qint16, QString>;

    DemoUserAccounts();

    /// Answer 171: "id|name" per account, enciphered under the settings key.
    QByteArray userList() const;
    /// Answer 177: the account's record text; empty for an unknown id.
    QString oneUser(quint16 id) const;
    /// Request 172 (1 add, 2 change): status 1 and the stored record, or a negative status.
    Stored updateUser(quint16 action, const QString &record);
    /// Request 174: 1 when removed, else a negative status.
    qint16 removeUser(quint16 id);
    /// The record of the account with that name (any case) and password; empty when none.
    QString logOnRecord(const QString &name, const QString &password) const;

    /// Answer 165: the privilege list, enciphered under the user-administration key.
    QByteArray privilegeList() const;
    /// Answer 167: the groups as "reference|name|type|station...", enciphered likewise.
    QByteArray groupList() const;
    /// Answer 187: the group types, plain text.
    QString groupTypes() const;
    /// Request 178 (1 add, 2 change): status 1 and the stored group, or a negative status.
    Stored updateGroup(quint16 action, const QString &group);
    /// Request 180: 1 when removed, else a negative status.
    qint16 removeGroup(const QString &reference);

private:
    // Held as their text forms: the record classes stay out of the demo server's header.
    QMap<int, QString> m_users;  ///< id -> the record's enciphered text
    QMap<int, QString> m_groups; ///< reference -> "reference|name|type|station..."
};
