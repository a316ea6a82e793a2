// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationgadget.h"

#include <memory>

namespace Ui {
class PhotoGadget;
}
class DBMemory;
class QGraphicsPixmapItem;
class QGraphicsScene;
class TcpClient;

/// The gadget that shows the photo of the station of the active picture window. It shares the
/// station information panel's cache in the data store: it asks the server (316) only when the
/// station's entry has no photo, and stores the answers (317, 160) there.
class PhotoGadget : public StationGadget
{
    Q_OBJECT
public:
    /// Side of the scene and of the largest photo shown (pixels).
    static constexpr int sceneSide = 256;
    /// Side of the picture shown when there is no photo (pixels).
    static constexpr int emptySide = 128;

    /// The main window passes its link, its store, an empty station, -1 and itself. Link and
    /// store are not owned; the link may be null.
    PhotoGadget(TcpClient *client, DBMemory *memory, const QString &station, qint16 compression,
                QWidget *parent = nullptr);
    ~PhotoGadget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QGraphicsScene *scene() const { return m_scene; }
    const QString &rememberedStation() const { return m_station; }

public slots:
    void updateStationInfo(const QString &lokRef) override;
    void clearStationInfo() override;
    void stationToStationInfo(const QString &lokRef);
    void responseSmartStationInfo(quint16 iLokRef, qint16 iCompressie, const QByteArray &baDesc);
    void fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                 const QByteArray &stationAddressPhoto);

private:
    std::unique_ptr<Ui::PhotoGadget> m_ui;
    QString m_station;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsPixmapItem *m_photo =
        nullptr; ///< the photo over the empty picture; owned by the scene
};
