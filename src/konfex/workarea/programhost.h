// Copyright (c) Vistrel developers
#pragma once
#include "data/serverfilerequests.h"
#include "workarea/useradminlist.h"

#include <QObject>
#include <QString>

class ConfigurationStatus;
class QWidget;

namespace konfex {

class DBMemory;
class RequestRelay;

/// The configuration program as the windows of its areas see it: the store, the request relay
/// (which holds the link of the log-on at hand), the output folder of fetched files and the
/// event list.
/// The main window implements it; an area's creator finds it with qobject_cast on the main
/// window it is handed.
class ProgramHost
{
public:
    virtual ~ProgramHost() = default;

    /// The parent of the dialogs the areas open.
    virtual QWidget *dialogParent() = 0;
    virtual DBMemory &dataStore() = 0;
    virtual RequestRelay &requestRelay() const = 0;
    /// The main window's own widget reference: answers under it reach the main window.
    virtual qint16 widgetRef() const = 0;
    /// The ini file's compression level; 0 packs nothing.
    virtual qint16 compression() const = 0;
    virtual QString iniFile() const = 0;
    /// The output folder of fetched files.
    virtual QString tempDir() const = 0;
    /// Makes dir the output folder and writes it into the ini file.
    virtual void setTempDir(const QString &dir) = 0;
    /// A file the user asked the server for; its answer is written only when expected.
    virtual void expectServerFile(ServerFileRequests::Kind kind, const QString &name) = 0;
    /// Uploads a station backup archive into a station position (message 310).
    virtual void sendStationBackup(const QString &fileName, int position,
                                   quint16 whatToImport) = 0;
    /// An entry of the event list: kind 1 information, 2 warning, 3 error.
    virtual void message(const QString &text, int kind) = 0;
    virtual ConfigurationStatus &configurationStatus() = 0;
    /// Open actions, or stations whose last action failed.
    virtual bool configurationActionsPending() const = 0;
    /// True when the logged-on user's area ("USER KIND") is 0.
    virtual bool userKindIsZero() const = 0;
    virtual void updateProgressBar(int value) = 0;
    /// Opens and shows a station's window of an information type in the work area, after the
    /// event in hand.
    virtual void showStationWindow(const QString &stationRef, int infoType) = 0;
    /// The server's verdict on a user's enrolment, for the user editors of the work area.
    virtual void userUpdated(quint16 action, const QString &user, qint16 status) = 0;
    /// The server confirmed a save of the groups or account types dialog, for the user editors
    /// of the work area.
    virtual void userAdminListSaved(UserAdminList list) = 0;
};

} // namespace konfex

Q_DECLARE_INTERFACE(konfex::ProgramHost, "vistrel.konfex.ProgramHost")
