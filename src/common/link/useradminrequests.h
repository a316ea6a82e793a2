// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

/// The frames of the user and group requests, which both programs send alike: each message
/// number and field list is written here once, and each program's link writes the frame as
/// given. The widget reference comes first; the answer carries it back.
namespace useradminrequests {

QByteArray actionList(qint16 widgetRef);
QByteArray groupList(qint16 widgetRef);
QByteArray allStations(qint16 widgetRef);
QByteArray allUsers(qint16 widgetRef);
/// `user` is the record's enciphered text.
QByteArray updateUser(qint16 widgetRef, quint16 action, const QString &user);
QByteArray removeUser(qint16 widgetRef, quint16 userId);
QByteArray oneUser(qint16 widgetRef, quint16 userId);
/// `group` is the group's plain text form.
QByteArray updateGroup(qint16 widgetRef, quint16 action, const QString &group);
QByteArray removeGroup(qint16 widgetRef, const QString &groupRef);
QByteArray oneGroup(qint16 widgetRef, const QString &groupRef);
QByteArray userAccountTypes(qint16 widgetRef);
QByteArray allGroupTypes(qint16 widgetRef);
QByteArray accountPrivileges(qint16 widgetRef);
/// `insertOrUpdate`: 1 adds, 2 changes, 3 removes; `accountType` is enciphered.
QByteArray updateAccountType(qint16 widgetRef, qint16 insertOrUpdate, const QString &accountType);

} // namespace useradminrequests
