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
    /// The name of the account with that id; empty for an unknown id.
    QString nameOf(int id) const;
    /// Answer 177: the account's record text; empty for an unknown id.
    QString oneUser(quint16 id) const;
    /// Account-type number -> privilege number -> level bits.
    using TypeLevels = QMap<int, QMap<int, int>>;
    /// Request 172 (1 add, 2 change): status 1 and the stored record, or a negative status. A
    /// change of account type gives the account that type's privileges in `levels`, as the
    /// display's dialog tells the user (unless the change sets privileges of its own); so does
    /// a new account that comes with a type and no privileges. A new account that shows no
    /// part of the main window gets the demo accounts' window.
    Stored updateUser(quint16 action, const QString &record, const TypeLevels &levels);
    /// Request 174: 1 when removed, else a negative status.
    qint16 removeUser(quint16 id);
    /// The record of the account with that name (any case) and password as the log-on hands it
    /// out; empty when none. An account that follows its account type holds the privileges its
    /// type carries in `levels` now.
    QString logOnRecord(const QString &name, const QString &password,
                        const TypeLevels &levels) const;
    /// Gives the account of that name these privileges in place of its own.
    void setPrivileges(const QString &name, const QMap<int, int> &privileges);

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
