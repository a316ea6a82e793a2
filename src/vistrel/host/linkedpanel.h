// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

class TcpClient;

/// A panel, the alarm bar or a dialog that asks the server through the link the main window
/// hands it. They implement it; the main window finds it with qobject_cast.
class LinkedPanel
{
public:
    virtual ~LinkedPanel() = default;

    /// The link to ask through; null gives the panel's reference back (log-off).
    virtual void setTcpClient(TcpClient *link) = 0;
};

Q_DECLARE_INTERFACE(LinkedPanel, "vistrel.LinkedPanel")
