// Copyright (c) Vistrel developers
#pragma once
#include "workarea/useradminlist.h"

#include <QByteArray>
#include <QString>

namespace konfex {

/// What the program passes down to its work area: the answers that arrive under the main
/// window's reference, the tree's calls for a station's windows and what the program's own
/// dialogs saved. The work area's slots of the
/// same names implement it; their argument types are those the answer table delivers.
class WorkAreaForwards
{
public:
    virtual ~WorkAreaForwards() = default;

    virtual void mainScreenFactory(QString stationRef, int infoType, bool toBeShown) = 0;
    virtual void deleteStationWindows(QString stationRef) = 0;
    virtual void deleteConfigStationWindows(qint16 stationRef) = 0;
    virtual void deleteConfigStationWindows(qint16 stationRef, QString stationId,
                                            QString stationName) = 0;
    virtual void requestRequeryStation(QString stationRef) = 0;
    virtual void requestAddStation(QString stationRef) = 0;
    virtual void stationWizard(int itemCount, bool newStation, QString stationRef) = 0;
    virtual void responseCIWInfo(qint16 compression, QByteArray ciwInfo) = 0;
    virtual void responseSaveCiwInfo(QString fileName, qint16 status) = 0;
    virtual void responseBlokkeer(qint16 compression, QByteArray blocking) = 0;
    virtual void responseSaveBlokkeer(qint16 status) = 0;
    virtual void ResponseTemplateList(qint16 compression, QByteArray templateList) = 0;
    virtual void ResponseUpdateUser(quint16 action, QString user, qint16 status) = 0;
    virtual void userAdminListSaved(UserAdminList list) = 0;
    virtual void responseDgIni(qint16 compression, QString dbRef, QByteArray iniData) = 0;
    virtual void responseSaveDgIni(QString dbRef, qint16 status) = 0;
};

} // namespace konfex
