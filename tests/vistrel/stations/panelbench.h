// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"

#include <QIcon>

class TcpClient;

/// The surroundings of a station panel under test: the main window double, a data store and a
/// server link to a scripted server.
class PanelBench
{
public:
    PanelBench();
    ~PanelBench();

    /// Connects the link to the server; false when it does not connect in time.
    bool connectLink();
    /// Waits until the server has every request sent so far: posts pending queued requests,
    /// then a marker (112 under reference 0) behind them, and waits for the marker.
    bool sync();
    /// The widget reference a request carries first.
    static qint16 referenceOf(const fake::ReceivedRequest &request);
    /// A station with a number, name and reference number in the store.
    void addStation(int number, const QString &name, int referenceNumber = 0);
    /// Logs a user on with the privileges (id -> level).
    void logOn(const QMap<int, int> &privileges);

    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    MainWindowDouble host{&log};
    TcpClient *client = nullptr; ///< owned by the host, as the main window owns its link
};

/// Which of the resource icons the icon shows, told apart by its pixels at 16 by 16 (drawn from
/// the resource, or from its pixmap scaled to that height); "none" for an empty icon, "other"
/// for one that matches none of them.
QString iconName(const QIcon &icon, const QStringList &names);
