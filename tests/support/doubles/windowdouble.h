// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QObject>

/// Stands in for a module window that asked for a report: records the answer it receives.
class WindowDouble : public QObject
{
    Q_OBJECT
public:
    explicit WindowDouble(CallLog *log, QObject *parent = nullptr);
    QByteArray lastPayload() const { return m_lastPayload; }
    int reportsReceived() const { return m_reportsReceived; }

public slots:
    void ResponseReportXML(qint16 iCompressie, const QByteArray &reportData);

private:
    CallLog *m_log;
    QByteArray m_lastPayload;
    int m_reportsReceived = 0;
};
