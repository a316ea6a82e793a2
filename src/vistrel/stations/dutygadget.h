// Copyright (c) Vistrel developers
#pragma once
#include "stations/periodrequest.h"
#include "stations/stationgadget.h"

#include <QMap>
#include <QWidget>

#include <memory>

namespace Ui {
class DutyGadget;
}
class DBMemory;
class TcpClient;

/// The gadget that names the duty groups on call for the station of the active picture window
/// this calendar year (353/354). It remembers nothing: every station it is given clears it and
/// asks again.
class DutyGadget : public StationGadget
{
    Q_OBJECT
public:
    /// The main window passes its link, its store, an empty station, -1 and itself. The link
    /// is not owned and may be null; store and compression are not used.
    DutyGadget(TcpClient *client, DBMemory *memory, const QString &station, qint16 compression,
               QWidget *parent = nullptr);
    ~DutyGadget() override;

    /// The duty groups of an answer's first record: group number -> name, "No groupname" for
    /// an empty name. Empty when the answer holds none.
    static QMap<QString, QString> dutyGroups(const QString &answer);

public slots:
    void updateStationInfo(const QString &lokRef) override;
    void clearStationInfo() override;
    void responseDutyRosterSchedule(qint16 iCompressie, const QByteArray &qbaData);

private:
    std::unique_ptr<Ui::DutyGadget> m_ui;
    PeriodRequest m_request;
};
