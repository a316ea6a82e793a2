// Copyright (c) Vistrel developers
#pragma once
#include "shell/mainareahandler.h"
#include "shell/treeviewhost.h"

// Joins the two host interfaces, one for the tree and one for the work area, in a single object
// that both can call. Each override forwards to the one main window, so both areas act on the same
// program state. Where the two bases declare the same function, one override here serves both.
class Konfex;

namespace konfex {

/// The main window as the configuration tree and the work area see it.
class KonfexAreaHost : public TreeViewHost, public WorkAreaHost
{
public:
    explicit KonfexAreaHost(Konfex &window);

    bool configurationActionsPending() const override;
    void mainScreenFactory(const QString &stationRef, int infoType, bool show) override;
    void updateProgressBar(int value) override;
    void stationWizard(int itemCount, bool newStation, const QString &stationRef) override;
    // The reference is unsigned here but signed in deleteConfigStationWindows: 40000 here would
    // read as -25536 there.
    void deleteStation(quint16 stationRef) override;
    void deleteStationWindows(const QString &stationRef) override;
    void deleteConfigStationWindows(qint16 stationRef) override;
    void deleteConfigStationWindows(qint16 stationRef, const QString &stationId,
                                    const QString &stationName) override;
    void exportStationToXml(qint16 stationRef, const QString &fileName,
                            qint16 whatToExport) override;
    void requestStationTags(quint16 stationRef) override;
    void requestAddStation(const QString &stationRef) override;
    void requestRequeryStation(const QString &stationRef) override;
    void commandUpdateStation(const QString &stationList) override;
    void commandSpocStatus(qint16 compression, const QByteArray &statusList) override;
    void templateList(qint16 compression, const QByteArray &templateList) override;
    void message(const QString &text, int kind) override;
    void fillStationAddress(qint16 compression, const QByteArray &address) override;
    void fillStationAddressPhoto(qint16 compression, qint16 stationRef,
                                 const QByteArray &photo) override;
    void upsertConfigStationXml(qint16 compression, const QByteArray &stationList) override;

private:
    // Not owned. The window holds this object in m_areaHost, declared before its tree and work
    // area handlers; members are destroyed in reverse order, so the handlers go first.
    Konfex &m_window;
};

} // namespace konfex
