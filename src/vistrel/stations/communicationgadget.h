// Copyright (c) Vistrel developers
#pragma once
#include "stations/periodrequest.h"
#include "stations/stationgadget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class CommunicationGadget;
}
class DBMemory;
class QLabel;
class TcpClient;

/// The gadget with the communication figures of the station of the active picture window over
/// the last 31 days (355/356): connections, outgoing calls, connection time and errors. It
/// remembers nothing: every station it is given clears it and asks again.
class CommunicationGadget : public StationGadget
{
    Q_OBJECT
public:
    /// Days before today at which the period begins.
    static constexpr int periodDays = 30;

    /// The main window passes its link, its store, an empty station, -1 and itself. The link
    /// is not owned and may be null; store and compression are not used.
    CommunicationGadget(TcpClient *client, DBMemory *memory, const QString &station,
                        qint16 compression, QWidget *parent = nullptr);
    ~CommunicationGadget() override;

    /// A duration in milliseconds as "[<days>d ]hh:mm:ss[.zzz]"; the milliseconds only when
    /// there are any; a text that is no number, and a negative one, count as 0.
    static QString durationText(const QString &milliseconds);

public slots:
    void updateStationInfo(const QString &lokRef) override;
    void clearStationInfo() override;
    void responseCommunicationInfo(qint16 iCompressie, const QByteArray &qbaData);

private:
    /// Shows a period stamp ("yyyyMMddHHmmss") on two lines; one that does not parse leaves "-".
    static void showStamp(QLabel *label, const QString &stamp);
    void showPair(const QString &part);

    std::unique_ptr<Ui::CommunicationGadget> m_ui;
    PeriodRequest m_request;
};
