// Copyright (c) Vistrel developers
#include "mainwindowdouble.h"

MainWindowDouble::MainWindowDouble(CallLog *log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{}

void MainWindowDouble::initProgressBar(const QString &text, int percent)
{
    m_log->append(QStringLiteral("init:%1:%2").arg(text).arg(percent));
}

void MainWindowDouble::updateProgressBar(int percent)
{
    m_log->append(QStringLiteral("update:%1").arg(percent));
}

void MainWindowDouble::Messagebox(const QString &melding, int iSoort)
{
    m_log->append(QStringLiteral("box:%1:%2").arg(iSoort).arg(melding));
}
