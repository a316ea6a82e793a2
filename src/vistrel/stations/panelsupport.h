// Copyright (c) Vistrel developers
#pragma once
#include <QDockWidget>
#include <QObject>

class QString;
class QWidget;
class TcpClient;

/// What the station panels, gadgets and status lists share: their requests to the server link,
/// building a panel into its dock, refusals and the resources.
namespace panelsupport {

/// Sends a request through the link, queued, so that it leaves after what the panel does now:
/// `request` gets the link ([](TcpClient &link) { link.RequestX(...); }). False without a link.
template<typename Request>
bool request(TcpClient *link, Request request)
{
    if (!link)
        return false;
    QMetaObject::invokeMethod(
        link, [link, request] { request(*link); }, Qt::QueuedConnection);
    return true;
}

/// Builds a panel (constructed from the server link, the store and the main window) into the
/// dock, deleting what the dock held before.
template<typename Panel, typename Client, typename Store>
Panel *createInDock(QDockWidget *dock, Client *client, Store *store, QWidget *mainWindow)
{
    auto *panel = new Panel(client, store, mainWindow);
    QWidget *previous = dock->widget();
    dock->setWidget(panel);
    delete previous;
    return panel;
}

/// Station numbers as the windows show them: "007".
inline constexpr int stationDigits = 3;
/// The packing argument that leaves the choice to the server.
inline constexpr qint16 serverChoosesPacking = -1;

/// Tells the operator in a warning box why an action was refused (a missing right); the
/// callers leave what the operator set as it was.
void tellRefused(QWidget *parent, const QString &reason);

/// Makes the icons of the station windows available (the library is linked statically).
void initResources();

} // namespace panelsupport
