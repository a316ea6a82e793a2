// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "datastoredouble.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"

/// A client under test between doubles that write their calls to one log: the main window
/// double, which owns the rest, and the data store double.
class ClientDoubles
{
protected:
    /// A cleared log and new doubles around a new client; deleting the main window double
    /// deletes them all.
    void makeClient()
    {
        m_log.clear();
        m_mainWindow = new MainWindowDouble(&m_log);
        m_dataStore = new DataStoreDouble(&m_log, m_mainWindow);
        m_client = new TcpClient(m_dataStore, m_mainWindow);
    }

    CallLog m_log;
    MainWindowDouble *m_mainWindow = nullptr;
    DataStoreDouble *m_dataStore = nullptr;
    TcpClient *m_client = nullptr;
};
