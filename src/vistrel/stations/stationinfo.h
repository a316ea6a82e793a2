// Copyright (c) Vistrel developers
#pragma once
#include "host/linkedpanel.h"
#include "host/stationpanel.h"
#include "net/widgetregistration.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class StationInfo;
}
class DBMemory;
class QDockWidget;
class TcpClient;

/// The small docked panel that shows who and where the selected station is: photo, reference
/// number, building-registry id, name and address. It reads them from the station's entry in
/// the data store and asks the server (316) only for what the entry lacks; the answers (317,
/// 160) are cached in the entry for every later reader.
class StationInfo : public QWidget, public LinkedPanel, public StationPanel
{
    Q_OBJECT
    Q_INTERFACES(LinkedPanel StationPanel)
public:
    /// Side of the photo the panel keeps (pixels); the label shows it within half of that.
    static constexpr int photoSide = 128;

    /// `parent` is the main window, which gives the compression level. Link and store are not
    /// owned; the link may be null.
    StationInfo(TcpClient *client, DBMemory *memory, QWidget *parent = nullptr);
    ~StationInfo() override;

    /// Makes a panel for the main window and puts it in the dock in place of what it held.
    static StationInfo *createInDock(QDockWidget *dock, TcpClient *client, DBMemory *memory,
                                     QWidget *mainWindow);

    /// The station text last selected; empty at start and after a change of server link.
    const QString &rememberedStation() const { return m_station; }

public slots:
    /// A new session (or none): registers anew and forgets the remembered station, so that the
    /// first selection of the next session is always shown.
    void setTcpClient(TcpClient *client) override;
    void clearStationInfo() override;
    void stationToStationInfo(const QString &station);
    void updateStationInfo(const QString &lokRef) override;
    void responseSmartStationInfo(quint16 iLokRef, qint16 iCompressie, const QByteArray &baDesc);
    void fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                 const QByteArray &stationAddressPhoto);

private:
    std::unique_ptr<Ui::StationInfo> m_ui;
    QPointer<DBMemory> m_memory;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    QString m_station;
};
