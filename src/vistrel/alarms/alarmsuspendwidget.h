// Copyright (c) Vistrel developers
#pragma once
#include "alarms/alarmsuspendtext.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class AlarmSuspendWidget;
}
class AlarmSuspendModel;
class DBMemory;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;

/// The alarms of one station, or of all stations, with the hour until which each is suspended.
/// An operator with the suspension right suspends or clears one alarm (through the dialog a
/// double click opens) or every listed alarm of the station at once (247); the server's
/// confirmation (248) updates each alarm's hour and names the refused ones.
class AlarmSuspendWidget : public QWidget
{
    Q_OBJECT
public:
    /// `iLokNr` 1 and above: one station; below 1: all stations. `mainWindow` is the parent,
    /// receives the progress calls and lends its compression setting. Link and store are not
    /// owned; the link may be null.
    AlarmSuspendWidget(TcpClient *tcpClient, DBMemory *dataStore, int iLokNr,
                       QWidget *mainWindow);
    ~AlarmSuspendWidget() override;

    AlarmSuspendModel *model() const { return m_model; }
    QTableView *tableView() const;
    /// Moves the selection from the alarm's row to the one below (in the order shown) and
    /// returns that alarm; nothing at the last row or for an alarm not listed.
    std::optional<SuspendedAlarm> nextAlarm(const QString &alarmRef);
    /// The same towards the row above.
    std::optional<SuspendedAlarm> prevAlarm(const QString &alarmRef);

public slots:
    void responseAlarmSuspendList(qint16 iLokNr, qint16 iCompressie,
                                  const QByteArray &alarmSuspendList);
    void responseSendAlarmSuspend(qint16 iCompressie, const QByteArray &alarmSuspend);
    /// Sends one alarm's hour; an empty hour lifts the suspension.
    void sendAlarmSuspend(const QString &alarmRef, const QString &suspendUntil,
                          const QString &lokRef);
    /// Sends one hour for every listed alarm, in one request.
    void sendAllAlarmSuspend(const QString &suspendUntil);
    void itemDoubleClicked(const QModelIndex &index);
    void suspendClicked(bool b);
    void clearAllClicked(bool b);
    void suspendAllClicked(bool b);
    void applySuspendClicked();
    void applyClearClicked();

private:
    std::optional<SuspendedAlarm> step(const QString &alarmRef, int offset);
    /// "reference|hour" with "|station" where the server wants the station.
    QString record(const QString &reference, const QString &hour, const QString &stationKey) const;
    void send(const QString &text);
    void applyCommonHour(const QVector<SuspendedAlarm> &alarms);

    std::unique_ptr<Ui::AlarmSuspendWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_mainWindow;
    int m_station = 0;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    AlarmSuspendModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
};
