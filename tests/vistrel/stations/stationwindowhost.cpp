// Copyright (c) Vistrel developers
#include "stationwindowhost.h"

// Writes each call as one line to the log it was given, in the order of arrival, so that a test
// can compare text. A plain setpoint gives "sendSetpoint:L120012|1|13|12"; if a question or bound
// is filled in, all three follow, empty ones included, as in "|13|12||0|5".
void StationWindowHost::sendSetpoint(const QString &tagRef, const QString &value,
                                     const QString &ackText, const QString &min, const QString &max,
                                     int privilege, int station)
{
    QString call = QStringLiteral("sendSetpoint:%1|%2|%3|%4")
                       .arg(tagRef, value, QString::number(privilege), QString::number(station));
    // The station windows send given values: a question or bounds would be news.
    if (!ackText.isEmpty() || !min.isEmpty() || !max.isEmpty())
        call += QStringLiteral("|%1|%2|%3").arg(ackText, min, max);
    m_log->append(call);
}

// The list form has its own prefix, which tells the two overloads apart in the log: two entries a
// and b give "sendList:a,b|13|12".
void StationWindowHost::sendSetpoint(const QStringList &sendList, int privilege, int station)
{
    m_log->append(QStringLiteral("sendList:%1|%2|%3")
                      .arg(sendList.join(QLatin1Char(',')), QString::number(privilege),
                           QString::number(station)));
}

void StationWindowHost::initProgressBar(const QString &text, int percent)
{
    m_log->append(QStringLiteral("init:%1|%2").arg(text).arg(percent));
}

void StationWindowHost::updateProgressBar(int percent)
{
    m_log->append(QStringLiteral("update:%1").arg(percent));
}

void StationWindowHost::Messagebox(const QString &melding, int iSoort)
{
    m_log->append(QStringLiteral("Messagebox:%1|%2").arg(melding).arg(iSoort));
}
