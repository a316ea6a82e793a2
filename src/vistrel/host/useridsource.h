// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

/// The data store as the server link sees it where a request names the logged-on user (the
/// store stands below the link). The store implements it; the link finds it with qobject_cast.
class UserIdSource
{
public:
    virtual ~UserIdSource() = default;

    /// The logged-on user's id; 0 without one.
    virtual quint16 userId() const = 0;
};

Q_DECLARE_INTERFACE(UserIdSource, "vistrel.UserIdSource")
