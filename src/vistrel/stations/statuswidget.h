// Copyright (c) Vistrel developers
#pragma once
#include "host/linkedpanel.h"
#include "host/statuspanelhandle.h"
#include "net/widgetregistration.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class statusWidget;
}
class DBMemory;
class LiveStatusObjects;
class QDockWidget;
class QLabel;
class TcpClient;
class tofObject;

/// The communication status panel in the main window's "StatusInfo" dock: the state of the
/// connection to the server (a text and a green or red lamp) and one row per port of the
/// server's communicator with its description, the station it is busy with and its state.
/// It asks for the ports once per log-on (112) and then follows each port's tag through a
/// hidden live object that the data store tells of every change. The main window reaches it
/// as its `StatusPanelHandle`.
class StatusWidget : public QWidget, public LinkedPanel, public StatusPanelHandle
{
    Q_OBJECT
    Q_INTERFACES(LinkedPanel StatusPanelHandle)
public:
    /// Link and store are not owned; either may be null.
    StatusWidget(TcpClient *tcpClient, DBMemory *dataStore, QWidget *parent = nullptr);
    ~StatusWidget() override;

    /// Makes a panel for the main window and puts it in the dock in place of what it held.
    static StatusWidget *createInDock(QDockWidget *dock, TcpClient *tcpClient, DBMemory *dataStore,
                                      QWidget *mainWindow);

public slots:
    /// Registers with the link, or lets go of it for null.
    void setTcpClient(TcpClient *tcpClient) override;
    /// Asks the server for the ports (112) while a link is set.
    void FetchAndAddStatusInfo() override;
    /// The data store's change notice for a port object.
    void addToUpdateList(const QRectF &r);
    /// Answer 112: items "port name|port status text"; the rows are built afresh.
    void buildStatusInfo(qint16 iCompressie, const QStringList &statusInfo);
    /// Sets the rows of the port ("C" and its number, any letter case) from a status text.
    void updateStatusInfo(const QString &tagRef, const QString &tagRaw);
    /// The server line: `iStatus` 1 shows the green lamp, anything else the red one.
    void updateTarnelStatus(const QString &newStatusText, int iStatus) override;
    /// Empties the rows and lets go of the ports' tags.
    void clearStatusInfo() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct PortRow
    {
        QString port;
        std::array<QLabel *, 4> labels{};
    };
    void addPortObject(const QString &port, const QString &state);
    void releasePorts();
    void setRow(PortRow &row, const QString &value);
    void keepColumnWidths(const QStringList &portLabels);

    std::unique_ptr<Ui::statusWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    WidgetRegistration m_registration;
    /// The live object of each port, keyed by the whole name: "C1" and "C01" are two ports.
    std::unique_ptr<LiveStatusObjects> m_ports;
    QVector<PortRow> m_rows;
    bool m_beingDestroyed = false;
};
