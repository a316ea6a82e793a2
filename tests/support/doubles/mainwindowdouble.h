// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "host/displayhost.h"

#include <QWidget>

/// Stands in for the main window wherever a test needs one: as the parent of the server link
/// (it offers the compression level) and of the windows, panels and gadgets, which reach it as
/// their `DisplayHost`, and as the receiver of the answer table's progress and message slots.
/// Every call is recorded, in order, under the name of the main window's command that does the
/// same: the progress as "init:<text>:<percent>" and "update:<percent>", messages as
/// "box:<kind>:<text>", every other call as "<command>:<arguments joined by ','>" (a list
/// argument joined by ';').
class MainWindowDouble : public QWidget, public DisplayHost
{
    Q_OBJECT
    Q_INTERFACES(DisplayHost)
public:
    explicit MainWindowDouble(CallLog *log, QWidget *parent = nullptr);

    /// The compression level the link reads from its parent's "Compressie" property. A test
    /// may also set that property to anything, as a window with a broken setting would.
    void setCompression(qint16 level);

    void showMessage(const QString &text, int kind) override;
    void startProgress(const QString &text, int percent) override;
    void updateProgress(int percent) override;
    void openForStation(StationModule module, int station) override;
    void openAlarmList() override;
    void openTrend(const QString &trendItem) override;
    void openReport(const QString &reportItem) override;
    void openBlock(const QString &stations) override;
    void openPicture(const QString &picture) override;
    void openExtraPicture(const QString &nameToPresent, const QString &nameToRequest) override;
    void openSubPicture(const QString &picture, QWidget *parent) override;
    void closePictures(PictureKind kind, const QString &picture) override;
    void runCommand(const QString &keyword, const QString &param) override;
    void stepStation(int station, bool forward) override;
    void openPortal(const QString &bagId, const QString &name) override;
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station) override;
    void sendSetpoints(const QStringList &items, int privilege, int station) override;
    void askSetpoint(const QString &sendTo, const QString &formulaToAppend) override;
    void resetConnection(quint16 user, qint16 station) override;
    void treeBuilt() override;
    void showStationInfo(const QString &station) override;
    void pinPointStation(qint16 station) override;
    void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon) override;
    void addTrendConfiguration(const QString &name) override;

public slots:
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void Messagebox(const QString &melding, int iSoort);

private:
    void record(const char *command, const QStringList &arguments = {});

    CallLog *m_log;
};
