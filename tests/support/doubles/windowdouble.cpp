// Copyright (c) Vistrel developers
#include "windowdouble.h"

// Keeps the latest report's bytes and counts arrivals even with a null log, which only leaves out
// the text entry.
WindowDouble::WindowDouble(CallLog *log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{}

void WindowDouble::ResponseReportXML(qint16 iCompressie, const QByteArray &reportData)
{
    m_lastPayload = reportData;
    ++m_reportsReceived;
    if (m_log)
        m_log->append(QStringLiteral("report:%1:%2").arg(iCompressie).arg(reportData.size()));
}
