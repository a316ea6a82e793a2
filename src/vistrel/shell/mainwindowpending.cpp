// Copyright (c) Vistrel developers
// Slots that other windows already reach by name, whose work comes with the module windows,
// the setpoints and the overview map. Until then each one says so in the log.
#include "shell/mainwindow.h"

#include "shell/logging.h"

void MainWindow::pending(const char *slot) const
{
    qCDebug(lcShell) << slot << "is not available yet";
}

// Module windows.
void MainWindow::ResponseReportXML(qint16, const QByteArray &)
{
    pending("ResponseReportXML");
}
void MainWindow::options()
{
    pending("options");
}
void MainWindow::OpenEventList()
{
    pending("OpenEventList");
}
void MainWindow::OpenEventList(int)
{
    pending("OpenEventList(int)");
}
void MainWindow::OpenAlarmList()
{
    pending("OpenAlarmList");
}
void MainWindow::OpenAlarmList(int)
{
    pending("OpenAlarmList(int)");
}
void MainWindow::OpenSuspendAlarm()
{
    OpenSuspendAlarm(0);
}
void MainWindow::OpenSuspendAlarm(int)
{
    pending("OpenSuspendAlarm");
}
void MainWindow::OpenTrendModule()
{
    pending("OpenTrendModule");
}
void MainWindow::OpenTrendModule(const QString &)
{
    pending("OpenTrendModule(QString)");
}
void MainWindow::OpenRapportModule()
{
    pending("OpenRapportModule");
}
void MainWindow::OpenRapportModule(const QString &)
{
    pending("OpenRapportModule(QString)");
}
void MainWindow::OpenStdRapportModule(const QString &)
{
    pending("OpenStdRapportModule");
}
void MainWindow::OpenLogboek()
{
    OpenLogboek(QString());
}
void MainWindow::OpenLogboek(const QString &)
{
    pending("OpenLogboek");
}
void MainWindow::OpenDienstRooster()
{
    pending("OpenDienstRooster");
}
void MainWindow::OpenCommAnalyse()
{
    pending("OpenCommAnalyse");
}
void MainWindow::OpenAnalyseTool()
{
    pending("OpenAnalyseTool");
}
void MainWindow::OpenAnalyseToolDesign()
{
    pending("OpenAnalyseToolDesign");
}
void MainWindow::OpenNorloMonitor()
{
    pending("OpenNorloMonitor");
}
void MainWindow::OpenAlarmMonitor()
{
    pending("OpenAlarmMonitor");
}
void MainWindow::OpenAlarmMonitor(qint16, const QString &, const QString &)
{
    pending("OpenAlarmMonitor(qint16,QString,QString)");
}
void MainWindow::OpenAlarmAnalysis(qint16, const QString &, const QString &)
{
    pending("OpenAlarmAnalysis");
}
void MainWindow::OpenAlarmPriorities(int)
{
    pending("OpenAlarmPriorities");
}
void MainWindow::OpenChannelList(int)
{
    pending("OpenChannelList");
}
void MainWindow::OpenBlockWidget(const QString &)
{
    pending("OpenBlockWidget");
}
void MainWindow::OpenSMSFunction()
{
    pending("OpenSMSFunction");
}
void MainWindow::OpenValidation()
{
    pending("OpenValidation");
}
void MainWindow::OpenBluePrintConfig()
{
    pending("OpenBluePrintConfig");
}
void MainWindow::OpenBluePrint(int)
{
    pending("OpenBluePrint");
}
void MainWindow::OpenDashboard()
{
    pending("OpenDashboard");
}
void MainWindow::OpenPicture(const QString &)
{
    pending("OpenPicture");
}
void MainWindow::OpenFeltrix()
{
    pending("OpenFeltrix");
}
void MainWindow::OpenMaintenanceSettings()
{
    pending("OpenMaintenanceSettings");
}
void MainWindow::OpenLumaExportWeb()
{
    pending("OpenLumaExportWeb");
}
void MainWindow::OpenWeatherInfo()
{
    pending("OpenWeatherInfo");
}
void MainWindow::OpenLumaData(int)
{
    pending("OpenLumaData(int)");
}
void MainWindow::OpenLumaData(const QString &, const QString &)
{
    pending("OpenLumaData(QString,QString)");
}
void MainWindow::OpenUserSettings()
{
    pending("OpenUserSettings");
}
void MainWindow::OpenUserRoles()
{
    pending("OpenUserRoles");
}
void MainWindow::processMenuItem(const QString &, const QString &)
{
    pending("processMenuItem");
}

// Setpoints: the shorter forms are the long one with empty trailing texts.
void MainWindow::sendSetpoint(const QString &, const QString &, const QString &, const QString &,
                              const QString &)
{
    pending("sendSetpoint");
}
void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min)
{
    sendSetpoint(tagRef, value, ackText, min, QString());
}
void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText)
{
    sendSetpoint(tagRef, value, ackText, QString(), QString());
}
void MainWindow::sendSetpoint(const QString &tagRef, const QString &value)
{
    sendSetpoint(tagRef, value, QString(), QString(), QString());
}
void MainWindow::sendSetpoint(const QStringList &)
{
    pending("sendSetpoint(QStringList)");
}
void MainWindow::askvalSetpoint(const QString &, const QString &)
{
    pending("askvalSetpoint");
}

// The overview map.
void MainWindow::moveMapCoords(qreal, qreal, quint16)
{
    pending("moveMapCoords");
}
void MainWindow::ensureMapVisible(qreal, qreal, qreal, qreal)
{
    pending("ensureMapVisible");
}
void MainWindow::pinPointStation(qint16)
{
    pending("pinPointStation");
}
bool MainWindow::currentMapCoords(double *, double *, int *) const
{
    // No map view before the overview map window exists.
    return false;
}
