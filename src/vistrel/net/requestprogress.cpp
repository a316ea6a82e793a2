// Copyright (c) Vistrel developers
#include "net/requestprogress.h"

#include "core/namedcall.h"

namespace requestprogress {

void start(QObject *mainWindow, const QString &text, int percent)
{
    namedcall::invoke(mainWindow, "initProgressBar", Qt::AutoConnection, Q_ARG(QString, text),
                      Q_ARG(int, percent));
}

void update(QObject *mainWindow, int percent)
{
    namedcall::invoke(mainWindow, "updateProgressBar", Qt::AutoConnection, Q_ARG(int, percent));
}

} // namespace requestprogress
