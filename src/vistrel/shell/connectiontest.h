// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QPushButton;
class QTcpSocket;

/// The connection test of the log-on and Options dialogs: a socket of the dialog's own connects
/// to an address and the test button's icon shows the outcome. Nothing is sent.
namespace connectiontest {
/// Abandons a test still running on the socket and starts another one, bypassing any proxy.
void start(QTcpSocket &socket, QPushButton *button, const QString &host, quint16 port);
/// Closes the socket and shows whether the address was reached.
void finish(QTcpSocket &socket, QPushButton *button, bool reached);
} // namespace connectiontest
