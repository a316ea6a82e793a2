// Copyright (c) Vistrel developers
#pragma once
#include <QDockWidget>
#include <QObject>

class QString;
class QWidget;

/// What the station panels, gadgets and status lists share: calls by slot name to the main
/// window and the server link, the main window's compression level and the resources.
namespace panelsupport {

/// Logs a call by name that found no slot: such calls otherwise fail silently at run time.
void warnMissingSlot(const QObject *receiver, const char *slot);

/// Invokes the slot by name; false without a receiver or when it offers no such slot.
template<typename... Arguments>
bool call(QObject *receiver, const char *slot, Qt::ConnectionType type, Arguments... arguments)
{
    if (!receiver)
        return false;
    if (QMetaObject::invokeMethod(receiver, slot, type, arguments...))
        return true;
    warnMissingSlot(receiver, slot);
    return false;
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

/// The main window's compression level (its property "Compressie"); -1 without one.
qint16 compressionOf(const QObject *mainWindow);

/// Tells the operator in a warning box why an action was refused (a missing right); the
/// callers leave what the operator set as it was.
void tellRefused(QWidget *parent, const QString &reason);

/// Makes the icons of the station windows available (the library is linked statically).
void initResources();

} // namespace panelsupport
