// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QWidget>

/// Stands in for the main window wherever a test needs one: as the parent of the server link
/// (it offers the compression level) and of the windows, panels and gadgets, which reach it by
/// slot name. Every call is recorded, in order: the progress as "init:<text>:<percent>" and
/// "update:<percent>", messages as "box:<kind>:<text>", every other slot as
/// "<slot>:<arguments joined by ','>" (a list argument joined by ';').
class MainWindowDouble : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowDouble(CallLog *log, QWidget *parent = nullptr);

    /// The compression level the link reads from its parent's "Compressie" property. A test
    /// may also set that property to anything, as a window with a broken setting would.
    void setCompression(qint16 level);

public slots:
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void Messagebox(const QString &melding, int iSoort);

    // Log-on and the tree's calls.
    void loginPressed();
    void TreeviewDone();
    void pinPointStation(qint16 lokRef);
    void updateStationInfo(const QString &s);
    void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon);

    // Module windows.
    void OpenAlarmList();
    void OpenAlarmList(int iLokRef);
    void OpenEventList();
    void OpenEventList(int iLokNr);
    void OpenSuspendAlarm();
    void OpenSuspendAlarm(int iLokNr);
    void OpenTrendModule();
    void OpenTrendModule(const QString &trendItem);
    void OpenRapportModule();
    void OpenRapportModule(const QString &ReportItem);
    void OpenLogboek();
    void OpenLogboek(const QString &category);
    void OpenDienstRooster();
    void OpenUserSettings();
    void OpenNorloMonitor();
    void OpenAlarmMonitor();
    void OpenAlarmPriorities(int iLokNr);
    void OpenAnalyseTool();
    void OpenAnalyseToolDesign();
    void OpenCommAnalyse();
    void OpenLumaData(int iLokRef);
    void OpenFeltrix();
    void OpenSMSFunction();
    void OpenLumaExportWeb();
    void OpenChannelList(int iLokNr);
    void OpenBlockWidget(const QString &stations);
    void OpenBluePrint(int iLokRef);
    void OpenPicture(const QString &picture);
    void OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest);

    void commandResetConnection(quint16 userref, qint16 stationref);
    void findNextStation(int iLokRef);
    void findPrevStation(int iLokRef);

    // Setpoints.
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station);
    void sendSetpoint(const QStringList &sendList, int privilege, int station);

private:
    void record(const char *slot, const QStringList &arguments = {});

    CallLog *m_log;
};
