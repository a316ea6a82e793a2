// Copyright (c) Vistrel developers
#include "shell/connectiontest.h"

#include <QIcon>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTcpSocket>

namespace connectiontest {
// Starts a connection attempt on the caller's socket and shows its state as the button's icon.
// start returns without waiting for the result; finish takes the outcome, closes the socket and
// sets the final icon.
void start(QTcpSocket &socket, QPushButton *button, const QString &host, quint16 port)
{
    if (socket.isValid() && socket.isOpen())
        socket.close();
    // Drops an attempt still under way, since connectToHost needs an unconnected socket.
    socket.abort();
    button->setIcon(QIcon(QStringLiteral(":/connection")));
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host.trimmed(), port, QIODevice::ReadWrite);
}

void finish(QTcpSocket &socket, QPushButton *button, bool reached)
{
    if (socket.isValid() && socket.isOpen())
        socket.close();
    button->setIcon(
        QIcon(reached ? QStringLiteral(":/connection_ok") : QStringLiteral(":/disconnected")));
}
} // namespace connectiontest
