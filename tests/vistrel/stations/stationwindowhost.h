// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QWidget>

/// Stands in for the main window around the station windows: offers the compression setting
/// and records the setpoints, progress calls and messages they send it
/// ("sendSetpoint:L120012|1|13|12").
class StationWindowHost : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint16 Compressie MEMBER compression)
public:
    explicit StationWindowHost(CallLog *log)
        : m_log(log)
    {}

    qint16 compression = 0;

public slots:
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station);
    void sendSetpoint(const QStringList &sendList, int privilege, int station);
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void Messagebox(const QString &melding, int iSoort);

private:
    CallLog *m_log;
};
