// Copyright (c) Vistrel developers
// The slots that other windows and the server link call by name, each handing its call to the
// part of the frame that does the work.
#include "shell/mainwindow.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/gadgetpanel.h"
#include "shell/logging.h"
#include "shell/logonsession.h"
#include "shell/moduleopener.h"
#include "shell/setpointsender.h"
#include "shell/storeanswers.h"

// Log-on and connection.
void MainWindow::loginPressed()
{
    m_session->logInOrOut();
}

void MainWindow::Connecttcpip(bool bConnectToAlternateServer)
{
    m_session->connectToServer(bConnectToAlternateServer);
}

void MainWindow::Connecttcpip()
{
    m_session->connectToServer(false);
}

void MainWindow::disConnecttcpip()
{
    m_session->disconnectFromServer();
}

void MainWindow::connectedToServer()
{
    m_session->sendLogOn();
}

void MainWindow::disconnectedFromServer()
{
    m_session->connectionEnded();
}

void MainWindow::connectionError(QAbstractSocket::SocketError errorcode)
{
    m_session->recordConnectionError(errorcode);
}

void MainWindow::CheckVersionTag(const QString &tarnelVersionTag)
{
    m_session->checkVersionTag(tarnelVersionTag);
}

void MainWindow::setUserPreferences()
{
    m_session->userAccepted();
}

void MainWindow::checkAutoLogOff()
{
    m_session->checkAutoLogOff();
}

void MainWindow::TCPIPConnectionClosed()
{
    m_session->connectionClosed();
}

// Requests under the main window's reference, and the answers to them.
void MainWindow::RequestAlarmPrioDescription()
{
    m_client->RequestAlarmPrioDescription(m_session->widgetRef(), compressionLevel());
}

void MainWindow::RequestReportXML(const QString &reportParameters)
{
    TcpClient *client = m_client.get();
    const qint16 reference = m_session->widgetRef();
    QMetaObject::invokeMethod(
        client, [=] { client->RequestReportXML(reference, reportParameters); },
        Qt::QueuedConnection);
}

void MainWindow::commandResetConnection(quint16 userref, qint16 stationref)
{
    TcpClient *client = m_client.get();
    QMetaObject::invokeMethod(
        client, [=] { client->commandResetConnection(userref, stationref); }, Qt::QueuedConnection);
}

void MainWindow::saveUserWmsLayers(const QString &layers)
{
    UserRecord &user = m_dataStore->user();
    user.setWmsLayers(layers);
    TcpClient *client = m_client.get();
    const qint16 reference = m_session->widgetRef();
    const QString record = user.toString();
    QMetaObject::invokeMethod(
        client,
        [=] { client->RequestUpdateUser(reference, StoreAnswers::updateOwnRecord, record); },
        Qt::QueuedConnection);
}

void MainWindow::responseAccountPrivileges(const QString &privileges)
{
    m_answers->applyAccountPrivileges(privileges);
}

void MainWindow::responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc)
{
    m_answers->applyAlarmPriorityDescriptions(iCompressie, baDesc);
}

void MainWindow::ResponseUpdateUser(quint16 iAction, const QString &user, qint16 iStatus)
{
    m_answers->applyUpdatedUser(iAction, user, iStatus);
}

void MainWindow::ResponseReportXML(qint16 iCompressie, const QByteArray &reportData)
{
    m_opener->deliverReportXml(iCompressie, reportData);
}

// Module windows.
void MainWindow::options()
{
    m_opener->runDialog(ModuleDialog::Options);
}

void MainWindow::OpenUserSettings()
{
    m_opener->runDialog(ModuleDialog::UserSettings);
}

void MainWindow::OpenUserRoles()
{
    m_opener->runDialog(ModuleDialog::UserRoles);
}

void MainWindow::OpenEventList()
{
    m_opener->openEventList();
}

void MainWindow::OpenEventList(int iLokNr)
{
    m_opener->openEventList(iLokNr);
}

void MainWindow::OpenAlarmList()
{
    m_opener->openAlarmList();
}

void MainWindow::OpenAlarmList(int iLokRef)
{
    m_opener->openAlarmList(iLokRef);
}

void MainWindow::OpenSuspendAlarm()
{
    m_opener->openSuspendAlarm(0);
}

void MainWindow::OpenSuspendAlarm(int iLokNr)
{
    m_opener->openSuspendAlarm(iLokNr);
}

void MainWindow::OpenTrendModule()
{
    m_opener->openTrendModule();
}

void MainWindow::OpenTrendModule(const QString &trendItem)
{
    m_opener->openTrendModule(trendItem);
}

void MainWindow::OpenRapportModule()
{
    m_opener->openReports();
}

void MainWindow::OpenRapportModule(const QString &ReportItem)
{
    m_opener->openReport(ReportItem);
}

void MainWindow::OpenStdRapportModule(const QString &ReportItem)
{
    m_opener->openStandardReport(ReportItem);
}

void MainWindow::OpenLogboek()
{
    m_opener->openLogbook();
}

void MainWindow::OpenLogboek(const QString &)
{
    m_opener->openLogbook();
}

void MainWindow::OpenDienstRooster()
{
    m_opener->openDutyRoster();
}

void MainWindow::OpenCommAnalyse()
{
    m_opener->openCommunicationAnalysis();
}

void MainWindow::OpenAnalyseTool()
{
    m_opener->openAnalysisTool();
}

void MainWindow::OpenAnalyseToolDesign()
{
    m_opener->openAnalysisDesign();
}

void MainWindow::OpenNorloMonitor()
{
    m_opener->openMonitoringService();
}

void MainWindow::OpenAlarmMonitor()
{
    m_opener->openAlarmMonitor();
}

void MainWindow::OpenAlarmMonitor(qint16 iLokRef, const QString &stamp, const QString &metaTag)
{
    m_opener->openAlarmMonitor(iLokRef, stamp, metaTag);
}

void MainWindow::OpenAlarmAnalysis(qint16 iLokRef, const QString &stamp, const QString &)
{
    m_opener->openAlarmAnalysis(iLokRef, stamp);
}

void MainWindow::OpenAlarmPriorities(int iLokNr)
{
    m_opener->openAlarmPriorities(iLokNr);
}

void MainWindow::OpenChannelList(int iLokNr)
{
    m_opener->openChannelList(iLokNr);
}

void MainWindow::OpenBlockWidget(const QString &stations)
{
    m_opener->openBlockWidget(stations);
}

void MainWindow::OpenSMSFunction()
{
    m_opener->openSmsFunction();
}

void MainWindow::OpenValidation()
{
    m_opener->openValidation();
}

void MainWindow::OpenBluePrintConfig()
{
    m_opener->openExpectedValueRules();
}

void MainWindow::OpenBluePrint(int iLokRef)
{
    m_opener->openExpectedValues(iLokRef);
}

void MainWindow::OpenDashboard()
{
    m_opener->openDashboard();
}

void MainWindow::OpenPicture(const QString &picture)
{
    m_opener->openPicture(picture);
}

void MainWindow::OpenFeltrix()
{
    m_opener->openMaintenanceTool();
}

void MainWindow::OpenMaintenanceSettings()
{
    m_opener->openMaintenanceSettings();
}

void MainWindow::OpenLumaExportWeb()
{
    m_opener->openExportApplication();
}

void MainWindow::OpenWeatherInfo()
{
    m_opener->openWeatherInformation();
}

void MainWindow::OpenLumaData(int iLokRef)
{
    m_opener->openStationPortal(iLokRef);
}

void MainWindow::OpenLumaData(const QString &bagId, const QString &name)
{
    m_opener->openStationPortal(bagId, name);
}

void MainWindow::OpenNewsFlash()
{
    m_opener->openNewsFlash();
}

void MainWindow::OpenNewsFlash(const QString &fileName, qint16 iCompressie,
                               const QByteArray &qbaData)
{
    m_opener->openNewsFlash(fileName, iCompressie, qbaData);
}

void MainWindow::processMenuItem(const QString &command, const QString &param)
{
    m_opener->processMenuItem(command, param);
}

// Setpoints.
void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max, int privilege, int station)
{
    m_setpoints->send(tagRef, value, ackText, min, max, privilege, station);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max)
{
    m_setpoints->send(tagRef, value, ackText, min, max, SetpointSender::defaultPrivilege, 0);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min)
{
    m_setpoints->send(tagRef, value, ackText, min, {}, SetpointSender::defaultPrivilege, 0);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText)
{
    m_setpoints->send(tagRef, value, ackText, {}, {}, SetpointSender::defaultPrivilege, 0);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value)
{
    m_setpoints->send(tagRef, value, {}, {}, {}, SetpointSender::defaultPrivilege, 0);
}

void MainWindow::sendSetpoint(const QStringList &sendList, int privilege, int station)
{
    m_setpoints->send(sendList, privilege, station);
}

void MainWindow::sendSetpoint(const QStringList &sendList)
{
    m_setpoints->send(sendList, SetpointSender::defaultPrivilege, 0);
}

void MainWindow::askvalSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    m_setpoints->askAndSend(sendTo, formulaToAppend);
}

// Gadgets.
void MainWindow::UpdateGadgets(int iLokRef)
{
    m_gadgets->showStation(iLokRef);
}

void MainWindow::SetGadgetsVisible(bool bVisible)
{
    m_gadgets->setVisible(bVisible);
}

void MainWindow::OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    m_opener->openExtraPicture(nameToPresent, nameToRequest);
}

void MainWindow::OpenSubPicture(const QString &q, QWidget *parent)
{
    m_opener->openSubPicture(q, parent);
}

void MainWindow::closeTofWidget(const QString &toClose)
{
    m_opener->closePictures("tofWidget", toClose);
}

void MainWindow::closeSvgWidget(const QString &toClose)
{
    m_opener->closePictures("SvgWidget", toClose);
}

void MainWindow::findNextStation(int iLokRef)
{
    m_opener->stepStation(iLokRef, true);
}

void MainWindow::findPrevStation(int iLokRef)
{
    m_opener->stepStation(iLokRef, false);
}

// Kept for the windows that still call them; they have nothing to do.
void MainWindow::updateTofWidgets()
{
    emit updateWidgets1();
}
void MainWindow::OpenCalendar() {}
void MainWindow::OpenSmartCalendar() {}
