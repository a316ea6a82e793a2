// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

class QObject;

namespace compressionsetting {

/// The main window's compression level for payloads sent to the server (its "Compressie"
/// property, -1 to 9); `fallback` without a main window or a valid level.
qint16 of(const QObject *mainWindow, qint16 fallback);

} // namespace compressionsetting
