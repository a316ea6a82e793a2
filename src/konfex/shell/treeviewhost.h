// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

namespace konfex {

/// What the configuration tree asks of the program around it: the work area's windows, the
/// station requests and the event list. The main window serves it through an adapter; tests
/// use a double of their own. The tree calls it queued where a call used to reach the main
/// window queued, so that the order of the requests on the link stays.
class TreeViewHost
{
public:
    virtual ~TreeViewHost() = default;

    /// Open configuration actions, or stations whose last action failed.
    virtual bool configurationActionsPending() const = 0;
    virtual void mainScreenFactory(const QString &stationRef, int infoType, bool show) = 0;
    virtual void updateProgressBar(int value) = 0;
    virtual void stationWizard(int itemCount, bool newStation, const QString &stationRef) = 0;
    virtual void deleteStation(quint16 stationRef) = 0;
    virtual void deleteStationWindows(const QString &stationRef) = 0;
    virtual void deleteConfigStationWindows(qint16 stationRef) = 0;
    virtual void deleteConfigStationWindows(qint16 stationRef, const QString &stationId,
                                            const QString &stationName) = 0;
    virtual void exportStationToXml(qint16 stationRef, const QString &fileName,
                                    qint16 whatToExport) = 0;
    virtual void requestStationTags(quint16 stationRef) = 0;
    virtual void requestAddStation(const QString &stationRef) = 0;
    virtual void requestRequeryStation(const QString &stationRef) = 0;
    virtual void commandUpdateStation(const QString &stationList) = 0;
    virtual void commandSpocStatus(qint16 compression, const QByteArray &statusList) = 0;
    virtual void templateList(qint16 compression, const QByteArray &templateList) = 0;
    /// An entry of the event list: kind 1 information, 2 warning, 3 error.
    virtual void message(const QString &text, int kind) = 0;
};

} // namespace konfex
