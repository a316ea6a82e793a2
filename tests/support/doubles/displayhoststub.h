// Copyright (c) Vistrel developers
#pragma once
#include "host/displayhost.h"

/// A display host that does nothing: a test's own stand-in for the main window derives from it
/// (and from QWidget, with Q_INTERFACES(DisplayHost)) and records only the calls it looks at.
class DisplayHostStub : public DisplayHost
{
public:
    void showMessage(const QString &, int) override {}
    void startProgress(const QString &, int) override {}
    void updateProgress(int) override {}
    void openForStation(StationModule, int) override {}
    void openAlarmList() override {}
    void openTrend(const QString &) override {}
    void openReport(const QString &) override {}
    void openBlock(const QString &) override {}
    void openPicture(const QString &) override {}
    void openExtraPicture(const QString &, const QString &) override {}
    void openSubPicture(const QString &, QWidget *) override {}
    void closePictures(PictureKind, const QString &) override {}
    void runCommand(const QString &, const QString &) override {}
    void stepStation(int, bool) override {}
    void openPortal(const QString &, const QString &) override {}
    void sendSetpoint(const QString &, const QString &, const QString &, const QString &,
                      const QString &, int, int) override
    {}
    void sendSetpoints(const QStringList &, int, int) override {}
    void askSetpoint(const QString &, const QString &) override {}
    void resetConnection(quint16, qint16) override {}
    void treeBuilt() override {}
    void showStationInfo(const QString &) override {}
    void pinPointStation(qint16) override {}
    void ensureMapVisible(qreal, qreal, qreal, qreal) override {}
    void addTrendConfiguration(const QString &) override {}
};
