// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The user administration as the dialogs it opens see it: it shows the server's answer to an
/// account change they sent, and knows where the main window's map stands. The administration
/// dialog implements it; a sub-dialog finds it with qobject_cast on its parent.
class UserAdminParent
{
public:
    virtual ~UserAdminParent() = default;

    /// The answer to an account change (173), as the answer table delivers it.
    virtual void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus) = 0;
    /// The map's centre (degrees) and zoom level; false when no position is known.
    virtual bool currentMapCoords(double *latitude, double *longitude, int *zoomLevel) = 0;
};

Q_DECLARE_INTERFACE(UserAdminParent, "vistrel.UserAdminParent")
