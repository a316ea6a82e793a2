// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcNamedCall)

/// Calls a slot by name on a receiver whose type the caller does not know (a window of another
/// area, the main window seen from below). Such calls fail silently at run time when the slot or
/// its argument types differ, so a failed call is logged with the receiver's class and the slot.
/// Receivers whose type is known are called through a queued typed lambda instead.
namespace namedcall {

/// Whether the receiver has a slot or method of this normalised signature ("name(int,QString)").
inline bool offers(const QObject *receiver, const char *signature)
{
    return receiver && receiver->metaObject()->indexOfMethod(signature) >= 0;
}

/// Logs that the receiver offers no slot of that name and signature.
void warnMissing(const QObject *receiver, const char *slot);

/// Invokes the slot with Q_ARG arguments; false without a receiver or when the call failed.
template<typename... Arguments>
bool invoke(QObject *receiver, const char *slot, Qt::ConnectionType type, Arguments... arguments)
{
    if (!receiver)
        return false;
    if (QMetaObject::invokeMethod(receiver, slot, type, arguments...))
        return true;
    warnMissing(receiver, slot);
    return false;
}

/// Invokes the slot directly, with Q_RETURN_ARG first and then Q_ARG arguments.
template<typename... Arguments>
bool invokeReturning(QObject *receiver, const char *slot, QGenericReturnArgument result,
                     Arguments... arguments)
{
    if (!receiver)
        return false;
    if (QMetaObject::invokeMethod(receiver, slot, Qt::DirectConnection, result, arguments...))
        return true;
    warnMissing(receiver, slot);
    return false;
}

} // namespace namedcall
