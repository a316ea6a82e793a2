// Copyright (c) Vistrel developers
// The slots of the menu actions and those that the server link and the answer table reach by
// name, each handing its call to the part of the frame that does the work.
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
    // The session decides which of the two is due, so the one menu action serves for both logging
    // in and logging out.
    m_session->logInOrOut();
}

void MainWindow::TCPIPConnectionClosed()
{
    m_session->connectionClosed();
}

void MainWindow::CheckVersionTag(const QString &tarnelVersionTag)
{
    m_session->checkVersionTag(tarnelVersionTag);
}

void MainWindow::setUserPreferences()
{
    m_session->userAccepted();
}

// Requests under the main window's reference, and the answers to them.
void MainWindow::RequestAlarmPrioDescription()
{
    m_client->RequestAlarmPrioDescription(m_session->widgetRef(), compressionLevel());
}

void MainWindow::RequestReportXML(const QString &reportParameters)
{
    // The pointer and the reference are read into locals here, so that the queued lambda carries
    // copies of them and touches no member of the window when it runs.
    TcpClient *client = m_client.get();
    const qint16 reference = m_session->widgetRef();
    // With the client as context object, the lambda runs in the client's thread once its event
    // loop gets to it, and it is dropped if the client is destroyed before that.
    QMetaObject::invokeMethod(
        client, [=] { client->RequestReportXML(reference, reportParameters); },
        Qt::QueuedConnection);
}

void MainWindow::saveUserWmsLayers(const QString &layers)
{
    UserRecord &user = m_dataStore->user();
    // The layers go into the store's own record first. The record text made below then contains
    // them, and the store holds them without waiting for the server's answer.
    user.setWmsLayers(layers);
    TcpClient *client = m_client.get();
    const qint16 reference = m_session->widgetRef();
    // The text is made here and not inside the lambda, so a later change to the user record cannot
    // alter a request that is already queued.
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

// The answer is meant for an open dashboard tab. Without such a tab, or when the data unpacks to
// an empty text, the opener drops it.
void MainWindow::ResponseReportXML(qint16 iCompressie, const QByteArray &reportData)
{
    m_opener->deliverReportXml(iCompressie, reportData);
}

// Module windows.
void MainWindow::options()
{
    // The dialog is built anew for each call. When no creator is registered for it, the action
    // does nothing but write a debug log line.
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

void MainWindow::OpenAlarmList()
{
    m_opener->openAlarmList();
}

void MainWindow::OpenSuspendAlarm()
{
    // Station 0 stands for all stations and gives the window a title without a station name.
    m_opener->openSuspendAlarm(0);
}

void MainWindow::OpenTrendModule()
{
    m_opener->openTrendModule();
}

void MainWindow::OpenRapportModule()
{
    m_opener->openReports();
}

void MainWindow::OpenLogboek()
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
    // This form raises an open monitor window if there is one. The opener's overload with a tag
    // builds a new window each time.
    m_opener->openAlarmMonitor();
}

void MainWindow::OpenSMSFunction()
{
    m_opener->openSmsFunction();
}

void MainWindow::OpenValidation()
{
    // The station selected in the tree goes along when the window is built, 0 when none is
    // selected.
    m_opener->openValidation();
}

void MainWindow::OpenBluePrintConfig()
{
    m_opener->openExpectedValueRules();
}

void MainWindow::OpenDashboard()
{
    m_opener->openDashboard();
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

void MainWindow::OpenNewsFlash()
{
    m_opener->openNewsFlash();
}

// An open news window receives the data. Without one, a dialog is built around it.
void MainWindow::OpenNewsFlash(const QString &fileName, qint16 iCompressie,
                               const QByteArray &qbaData)
{
    m_opener->openNewsFlash(fileName, iCompressie, qbaData);
}
