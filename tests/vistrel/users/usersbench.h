// Copyright (c) Vistrel developers
// What the user administration tests share: the user administration dialog's stand-in, which
// receives what its sub-dialogs hand on, and the ciphers of the payloads.
#pragma once
#include "crypto/cipherkeys.h"
#include "fakeserver.h"
#include "users/useradminparent.h"
#include "wire/framereader.h"

#include <QStringList>
#include <QWidget>

/// Records the calls the user administration's sub-dialogs make on their parent.
class UserAdminHost : public QWidget, public UserAdminParent
{
    Q_OBJECT
    Q_INTERFACES(UserAdminParent)
public:
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus) override
    {
        calls.append(
            QStringLiteral("ResponseUpdateUser:%1,%2,%3").arg(iAction).arg(user).arg(iStatus));
    }
    bool currentMapCoords(double *latitude, double *longitude, int *zoomLevel) override
    {
        *latitude = 52.5;
        *longitude = 4.25;
        *zoomLevel = 21;
        return true;
    }

    QStringList calls;
};

inline QString adminCipher(const QString &plain)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).encryptToString(plain);
}

inline QString adminPlain(const QString &cyphertext)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(cyphertext);
}

/// The fields of a request 279 as "reference|action|deciphered text".
inline QString accountTypeRequest(const fake::ReceivedRequest &request)
{
    wire::FrameReader reader = request.reader();
    const qint16 reference = reader.readInt16();
    const qint16 action = reader.readInt16();
    return QStringLiteral("%1|%2|").arg(reference).arg(action) + adminPlain(reader.readString());
}
