// Copyright (c) Vistrel developers
#include "mainwindowdouble.h"

#include <QVariant>

MainWindowDouble::MainWindowDouble(CallLog *log, QWidget *parent)
    : QWidget(parent)
    , m_log(log)
{
    setCompression(0);
}

void MainWindowDouble::setCompression(qint16 level)
{
    setProperty("Compressie", QVariant::fromValue(level));
}

void MainWindowDouble::record(const char *slot, const QStringList &arguments)
{
    m_log->append(QLatin1String(slot) + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
}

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

void MainWindowDouble::loginPressed()
{
    record("loginPressed");
}

void MainWindowDouble::TreeviewDone()
{
    record("TreeviewDone");
}

void MainWindowDouble::pinPointStation(qint16 lokRef)
{
    record("pinPointStation", {QString::number(lokRef)});
}

void MainWindowDouble::updateStationInfo(const QString &s)
{
    record("updateStationInfo", {s});
}

void MainWindowDouble::ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat,
                                        qreal bottomLon)
{
    record("ensureMapVisible", {QString::number(leftLat), QString::number(topLon),
                                QString::number(rightLat), QString::number(bottomLon)});
}

void MainWindowDouble::OpenAlarmList()
{
    record("OpenAlarmList");
}

void MainWindowDouble::OpenAlarmList(int iLokRef)
{
    record("OpenAlarmList", {QString::number(iLokRef)});
}

void MainWindowDouble::OpenEventList()
{
    record("OpenEventList");
}

void MainWindowDouble::OpenEventList(int iLokNr)
{
    record("OpenEventList", {QString::number(iLokNr)});
}

void MainWindowDouble::OpenSuspendAlarm()
{
    record("OpenSuspendAlarm");
}

void MainWindowDouble::OpenSuspendAlarm(int iLokNr)
{
    record("OpenSuspendAlarm", {QString::number(iLokNr)});
}

void MainWindowDouble::OpenTrendModule()
{
    record("OpenTrendModule");
}

void MainWindowDouble::OpenTrendModule(const QString &trendItem)
{
    record("OpenTrendModule", {trendItem});
}

void MainWindowDouble::OpenRapportModule()
{
    record("OpenRapportModule");
}

void MainWindowDouble::OpenRapportModule(const QString &ReportItem)
{
    record("OpenRapportModule", {ReportItem});
}

void MainWindowDouble::OpenLogboek()
{
    record("OpenLogboek");
}

void MainWindowDouble::OpenLogboek(const QString &category)
{
    record("OpenLogboek", {category});
}

void MainWindowDouble::OpenDienstRooster()
{
    record("OpenDienstRooster");
}

void MainWindowDouble::OpenUserSettings()
{
    record("OpenUserSettings");
}

void MainWindowDouble::OpenNorloMonitor()
{
    record("OpenNorloMonitor");
}

void MainWindowDouble::OpenAlarmMonitor()
{
    record("OpenAlarmMonitor");
}

void MainWindowDouble::OpenAlarmPriorities(int iLokNr)
{
    record("OpenAlarmPriorities", {QString::number(iLokNr)});
}

void MainWindowDouble::OpenAnalyseTool()
{
    record("OpenAnalyseTool");
}

void MainWindowDouble::OpenAnalyseToolDesign()
{
    record("OpenAnalyseToolDesign");
}

void MainWindowDouble::OpenCommAnalyse()
{
    record("OpenCommAnalyse");
}

void MainWindowDouble::OpenLumaData(int iLokRef)
{
    record("OpenLumaData", {QString::number(iLokRef)});
}

void MainWindowDouble::OpenFeltrix()
{
    record("OpenFeltrix");
}

void MainWindowDouble::OpenSMSFunction()
{
    record("OpenSMSFunction");
}

void MainWindowDouble::OpenLumaExportWeb()
{
    record("OpenLumaExportWeb");
}

void MainWindowDouble::OpenChannelList(int iLokNr)
{
    record("OpenChannelList", {QString::number(iLokNr)});
}

void MainWindowDouble::OpenBlockWidget(const QString &stations)
{
    record("OpenBlockWidget", {stations});
}

void MainWindowDouble::OpenBluePrint(int iLokRef)
{
    record("OpenBluePrint", {QString::number(iLokRef)});
}

void MainWindowDouble::OpenPicture(const QString &picture)
{
    record("OpenPicture", {picture});
}

void MainWindowDouble::OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    record("OpenExtraPicture", {nameToPresent, nameToRequest});
}

void MainWindowDouble::sendSetpoint(const QString &tagRef, const QString &value,
                                    const QString &ackText, const QString &min, const QString &max,
                                    int privilege, int station)
{
    record("sendSetpoint", {tagRef, value, ackText, min, max, QString::number(privilege),
                            QString::number(station)});
}

void MainWindowDouble::commandResetConnection(quint16 userref, qint16 stationref)
{
    record("commandResetConnection", {QString::number(userref), QString::number(stationref)});
}

void MainWindowDouble::findNextStation(int iLokRef)
{
    record("findNextStation", {QString::number(iLokRef)});
}

void MainWindowDouble::findPrevStation(int iLokRef)
{
    record("findPrevStation", {QString::number(iLokRef)});
}

void MainWindowDouble::sendSetpoint(const QStringList &sendList, int privilege, int station)
{
    record("sendSetpoint",
           {sendList.join(QLatin1Char(';')), QString::number(privilege), QString::number(station)});
}
