// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QWidget>

/// Stands in for the main window around the station tree: offers the compression setting and
/// records every slot the tree and the server link call on it ("OpenPicture:ABC.SVG#12").
class TreeHost : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint16 Compressie MEMBER compression)
public:
    explicit TreeHost(CallLog *log)
        : m_log(log)
    {}

    qint16 compression = 0;

public slots:
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void TreeviewDone();
    void OpenPicture(const QString &picture);
    void OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest);
    void OpenTrendModule(const QString &trendItem);
    void OpenRapportModule(const QString &ReportItem);
    void OpenAlarmList(int iLokRef);
    void OpenBlockWidget(const QString &stations);
    void OpenLumaData(int iLokRef);
    void OpenBluePrint(int iLokRef);
    void pinPointStation(qint16 lokRef);
    void updateStationInfo(const QString &s);
    void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon);

private:
    void record(const QString &slot, const QStringList &arguments);

    CallLog *m_log;
};
