// Copyright (c) Vistrel developers
// What the windows ask of the program, each handed to the part of the frame that does the work.
#include "shell/mainwindow.h"

#include "data/privileges.h"
#include "net/tcpclient.h"
#include "shell/moduleopener.h"
#include "shell/setpointsender.h"

// The window interface carries the right as a plain int, so nothing else ties it to the
// enumeration. If either value moves alone, the build stops here instead of windows asking for a
// different right at run time.
static_assert(DisplayHost::setpointPrivilege == int(Privilege::AcknowledgeAlarms),
              "windows that name no right ask for the setpoint right");

void MainWindow::showMessage(const QString &text, int kind)
{
    Messagebox(text, kind);
}

void MainWindow::startProgress(const QString &text, int percent)
{
    initProgressBar(text, percent);
}

void MainWindow::updateProgress(int percent)
{
    updateProgressBar(percent);
}

// Each case returns and there is no default, so a value outside the listed ones opens nothing. A
// new StationModule value needs its own case here.
void MainWindow::openForStation(StationModule module, int station)
{
    switch (module) {
    case StationModule::AlarmList:
        m_opener->openAlarmList(station);
        return;
    case StationModule::EventList:
        m_opener->openEventList(station);
        return;
    case StationModule::ChannelList:
        m_opener->openChannelList(station);
        return;
    case StationModule::AlarmPriorities:
        m_opener->openAlarmPriorities(station);
        return;
    case StationModule::AlarmSuspension:
        m_opener->openSuspendAlarm(station);
        return;
    case StationModule::ExpectedValues:
        m_opener->openExpectedValues(station);
        return;
    case StationModule::StationPortal:
        m_opener->openStationPortal(station);
        return;
    }
}

// Unlike the AlarmList case above, this passes no station to the opener.
void MainWindow::openAlarmList()
{
    m_opener->openAlarmList();
}

void MainWindow::openTrend(const QString &trendItem)
{
    m_opener->openTrendModule(trendItem);
}

void MainWindow::openReport(const QString &reportItem)
{
    m_opener->openReport(reportItem);
}

void MainWindow::openBlock(const QString &stations)
{
    m_opener->openBlockWidget(stations);
}

void MainWindow::openPicture(const QString &picture)
{
    m_opener->openPicture(picture);
}

void MainWindow::openExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    m_opener->openExtraPicture(nameToPresent, nameToRequest);
}

void MainWindow::openSubPicture(const QString &picture, QWidget *parent)
{
    m_opener->openSubPicture(picture, parent);
}

// The opener tells picture windows apart by a text, not by the enumeration. Tof gives "tofWidget";
// whatever else PictureKind holds gives "SvgWidget", so a third kind would close the Svg windows
// unless this choice is extended.
void MainWindow::closePictures(PictureKind kind, const QString &picture)
{
    m_opener->closePictures(kind == PictureKind::Tof ? "tofWidget" : "SvgWidget", picture);
}

void MainWindow::runCommand(const QString &keyword, const QString &param)
{
    m_opener->processMenuItem(keyword, param);
}

void MainWindow::stepStation(int station, bool forward)
{
    m_opener->stepStation(station, forward);
}

// Shares the opener's method name with the StationPortal case, but picks the overload that takes a
// bag id and a name instead of a station number.
void MainWindow::openPortal(const QString &bagId, const QString &name)
{
    m_opener->openStationPortal(bagId, name);
}

// The value and its limits travel on as text: nothing is parsed or checked against min and max
// here, so that is left to the sender.
void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max, int privilege, int station)
{
    m_setpoints->send(tagRef, value, ackText, min, max, privilege, station);
}

void MainWindow::sendSetpoints(const QStringList &items, int privilege, int station)
{
    m_setpoints->send(items, privilege, station);
}

void MainWindow::askSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    m_setpoints->askAndSend(sendTo, formulaToAppend);
}

void MainWindow::resetConnection(quint16 user, qint16 station)
{
    // The pointer is read out first so that the lambda holds the client itself and not this
    // window. With the client as context, the queued call runs in the event loop of the client's
    // thread and is dropped if the client is destroyed before then.
    TcpClient *client = m_client.get();
    QMetaObject::invokeMethod(
        client, [=] { client->commandResetConnection(user, station); }, Qt::QueuedConnection);
}

void MainWindow::treeBuilt()
{
    TreeviewDone();
}

void MainWindow::showStationInfo(const QString &station)
{
    updateStationInfo(station);
}
