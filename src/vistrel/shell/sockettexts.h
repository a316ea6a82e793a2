// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractSocket>
#include <QString>

/// The operator's text for a socket error, translated; empty for an error without one.
QString socketErrorText(QAbstractSocket::SocketError error);
