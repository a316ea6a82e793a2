// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The status dock as the main window sees it: the stations' status it fetches and clears over
/// a session, and the line that tells the server connection. The status panel implements it;
/// the main window finds it in its dock with qobject_cast.
class StatusPanelHandle
{
public:
    virtual ~StatusPanelHandle() = default;

    /// Asks the server for the status of the stations.
    virtual void FetchAndAddStatusInfo() = 0;
    /// Shows the server connection: its text and state (1 connected, 0 not).
    virtual void updateTarnelStatus(const QString &text, int state) = 0;
    virtual void clearStatusInfo() = 0;
};

Q_DECLARE_INTERFACE(StatusPanelHandle, "vistrel.StatusPanelHandle")
