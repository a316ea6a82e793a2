// Copyright (c) Vistrel developers
// Read as a catalogue: the message number, then the fields in wire order.
#include "link/useradminrequests.h"

#include "wire/framewriter.h"

namespace useradminrequests {

// The cast fixes the message number's type as quint16; a bare literal would reach the writer as an
// int. The same holds for each number below.
QByteArray actionList(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(164), widgetRef);
}

QByteArray groupList(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(166), widgetRef);
}

QByteArray allStations(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(168), widgetRef);
}

QByteArray allUsers(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(170), widgetRef);
}

// The arguments are passed in wire order with their declared types, so reordering them or changing
// a parameter's type here alters the call that builds the frame.
QByteArray updateUser(qint16 widgetRef, quint16 action, const QString &user)
{
    return wire::FrameWriter::frame(quint16(172), widgetRef, action, user);
}

QByteArray removeUser(qint16 widgetRef, quint16 userId)
{
    return wire::FrameWriter::frame(quint16(174), widgetRef, userId);
}

// Takes the same fields as removeUser; only the number, 176 against 174, tells reading a user from
// removing one.
QByteArray oneUser(qint16 widgetRef, quint16 userId)
{
    return wire::FrameWriter::frame(quint16(176), widgetRef, userId);
}

QByteArray updateGroup(qint16 widgetRef, quint16 action, const QString &group)
{
    return wire::FrameWriter::frame(quint16(178), widgetRef, action, group);
}

// A group is named by text, where a user is named by a quint16.
QByteArray removeGroup(qint16 widgetRef, const QString &groupRef)
{
    return wire::FrameWriter::frame(quint16(180), widgetRef, groupRef);
}

QByteArray oneGroup(qint16 widgetRef, const QString &groupRef)
{
    return wire::FrameWriter::frame(quint16(182), widgetRef, groupRef);
}

QByteArray userAccountTypes(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(184), widgetRef);
}

QByteArray allGroupTypes(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(186), widgetRef);
}

QByteArray accountPrivileges(qint16 widgetRef)
{
    return wire::FrameWriter::frame(quint16(277), widgetRef);
}

// The operation code is signed here, unlike the quint16 action of updateUser and updateGroup.
QByteArray updateAccountType(qint16 widgetRef, qint16 insertOrUpdate, const QString &accountType)
{
    return wire::FrameWriter::frame(quint16(279), widgetRef, insertOrUpdate, accountType);
}

} // namespace useradminrequests
